// The spinner icon cell, the fill routines every host shares, and the small components of the lists.
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "windows/littlemap/LabelFontAppliers.h"
#include "windows/littlemap/PressMessageRelay.h"
#include "windows/widgets/ScrollThumbs.h"
#include "windows/littlemap/SpinnerCellGridPanel.h"
#include "windows/widgets/Templates.h"
#include "windows/littlemap/TwoSpriteBlinker.h"

namespace littlemaptest {
namespace {

// Tests the icon cells, the fill routines of their host and several small list components. A host
// fills a cell from a goods definition: a known one sets icon and frame at once, a missing one is
// requested and looked up again on a timer, and an icon file that arrives later is handed to the
// cells waiting for it. The fixture builds a grid panel as the host, and tests place fresh cells
// in it. Each cell then animates its loading mark and quality frame on its own as frames are
// stepped.
class CellsTest : public LittleMapTest {
protected:
    CellsTest() {
        window = Build("SpinnerCellGridPanel");
        host = window->GetComponent<SpinnerCellGridPanel>();
        Step();
    }
    // Copies the host's prefab into the first group of the grid. The cell starts without goods and
    // is not filled until a test calls FillCell, and all copies share one position, since layout
    // plays no part here.
    engine::Ref<SpinnerIconCell> NewCell() {
        auto cell = templates::Place(host->CellPrefab, Child(window, "Content/Group0/Cells"), {0, 0, 0});
        return cell->GetComponent<SpinnerIconCell>();
    }
    engine::Ref<engine::GameObject> window;
    engine::Ref<SpinnerCellGridPanel> host;
};

TEST_F(CellsTest, CellsWithOneIconShareOneMaterialAndTheFrameFollowsTheGrade) {
    struct Case {
        int32_t grade;
        bool shown;
        bool frameOn;
        std::string prefix;
    };
    // Grades 0 and 6 fall outside the framed range and turn the frame off. A grade switched off in
    // WorldState keeps FrameEnabled but gets an empty prefix, which hides the frame just as well.
    const Case cases[] = {{3, true, true, "qframe3"}, {3, false, true, ""}, {1, true, true, "qframe1"}, {0, true, false, ""},
                          {6, true, false, ""}};
    CacheIcon(1001);
    for (const Case& c : cases) {
        // Only grade 3 is switched, as it is the one grade tried both ways. The fixture turns all
        // five flags on again for the next test.
        WorldState::ShowQuality3 = c.shown;
        // The goods ids differ by grade while the icon stays 1001, so material sharing has to go
        // by icon and not by goods.
        AddGoods(2000 + c.grade, 1001, c.grade);
        auto cell = NewCell();
        EXPECT_TRUE(host->FillCell(cell, 2000 + c.grade));
        EXPECT_EQ(cell->FrameEnabled, c.frameOn) << "grade " << c.grade;
        EXPECT_EQ(cell->FramePrefix, c.prefix) << "grade " << c.grade;
        EXPECT_TRUE(cell->SpinEnabled);
        // The starting frame is not fixed, so only its range of 0 to 3 is checked.
        EXPECT_GE(cell->FrameIndex, 0);
        EXPECT_LT(cell->FrameIndex, 4);
        EXPECT_TRUE(cell->Icon->mainTexture()) << "the icon is cached";
    }
    EXPECT_EQ(host->IconMaterials->size(), 1u) << "every cell of icon 1001 shares one material";
    auto first = host->ReadyCells.front();
    for (auto& cell : host->ReadyCells) EXPECT_EQ(cell->Icon->material(), first->Icon->material());
    // The definition was in the table before the fill, so nothing had to be asked for.
    EXPECT_EQ(DefinitionRequests(2003), 0);
}

TEST_F(CellsTest, AMissingDefinitionIsAskedForOnceAndTheThirdRetryFillsIt) {
    auto cell = NewCell();
    // False means not filled yet: the request has gone out and the cell waits for its retries.
    EXPECT_FALSE(host->FillCell(cell, 4242));
    EXPECT_EQ(DefinitionRequests(4242), 1);
    auto gone = NewCell();
    host->FillCell(gone, 4343);
    // Destroyed while its retry is still pending. The definition arrives below all the same, so a
    // retry that ignored the loss would add a second ready cell.
    engine::Object::Destroy(gone->gameObject());
    // Retries come every half second, so those at 0.5 s and 1.0 s have found nothing by now.
    Frames(36, 1.0 / 30);  // 1.2 s
    AddGoods(4242, 7, 2);
    AddGoods(4343, 7, 2);
    EXPECT_TRUE(host->ReadyCells.empty());
    // Brings the time to 1.6 s, just past the third retry.
    Frames(12, 1.0 / 30);  // the retry at 1.5 s finds it
    ASSERT_EQ(host->ReadyCells.size(), 1u) << "the destroyed cell is left alone";
    EXPECT_EQ(host->ReadyCells[0], cell);
    EXPECT_EQ(cell->ItemId, 4242);
    EXPECT_EQ(DefinitionRequests(4242), 1) << "retries ask nothing more";
    EXPECT_EQ(DefinitionRequests(4343), 1);
}

TEST_F(CellsTest, AnIconReadyNoticeFillsEveryCellShowingItWithOneMaterial) {
    // The goods differ in icon as well, so the notice for icon 55 must reach a and b and pass over
    // the third cell.
    AddGoods(1001, 55, 2);
    AddGoods(1002, 56, 2);
    auto a = NewCell(), b = NewCell(), other = NewCell();
    host->FillCell(a, 1001);
    host->FillCell(b, 1001);
    host->FillCell(other, 1002);
    EXPECT_FALSE(a->Icon->mainTexture()) << "not cached yet";
    host->OnIconReady("icons/00099.png");
    EXPECT_TRUE(host->IconMaterials->empty()) << "a file no cell shows changes nothing";
    // The file has to be in the cache before the notice, because the notice only names it and the
    // image is loaded from there.
    CacheIcon(55);
    // The name is the icon number padded to five digits, and the notice is sent by message name,
    // as the manager would reach a window.
    window->SendMessage("OnIconReady", std::string("icons/00055.png"));
    ASSERT_TRUE(a->Icon->mainTexture());
    EXPECT_EQ(a->Icon->material(), b->Icon->material());
    EXPECT_FALSE(other->Icon->mainTexture());
    EXPECT_EQ(host->IconMaterials->size(), 1u);
}

TEST_F(CellsTest, TheLoadingMarkTurnsOnlyWhileEnabledAndWithoutTexture) {
    auto cell = NewCell();
    auto mark = cell->LoadingMark;
    cell->SpinEnabled = false;
    Frames(5);
    EXPECT_FALSE(mark->activeSelf()) << "a cell that may not spin never shows its mark";
    cell->SpinEnabled = true;
    Step(0.2);  // slower than 25 frames a second: one step of 25 degrees a frame
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_NEAR(mark->transform()->localEulerAngles().z, 25, 0.01);
    // Another slow frame adds one more step of 25 degrees, however long it lasted.
    Step(0.2);
    EXPECT_NEAR(mark->transform()->localEulerAngles().z, 50, 0.01);
    // Icon and definition are both ready before the fill, so the cell has its texture at once and
    // the mark goes at its next update.
    CacheIcon(3);
    AddGoods(77, 3, 1);
    host->FillCell(cell, 77);
    Step();
    EXPECT_FALSE(mark->activeSelf()) << "a cell with its icon hides the mark the next frame";
}

TEST_F(CellsTest, TheQualityFrameCyclesFourFramesAndHidesWithoutAtlasOrPrefix) {
    auto cell = NewCell();
    cell->FrameSprite->SetAtlas(std::make_shared<UIAtlas>());
    cell->FrameEnabled = true;
    cell->FramePrefix = "qframe2";
    // The name is set from the index before the index moves on: the three steps show 2, 3 and 0.
    cell->FrameIndex = 2;
    Step(0.25);
    EXPECT_EQ(cell->FrameSprite->spriteName(), "qframe2_2");
    EXPECT_FLOAT_EQ(cell->FrameSprite->color().a, 0.5f);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(cell->FrameSprite->spriteName(), "qframe2_0") << "3 wraps to 0";
    // The atlas is still set here, so the empty prefix alone hides the frame.
    cell->FramePrefix.clear();
    Step(0.25);
    EXPECT_FALSE(cell->FrameSprite->gameObject()->activeSelf());
    EXPECT_EQ(cell->FrameSprite->spriteName(), "qframe2_0") << "the name is left alone";
    // The prefix is put back so that the missing atlas is the only reason left to hide the frame.
    cell->FramePrefix = "qframe2";
    cell->FrameSprite->SetAtlas(nullptr);
    Step(0.25);
    EXPECT_FALSE(cell->FrameSprite->gameObject()->activeSelf()) << "a frame without an atlas is hidden";
}

TEST_F(CellsTest, AClickReportsTheItemIdAsItemInformation) {
    int shown = -1;
    SpinnerCellHost::ItemInfoHandler() = [&](int32_t id) { shown = id; };
    auto cell = NewCell();
    cell->ItemId = 1234;
    // The click goes from the cell to this target, whose host passes the item id to the handler.
    // No definition is needed, as the id is set directly.
    cell->ClickTarget = window;
    cell->gameObject()->SendMessage("OnClick");
    EXPECT_EQ(shown, 1234);
}

// ---- Small components

class Receiver : public engine::MonoBehaviour {
public:
    int calls = 0;
    void Ping() { ++calls; }
    // Methods cannot be found by name in C++, so Ping is entered in the message table under the
    // text the relay sends. The base class adds its own messages first.
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("Ping", &Receiver::Ping);
    }
};

TEST_F(LittleMapTest, PressRelayBlinkerThumbsAndFontAppliers) {
    auto target = engine::GameObject::Create("Target");
    auto receiver = target->AddComponent<Receiver>();
    // Mode 1 sends at the press and mode 0 at the release. A new relay for each mode and a reset
    // counter keep the two runs apart.
    for (int mode : {1, 0}) {
        receiver->calls = 0;
        auto relay = engine::GameObject::Create("Relay")->AddComponent<PressMessageRelay>();
        relay->Target = target;
        relay->MethodName = "Ping";
        relay->SendOn = mode;
        relay->OnPress(true);
        EXPECT_EQ(receiver->calls, mode == 1 ? 1 : 0) << "mode " << mode << " at the press";
        relay->OnPress(false);
        EXPECT_EQ(receiver->calls, 1) << "mode " << mode << ": one message a press";
    }

    auto blinkObject = engine::GameObject::Create("Blink");
    auto sprite = blinkObject->AddComponent<UISprite>();
    auto blinker = blinkObject->AddComponent<TwoSpriteBlinker>();
    blinker->BlinkSprite = sprite;
    // The sprite stays unset at 0.2 s and has its first name by 0.4 s, so the switch falls between
    // the two.
    Step(0.2);
    EXPECT_EQ(sprite->spriteName(), "");
    Step(0.2);
    EXPECT_EQ(sprite->spriteName(), TwoSpriteBlinker::FirstSprite);
    Step(0.5);  // a long frame switches once
    EXPECT_EQ(sprite->spriteName(), TwoSpriteBlinker::SecondSprite);

    auto barObject = engine::GameObject::Create("Bar");
    auto bar = barObject->AddComponent<UIScrollBar>();
    auto thumbObject = engine::GameObject::Create("Thumb");
    thumbObject->transform()->SetParent(barObject->transform(), false);
    bar->foreground = engine::Ref<UIWidget>(thumbObject->AddComponent<UISprite>().get());
    auto thumb = barObject->AddComponent<ResettableScrollThumb>();
    // A value other than 0 is needed for ResetScroll to have something to undo.
    bar->SetValue(0.7f);
    Step();
    // The component fixes the bar size and the thumb's scale during the step, and the lock keeps
    // the size from being worked out again.
    EXPECT_NEAR(bar->barSize(), 0.1222f, 1e-5);
    EXPECT_TRUE(bar->barSizeLocked());
    EXPECT_EQ(thumbObject->transform()->localScale(), engine::Vector3(60, 60, 1));
    thumb->ResetScroll();
    EXPECT_FLOAT_EQ(bar->value(), 0);

    GameGlobals::Font4 = UIFont::CreateDefault(20);
    auto labels = engine::GameObject::Create("Labels");
    auto applier = labels->AddComponent<UiFont4Applier>();
    auto a = engine::GameObject::Create("A")->AddComponent<UILabel>();
    auto b = engine::GameObject::Create("B")->AddComponent<UILabel>();
    // The gap stands in the middle, so b gets its font only if the loop goes on past a missing
    // label.
    applier->Labels = {a, engine::Ref<UILabel>(), b};
    Step();
    EXPECT_EQ(a->font(), GameGlobals::Font4);
    EXPECT_EQ(b->font(), GameGlobals::Font4) << "a missing label is passed over";
    // Font4 is global and would otherwise stay set for the tests that follow.
    GameGlobals::Font4 = nullptr;
}

}  // namespace
}  // namespace littlemaptest
