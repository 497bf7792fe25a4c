// Steps of the queue kinds, the closings and the openers that reach the heads-up display and the windows'
// own components: the server-timed markers, the cost window's follow-up, the character window's refresh,
// what closing windows 1, 6 and 79 releases, window 13's panel, the function bar on entering the game and
// the NPC dialogue's options after a picture arrives.
#include "core/loading/FrameSheets.h"
#include "core/loading/ImageCache.h"
#include "platform/base/Ticks.h"
#include "platform/engine/Prefab.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "scene/StatusEffects.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "ui/HudSeams.h"

namespace uitest {
namespace {

class MarkedHero : public DisplayPixesObject {
public:
    static void DescribeMessages(engine::MessageTable& table) { DisplayPixesObject::DescribeMessages(table); }
};

// Records what reaches a window's or a display part's behaviour by name.
class StepRecorder : public engine::MonoBehaviour {
public:
    std::vector<std::string> calls;
    // Both names must be in the table, since the manager's steps reach this component by message
    // name and not through its type. The base class's entries go in first.
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("RefreshStats", &StepRecorder::RefreshStats);
        table.Add("RebuildOptions", &StepRecorder::RebuildOptions);
    }
    void RefreshStats() { calls.push_back("RefreshStats"); }
    void RebuildOptions() { calls.push_back("RebuildOptions"); }
};

// Stands in for the real overlay through the virtual Rebuild and only counts, so a test can tell
// one rebuild from none or several.
class OverlaySpy : public HudOverlayBase {
public:
    int rebuilds = 0;
    void Rebuild() override { ++rebuilds; }
};

// Builds the payload of a server-timed message: a table holding an absolute end time in whole UTC
// seconds, not a duration. With -5 the end is already five seconds past. With 0 it is the current
// second, its fraction dropped by the division, so the state counts as over by the time the
// message is handled.
EnvelopeData TimedState(int32_t secondsAhead) {
    const auto now = static_cast<int32_t>(static_cast<uint32_t>(base::UtcTicksNow() / base::kTicksPerSecond));
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Shared1, Value::Int32(now + secondsAhead));
    return Value::Table(table);
}

TEST_F(ManagerTest, ServerTimedStateSwitchesThePanelMarkerAndTheHerosMarker) {
    auto panel = BuildWindowLayout("TargetActionPanel");
    ASSERT_TRUE(panel);
    manager->TargetActionPanelObject = panel;
    Step();
    engine::Ref<engine::Transform> marker = panel->transform()->Find("Root/Side/Bag/Ready");  // the timed action button's "Ready" badge
    ASSERT_TRUE(marker);
    // The hero's marker is made from this prefab, so it has to be set before the first running
    // state is queued; a bare object is enough because only the marker's presence is checked.
    WorldState::MarkerPrefab = std::make_shared<engine::Prefab>("Marker", [] { return engine::GameObject::Create("Marker"); });
    auto hero = engine::GameObject::Create("Hero")->AddComponent<MarkedHero>();
    hero->Name = "Hero";
    WorldState::Hero = hero;
    struct Case {
        int32_t kind;
        int32_t ahead;
        bool panelMarker;  // the panel's marker afterwards
        bool heroMarker;
    };
    // The rows run in order on the same panel and hero, so each starts from what the one before
    // left. The third row's visible panel marker is the state restored by the second, which shows
    // that 0x0704 did not touch it; moving the rows would change what they prove.
    const Case cases[] = {
        {0x0701, 90, false, true},   // running: the panel's marker hides, the hero carries one
        {0x0701, -5, true, false},   // over: back again, and the hero's goes
        {0x0704, 90, true, true},    // the name plate's kind leaves the panel alone
        {0x0704, 0, true, false},
    };
    for (const Case& c : cases) {
        Queue(c.kind, TimedState(c.ahead));
        Step();
        EXPECT_EQ(marker->gameObject()->activeSelf(), c.panelMarker) << c.kind << " " << c.ahead;
        EXPECT_EQ(static_cast<bool>(hero->Marker), c.heroMarker) << c.kind << " " << c.ahead;
    }
    // These are static and outlive this test's manager, so a hero, prefab or countdown left here
    // would carry over into later tests.
    WorldState::Hero = nullptr;
    WorldState::MarkerPrefab = nullptr;
    MainUiManager::CountdownValue = 0;
}

TEST_F(ManagerTest, TheCostWindowsListModeAnswersTheServersPrompt) {
    Queue(0x0810);  // window 9 closed: nothing
    Step();
    EXPECT_EQ(packets.Count(0x3FD1), 0);
    ASSERT_TRUE(Present(9));
    for (int mode : {1, 2}) {
        // Clearing the sent packets for each mode keeps the counts separate: mode 1 must send
        // nothing and mode 2 exactly one 0x3FD1 whose content is {0}.
        ClearSent();
        WorldState::CostWindowMode = mode;
        Queue(0x0810);
        Step();
        EXPECT_EQ(packets.CountWith(0x3FD1, {0}), mode == 2 ? 1 : 0) << mode;
    }
    WorldState::CostWindowMode = 0;
}

TEST_F(ManagerTest, TheTabbedWindowsValueRefreshAlsoRefreshesTheCharacterWindow) {
    auto window = Present(1);
    ASSERT_TRUE(window);
    auto recorder = window->AddComponent<StepRecorder>();
    Queue(0x8504);
    Step();
    // Comparing the whole list also rules out a second refresh or a call to the other recorded
    // method.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"RefreshStats"});
}

TEST_F(ManagerTest, ClosingReleasesTheFrameSheetsOfTheCharacterAndMountWindows) {
    auto cache = std::make_shared<FrameSheetCache>();
    cache->Store = std::make_shared<FrameSheetStore>();
    WorldState::SheetCache = cache;
    struct Case {
        int window;
        std::vector<std::string> released;
        std::string kept;
    };
    std::vector<std::string> tiers;
    // Gives nine names, efx_310002 to efx_310010. The sheet kept in the first case, efx_310011, is
    // one past the end, so a release that runs one too far is caught; mount_7 does the same for
    // window 79.
    for (int i = 310002; i <= 310010; ++i) tiers.push_back("efx_" + std::to_string(i));
    const Case cases[] = {
        {1, tiers, "efx_310011"},
        {79, {"mount_1", "mount_2", "mount_3", "mount_4", "mount_5", "mount_6"}, "mount_7"},
    };
    for (const Case& c : cases) {
        // The sheets must be in the cache before the window closes, otherwise the zero counts
        // below would hold without anything having been released.
        for (const auto& name : c.released) cache->GetOrCreate(name, false);
        cache->GetOrCreate(c.kept, false);
        manager->LoadWindow(std::string(Window(c.window).name), manager->OpenerFor(c.window), Value::Text(""));
        ASSERT_TRUE(OpenWithin(c.window)) << c.window;
        Step();  // the window's start takes the shared cache
        manager->CloseCurrentWindow(false);
        for (const auto& name : c.released) EXPECT_EQ(cache->Handles->count(name), 0u) << c.window << " " << name;
        EXPECT_EQ(cache->Handles->count(c.kept), 1u) << c.window;
    }
    WorldState::SheetCache = nullptr;
}

TEST_F(ManagerTest, ClosingTheTabbedWindowRefreshesTheHerosStatusThenTakesThePayOverlay) {
    int refreshed = 0;
    status_effects::StatusBar().MarkAllRemoved = [&refreshed] { ++refreshed; };
    auto map = std::make_shared<InterMapInfo>();
    auto record = std::make_shared<InterCharacter>();
    record->Id = 77;
    // The record's key is the hero's Id as text, so the hero with Id 77 has a matching character
    // in the session's map.
    map->CharactersByKey.Set("77", record);
    session->MapInfo.Set(map);
    auto hero = engine::GameObject::Create("Hero")->AddComponent<MarkedHero>();
    hero->Id = 77;
    // Without a hero, closing window 6 refreshes nothing and leaves the pay overlay, window 55,
    // open. With one, the status is refreshed once and the overlay goes as well. The hero
    // component exists in both passes; only the WorldState reference differs.
    for (bool withHero : {false, true}) {
        refreshed = 0;
        WorldState::Hero = withHero ? engine::Ref<DisplayPixesObject>(hero.get()) : engine::Ref<DisplayPixesObject>();
        manager->LoadWindow(std::string(Window(6).name), manager->OpenerFor(6), Value::Int32(0));
        ASSERT_TRUE(OpenWithin(6));
        manager->CloseBeforeLoad = false;  // the pay overlay opens over the tabbed window
        manager->LoadWindow(std::string(Window(55).name), manager->OpenerFor(55), {});
        ASSERT_TRUE(OpenWithin(55));
        // The overlay was opened last, so the current window is set back to 6 to make the close
        // act on the tabbed window beneath it.
        manager->CurrentWindowId = 6;
        manager->CloseCurrentWindow(false);
        EXPECT_FALSE(manager->WindowExists(6));
        EXPECT_EQ(manager->WindowExists(55), !withHero) << withHero;
        EXPECT_EQ(refreshed, withHero ? 1 : 0) << withHero;
        // The pass without a hero leaves the overlay open. It is closed here so that the second
        // pass starts with neither window.
        if (manager->WindowExists(55)) {
            manager->CurrentWindowId = 55;
            manager->CloseCurrentWindow(false);
        }
        Step();
    }
    // The callback holds a reference to the local counter and the status bar outlives this test,
    // so it must be cleared before the counter goes out of scope.
    status_effects::StatusBar().MarkAllRemoved = nullptr;
    WorldState::Hero = nullptr;
}

TEST_F(ManagerTest, TheItemGridWindowsOpenerShowsItsPanel) {
    // The layout as a bundle whose panel starts hidden.
    std::string text = ReadText(LayoutFolder() / "ItemCommandGridWindow.json");
    // The match is on exact text, spacing included. If the layout is written out differently, the
    // assertion below stops the test before the insert would use an invalid position.
    const std::string name = "\"name\": \"Content\",";
    const auto at = text.find(name);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + name.size(), " \"active\": false,");
    // The changed layout has to be packed before Present loads the window. Its panel then starts
    // inactive, so finding it active at the end can only come from the opening.
    PackWindow(package, "ItemCommandGridWindow", text);
    auto window = Present(13);
    ASSERT_TRUE(window);
    engine::Ref<engine::Transform> panel = window->transform()->Find("Content");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(ManagerTest, EnteringTheGameRebuildsTheFunctionBar) {
    auto overlay = root->AddComponent<OverlaySpy>();
    manager->OverlayPanel = overlay;
    // The same message kind with another value, 102, must leave the bar alone; only 100 means a
    // rebuild. The counter is not reset between the two, so the final 1 covers both messages.
    Queue(3, Value::Int32(102));
    Step();
    EXPECT_EQ(overlay->rebuilds, 0);
    Queue(3, Value::Int32(100));
    Step();
    EXPECT_EQ(overlay->rebuilds, 1);
}

TEST_F(ManagerTest, APictureForTheNpcOptionsRebuildsThemWithoutTheInfoPanel) {
    auto dialog = engine::GameObject::Create("NpcDialog");
    auto recorder = dialog->AddComponent<StepRecorder>();
    manager->NpcDialogObject = dialog;
    auto request = std::make_shared<ImageRequest>();
    request->Name = "icons/7.png";
    // The requester id is what directs the arrived picture to the NPC options. No info panel is
    // set up in this test, so the rebuild must not depend on one.
    request->RequesterId = 0x1909;
    Queue(0x0401, EnvelopeData(request));
    Step();
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"RebuildOptions"});
}

}  // namespace
}  // namespace uitest
