// The holders' values at load, which every subsystem relies on before anyone writes them.
#include <gtest/gtest.h>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"

namespace {

TEST(WorldState, ValuesAtLoad) {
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
}

TEST(GameGlobals, ValuesAtLoad) {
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
