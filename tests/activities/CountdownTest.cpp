// The automatic fighting countdown and the slide-in countdown through the interface manager (in real
// time under a scaled game clock), the fading notice line, and the bridge button of the item command
// grid window against the local peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/PlayerActor.h"
#include "startup/Recieve.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tools/devserver/DevServer.h"
#include "ui/WindowTable.h"
#include "windows/countdown/FadingNoticeItem.h"
#include "windows/countdown/PlatformBridgeButton.h"
#include "windows/countdown/ScrollingBannerPanel.h"
#include "windows/countdown/SlideInPanel.h"
#include "windows/littlemap/ItemCommandGridWindow.h"

namespace countdowntest {
namespace {

constexpr double Frame = 0.125;  // exact in binary: half-second ticks land on whole frames

// The table carries the same kinds of values as the 0x3FAC message in BannerScenario: a 1, the
// limit in seconds and the text. Tests that queue it under 0x8006 start at the manager and need no
// server.
EnvelopeData Limit(int32_t seconds, const std::string& text) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Shared7, Value::Int32(1));
    table->Set(PayloadKey::Notice3FAC, Value::Int32(seconds));
    table->Set(PayloadKey::Text, Value::Text(text));
    return Value::Table(table);
}

class CountdownTest : public uitest::ManagerTest {
protected:
    // The time scale belongs to the process and not to the fixture. Restoring it here also covers
    // a test that an ASSERT ends early.
    ~CountdownTest() override {
        engine::Time::SetTimeScale(1);
    }
    // The panel is looked up anew on each call and the result is null when none is open. The
    // manager can take the panel away in any Step, so the plain pointer should not be kept across
    // one.
    ScrollingBannerPanel* Banner() {
        auto object = manager->WindowObject(window_ids::ScrollingBanner);
        return object ? object->GetComponent<ScrollingBannerPanel>().get() : nullptr;
    }
    int PostedCount(int32_t kind) const {
        return static_cast<int>(std::count_if(manager->posted.begin(), manager->posted.end(), [&](auto& p) { return p.kind == kind; }));
    }
    // A record with only TextA set is enough to decide on the notice line: AutoFightMapName brings
    // it up, while another name such as "meadow" does not.
    void EnterMap(const std::string& secondText) {
        auto map = std::make_shared<InterMapInfo>();
        map->TextA.Set(secondText);
        session->MapInfo.Set(map);
    }
};

TEST_F(CountdownTest, TheLimitRunsInRealTimeUnderAHalfTimeScaleAndEndsAutomaticFighting) {
    engine::Time::SetTimeScale(0.5f);
    WorldState::AutoPlayMode = 2;
    Queue(0x8006, Limit(3, "Hold the ridge"));
    ASSERT_TRUE(OpenWithin(window_ids::ScrollingBanner));
    auto* banner = Banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->MessageLabel->text(), "Hold the ridge");
    EXPECT_EQ(manager->WindowObject(window_ids::ScrollingBanner)->transform()->localPosition(), engine::Vector3(-187, -162, 0));

    // The count shows from the frame the banner first shows.
    std::vector<std::string> shown{banner->TimeLabel->text()};
    int frames = 0;
    while (!manager->Posted_(0x1200) && frames < 100) {
        Step(Frame);
        ++frames;
        // The end may already have taken the banner away, so the loop leaves before it reads the
        // label through Banner().
        if (manager->Posted_(0x1200)) break;
        const std::string text = Banner()->TimeLabel->text();
        // Only changes are recorded. A value that stays for eight frames appears once, while one
        // shown again later would appear twice and fail the comparison.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    // Each value stays about a second; the zero stays until the whole seconds passed exceed the limit.
    EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    // A limit of 3 ends when the whole seconds passed exceed it, at 4 s or 32 frames. Counted in
    // game time at scale 0.5, it would take 8 s. The tolerance is about one frame.
    EXPECT_NEAR(frames * Frame, 4.0, 0.13) << "real seconds, not the game's halved ones";
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    // The end is posted in one frame, and the window and its open flag are checked after the next.
    Step();
    EXPECT_FALSE(manager->WindowExists(window_ids::ScrollingBanner));
    EXPECT_FALSE(manager->OpenFlag(window_ids::ScrollingBanner));
    EXPECT_EQ(PostedCount(0x1201), 0) << "not the warning message";
}

TEST_F(CountdownTest, AZeroLimitRemovesThePanelAndItsNoticesButLeavesAutomaticFightingAlone) {
    EnterMap(std::string(PlayerActor::AutoFightMapName));
    WorldState::AutoPlayMode = 1;
    // The text holds a backslash and an n as two characters, not a line break. The notice line
    // shows a space in their place.
    Queue(0x8006, Limit(90, "First line\\nsecond line"));
    ASSERT_TRUE(OpenWithin(window_ids::ScrollingBanner));
    auto notices = Banner()->NoticeRoot;
    ASSERT_TRUE(notices);
    // The lines hang under upperRoot and not under the panel, so destroying the panel's object
    // alone would leave them on screen. The end of this test checks that they go as well.
    EXPECT_EQ(notices->transform()->parent(), upperRoot->transform());
    auto anchor = notices->GetComponent<UIAnchor>();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->side, UIAnchor::Side::Top);
    EXPECT_EQ(anchor->relativeOffset, engine::Vector2(0, -0.24f));
    ASSERT_EQ(notices->transform()->childCount(), 1);
    auto item = notices->transform()->GetChild(0);
    auto notice = item->GetComponent<FadingNoticeItem>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->NoticeLabel->text(), "First line second line");
    EXPECT_EQ(notice->ReferenceTransform.get(), notices->transform());
    EXPECT_EQ(item->localScale(), engine::Vector3(32, 32, 1));

    // A second limit restarts the count on the same panel and adds one more line to the same root.
    Queue(0x8006, Limit(60, "Again"));
    // The panel is already open, so waiting for the window would succeed at once and prove
    // nothing. The new total shows that the second limit has been taken.
    ASSERT_TRUE(RunUntil([&] { return Banner()->TotalSeconds == 60; }, 20));
    EXPECT_EQ(Banner()->NoticeRoot, notices);
    EXPECT_EQ(Banner()->TotalSeconds, 60);
    EXPECT_EQ(notices->transform()->childCount(), 2);

    Queue(0x8006, Limit(0, ""));
    Step(Frame);
    Step();
    EXPECT_FALSE(manager->WindowExists(window_ids::ScrollingBanner));
    EXPECT_FALSE(notices) << "the notice lines went with the panel";
    // A count that runs out posts 0x1200 and sets the mode to 0. Removal by a zero limit does
    // neither, so the player's automatic fighting goes on.
    EXPECT_EQ(WorldState::AutoPlayMode, 1);
    EXPECT_FALSE(manager->Posted_(0x1200));
}

// The server's next limit comes as the old one runs out (its panel ends itself a second after zero):
// the old panel goes, and the new limit's banner still comes up once its prefab has loaded.
TEST_F(CountdownTest, ANewLimitThatComesAsTheOldPanelEndsStillShows) {
    Queue(0x8006, Limit(1, "Hold the ridge"));
    ASSERT_TRUE(OpenWithin(window_ids::ScrollingBanner));
    // Up to the frame whose tick ends the old count (the first after two whole seconds).
    for (int i = 0; i < 40 && !(Banner()->Elapsed + Frame >= 2 && Banner()->TickTimer + Frame >= 0.5); ++i)
        Step(Frame);
    // The loop stops one frame short of the tick that ends the old count. Queued here, the new
    // limit is taken in the same Step in which the old panel ends, which is the overlap this test
    // is about.
    Queue(0x8006, Limit(30, "The gate opens at dusk"));
    Step(Frame);
    ASSERT_TRUE(manager->Posted_(0x1200)) << "the old count ran out while the new panel was loading";
    // There may be no banner at all between the old panel and the new one, so the condition checks
    // for null before it reads the total.
    EXPECT_TRUE(RunUntil([&] { return Banner() && Banner()->TotalSeconds == 30; }, 20)) << "the new limit's banner";
    ASSERT_TRUE(Banner());
    EXPECT_EQ(Banner()->MessageLabel->text(), "The gate opens at dusk");
    // Four frames are half a second, so the new count is still within its first second and must
    // show its full limit.
    Frames(4, Frame);
    EXPECT_EQ(Banner()->TimeLabel->text(), "00:30");
}

TEST_F(CountdownTest, OffTheTrainingMapThereIsNoNoticeButTheCountRuns) {
    EnterMap("meadow");
    Queue(0x8006, Limit(5, "Hold"));
    ASSERT_TRUE(OpenWithin(window_ids::ScrollingBanner));
    EXPECT_FALSE(Banner()->NoticeRoot);
    Frames(4, Frame);
    EXPECT_EQ(Banner()->TimeLabel->text(), "00:05");
}

TEST_F(CountdownTest, TheLabelShowsHoursOnlyWhenThereAreAny) {
    struct Case {
        int32_t limit;
        const char* shown;
    };
    // The hours appear from 3600 on, where the division first gives 1; 3599 is still 59 x 60 + 59,
    // "59:59". The limit of -4 is over before its first tick, so nothing is ever written to the
    // label.
    const Case cases[] = {{3600, "01:00:00"}, {3599, "59:59"}, {36000, "10:00:00"}, {9, "00:09"}, {70, "01:10"}, {-4, ""}};
    for (const Case& c : cases) {
        auto object = engine::GameObject::Create("Banner");
        auto label = engine::GameObject::Create("Time");
        label->transform()->SetParent(object->transform(), false);
        // The panel is put together by hand with only its time label, and its table holds only the
        // seconds. Show therefore has to manage without a message label, a text or a window of the
        // manager.
        auto panel = object->AddComponent<ScrollingBannerPanel>();
        panel->TimeLabel = label->AddComponent<UILabel>();
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Notice3FAC, Value::Int32(c.limit));
        panel->Show(table);
        // Four frames reach the first half-second tick and stay below one whole second, so each
        // label still shows the full limit.
        Frames(4, Frame);
        EXPECT_EQ(panel->TimeLabel->text(), c.shown) << c.limit;
        if (c.limit < 0) {
            EXPECT_TRUE(manager->Posted_(0x1200)) << "a limit already run out ends at the first tick";
        }
        engine::Object::Destroy(object);
        Step();
    }
    EXPECT_EQ(ScrollingBannerPanel::PartText(9), "09");
    EXPECT_EQ(ScrollingBannerPanel::PartText(10), "10");
}

TEST_F(CountdownTest, TheWarningShowsTheSlideInWhichCountsFiveToZeroAndRemovesItself) {
    auto slideAnchor = engine::GameObject::Create("SlideAnchor");
    slideAnchor->transform()->SetLocalPosition({-420, 0, 0});
    auto exitAnchor = engine::GameObject::Create("ExitAnchor");
    exitAnchor->transform()->SetLocalPosition({410, 0, 0});
    manager->SlideAnchor = slideAnchor;
    manager->ItemPopupAnchorX = exitAnchor;
    engine::Time::SetTimeScale(0.5f);

    Queue(0x8006, Limit(9, std::string(ScrollingBannerPanel::WarningMessage)));
    ASSERT_TRUE(OpenWithin(window_ids::ScrollingBanner));
    ASSERT_TRUE(RunUntil([&] { return manager->Posted_(0x1201); }, 300)) << "the warning time";
    EXPECT_EQ(Banner()->TimeLabel->text(), ScrollingBannerPanel::WarningTimeText);
    ASSERT_TRUE(OpenWithin(window_ids::SlideIn));
    auto object = manager->WindowObject(window_ids::SlideIn);
    auto slide = object->GetComponent<countdown::SlideInPanel>();
    ASSERT_TRUE(slide);
    EXPECT_EQ(object->transform()->parent(), upperRoot->transform());
    // The slide-in starts 100 units to the left of its anchor: -420 - 100 = -520.
    EXPECT_EQ(object->transform()->localPosition().x, -520);
    EXPECT_EQ(slide->ExitAnchor, exitAnchor);
    EXPECT_EQ(slide->Total, 6);

    std::vector<std::string> digits;
    bool centredAtFive = false;
    bool oneSlideIn = true;
    int sinceTick = 0;
    int frames = 0;
    while (manager->WindowExists(window_ids::SlideIn) && frames < 120) {
        Step(Frame);
        ++frames;
        // The window number alone would not reveal a replacement, so the object itself is compared
        // with the one that opened first.
        if (manager->WindowExists(window_ids::SlideIn) && manager->WindowObject(window_ids::SlideIn) != object) oneSlideIn = false;
        // Frames in which the panel is still sliding in are passed over, because its digits count
        // only once it is running.
        if (!manager->WindowExists(window_ids::SlideIn) || !slide->Running) continue;
        const std::string digit = slide->DigitSprite->spriteName();
        // sinceTick goes back to 0 in the frame where a digit changes, so it is 1 in the frame
        // after. The "6" is left out because no tick brought it, and the "0" because it is widened
        // and does not shrink.
        if (++sinceTick == 1 && digit != "6" && digit != "0") {
            EXPECT_GT(object->transform()->localScale().x, 5) << digit << " shrinks from ten times its size";
        }
        // Everything below runs once per digit, in the frame where it first appears.
        if (!digits.empty() && digits.back() == digit) continue;
        sinceTick = 0;
        digits.push_back(digit);
        if (digit == "5") centredAtFive = object->transform()->localPosition().x == 0;
        if (digit == "0") {
            EXPECT_EQ(slide->DigitSprite->transform()->localScale(), engine::Vector3(126, 68, 1));
        }
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"6", "5", "4", "3", "2", "1", "0"}))
        << "the layout's picture until the first tick, then one digit a real second";
    EXPECT_TRUE(centredAtFive);
    EXPECT_TRUE(manager->Posted_(0x1202));
    EXPECT_FALSE(manager->WindowExists(window_ids::SlideIn));
    EXPECT_FALSE(manager->OpenFlag(window_ids::SlideIn));
    // Each tick that shows the warning time asks; the manager opens only one.
    EXPECT_GE(PostedCount(0x1201), 1);
    EXPECT_TRUE(oneSlideIn) << "a second warning while it is shown opens no second one";
    // The slide-in follows game time, so at scale 0.5 it lasts twice as long, while the digits
    // follow real time. Together that is 8 s or 64 frames, well inside the loop's bound of 120.
    EXPECT_NEAR(frames * Frame, 8.0, 0.3) << "the slide-in (a second of real time at half scale), then seven real seconds";
}

TEST_F(CountdownTest, ANoticeLineFadesAwayInFramesFromItsAlpha) {
    struct Case {
        float alpha;
        int frames;  // the frame of the fade on which the object goes
    };
    // From 1 the fourth step leaves the alpha just above 0.2 in float arithmetic.
    for (const Case& c : {Case{1.0f, 5}, Case{0.4f, 1}, Case{0.3f, 1}}) {
        auto object = engine::GameObject::Create("Notice");
        auto item = object->AddComponent<FadingNoticeItem>();
        auto text = engine::GameObject::Create("Text")->AddComponent<UILabel>();  // outlives the item
        item->NoticeLabel = text;
        text->SetAlpha(c.alpha);
        // The long delay keeps the fade from starting by itself, so the steps counted below begin
        // with the call of StartFade.
        item->FadeDelay = 100;
        Step();
        item->StartFade();  // the first step runs at once
        // The count starts at 1 for the step that StartFade has already made. From 0.4 that step
        // leaves no more than FadeStep, so the loop does not run; from 1.0 it runs four more
        // times, which makes 5.
        int steps = 1;
        while (text->alpha() > FadingNoticeItem::FadeStep && steps < 20) {
            Step();
            ++steps;
        }
        EXPECT_EQ(steps, c.frames) << c.alpha;
        // The object goes a frame after the last step, so it is checked only after another Step.
        Step();
        EXPECT_FALSE(object) << c.alpha;
    }
    auto reference = engine::GameObject::Create("Reference");
    reference->transform()->SetLocalPosition({50, 120, 0});
    auto object = engine::GameObject::Create("Notice");
    object->transform()->SetLocalPosition({-800, 0, 0});
    auto item = object->AddComponent<FadingNoticeItem>();
    item->ReferenceTransform = engine::Ref<engine::Transform>(reference->transform());
    item->FadeDelay = 100;
    Step();
    // The first frame moves the item from its own x of -800, but not onto the reference's (50,
    // 120).
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(0, -80, 0));
}

// The local peer sends these replies to the two text commands, which is how window 13 gets its
// data in the test below.
constexpr const char* GridScenario = R"({
  "text_replies": {
    "ow13 wia": [ { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 38}, {"i32": 0}, {"text": "@1_10?"} ] } ],
    "ow13 wib": [ { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 39}, {"i32": 0}, {"text": "m_1002_1:none?"} ] } ]
  }
})";

class BridgeButtonTest : public CountdownTest {
protected:
    BridgeButtonTest() : game(devserver::DevServer::Options::Quiet(GridScenario)) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        // The bridge's object carries the name in Recieve::ObjectName so that the button can find
        // it without being given a reference.
        bridge = engine::GameObject::Create(std::string(Recieve::ObjectName))->AddComponent<Recieve>();
        // The handler set here notes each value and then passes the call on to ConnectForRole, so
        // the test sees the amount while the real connection path still runs.
        PlatformBridgeButton::RoleOrderHandler() = [this](Recieve& b, MainUiManager* m, int32_t value) {
            values.push_back(value);
            return PlatformBridgeButton::ConnectForRole(b, m, value);
        };
    }
    ~BridgeButtonTest() override {
        // The handler is shared and outlives the test, and the one set above holds this fixture.
        // Left in place, a later click would write into the destroyed values.
        PlatformBridgeButton::RoleOrderHandler() = &PlatformBridgeButton::ConnectForRole;
        LeavePeer(game, live);
    }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
    engine::Ref<Recieve> bridge;
    std::vector<int32_t> values;
};

TEST_F(BridgeButtonTest, APriceEntryHandsItsPriceTimesAHundredToTheBridgeAndTheCoverComesOffAgain) {
    Post(0x1702);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(13); })) << "window 13 opens";
    auto grid = manager->WindowObject(13)->GetComponent<ItemCommandGridWindow>();
    ASSERT_TRUE(RunUntil([&] { return grid->Ratio == 10 && grid->GridParent->childCount() == 8; }));
    Step();
    auto first = grid->GridParent->GetChild(0);
    auto button = first->GetComponent<PlatformBridgeButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Value, 10);
    // The amount follows from the ratio waited for above: price 10 times ratio 10 makes 100
    // coupons.
    EXPECT_EQ(button->AmountLabel->text(), "100 coupons");
    EXPECT_EQ(button->PriceLabel->text(), "Price 10");
    EXPECT_EQ(button->Bridge, bridge);

    // No server address: the cover goes and the player is told.
    bridge->ServiceListBuilt = true;
    // The cover is off before the click, so if the failed attempt left it on, the check below
    // would show it.
    indicator->SetActive(false);
    first->gameObject()->SendMessage("OnClick");
    // The bridge receives the price times a hundred: 10 x 100 = 1000.
    EXPECT_EQ(values, (std::vector<int32_t>{1000}));
    EXPECT_FALSE(indicator->activeSelf());
    // The notices are counted over the whole list at each call. The list is not emptied in
    // between, so a count that stays at 1 after the second click means that no new notice came.
    auto told = [&] {
        return std::count_if(manager->posted.begin(), manager->posted.end(),
                             [](auto& p) { return p.kind == 0x0C02 && p.text == PlatformBridgeButton::NoAddressNotice; });
    };
    EXPECT_EQ(told(), 1);

    // With an address the bridge starts from the first one again.
    bridge->ServiceList = {ServerEndpoint("127.0.0.1", 9001), ServerEndpoint("127.0.0.1", 9002)};
    bridge->ServiceIndex = 1;
    first->gameObject()->SendMessage("OnClick");
    EXPECT_EQ(bridge->ServiceIndex, 0);
    EXPECT_EQ(bridge->CurrentServiceUrl, Recieve::ServiceUrl(bridge->ServiceList[0]));
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(told(), 1) << "no notice";

    // An entry whose window never gave it a price passes 0.
    auto loose = engine::GameObject::Create("Loose")->AddComponent<PlatformBridgeButton>();
    Step();
    // The price starts at 0, and 0 x 100 still reaches the handler as a call.
    loose->OnClick();
    EXPECT_EQ(values.back(), 0);
}

constexpr const char* BannerScenario = R"({
  "pushes": [ { "after": "connect", "messages": [
    { "opcode": "0x3FAC", "fields": [ {"i32": 1}, {"i32": 2}, {"text": "The arena closes"} ] } ] } ]
})";

// The other countdown tests queue the limit themselves. Here it comes from the peer, so the way
// from the received message to the open panel is covered as well.
TEST_F(CountdownTest, TheServersLimitOpensTheCountdownAndItsEndStopsAutomaticFighting) {
    devserver::DevServer game(devserver::DevServer::Options::Quiet(BannerScenario));
    ASSERT_NE(game.Start(), 0);
    std::shared_ptr<GameSession> live;
    WorldState::AutoPlayMode = 1;
    ASSERT_TRUE(JoinPeer(game, live));
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(window_ids::ScrollingBanner); })) << "0x3FAC arrived";
    EXPECT_EQ(Banner()->MessageLabel->text(), "The arena closes");
    EXPECT_EQ(Banner()->TotalSeconds, 2);
    // The limit of 2 ends after 3 s. Forty frames allow 5 s, so the loop cannot run on forever if
    // the end never comes.
    for (int i = 0; i < 40 && !manager->Posted_(0x1200); ++i) Step(Frame);
    EXPECT_TRUE(manager->Posted_(0x1200));
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    LeavePeer(game, live);
}

}  // namespace
}  // namespace countdowntest
