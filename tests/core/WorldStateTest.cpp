// The holders' values at load, which every subsystem relies on before anyone writes them, and which a
// client scene built after another one starts from again (the holders' reset).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "scene/EntityActions.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "scene/SheetSprites.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "ui/StartupFlowBase.h"

namespace {

// Other suites of the process may have played a scene before: the reset brings back the values at load.
TEST(WorldState, ValuesAtLoad) {
    WorldState::ScreenWidth = 960;
    WorldState::ScreenHeight = 640;
    WorldState::MapWidth = WorldState::MapHeight = 12;
    WorldState::MapBlocked = std::make_shared<CellGrid<bool>>(2, 2);
    WorldState::MapMarked = std::make_shared<CellGrid<int32_t>>(2, 2);
    WorldState::MapOutsideValue = 1000;
    WorldState::PendingActionId = 0;
    WorldState::NameplatesShown = WorldState::MarkersShown = false;
    WorldState::CameraZoom = 2.0f;
    WorldState::VisibleLimit = 50;
    WorldState::ShowQuality3 = true;
    WorldState::PathList = {{1, 2}};
    WorldState::Registry = std::make_shared<EntityRegistry>();
    WorldState::ReloginPending = true;
    WorldState::FlowStage = 5;
    WorldState::SceneReady = true;
    WorldState::AccountId = "alice";
    WorldState::Reset();

    EXPECT_EQ(WorldState::ScreenWidth, 800);
    EXPECT_EQ(WorldState::ScreenHeight, 480);
    EXPECT_EQ(WorldState::MapWidth, 256);
    EXPECT_EQ(WorldState::MapHeight, 256);
    EXPECT_EQ(WorldState::MapBlocked, nullptr);
    EXPECT_EQ(WorldState::MapMarked, nullptr);
    EXPECT_EQ(WorldState::MapOutsideValue, 0);
    EXPECT_EQ(WorldState::PendingActionId, -1) << "none, not 0";
    EXPECT_TRUE(WorldState::NameplatesShown);
    EXPECT_TRUE(WorldState::MarkersShown);
    EXPECT_FLOAT_EQ(WorldState::CameraZoom, 1.0f);
    EXPECT_EQ(WorldState::VisibleLimit, 0);
    EXPECT_FALSE(WorldState::ShowQuality1 || WorldState::ShowQuality2 || WorldState::ShowQuality3 ||
                 WorldState::ShowQuality4 || WorldState::ShowQuality5);
    EXPECT_TRUE(WorldState::PathList.empty());
    EXPECT_EQ(WorldState::Registry, nullptr);
    // The start-up's steps: no reconnect under way, the login screen's stage, no map, no account.
    EXPECT_FALSE(WorldState::ReloginPending);
    EXPECT_EQ(WorldState::FlowStage, 0);
    EXPECT_FALSE(WorldState::SceneReady);
    EXPECT_TRUE(WorldState::AccountId.empty());
}

TEST(GameGlobals, ValuesAtLoad) {
    const auto images = GameGlobals::Images;
    GameGlobals::TwoTextRequestValue = 7;
    GameGlobals::ServerHost = "10.0.0.1";
    GameGlobals::ServerPort = 4000;
    GameGlobals::IconTextureFormat = 4;
    GameGlobals::LoginSignatureSuffix = "secret";
    GameGlobals::Images->PendingAddresses.push_back("icons/1.png");
    GameGlobals::Images->PendingRequests.push_back(std::make_shared<ImageRequest>());
    GameGlobals::Reset();
    EXPECT_EQ(GameGlobals::Images, images) << "the cache lives for the whole run";
    EXPECT_TRUE(GameGlobals::ServerHost.empty());
    EXPECT_TRUE(GameGlobals::LoginSignatureSuffix.empty());

    EXPECT_EQ(GameGlobals::Session.Get(), nullptr);
    EXPECT_EQ(GameGlobals::TwoTextRequestValue, 100);
    EXPECT_EQ(GameGlobals::ServerPort, 0);
    EXPECT_EQ(GameGlobals::IconTextureFormat, 0);
    // The image cache exists from the start, empty, for every window and the scene to reach.
    ASSERT_NE(GameGlobals::Images, nullptr);
    EXPECT_TRUE(GameGlobals::Images->PendingAddresses.empty());
    EXPECT_TRUE(GameGlobals::Images->PendingRequests.empty());
    EXPECT_EQ(GameGlobals::Images->shared_from_this(), GameGlobals::Images) << "owned as completions expect";
}

// The teardown's resets, one row a holder: fields written through the names the code uses (which must
// reach the holder's record), and after the reset the record equals a new one, field by field, so that
// nothing of the old scene is left in any field, whichever class names it.
struct HolderRow {
    const char* holder;
    std::function<void()> dirty;
    std::function<void()> reset;
    std::function<bool()> clean;
};

TEST(HolderReset, EveryFieldGoesBackToItsValueAtLoad) {
    PathFinder* const anyFinder = reinterpret_cast<PathFinder*>(&WorldState::Shared);  // never followed
    const HolderRow rows[] = {
        {"world state",
         [&] {
             WorldState::ScreenWidth = 1;
             WorldState::MapName = "town";
             WorldState::MapMarked = std::make_shared<CellGrid<int32_t>>(2, 2);
             WorldState::PathMarkerPosition = {3, 4, 0};
             WorldState::ActivePathFinder = anyFinder;
             WorldState::TravelTrail = {"forest"};
             WorldState::CollectTargetId = 9;
             WorldState::MapTransition = true;
             WorldState::ServerTextB = "b";
         },
         [] { WorldState::Reset(); }, [] { return WorldState::Shared == WorldStateFields{}; }},
        {"globals",
         [] {
             GameGlobals::LocalCacheFolder = "/tmp/cache";
             GameGlobals::IconTextureFormat = 4;
             GameGlobals::LastPrivateTarget = "Brina";
             GameGlobals::ChatChannel = 2;
             GameGlobals::TwoTextRequestValue = 7;
         },
         [] { GameGlobals::Reset(); }, [] { return GameGlobals::Shared == GameGlobalsFields{}; }},
        {"map scene",
         [] {
             SceneController::UiScale = 0.5f;
             SceneController::StatusEffectName = "burn";
             SceneController::EnterTime = std::chrono::system_clock::now();
             EffectObjectDriver::All.emplace_back();
             ActorFrameEffect::SharedSheet = std::make_shared<FrameSheetHandle>(nullptr, "fxdead", nullptr, false);
             PlayerActor::DirectionHeld = true;
         },
         [] { SceneController::ResetShared(); }, [] { return SceneShared == SceneSharedFields{}; }},
        {"interface",
         [] {
             MainUiManager::PrivilegeSeconds = 30;
             MainUiManager::ScaleMin = 0.5f;
             TaskManagerBase::LinkPending = true;
             HudPopupsBase::PopupBusy = true;
             HudOverlayBase::PendingState = 1;
             StartupFlowBase::ZoomActive = true;
         },
         [] { MainUiManager::ResetShared(); }, [] { return UiShared == UiSharedFields{}; }},
    };
    for (const HolderRow& row : rows) {
        row.dirty();
        ASSERT_FALSE(row.clean()) << row.holder << ": the names write the record";
        row.reset();
        EXPECT_TRUE(row.clean()) << row.holder;
    }
    EXPECT_EQ(WorldState::ActivePathFinder, nullptr);
    EXPECT_EQ(GameGlobals::TwoTextRequestValue, 100);
    EXPECT_FLOAT_EQ(SceneController::UiScale, 0.0f);
    EXPECT_TRUE(EffectObjectDriver::All.empty());
    EXPECT_FLOAT_EQ(MainUiManager::ScaleMin, 0.8f);
    EXPECT_FLOAT_EQ(MainUiManager::ScaleMax, 1.3f);
}

TEST(CellGrid, ReadsOutsideGiveTheFallback) {
    CellGrid<int32_t> grid(3, 2, 7);
    grid.Set(2, 1, 9);
    grid.Set(3, 0, 5);  // outside: ignored
    EXPECT_EQ(grid.At(2, 1), 9);
    EXPECT_EQ(grid.At(0, 0), 7);
    EXPECT_EQ(grid.At(3, 0, -1), -1);
    EXPECT_EQ(grid.At(-1, 0, -1), -1);
    EXPECT_EQ(CellGrid<bool>(-4, 5).Width(), 0);
}

}  // namespace
