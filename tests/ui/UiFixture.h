#pragma once
// An engine with a recording render device of 800 x 480 and an interface camera that maps one world
// unit to one screen pixel, centred on the origin; touches are driven through the engine's input.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "tests/support/engine/EngineFixture.h"

namespace uitest {

class UiTest : public engine::testing::EngineTest {
protected:
    UiTest() : device(800, 480) {
        render::SetCurrentDevice(&device);
        engine::Screen::SetResolution(800, 480);
        hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        auto cameraObject = engine::GameObject::Create("ui camera");
        cameraObject->transform()->SetPosition({0, 0, -100});
        camera = cameraObject->AddComponent<engine::Camera>().get();
        camera->SetOrthographicSize(240);
        uiCamera = cameraObject->AddComponent<UICamera>().get();
    }
    ~UiTest() override {
        engine.RemoveRenderHook(hook);
        engine.Shutdown();
        render::SetCurrentDevice(nullptr);
    }

    static std::shared_ptr<UIFont> Font() {
        static std::shared_ptr<UIFont> font = UIFont::CreateDefault(32);
        return font;
    }
    // A white 64 x 64 atlas with a plain 32 x 32 sprite and a sliced 32 x 32 sprite with 8-pixel borders.
    static std::shared_ptr<UIAtlas> Atlas() {
        auto texture = engine::Texture2D::Create(64, 64);
        texture->Apply();
        auto atlas = std::make_shared<UIAtlas>(texture);
        atlas->AddSprite({"plain", 0, 0, 32, 32});
        atlas->AddSprite({"frame", 32, 0, 32, 32, 8, 8, 8, 8});
        atlas->AddSprite({"other", 0, 32, 16, 16});
        return atlas;
    }

    // Screen pixels (lower-left origin) of a world point on the camera's plane.
    static engine::Vector2 ScreenOf(float x, float y) { return {x + 400, y + 240}; }
    void MoveTo(float x, float y) {
        engine.input().MoveMouse(ScreenOf(x, y));
        Step();
    }
    void Press() {
        engine.input().PressMouse(0);
        Step();
    }
    void Release() {
        engine.input().ReleaseMouse(0);
        Step();
    }
    void Click(float x, float y) {
        MoveTo(x, y);
        Press();
        Release();
    }
    const render::RecordedFrame& Frame() const { return *device.LastFrame(); }

    render::RecordingDevice device;
    int hook = 0;
    engine::Camera* camera = nullptr;
    UICamera* uiCamera = nullptr;
};

}  // namespace uitest
