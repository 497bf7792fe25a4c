// The map window in the demo world, as a player meets it: the corner map's map button opens it, its list
// names the map's NPC and exits that the server sent, and a press on an exit walks the hero there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"
#include "windows/target/MapWindow.h"

namespace {

class MapPlacesTest : public e2e::SceneOnPeer {};

TEST_F(MapPlacesTest, TheMapWindowListsTheDemoWorldsPlacesAndWalksToOne) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    LiveFrames(20);
    engine::Ref<engine::GameObject> button = engine::GameObject::Find("FeatureC");
    ASSERT_TRUE(button) << "the corner map's map button";
    Tap(*button);
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(40); })) << "the map window";
    auto window = scene.manager->WindowObject(40)->GetComponent<MapWindow>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(RunUntil([&] { return window->Items.size() == 3; })) << window->Items.size() << " places";
    LiveFrames(10);
    std::vector<std::string> listed;
    for (auto& item : window->Items) listed.push_back(item->GetComponent<MapPlaceItem>()->Label->text());
    EXPECT_EQ(listed, (std::vector<std::string>{"Elder", "forest", "village"}));
    Screenshot("map_places");

    const size_t steps = game.CountRequests(0x34C5);
    Tap(*window->Items[2]);
    EXPECT_TRUE(RunUntil([&] { return game.CountRequests(0x34C5) > steps; })) << "the hero walks towards the village exit";
}

}  // namespace
