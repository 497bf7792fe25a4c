// Local events that request windows: the standard opening sequence, its guards, the level gates, the
// story check, and the feature-data download of window 69.
#include "protocol/KeyedTable.h"
#include "scene/DisplayPixesObject.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

// What a request left behind, as one line: the notice it showed, or the window it asked for with the
// frame it laid out.
std::string Trace(SpyManager& m, WindowFrame& frame, engine::GameObject& indicator, size_t postedBefore) {
    for (size_t i = postedBefore; i < m.posted.size(); ++i)
        if (m.posted[i].kind == 0x0C02) return "notice: " + m.posted[i].text;
    if (m.CurrentWindowId == 0) return "nothing";
    std::string line = "window " + std::to_string(m.CurrentWindowId);
    if (m.OpenFlag(m.CurrentWindowId)) line += " flagged";
    if (frame.Builder->gameObject()->activeSelf()) line += " framed " + std::to_string(frame.Width) + "x" + std::to_string(frame.Height);
    if (indicator.activeSelf()) line += " loading";
    return line;
}

class WindowRequestTest : public ManagerTest {
protected:
    std::string Request(int32_t kind, EnvelopeData data = {}, int32_t param = -1) {
        size_t before = manager->posted.size();
        Post(kind, std::move(data), param);
        return Trace(*manager, *frame, *indicator, before);
    }
    void OpenCommandButtons() {
        auto table = std::make_shared<KeyedTable>();
        table->Set("cmd", Value::Text("a?b"));
        manager->LoadWindow(std::string(Window(78).name), manager->OpenerFor(78), Value::Table(table));
        ASSERT_TRUE(OpenWithin(78));
    }
    void OpenLocationStep() {
        Post(0x3504, {}, 0);
        ASSERT_TRUE(OpenWithin(62));
        ASSERT_EQ(manager->LocationOpenMode, 0);
    }
    void CloseAll() {
        manager->CloseCurrentWindow(true);
        Step();
    }
};

TEST_F(WindowRequestTest, RequestsRunTheirStepsAndTheTwoGuardsHoldThemBack) {
    struct Case {
        int32_t kind;
        std::string free;       // neither 78 nor 62 shown
        std::string with78;     // window 78 shown
        std::string with62;     // window 62 shown in its location mode
    };
    const std::string a = "notice: " + std::string(MainUiManager::NoticeA);
    const std::string b = "notice: " + std::string(MainUiManager::NoticeB);
    const Case cases[] = {
        {0x0400, "window 4 flagged framed 1113x680 loading", a, b},
        {0x0300, "window 1 flagged framed 1113x675 loading", a, b},
        {0x1045, "window 67 flagged framed 1113x630 loading", a, b},
        {0x0B00, "window 9 flagged", a, b},  // no frame steps
        // WIKO only: no guard; the load itself closes the shown window (and its loading indicator) first.
        {0x1026, "window 41 flagged loading", "window 41 flagged", "window 41 flagged"},
        {0x0A03, "nothing", "nothing", "nothing"},  // a sub-panel while the system menu is not current: no guard, no id
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Request(c.kind), c.free) << KindText(c.kind);
        CloseAll();
        OpenCommandButtons();
        EXPECT_EQ(Request(c.kind), c.with78) << KindText(c.kind) << " with 78";
        CloseAll();
        OpenLocationStep();
        EXPECT_EQ(Request(c.kind), c.with62) << KindText(c.kind) << " with 62";
        CloseAll();
    }
    // The location step itself has no guards: it opens while 78 is shown.
    OpenCommandButtons();
    EXPECT_EQ(Request(0x3504, {}, 0), "window 62 flagged framed 994x214 loading");
}

TEST_F(WindowRequestTest, ANoticeDuringARequestBecomesAToastBeforeTheRequestReturns) {
    OpenCommandButtons();
    size_t before = manager->posted.size();
    Post(0x0400);
    ASSERT_GE(manager->posted.size(), before + 3);
    EXPECT_EQ(manager->posted[before].kind, 0x0400);
    EXPECT_EQ(manager->posted[before + 1].kind, 0x0C02);
    EXPECT_EQ(manager->posted[before + 2].kind, 0x1308);
    EXPECT_EQ(manager->posted[before + 2].text, MainUiManager::NoticeA);
}

TEST_F(WindowRequestTest, AShownWindowIsNotRequestedAgain) {
    Post(0x0400);
    ASSERT_TRUE(OpenWithin(4));
    frame->Width = 1;
    size_t before = manager->posted.size();
    EXPECT_EQ(Request(0x0400), "window 4 flagged framed 1x680");
    EXPECT_EQ(frame->Width, 1);  // no close, no layout, no notice
    EXPECT_EQ(manager->posted.size(), before + 1);
}

TEST_F(WindowRequestTest, LevelGates) {
    struct Case {
        int32_t kind;
        int level;
        std::string trace;
    };
    const Case cases[] = {
        {0x0600, 9, "notice: " + std::string(MainUiManager::LevelGateText9)},
        {0x0600, 10, "window 10 flagged framed 1115x668 loading"},
        {0x0800, 29, "notice: " + std::string(MainUiManager::LevelGateText29)},
        {0x0800, 30, "window 8 flagged framed 1113x669 loading"},
    };
    for (const Case& c : cases) {
        session->Player.Get()->Level = c.level;
        EXPECT_EQ(Request(c.kind), c.trace) << KindText(c.kind) << " level " << c.level;
        CloseAll();
    }
    // Without a session the gate holds too.
    GameGlobals::Session.Set(nullptr);
    EXPECT_EQ(Request(0x0600), "notice: " + std::string(MainUiManager::LevelGateText9));
}

TEST_F(WindowRequestTest, PartnersCloseTheirWindow) {
    Post(0x0300);
    ASSERT_TRUE(OpenWithin(1));
    Post(0x0301);
    EXPECT_FALSE(manager->WindowExists(1));
    EXPECT_EQ(manager->CurrentWindowId, 0);
    EXPECT_FALSE(builder->gameObject()->activeSelf());
    EXPECT_EQ(closeButton->Mode, 6);
    // An M partner asks the corner map's feature step instead of closing.
    Post(0x1010);
    ASSERT_TRUE(OpenWithin(22));
    EXPECT_EQ(closeButton->Mode, 3);
    Post(0x1011);
    EXPECT_TRUE(manager->WindowExists(22));
}

class FeatureDataTest : public WindowRequestTest {
protected:
    FeatureDataTest() {
        remote = folder.path() / "remote";
        std::filesystem::create_directories(remote / "features/list");
        ResourceLoader::RemoteBaseUrl = "file://" + remote.string() + "/";
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string() + "/";
    }
    void Serve(const std::string& version, std::vector<std::string> files = {"tabs.txt", "rows.txt", "links.txt", "icons.txt"}) {
        std::ofstream(remote / MainUiManager::FeatureVersionPath) << version;
        for (auto& f : files) std::ofstream(remote / "features/list" / f) << "data of " << f << " v" << version;
    }
    std::string Cached(std::string_view name) {
        return ReadText(std::filesystem::path(ResourceLoader::CacheDirectory) / MainUiManager::FeatureFolder / name);
    }
    void Download() {
        manager->FeatureDataReady = 0;
        manager->StartCoroutine("FeatureDataDownload");
        for (int i = 0; i < 20 && manager->FeatureDataReady == 0; ++i) Step();
        ASSERT_EQ(manager->FeatureDataReady, 1);
    }
    std::filesystem::path remote;
};

TEST_F(FeatureDataTest, VersionsFilesAndFailures) {
    // Newer than nothing: all four files are written and the version stored.
    Serve("3");
    Download();
    EXPECT_EQ(Cached("rows.txt"), "data of rows.txt v3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MainUiManager::FeatureVersionPrefKey), 3);
    // Equal, all present: nothing is fetched again.
    Serve("3");
    std::ofstream(remote / "features/list" / "rows.txt") << "changed";
    Download();
    EXPECT_EQ(Cached("rows.txt"), "data of rows.txt v3");
    // Not a number: no download, no preference change.
    Serve("4x");
    Download();
    EXPECT_EQ(Cached("rows.txt"), "data of rows.txt v3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MainUiManager::FeatureVersionPrefKey), 3);
    // Newer, one file failing: the others are written, the old file stays, the version does not move.
    std::filesystem::remove(remote / "features/list" / "links.txt");
    Serve("5", {"tabs.txt", "rows.txt", "icons.txt"});
    Download();
    EXPECT_EQ(Cached("rows.txt"), "data of rows.txt v5");
    EXPECT_EQ(Cached("links.txt"), "data of links.txt v3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MainUiManager::FeatureVersionPrefKey), 3);
}

TEST_F(FeatureDataTest, WindowSixtyNineOpensOnceTheDataIsReady) {
    Serve("1");
    Post(0x1047);
    EXPECT_EQ(manager->CurrentWindowId, 69);
    ASSERT_TRUE(OpenWithin(69, 30));
    EXPECT_EQ(manager->FeatureDataReady, 0);
    EXPECT_EQ(closeButton->Mode, 13);
    EXPECT_EQ(manager->WindowObject(69)->transform()->parent().get(), frame->transform());
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

class LoadRulesTest : public WindowRequestTest {
protected:
    void OpenStory() {
        manager->LoadWindow(std::string(Window(55).name), manager->OpenerFor(55), {});
        ASSERT_TRUE(OpenWithin(55));
    }
};

TEST_F(LoadRulesTest, WhileTheStoryWindowIsShownOnlyItsCompanionsLoad) {
    OpenStory();
    frame->Show(false, false, false);
    manager->LoadWindow(std::string(Window(12).name), manager->OpenerFor(12), {});
    Frames(3);
    EXPECT_FALSE(manager->WindowExists(12));
    EXPECT_EQ(manager->CurrentWindowId, 0);
    EXPECT_FALSE(builder->gameObject()->activeSelf());
    // The story check of 0x0700: the story stays and window 6 comes.
    Post(0x0700, {}, 2);
    ASSERT_TRUE(OpenWithin(6));
    EXPECT_TRUE(manager->WindowExists(55));
    // With window 6 there, another request leaves it current.
    manager->LoadWindow(std::string(Window(12).name), manager->OpenerFor(12), {});
    EXPECT_EQ(manager->CurrentWindowId, 6);
    // Closing window 6 in the game takes the story window with it.
    auto hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
    WorldState::Hero = hero;
    manager->CloseCurrentWindow(true);
    EXPECT_FALSE(manager->WindowExists(55));
    WorldState::Hero = nullptr;
}

TEST_F(LoadRulesTest, LoaderRules) {
    // Window 2 closes the current window first, then clears the flag: the next load keeps it open.
    Post(0x0500);
    ASSERT_TRUE(OpenWithin(5));
    manager->LoadWindow(std::string(Window(2).name), manager->OpenerFor(2), {});
    EXPECT_FALSE(manager->WindowExists(5));
    EXPECT_FALSE(manager->CloseBeforeLoad);
    ASSERT_TRUE(OpenWithin(2));
    // A bag mode loads window 4's prefab but records its own id and flag.
    manager->LoadWindow(std::string(Window(15).name), manager->OpenerFor(15), {});
    EXPECT_EQ(manager->CurrentWindowId, 15);
    EXPECT_TRUE(manager->OpenFlag(15));
    EXPECT_TRUE(manager->WindowExists(2));  // the flag was left clear
    ASSERT_TRUE(OpenWithin(15));
    EXPECT_EQ(manager->WindowObject(15)->name(), "BagWindow(Clone)");
    // An overlay id of 0 loads nothing, yet clears the flag.
    manager->CloseBeforeLoad = true;
    manager->CurrentOverlayId = 0;
    manager->LoadStackedOverlay({});
    EXPECT_FALSE(manager->CloseBeforeLoad);
    // The banner (37) never brings the login base window.
    manager->LoadDialogWindow(37, {});
    Frames(3);
    EXPECT_FALSE(manager->WindowExists(54));
}

}  // namespace
}  // namespace uitest
