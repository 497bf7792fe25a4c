// The client executable: opens the window (or an offscreen surface), runs the engine's frames and shows
// them scaled to the window. Until the game's first screen exists it shows a small test scene.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "effects/behaviours/BehaviourSupport.h"
#include "effects/preview/EffectPreviewScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlInput.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureAssets.h"
#include "platform/render/backend/Blit.h"
#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/Letterbox.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/ui/demo/DemoScene.h"
#include "platform/render/backend/Texture.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "tween/adapters/TweenPlatform.h"

namespace {

constexpr int kLogicalWidth = 800;
constexpr int kLogicalHeight = 480;

struct Options {
    bool headless = false;
    int frames = -1;  // < 0: until the window closes
    std::string screenshot;
    int fps = 60;
    bool effectPreview = false;
};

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
        } else if (arg == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return false;
            options.screenshot = v;
        } else {
            std::fprintf(stderr, "cellrealm: unknown option %s\n"
                                 "usage: cellrealm [--headless] [--frames N] [--screenshot FILE] [--effect-preview]\n",
                         arg.c_str());
            return false;
        }
    }
    // A screenshot of a run without an end would never be written.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return true;
}

// Turns its object about z, so the test scene shows the frames are live.
class Spinner : public engine::MonoBehaviour {
public:
    float degreesPerSecond = 45.0f;

protected:
    void Update() override {
        transform()->Rotate(engine::Vector3{0, 0, degreesPerSecond * engine::Time::deltaTime()});
    }
};

std::shared_ptr<engine::Texture2D> Checker(engine::Color a, engine::Color b) {
    auto t = engine::Texture2D::Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? a : b);
    t->SetFilterMode(engine::FilterMode::Point);
    t->Apply();
    return t;
}

std::shared_ptr<engine::Texture2D> Arrow() {
    // Points right, so a mirrored copy points left.
    auto t = engine::Texture2D::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool on = (x < 10 && y >= 6 && y < 10) || (x >= 10 && std::abs(y - 8) < 16 - x);
            t->SetPixel(x, y, on ? engine::Color{1, 0.85f, 0.2f, 1} : engine::Color::clear());
        }
    t->SetFilterMode(engine::FilterMode::Point);
    t->Apply();
    return t;
}

engine::Ref<engine::QuadRenderer> AddQuad(const char* name, engine::Vector3 position, engine::Vector2 size,
                                          std::shared_ptr<engine::Texture> texture, engine::Color color) {
    auto object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto quad = object->AddComponent<engine::QuadRenderer>();
    quad->size = size;
    quad->texture = std::move(texture);
    quad->color = color;
    return quad;
}

void BuildTestScene() {
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    // One world unit per logical pixel.
    camera->SetOrthographicSize(kLogicalHeight / 2.0f);
    camera->SetBackgroundColor({0.08f, 0.1f, 0.16f, 1});

    auto floor = Checker({0.25f, 0.3f, 0.35f, 1}, {0.18f, 0.22f, 0.27f, 1});
    floor->SetWrapMode(engine::TextureWrapMode::Repeat);
    auto ground = AddQuad("Floor", {0, 0, 10}, {760, 440}, floor, engine::Color::white());
    ground->uvRect = {0, 0, 760 / 64.0f, 440 / 64.0f};
    auto arrow = Arrow();
    AddQuad("Arrow", {-200, 80, 0}, {128, 128}, arrow, engine::Color::white());
    auto mirrored = AddQuad("Arrow (mirrored)", {200, 80, 0}, {128, 128}, arrow, engine::Color::white());
    mirrored->transform()->SetEulerAngles({0, 180, 0});
    auto red = AddQuad("Red", {-40, -100, 1}, {160, 160}, nullptr, {0.9f, 0.2f, 0.2f, 1});
    auto blue = AddQuad("Blue (half transparent)", {40, -60, -1}, {160, 160}, nullptr, {0.2f, 0.4f, 1, 0.5f});
    blue->gameObject()->AddComponent<Spinner>();
    (void)red;
}

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;
    // Headless runs draw the same frames offscreen (Mesa's software rasteriser without a GPU).
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // No sound card on a headless machine; a driver chosen by the caller still wins.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    render::WindowOptions window;
    window.title = "Cellrealm";
    window.width = kLogicalWidth;
    window.height = kLogicalHeight;
    window.hidden = options.headless;
    window.vsync = !options.headless;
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
        engine::RegisterTextureAssets();
        engine::RegisterAudioAssets();
        tk2dSpriteCollection::RegisterBundleAssets();
        TweenPlatform::Install();
        auto screen = std::make_shared<render::Texture>(
            render::Texture::MakeTarget(kLogicalWidth, kLogicalHeight, render::RenderTextureFormat::Default, 24));
        screen->SetFilter(render::FilterMode::Bilinear);
        engine::RenderSystem::SetScreenTarget(screen);
        engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        bool running = true;
        engine.SetInputSource([&](engine::InputState& input) {
            if (!engine::PumpSdlEvents(device->Window(), input, kLogicalWidth, kLogicalHeight)) running = false;
        });

        behaviours::SetOneShotPlayer([](const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 at) {
            engine::AudioSource::PlayClipAtPoint(clip, at);
        });
        if (options.effectPreview) {
            // The prefabs with the small behaviours under the pointer, seen through a chain of image effects.
            BuildEffectPreviewScene(kLogicalHeight);
        } else {
            // Until the game's first screen exists: the test scene behind the interface kit's demo window.
            BuildTestScene();
            ui::demo::BuildDemoScene(kLogicalHeight);
        }

        engine::FramePacer pacer(0.1);
        for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
            const double now = Seconds();
            double delta = pacer.BeginFrame(now);
            // Headless frames step by the target period, so a run of N frames is the same every time.
            if (options.headless) delta = 1.0 / options.fps;
            engine.Step(delta);

            // The logical screen, scaled into the window with bars where the aspect differs.
            const render::IntRect box = render::Letterbox(device->ScreenWidth(), device->ScreenHeight(),
                                                          kLogicalWidth, kLogicalHeight);
            device->SetTarget(0, {0, 0, device->ScreenWidth(), device->ScreenHeight()});
            device->Clear(true, {0, 0, 0, 1}, true);
            render::BlitToViewport(*device, screen.get(), box, nullptr, 0, nullptr);
            device->Present();

            if (!options.headless) {
                const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate()
                                                                           : options.fps;
                const double wait = pacer.WaitAfterFrame(Seconds(), fps);
                if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
            if (engine::Application::quitRequested()) running = false;
        }

        if (!options.screenshot.empty()) {
            if (render::SaveScreenshot(*device, screen.get(), options.screenshot, &error)) {
                std::printf("cellrealm: wrote %s\n", options.screenshot.c_str());
            } else {
                std::fprintf(stderr, "cellrealm: cannot write %s: %s\n", options.screenshot.c_str(), error.c_str());
                status = 1;
            }
        }
        engine.Shutdown();
        engine::RenderSystem::SetScreenTarget(nullptr);
    }
    render::SetCurrentDevice(nullptr);
    return status;
}
