// The client executable: opens the window (or an offscreen surface), builds the game's first scene (the
// platform login, the start-up flow, the interface root and the map scene), runs the engine's frames and
// shows them scaled to the window.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/client/ClientProcess.h"
#include "app/client/ClientSettings.h"
#include "app/client/GameScene.h"
#include "effects/behaviours/BehaviourSupport.h"
#include "effects/preview/EffectPreviewScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/FramePacer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlInput.h"
#include "platform/render/backend/Blit.h"
#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/Letterbox.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UIScreenText.h"

namespace {

constexpr int kLogicalWidth = 800;
constexpr int kLogicalHeight = 480;

struct Options {
    bool headless = false;
    int frames = -1;  // < 0: until the window closes
    std::string screenshot;
    int fps = 60;
    bool effectPreview = false;
    bool hold = false;  // after the frames, keep showing the last one until the window closes
};

constexpr const char* kUsage =
    "usage: cellrealm [--server HOST:PORT] [--web URL] [--content URL] [--headless] [--frames N]\n"
    "                 [--screenshot FILE] [--hold] [--effect-preview]\n";

bool ParseArgs(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "cellrealm: %s needs %s\n", arg.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--version") {
            std::puts("cellrealm 0.1");
            std::exit(0);
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--hold") {
            options.hold = true;
        } else if (arg == "--effect-preview") {
            options.effectPreview = true;
        } else if (arg == "--frames") {
            const char* v = value("a number");
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (!end || *end || n < 0 || n > 10'000'000) {
                std::fprintf(stderr, "cellrealm: --frames wants a count, got \"%s\"\n", v);
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (arg == "--server" || arg == "--web" || arg == "--content") {
            const char* v = value(arg == "--server" ? "HOST:PORT" : "an address");
            if (!v) return false;
            if (arg == "--server") {
                client::ServerAddress address;
                if (!client::ParseServerAddress(v, address)) {
                    std::fprintf(stderr, "cellrealm: --server wants HOST:PORT, got \"%s\"\n", v);
                    return false;
                }
            }
            const std::string_view key = arg == "--server" ? client::ServerSetting
                                         : arg == "--web"  ? client::WebSetting
                                                           : client::ContentSetting;
            client::OverrideSetting(key, v);
        } else if (arg == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return false;
            options.screenshot = v;
        } else {
            std::fprintf(stderr, "cellrealm: unknown option %s\n%s", arg.c_str(), kUsage);
            return false;
        }
    }
    // A screenshot of a run without an end would never be written.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return true;
}

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    client::SetAllocatorThresholds();
    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;
    client::ClientSettings settings;
    if (std::string problem; !client::ApplyLogLevel(&problem)) {
        std::fprintf(stderr, "cellrealm: %s\n", problem.c_str());
        return 2;
    }
    if (!options.effectPreview) {
        std::string problem;
        if (!client::ReadClientSettings(settings, &problem)) {
            std::fprintf(stderr, "cellrealm: %s\n", problem.c_str());
            return 2;
        }
        client::DeriveWebSettings(settings.web);
    }
    // The packaged data (window bundles) sits beside the executable's folder unless set otherwise.
    if (!std::getenv("CELLREALM_DATA_DIR")) {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            const auto assets = exe.parent_path().parent_path() / "assets";
            if (std::filesystem::is_directory(assets, ec)) setenv("CELLREALM_DATA_DIR", assets.c_str(), 1);
        }
    }
    // Headless runs draw the same frames offscreen (Mesa's software rasteriser without a GPU).
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // No sound card on a headless machine; a driver chosen by the caller still wins.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    const render::WindowOptions window = client::ClientWindowOptions(kLogicalWidth, kLogicalHeight, options.headless);
    std::string error;
    auto device = render::GlDevice::Open(window, &error);
    if (!device) {
        std::fprintf(stderr, "cellrealm: cannot open the display: %s\n", error.c_str());
        return 1;
    }
    render::SetCurrentDevice(device.get());

    int status = 0;
    {
        engine::Engine engine;
        engine::Screen::SetResolution(kLogicalWidth, kLogicalHeight);
        client::RegisterClientAssets();
        auto screen = std::make_shared<render::Texture>(
            render::Texture::MakeTarget(kLogicalWidth, kLogicalHeight, render::RenderTextureFormat::Default, 24));
        screen->SetFilter(render::FilterMode::Bilinear);
        engine::RenderSystem::SetScreenTarget(screen);
        engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        bool running = true;
        // The window's trips to the background pause the engine once each way.
        bool paused = false;
        auto onPause = [&engine, &paused](bool now) {
            if (now == paused) return;
            paused = now;
            engine.SetPaused(now);
        };
        engine.SetInputSource([&](engine::InputState& input) {
            if (!engine::PumpSdlEvents(device->Window(), input, kLogicalWidth, kLogicalHeight, onPause)) running = false;
        });

        behaviours::SetOneShotPlayer([](const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 at) {
            engine::AudioSource::PlayClipAtPoint(clip, at);
        });
        client::GameScene game;
        if (options.effectPreview) {
            // The prefabs with the small behaviours under the pointer, seen through a chain of image effects.
            ui_screen_text::Install();
            BuildEffectPreviewScene(kLogicalHeight);
        } else {
            game = client::BuildGameScene(settings, kLogicalHeight);
        }

        // The logical screen, scaled into the window with bars where the aspect differs.
        int shownWidth = 0, shownHeight = 0;
        double shownAt = -1;
        auto present = [&] {
            shownWidth = device->ScreenWidth();
            shownHeight = device->ScreenHeight();
            shownAt = Seconds();
            const render::IntRect box = render::Letterbox(device->ScreenWidth(), device->ScreenHeight(),
                                                          kLogicalWidth, kLogicalHeight);
            device->SetTarget(0, {0, 0, device->ScreenWidth(), device->ScreenHeight()});
            device->Clear(true, {0, 0, 0, 1}, true);
            render::BlitToViewport(*device, screen.get(), box, nullptr, 0, nullptr);
            device->Present();
        };
        // A run of N frames steps by the target period, windowed or not, so it shows the same frames
        // every time; headless, it runs them as fast as they draw (tests and screenshots wait for it).
        // The real-time loop draws at most options.fps frames a second, headless too: with nothing to
        // wait for (no vsync) it would otherwise draw without pause and keep a core busy on an idle map.
        const bool fixedStep = options.frames >= 0;
        const bool paced = !options.headless || !fixedStep;
        engine::FramePacer pacer(0.1);
        // In real time a frame that finds the rasteriser still drawing the one before leaves its picture
        // out rather than wait (on the software rasteriser of a busy machine, for hundreds of ms); the
        // game's step goes on and the window keeps the last picture.
        engine::RenderSystem::LeaveOutFramesWhileBehind(!fixedStep);
        for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
            const double now = Seconds();
            double delta = pacer.BeginFrame(now);
            if (fixedStep) delta = 1.0 / options.fps;
            engine.Step(delta);
            // A frame left out keeps the last picture; so does one not drawn again for being unchanged,
            // which the window already shows (shown again now and then, and at once when resized).
            const bool shown = engine::RenderSystem::LastFrameKept() && shownWidth == device->ScreenWidth() &&
                               shownHeight == device->ScreenHeight() && Seconds() - shownAt < 1.0;
            if (!engine::RenderSystem::PictureBehind() && !shown) present();

            if (paced) {
                const int fps = engine::FramePacer::FrameRate(engine::Application::targetFrameRate(), options.fps);
                const double wait = pacer.WaitAfterFrame(Seconds(), fps);
                if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
            if (engine::Application::quitRequested()) running = false;
        }

        if (!options.screenshot.empty()) {
            if (render::SaveScreenshot(*device, screen.get(), options.screenshot, &error)) {
                std::printf("cellrealm: wrote %s\n", options.screenshot.c_str());
                std::fflush(stdout);
            } else {
                std::fprintf(stderr, "cellrealm: cannot write %s: %s\n", options.screenshot.c_str(), error.c_str());
                status = 1;
            }
        }
        // Held: the last frame stays, scaled to the window as it is resized, until the window closes.
        while (options.hold && running) {
            engine::InputState input;
            if (!engine::PumpSdlEvents(device->Window(), input, kLogicalWidth, kLogicalHeight)) running = false;
            present();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        client::TearDownGameScene(game);
        engine.Shutdown();
        engine::RenderSystem::SetScreenTarget(nullptr);
    }
    render::SetCurrentDevice(nullptr);
    return status;
}
