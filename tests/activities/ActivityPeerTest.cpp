// The activity window the player's way, against the local peer: the corner map's feature button opens
// window 67 and asks the server, whose answer (offers 0x3FAD, the timed entry 0x3F45, a marker 0x3FAF)
// places and marks the entries; the timed activity counts down and, once begun, its entry sends the
// list query (0x3330); entries open the draw board (0x1041) and the command tab window (0x3800), whose
// first tab asks the server in turn. The corner map's countdown A reports its end once.
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "tests/activities/ActivityFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/hud/CommandRewards.h"

namespace activitytest {
namespace {

using devserver::scenario_text::Ints;
using devserver::scenario_text::Message;

std::string Scenario() {
    const std::string offers = Message("0x3FAD", Ints({1, 5, 0, 121, 119, 120, 112, 138}));
    const std::string timed = Message("0x3F45", "{\"i32\": 125}, {\"text\": \"Arena\"}, {\"i32\": 112}");
    const std::string marker = Message("0x3FAF", Ints({121, 1}));
    return "{\"text_replies\": {\"actv map\": [" + offers + ", " + timed + ", " + marker + "]}}";
}

class ActivityPeerTest : public ActivityTest {
protected:
    explicit ActivityPeerTest(devserver::DevServer::Options options = devserver::DevServer::Options::Quiet(Scenario()))
        : game(std::move(options)) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        std::string error;
        auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "LittleMap.json"), "LittleMap.json", &error);
        EXPECT_TRUE(layout) << error;
        if (layout) cornerObject = layout->Build(&error);
        EXPECT_TRUE(cornerObject) << error;
        if (!cornerObject) return;
        cornerObject->transform()->SetParent(root->transform(), false);
        corner = cornerObject->GetComponent<LittleMap>();
        manager->MinimapObject = cornerObject;
        Step();
    }
    ~ActivityPeerTest() override {
        LittleMap::CountdownA = 0;
        LeavePeer(game, live);
    }
    size_t TextCommands(std::string_view command, std::string_view argument) const {
        size_t n = 0;
        for (const auto& r : game.Requests()) n += r.opcode == 0x3404 && r.Text(0) == command && r.Text(2) == argument;
        return n;
    }
    engine::Ref<ActivityWindow> Window67() const {
        auto object = manager->WindowObject(67);
        return object ? object->GetComponent<ActivityWindow>() : engine::Ref<ActivityWindow>();
    }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
    engine::Ref<engine::GameObject> cornerObject;
    engine::Ref<LittleMap> corner;
};

TEST_F(ActivityPeerTest, TheServersOffersFillTheWindowAndItsEntriesLeadOn) {
    ASSERT_TRUE(corner);
    corner->Show();
    corner->OpenFeature();
    ASSERT_TRUE(RunUntil([&] { return Window67() && Window67()->ShownIds.size() == 5; })) << "window 67 and the server's offers";
    auto window = Window67();
    EXPECT_EQ(window->ShownIds, (std::vector<int32_t>{120, 119, 121, 112, 138}));
    EXPECT_EQ(TextCommands(LittleMap::FeatureCommand, LittleMap::FeatureTail), 1u);
    ASSERT_TRUE(RunUntil([&] { return Marked(window, 121); })) << "the server's marker";
    EXPECT_FALSE(Marked(window, 120));
    EXPECT_EQ(corner->ActivityCountLabel->text(), "1") << "the corner map counts the marked offer";

    // The timed entry: 125 s from its receipt, counted on the stepped clock.
    ASSERT_TRUE(RunUntil([&] { return window->Countdown->Duration > 0; }));
    const int32_t duration = window->Countdown->Duration;
    EXPECT_GE(duration, 124);
    Step(0.5);
    EXPECT_EQ(window->Countdown->TimeLabel->text(), "02:0" + std::to_string(duration - 120));
    Item(window, 112)->OnClick();
    EXPECT_TRUE(Noticed(ActivityWindow::NotStartedNotice));
    Frames(260, 0.5);
    EXPECT_TRUE(window->Countdown->Finished);
    EXPECT_TRUE(Marked(window, 112));
    Item(window, 112)->OnClick();
    EXPECT_TRUE(game.WaitForRequests(0x3330, 1)) << "the list query reached the peer";

    // The draw board's entry: its event, and window 67 gives way.
    Item(window, 120)->OnClick();
    EXPECT_EQ(PostedCount(0x1041), 1);
    Step();
    EXPECT_FALSE(manager->WindowExists(67));

    // The events entry opens the command tab window, which asks the server for its first tab.
    manager->CloseCurrentWindow(true);
    corner->OpenFeature();
    ASSERT_TRUE(RunUntil([&] { return Window67() && Window67()->ShownIds.size() == 5; }));
    Step();
    Item(Window67(), 138)->OnClick();
    EXPECT_EQ(PostedCount(0x3800), 1);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(73); })) << "window 73 opens";
    EXPECT_TRUE(RunUntil([&] { return TextCommands(command_tab::CommandB, command_tab::ArgumentB) == 1; }))
        << "the command tab window's first request";
}

TEST_F(ActivityPeerTest, TheCornerMapsCountdownAReportsItsEndOnce) {
    ASSERT_TRUE(corner);
    corner->Show();
    LittleMap::CountdownA = 3;
    corner->CountdownState = 1;
    Frames(12, 0.5);
    EXPECT_TRUE(RunUntil([&] { return TextCommands(LittleMap::CountdownCommand, LittleMap::CountdownTail) >= 1; }));
    Frames(10, 0.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(TextCommands(LittleMap::CountdownCommand, LittleMap::CountdownTail), 1u);
    EXPECT_EQ(LittleMap::CountdownA, 0);
}

// The demo world a player meets with scripts/run: every activity is offered shortly after entering the
// game, two of them marked, the timed one counts down, and the helper entry's command is answered.
class ActivityDemoWorldTest : public ActivityPeerTest {
protected:
    static devserver::DevServer::Options DemoOptions() {
        return devserver::DevServer::Options::QuietFile(std::string(CELLREALM_SOURCE_DIR) + "/tools/devserver/scenarios/demo_world.json");
    }
    ActivityDemoWorldTest() : ActivityPeerTest(DemoOptions()) {}
};

TEST_F(ActivityDemoWorldTest, OffersEveryActivityAfterEnteringTheGame) {
    live->SendEnterWorldRequest("Hero");
    ASSERT_TRUE(RunUntil([&] { return !live->GetTimedEntries()->Empty(); }, 1200)) << "the offers' push";
    ASSERT_TRUE(corner);
    corner->OpenFeature();
    ASSERT_TRUE(RunUntil([&] { return Window67() && Window67()->ShownIds.size() == ActivityWindow::AcceptedIds.size(); }))
        << "window 67 with every offer";
    auto window = Window67();
    EXPECT_EQ(window->ShownIds.front(), 120);
    ASSERT_TRUE(RunUntil([&] { return Marked(window, 120) && Marked(window, 123); }));
    EXPECT_FALSE(Marked(window, 119));
    EXPECT_GT(window->Countdown->Duration, 60) << "the timed activity counts down";
    EXPECT_TRUE(window->Countdown->ShownObject->activeSelf());
    // The helper entry's command: the demo answers with the item command list.
    Item(window, 201)->OnClick();
    EXPECT_TRUE(RunUntil([&] { return manager->WindowExists(77); }, 600)) << "window 77";
}

}  // namespace
}  // namespace activitytest
