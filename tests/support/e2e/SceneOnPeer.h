#pragma once
// The client's own scene (as the executable builds it) against the local peer, for the suites that look
// inside it: the game server with a world scenario, the content server, the web services listing the
// local realm, the generated package and resources, the offscreen capture. A press goes in at a screen
// point; the road a person takes to the map (the login view, a server of the list, the role's Enter) is
// here once. The road test plays through ClientOnPeer instead, which hands out none of this.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/client/GameScene.h"
#include "platform/engine/Vector2.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/e2e/ClientOnPeer.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tests/support/content/GeneratedContent.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/StartupLists.h"

namespace engine {
class Camera;
}

namespace e2e {

// The demo world with each push it times by the clock (delay_ms after its request) that `held` names
// waiting instead for DevServer::Release("<delay> ms"), e.g. "3500 ms": on a busy machine those come
// a step or two later than on an idle one, and the game clock moves by frames, not by that clock.
devserver::Scenario DemoWorldHolding(const std::function<bool(int64_t delayMs)>& held);
// The demo world, its pushes from nine seconds on held (they would come over the window looked at), and
// its view answer without the 0x3391 that names the character first: the function bar's shop then opens
// as a trading character's, in the narrow frame of modes 1 and 2.
devserver::Scenario TraderWorldHolding();

// How a press is made.
struct Touch {
    // The pointer gets there two frames first, so that what it is over is known when it presses.
    bool hoverFirst = false;
    // Frames between the press and the release.
    int heldFrames = 1;
};

struct SceneOptions {
    // The world the game server plays; the demo world when empty.
    std::optional<devserver::Scenario> scenario{};
    // More on the start-up lists than the local realm (a notice board of the test's own).
    std::function<void(devserver::StartupLists&)> lists{};
    ClientOptions client{};
    // Every frame drawn offscreen, for screenshots.
    bool pictures = true;
    // Where Screenshot(name) writes <name>.png; <build>/tests/e2e/screens when empty.
    std::string screens{};
    // Frames drawn before each screenshot.
    int framesBeforeShot = 0;
    Touch touch{};
};

// The road to the map, where the suites' worlds differ.
struct Road {
    // A start-up status over the login view (no server remembered yet) is put away first.
    bool statusFirst = false;
    // The notice board must come up over the server list (otherwise it is closed if it came in time).
    bool boardShows = false;
    // Frames the board is looked at before it is closed.
    int boardFrames = 10;
    // When the board came only after the server was pressed, the server is pressed again once it is closed.
    bool pressAgain = false;
};

class SceneOnPeer : public startuptest::StartupTest {
protected:
    explicit SceneOnPeer(SceneOptions options = {});
    ~SceneOnPeer() override;

    // The interface camera, and a press where it shows the object.
    engine::Camera* UiCamera();
    void Tap(engine::GameObject& object);
    // A press and release at a screen point (pixels from the bottom left).
    void PressAt(engine::Vector2 at);
    // The screen point of a map cell's middle once no part of the interface lies over it (a notice of
    // the demo world's first seconds may stand there a while on a busy machine: a person waits).
    std::optional<engine::Vector2> CellInSight(int x, int y);
    // Frames with the network between them: replies of the peer land while the clock moves.
    void LiveFrames(int n);
    bool GameRequest(uint16_t opcode, size_t count = 1);
    // The first server the start scene lists, once it does.
    engine::GameObject* ListedServer();
    // The notice board put away when it is up.
    void CloseBoard();
    // The frame as it is now, into the file; false where no GL context opens.
    bool Shoot(const std::filesystem::path& file);
    void Screenshot(const std::string& name);

    // The road in its steps, for a suite that looks around between them; each asserts what it waits for.
    void ReachTheLoginView(const Road& road = {});
    void LogIn();
    void CloseTheNotices(const Road& road = {});
    void PickTheServer(const Road& road = {});
    void EnterTheRole();
    // All of it, up to the hero on the map.
    void EnterTheMap(const Road& road = {});

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::optional<render::testing::OffscreenCapture> capture;
    // The pointer of the next frame: moved, pressed, released.
    std::optional<engine::Vector2> move;
    std::optional<engine::Vector2> press;
    bool release = false;

private:
    SceneOptions options_;
};

}  // namespace e2e
