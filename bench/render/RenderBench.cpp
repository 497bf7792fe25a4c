// Frame cost on the software rasteriser (run with SDL_VIDEODRIVER=offscreen where there is no GPU).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <random>

#include "platform/render/backend/Blit.h"
#include "platform/render/backend/Image.h"
#include "platform/render/backend/RenderTypes.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlTestDevice.h"

namespace {

// What these measure is drawing: every frame is drawn, also one that repeats the last.
render::GlDevice* Device() {
    render::GlDevice* device = render::testing::SharedOffscreenDevice();
    if (device) device->SetKeepUnchangedFrames(false);
    return device;
}

std::vector<render::Color32> Noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<render::Color32> pixels(static_cast<std::size_t>(w) * h);
    for (auto& p : pixels) {
        auto v = rng();
        p = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
             static_cast<std::uint8_t>(128 + (v >> 25))};
    }
    return pixels;
}

// The CPU of every thread of the process (the rasteriser's too).
double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

void Sync(render::Device& device, render::Texture* target) {
    std::vector<render::Color32> one;
    device.ReadPixels(target ? target->TargetHandle(device) : 0, {0, 0, 1, 1}, one);
}

// One frame of `quads` through `batcher` into the 800 x 480 `frame`, cleared first, waited for until the
// rasteriser finished it; the batcher's draws.
int DrawFrame(render::GlDevice& device, render::Texture& frame, render::SpriteBatcher& batcher,
              const std::vector<render::SpriteQuad>& quads) {
    device.BeginFrame();
    device.SetTarget(frame.TargetHandle(device), {0, 0, 800, 480});
    device.Clear(true, {0.1f, 0.1f, 0.2f, 1}, true);
    batcher.Begin(render::Mat4::Orthographic(0, 800, 0, 480, -100, 100));
    for (const auto& q : quads) batcher.Add(q);
    const int calls = batcher.Flush(device);
    device.EndFrame();
    Sync(device, &frame);
    return calls;
}

// 2,000 32x32 sprites from one 512x512 atlas at mixed depths, plus 200 8x12 glyph quads from a font
// atlas on top, into an 800 x 480 frame.
void BM_Frame2000SpritesAnd200Glyphs(benchmark::State& state) {
    render::GlDevice* device = Device();
    if (!device) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    render::Texture atlas(512, 512);
    atlas.SetPixels(Noise(512, 512, 1));
    atlas.Apply();
    render::Texture glyphs(256, 256);
    glyphs.SetPixels(Noise(256, 256, 2));
    glyphs.Apply();
    render::Texture frame = render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 768), y(0, 448), z(0, 10);
    std::vector<render::SpriteQuad> quads;
    for (int i = 0; i < 2000; ++i) {
        render::SpriteQuad q = render::MakeQuad({x(rng), y(rng), 32, 32}, z(rng),
                                                {static_cast<float>(i % 16) / 16, static_cast<float>(i / 16 % 16) / 16,
                                                 1.0f / 16, 1.0f / 16});
        q.texture = &atlas;
        quads.push_back(q);
    }
    for (int i = 0; i < 200; ++i) {
        render::SpriteQuad q = render::MakeQuad({static_cast<float>(20 + (i % 50) * 10),
                                                 static_cast<float>(400 - (i / 50) * 14), 8, 12},
                                                -5, {static_cast<float>(i % 32) / 32, 0, 1.0f / 32, 1.0f / 16});
        q.texture = &glyphs;
        quads.push_back(q);
    }
    render::SpriteBatcher batcher;
    int calls = 0;
    for (auto _ : state) calls = DrawFrame(*device, frame, batcher, quads);
    state.counters["draw_calls"] = calls;
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_Frame2000SpritesAnd200Glyphs)->Unit(benchmark::kMillisecond);

// What the device's main-thread work follows: `quads` 64x64 sprites back to back, some over others,
// each of one of `pictures` pictures in turn (one picture: one draw; a picture each: a draw each), as an
// idle map hands a dozen lone figures and objects of their own pictures, and a thousand glyphs of one
// font. The CPU column is the main thread's (what is left to the driver's rasteriser threads is in
// process_cpu_us); draws are what went to the driver.
void BM_SpriteDraws(benchmark::State& state) {
    render::GlDevice* device = Device();
    if (!device) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    const int count = static_cast<int>(state.range(0)), kinds = static_cast<int>(state.range(1));
    std::vector<std::unique_ptr<render::Texture>> pictures;
    for (int i = 0; i < kinds; ++i) {
        pictures.push_back(std::make_unique<render::Texture>(64, 64));
        pictures.back()->SetPixels(Noise(64, 64, 10 + static_cast<unsigned>(i)));
        pictures.back()->Apply();
    }
    render::Texture frame = render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24);
    std::vector<render::SpriteQuad> quads;
    for (int i = 0; i < count; ++i) {
        render::SpriteQuad q = render::MakeQuad({static_cast<float>(40 + (i % 12) * 50), static_cast<float>(100 + (i / 12 % 6) * 30), 64, 64},
                                                static_cast<float>(count - i) / static_cast<float>(count));
        q.texture = pictures[static_cast<std::size_t>(i % kinds)].get();
        quads.push_back(q);
    }
    render::SpriteBatcher batcher;
    int draws = 0;
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        DrawFrame(*device, frame, batcher, quads);
        draws = device->Stats().drawCalls;
    }
    state.counters["process_cpu_us"] = 1e6 * (ProcessCpuSeconds() - cpu) / static_cast<double>(state.iterations());
    state.counters["draws"] = draws;
}
BENCHMARK(BM_SpriteDraws)->Unit(benchmark::kMicrosecond)->ArgNames({"quads", "pictures"})->Args({12, 1})->Args({12, 12})->Args({1200, 1});

// The batcher's own share of the frame: sorting and building vertices, no device work.
void BM_BatchOnly2200Quads(benchmark::State& state) {
    render::Texture atlas(512, 512);
    std::vector<render::SpriteQuad> quads;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 768), z(0, 10);
    for (int i = 0; i < 2200; ++i) {
        render::SpriteQuad q = render::MakeQuad({x(rng), x(rng), 32, 32}, z(rng));
        q.texture = &atlas;
        quads.push_back(q);
    }
    struct NullDevice : render::Device {
        render::DeviceCaps caps;
        const render::DeviceCaps& Caps() const override { return caps; }
        std::uint32_t CreateTexture(int, int) override { return 1; }
        void UploadTexture(std::uint32_t, int, int, const render::Color32*) override {}
        void SetSampler(std::uint32_t, render::FilterMode, render::WrapMode) override {}
        void DestroyTexture(std::uint32_t) override {}
        TargetHandles CreateTarget(int, int, render::RenderTextureFormat, int) override { return {}; }
        void DestroyTarget(std::uint32_t) override {}
        void SetTarget(std::uint32_t, const render::IntRect&) override {}
        std::uint32_t CurrentTarget() const override { return 0; }
        int ScreenWidth() const override { return 800; }
        int ScreenHeight() const override { return 480; }
        void Clear(bool, const render::Color&, bool) override {}
        void Draw(const render::DrawCall& call) override { benchmark::DoNotOptimize(call.vertices.data()); }
        bool ReadPixels(std::uint32_t, const render::IntRect&, std::vector<render::Color32>&) override { return false; }
    } device;
    render::SpriteBatcher batcher;
    for (auto _ : state) {
        batcher.Begin(render::Mat4::Identity());
        for (const auto& q : quads) batcher.Add(q);
        batcher.Flush(device);
    }
}
BENCHMARK(BM_BatchOnly2200Quads)->Unit(benchmark::kMicrosecond);

// Decoding a 256 x 256 PNG into a texture and uploading it.
void BM_Upload256Png(benchmark::State& state) {
    render::GlDevice* device = Device();
    if (!device) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    const auto png = render::EncodePng(256, 256, Noise(256, 256, 3));
    render::Texture target = render::Texture::MakeTarget(4, 4, render::RenderTextureFormat::Default, 0);
    for (auto _ : state) {
        render::Texture texture(4, 4);
        texture.LoadImage(png);
        // Draw one pixel of it so the upload is really done before the clock stops.
        render::Blit(*device, &texture, &target, nullptr, 0, nullptr);
        Sync(*device, &target);
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_Upload256Png)->Unit(benchmark::kMicrosecond);

}  // namespace

// The same frame through the engine: 2,200 quad renderer components gathered, culled and batched by a
// camera into the 800 x 480 screen target, as the client draws it.
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace {

void BM_EngineFrame2000SpritesAnd200Glyphs(benchmark::State& state) {
    render::GlDevice* device = Device();
    if (!device) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    auto screen = std::make_shared<render::Texture>(
        render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
    engine::RenderSystem::SetScreenTarget(screen);
    {
        engine::Engine engine;
        engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        auto cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform()->SetPosition({400, 240, -50});
        cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(240);

        auto atlas = engine::Texture2D::Create(512, 512);
        atlas->SetPixels32(Noise(512, 512, 1));
        atlas->Apply();
        auto glyphs = engine::Texture2D::Create(256, 256);
        glyphs->SetPixels32(Noise(256, 256, 2));
        glyphs->Apply();
        auto spriteMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
        spriteMaterial->SetMainTexture(atlas);
        auto textMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
        textMaterial->SetMainTexture(glyphs);

        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(16, 784), y(16, 464), z(0, 10);
        for (int i = 0; i < 2000; ++i) {
            auto object = engine::GameObject::Create("sprite");
            object->transform()->SetPosition({x(rng), y(rng), z(rng)});
            auto quad = object->AddComponent<engine::QuadRenderer>();
            quad->size = {32, 32};
            quad->uvRect = {static_cast<float>(i % 16) / 16, static_cast<float>(i / 16 % 16) / 16, 1.0f / 16, 1.0f / 16};
            quad->SetSharedMaterial(spriteMaterial);
        }
        for (int i = 0; i < 200; ++i) {
            auto object = engine::GameObject::Create("glyph");
            object->transform()->SetPosition(
                {static_cast<float>(24 + (i % 50) * 10), static_cast<float>(406 - (i / 50) * 14), -5});
            auto quad = object->AddComponent<engine::QuadRenderer>();
            quad->size = {8, 12};
            quad->uvRect = {static_cast<float>(i % 32) / 32, 0, 1.0f / 32, 1.0f / 16};
            quad->SetSharedMaterial(textMaterial);
        }
        for (auto _ : state) {
            engine.Step(1.0 / 60);
            Sync(*device, screen.get());
        }
        state.counters["draw_calls"] = engine::RenderSystem::LastFrameStats().drawCalls;
        state.counters["quads"] = engine::RenderSystem::LastFrameStats().quads;
        engine.Shutdown();
    }
    engine::RenderSystem::SetScreenTarget(nullptr);
}
BENCHMARK(BM_EngineFrame2000SpritesAnd200Glyphs)->Unit(benchmark::kMillisecond);

}  // namespace
