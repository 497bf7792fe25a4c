// The task table and the tracked task, fed by task messages from the local peer.
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "tests/tasks/TaskFixture.h"

namespace taskstest {
namespace {

using testsupport::social::PlayerEntry;
using testsupport::social::StateEntry;

// Feeds task messages to the panel and checks which task the tracker shows, the count, the
// folding, and the automatic reactions that follow. Send goes the whole way: the peer pushes an
// entry, the session puts it in the player's table, and the panel takes it from the interface
// queue a frame or two later. The later tests call UpdateTask directly to control each value. The
// panel begins in a quiet start in which nothing is removed; most tests end it with OpenLink, and
// the static flags they depend on are set again before each case.
class TrackerTest : public TaskTest {
protected:
    // Sends one task message through the peer and waits until the panel has handled it.
    void Send(int32_t id, const std::string& text, const std::string& link, std::array<int16_t, 4> values = {}) {
        // The wait compares pointers, so a message with the same content still counts as new.
        // Holding the old entry also keeps its address from being reused for the new one.
        std::shared_ptr<InterStateEntry> before;
        {
            std::lock_guard lock(player->Monitor());
            before = player->StateEntries.Get(id);
        }
        StateEntry entry;
        entry.id = id;
        // The two integers are the same in each message; the 44 below comes back as task value 4
        // in the placeholder test.
        entry.valueA = 9;
        entry.shorts = values;
        entry.valueB = 44;
        entry.textA = text;
        entry.textB = link;
        ASSERT_TRUE(server.Push(PlayerEntry(entry)));
        ASSERT_TRUE(RunUntil([&] {
            std::lock_guard lock(player->Monitor());
            return player->StateEntries.Get(id) != before;
        }));
        Frames(2);  // the interface queue's drain
    }
};

// The place serves as both target and shown text: 10_12 gives a link to :event_walk_10_12 that
// reads 10_12.
std::string WalkLink(const std::string& place) { return "<a href=\":event_walk_" + place + "\">" + place + "</a>"; }

TEST_F(TrackerTest, AScriptOfTaskMessagesMovesTheTrackerTheCountAndTheFold) {
    struct Row {
        const char* what;
        int32_t id;
        std::string text, link;
        std::string track, count;
    };
    const std::string main = WalkLink("1_1");
    // The token is part of the link text. Without it, task 150 holds the tracker against new and
    // updated tasks; with it, a new task may take over.
    const std::string mainKept = main + "#k#";
    // An entry with neither text nor link is a removal. During the quiet start it is ignored,
    // which is why the count stays at 2 in the last row.
    const std::vector<Row> quiet{
        {"first task is shown at once", 100, "Kill wolves", WalkLink("10_12"), "Kill wolves", "1"},
        {"a second one does not take the tracker", 101, "Find herbs", WalkLink("3_4"), "Kill wolves", "2"},
        {"the quiet start removes nothing", 100, "", "", "Kill wolves", "2"},
    };
    for (const Row& row : quiet) {
        Send(row.id, row.text, row.link);
        EXPECT_EQ(Label("Fold/Panel/Track"), row.track) << row.what;
        EXPECT_EQ(Label("Fold/Panel/Count"), row.count) << row.what;
    }
    tasks->OpenLink(":event_close");  // the player's first link ends the quiet start
    EXPECT_FALSE(TaskManager::AwaitingFirstAction);

    // The table keeps the order of arrival, and once 150 carries its token a removal shows the
    // first task left. After 100 goes, the order is 150, 102, 103, so the tracker moves through
    // Main story, Gather wood and Slay boss until the table is empty.
    const std::vector<Row> script{
        {"task 150 without its token takes the tracker", 150, "Main story", main, "Main story", "3"},
        {"a new task leaves task 150 in place", 102, "Gather wood", WalkLink("5_5"), "Main story", "4"},
        {"an update leaves task 150 in place", 101, "Find herbs", WalkLink("3_5"), "Main story", "4"},
        {"a removal falls back on task 150", 101, "", "", "Main story", "3"},
        {"task 150 with its token shows again through the first task", 150, "Main story", mainKept, "Main story", "3"},
        {"with the token a new task takes the tracker", 103, "Slay boss", WalkLink("9_9"), "Slay boss", "4"},
        {"removal shows the first task", 100, "", "", "Main story", "3"},
        {"and again", 150, "", "", "Gather wood", "2"},
        {"and the last but one", 102, "", "", "Slay boss", "1"},
        {"the last removal empties the tracker", 103, "", "", "", "0"},
    };
    for (const Row& row : script) {
        Send(row.id, row.text, row.link);
        EXPECT_EQ(Label("Fold/Panel/Track"), row.track) << row.what;
        EXPECT_EQ(Label("Fold/Panel/Count"), row.count) << row.what;
        if (row.id == 150 && row.link == mainKept) {
            EXPECT_EQ(tasks->trackedLink, mainKept) << "task 150 keeps its token";
        }
    }
    EXPECT_EQ(Label("Fold/Panel/Link"), "");
    EXPECT_TRUE(tasks->tasks.Empty());
    Frames(20);  // the fold's tween
    // An empty table folds the panel by itself, and the next task opens it again.
    EXPECT_TRUE(tasks->folded);
    EXPECT_FLOAT_EQ(PanelX(), -340);
    Send(104, "Back again", WalkLink("2_2"));
    Frames(20);
    EXPECT_FALSE(tasks->folded);
    EXPECT_FLOAT_EQ(PanelX(), -3);
}

TEST_F(TrackerTest, PlaceholdersAreFilledEverywhereAndAnEmptyTextComesFromTheLink) {
    // The first of the four shorts is the state, so value 1 is 7 and value 2 is 0; the 3 appears
    // nowhere in the label.
    Send(200, "Count", "{__player__}: {__taskvalue1__}/{__taskvalue2__} ({__taskvalue1__}) #{__taskid__} {__taskvalue4__}",
         {3, 7, 0, 0});
    EXPECT_EQ(Label("Fold/Panel/Link"), "Hero: 7/0 (7) #200 44") << "state is not a value; value 4 is the last integer";
    // An empty text with a link is not a removal. The text is taken from inside the link, without
    // the font tag and the asterisk.
    Send(201, "", "Talk to <a href=\":event_walk_1_2\"><font color=\"#ffffffff\">the *elder</font></a>");
    auto task = tasks->tasks.Get(201);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Text, "the elder");
    EXPECT_EQ(task->State, 0);
    EXPECT_EQ(TaskManager::DeriveTextFromLink("no link here"), "");
}

TEST_F(TrackerTest, FoldArrowTogglesToItsOwnPositionAndBack) {
    tasks->TogglePanel();
    Frames(20);
    // The arrow folds the panel to -400, HidePanel only to -340; both return to -3 when the panel
    // opens.
    EXPECT_FLOAT_EQ(PanelX(), -400);
    EXPECT_TRUE(tasks->folded);
    tasks->TogglePanel();
    Frames(20);
    EXPECT_FLOAT_EQ(PanelX(), -3);
    tasks->HidePanel();
    Frames(20);
    EXPECT_FLOAT_EQ(PanelX(), -340);
}

TEST_F(TrackerTest, ClearingStartsOverAndTheTableKeepsItsOrder) {
    // Ends the quiet start first, so the check further down proves that clearing brings it back.
    tasks->OpenLink(":event_close");
    for (int32_t id : {30, 10, 20}) Send(id, "Task " + std::to_string(id), WalkLink(std::to_string(id) + "_1"));
    std::vector<int32_t> order;
    for (const auto& [id, task] : tasks->tasks) order.push_back(id);
    // The order of arrival, not of the ids.
    EXPECT_EQ(order, (std::vector<int32_t>{30, 10, 20}));
    tasks->DialogueText = "said";
    tasks->ClearCurrentTask();
    EXPECT_TRUE(tasks->tasks.Empty());
    EXPECT_TRUE(TaskManager::AwaitingFirstAction);
    EXPECT_EQ(tasks->taskCount, 0);
    EXPECT_EQ(tasks->DialogueText, "");
    EXPECT_EQ(Label("Fold/Panel/Count"), "0");
}

}  // namespace
}  // namespace taskstest

namespace taskstest {
namespace {

// The automatic reactions of a task message once the quiet start is over.
TEST_F(TrackerTest, TaskMessagesAskForAFollowOnlyWhenTheFlowIsOnAndNothingBlocksIt) {
    struct Case {
        const char* what;
        int32_t id, value1, value2;
        bool counted, autoTask, dialogOpen;
        int32_t autoPlay;
        bool follow, seen;
    };
    // The count's three stages decide: at 0 of 3 the task is followed, at 1 of 3 it is not, and at
    // 3 of 3 it is again. The rows for tasks 444 and 403 differ from the first row only in the id,
    // so the id alone stops the follow.
    const Case cases[] = {
        {"a count not started yet", 70, 0, 3, true, true, false, 0, true, false},
        {"the flow is off", 70, 0, 3, true, false, false, 0, false, false},
        {"the talk window is open", 70, 0, 3, true, true, true, 0, false, false},
        {"a count under way during automatic play", 70, 1, 3, true, true, false, 2, false, true},
        {"a finished count on the tracked task", 70, 3, 3, true, true, false, 0, true, false},
        {"no count on the tracked task", 70, 0, 0, false, true, false, 0, true, false},
        {"tasks 444 and 446 are never followed", 444, 0, 3, true, true, false, 0, false, false},
        {"task 403 asks nothing", 403, 0, 3, true, true, false, 0, false, false},
    };
    tasks->OpenLink(":event_close");
    tasks->dialogWindow = engine::GameObject::Create("Talk");
    for (const Case& c : cases) {
        // With an empty table each case's task is the first one and becomes the tracked task.
        tasks->tasks.Clear();
        tasks->taskCount = 0;
        TaskManager::FollowRequested = false;
        WorldState::AutoPlayTaskSeen = false;
        WorldState::AutoTaskPending = c.autoTask;
        WorldState::AutoPlayMode = c.autoPlay;
        tasks->dialogWindow->SetActive(c.dialogOpen);
        // The placeholder is what makes a task a counted one; without it the values are not read
        // as a count.
        const std::string link = std::string("<a href=\":event_walk_1_1\">go</a>") + (c.counted ? " {__taskvalue1__}/3" : "");
        tasks->UpdateTask(link, "Task", c.id, 1, c.value1, c.value2, 0, 0);
        EXPECT_EQ(TaskManager::FollowRequested, c.follow) << c.what;
        EXPECT_EQ(WorldState::AutoPlayTaskSeen, c.seen) << c.what;
    }
    // Task 400: a count holds the talk; without one the hold ends and the task is followed.
    WorldState::AutoPlayMode = 0;
    // The link below has no count, so the update must end this hold and ask for the follow.
    WorldState::TalkActive = true;
    TaskManager::FollowRequested = false;
    tasks->UpdateTask("<a href=\":event_walk_1_1\">go</a>", "Escort", 400, 1, 0, 0, 0, 0);
    EXPECT_FALSE(WorldState::TalkActive);
    EXPECT_TRUE(TaskManager::FollowRequested);
}

// An unfinished count while the hero walks the link: a second later the target the link names is
// chosen, unless one of the bag windows is open.
TEST_F(TrackerTest, AnUnfinishedCountOnTheWalkSelectsTheLinksTargetASecondLater) {
    int selections = 0;
    std::string selected;
    // Stands in for the real selection and copies the target name at the moment of the call, since
    // the shared name can change later.
    TaskManager::Seams.SelectTargetFromWorldState = [&] {
        ++selections;
        selected = WorldState::ActionTargetName;
    };
    bool bagOpen = false;
    // Captured by reference, so the loop below can open and close the bag without setting the
    // function again.
    TaskManager::Seams.ManagedWindowOpen = [&bagOpen] { return bagOpen; };
    tasks->OpenLink(":event_close");
    tasks->dialogWindow = engine::GameObject::Create("Talk");
    tasks->dialogWindow->SetActive(false);
    for (bool open : {true, false}) {
        bagOpen = open;
        selections = 0;
        tasks->tasks.Clear();
        tasks->taskCount = 0;
        WorldState::AutoTaskPending = true;
        WorldState::AutoPlayMode = 0;
        WorldState::LinkWalkActive = true;
        // Emptied so that Wolf can only come from this link, as the part after the cell 14_11.
        WorldState::ActionTargetName.clear();
        tasks->UpdateTask("<a href=\":event_walk_14_11_Wolf\">Wolf</a> {__taskvalue1__}/3", "Hunt", 70, 1, 1, 3, 0, 0);
        // At 30 frames a second this is 1.33 s, enough for the one-second delay to end in both
        // rounds; with the bag open the selection is dropped.
        Frames(40);
        EXPECT_EQ(selections, open ? 0 : 1) << open;
        if (!open) {
            EXPECT_EQ(selected, "Wolf");
        }
    }
    // Both functions refer to local variables of this test and the seams are static, so they must
    // be removed before it returns.
    TaskManager::Seams.SelectTargetFromWorldState = nullptr;
    TaskManager::Seams.ManagedWindowOpen = nullptr;
}

}  // namespace
}  // namespace taskstest
