// The panel's frame: following the tracked task, the countdown, the counter notice and its gauge.
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "protocol/PayloadKeys.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "tests/tasks/TaskFixture.h"

namespace taskstest {
namespace {

// Steps the panel frame by frame and checks its timed behaviour just before and just after each
// limit. Frames run at thirty a second, so a frame count divided by 30 gives the seconds. Input
// comes either through direct calls on the panel or as 0x3FE0 messages pushed by the peer, which
// pass through the session and the manager's queue first. Results are read from the panel's
// objects, the shared world state and the requests at the peer.
class PanelStepTest : public TaskTest {
protected:
    std::vector<std::string> TalkRequests(size_t expected = 0) {
        std::vector<std::string> out;
        for (const auto& r : Requests(0x3400, expected)) out.push_back(std::to_string(r.Number(0)) + " " + r.Text(1));
        return out;
    }
    // Reads the object's own flag, not its parents'. A path that finds no object also gives false,
    // so an expected false depends on the path being spelled right.
    bool Active(const char* path) const {
        auto child = panelObject->transform()->Find(path);
        return child && child->gameObject()->activeSelf();
    }
};

TEST_F(PanelStepTest, AFollowRequestWaitsEightTenthsOfASecondThenOpensTheTrackedLink) {
    tasks->talkId = 12;
    tasks->OpenLink(":event_close");
    tasks->UpdateTask("<a href=\":option_onward\">onward</a>", "Go on", 60, 0, 0, 0, 0, 0);
    WorldState::AutoTaskPending = true;
    TaskManager::FollowRequested = true;
    Frames(20);  // 0.67 s
    EXPECT_TRUE(TalkRequests().empty());
    // 28 frames make 0.93 s, just past the 0.8 s wait.
    Frames(8);
    EXPECT_EQ(TalkRequests(1), (std::vector<std::string>{"12 onward"}));
    EXPECT_FALSE(TaskManager::FollowRequested);

    // The session holds this same record, so renaming the map here changes the map the player is
    // on.
    map->MapName = "town_jail";  // no following on these maps
    TaskManager::FollowRequested = true;
    Frames(40);
    EXPECT_FALSE(TaskManager::FollowRequested);
    // Counts from the start of the test: the one request is still the earlier one.
    EXPECT_EQ(TalkRequests(1).size(), 1u);
}

TEST_F(PanelStepTest, TheCountdownRunsItsSecondsAndFoldsAtTheEnd) {
    tasks->SetPanelMode(3, 1);
    EXPECT_TRUE(tasks->countdownRunning);
    EXPECT_TRUE(Active("Countdown"));
    Frames(2);
    EXPECT_EQ(Label("Countdown/Seconds"), "3");
    // 47 frames leave about 1.43 of 3 seconds. The label rounds that up to 2, and the slider
    // stands near 1.43 / 3 = 0.48.
    Frames(45);  // 1.6 s
    EXPECT_EQ(Label("Countdown/Seconds"), "2");
    EXPECT_NEAR(tasks->countdownSlider->value(), 0.5f, 0.05f);
    Frames(50);
    EXPECT_FALSE(tasks->countdownRunning);
    EXPECT_EQ(tasks->panelMode, 0);
    EXPECT_FLOAT_EQ(tasks->countdownSlider->value(), 0);
    EXPECT_TRUE(Requests(0x3F91).empty()) << "without the privilege the countdown ends in the hint";
}

TEST_F(PanelStepTest, WithThePrivilegeTheAutomaticStepTravelsByTheTrackedTasksTravelLink) {
    tasks->OpenLink(":event_close");
    tasks->UpdateTask("<a href=\":option_talk\">talk</a> then <a href=\":fly_castle_7_8_2_Guard\">travel</a>", "Go", 61, 0, 0, 0,
                      0, 0);
    tasks->ContinueAutoTask();
    EXPECT_TRUE(Requests(0x3F91).empty()) << "without the privilege: the hint panel";
    // Set only after the first call, so the same task is tried without and with the privilege.
    MainUiManager::PrivilegeSeconds = 600;
    TaskManager::FollowRequested = true;
    tasks->ContinueAutoTask();
    const auto travel = Requests(0x3F91, 1);
    ASSERT_EQ(travel.size(), 1u) << "the first link that travels, not the first link";
    EXPECT_EQ(travel[0].Text(0), "castle");
    EXPECT_TRUE(WorldState::AutoTaskResume);
    EXPECT_TRUE(TaskManager::FollowRequested) << "the automatic step keeps the follow request";
    EXPECT_EQ(WorldState::ActionTargetName, "Guard");
    EXPECT_TRUE(Requests(0x3400).empty());
}

TEST_F(PanelStepTest, TheCounterMessageSetsTheGaugeOrRunsTheNotice) {
    // 0x3FE0: a text, the counter value, the amount just added, a third value.
    ASSERT_TRUE(server.Push(testsupport::social::Notification(0x3FE0, {std::string("c"), int32_t{110}, int32_t{0}, int32_t{0}})));
    ASSERT_TRUE(RunUntil([&] { return WorldState::CounterValue == 110; }));
    EXPECT_FLOAT_EQ(tasks->gaugePanel->clipRange().y, -40) << "at once, no notice";
    EXPECT_FALSE(Active("Notice/Flyer"));

    ASSERT_TRUE(server.Push(testsupport::social::Notification(0x3FE0, {std::string("c"), int32_t{220}, int32_t{7}, int32_t{0}})));
    // RunUntil tests its condition before each step, so it stops right after the frame that
    // handled the message, with the notice barely begun.
    ASSERT_TRUE(RunUntil([&] { return WorldState::CounterValue == 220; }));
    EXPECT_EQ(Label("Notice/Amount"), "+7");
    EXPECT_TRUE(Active("Notice/Flyer"));
    EXPECT_FLOAT_EQ(tasks->gaugeTarget, 0);
    Frames(18);  // the flyer lands at 0.5 s
    EXPECT_TRUE(Active("Notice/Amount"));
    EXPECT_TRUE(Active("Notice/Glow"));
    Frames(48);  // 0.7 s wait, 0.7 s flight
    EXPECT_FALSE(Active("Notice/Amount"));
    EXPECT_FALSE(Active("Notice/Flyer"));
    EXPECT_TRUE(Active("Notice/Badge"));
    EXPECT_TRUE(tasks->gaugeScrolling);
    // The gauge has 40 units to go, from -40 to 0, so 45 frames are enough however many it has
    // already done.
    Frames(45);
    EXPECT_FLOAT_EQ(tasks->gaugePanel->clipRange().y, 0) << "the gauge rises one unit a frame up to its target";
    EXPECT_FALSE(tasks->gaugeScrolling);
    Frames(30);
    EXPECT_FALSE(Active("Notice/Badge")) << "two seconds after landing";
}

TEST_F(PanelStepTest, CueSoundsPlayForTheNamesOfTheTableAtTheEntitysPlace) {
    ASSERT_TRUE(tasks->cuePlayer);
    // A low volume to start from, so that the rise to 1 for a known name can be seen.
    tasks->cuePlayer->SetVolume(0.2f);
    tasks->PlayCueSound("Nobody", 5, 6, 7);
    EXPECT_EQ(tasks->cuePlayer->transform()->position().x, 5) << "moved even for a name without a cue";
    EXPECT_FLOAT_EQ(tasks->cuePlayer->volume(), 0.2f);
    tasks->PlayCueSound("Elder", 1, 2, 3);
    EXPECT_EQ(tasks->cuePlayer->transform()->position().y, 2);
    EXPECT_FLOAT_EQ(tasks->cuePlayer->volume(), 1.0f) << "a cue plays at full volume";
    EXPECT_NE(tasks->cuePlayer->gameObject(), panelObject.get()) << "the panel itself stays where it is";
}

TEST_F(PanelStepTest, TheGaugeTargetFollowsTheCounter) {
    // The three exact points lie on one line, -80 + counter * 80 / 220: 110 gives -40 and 220
    // gives 0. The target is not capped, so 300 gives about 29.
    EXPECT_FLOAT_EQ(TaskManager::GaugeTarget(0), -80);
    EXPECT_FLOAT_EQ(TaskManager::GaugeTarget(110), -40);
    EXPECT_FLOAT_EQ(TaskManager::GaugeTarget(220), 0);
    EXPECT_GT(TaskManager::GaugeTarget(300), 0) << "the scroll itself stops at 0";
}

}  // namespace
}  // namespace taskstest
