#pragma once
// The client's scene against the local peer in this process, on the software rasteriser
// (SDL_VIDEODRIVER=offscreen where there is no GPU), frames shown as the executable shows them; shared
// by the end-to-end benchmarks. Each benchmark executable defines BenchWorld(), the world the peer's
// game server plays.
#include <malloc.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "app/client/ClientProcess.h"
#include "app/client/ClientSettings.h"
#include "app/client/GameScene.h"
#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/base/Settings.h"
#include "platform/base/Thread.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/FramePacer.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/native/VrLoginView.h"
#include "platform/native/VrPlatform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Blit.h"
#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/Letterbox.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UIInput.h"
#include "protocol/GameSession.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "startup/native/IZENTUConector.h"
#include "tests/support/base/ChildProcess.h"
#include "tests/support/render/GlTestDevice.h"
#include "ui/MainUiManager.h"

namespace benchdemo {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The world scenario (JSON text) the benchmark's peer serves; defined by each benchmark executable.
std::string BenchWorld();

// The text after `prefix` on the first line of the file that starts with it.
inline std::string AfterPrefix(const fs::path& file, const std::string& prefix) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

// The peer's process, stopped on the way out of a run that ends on a signal (an abort or a fault of
// the benchmark, or Ctrl-C), where no destructor runs.
inline std::atomic<pid_t> PeerPid{0};
inline void StopPeerOnSignal(int signal) {
    const pid_t pid = PeerPid.exchange(0);
    if (pid > 0) ::kill(pid, SIGTERM);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The peer, once for the whole run and in processes of its own (as scripts/run starts it), so this
// process's memory is the client's: the game server with the benchmark's world, the web services with the
// demo account listing the suites' one realm (devserver::ListLocalRealm), the content server with a
// generated content set and the window bundles.
struct Peer {
    Peer() : root(fs::temp_directory_path() / ("cellrealm-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(root);
        testsupport::ChildProcess contentgen({CONTENTGEN_EXE, (root / "content").string()});
        if (contentgen.Wait(std::chrono::seconds(60)) != 0) return;
        std::ofstream(root / "world.json") << BenchWorld();
        testsupport::ChildProcess::Options options;
        options.output = (root / "devserver.log").string();
        server.emplace(std::vector<std::string>{DEVSERVER_EXE, "--port", "0", "--web-port", "0", "--account", "demo:demo-pass:1001",
                                                "--content", (root / "content" / "server").string(), "--content-port", "0",
                                                "--layouts", LAYOUTS_DIR, "--scenario", (root / "world.json").string(), "--quiet"},
                       options);
        PeerPid = server->Pid();
        for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGTERM, SIGHUP}) ::signal(signal, StopPeerOnSignal);
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (server->Running() && Clock::now() < giveUp && AfterPrefix(root / "devserver.log", "devserver content on ").empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string game = AfterPrefix(root / "devserver.log", "devserver listening on 127.0.0.1:");
        web = AfterPrefix(root / "devserver.log", "devserver web services on ");
        content = AfterPrefix(root / "devserver.log", "devserver content on ");
        gamePort = static_cast<uint16_t>(std::atoi(game.c_str()));
        package = root / "content" / "package";
        for (const auto& entry : fs::directory_iterator(WINDOW_BUNDLE_DIR))
            fs::copy_file(entry.path(), package / entry.path().filename(), fs::copy_options::overwrite_existing);
        if (!web.empty()) client::DeriveWebSettings(web);
    }
    ~Peer() {
        PeerPid = 0;
        server.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    bool Ready() const { return gamePort != 0 && !web.empty() && !content.empty(); }

    fs::path root, package;
    std::optional<testsupport::ChildProcess> server;
    uint16_t gamePort = 0;
    std::string web, content;
};

inline Peer& SharedPeer() {
    static Peer peer;
    return peer;
}

// Where a client draws: the process's one offscreen device, kept from client to client (its programs
// built once), or a device of the client's own, opened with it and closed at its teardown as the
// executable's window is, so that the driver's context, programs and texture storage go with it.
enum class DeviceUse { Shared, Own };

// One client: a fresh engine, folders and scene, frames shown as the executable shows them.
class Client {
public:
    explicit Client(DeviceUse use = DeviceUse::Shared) : peer(SharedPeer()), folder(peer.root / ("client-" + std::to_string(count++))) {
        // As the executable's main sets them.
        client::SetAllocatorThresholds();
        fs::create_directories(folder / "cache" / "res");
        // The sound clips where the client finds its resources, as scripts/run lays them out.
        fs::create_directories(folder / "install");
        std::error_code copied;
        fs::copy(peer.root / "content" / "resources", folder / "install" / "Resources", fs::copy_options::recursive, copied);
        engine::Application::SetDataPath((folder / "install").string());
        engine::Application::SetPersistentDataPath((folder / "data").string());
        engine::Application::SetTemporaryCachePath((folder / "cache").string());
        engine::PlayerPrefs::SetFile(folder / "data" / "prefs.json");
        engine::Random::InitState(1234);
        IZENTUConector::sharedInstance().ResetForTests();
        native::VrPlatform::defaultVrPlatform().ResetForTests();
        engine::Screen::SetResolution(800, 480);
        ResourceLoader::ResetForTests();
        ResourceLoader::CacheDirectory = (folder / "cache" / "res").string();
        // As scripts/run gives it: the peer's default signing text.
        client::OverrideSetting(AppSettings::SignKeySetting, "k3y");
        // The test's own cache and data folders; a person's run takes the install's.
        AppSettings::OverrideFolders((folder / "cache").string(), peer.package.string());
        if (use == DeviceUse::Own) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            ownDevice = render::testing::OpenOffscreenDevice(client::ClientWindowOptions(800, 480, true));
            if (ownDevice) render::SetCurrentDevice(ownDevice.get());
            gl = ownDevice.get();
        } else {
            gl = render::testing::SharedOffscreenDevice(client::ClientWindowOptions(800, 480, true));
        }
        if (gl) {
            screen = std::make_shared<render::Texture>(
                render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
            screen->SetFilter(render::FilterMode::Bilinear);
            engine::RenderSystem::SetScreenTarget(screen);
            engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        }
        engine.SetInputSource([this](engine::InputState& input) {
            if (press) input.MoveMouse(*press), input.PressMouse(0), press.reset(), release = true;
            else if (release) input.ReleaseMouse(0), release = false;
        });
        client::ClientSettings settings;
        settings.server = {"127.0.0.1", peer.gamePort};
        settings.web = peer.web;
        settings.content = peer.content;
        client::RegisterClientAssets();
        scene = client::BuildGameScene(settings, 480);
        last = Clock::now();
    }
    ~Client() {
        client::TearDownGameScene(scene);
        engine.Shutdown();
        if (gl) engine::RenderSystem::SetScreenTarget(nullptr);
        screen.reset();
        WorldState::ClearMap(false);
        WorldState::ReleaseScene(false);
        WorldState::Registry.reset();
        WorldState::SceneReady = false;
        WorldState::FlowStage = 0;
        GameGlobals::UiRoot = {};
        GameGlobals::ServerHost.clear();
        ResourceLoader::ResetForTests();
        native::VrPlatform::defaultVrPlatform().ResetForTests();
        IZENTUConector::sharedInstance().ResetForTests();
        std::error_code ec;
        fs::remove_all(folder, ec);
        // Last: what the teardown freed reached the device first (textures made again on a later device).
        ownDevice.reset();
    }

    // One frame of dt seconds (real time since the last frame when dt is 0), shown in the window.
    void Frame(double dt = 0) {
        const auto now = Clock::now();
        if (dt <= 0) dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        engine.Step(dt);
        if (!gl) return;
        // As the executable: a frame not drawn again for being unchanged is not shown again.
        if (engine::RenderSystem::LastFrameKept() && Clock::now() - shownAt < std::chrono::seconds(1)) return;
        // A frame left out while the rasteriser still drew the one before has no picture to show.
        if (engine::RenderSystem::PictureBehind()) return;
        shownAt = Clock::now();
        const render::IntRect box = render::Letterbox(gl->ScreenWidth(), gl->ScreenHeight(), 800, 480);
        gl->SetTarget(0, {0, 0, gl->ScreenWidth(), gl->ScreenHeight()});
        gl->Clear(true, {0, 0, 0, 1}, true);
        render::BlitToViewport(*gl, screen.get(), box, nullptr, 0, nullptr);
        gl->Present();
    }
    // One frame as the executable's real-time loop runs it: stepped by the time since the last, then the
    // wait that holds the game's rate (the map's 45 a second, never over 60). The seconds it took before
    // that wait.
    double PacedFrame(engine::FramePacer& pacer) {
        auto seconds = [](Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); };
        const auto begin = Clock::now();
        pacer.BeginFrame(seconds(begin));
        Frame();
        const auto end = Clock::now();
        const int fps = engine::FramePacer::FrameRate(engine::Application::targetFrameRate(), 60);
        const double wait = pacer.WaitAfterFrame(seconds(end), fps);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        return std::chrono::duration<double>(end - begin).count();
    }
    // Real-time frames until done holds; false after 30 s.
    bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (!done() && Clock::now() < giveUp) {
            engine::WWW::Pump().WaitForActivity(1);
            Frame();
        }
        return done();
    }
    bool LoginViewShown() { return static_cast<bool>(native::VrPlatform::defaultVrPlatform().LoginView()); }
    void TypeLogin() {
        auto view = native::VrPlatform::defaultVrPlatform().LoginView();
        auto login = view->GetComponent<native::VrLoginView>();
        for (auto [input, text] : {std::pair{login->AccountInput, "demo"}, std::pair{login->PasswordInput, "demo-pass"}}) {
            input->SetText("");
            input->SetSelected(true);
            input->OnInput(text);
            input->SetSelected(false);
        }
        view->transform()->Find("Login")->gameObject()->SendMessage("OnClick");
    }
    engine::Vector2 ScreenPoint(engine::GameObject& object) {
        auto camera = scene.uiRoot->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>();
        const engine::Vector3 at = camera->WorldToScreenPoint(object.transform()->position());
        return {at.x, at.y};
    }
    void Tap(engine::GameObject& object) { press = ScreenPoint(object); }
    engine::GameObject* ListedServer() {
        auto window = scene.manager->WindowObject(36);
        auto panel = window ? window->GetComponent<ServerListPanel>() : engine::Ref<ServerListPanel>();
        if (!panel || !panel->Grid) return nullptr;
        engine::Transform* grid = panel->Grid->transform();
        for (engine::Transform* child : grid->children())
            if (auto item = child->gameObject()->GetComponent<ServerListItem>(); item && item->Record && child->gameObject()->activeSelf())
                return child->gameObject();
        return nullptr;
    }
    static bool OnTheMap() { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; }
    // From the login button to the map, each choice tapped as soon as it shows (the role window's Enter
    // again every quarter second while the window stays).
    bool LoginToMap() {
        TypeLogin();
        auto lastTap = Clock::now() - std::chrono::seconds(1);
        // Taps one object at most every quarter second.
        auto tapNow = [&](engine::GameObject& object) {
            if (Clock::now() - lastTap < std::chrono::milliseconds(250)) return;
            Tap(object);
            lastTap = Clock::now();
        };
        // The start scene's notice board comes up over the start-up dialogs; it is closed first.
        auto boardShown = [&] {
            auto board = scene.flow->Board;
            if (!board || !board->Board || !board->Board->activeSelf()) return false;
            if (auto close = board->Board->transform()->Find("Close")) tapNow(*close->gameObject());
            return true;
        };
        // The list's first server, once it stays put: the window may still be moving in, and a tap where
        // the item was a frame ago misses it (the more so the longer a frame of a busy machine).
        std::optional<engine::Vector2> seenAt;
        auto listedAndStill = [&] {
            engine::GameObject* server = boardShown() ? nullptr : ListedServer();
            if (!server) return seenAt.reset(), false;
            const engine::Vector2 at = ScreenPoint(*server);
            const bool still = seenAt && seenAt->x == at.x && seenAt->y == at.y;
            seenAt = at;
            return still;
        };
        if (!RunUntil(listedAndStill)) return false;
        Tap(*ListedServer());
        auto serverTapped = Clock::now();
        return RunUntil([&] {
            if (boardShown()) return false;
            // The notice board can come up late, over the list, and take the tap: the server is tapped
            // again while the list stays open (a tap that lands closes it at once). The game server
            // being set says nothing here: the start screen's own look-up sets it before any tap.
            if (scene.manager->WindowExists(36)) {
                engine::GameObject* server = ListedServer();
                if (server && Clock::now() - serverTapped > std::chrono::seconds(1)) {
                    Tap(*server);
                    serverTapped = Clock::now();
                }
                return false;
            }
            auto window = scene.manager->WindowExists(32) ? scene.manager->WindowObject(32) : nullptr;
            auto enter = window ? window->transform()->Find("Options/Enter") : engine::Ref<engine::Transform>();
            if (enter) tapNow(*enter->gameObject());
            return OnTheMap();
        });
    }

    Peer& peer;
    static inline int count = 0;
    fs::path folder;
    engine::Engine engine;
    std::unique_ptr<render::GlDevice> ownDevice;
    render::GlDevice* gl = nullptr;
    std::shared_ptr<render::Texture> screen;
    client::GameScene scene;
    std::optional<engine::Vector2> press;
    bool release = false;
    Clock::time_point last;
    Clock::time_point shownAt;
};

// A client of the shared peer built into `built` and taken to the map; null, with fail(why) called,
// when the peer, the GL context or the road to the map is missing.
template <class OnFailure>
Client* ClientOnTheMap(std::optional<Client>& built, OnFailure fail, DeviceUse use = DeviceUse::Shared) {
    if (!SharedPeer().Ready()) return fail("the local peer did not start"), nullptr;
    built.emplace(use);
    Client& client = *built;
    if (!client.gl) return fail("no GLES 3 context"), nullptr;
    if (!client.RunUntil([&] { return client.LoginViewShown(); }) || !client.LoginToMap())
        return fail("the map was not reached"), nullptr;
    return &client;
}

// The calling thread's CPU time: a frame's main-thread cost, apart from the rasteriser's threads.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double StatusMb(const char* file, const char* key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
    return 0;
}

}  // namespace benchdemo
