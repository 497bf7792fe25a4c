#pragma once
// The client's scene as the executable builds it, against the local peer's demo world: logged in by the
// road a person takes (the SDK's login view, a server picked, a role entered) and on the map with its
// heads-up display, an 800 x 480 screen and the offscreen capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/render/Camera.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"

namespace screencheck {

namespace fs = std::filesystem;

// The demo world with the pushes it times for nine seconds and more after entry (the new-function
// guide, the gold and its toast, the countdown banner) held until a test releases them by their time
// ("9000 ms"): by the clock they came before the map screen was looked at only on a busy machine, over
// whatever was being looked at.
inline devserver::Scenario WorldHoldingItsLatePushes() {
    devserver::Scenario world = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    for (auto& push : world.pushes)
        if (push.delayMs >= 9000) push = {.release = std::to_string(push.delayMs) + " ms", .body = push.body};
    return world;
}

class MapScreenTest : public e2e::SceneOnPeer {
protected:
    MapScreenTest() : SceneOnPeer({.scenario = WorldHoldingItsLatePushes()}) {}

    // The start scene's notice board comes up over the list; a person closes it first. On a busy machine
    // it may come late, so the server is tapped again once it is closed.
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
    }
};

}  // namespace screencheck
