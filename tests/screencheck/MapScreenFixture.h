#pragma once
// The client's scene as the executable builds it, against the local peer's demo world: logged in by the
// road a person takes (the SDK's login view, a server picked, a role entered) and on the map with its
// heads-up display, an 800 x 480 screen and the offscreen capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/render/Camera.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"

namespace screencheck {

namespace fs = std::filesystem;

// The demo world's pushes timed nine seconds and more after entry (the new-function guide, the gold
// and its toast, the countdown banner) wait for a test's release: by the clock they came before the map
// screen was looked at only on a busy machine, over whatever was being looked at.
class MapScreenTest : public e2e::SceneOnPeer {
protected:
    MapScreenTest() : SceneOnPeer({.scenario = e2e::DemoWorldHolding([](int64_t delayMs) { return delayMs >= 9000; })}) {}

    // The start scene's notice board comes up over the list; a person closes it first. On a busy machine
    // it may come late, so the server is tapped again once it is closed.
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
    }
};

}  // namespace screencheck
