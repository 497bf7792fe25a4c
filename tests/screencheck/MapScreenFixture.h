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

class MapScreenTest : public e2e::SceneOnPeer {
protected:
    // The start scene's notice board comes up over the list; a person closes it first. On a busy machine
    // it may come late, so the server is tapped again once it is closed.
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
    }
};

}  // namespace screencheck
