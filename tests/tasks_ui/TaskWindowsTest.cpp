// The task list and task reward windows on the task panel's own table and conversation.
#include "core/map/EntityRegistry.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tasks/TaskEntryRecord.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskRewardWindow.h"
#include "tasks/TaskTrackerWindow.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

class TaskWindowsTest : public TasksUiTest {
protected:
    void SetUp() override {
        // The side panel comes first because its TaskManager holds the task table and the dialogue
        // text that the windows under test read. The frame lets it start before any test adds
        // tasks.
        auto panel = Build("TaskSidePanel");
        ASSERT_TRUE(panel);
        tasks = panel->GetComponent<TaskManager>();
        ASSERT_TRUE(tasks);
        Step();
        TaskTrackerWindow::SelectMainPending = false;
    }
    // SelectMainPending is static, so a test that fails before a tracker has taken it would
    // otherwise pass it on to the next one.
    ~TaskWindowsTest() override { TaskTrackerWindow::SelectMainPending = false; }
    // Task i gets id 400 + i, and the third one is "Main", so a main task exists only from n = 3
    // on. Calling this again updates the tasks with the same ids and adds only the new ones.
    void AddTasks(int n) {
        for (int i = 0; i < n; ++i)
            tasks->UpdateTask("Talk to <a href=\":option_t" + std::to_string(i) + "\">the elder</a>", i == 2 ? "Main" : "Errand " + std::to_string(i),
                              400 + i, 0, 0, 0, 0, 0);
    }
    engine::Ref<TaskTrackerWindow> OpenTracker() {
        auto window = Build("TaskTrackerWindow");
        // The rows are built over several frames, so the tracker is handed out only after these.
        Frames(10);
        return window ? window->GetComponent<TaskTrackerWindow>() : engine::Ref<TaskTrackerWindow>{};
    }
    engine::Ref<TaskManager> tasks;
};

TEST_F(TaskWindowsTest, RowsFollowTheTableAndScrollFromSixOn) {
    struct Case {
        int tasks;
        bool scrolls;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        // Without this the second round would start with the first round's tasks still in the
        // table.
        tasks->tasks.Clear();
        AddTasks(c.tasks);
        auto tracker = OpenTracker();
        ASSERT_TRUE(tracker);
        EXPECT_EQ(tracker->RowCount(), c.tasks);
        EXPECT_EQ(tracker->Scroller->enabled(), c.scrolls) << c.tasks;
        // Rows are named from TaskRow0 on and lie 75 apart below -19, so TaskRow3 is at -19 - 225
        // = -244 and carries the id of the fourth task, 403.
        auto row3 = tracker->ListRoot->transform()->Find("TaskRow3");
        ASSERT_TRUE(row3);
        EXPECT_EQ(row3->localPosition(), (engine::Vector3{0, -19 - 75 * 3, -2}));
        auto record = row3->gameObject()->GetComponent<TaskEntryRecord>();
        EXPECT_EQ(record->Id, 403);
        // The old tracker has to be gone before the next round opens another one on the same
        // table.
        engine::Object::Destroy(tracker->gameObject());
        Step();
    }
}

TEST_F(TaskWindowsTest, TheMainTaskIsSelectedWhenAskedAndARowClickSelectsItsTask) {
    AddTasks(4);
    // The request must be set before the window opens. The tracker then selects the "Main" row
    // instead of the first one and clears the flag, so a later opening isn't affected.
    TaskTrackerWindow::SelectMainPending = true;
    auto tracker = OpenTracker();
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->TitleLabel->text(), "Main");
    EXPECT_TRUE(tracker->Marker->activeSelf());
    EXPECT_FALSE(TaskTrackerWindow::SelectMainPending);
    EXPECT_TRUE(tracker->FollowButton->activeSelf());  // the description holds a link

    // The list rests where a selection resets it, so a click moves no row.
    ASSERT_TRUE(tracker->ListPanel);
    EXPECT_EQ(tracker->ListPanel->transform()->localPosition(), (engine::Vector3{-25, -39, -2}));
    EXPECT_EQ(tracker->ListPanel->clipRange(), (engine::Vector4{275, -120, 580, 280}));
    auto row1 = tracker->ListRoot->transform()->Find("TaskRow1");
    // The world position is compared because it also changes when a parent moves; the local one
    // would stay the same even if the whole list jumped.
    const engine::Vector3 rowAt = row1->position();
    tracker->SelectEntry(engine::Ref<engine::GameObject>(row1->gameObject()));
    EXPECT_EQ(row1->position(), rowAt) << "the row stays under the finger";
    EXPECT_EQ(tracker->TitleLabel->text(), "Errand 1");
    // The selected text keeps its markup, since the link's target is inside it, while the labels
    // show the same text with the tags removed.
    EXPECT_EQ(TaskTrackerWindow::SelectedText, "Talk to <a href=\":option_t1\">the elder</a>");
    EXPECT_EQ(tracker->DescriptionLabel->text(), "Talk to the elder");
    // The side panel shows the selected task as the player reads it, not its markup.
    EXPECT_EQ(tasks->linkLabel->text(), "Talk to the elder");
    EXPECT_EQ(tasks->trackLabel->text(), "Errand 1");
    EXPECT_FALSE(tracker->Marker->activeSelf());
    // The highlight sits 13 above its row's y: row 1 is at -19 - 75 = -94, so the highlight is at
    // -81.
    EXPECT_FLOAT_EQ(tracker->Highlight->transform()->localPosition().y, -19 - 75 + 13);
}

TEST_F(TaskWindowsTest, NoTaskShowsTheEmptyNotice) {
    tasks->tasks.Clear();
    // The manager keeps this count apart from the table, so the test empties both to stand for a
    // player without tasks.
    tasks->taskCount = 0;
    auto tracker = OpenTracker();
    ASSERT_TRUE(tracker);
    EXPECT_TRUE(tracker->EmptyNotice->activeSelf());
    EXPECT_FALSE(tracker->Highlight->activeSelf());
    EXPECT_FALSE(tracker->FollowButton->activeSelf());
}

TEST_F(TaskWindowsTest, TheListOpensOnItsEventFollowsTheTableAndCloses) {
    AddTasks(2);
    // Here the window is opened by the manager on an event, as number 43, so closing it can be
    // checked through the manager as well.
    Post(0x1900);
    ASSERT_TRUE(OpenWithin(43));
    Frames(5);
    auto tracker = manager->WindowObject(43)->GetComponent<TaskTrackerWindow>();
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->RowCount(), 2);
    // Ids 400 and 401 are already in the table and only get updated, so the count becomes 3 and
    // not 5. The open list is checked after the 0x1902 event and a frame.
    AddTasks(3);  // a third task arrives
    Post(0x1902);
    Step();
    EXPECT_EQ(tracker->RowCount(), 3);
    tracker->Close();
    Step();
    EXPECT_FALSE(manager->WindowExists(43));
}

TEST(TaskRewardTexts, AmountsAndPairs) {
    // Large amounts are shortened to whole millions (M) or thousands (k), while 9999 is written
    // out in full.
    EXPECT_EQ(TaskRewardWindow::AmountText(150000000), "[ffd700]150M[-]");
    EXPECT_EQ(TaskRewardWindow::AmountText(200000000), "[ffd700]200M[-]");
    EXPECT_EQ(TaskRewardWindow::AmountText(20000), "[ffd700]20k[-]");
    EXPECT_EQ(TaskRewardWindow::AmountText(9999), "[ffd700]9999[-]");
    // The first number is green once it reaches the second, equality included, and red while it
    // falls short; the second is always white.
    EXPECT_EQ(TaskRewardWindow::PairText(3, 3), "[00ff00]3[-] / [ffffff]3[-]");
    EXPECT_EQ(TaskRewardWindow::PairText(2, 3), "[ff0000]2[-] / [ffffff]3[-]");
}

TEST_F(TaskWindowsTest, RewardSectionsFillTheLabelsAndAMissingItemIsAskedForUntilItArrives) {
    // In the value section the second number is the amount, the third and fourth form pair A, and
    // the fifth and sixth pair B. Each item ends in its goods id after the underscore: 700 has a
    // template below, 701 does not.
    tasks->DialogueText = "Well done. [value]1,150000000,3,3,2,5[/value][item]sword_700,shield_701[/item][remarktext1]Come back tomorrow[/remarktext1]";
    auto templates = std::make_shared<GoodsTemplateTable>();
    auto sword = std::make_shared<InterGoodsTemplate>();
    sword->Id = 700;
    sword->IconId = 12;
    templates->Set(700, sword);
    session->GoodsTemplates.Set(templates);
    auto window = Build("TaskRewardWindow");
    Step();
    auto reward = window->GetComponent<TaskRewardWindow>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->AmountLabel->text(), "[ffd700]150M[-]");
    EXPECT_EQ(reward->PairALabel->text(), "[00ff00]3[-] / [ffffff]3[-]");
    EXPECT_EQ(reward->PairBLabel->text(), "[ff0000]2[-] / [ffffff]5[-]");
    EXPECT_EQ(reward->NoteText, "Come back tomorrow");
    // Only the item without a template is waited for; 700 was found at once and is not asked for.
    EXPECT_EQ(reward->PendingItems, (std::vector<int32_t>{701}));
    // The window may already have asked more than once by now, so later checks compare with this
    // count instead of a fixed number.
    const int first = packets.Count(0x3690);
    EXPECT_GE(first, 1);
    Frames(16);  // asked again every half second
    EXPECT_EQ(packets.Count(0x3690), first + 1);
    auto shield = std::make_shared<InterGoodsTemplate>();
    shield->Id = 701;
    shield->IconId = 13;
    // This is the same shared table the session holds, so the window finds the template at its
    // next look and takes 701 off the list.
    templates->Set(701, shield);
    Frames(16);
    EXPECT_TRUE(reward->PendingItems.empty());
    const int asked = packets.Count(0x3690);
    // Long enough for two more requests at the half-second pace, so an unchanged count shows that
    // the asking has stopped.
    Frames(32);
    EXPECT_EQ(packets.Count(0x3690), asked);
}

TEST_F(TaskWindowsTest, PlainTextAndAFarNpc) {
    // Text without any section is shown whole in the plain label, and the formatted part stays
    // hidden.
    tasks->DialogueText = "Nothing to give you yet.";
    auto window = Build("TaskRewardWindow");
    Step();
    auto reward = window->GetComponent<TaskRewardWindow>();
    EXPECT_TRUE(reward->PlainLabel->gameObject()->activeSelf());
    EXPECT_FALSE(reward->FormattedPart->activeSelf());
    reward->Confirm();  // no such character on the map: a notice, the window closes, nothing sent
    EXPECT_TRUE(manager->Posted_(0x0C02));
    EXPECT_TRUE(manager->Posted_(TaskRewardWindow::CloseEvent));
    EXPECT_EQ(packets.Count(0x3400), 0);
}

}  // namespace
}  // namespace tasksui
