// The map view headless: a map grid from the package and the content server's tiles; a stand-in hero
// walks and the view follows.
#include "core/AppSettings.h"
#include <gtest/gtest.h>

#include "tests/support/base/LogCapture.h"

#include "core/loading/MapGrid.h"
#include "core/map/EntityRegistry.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "platform/base/Timer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "platform/ui/UISprite.h"
#include "scene/DisplayPixesObject.h"
#include "tests/loading/LoadingFixture.h"

namespace {

using engine::Vector3;
using loadingtest::LoadingTest;

// Where the content server keeps the demo map's tiles: below the client's own remote version path.
const std::string RemoteTiles = std::string(AppSettings::RemoteDataPrefix) + "v1/maps/meadow/";

class UiRecorder : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add("OnMessage", &UiRecorder::OnMessage);
    }
    void OnMessage(std::shared_ptr<MessageEnvelope> envelope) { kinds.push_back(envelope->Kind); }
    int Count(int kind) const { return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind)); }
    std::vector<int> kinds;
};

class StandIn : public DisplayPixesObject {
public:
    bool StepIfDue(int32_t) override {
        ++steps;
        return true;
    }
    void PlaceAtCell(int32_t x, int32_t y) {
        CellX = x;
        CellY = y;
        PixelX = x * 48;
        PixelY = y * 32;
    }
    int steps = 0;
};

class MapViewTest : public LoadingTest {
protected:
    MapViewTest() {
        // The test's own cache and data folders; a person's run takes the install's.
        AppSettings::OverrideFolders(cache.string(), generated.package.string());
        GameGlobals::ResourceBaseUrl = server.BaseUrl();
        auto camera = engine::GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>()->SetOrthographicSize(0.5f);
        auto ui = engine::GameObject::Create("UiRoot");
        recorder = ui->AddComponent<UiRecorder>();
        GameGlobals::UiRoot = ui;
        WorldState::ScreenWidth = 800;
        WorldState::ScreenHeight = 480;
        WorldState::MapName = "meadow";
        WorldState::StartPixelX = 10 * 48 + 24;
        WorldState::StartPixelY = 8 * 32 + 16;
        WorldState::MapSwitchNotice = false;
        WorldState::NewCharacter = false;

        auto root = engine::GameObject::Create("Map");
        view = root->AddComponent<MapView>();
        view->TilePrefab = std::make_shared<engine::Prefab>("tile", [] {
            auto tile = engine::GameObject::Create("tile");
            tile->AddComponent<engine::QuadRenderer>();
            return tile;
        });
        view->TileParent = engine::GameObject::Create("Tiles")->transform();
        view->OverviewParent = engine::GameObject::Create("Overview")->transform();
        WorldState::MapView = view;
    }
    ~MapViewTest() override {
        GameGlobals::Session.Set(nullptr);
        WorldState::Reset();
        GameGlobals::UiRoot = nullptr;
        GameGlobals::HudObject = nullptr;
        MapView::CentreX = MapView::CentreY = MapView::HalfWidth = MapView::HalfHeight = 0;
    }

    void EnterMap() {
        Step();  // the view starts: settings copied, subscribed
        loader = std::make_shared<MapGridLoader>();
        loader->Load(*MapGridLoader::PathFor("meadow"));
    }
    // A grid of the given size in cells, as the grid loader announces it.
    void DeliverGrid(int32_t widthCells, int32_t heightCells) {
        auto grid = std::make_shared<MapGrid>();
        grid->Width = widthCells;
        grid->Height = heightCells;
        LoadEvents::RaiseMapGridLoaded(std::make_shared<MessageEnvelope>(MapGridLoader::GridLoadedKind, EnvelopeData(grid)));
    }
    engine::Transform* Tile(int index) { return view->TileParent->GetChild(index).get(); }
    size_t TileRequests() const {
        size_t count = 0;
        for (const auto& r : server.Requests()) count += r.path.rfind(RemoteTiles, 0) == 0 ? 1 : 0;
        return count;
    }

    base::ManualTimerService clock;  // the sessions' timers
    engine::Ref<MapView> view;
    engine::Ref<UiRecorder> recorder;
    std::shared_ptr<MapGridLoader> loader;
};

void ExpectViewVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_F(MapViewTest, OverviewThenTilesAroundTheStartThenTheViewFollowsTheHero) {
    EnterMap();
    EXPECT_EQ(ResourceLoader::VersionFolder, "v1/");
    EXPECT_EQ(GameGlobals::PackageDataPath, generated.package.string());
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);

    ASSERT_TRUE(RunUntil([&] { return view->Overview != nullptr; }));
    EXPECT_EQ(view->TilesPlaced, 0);  // the overview comes first
    EXPECT_EQ(view->LoadState, 1);
    EXPECT_EQ(view->PixelWidth, 2880);
    EXPECT_EQ(view->PixelHeight, 1280);
    EXPECT_EQ(WorldState::MapWidth, 60);
    ASSERT_TRUE(WorldState::MapBlocked);
    EXPECT_TRUE(WorldState::MapBlocked->At(0, 0));
    ExpectViewVector(view->Overview->transform()->localPosition(), {1440, -640, 0});
    ExpectViewVector(view->Overview->transform()->localScale(), {2880, 1280, 1});
    // First placement at the start cell's centre, inside the clamps.
    EXPECT_EQ(MapView::CentreX, 504);
    EXPECT_EQ(MapView::CentreY, 272);
    EXPECT_EQ(MapView::HalfWidth, 400);
    EXPECT_EQ(MapView::HalfHeight, 240);
    ExpectViewVector(view->transform()->localPosition(), {504, -272, 0});

    // The centre tile first, then the 3 x 3 window around it (4 tiles exist there).
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced >= 1; }));
    EXPECT_EQ(server.Requests().at(0).path, RemoteTiles + "00.tile");
    ExpectViewVector(Tile(0)->localPosition(), {512, -512, -0.1f});
    ExpectViewVector(Tile(0)->localScale(), {1024, 1024, 1});
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 4; }));
    EXPECT_EQ(view->TileMarks.size(), 3u);
    EXPECT_EQ(view->TileMarks[2][0], 0);
    EXPECT_EQ(view->TileMarks[1][1], 1);
    EXPECT_TRUE(base::files::Exists(cache / "res/v1/maps/meadow/11.tile"));

    // The map is shown once, 0.3 s after the first tile.
    ASSERT_TRUE(RunUntil([&] { return view->LoadState == 2; }));
    Frames(60);
    EXPECT_EQ(recorder->Count(0x1417), 1);
    EXPECT_EQ(recorder->Count(0x1413), 1);
    EXPECT_EQ(recorder->Count(0x3100), 0);
    EXPECT_EQ(recorder->Count(0x1415), 0);

    // A stand-in hero and another player: the view follows the hero and clamps at the map's edges.
    WorldState::Registry = std::make_shared<EntityRegistry>();
    auto heroObject = engine::GameObject::Create("Hero");
    auto hero = heroObject->AddComponent<StandIn>();
    hero->Kind = DisplayPixesObject::HeroKind;
    hero->PlaceAtCell(20, 20);
    auto other = engine::GameObject::Create("Other")->AddComponent<StandIn>();
    other->Kind = DisplayPixesObject::OtherPlayerKind;
    other->PlaceAtCell(22, 21);
    WorldState::Registry->All = {hero.get(), other.get()};
    WorldState::Hero = hero.get();
    struct Case {
        int cellX, cellY;
        int centreX, centreY;
    };
    const Case cases[] = {{20, 20, 984, 656}, {58, 38, 2480, 1040}, {0, 0, 400, 240}, {30, 2, 1464, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cellX << "," << c.cellY);
        hero->PlaceAtCell(c.cellX, c.cellY);
        Frames(3);
        EXPECT_EQ(MapView::CentreX, c.centreX);
        EXPECT_EQ(MapView::CentreY, c.centreY);
        ExpectViewVector(view->transform()->localPosition(), {static_cast<float>(c.centreX), static_cast<float>(-c.centreY), 0});
    }
    EXPECT_GT(other->steps, 0);
    EXPECT_EQ(WorldState::PlayersInView, 0);  // (22, 21) is outside the view centred at (1464, 240)
    hero->PlaceAtCell(21, 20);
    Frames(3);
    Frames(3);
    EXPECT_EQ(WorldState::PlayersInView, 1);
    ExpectViewVector(other->transform()->localPosition(), {22 * 48, -21 * 32, -21 * 32 / 100.0f});

    // Walking to the far corner loads the last column; its half-resolution tiles are trimmed.
    hero->PlaceAtCell(58, 38);
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 6; }, 600, 0.1));
    for (int i = 0; i < view->TileParent->childCount(); ++i) {
        Vector3 p = Tile(i)->localPosition();
        if (p.x > 2048) {
            EXPECT_FLOAT_EQ(p.x, 2560);
            EXPECT_FLOAT_EQ(Tile(i)->localScale().x, 1024);
        }
        if (p.y < -1024) {
            EXPECT_FLOAT_EQ(p.y, -1152);
            EXPECT_FLOAT_EQ(Tile(i)->localScale().y, 256);
        }
    }
    EXPECT_EQ(TileRequests(), 6u);
    Frames(30, 0.1);
    EXPECT_EQ(view->TilesPlaced, 6);  // a placed tile is never loaded again
    EXPECT_EQ(recorder->Count(0x1417), 1);
}

TEST_F(MapViewTest, CachedTilesAreNotDownloadedAgainAndAFailedTileIsRetried) {
    server.Fail(RemoteTiles + "01.tile", 500);
    EnterMap();
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 3; }, 900));
    // Tried again on later passes.
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests(RemoteTiles + "01.tile") >= 3; }, 900, 0.1));
    // With growing pauses (1, 2, 4, ... s), not on every pass of the loader; and logged once.
    const float since = engine.time().realtimeSinceStartup;
    const size_t asked = server.CountRequests(RemoteTiles + "01.tile");
    RunUntil([] { return false; }, 600, 0.1);
    EXPECT_LE(server.CountRequests(RemoteTiles + "01.tile") - asked, 4u)
        << "in " << engine.time().realtimeSinceStartup - since << " s";
    size_t warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.level != engine::Debug::Level::Info && line.text.find("01.tile") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(view->TileMarks[1][0], 0);  // row 0, column 1
    EXPECT_FALSE(base::files::Exists(cache / "res/v1/maps/meadow/01.tile"));
    server.ClearControls();
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 4; }, 900));

    // Leave the map and enter it again: everything comes from the cache.
    view->Clear();
    Step();
    EXPECT_EQ(view->LoadState, 0);
    EXPECT_EQ(view->TileParent->childCount(), 0);
    const size_t before = TileRequests();
    loader->Load(*MapGridLoader::PathFor("meadow"));
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 8; }, 900));
    EXPECT_EQ(TileRequests(), before);
}

TEST_F(MapViewTest, ATileDownloadThatIsNoTileIsNotKeptInPlaceOfTheTile) {
    const auto served = generated.server / (RemoteTiles + "01.tile");
    const auto good = base::files::ReadAll(served);
    ASSERT_TRUE(good.has_value());
    ASSERT_TRUE(base::files::WriteAtomic(served, "<html>try again later</html>"));
    EnterMap();
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 3; }, 900));
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests(RemoteTiles + "01.tile") >= 2; }, 900, 0.1))
        << "the damaged copy stood in for the tile";
    EXPECT_EQ(view->TileMarks[1][0], 0);
    ASSERT_TRUE(base::files::WriteAtomic(served, *good));
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 4; }, 900, 0.1));
    EXPECT_EQ(base::files::ReadAll(cache / "res/v1/maps/meadow/01.tile"), good);
}

// A cache that cannot take the tiles (here a file where the map's folder belongs, which fails for every
// user): the tiles are shown from their downloads, each fetched once, and the failure is logged once.
TEST_F(MapViewTest, TilesAreShownFromTheirDownloadsWhenTheCacheCannotKeepThem) {
    const auto blocked = cache / "res/v1/maps/meadow";
    base::files::CreateDirectories(blocked.parent_path());
    ASSERT_TRUE(base::files::WriteAtomic(blocked, "not a folder"));
    base::testing::LogCapture log(base::log::Level::Error);
    EnterMap();
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced == 4; }, 900));
    Frames(30, 0.1);
    EXPECT_EQ(view->TilesPlaced, 4);
    EXPECT_EQ(view->TilesShownUnsaved, 4);
    EXPECT_EQ(TileRequests(), 4u) << "no tile is fetched again";
    EXPECT_EQ(log.Count(base::log::Level::Error), 1u);
}

TEST_F(MapViewTest, ASecondGridWithoutAClearReplacesTheLoadRoutine) {
    // 3 x 2 tiles, then a grid of 4 x 1 tiles while the first routine still runs.
    EnterMap();
    ASSERT_TRUE(RunUntil([&] { return view->TilesPlaced >= 1; }));
    auto wide = std::make_shared<MapGrid>();
    wide->Width = 65;
    wide->Height = 10;
    view->OnMapGridLoaded(std::make_shared<MessageEnvelope>(MapView::GridKind, EnvelopeData(wide)));
    const int placed = view->TilesPlaced;
    RunUntil([] { return false; }, 40, 0.1);
    EXPECT_EQ(view->runningCoroutineCount(), 1u);
    EXPECT_EQ(view->PixelWidth, 65 * 48);
    ASSERT_EQ(view->TileMarks.size(), 4u);
    for (const auto& column : view->TileMarks) EXPECT_EQ(column.size(), 1u);
    EXPECT_EQ(view->TileMarks[0][0], 1);
    EXPECT_GT(view->TilesPlaced, placed);
}

TEST_F(MapViewTest, OtherKindsAreIgnoredAndAMapSwitchNoticeShowsOnlyItsEvent) {
    Step();
    view->OnMapGridLoaded(std::make_shared<MessageEnvelope>(0x1002, EnvelopeData(std::make_shared<MapGrid>())));
    Frames(3);
    EXPECT_EQ(view->LoadState, 0);
    EXPECT_EQ(view->runningCoroutineCount(), 0u);

    WorldState::MapSwitchNotice = true;
    view->OnMapShown();
    EXPECT_EQ(recorder->kinds, (std::vector<int>{0x1415}));
    EXPECT_FALSE(WorldState::MapSwitchNotice);
    EXPECT_EQ(view->LoadState, 2);
}

TEST_F(MapViewTest, TheBannerIsBoundSlidesInAndIsRevealed) {
    auto hud = engine::GameObject::Create("Hud");
    hud->transform()->SetParent(GameGlobals::UiRoot->transform());
    GameGlobals::HudObject = hud;
    auto banner = engine::GameObject::Create("MapBanner");
    banner->transform()->SetParent(hud->transform());
    auto sprite = banner->AddComponent<UISprite>();
    banner->SetActive(false);
    auto panelObject = engine::GameObject::Create("MapBannerPanel");
    panelObject->transform()->SetParent(hud->transform());
    auto panel = panelObject->AddComponent<UIPanel>();
    panel->SetClipRange({-100, 0, 300, 40});

    EnterMap();
    ASSERT_TRUE(RunUntil([&] { return view->BannerPanel != nullptr; }));
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(sprite->spriteName(), "map_banner");
    panel->SetClipRange({-30, 0, 300, 40});
    view->DrainQueue();
    EXPECT_FLOAT_EQ(panel->clipRange().x, -10);
    view->DrainQueue();
    EXPECT_FLOAT_EQ(panel->clipRange().x, 10);  // 20 a frame until it reaches 0 or more
    view->DrainQueue();
    EXPECT_FLOAT_EQ(panel->clipRange().x, 10);
    panel->SetClipRange({-100, 0, 300, 40});
    ASSERT_TRUE(RunUntil([&] { return view->LoadState == 2; }));
    EXPECT_FLOAT_EQ(panel->clipRange().x, 0);
    EXPECT_FLOAT_EQ(panel->clipRange().z, 300);
}

TEST_F(MapViewTest, TheMapNameAndTheBarAreShown) {
    auto session = std::make_shared<GameSession>(&clock, ScrambleKeys::Defaults());
    auto info = std::make_shared<InterMapInfo>();
    info->MapName = "north arena";
    info->TextB = "The North Arena";
    session->MapInfo.Set(info);
    auto player = std::make_shared<InterPlayer>();
    player->BarCCurrent = 30;
    player->BarCMax = 120;
    session->SetPlayer(player);
    GameGlobals::Session.Set(session);
    view->MapNameLabel = engine::GameObject::Create("MapName")->AddComponent<UILabel>();
    view->SpecialMapMarker = engine::GameObject::Create("Marker");
    view->SpecialMapMarker->SetActive(false);
    view->BarLabel = engine::GameObject::Create("BarLabel")->AddComponent<UILabel>();
    view->BarObject = engine::GameObject::Create("Bar");
    WorldState::NewCharacter = true;

    EnterMap();
    ASSERT_TRUE(RunUntil([&] { return view->LoadState == 2; }));
    EXPECT_EQ(view->MapNameLabel->text(), "The North Arena");
    EXPECT_TRUE(view->SpecialMapMarker->activeSelf());
    EXPECT_EQ(view->BarLabel->text(), "30/120");
    ExpectViewVector(view->BarObject->transform()->localScale(), {237.5f, 8, 1});
    EXPECT_EQ(recorder->kinds, (std::vector<int>{0x1417, 0x1413, 0x3100}));
}

// The routine's tile grid for maps of several sizes and both tile sizes: a remainder of up to 3 pixels
// gets no tile, so a map of exactly three tiles' width has three columns.
TEST_F(MapViewTest, TheTileGridFollowsTheMapsPixelSizeAndTileSize) {
    struct Case {
        const char* map;
        int32_t widthCells, heightCells;
        size_t columns, rows;
    };
    const Case cases[] = {
        {"meadow", 100, 60, 5, 2},  // 4800 x 1920 pixels in 1024-pixel tiles
        {"hall", 100, 60, 10, 4},   // the same in 512-pixel tiles
        {"meadow", 64, 32, 3, 1},   // 3072 x 1024: exactly three by one
        {"hall", 11, 17, 2, 2},     // 528 x 544: a little over one tile each way
    };
    Step();  // the view starts
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map << " " << c.widthCells << "x" << c.heightCells);
        WorldState::MapName = c.map;
        DeliverGrid(c.widthCells, c.heightCells);
        ASSERT_TRUE(RunUntil([&] { return !view->TileMarks.empty(); }));
        EXPECT_EQ(view->PixelWidth, c.widthCells * 48);
        EXPECT_EQ(view->PixelHeight, c.heightCells * 32);
        EXPECT_EQ(view->TileMarks.size(), c.columns);
        for (const auto& column : view->TileMarks) EXPECT_EQ(column.size(), c.rows);
        view->Clear();  // leaving the map stops its routine
        Step();
    }
}

// A map narrower (and lower) than the view: every entity step centres it, while the routine's first
// placement uses only the two clamps.
TEST_F(MapViewTest, ANarrowMapIsCentredByTheEntityStep) {
    Step();
    DeliverGrid(10, 8);  // 480 x 256 pixels; the half view is 400 x 240
    ASSERT_TRUE(RunUntil([&] { return !view->TileMarks.empty(); }));
    EXPECT_EQ(MapView::HalfWidth, 400);
    EXPECT_EQ(MapView::HalfHeight, 240);
    // The start (504, 272) is above the pixel size less the half size: 480 - 400 and 256 - 240.
    EXPECT_EQ(MapView::CentreX, 80);
    EXPECT_EQ(MapView::CentreY, 16);
    ExpectViewVector(view->transform()->localPosition(), {80, -16, 0});

    WorldState::Registry = std::make_shared<EntityRegistry>();
    auto hero = engine::GameObject::Create("Hero")->AddComponent<StandIn>();
    hero->Kind = DisplayPixesObject::HeroKind;
    WorldState::Registry->All = {hero.get()};
    WorldState::Hero = hero.get();
    for (auto [x, y] : {std::pair{0, 0}, {3, 2}, {9, 7}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        hero->PlaceAtCell(x, y);
        Frames(3);
        EXPECT_EQ(MapView::CentreX, 240);
        EXPECT_EQ(MapView::CentreY, 128);
        ExpectViewVector(view->transform()->localPosition(), {240, -128, 0});
    }
}

TEST(MapViewGeometryTest, TileSizesAndTheViewTest) {
    EXPECT_EQ(MapView::TileSizeFor("hall"), 512);
    EXPECT_EQ(MapView::TileSizeFor("meadow"), 1024);
    MapView::CentreX = 100;
    MapView::CentreY = 100;
    MapView::HalfWidth = 10;
    MapView::HalfHeight = 10;
    EXPECT_TRUE(MapView::IsInView(109, 91));
    EXPECT_FALSE(MapView::IsInView(110, 100));
    EXPECT_FALSE(MapView::IsInView(100, 90));
    MapView::CentreX = MapView::CentreY = MapView::HalfWidth = MapView::HalfHeight = 0;
}

}  // namespace
