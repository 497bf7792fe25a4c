// The item information popup: a goods kind the client does not know is asked of the local peer and
// shown once the answer is in; worn goods of the same position fill the comparison panes; taps close it.
#include <algorithm>
#include <chrono>
#include <thread>

#include "core/NetMessageReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/render/Material.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "tests/storage/StorageFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/widgets/TextFrame.h"

namespace storagetest {
namespace {

// The popup is built once per test and kept, so everything a test shows goes through the same
// object and its panes. Building it in the constructor works because the StorageTest base is
// complete by then. The tests read the popup's panes directly instead of comparing pictures.
class PopupTest : public StorageTest {
protected:
    PopupTest() {
        object = Build("ItemInfoPopup");
        popup = object->GetComponent<ItemInfoPopup>();
    }
    bool PaneShown(size_t i) const { return popup->Panes[i].Root && popup->Panes[i].Root->activeSelf(); }
    // The pane's frame holds its words and picture, with no more than a margin under the lower of them.
    void ExpectHoldsWhatItShows(size_t i) const {
        // Heights are measured with y growing upwards, so the frame's foot is its centre piece's y
        // minus its height. With the top at 200 and a height of 300 the foot is at -100, and the
        // lowest content must then lie between -100 and -40. A failed ASSERT here leaves just this
        // helper; the calling test runs on.
        const ItemInfoPopup::Pane& pane = popup->Panes[i];
        ASSERT_TRUE(pane.Frame && pane.Frame->Centre && pane.Label && pane.Icon);
        const float top = pane.Frame->Centre->localPosition().y;
        const float bottom = top - static_cast<float>(pane.Frame->Height);
        const engine::Transform& frame = *pane.Frame->transform();
        // The label's world position is brought into the frame's space before its printed height
        // is taken off, so it can be compared with the foot. The picture's y is used as it stands
        // and taken as its middle, hence half the picture size.
        const float words = frame.InverseTransformPoint(pane.Label->transform()->position()).y - pane.Label->printedSize().y;
        const float picture = pane.Icon->transform()->localPosition().y - TextFrame::PictureSize / 2;
        const float lowest = std::min(words, picture);
        EXPECT_GE(lowest, bottom) << "pane " << i << " cuts what it shows";
        EXPECT_LE(lowest - bottom, 60) << "pane " << i << " runs on below what it shows";
    }
    engine::Ref<engine::GameObject> object;
    engine::Ref<ItemInfoPopup> popup;
};

TEST_F(PopupTest, WornGoodsOfTheSamePositionFillTheComparisonPanes) {
    struct Case {
        int32_t goodsId;
        std::vector<int32_t> worn;  // positions holding worn goods
        bool first, second;
    };
    // Kind 5 compares with positions -10 and -11, kind 3 with -6, kind 13 with nothing.
    const Case cases[] = {{50001, {-10, -11}, true, true}, {50001, {-10}, true, false}, {30001, {-6}, true, false}, {130001, {-26}, false, false}};
    // All cases share one popup and one set of worn goods. The second case expects an empty third
    // pane, which holds because the first case's goods at -11 were disowned at the end of its
    // round.
    for (const Case& c : cases) {
        AddGoods(c.goodsId, 31, 2, "Shown");
        for (int32_t position : c.worn) {
            AddGoods(c.goodsId + 1, 32, 3, "Worn");
            Own(position, c.goodsId + 1);
        }
        popup->Show(nullptr, c.goodsId, "", 0, 0);
        Frames(3);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_FALSE(popup->Panes[0].Label->text().empty());
        EXPECT_EQ(PaneShown(1), c.first) << c.goodsId;
        EXPECT_EQ(PaneShown(2), c.second) << c.goodsId;
        EXPECT_EQ(popup->Panes[0].GoodsId, c.goodsId);
        // Each pane as tall as what it holds (at most the screen's height, two worn goods half of it
        // each, the second under the first), beside the shown goods.
        ExpectHoldsWhatItShows(0);
        EXPECT_LE(popup->Panes[0].Frame->Height, 480);
        if (c.first) {
            ExpectHoldsWhatItShows(1);
            EXPECT_LE(popup->Panes[1].Frame->Height, c.second ? 240 : 480);
            EXPECT_FLOAT_EQ(popup->Panes[1].Root->transform()->localPosition().x, popup->Panes[0].Root->transform()->localPosition().x + 400);
        }
        if (c.second) {
            ExpectHoldsWhatItShows(2);
            EXPECT_LE(popup->Panes[2].Frame->Height, 240);
            // Since y falls down the screen, a first pane at y 240 with height 200 needs the
            // second at 40 or lower.
            EXPECT_LE(popup->Panes[2].Root->transform()->localPosition().y,
                      popup->Panes[1].Root->transform()->localPosition().y - static_cast<float>(popup->Panes[1].Frame->Height))
                << "the second worn goods stand under the first";
        }
        for (int32_t position : c.worn) Disown(position);
        popup->Close();
    }
    EXPECT_EQ(SentAny(0x3690), 0) << "every template was known";
}

TEST_F(PopupTest, ARecordWinsOverIdAndNameAndTapsCloseOutsideTheBody) {
    AddGoods(20001, 21, 1, "Herb");
    auto record = Own(4, 20001);
    // The id and the name given here belong to no goods this test added, so a popup that preferred
    // them would not end with 20001 in its first pane.
    popup->Show(record, 999, "Nothing", 0, 0);
    Frames(2);
    EXPECT_EQ(popup->Panes[0].GoodsId, 20001);
    EXPECT_EQ(SentAny(0x3690), 0);

    popup->Show(nullptr, 0, "", 0, 0);
    EXPECT_TRUE(log.Contains(ItemInfoPopup::NoGoodsLine)) << "nothing to show is logged";

    // One body press excuses one release: the first press and release leave the popup open, the
    // same pair without the call closes it. The step after each input change lets the popup see
    // press and release in separate frames.
    popup->OnBodyPressed();  // a tap on the body: its release keeps the popup
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_TRUE(object->activeSelf());
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_FALSE(object->activeSelf()) << "the next release outside closes it";
}

TEST_F(PopupTest, AGoodsKindNobodyDescribesIsAskedForABoundedNumberOfTimes) {
    popup->Show(nullptr, 0, "Ghost", 0, 0);
    EXPECT_EQ(SentAny(0x3690), 1) << "asked at once";
    // 21 frames of 0.1 s make 2.1 s, which holds the repeats at 0.5, 1.0, 1.5 and 2.0 s: four on
    // top of the first request. The extra frame keeps the last repeat clear of rounding.
    Frames(21, 0.1);
    EXPECT_EQ(SentAny(0x3690), 5) << "then again every half second";
    Frames(200, 0.1);  // 20 s more
    const int sent = SentAny(0x3690);
    // 20 s more at two requests a second would add 40 to the 5 already sent, so any count below 45
    // means the asking stopped on the way.
    EXPECT_LT(sent, 45) << "an unbounded retry would have asked once per half second all along";
    EXPECT_FALSE(object->activeSelf()) << "given up";
    Frames(100, 0.1);
    EXPECT_EQ(SentAny(0x3690), sent) << "and never asked again";
}

TEST_F(PopupTest, AnIconThatArrivesLaterReachesOnlyThePaneWaitingForIt) {
    AddGoods(20001, 41, 2, "Herb");
    popup->Show(nullptr, 20001, "", 0, 0);
    Frames(3);
    const std::string key = popup->Panes[0].IconKey;
    ASSERT_EQ(popup->PendingIcons.size(), 1u) << "the icon file is not in the cache yet";
    auto& icon = *popup->Panes[0].Icon;
    // The icon is cached before either notice, so the foreign key fails to set a picture although
    // the right file is already there: the key decides, not the cache.
    CacheIcon(41);
    popup->OnIconReady("icons/99999.png");
    EXPECT_FALSE(icon.material()) << "nobody waits for that one";
    popup->OnIconReady(key);
    ASSERT_TRUE(icon.material());
    EXPECT_TRUE(icon.material()->mainTexture());
    EXPECT_TRUE(popup->PendingIcons.empty());
}

// The goods stand in the peer's scenario and are not added on the client's side, which forces the
// popup to ask.
constexpr const char* Scenario = R"({ "goods": [ {"id": 20005, "name": "Lantern", "icon": 15, "quality": 4} ] })";

devserver::DevServer::Options PeerOptions() { return devserver::DevServer::Options::Quiet(Scenario); }

class PopupPeerTest : public PopupTest {
protected:
    PopupPeerTest() : game(PeerOptions()) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
    }
    // The session is left in the destructor's body, while the peer is still alive; the members and
    // then the popup go after it.
    ~PopupPeerTest() override {
        LeavePeer(game, live);
    }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
};

TEST_F(PopupPeerTest, AMissingTemplateIsAskedOfThePeerAndShownAfterTheReply) {
    popup->Show(nullptr, 20005, "", 0, 0);
    EXPECT_TRUE(object->activeSelf()) << "shown while it waits";
    // The first wait proves that the request reached the peer with the right id, the second that
    // its answer reached the pane.
    EXPECT_TRUE(RunUntil([&] {
        for (const auto& r : game.Requests())
            if (r.opcode == 0x3690 && r.Number(0) == 20005) return true;
        return false;
    }));
    EXPECT_TRUE(RunUntil([&] { return popup->Panes[0].GoodsId == 20005; })) << "the retry finds the template";
    EXPECT_FALSE(popup->Panes[0].Label->text().empty());
    EXPECT_EQ(popup->Panes[0].IconKey, "icons/" + NumberFormat::ZeroPad(15) + ".png");
    size_t asked = 0;
    // Requests are counted whatever id they carry, so a stray question about other goods would
    // also count towards the limit of three.
    for (const auto& r : game.Requests()) asked += r.opcode == 0x3690;
    EXPECT_LE(asked, 3u) << "asked until the answer came, not more";
}

}  // namespace
}  // namespace storagetest
