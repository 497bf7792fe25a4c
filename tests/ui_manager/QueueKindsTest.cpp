// The interface queue: the drain, the login-step kinds, and the scale and zoom preferences at wake.
#include "platform/render/Camera.h"
#include "core/AppSettings.h"
#include "platform/base/Settings.h"
#include "platform/base/Ticks.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "scene/DisplayPixesObject.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "ui/QueueRoutes.h"

namespace uitest {
namespace {

// The result code travels as the Int32 payload of kind 1. A case ends in a call on the flow, in a
// 0x1400 event with its text, or, for 107, in neither.
TEST_F(ManagerTest, LoginResultKinds) {
    struct Case {
        int32_t result;
        std::vector<std::string> flowCalls;
        bool notice;
        std::string text;
    };
    const Case cases[] = {
        {100, {"RequestRoleList"}, false, ""},
        {101, {}, true, std::string(MainUiManager::LoginFailedText)},
        {105, {}, true, std::string(MainUiManager::LoginFailedText)},
        {106, {}, true, std::string(MainUiManager::LoginRefusedText)},
        {107, {}, false, ""},
    };
    for (const Case& c : cases) {
        // Both records are emptied for each case. Otherwise the RequestRoleList left by 100 would
        // still be there when 101 expects no flow call, and posted[0] below could be an earlier
        // case's event.
        flow->calls.clear();
        manager->posted.clear();
        Queue(1, Value::Int32(c.result));
        Step();
        EXPECT_EQ(flow->calls, c.flowCalls) << c.result;
        // An ASSERT, because the next check indexes posted[0], which must not happen on an empty
        // list.
        ASSERT_EQ(manager->Posted_(0x1400), c.notice) << c.result;
        if (c.notice) {
            EXPECT_EQ(manager->posted[0].text, c.text);
        }
    }
    // A payload of the wrong kind is logged and ignored.
    Queue(1, Value::Text("100"));
    // The text spells the code that asks for the role list, so what is turned away here is the
    // payload's type and not its content.
    Step();
    EXPECT_TRUE(log.Contains("the payload is not a number"));
}

TEST_F(ManagerTest, EnterGameResultKinds) {
    // 100: the dialog windows go, the panels show, the entry command follows two seconds later.
    // Each dialog window replaces the others, so one stands for them.
    manager->LoadDialogWindow(49, {});
    ASSERT_TRUE(OpenWithin(49));
    ASSERT_TRUE(OpenWithin(54));  // the login base window comes with it
    // A stage of 3 and a set relogin flag are planted so that the 0 and the false checked after
    // the step can only come from handling the result.
    WorldState::FlowStage = 3;
    WorldState::ReloginPending = true;  // entering again after a reconnect
    Queue(3, Value::Int32(100));
    Step();
    EXPECT_FALSE(manager->WindowExists(49));
    EXPECT_TRUE(manager->WindowExists(54));
    EXPECT_EQ(WorldState::FlowStage, 0);
    EXPECT_FALSE(WorldState::ReloginPending) << "the reconnect is over once the game is entered";
    EXPECT_EQ(flow->calls, std::vector<std::string>{"ShowPanels"});
    EXPECT_TRUE(manager->Posted_(0x2003));
    EXPECT_EQ(packets.Count(0x3B30), 1);
    // The entry command must not go out in the same step as the 0x3B30 packet; the 2.1 seconds run
    // below carry the clock just past its delay.
    EXPECT_EQ(packets.Count(0x3404, MainUiManager::EntryCommand), 0);
    Run(2.1, 0.1);
    EXPECT_EQ(packets.Count(0x3404, MainUiManager::EntryCommand), 1);

    struct Case {
        int32_t result;
        std::string call;
        int stage;
    };
    // Only 103 leaves a stage behind. Resetting the stage to 0 in each round keeps the 5 it sets
    // from leaking into the 102 and 101 cases, which expect 0.
    for (const Case& c : {Case{103, "RequestAccountRecheck", 5}, Case{102, "ReturnToLogin(full)", 0}, Case{101, "ReturnToLogin(full)", 0}}) {
        manager->calls.clear();
        WorldState::FlowStage = 0;
        Queue(3, Value::Int32(c.result));
        Step();
        EXPECT_EQ(manager->calls, std::vector<std::string>{c.call}) << c.result;
        EXPECT_EQ(WorldState::FlowStage, c.stage) << c.result;
    }
}

// Adds no messages to those of its base; it exists so that the test can give WorldState::Hero a
// real component and take it away again.
class HeroStandIn : public DisplayPixesObject {
public:
    static void DescribeMessages(engine::MessageTable& table) { DisplayPixesObject::DescribeMessages(table); }
};

// What kind 7 does depends on the hero, window 37 and the stage. With a hero the account is
// rechecked unless window 37 is up. Without one, stages 0 and 4 return to the login with a 0x2000
// event in the cases tried, while stages 2 and 3 stay silent.
TEST_F(ManagerTest, ConnectionLostByHeroAndStage) {
    struct Case {
        const char* name;
        bool hero;
        bool banner;  // window 37 shown
        int stage;
        bool creation;  // window 33 shown
        std::vector<std::string> calls;
        bool report;
    };
    const Case cases[] = {
        {"in the game", true, false, 0, false, {"RequestAccountRecheck"}, false},
        {"teardown shown", true, true, 0, false, {}, false},
        {"login screen", false, false, 0, false, {}, true},
        {"creating a role", false, false, 4, true, {}, true},
        {"entering", false, false, 3, false, {}, false},
        {"stage 2", false, false, 2, false, {}, false},
    };
    for (const Case& c : cases) {
        manager->calls.clear();
        manager->posted.clear();
        // The empty reference stands for "no hero", so one assignment to WorldState::Hero serves
        // both sorts of case.
        auto hero = c.hero ? engine::GameObject::Create("Hero")->AddComponent<HeroStandIn>() : engine::Ref<HeroStandIn>();
        WorldState::Hero = hero;
        if (c.banner) {
            manager->RequestReturnBanner();
            ASSERT_TRUE(OpenWithin(37)) << c.name;
        }
        if (c.creation) {
            manager->LoadDialogWindow(33, {});
            ASSERT_TRUE(OpenWithin(33)) << c.name;
        }
        // Set after the windows have opened and right before the message, so that the stage the
        // handler meets is the one the case names.
        WorldState::FlowStage = c.stage;
        Queue(7, Value::Int32(0));
        Step();
        EXPECT_EQ(manager->calls, c.calls) << c.name;
        EXPECT_EQ(manager->Posted_(0x2000), c.report) << c.name;
        if (c.creation) {
            EXPECT_FALSE(manager->WindowExists(33)) << c.name;
        }
        // A recheck moves the stage to 5, as result 103 of kind 3 does. The banner case is left
        // out because no recheck is requested there.
        if (c.hero && !c.banner) {
            EXPECT_EQ(WorldState::FlowStage, 5) << c.name;
        }
        // Window 37 is taken down by hand so that the following cases, which have no banner, start
        // without it.
        if (c.banner) manager->DestroyWindow(37, false);
        // The global is cleared before the object is destroyed, so the step below never runs with
        // WorldState::Hero naming a destroyed hero.
        WorldState::Hero = nullptr;
        if (hero) engine::Object::Destroy(hero->gameObject());
        Step();
    }
}

// The close wait and stage 3 are planted first, so both resets are seen to come from kind 2. The
// same message is then sent again with ReloginPending set, which swaps the 0x1402 event for a flow
// call.
TEST_F(ManagerTest, RoleListArrivalStopsTheCloseWaitAndShowsRoleSelection) {
    flow->CloseWaiting = true;
    WorldState::FlowStage = 3;
    Queue(2, Value::Int32(2));
    Step();
    EXPECT_FALSE(flow->CloseWaiting);
    EXPECT_EQ(WorldState::FlowStage, 0);
    EXPECT_TRUE(manager->Posted_(0x2003));
    EXPECT_TRUE(manager->Posted_(0x1402));
    // During a reconnect the stored role enters again instead.
    manager->posted.clear();
    WorldState::ReloginPending = true;
    Queue(2, Value::Int32(2));
    Step();
    EXPECT_EQ(flow->calls.back(), "NotifyWorldRoot");
    EXPECT_FALSE(manager->Posted_(0x1402));
}

// Stands in for a window's behaviour: records what reaches it by name.
class CallRecorder : public engine::MonoBehaviour {
public:
    // Holds one entry per call in order of arrival. The table reply adds the table's "name" text,
    // which shows that the payload itself came through and not just the call.
    std::vector<std::string> calls;
    // Ties each message name to its method. The base's entries go in first, and the names must
    // match those the routes send, or the recorder stays empty.
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("ForwardFourValueReply", &CallRecorder::ForwardFourValueReply);
        table.Add("RefreshListPanels", &CallRecorder::RefreshListPanels);
    }
    void ForwardFourValueReply(std::shared_ptr<KeyedTable> table) { calls.push_back("ForwardFourValueReply " + table->GetText("name")); }
    void RefreshListPanels() { calls.push_back("RefreshListPanels"); }
};

// Covers the paths of a routed kind: window absent, window shown, payload of the wrong type, and a
// kind deliberately left without a route's effect.
TEST_F(ManagerTest, FeatureKindsReachTheShownWindowByName) {
    auto table = std::make_shared<KeyedTable>();
    table->Set("name", Value::Text("list"));
    Queue(0x8500, Value::Table(table));  // window 6 not shown: nothing, no error
    Step();
    manager->LoadWindow(std::string(Window(6).name), manager->OpenerFor(6), Value::Int32(0));
    ASSERT_TRUE(OpenWithin(6));
    // The recorder joins the real window object as one more component. The manager knows nothing
    // of its type, so a recorded call must have been found by method name.
    auto recorder = manager->WindowObject(6)->AddComponent<CallRecorder>();
    Queue(0x8500, Value::Table(table));
    Queue(0x8503);
    Queue(0x8500, Value::Text("not a table"));
    Queue(0x0604);  // produced by the intake, left alone
    // One step drains all four messages in order. Two reach the recorder, the text payload leaves
    // only a log line, and 0x0604 leaves neither a call nor a complaint about a missing handler.
    Step();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"ForwardFourValueReply list", "RefreshListPanels"}));
    EXPECT_TRUE(log.Contains("the payload is not a table"));
    EXPECT_FALSE(log.Contains("kind 0x0604 has no handler"));
}

// The same message is sent twice. With no window in the way it opens window 62 at once; with
// window 78 shown it only sets LocationNoticePending, and window 62 follows after 78 has closed.
TEST_F(ManagerTest, TheLocationStepWaitsForTheCommandButtons) {
    Queue(0x1100, Value::Int32(23));
    Step();
    EXPECT_EQ(manager->CurrentWindowId, 62);
    ASSERT_TRUE(OpenWithin(62));
    manager->CloseCurrentWindow(true);
    auto buttons = std::make_shared<KeyedTable>();
    manager->LoadWindow(std::string(Window(78).name), manager->OpenerFor(78), Value::Table(buttons));
    ASSERT_TRUE(OpenWithin(78));
    Queue(0x1100, Value::Int32(23));
    Step();
    EXPECT_TRUE(manager->LocationNoticePending);
    // The open flag is checked as well as the pending mark, because a load that had merely been
    // started would already count as opening too early.
    EXPECT_FALSE(manager->OpenFlag(62));
    manager->CloseCurrentWindow(true);  // window 78 goes
    // Frames are run after the close so that the manager can take up the pending step, which
    // clears the mark and makes window 62 current.
    Frames(2);
    EXPECT_FALSE(manager->LocationNoticePending);
    EXPECT_EQ(manager->CurrentWindowId, 62);
}

TEST_F(ManagerTest, MarkerUpdatesReplaceOrAddTheirEntry) {
    // Builds one update: NoticeA carries the entry's key and Shared7 its value. The three updates
    // below therefore write 5 to 1, 6 to 2, then 5 to 3, and the last write for key 5 wins.
    auto marker = [](int32_t id, int32_t value) {
        auto t = std::make_shared<IntegerTable>();
        t->Set(PayloadKey::NoticeA, id);
        t->Set(PayloadKey::Shared7, value);
        return Value::IntTable(t);
    };
    manager->MarkerTable.reset();  // as after a return to login
    Queue(0x1001, marker(5, 1));
    Queue(0x1001, marker(6, 2));
    Queue(0x1001, marker(5, 3));
    Step();
    // The table was reset above, so the first update has to create it; the ASSERT keeps the next
    // line from dereferencing an empty pointer.
    ASSERT_TRUE(manager->MarkerTable);
    EXPECT_EQ(*manager->MarkerTable, (std::map<int32_t, int32_t>{{5, 3}, {6, 2}}));
}

TEST_F(ManagerTest, ServerTimedStateCountsFromTheYearOne) {
    // More than 60 billion seconds have passed since the year one, which 32 bits cannot hold. The
    // count is therefore cut to its low 32 bits and read as signed, the form in which the message
    // carries it.
    auto nowSeconds = [] { return static_cast<int32_t>(static_cast<uint32_t>(base::UtcTicksNow() / base::kTicksPerSecond)); };
    struct Case {
        int32_t ahead;
        int32_t offset;
        int32_t expected;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{90, 0, 90}, Case{90, 30, 60}}) {
        // The offset is taken off the remaining time: 90 seconds ahead with an offset of 30 leaves
        // 60.
        session->Player.Get()->Value167 = c.offset;
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Shared1, Value::Int32(nowSeconds() + c.ahead));
        Queue(0x0701, Value::Table(table));
        Step();
        // The clock may pass a second boundary between building the message and handling it, hence
        // the tolerance of 1.
        EXPECT_NEAR(MainUiManager::CountdownValue, c.expected, 1) << c.ahead << " " << c.offset;
        // The low 32 bits alone give at most about 4.3 billion seconds, far short of the year
        // 1970. A value past the Unix epoch shows that the lost high part was put back.
        EXPECT_GT(manager->LastServerTime, base::kUnixEpochTicks);
    }
    // The countdown is static and outlives this test's manager, so it is returned to 0 for the
    // tests that follow.
    MainUiManager::CountdownValue = 0;
}

// The same event is sent before and after ExtraTextH is filled, so that text is the only thing
// that differs between nothing happening and window 64 opening.
TEST_F(ManagerTest, TheAvatarItemWindowOpensOnlyWithItsRecordText) {
    Queue(0x0A01);
    Step();
    EXPECT_EQ(manager->CurrentWindowId, 0);  // no record text: nothing
    session->Player.Get()->ExtraTextH = "items";
    Queue(0x0A01);
    Step();
    EXPECT_EQ(manager->CurrentWindowId, 64);
    EXPECT_EQ(frame->Width, 1113);
    ASSERT_TRUE(OpenWithin(64));
    // Closing it asks the server for the manager query.
    manager->CloseCurrentWindow(true);
    EXPECT_EQ(packets.Count(0x3520), 1);
}

// The preference has three states: absent drops the prompt, 0 turns it into a 0x0C02 notice, and 1
// opens a window. Kind 0x0102 brings its text directly, while 0x0103 brings it inside a table.
TEST_F(ManagerTest, ServerPromptsAreWindowsOrNoticesByThePromptMode) {
    Queue(0x0102, Value::Text("hello"));
    Step();
    EXPECT_FALSE(manager->Posted_(0x0C02));  // no preference: nothing
    engine::PlayerPrefs::SetInt(MainUiManager::PromptModePrefKey, 0);
    Queue(0x0102, Value::Text("hello"));
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Notice3F32Text, Value::Text("count"));
    Queue(0x0103, Value::Table(table));
    Step();
    std::vector<std::string> notices;
    // The posted list also holds other kinds, so the notices are filtered out of it. The message
    // sent without a preference added none, which leaves exactly two.
    for (auto& p : manager->posted)
        if (p.kind == 0x0C02) notices.push_back(p.text);
    EXPECT_EQ(notices, (std::vector<std::string>{std::string(MainUiManager::TextNoticePrefix) + "hello" +
                                                     std::string(MainUiManager::TextNoticeSuffix),
                                                 std::string(MainUiManager::ValueNoticePrefix) + "count" +
                                                     std::string(MainUiManager::ValueNoticeSuffix)}));
    engine::PlayerPrefs::SetInt(MainUiManager::PromptModePrefKey, 1);
    Queue(0x0103, Value::Table(table));
    Step();
    ASSERT_TRUE(OpenWithin(window_ids::ValuePrompt));
    // The prompt hangs under the upper root and not under the frame, at a depth of -150.
    EXPECT_EQ(manager->WindowObject(window_ids::ValuePrompt)->transform()->parent().get(), upperRoot->transform());
    EXPECT_EQ(manager->WindowObject(window_ids::ValuePrompt)->transform()->localPosition(), (engine::Vector3{0, 0, -150}));
}

// The scale and zoom preferences are read when the manager wakes.
class WakeTest : public engine::testing::EngineTest {
protected:
    // A copy of what the wake left behind, taken before Wake destroys the objects and puts the
    // static limits back.
    struct Result {
        float cameraZoom;
        float scaleMin;
        float storedScale;
        float mapZoom;
    };
    // Runs one complete wake from a known start: preferences wiped, only the given ones stored,
    // and limits and zoom at fixed values. An empty optional means the preference is absent, which
    // differs from a stored 0.
    Result Wake(int width, int height, std::optional<float> scale, std::optional<float> zoom) {
        engine::Screen::SetResolution(width, height);
        engine::PlayerPrefs::DeleteAll();
        if (scale) engine::PlayerPrefs::SetFloat(MainUiManager::ScalePrefKey, *scale);
        if (zoom) engine::PlayerPrefs::SetFloat(MainUiManager::ZoomPrefKey, *zoom);
        // These are statics that a wake can change, for example ScaleMin to 1.0 on a 4:3 screen.
        // Without this reset one case would alter the limits of the next.
        MainUiManager::ScaleMax = 1.3f;
        MainUiManager::ScaleMin = 0.8f;
        WorldState::CameraZoom = 1.0f;
        auto cameraObject = engine::GameObject::Create("Main Camera");
        auto camera = cameraObject->AddComponent<engine::Camera>();
        auto ui = engine::GameObject::Create("Ui");
        // The object is inactive while the component is added, so the wake waits until MainCamera
        // has been assigned. Adding the component to an active object would wake it without its
        // camera.
        ui->SetActive(false);
        auto m = ui->AddComponent<MainUiManager>();
        m->MainCamera = cameraObject;
        ui->SetActive(true);
        // The fallback of -1 makes a missing scale preference stand out, since no case expects it.
        Result r{WorldState::CameraZoom, MainUiManager::ScaleMin, engine::PlayerPrefs::GetFloat(MainUiManager::ScalePrefKey, -1),
                 camera->orthographicSize()};
        engine::Object::Destroy(ui);
        engine::Object::Destroy(cameraObject);
        Step();
        MainUiManager::ScaleMax = 1.3f;
        MainUiManager::ScaleMin = 0.8f;
        return r;
    }
};

// 0.9 separates the screens: 4:3 replaces it with 1.2 and raises the minimum to 1.0, while 16:9
// keeps it. 1.5 lies above the maximum of 1.3, so it stays stored but is not applied, and the
// camera zoom remains the 1.0 that Wake planted.
TEST_F(WakeTest, ScaleAndZoomPreferencesOnFourByThreeAndWideScreens) {
    struct Case {
        const char* name;
        int width, height;
        std::optional<float> scale;
        float cameraZoom, scaleMin, storedScale;
    };
    const Case cases[] = {
        {"4:3, 0.9 is reset", 1024, 768, 0.9f, 1.2f, 1.0f, 1.2f},
        {"16:9, 0.9 is kept", 1136, 640, 0.9f, 0.9f, 0.8f, 0.9f},
        {"16:9, 1.5 is left alone", 1136, 640, 1.5f, 1.0f, 0.8f, 1.5f},
        {"4:3, 1.1 is kept", 1024, 768, 1.1f, 1.1f, 0.8f, 1.1f},
        {"4:3, none stored", 1024, 768, std::nullopt, 1.2f, 1.0f, 1.2f},
    };
    for (const Case& c : cases) {
        // The stored map zoom of 0.5 is within its range, so it must come back unchanged whatever
        // the scale does.
        Result r = Wake(c.width, c.height, c.scale, 0.5f);
        EXPECT_FLOAT_EQ(r.cameraZoom, c.cameraZoom) << c.name;
        EXPECT_FLOAT_EQ(r.scaleMin, c.scaleMin) << c.name;
        EXPECT_FLOAT_EQ(r.storedScale, c.storedScale) << c.name;
        EXPECT_FLOAT_EQ(r.mapZoom, 0.5f) << c.name;
    }
    // Without a stored zoom, 280 / height within 0.2..0.7, and stored.
    EXPECT_FLOAT_EQ(Wake(1136, 640, 1.0f, std::nullopt).mapZoom, 0.4375f);
    // 280 / 640 is 0.4375, already inside the range, and it is written back so that the next start
    // finds a stored zoom.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(MainUiManager::ZoomPrefKey), 0.4375f);
    // 280 / 200 is 1.4, which is held to the upper limit of 0.7.
    EXPECT_FLOAT_EQ(Wake(1024, 200, 1.0f, std::nullopt).mapZoom, 0.7f);
    // The stored 0.9 is out of range and is discarded, not clamped, since clamping would give 0.7.
    // The zoom is computed afresh: 280 / 1536 is about 0.18, raised to 0.2.
    EXPECT_FLOAT_EQ(Wake(1024, 1536, 1.0f, 0.9f).mapZoom, 0.2f);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(ManagerTest, TheEntryWaitFiresOnceAfterTwentySecondsAndStartsAgain) {
    manager->LoadDialogWindow(49, {});
    ASSERT_TRUE(OpenWithin(49));
    WorldState::FlowStage = 3;
    // 19.5 seconds stay short of the limit; the further 0.7 make 20.2 and cross it once.
    Run(19.5, 0.1);
    EXPECT_TRUE(manager->calls.empty());
    Run(0.7, 0.1);
    EXPECT_EQ(manager->calls, std::vector<std::string>{"ResetEntryAfterWait"});
    // A timer near 0 shows that the wait began again when it fired, where one that ran on would
    // stand above 20.
    EXPECT_LT(manager->EntryWaitTimer, 1.0f);
    // Window 48 shown: the wait does not run.
    manager->LoadDialogWindow(48, {});
    ASSERT_TRUE(OpenWithin(48));
    manager->calls.clear();
    // Longer than a whole wait, so a timer that still ran would have fired; the exact 0 below
    // shows that it did not even count.
    Run(21, 0.1);
    EXPECT_TRUE(manager->calls.empty());
    EXPECT_EQ(manager->EntryWaitTimer, 0.0f);
}

// Every piece of state is first moved away from its resting value, so each check proves a reset
// even though there is no window to close.
TEST_F(ManagerTest, ClosingWithNoCurrentWindowStillResetsTheFrameAndTheContainer) {
    container->transform()->SetLocalScale({0.01f, 0.01f, 1});
    container->transform()->SetLocalPosition({300, 0, -50});
    indicator->SetActive(true);
    builder->gameObject()->SetActive(true);
    closeButton->Mode = 12;
    manager->CloseCurrentWindow(false);
    EXPECT_EQ(container->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    // Only the sideways offset of 300 goes back to 0; the depth of -50 is the container's resting
    // depth.
    EXPECT_EQ(container->transform()->localPosition(), (engine::Vector3{0, 0, -50}));
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(builder->gameObject()->activeSelf());
    EXPECT_EQ(closeButton->Mode, 6);
    // Destroying what is not there does nothing.
    manager->DestroyWindow(30, true);
    manager->DestroyWindow(56, true);
    // A destroy call for an absent window must not leave an entry on the stack either.
    EXPECT_TRUE(manager->StackEntries.empty());
}

TEST_F(ManagerTest, TheCloseButtonPostsItsModesEvent) {
    struct Case {
        int mode;
        int32_t kind;
    };
    // Modes 1 and 22 have no event and give -1: one is a gap between mapped modes, the other lies
    // just past the highest mode tried.
    for (const Case& c : {Case{0, 0x3514}, Case{2, 0x1013}, Case{13, 0x1048}, Case{21, 0x3D01}, Case{1, -1}, Case{22, -1}}) {
        EXPECT_EQ(WindowCloseButton::KindForMode(c.mode), c.kind) << c.mode;
    }
    Post(0x0300);
    ASSERT_TRUE(OpenWithin(1));
    closeButton->OnClick();  // mode 6: closes the current window
    EXPECT_FALSE(manager->WindowExists(1));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(ManagerTest, StartUpSettingsAreComputedOnceAndCopiedWhenTheMapViewStarts) {
    // The key has to be in place before the first Get, because the values are computed once and
    // kept. Resetting the settings right after it does not disturb the copy that v refers to.
    base::settings::SetForTest(AppSettings::SignKeySetting, "test-sign");
    const AppSettings::Values& v = AppSettings::Get();
    base::settings::ResetForTest();
    EXPECT_EQ(v.StreamingDataUrl.rfind("file://", 0), 0u);
    EXPECT_TRUE(v.StreamingDataUrl.ends_with(v.DataFolderName)) << v.StreamingDataUrl;
    EXPECT_TRUE(v.RemoteDataPath.ends_with(v.DataFolderName));
    EXPECT_EQ(v.TextureFormat, 33);
    EXPECT_EQ(v.LoginSignKey, "test-sign");
    // Comparing addresses, not contents, shows that a second Get hands back the same object.
    EXPECT_EQ(&AppSettings::Get(), &v);  // never recomputed
    // Emptied first, so the value checked below must have been put there by CopyToHolders.
    GameGlobals::LocalCacheFolder.clear();
    AppSettings::CopyToHolders();
    EXPECT_EQ(GameGlobals::LocalCacheFolder, v.CacheFolder);
    EXPECT_EQ(GameGlobals::LoginSignatureSuffix, "test-sign");
    EXPECT_EQ(ResourceLoader::VersionFolder.rfind(v.DataFolderName, 0), 0u);
    // The sign key must not reach the log at any point of the start-up.
    EXPECT_FALSE(log.Contains("test-sign"));
}

// A family's own step of a kind (a hook) stands among the kind's routes by its step, runs only while
// its window shows (none named: always) and its condition holds, and makes the kind a handled one.
TEST_F(ManagerTest, AFamilysHookRunsAtItsStepWhileItsWindowShowsAndItsConditionHolds) {
    using namespace queue_routes;
    // The hooks capture nothing, so the list must be static for them to reach it. It is cleared at
    // once because a static keeps its entries if the test runs again in the same process.
    static std::vector<std::string> ran;
    ran.clear();
    // 0x7F10 is a kind no family takes.
    Declare("a test family", {
        {.kind = 0x7F10, .step = 70, .window = 0, .method = "", .to = To::Hook,
         .hook = [](MainUiManager&, const MessageEnvelope&) { ran.push_back("late"); }},
        {.kind = 0x7F10, .step = 10, .window = 0, .method = "", .to = To::Hook,
         .hook = [](MainUiManager&, const MessageEnvelope&) { ran.push_back("early"); }},
        {.kind = 0x7F10, .step = 20, .window = 49, .method = "", .to = To::Hook,
         .hook = [](MainUiManager&, const MessageEnvelope&) { ran.push_back("while 49 shows"); }},
        {.kind = 0x7F10, .step = 30, .window = 0, .method = "", .when = HasText, .to = To::Hook,
         .hook = [](MainUiManager&, const MessageEnvelope&) { ran.push_back("with a text"); }},
    });
    // A number with window 49 closed fails both the window of step 20 and the text condition of
    // step 30, leaving steps 10 and 70. They run in step order although 70 was declared first.
    Queue(0x7F10, Value::Int32(1));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
    EXPECT_FALSE(log.Contains("has no handler"));
    manager->LoadDialogWindow(49, {});
    ASSERT_TRUE(OpenWithin(49));
    ran.clear();
    Queue(0x7F10, Value::Text("a text"));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "while 49 shows", "with a text", "late"}));
    // Declaring the family again with an empty list replaces its routes. The kind becomes
    // unhandled once more, and the hooks do not linger for later tests.
    Declare("a test family", {});
    ran.clear();
    Queue(0x7F10, Value::Text("a text"));
    Step();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.Contains("has no handler"));
}

}  // namespace
}  // namespace uitest
