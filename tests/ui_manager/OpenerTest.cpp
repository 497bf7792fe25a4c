// The openers: where each window goes, its close mode and its open notice; stale and failed loads; the
// toast stack; the spinner overlay.
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UIPanel.h"
#include "core/map/WorldState.h"
#include "protocol/KeyedTable.h"
#include "scene/DisplayPixesObject.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/WindowBundles.h"
#include "ui/SpinnerOverlay.h"
#include "ui/WindowTable.h"

#include <chrono>
#include <thread>

namespace uitest {
namespace {

enum class Parent { WL, OL, FR, HP };

class OpenerTest : public ManagerTest {
protected:
    engine::Transform* TransformOf(Parent p) {
        switch (p) {
            case Parent::WL: return windowRoot->transform();
            case Parent::OL: return upperRoot->transform();
            case Parent::FR: return frame->transform();
            case Parent::HP: return popups->transform();
        }
        return nullptr;
    }
    void Load(int id, EnvelopeData payload = {}) {
        manager->LoadWindow(std::string(Window(id).name), manager->OpenerFor(id), std::move(payload));
    }
    // A window of the test's own at an id no window has: a panel, packed under the name.
    void PackProbe(int id, const std::string& name) {
        ASSERT_EQ(Window(id).id, 0) << id << " has a window";
        uitest::PackWindow(package, name, R"({"name": ")" + name + R"(", "components": [{"kind": "panel", "depth": 1}]})");
    }
};

TEST_F(OpenerTest, EachWindowGoesToItsParentAndPositionWithItsModeAndNotice) {
    struct Row {
        int id;
        Parent parent;
        engine::Vector3 position;
        int mode;  // -1: left as it was (6)
        int notices;
        float scale = 1;
    };
    const Row rows[] = {
        {1, Parent::WL, {0, 0, 0}, -1, 0},        {4, Parent::WL, {0, 0, 0}, -1, 0},
        {5, Parent::FR, {0, 0, 0}, -1, 0},        {7, Parent::WL, {0, 0, 0}, -1, 1},
        {9, Parent::OL, {0, 0, -100}, -1, 0},     {12, Parent::HP, {0, 0, -200}, -1, 0},
        {13, Parent::WL, {0, 0, 0}, -1, 2},       {16, Parent::WL, {0, 0, -120}, -1, 0},
        {18, Parent::WL, {0, 0, -40}, 10, 1},     {19, Parent::OL, {0, 0, -110}, 0, 0},
        {20, Parent::OL, {0, 0, -110}, -1, 0},    {21, Parent::WL, {0, 0, -30}, 2, 1},
        {22, Parent::WL, {0, 0, -30}, 3, 1},      {23, Parent::WL, {0, 0, -30}, 5, 1},
        {24, Parent::WL, {0, 0, -30}, 4, 1},      {25, Parent::OL, {0, 0, -110}, -1, 1},
        {38, Parent::WL, {0, 0, 0}, 11, 1},       {39, Parent::FR, {0, 0, -80}, -1, 0},
        {45, Parent::WL, {0, 317, 0}, -1, 0},     {51, Parent::WL, {0, 0, 0}, 17, 1},
        {52, Parent::WL, {0, 0, 0}, 20, 1},       {59, Parent::WL, {0, 0, -10}, -1, 0},
        {61, Parent::WL, {0, 0, -30}, 9, 1},      {62, Parent::WL, {0, 0, -30}, 16, 1},
        {65, Parent::OL, {0, 0, -50}, -1, 0, 1.3f}, {68, Parent::WL, {5, 0, -10}, -1, 0},
        {70, Parent::WL, {0, -25, 0}, 8, 1},      {71, Parent::WL, {0, 0, 0}, 0, 1},
        {72, Parent::WL, {0, 0, 0}, 7, 1},        {73, Parent::FR, {0, -8, 0}, 12, 0},
        {74, Parent::WL, {0, 0, 0}, 19, 0},       {76, Parent::WL, {0, 0, 0}, 14, 1},
        {77, Parent::FR, {0, 0, -50}, 15, 0},     {78, Parent::FR, {0, 0, -50}, -1, 0},
        {79, Parent::FR, {0, 0, -50}, -1, 1},     {81, Parent::OL, {0, 0, -50}, -1, 0},
    };
    for (const Row& row : rows) {
        closeButton->Mode = 6;
        // The open notice is the 0x3404 that carries the window's notice command (a page may send its own).
        const std::string notice(NoticeCommand(row.id));
        int before = packets.Count(0x3404, notice);
        auto table = std::make_shared<KeyedTable>();
        Load(row.id, Value::Table(table));
        ASSERT_TRUE(OpenWithin(row.id)) << row.id;
        auto window = manager->WindowObject(row.id);
        EXPECT_EQ(window->transform()->parent().get(), TransformOf(row.parent)) << row.id;
        EXPECT_EQ(window->transform()->localPosition(), row.position) << row.id;
        EXPECT_FLOAT_EQ(window->transform()->localScale().x, row.scale) << row.id;
        EXPECT_EQ(closeButton->Mode, row.mode < 0 ? 6 : row.mode) << row.id;
        EXPECT_EQ(packets.Count(0x3404, notice) - before, row.notices) << row.id;
        if (row.id != 9 && row.id != 18 && row.id != 73) {
            EXPECT_FALSE(indicator->activeSelf()) << row.id;
        }
        manager->CloseCurrentWindow(true);
        if (manager->WindowExists(row.id)) manager->DestroyWindow(row.id, false);
        Step();
    }
    // Every window of the table has its behaviour now: none opens as a bare layout.
    EXPECT_FALSE(log.Contains("is not built yet; it opens as its layout", engine::Debug::Level::Warning));
}

// The settings page belongs in the system menu, but its request closes the menu first (the shown window
// goes before a load): it opens among the other windows, never at the scene's root, where it would be
// drawn at world scale, off the screen.
TEST_F(OpenerTest, TheSettingsPageOpensAmongTheWindowsWithOrWithoutTheSystemMenu) {
    for (bool menu : {false, true}) {
        if (menu) {
            Load(11);
            ASSERT_TRUE(OpenWithin(11));
        }
        Post(0x1026);
        ASSERT_TRUE(OpenWithin(41)) << menu;
        EXPECT_EQ(manager->WindowObject(41)->transform()->parent().get(), windowRoot->transform()) << menu;
        EXPECT_EQ(manager->WindowObject(41)->transform()->localScale(), (engine::Vector3{1, 1, 1})) << menu;
        manager->CloseCurrentWindow(true);
        if (manager->WindowExists(41)) manager->DestroyWindow(41, false);
        Step();
    }
}

// A window's row says when its arriving asset is still wanted and whether it needs a payload: each
// guard against what asking for the window set (ids no window has; the asset arrives after the ask).
TEST_F(OpenerTest, AWindowsRowSaysWhenItsArrivingAssetIsStillWanted) {
    using namespace window_table;
    struct Case {
        int id;
        OpenGuard guard;
        LoadCase load;
        int host;     // HostCurrent's window
        int current;  // the current window set before the ask (0: none)
        bool needsPayload;
        bool opens;
    };
    const Case cases[] = {
        {14, G::Asked, L::Current, 0, 0, false, true},
        {44, G::Flagged, L::FlagOnly, 0, 0, false, true},
        {58, G::Current, L::CurrentNoFlag, 0, 0, false, true},
        {63, G::HostCurrent, L::None, 7, 7, false, true},
        {34, G::HostCurrent, L::None, 7, 9, false, false},
        {35, G::Asked, L::Current, 0, 0, true, false},  // without its payload
    };
    std::vector<std::string> names;
    for (const Case& c : cases) names.push_back("GuardTest" + std::to_string(c.id));
    std::vector<Row> rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_NO_FATAL_FAILURE(PackProbe(c.id, names[i]));
        rows.push_back({c.id, names[i], "", c.load, P::WindowRoot, {}, -1, false, false, 1, true, true, c.guard, c.host, c.needsPayload});
    }
    DeclareWindows("a test family", rows);
    for (const Case& c : cases) {
        manager->CurrentWindowId = c.current;
        manager->CloseBeforeLoad = false;  // the current window set here has nothing to close
        Load(c.id);
        if (c.opens) {
            EXPECT_TRUE(OpenWithin(c.id)) << c.id;
        } else {
            Frames(5);
            EXPECT_FALSE(manager->WindowExists(c.id)) << c.id;
        }
    }
    EXPECT_TRUE(log.Contains("opened without its payload", engine::Debug::Level::Error));
    // With its payload it opens.
    Load(35, Value::Int32(1));
    EXPECT_TRUE(OpenWithin(35));
    DeclareWindows("a test family", {});
}

// A window's row says what destroying it does (its slot emptied or the window left to its own close, the
// loading indicator put back) and whether the stacked overlay load asks for it again (ids no window has).
TEST_F(OpenerTest, AWindowsRowSaysWhatDestroyingItDoes) {
    using namespace window_table;
    const struct {
        int id;
        DestroyCase destroy;
        bool indicatorHome, restacks;
    } cases[] = {
        {14, D::Slot, false, false},
        {44, D::Kept, false, true},
        {58, D::Slot, true, true},
    };
    std::vector<std::string> names;
    for (const auto& c : cases) names.push_back("DestroyTest" + std::to_string(c.id));
    std::vector<Row> rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        ASSERT_NO_FATAL_FAILURE(PackProbe(c.id, names[i]));
        rows.push_back({.id = c.id, .name = names[i], .load = L::Current, .parent = P::WindowRoot, .destroy = c.destroy,
                        .indicatorHome = c.indicatorHome, .restacks = c.restacks});
    }
    DeclareWindows("a test family", rows);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        manager->CloseBeforeLoad = false;
        Load(c.id);
        ASSERT_TRUE(OpenWithin(c.id));
        indicator->transform()->SetLocalPosition({100, 0, -5});
        manager->DestroyWindow(c.id, false);
        Step();
        EXPECT_EQ(manager->WindowExists(c.id), c.destroy == D::Kept);
        EXPECT_EQ(indicator->transform()->localPosition(), (engine::Vector3{c.indicatorHome ? 0.0f : 100.0f, 0, -5}));
        if (manager->WindowExists(c.id)) {
            engine::Object::Destroy(manager->WindowObject(c.id));
            Step();
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        manager->CurrentOverlayId = c.id;
        manager->LoadStackedOverlay({});
        if (c.restacks) {
            EXPECT_TRUE(OpenWithin(c.id));
        } else {
            Frames(5);
            EXPECT_FALSE(manager->WindowExists(c.id));
        }
    }
    DeclareWindows("a test family", {});
}

TEST_F(OpenerTest, TheInspectWindowAsksForANamedPlayer) {
    auto byName = std::make_shared<MessageEnvelope>(0x0F03, Value::Text("Bob"), 1);
    Load(68, EnvelopeData(byName));
    ASSERT_TRUE(OpenWithin(68));
    EXPECT_EQ(packets.Count(0x3290, "Bob"), 1);
    manager->CloseCurrentWindow(true);
    Step();
    // By entity id: no request.
    Load(68, EnvelopeData(std::make_shared<MessageEnvelope>(0x0F03, Value::UInt32(7), 0)));
    ASSERT_TRUE(OpenWithin(68));
    EXPECT_EQ(packets.Count(0x3290), 1);
}

TEST_F(OpenerTest, ALoadOvertakenByAnotherIsDropped) {
    Load(1);
    Load(7);
    ASSERT_TRUE(OpenWithin(7));
    Step();
    EXPECT_FALSE(manager->WindowExists(1));
    EXPECT_EQ(manager->CurrentWindowId, 7);
    // Two loads of one window make one window.
    manager->CloseCurrentWindow(true);
    Load(4);
    Load(4);
    ASSERT_TRUE(OpenWithin(4));
    Step();
    int bags = 0;
    for (auto* c : windowRoot->transform()->children()) bags += c->gameObject()->name().find("BagWindow") == 0 ? 1 : 0;
    EXPECT_EQ(bags, 1);
}

TEST_F(OpenerTest, AFailedLoadIsUndoneSoTheWindowCanBeAskedForAgain) {
    std::filesystem::remove(package / ("BagWindow" + std::string(ResourceLoader::WindowBundleSuffix)));
    Post(0x0400);
    EXPECT_TRUE(indicator->activeSelf());
    Frames(5);
    EXPECT_FALSE(manager->OpenFlag(4));
    EXPECT_EQ(manager->CurrentWindowId, 0);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(log.Contains("window bundle", engine::Debug::Level::Error));
    // A bundle whose main asset is no window: the slot stays empty, the indicator goes.
    std::vector<media::BundleEntry> entries{{media::BundleEntryKind::Text, "note", {'h', 'i'}}};
    auto bytes = media::WriteBundle(entries).bytes;
    std::ofstream(package / ("BagWindow" + std::string(ResourceLoader::WindowBundleSuffix)), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Post(0x0400);
    Frames(5);
    EXPECT_FALSE(manager->WindowExists(4));
    EXPECT_EQ(manager->CurrentWindowId, 0);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(log.Contains("is not a window", engine::Debug::Level::Error));
}

// A window 7 whose bundle carries a layout without the window's behaviour class is destroyed.
TEST_F(OpenerTest, AWindowWithoutItsBehaviourIsDestroyed) {
    uitest::PackWindow(package, "ItemPreviewWindow", R"({"name": "ItemPreviewWindow", "components": [{"kind": "panel", "depth": 12}]})");
    Load(7);
    Frames(5);
    EXPECT_FALSE(manager->WindowExists(7));
    EXPECT_EQ(manager->CurrentWindowId, 0);
    EXPECT_TRUE(log.Contains("has no ItemPreviewWindow", engine::Debug::Level::Error));
    Step();
    EXPECT_FALSE(windowRoot->transform()->Find("ItemPreviewWindow(Clone)"));
}

TEST_F(OpenerTest, FourToastsInARow) {
    for (const char* text : {"one", "two", "three", "four"}) {
        Post(0x0C02, Value::Text(text));
        Step();
    }
    Step();
    ASSERT_EQ(manager->StackEntries.size(), 3u);
    ASSERT_EQ(manager->StackEntryPositions.size(), 3u);
    EXPECT_FLOAT_EQ(manager->StackEntryPositions[0].y, -224 + 160);
    EXPECT_FLOAT_EQ(manager->StackEntryPositions[1].y, -224 + 80);
    EXPECT_FLOAT_EQ(manager->StackEntryPositions[2].y, -224);
    // The newest waits until the move of the one before it ends.
    EXPECT_FALSE(manager->StackEntries[2]->activeSelf());
    Run(0.4, 1.0 / 30);
    for (auto& toast : manager->StackEntries) EXPECT_TRUE(toast->activeSelf());
    EXPECT_NEAR(manager->StackEntries[0]->transform()->localPosition().y, -64, 0.5);
    EXPECT_NEAR(manager->StackEntries[1]->transform()->localPosition().y, -144, 0.5);
    // Each time-out removes the oldest.
    Post(0x1309);
    ASSERT_EQ(manager->StackEntries.size(), 2u);
    EXPECT_FLOAT_EQ(manager->StackEntryPositions[0].y, -144);
    // The first toast of an empty stack shows at once, without a move.
    Post(0x1309);
    Post(0x1309);
    Post(0x1309);  // harmless on an empty stack
    Post(0x0C02, Value::Text("alone"));
    Frames(3);
    ASSERT_EQ(manager->StackEntries.size(), 1u);
    EXPECT_TRUE(manager->StackEntries[0]->activeSelf());
    EXPECT_EQ(manager->StackEntries[0]->transform()->localPosition(), (engine::Vector3{0, -224, -310}));
}

TEST_F(OpenerTest, PayConfirmationAndSpinnerOpenOnTheirOwnKinds) {
    Post(0x1310);
    ASSERT_TRUE(OpenWithin(75));
    EXPECT_FALSE(manager->WindowExists(82));
    Post(0x1311);
    Frames(2);
    EXPECT_FALSE(manager->WindowExists(75));
}

TEST_F(OpenerTest, TheSpinnerFadesAndClosesItself) {
    auto heroObject = engine::GameObject::Create("Hero");
    auto hero = heroObject->AddComponent<DisplayPixesObject>();
    hero->Id = 77;
    WorldState::Hero = hero;
    Queue(0x8008, Value::Int32(77));  // the hero's own entity id
    ASSERT_TRUE(OpenWithin(82));
    WorldState::Hero = nullptr;
    auto spinner = manager->WindowObject(82)->GetComponent<SpinnerOverlay>();
    ASSERT_TRUE(spinner);
    ASSERT_EQ(spinner->Panels.size(), 3u);
    Step();
    EXPECT_TRUE(manager->Posted_(SpinnerOverlay::AppearedKind));
    Run(0.9, 0.05);
    EXPECT_FLOAT_EQ(spinner->Panels[1]->alpha(), 1.0f);
    Run(0.3, 0.05);
    EXPECT_LT(spinner->Panels[1]->alpha(), 1.0f);
    EXPECT_GT(spinner->Panels[1]->alpha(), 0.0f);
    Run(0.5, 0.05);
    EXPECT_TRUE(manager->Posted_(SpinnerOverlay::CloseKind));
    EXPECT_FALSE(manager->WindowExists(82));
}

TEST_F(OpenerTest, ASpinnerWithoutFadeClosesAtItsFirstFadingFrame) {
    auto object = engine::GameObject::Create("Spinner");
    auto spinner = object->AddComponent<SpinnerOverlay>();
    spinner->Delay = 0.1f;
    spinner->FadeDuration = 0;
    Step();
    manager->posted.clear();
    Run(0.2, 0.05);
    EXPECT_TRUE(manager->Posted_(SpinnerOverlay::CloseKind));
}

// The local peer's content server hands out the window bundles packed from the layouts.
TEST_F(OpenerTest, WindowsLoadFromTheContentServer) {
    const auto content = folder.path() / "content";
    ASSERT_GT(devserver::PackWindowBundles(LayoutFolder(), content), 70);
    devserver::ContentServer server(content);
    ASSERT_NE(server.Start(), 0);
    GameGlobals::PackageDataPath = server.BaseUrl() + devserver::WindowBundleFolder;
    Post(0x0300);
    for (int i = 0; i < 200 && !manager->WindowExists(1); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(manager->WindowExists(1));
    EXPECT_EQ(server.CountRequests("windows/CharacterWindow.window.pack"), 1u);
    // A window the server does not have is undone like any failed load.
    server.Fail("windows/BagWindow.window.pack", 404);
    Post(0x0400);
    for (int i = 0; i < 200 && manager->OpenFlag(4); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(manager->OpenFlag(4));
    EXPECT_EQ(manager->CurrentWindowId, 0);
    server.Stop();
}

}  // namespace
}  // namespace uitest
