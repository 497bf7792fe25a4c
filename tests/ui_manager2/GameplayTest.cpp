// Local events of play: the routing of a conversation with a non-player character (0x1904) as a table,
// its closing, the task tracker built from the resources, requests that need a session, the shortcut
// bar's cooldown and the single events.
#include <gtest/gtest.h>

#include "core/map/WorldState.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "protocol/records/InterPlayer.h"
#include "scene/DisplayPixesObject.h"
#include "tests/ui_manager2/Manager2Fixture.h"
#include "ui/HudSeams.h"

namespace ui2test {
namespace {

class TasksStandIn : public TaskManagerBase {
public:
    static void DescribeMessages(engine::MessageTable& table) { TaskManagerBase::DescribeMessages(table); }
    int follows = 0, clears = 0, refreshes = 0;
    void FollowTrackedTask() override { ++follows; }
    void ClearCurrentTask() override { ++clears; }
    void RefreshSelectedText() override { ++refreshes; }
};

// Notes the argument of each cancel, so a test can tell a plain cancel (false) from one that runs
// the pending step (true). It also clears the pending state, which is static and would otherwise
// stay set.
class OverlayStandIn : public HudOverlayBase {
public:
    static void DescribeMessages(engine::MessageTable& table) { HudOverlayBase::DescribeMessages(table); }
    std::vector<bool> cancels;
    void CancelPending(bool run) override {
        cancels.push_back(run);
        PendingState = 0;
    }
};

// Keeps each cooldown as a pair of skill and seconds, so both the values and the number of starts
// can be checked.
class CooldownBar : public ShortcutBarBase {
public:
    static void DescribeMessages(engine::MessageTable& table) { ShortcutBarBase::DescribeMessages(table); }
    std::vector<std::pair<int32_t, float>> cooldowns;
    void StartCooldown(int32_t skill, float seconds) override { cooldowns.emplace_back(skill, seconds); }
};

// Records the operations the dialogue and the task list receive by name.
class PanelStandIn : public engine::MonoBehaviour {
public:
    // These two panels are called by name, so an operation is heard here because its name is in
    // the table; the strings must match the names the manager sends.
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add("Open", &PanelStandIn::Open);
        table.Add("ClearOptions", &PanelStandIn::ClearOptions);
        table.Add("Reopen", &PanelStandIn::Reopen);
    }
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void ClearOptions() { calls.push_back("ClearOptions"); }
    void Reopen() { calls.push_back("Reopen"); }
};

class GameplayTest : public Manager2Test {
protected:
    // Gives the manager its collaborators by hand. The dialogue and the task list start hidden,
    // because routing treats a dialogue that is already shown as a reason to do nothing. The world
    // flags are static and are set here, so values from an earlier test do not count.
    GameplayTest() {
        tasks = root->AddComponent<TasksStandIn>();
        real->Tasks = tasks;
        popupsBase = popups->AddComponent<HudPopupsBase>();
        real->HudPopups = popupsBase;
        auto panel = [](const char* name) {
            auto object = engine::GameObject::Create(name);
            auto standIn = object->AddComponent<PanelStandIn>();
            object->SetActive(false);
            return standIn;
        };
        dialog = panel("NpcDialog");
        taskList = panel("TaskList");
        real->NpcDialogObject = dialog->gameObject();
        real->TaskListObject = taskList->gameObject();
        hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
        WorldState::Hero = hero;
        HudOverlayBase::Expanded = false;
        WorldState::DialogActive = false;
        WorldState::TaskAutoRun = false;
        Step();
    }
    // These flags are static and outlive the fixture; a busy pop-up or an expanded overlay left
    // behind would hold back conversations in the next test.
    ~GameplayTest() override {
        HudPopupsBase::PopupBusy = false;
        HudOverlayBase::Expanded = false;
        HudOverlayBase::PendingState = 0;
    }
    // Hands the event straight to the manager's message entry, so what it does at once can be
    // checked on the next line, without a step between.
    void Post2(int32_t kind, EnvelopeData data = {}, int32_t param = -1) { real->OnMessage(kind, std::move(data), param); }

public:
    // The members are public because the set-up functions in the conversation table reach them
    // through a GameplayTest reference, which protected access would refuse inside a test's
    // derived class.
    engine::Ref<TasksStandIn> tasks;
    engine::Ref<HudPopupsBase> popupsBase;
    engine::Ref<PanelStandIn> dialog, taskList;
    engine::Ref<DisplayPixesObject> hero;
};

TEST_F(GameplayTest, ConversationsReachTheirWindow) {
    // Dialogue opens within the message itself, DeferredDialogue a little later. ResumeLater opens
    // nothing but leaves a pending mark, which sets it apart from Nowhere.
    enum class Goes { Nowhere, Dialogue, DeferredDialogue, TaskList, GiftWindow, RewardWindow, ResumeLater };
    struct Case {
        const char* name;
        std::string text, code, attribute;
        Goes goes;
        std::function<void(GameplayTest&)> setUp = nullptr;
    };
    // The rows also fix which rule wins. The code "smith" alone leads to the task list, yet the
    // attribute "accept" turns it into a deferred dialogue, and the gift marker does not help it
    // without the gift code. The attribute is searched for a part, so "a hire offer" counts too.
    const Case cases[] = {
        {"a code not in the table", "hello", "nosuch", "", Goes::Dialogue},
        {"no code", "hello", "", "", Goes::Dialogue},
        {"a task-list code", "hello", "smith", "", Goes::TaskList},
        {"the second marker makes it a task-list code", "take the {task} now", "nosuch", "", Goes::TaskList},
        {"the reward code", "hello", std::string(MainUiManager::RewardCode), "", Goes::RewardWindow},
        {"the gift marker with its code", "a {giftpack} for you", std::string(MainUiManager::GiftCode), "", Goes::GiftWindow},
        {"the gift marker with another code", "a {giftpack} for you", "smith", "", Goes::TaskList},
        {"the attribute", "hello", "smith", "accept", Goes::DeferredDialogue},
        {"a part of the attribute", "hello", "", "a hire offer", Goes::DeferredDialogue},
        {"the expanded overlay", "hello", "", "", Goes::Nowhere, [](GameplayTest&) { HudOverlayBase::Expanded = true; }},
        {"no hero", "hello", "", "", Goes::Nowhere, [](GameplayTest&) { WorldState::Hero = nullptr; }},
        {"no hero for the task list", "hello", "smith", "", Goes::Nowhere, [](GameplayTest&) { WorldState::Hero = nullptr; }},
        {"the dialogue already shown", "hello", "", "", Goes::Nowhere, [](GameplayTest& t) { t.dialog->gameObject()->SetActive(true); }},
        {"a pop-up pending while the dialogue holds the player", "hello", "", "", Goes::ResumeLater,
         [](GameplayTest& t) {
             // Both flags are needed for the dialogue to hold the player. One new item id then
             // makes a pop-up pending, so the conversation is put off.
             WorldState::DialogActive = true;
             WorldState::TaskAutoRun = true;
             t.popupsBase->NewItemIds = {4};
         }},
        {"the pop-ups busy while the dialogue holds the player", "hello", "", "", Goes::ResumeLater,
         [](GameplayTest& t) {
             WorldState::DialogActive = true;
             WorldState::TaskAutoRun = true;
             HudPopupsBase::PopupBusy = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows change static flags, hide the hero and open windows, so everything routing looks at
        // is put back before each one.
        WorldState::Hero = hero;
        HudOverlayBase::Expanded = false;
        WorldState::DialogActive = false;
        WorldState::TaskAutoRun = false;
        popupsBase->NewItemIds.clear();
        HudPopupsBase::PopupBusy = false;
        dialog->gameObject()->SetActive(false);
        taskList->gameObject()->SetActive(false);
        dialog->calls.clear();
        taskList->calls.clear();
        real->ResumeTaskPending = false;
        for (int id : {65, 81})
            if (real->WindowExists(id)) engine::Object::Destroy(real->WindowObject(id));
        real->CurrentWindowId = 0;
        Step();
        // The event carries no data; text, code and attribute are read from the task controller
        // and must be in place before it is posted.
        tasks->DialogueText = c.text;
        tasks->TalkCode = c.code;
        tasks->TalkAttribute = c.attribute;
        // Runs after the reset above, which would otherwise undo the row's special state.
        if (c.setUp) c.setUp(*this);
        // The row with the dialogue already shown expects Nowhere although the panel stays
        // visible, so its earlier state enters the check below.
        const bool dialogShownBefore = dialog->gameObject()->activeSelf();

        Post2(0x1904);
        // A copy taken before any frame passes is what separates the two dialogue outcomes: a
        // direct one has its "Open" here already, a deferred one still has an empty list.
        const std::vector<std::string> atOnce = dialog->calls;
        Frames(8);  // the deferred open waits 0.1 s; window bundles load meanwhile

        const bool dialogue = c.goes == Goes::Dialogue || c.goes == Goes::DeferredDialogue;
        EXPECT_EQ(dialog->gameObject()->activeSelf(), dialogue || dialogShownBefore);
        EXPECT_EQ(atOnce, c.goes == Goes::Dialogue ? std::vector<std::string>{"Open"} : std::vector<std::string>{});
        // After the wait both kinds must show exactly one "Open", so a direct dialogue is not
        // opened a second time by the deferred path.
        EXPECT_EQ(dialog->calls, dialogue ? std::vector<std::string>{"Open"} : std::vector<std::string>{});
        EXPECT_EQ(taskList->gameObject()->activeSelf(), c.goes == Goes::TaskList);
        EXPECT_EQ(taskList->calls, c.goes == Goes::TaskList ? std::vector<std::string>{"Open"} : std::vector<std::string>{});
        if (c.goes == Goes::TaskList) {
            const engine::Vector3 p = taskList->transform()->localPosition();
            EXPECT_EQ(p.z, -55.0f);
        }
        // The dialogue and the task list share the window number 44, so the number alone does not
        // tell which of them is shown.
        if (dialogue || c.goes == Goes::TaskList) {
            EXPECT_EQ(real->CurrentWindowId, 44);
        }
        EXPECT_EQ(real->WindowExists(65), c.goes == Goes::GiftWindow);
        EXPECT_EQ(real->WindowExists(81), c.goes == Goes::RewardWindow);
        EXPECT_EQ(real->ResumeTaskPending, c.goes == Goes::ResumeLater);
    }
}

// With window 62 shown and the open mode at 0, no conversation starts at either level. The
// difference is the notice: level 13 is held back silently, level 14 is told.
TEST_F(GameplayTest, TheLocationStepHoldsConversationsBackWithANoticeFromLevelFourteen) {
    ASSERT_TRUE(Show(62));
    real->LocationOpenMode = 0;
    auto player = session->Player.Get();
    for (int level : {13, 14}) {
        // Removes the notices posted so far, so that each level is judged by its own.
        real->posted.clear();
        player->Level = level;
        Post2(0x1904);
        Frames(3);
        EXPECT_FALSE(dialog->gameObject()->activeSelf()) << level;
        EXPECT_EQ(real->Posted(GameGlobals::NoticeKind), level == 14) << level;
    }
}

TEST_F(GameplayTest, AResumedConversationFollowsTheTrackedTaskOnceThePopupsAreIdle) {
    WorldState::DialogActive = true;
    WorldState::TaskAutoRun = true;
    HudPopupsBase::PopupBusy = true;
    Post2(0x1904);
    ASSERT_TRUE(real->ResumeTaskPending);
    Frames(3);
    EXPECT_EQ(tasks->follows, 0);
    // Two frames pass once the pop-ups are idle, yet the task is followed once: the pending mark
    // is dropped together with the call, so the next frame does not repeat it.
    HudPopupsBase::PopupBusy = false;
    Frames(2);
    EXPECT_EQ(tasks->follows, 1);
    EXPECT_FALSE(real->ResumeTaskPending);
}

TEST_F(GameplayTest, ClosingTheConversation) {
    // Neither shown: only the unused assets go.
    real->CurrentWindowId = 7;
    // The dialogue and the task list are both hidden, so the close event must not reset the number
    // of the unrelated window 7.
    Post2(0x1905);
    EXPECT_EQ(real->CurrentWindowId, 7);

    auto extra = engine::GameObject::Create("Extra");
    popupsBase->Tip = extra;
    WorldState::PopupExtraShown = true;
    WorldState::TaskAutoRun = true;
    dialog->gameObject()->SetActive(true);
    real->CurrentWindowId = 44;
    Post2(0x1905);
    // The extra object is checked through its reference, which turns false once the object has
    // been destroyed; the step gives that destruction its frame.
    Step();
    EXPECT_EQ(dialog->calls, std::vector<std::string>{"ClearOptions"});
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(extra) << "the pop-up controller's extra object goes with the dialogue";
    EXPECT_FALSE(WorldState::TaskAutoRun);
    EXPECT_EQ(real->CurrentWindowId, 0);

    taskList->gameObject()->SetActive(true);
    real->CurrentWindowId = 44;
    real->CloseCurrentWindow(true);
    EXPECT_FALSE(taskList->gameObject()->activeSelf()) << "closing window 44 hides the task list; nothing is destroyed";
    EXPECT_TRUE(taskList);

    dialog->gameObject()->SetActive(true);
    Post2(0x1906);
    EXPECT_EQ(dialog->calls.back(), "Reopen");
}

// The order matters: the first request has to come before the prefab is registered, as it shows
// that a failed build leaves neither a window, nor its number, nor the loading indicator behind.
TEST_F(GameplayTest, TheTaskTrackerComesFromTheResources) {
    // Without the prefab the frame does not stay behind the loading indicator.
    Post2(0x1900);
    EXPECT_FALSE(real->WindowExists(43));
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_NE(real->CurrentWindowId, 43);

    engine::Resources::RegisterPrefab(std::string(MainUiManager::TaskTrackerResource), [] {
        auto object = engine::GameObject::Create("TaskTracker");
        object->AddComponent<Recorder>();
        return object;
    });
    Post2(0x1900);
    ASSERT_TRUE(real->WindowExists(43)) << "built at once, no bundle to wait for";
    EXPECT_EQ(real->CurrentWindowId, 43);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(real->WindowObject(43)->transform()->parent(), frame->transform());

    // With a task selected, event 0x1902 refreshes its text and posts 0x1903 in turn.
    tasks->SelectedName = "main";
    Post2(0x1902);
    EXPECT_EQ(tasks->refreshes, 1);
    EXPECT_TRUE(real->Posted(0x1903));
    Post2(0x1901);
    EXPECT_FALSE(real->WindowExists(43));
}

// The first half proves that each request is sent once. The second repeats them without a session,
// and the counts must stay at 1.
TEST_F(GameplayTest, RequestsGoOutOnlyWithASession) {
    Post2(0x0202, Value::Text("Ann"));
    Post2(0x0102, Value::Text("note"));
    Post2(0x0102, Value::Int32(5));  // not a text: nothing is sent
    Post2(0x3C00);
    EXPECT_EQ(packets.Count(0x3900, "Ann"), 1);
    EXPECT_EQ(packets.Count(0x3FF3), 1);
    EXPECT_EQ(packets.Count(0x3404, std::string(MainUiManager::OpenCommandB)), 1);

    GameGlobals::Session.Set(nullptr);
    Post2(0x0202, Value::Text("Bob"));
    Post2(0x0102, Value::Text("note"));
    Post2(0x3A00);
    Post2(0x3C00);
    EXPECT_EQ(packets.Count(0x3900), 1);
    EXPECT_EQ(packets.Count(0x3FF3), 1);
    // Counts every packet of this opcode whatever its text, so it covers 0x3A00 as well, which was
    // posted without a session only.
    EXPECT_EQ(packets.Count(0x3404), 1);
}

TEST_F(GameplayTest, ShortcutCooldownsAndEffectRequests) {
    auto bar = root->AddComponent<CooldownBar>();
    real->ShortcutBarRef = bar;
    // The skill id travels as the data and the seconds as the parameter, so 301 with 12 becomes a
    // cooldown of 12.0 for skill 301.
    Post2(0x0D04, Value::Int32(301), 12);
    Post2(0x0D04, Value::Text("301"), 12);  // not an id
    ASSERT_EQ(bar->cooldowns.size(), 1u);
    EXPECT_EQ(bar->cooldowns[0], (std::pair<int32_t, float>{301, 12.0f}));

    auto popup = root->AddComponent<DelayedPrefabPopupBase>();
    real->DelayedPopup = popup;
    Post2(0x1414);
    Post2(0x3400);
    EXPECT_TRUE(popup->ShowRequest);
    EXPECT_TRUE(popup->ShakeRequest);
}

TEST_F(GameplayTest, PrivateChatOpensTheChatWindowAndKindsWithoutAnActionDoNothing) {
    Post2(0x0C04, Value::Text("Ann"));
    ASSERT_TRUE(Open2(12));
    EXPECT_FALSE(real->ChatOpensPrivate) << "the chat window's opener used the flag";

    const auto before = OpenWindows();
    // The set of open windows is compared before and after, so a kind in this list that opened or
    // closed one would show up; the frames leave time for a late opening.
    for (int32_t kind : {0x0103, 0x3000, 0x1408, 0x1002, 0x3506}) Post2(kind, Value::Text("x"));
    Frames(3);
    EXPECT_EQ(OpenWindows(), before);
    EXPECT_EQ(real->CurrentWindowId, 12);
}

// Closing window 55 does two things at different times: the tracked task is followed at once, and
// the pending overlay step runs after 5 s. The frames bracket that delay: 140 of 1/30 s make about
// 4.67 s, twelve more about 5.07 s.
TEST_F(GameplayTest, TheStoryWindowsCloseRunsAPendingOverlayStepFiveSecondsLater) {
    auto overlay = root->AddComponent<OverlayStandIn>();
    real->OverlayPanel = overlay;
    // Here the cancel arrives with false, so the pending step is dropped, not run.
    Post2(0x0001, {}, 0);
    EXPECT_EQ(overlay->cancels, std::vector<bool>{false});
    overlay->cancels.clear();

    ASSERT_TRUE(Show(55));
    HudOverlayBase::PendingState = 1;
    WorldState::DialogActive = true;
    WorldState::TaskAutoRun = true;
    Post2(0x3301);
    EXPECT_FALSE(real->WindowExists(55));
    EXPECT_EQ(tasks->follows, 1) << "the dialogue holds the player and the task runs by itself";
    Frames(140);  // 4.7 s
    EXPECT_TRUE(overlay->cancels.empty());
    Frames(12);
    EXPECT_EQ(overlay->cancels, std::vector<bool>{true});
    HudOverlayBase::PendingState = 0;

    Post2(0x3301);  // no story window: nothing
    // About 5.3 s, longer than the delay, so a second run set off by the event without its window
    // would have shown up by now.
    Frames(160);
    EXPECT_EQ(tasks->follows, 1);
    EXPECT_EQ(overlay->cancels.size(), 1u);
}

TEST_F(GameplayTest, TheWindowContainerSlidesHome) {
    container->transform()->SetLocalPosition({287, 40, -50});
    // The slide is started by name, so it must stay in the manager's message table under this
    // spelling.
    real->gameObject()->SendMessage("SlideWindowContainerHome");
    Frames(50);  // 1.5 s and a little
    const engine::Vector3 p = container->transform()->localPosition();
    EXPECT_NEAR(p.x, 0, 0.01);
    EXPECT_NEAR(p.y, 0, 0.01);
    // The depth is compared exactly while x and y get a tolerance: the slide moves the container
    // in the plane and must leave z as it was.
    EXPECT_EQ(p.z, -50);
}

// Entering the game asks for the mounts of the player's profession: six groups of three.
TEST_F(GameplayTest, EnteringTheGameRequestsTheProfessionsMounts) {
    auto mountIds = [this] {
        std::vector<int32_t> ids;
        // The list of sent packets is read under its mutex, as its owner guards it.
        std::lock_guard lock(packets.mutex);
        for (auto& [opcode, raw] : packets.sent) {
            // An id takes the four bytes after the two of the opcode; a shorter packet is passed
            // over, so the reads up to b(5) stay in range.
            if (opcode != 0x3FFA || raw.size() < 6) continue;
            // Going through an unsigned byte keeps values above 0x7F from being sign-extended.
            // 10201001 is 0x009BA7A9, and its 0x9B would otherwise fill the upper bits with ones.
            const auto b = [&raw](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(raw[i])); };
            // The opcode shows the byte order: 0x3FFA starts with 0x3F when the high byte comes
            // first and with 0xFA otherwise, and the id is put together to match.
            const bool bigEndian = b(0) == 0x3F;
            ids.push_back(static_cast<int32_t>(bigEndian ? (b(2) << 24 | b(3) << 16 | b(4) << 8 | b(5))
                                                         : (b(5) << 24 | b(4) << 16 | b(3) << 8 | b(2))));
        }
        return ids;
    };
    session->Player.Get()->PlayerClassCode = 101;
    real->RequestProfessionMounts();
    const std::vector<int32_t> ids = mountIds();
    // The ids come group by group: entry i belongs to group i / 3 + 1 and is number i % 3 + 1 in
    // it. Entry 17 is therefore the third of group 6, 60203001.
    ASSERT_EQ(ids.size(), 18u);
    EXPECT_EQ(ids[0], 10201001);
    EXPECT_EQ(ids[1], 10202001);
    EXPECT_EQ(ids[2], 10203001);
    EXPECT_EQ(ids[3], 20201001);
    EXPECT_EQ(ids[17], 60203001);

    session->Player.Get()->PlayerClassCode = 7;  // no mounts known
    real->RequestProfessionMounts();
    GameGlobals::Session.Set(nullptr);
    real->RequestProfessionMounts();
    // The total is still the 18 of the first request, so neither the unknown profession nor the
    // missing session sent anything.
    EXPECT_EQ(mountIds().size(), 18u);
}

}  // namespace
}  // namespace ui2test
