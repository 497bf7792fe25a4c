/*
 * Builds the game's scene in the test's process against local servers and plays it through screen
 * presses. The constructor starts the servers, writes their addresses into the lists and settings,
 * lays out the data folders and only then builds the scene; the destructor undoes this and empties
 * the globals. Presses wait in move, press and release until the input source hands them to the
 * next frame. The road steps alternate such presses with RunUntil waits, and each step relies on
 * the state the one before it reached.
 */
#include "tests/support/e2e/SceneOnPeer.h"

#include <cstdlib>
#include <iostream>

#include "app/client/ClientSettings.h"
#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "platform/base/Settings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "tests/support/e2e/PeerWorld.h"
#include "ui/MainUiManager.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The web services as scripts/run starts them: they sign with the peer's own default text.
devserver::WebServices::Options DemoPeer() {
    devserver::WebServices::Options options = startuptest::PeerOptions();
    options.loginSignKey = devserver::WebServices::Options{}.loginSignKey;
    return options;
}

}  // namespace

// Only pushes with a positive delay and no release name of their own are offered to `held`. A held
// push of 3500 ms becomes one released by "3500 ms"; it keeps its body, and its other fields, the
// delay among them, return to their defaults.
void HoldTimedPushes(devserver::Scenario& world, const std::function<bool(int64_t delayMs)>& held) {
    for (auto& push : world.pushes)
        if (push.release.empty() && push.delayMs > 0 && held(push.delayMs))
            push = {.release = std::to_string(push.delayMs) + " ms", .body = push.body};
}

devserver::Scenario DemoWorldHolding(const std::function<bool(int64_t delayMs)>& held) {
    devserver::Scenario world = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    HoldTimedPushes(world, held);
    return world;
}

devserver::Scenario TraderWorldHolding() {
    devserver::Scenario world = DemoWorldHolding([](int64_t delayMs) { return delayMs >= 9000; });
    AsATrader(world);
    return world;
}

// Cuts the first message off the 0x3390 reply: with ends at 12 and 40, bytes 12 to 39 stay. A
// reply of fewer than two messages is left alone and gives false.
bool AsATrader(devserver::Scenario& world) {
    devserver::FrameBody& reply = world.replies[0x3390];
    if (reply.messageEnds.size() < 2) return false;
    const size_t from = reply.messageEnds[0];
    reply = devserver::Bytes(reply.begin() + static_cast<std::ptrdiff_t>(from), reply.end());
    return true;
}

// Members are built in the header's order, so the content is generated before its server takes it.
// The scenario is moved into the game server before the other options move into options_, so
// options_.scenario is not to be read afterwards.
SceneOnPeer::SceneOnPeer(SceneOptions options)
    : StartupTest(DemoPeer()),
      generated(contentgen::testing::GenerateCopy(folder.path() / "content")),
      content(generated.server),
      game(PeerWorld(std::move(options.scenario), [this](const std::string& ticket) { return web.IsIssuedTicket(ticket); })),
      options_(std::move(options)) {
    // No sound card on a test machine: the clips play to SDL's silent driver, as headless runs do.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Screen::SetResolution(800, 480);
    ResourceLoader::ResetForTests();
    // Both servers start here because the realm list and the settings below are filled from their
    // port and address.
    EXPECT_NE(content.Start(), 0);
    EXPECT_NE(game.Start(), 0);
    ListLocalRealm(web, game.Port(),
                   options_.client.listedContentBase.empty() ? content.BaseUrl() : options_.client.listedContentBase);
    // Runs after the local realm is listed, so the test's own changes are applied on top of it.
    if (options_.lists) options_.lists(web.Lists());
    // The client's settings are those scripts/run gives it (its three addresses and the peer's signing
    // text), and what it derives from them; none of the start-up suites' own.
    base::settings::ResetForTest();
    GameGlobals::LoginServiceUrl.clear();
    GameGlobals::LoginSignatureSuffix.clear();
    Set(std::string(client::ServerSetting), "127.0.0.1:" + std::to_string(game.Port()));
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    // The unreachable-service suites point the client's web address at a port nobody listens on.
    Set(std::string(client::WebSetting), options_.client.webUnreachable ? closed : web.BaseUrl());
    // This stays the test's own content server even when listedContentBase puts another address in
    // the start-up lists.
    Set(std::string(client::ContentSetting), content.BaseUrl());
    Set(std::string(AppSettings::SignKeySetting), options_.client.loginSignature);
    client::ClientSettings settings;
    std::string problem;
    EXPECT_TRUE(client::ReadClientSettings(settings, &problem)) << problem;
    // Needs settings.web as ReadClientSettings filled it; the derived values go into the same
    // store through Set.
    client::DeriveWebSettings(settings.web, [](std::string_view key, const std::string& value) { Set(std::string(key), value); });

    // The package data: the generated package beside the built window bundles.
    const fs::path package = generated.package;
    // A built bundle replaces a generated file of the same name. copy_file takes regular files
    // only, so a subfolder in the bundle directory would make this throw.
    for (const auto& entry : fs::directory_iterator(WINDOW_BUNDLE_DIR))
        fs::copy_file(entry.path(), package / entry.path().filename(), fs::copy_options::overwrite_existing);
    // The sound clips, where the client finds its resources (as scripts/run lays them out).
    const fs::path resources = fs::path(engine::Application::dataPath()) / "Resources";
    fs::create_directories(resources);
    fs::copy(generated.resources, resources, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path cache = folder.path() / "cache";
    fs::create_directories(cache);
    ResourceLoader::CacheDirectory = (cache / "res").string();
    fs::create_directories(ResourceLoader::CacheDirectory);
    // The test's own cache and data folders; a person's run takes the install's.
    AppSettings::OverrideFolders(cache.string(), package.string());

    // Without a GL context the suite still runs: the reason is printed and Shoot returns false
    // from then on.
    if (options_.pictures) {
        capture.emplace(engine);
        if (!capture->Ready()) std::cerr << "no screenshots: " << capture->Reason() << "\n";
    }
    // Each request is used up by one frame. A press moves the pointer too, so it lands right
    // without a hover, and release comes last so that a press and release due in the same frame
    // stay in that order.
    engine.SetInputSource([this](engine::InputState& input) {
        if (move) input.MoveMouse(*move), move.reset();
        if (press) input.MoveMouse(*press), input.PressMouse(0), press.reset();
        if (release) input.ReleaseMouse(0), release = false;
    });

    // The start-up suites' recording root gives way to the game's own.
    engine::Object::Destroy(GameGlobals::UiRoot);
    client::RegisterClientAssets();
    scene = client::BuildGameScene(settings, 480);
    Step();
}

// The scene is torn down while the engine and servers still exist. The WorldState and
// ResourceLoader values are global and outlive the fixture, so they are reset for the next test in
// this process.
SceneOnPeer::~SceneOnPeer() {
    if (HasFailure())
        for (const auto& line : log.lines()) std::cerr << "log: " << line.text << "\n";
    client::TearDownGameScene(scene);
    capture.reset();
    engine.Shutdown();
    game.Stop();
    content.Stop();
    WorldState::ClearMap(false);
    WorldState::ReleaseScene(false);
    WorldState::Registry.reset();
    WorldState::SceneReady = false;
    WorldState::FlowStage = 0;
    ResourceLoader::ResetForTests();
}

engine::Camera* SceneOnPeer::UiCamera() {
    return scene.uiRoot->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>().get();
}

void SceneOnPeer::Tap(engine::GameObject& object) {
    const engine::Vector3 at = UiCamera()->WorldToScreenPoint(object.transform()->position());
    PressAt({at.x, at.y});
}

// Cell (10, 5) gives the local point (500, -170): cells are 48 by 32 and rows run downwards. The
// screen point is worked out anew at each check, so it follows a moving camera; nullopt means the
// wait ended without a clear view.
std::optional<engine::Vector2> SceneOnPeer::CellInSight(int x, int y) {
    const engine::Vector3 cell{static_cast<float>(x * 48 + 20), -static_cast<float>(y * 32 + 10), 0};
    engine::Vector3 p;
    if (!RunUntil([&] {
            if (!GameGlobals::WorldRoot || !engine::Camera::main()) return false;
            p = engine::Camera::main()->WorldToScreenPoint(GameGlobals::WorldRoot->transform()->TransformPoint(cell));
            return !UICamera::IsOverInterface({p.x, p.y});
        }))
        return std::nullopt;
    return engine::Vector2{p.x, p.y};
}

// With the default touch this takes two frames, one pressed and one released; hoverFirst adds two
// before them. With heldFrames at 0, press and release reach the same frame.
void SceneOnPeer::PressAt(engine::Vector2 at) {
    if (options_.touch.hoverFirst) {
        move = at;
        Step();
        Step();
    }
    press = at;
    for (int i = 0; i < options_.touch.heldFrames; ++i) Step();
    release = true;
    Step();
}

// The check fails n times and passes on the next, so for 60 it is the 61st that ends the wait.
void SceneOnPeer::LiveFrames(int n) {
    int frames = 0;
    RunUntil([&] { return ++frames > n; });
}

bool SceneOnPeer::GameRequest(uint16_t opcode, size_t count) {
    return RunUntil([&] { return game.CountRequests(opcode) >= count; });
}

// Null until window 36, its panel and the grid exist. Children that are inactive or carry no
// record are passed over.
engine::GameObject* SceneOnPeer::ListedServer() {
    auto window = scene.manager->WindowObject(36);
    auto panel = window ? window->GetComponent<ServerListPanel>() : engine::Ref<ServerListPanel>();
    if (!panel || !panel->Grid) return nullptr;
    for (engine::Transform* child : panel->Grid->transform()->children())
        if (auto item = child->gameObject()->GetComponent<ServerListItem>(); item && item->Record && child->gameObject()->activeSelf())
            return child->gameObject();
    return nullptr;
}

// Does nothing when the board is missing or hidden, so the road steps can call it whenever a board
// might have come up.
void SceneOnPeer::CloseBoard() {
    auto board = scene.flow->Board;
    if (board && board->Board && board->Board->activeSelf()) Tap(*board->Board->transform()->Find("Close")->gameObject());
}

bool SceneOnPeer::Shoot(const fs::path& file) {
    if (!capture || !capture->Ready()) return false;
    Frames(options_.framesBeforeShot);
    std::string error;
    const bool saved = capture->Save(file.string(), &error);
    EXPECT_TRUE(saved) << error;
    return saved;
}

void SceneOnPeer::Screenshot(const std::string& name) {
    Shoot(fs::path(options_.screens.empty() ? E2E_SCREENSHOT_DIR : options_.screens) / (name + ".png"));
}

// Without statusFirst the login view must already be up after these frames; with it, the view is
// waited for once OK is pressed.
void SceneOnPeer::ReachTheLoginView(const Road& road) {
    Frames(62);
    if (road.statusFirst && scene.flow->StatusBox && scene.flow->StatusBox->activeSelf()) {
        Tap(*scene.flow->StatusBox->transform()->Find("OK")->gameObject());
        ASSERT_TRUE(RunUntil([] { return native::VrPlatform::defaultVrPlatform().LoginView() != nullptr; }));
        Frames(5);
    }
    ASSERT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView()) << "the SDK's login view";
}

void SceneOnPeer::LogIn() {
    TypeLogin("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return ListedServer() != nullptr; })) << "the server list";
}

void SceneOnPeer::CloseTheNotices(const Road& road) {
    const auto up = [&] { return scene.flow->Board && scene.flow->Board->Board->activeSelf(); };
    if (road.boardShows) {
        ASSERT_TRUE(RunUntil(up)) << "the notice board";
    } else {
        // The result is dropped on purpose: a board that never comes only costs the wait, and
        // CloseBoard then has nothing to do.
        RunUntil(up);
    }
    Frames(road.boardFrames);
    CloseBoard();
}

void SceneOnPeer::PickTheServer(const Road& road) {
    const auto roles = [&] { return scene.manager->WindowExists(32); };
    Tap(*ListedServer());
    // The first press may have gone to a board lying over the list. The server is looked up again
    // because the list may have changed during the wait.
    if (road.pressAgain && !RunUntil(roles)) {
        CloseBoard();
        if (engine::GameObject* server = ListedServer()) Tap(*server);
    }
    ASSERT_TRUE(GameRequest(0x3000)) << "login request";
    ASSERT_TRUE(GameRequest(0x3010)) << "role list request";
    ASSERT_TRUE(RunUntil(roles)) << "role selection";
}

void SceneOnPeer::EnterTheRole() {
    // Gives a late notice board time to appear, so that it is closed before Enter is pressed.
    LiveFrames(60);
    CloseBoard();
    auto enter = scene.manager->WindowObject(32)->transform()->Find("Options/Enter");
    ASSERT_TRUE(enter) << "the enter button";
    Tap(*enter->gameObject());
    ASSERT_TRUE(RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; }))
        << "the map is entered";
}

// A failed ASSERT leaves only the step it stands in, so each step is wrapped to stop the road
// here. Otherwise PickTheServer would dereference a null ListedServer after a failed login.
void SceneOnPeer::EnterTheMap(const Road& road) {
    ASSERT_NO_FATAL_FAILURE(ReachTheLoginView(road));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseTheNotices(road));
    ASSERT_NO_FATAL_FAILURE(PickTheServer(road));
    EnterTheRole();
}

}  // namespace e2e
