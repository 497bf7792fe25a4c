#pragma once
// The screen effects on the real GL path (Mesa's software rasteriser when there is no GPU): a fixed
// test scene, drawn into a small screen target, read back and written as a PNG to the gallery folder
// (CELLREALM_SCREENSHOT_DIR, else "gallery" under the test's working folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/OffscreenCapture.h"

namespace screen_effect_testing {

class ScreenEffectGalleryTest : public ::testing::Test {
protected:
    static constexpr int Width = 200;
    static constexpr int Height = 120;

    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        capture = std::make_unique<render::testing::OffscreenCapture>(*engine, Width, Height);
        if (!capture->Ready()) GTEST_SKIP() << "no OpenGL ES 3 context: " << capture->Reason();
        BuildScene();
    }
    void TearDown() override {
        capture.reset();
        engine.reset();
    }

    // A dark floor, three coloured panels at growing distance and one small bright spot in front.
    void BuildScene() {
        auto object = engine::GameObject::Create("Main Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(Height / 2.0f);
        camera->SetNearClipPlane(0.3f);
        camera->SetFarClipPlane(100.0f);
        camera->SetBackgroundColor({0.05f, 0.05f, 0.08f, 1});
        Quad({0, 0, 80}, {Width, Height}, {0.25f, 0.25f, 0.3f, 1});         // far wall
        Quad({-60, 0, 10}, {50, 80}, {0.8f, 0.2f, 0.2f, 1});                // near red panel
        Quad({0, 0, 40}, {50, 80}, {0.2f, 0.7f, 0.25f, 1});                 // middle green panel
        Quad({60, 0, 70}, {50, 80}, {0.2f, 0.3f, 0.85f, 1});                // far blue panel
        Quad({0, 45, 0}, {10, 10}, {1, 1, 1, 1});                           // the bright spot
    }
    void Quad(engine::Vector3 at, engine::Vector2 size, engine::Color color) {
        auto object = engine::GameObject::Create("panel");
        object->transform()->SetPosition(at);
        auto quad = object->AddComponent<engine::QuadRenderer>();
        quad->size = size;
        quad->color = color;
    }
    template <class T>
    engine::Ref<T> Add() {
        return camera->gameObject()->AddComponent<T>();
    }

    // One frame, read back.
    std::vector<render::Color32> Frame(double dt = 1.0 / 30) {
        engine->Step(dt);
        std::vector<render::Color32> pixels = capture->Read();
        EXPECT_FALSE(pixels.empty());
        return pixels;
    }
    static render::Color32 At(const std::vector<render::Color32>& p, int x, int y) {
        return p.empty() ? render::Color32{} : p[static_cast<std::size_t>(y) * Width + x];
    }
    static int Brightness(render::Color32 c) { return c.r + c.g + c.b; }
    // Largest per-channel difference between two frames.
    static int MaxDifference(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b) {
        int worst = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        }
        return worst;
    }
    static int CountDifferent(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b, int over) {
        int n = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (std::abs(a[i].r - b[i].r) > over || std::abs(a[i].g - b[i].g) > over || std::abs(a[i].b - b[i].b) > over)
                ++n;
        return n;
    }
    // Writes the last frame into the gallery.
    void Save(const std::string& name) {
        const char* dir = std::getenv("CELLREALM_SCREENSHOT_DIR");
        std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("gallery");
        std::string error;
        EXPECT_TRUE(capture->Save((folder / (name + ".png")).string(), &error)) << error;
    }
    // The frame with the effect (saved), then the same frame without it.
    template <class Effect>
    std::pair<std::vector<render::Color32>, std::vector<render::Color32>> WithAndWithout(engine::Ref<Effect> effect,
                                                                                         const char* name) {
        auto with = Frame();
        Save(name);
        effect->SetEnabled(false);
        auto without = Frame();
        return {with, without};
    }

    // Screen points of the scene (lower-left origin).
    static constexpr int SpotX = Width / 2, SpotY = Height / 2 + 45;
    static constexpr int RedX = Width / 2 - 60, GreenX = Width / 2, BlueX = Width / 2 + 60, PanelY = Height / 2;

    std::unique_ptr<render::testing::OffscreenCapture> capture;
    std::unique_ptr<engine::Engine> engine;
    engine::Ref<engine::Camera> camera;
};

}  // namespace screen_effect_testing
