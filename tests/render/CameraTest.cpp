// Cameras over the recording device: what is drawn, where, in which order.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/engine/InUpdate.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        render::SetCurrentDevice(&device);
        hook = engine.AddRenderHook([] { RenderSystem::RenderFrame(); });
    }
    void TearDown() override {
        engine.RemoveRenderHook(hook);
        engine.Shutdown();
        render::SetCurrentDevice(nullptr);
    }
    Ref<Camera> MakeCamera(const char* name = "Main Camera", float size = 240, Vector3 at = {0, 0, -10}) {
        auto object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        auto camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
    Ref<QuadRenderer> MakeQuad(const char* name, Vector3 at, Vector2 size = {10, 10},
                               Color color = Color::white()) {
        auto object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        auto quad = object->AddComponent<QuadRenderer>();
        quad->size = size;
        quad->color = color;
        quad->texture = atlas;
        return quad;
    }
    const render::RecordedFrame& Frame() {
        engine.Step(1.0 / 30);
        return *device.LastFrame();
    }

    // Draws of that colour in the frame.
    static int Drawn(const render::RecordedFrame& frame, render::Color color) {
        int n = 0;
        for (const auto& d : frame.draws) n += d.color == color;
        return n;
    }

    render::RecordingDevice device{800, 480};
    Engine engine;
    int hook = 0;
    std::shared_ptr<Texture2D> atlas = Texture2D::Create(64, 64);
};

TEST_F(CameraTest, WorldScreenAndViewportPointsAgree) {
    auto camera = MakeCamera("Main Camera", 240, {100, 50, -10});
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{100, 50, 0}, {400, 240, 10}},
        {{-300, -190, 0}, {0, 0, 10}},
        {{500, 290, 5}, {800, 480, 15}},
        {{110, 30, -2}, {410, 220, 8}},
    };
    for (auto& c : cases) {
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3);
        Vector3 back = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
        Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.screen.x / 800, 1e-4);
        EXPECT_NEAR(v.y, c.screen.y / 480, 1e-4);
    }
    // A camera on the right half of the screen.
    camera->SetRect({0.5f, 0, 0.5f, 1});
    Vector3 centre = camera->WorldToScreenPoint({100, 50, 0});
    EXPECT_NEAR(centre.x, 600, 1e-3);
    EXPECT_NEAR(camera->aspect(), 400.0f / 480.0f, 1e-5);
}

TEST_F(CameraTest, RaysAndCopiedSettings) {
    auto camera = MakeCamera("Main Camera", 240, {100, 50, -10});
    Ray ray = camera->ScreenPointToRay({400, 240, 0});
    EXPECT_NEAR(ray.origin.x, 100, 1e-3);
    EXPECT_NEAR(ray.origin.y, 50, 1e-3);
    EXPECT_NEAR(ray.origin.z, -10 + camera->nearClipPlane(), 1e-3);
    EXPECT_NEAR(ray.direction.z, 1, 1e-5);
    camera->SetDepth(3);
    camera->SetCullingMask(1 << 4);
    camera->SetBackgroundColor(Color::red());
    auto copy = MakeCamera("Copy", 10, {0, 0, -5});
    copy->CopyFrom(*camera);
    EXPECT_FLOAT_EQ(copy->orthographicSize(), 240);
    EXPECT_FLOAT_EQ(copy->depth(), 3);
    EXPECT_EQ(copy->cullingMask(), 1 << 4);
    EXPECT_EQ(copy->backgroundColor(), Color::red());
    EXPECT_FLOAT_EQ(copy->transform()->position().z, -5) << "the object keeps its place";
    EXPECT_FALSE(copy->hdr());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    auto other = MakeCamera("Other");
    EXPECT_EQ(Camera::main(), nullptr);
    auto first = MakeCamera("First");
    first->gameObject()->SetTag("MainCamera");
    auto second = MakeCamera("Second");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first.get());
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second.get());
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST_F(CameraTest, QuadsLandWhereTheCameraSeesThem) {
    MakeCamera();
    MakeQuad("A", {-100, 50, 0}, {20, 40}, {1, 0, 0, 1});
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 1u);
    const auto& d = frame.draws[0];
    EXPECT_NEAR(d.screenRect.x, 290, 1e-3);
    EXPECT_NEAR(d.screenRect.y, 270, 1e-3);
    EXPECT_NEAR(d.screenRect.width, 20, 1e-3);
    EXPECT_NEAR(d.screenRect.height, 40, 1e-3);
    EXPECT_EQ(d.color, (render::Color{1, 0, 0, 1}));
    EXPECT_EQ(d.texture, atlas->native()->Handle(device));
    ASSERT_FALSE(frame.clears.empty());
    EXPECT_TRUE(frame.clears[0].color);
}

TEST_F(CameraTest, TransparentSpritesDrawBackToFrontByWorldZ) {
    MakeCamera();
    MakeQuad("near", {0, 0, -3});
    MakeQuad("far", {20, 0, 4});
    MakeQuad("middle", {40, 0, 1});
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 3u);
    EXPECT_FLOAT_EQ(frame.draws[0].depth, 4);
    EXPECT_FLOAT_EQ(frame.draws[1].depth, 1);
    EXPECT_FLOAT_EQ(frame.draws[2].depth, -3);
    EXPECT_EQ(frame.drawCalls, 1) << "one atlas, one material";
}

TEST_F(CameraTest, TurningHalfwayAboutYMirrors) {
    MakeCamera();
    auto plain = MakeQuad("plain", {-50, 0, 0});
    auto turned = MakeQuad("turned", {50, 0, 0});
    turned->transform()->SetEulerAngles({0, 180, 0});
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_FALSE(frame.draws[0].mirrored);
    EXPECT_TRUE(frame.draws[1].mirrored);
    EXPECT_NEAR(frame.draws[1].screenRect.x, 445, 1e-3) << "same place, only flipped";
    (void)plain;
}

TEST_F(CameraTest, CullingMaskLayersAndViewBounds) {
    auto camera = MakeCamera();
    camera->SetCullingMask(1 << 0);
    MakeQuad("default layer", {0, 0, 0});
    auto ui = MakeQuad("layer 5", {0, 0, 0});
    ui->gameObject()->SetLayer(5);
    MakeQuad("off screen", {1000, 0, 0});
    MakeQuad("behind the camera", {0, 0, -20});
    auto disabled = MakeQuad("disabled", {0, 0, 0});
    disabled->SetEnabled(false);
    const auto& frame = Frame();
    EXPECT_EQ(frame.draws.size(), 1u);
    EXPECT_EQ(camera->lastCulledQuads(), 2);
    EXPECT_FALSE(ui->isVisible());
}

// A renderer that clips its quad to the camera's left half, in target pixels.
class ClippedQuad : public Renderer {
public:
    const Camera* seen = nullptr;
    void Collect(RenderList& list) override {
        seen = list.camera();
        render::SpriteQuad q = render::MakeQuad({-50, -50, 100, 100}, 0);
        Vector3 left = list.camera()->WorldToScreenPoint({-50, -50, 0});
        q.clip = render::IntRect{static_cast<int>(left.x), static_cast<int>(left.y), 50, 100};
        list.Add(q);
    }
};

TEST_F(CameraTest, RenderersGetTheCameraForClipping) {
    auto camera = MakeCamera();
    auto quad = GameObject::Create("clipped")->AddComponent<ClippedQuad>();
    const auto& frame = Frame();
    EXPECT_EQ(quad->seen, camera.get());
    ASSERT_EQ(frame.draws.size(), 1u);
    EXPECT_EQ(frame.draws[0].clip, (render::IntRect{350, 190, 50, 100}));
}

TEST_F(CameraTest, CamerasDrawInDepthOrderWithTheirClearFlags) {
    auto world = MakeCamera("World");
    world->SetDepth(0);
    world->SetCullingMask(1 << 0);
    auto ui = MakeCamera("Interface");
    ui->SetDepth(-1);  // made second but drawn first
    ui->SetCullingMask(1 << 5);
    ui->SetClearFlags(CameraClearFlags::Depth);
    MakeQuad("world", {0, 0, 0});
    auto label = MakeQuad("label", {0, 0, 0});
    label->gameObject()->SetLayer(5);
    const auto& frame = Frame();
    ASSERT_EQ(frame.clears.size(), 2u);
    EXPECT_FALSE(frame.clears[0].color) << "the depth-only camera draws first";
    EXPECT_TRUE(frame.clears[1].color);
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(Camera::allCameras().front(), ui.get());
}

TEST_F(CameraTest, DrawsKeepTheMaterialAsItWasWhenDrawn) {
    MakeCamera();
    auto quad = MakeQuad("tinted", {0, 0, 0});
    auto material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    material->SetColor(Color{0, 1, 0, 1});
    quad->SetSharedMaterial(material);
    Frame();
    material->SetColor(Color{0, 0, 1, 1});
    const auto& second = Frame();
    const auto& frames = device.Frames();
    ASSERT_GE(frames.size(), 2u);
    const auto& first = frames[frames.size() - 2];
    EXPECT_EQ(first.draws[0].material->GetColor("_Color"), (render::Color{0, 1, 0, 1}));
    EXPECT_EQ(second.draws[0].material->GetColor("_Color"), (render::Color{0, 0, 1, 1}));
}

TEST_F(CameraTest, RendererMaterialIsItsOwnCopy) {
    auto quad = MakeQuad("a", {0, 0, 0});
    auto other = MakeQuad("b", {0, 0, 0});
    auto shared = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    shared->SetFloat("_Glow", 2);
    quad->SetSharedMaterial(shared);
    other->SetSharedMaterial(shared);
    auto own = quad->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(quad->material(), own) << "made once";
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 2);
    own->SetFloat("_Glow", 5);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 2);
    EXPECT_EQ(other->sharedMaterial(), shared);
    quad->SetSharedMaterials({shared, shared, shared});
    auto all = quad->materials();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0], all[1]);
    EXPECT_NE(all[1], shared);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

constexpr render::Color Red{1, 0, 0, 1};
constexpr render::Color Green{0, 1, 0, 1};

// Destroy is carried out at the end of the frame, but what an Update takes away is already gone from
// that frame's picture: no flash of a closed window for one frame.
TEST_F(CameraTest, WhatAnUpdateTakesAwayIsNotDrawnInThatFrame) {
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& object)> takeAway;
        bool destroys;  // deferred: the object is still there for the rest of the frame
    } cases[] = {
        {"Destroy the object", [](GameObject&, GameObject& o) { Object::Destroy(&o); }, true},
        {"Destroy the renderer", [](GameObject&, GameObject& o) { Object::Destroy(o.GetComponent<QuadRenderer>()); }, true},
        {"Destroy the parent", [](GameObject& p, GameObject&) { Object::Destroy(&p); }, true},
        {"DestroyImmediate the object", [](GameObject&, GameObject& o) { Object::DestroyImmediate(&o); }, false},
        {"DestroyImmediate the parent", [](GameObject& p, GameObject&) { Object::DestroyImmediate(&p); }, false},
        {"deactivate the object", [](GameObject&, GameObject& o) { o.SetActive(false); }, false},
        {"deactivate the parent", [](GameObject& p, GameObject&) { p.SetActive(false); }, false},
    };
    MakeCamera();
    MakeQuad("kept", {100, 0, 0}, {10, 10}, {0, 1, 0, 1});
    auto actor = GameObject::Create("actor")->AddComponent<testing::InUpdate>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<GameObject> parent = GameObject::Create("parent");
        Ref<QuadRenderer> quad = MakeQuad("window", {-100, 0, 0}, {10, 10}, {1, 0, 0, 1});
        quad->transform()->SetParent(parent->transform());
        ASSERT_EQ(Drawn(Frame(), Red), 1);
        bool thereAfterwards = false;
        actor->Then([&] {
            c.takeAway(*parent, *quad->gameObject());
            thereAfterwards = static_cast<bool>(quad);
        });
        const auto& frame = Frame();
        EXPECT_EQ(Drawn(frame, Red), 0);
        EXPECT_EQ(Drawn(frame, Green), 1);
        if (c.destroys) {
            EXPECT_TRUE(thereAfterwards) << "Destroy waits for the end of the frame";
            EXPECT_FALSE(quad) << "and is carried out by then";
        }
        EXPECT_EQ(Drawn(Frame(), Red), 0);
        Object::DestroyImmediate(parent);
    }
    // A camera destroyed in an Update draws nothing more.
    auto second = MakeCamera("second", 240, {0, 0, -10});
    second->SetDepth(1);
    const size_t both = Frame().clears.size();
    actor->Then([&] { Object::Destroy(second->gameObject()); });
    EXPECT_EQ(Frame().clears.size(), both - 1);
}

// A replaced scene is not drawn once it is replaced: loaded outside a frame (at once), or torn down
// by hand as a test's setup does, the next frame shows only what came after; loaded from an Update,
// that frame still shows the old scene and the next one only the new.
TEST_F(CameraTest, AReplacedSceneIsNotDrawnAfterTheReplacement) {
    Scenes::Register("Gallery", [this] {
        MakeCamera("gallery camera");
        MakeQuad("gallery panel", {-100, 0, 0}, {10, 10}, {1, 0, 0, 1});
    });
    Scenes::Register("Preview", [this] {
        MakeCamera("preview camera");
        MakeQuad("preview", {100, 0, 0}, {10, 10}, {0, 1, 0, 1});
    });
    Application::LoadLevel("Gallery");
    EXPECT_EQ(Drawn(Frame(), Red), 1);

    Application::LoadLevel("Preview");
    const auto& replaced = Frame();
    EXPECT_EQ(Drawn(replaced, Red), 0);
    EXPECT_EQ(Drawn(replaced, Green), 1);
    EXPECT_EQ(replaced.clears.size(), 1u) << "one camera";

    auto host = GameObject::Create("host");
    Object::DontDestroyOnLoad(host);
    auto actor = host->AddComponent<testing::InUpdate>();
    actor->Then([] { Application::LoadLevel("Gallery"); });
    EXPECT_EQ(Drawn(Frame(), Green), 1) << "replaced at the end of the frame";
    const auto& after = Frame();
    EXPECT_EQ(Drawn(after, Green), 0);
    EXPECT_EQ(Drawn(after, Red), 1);

    for (const char* name : {"gallery camera", "gallery panel"}) Object::DestroyImmediate(GameObject::Find(name));
    MakeCamera("preview camera");
    MakeQuad("preview", {100, 0, 0}, {10, 10}, {0, 1, 0, 1});
    const auto& rebuilt = Frame();
    EXPECT_EQ(Drawn(rebuilt, Red), 0);
    EXPECT_EQ(Drawn(rebuilt, Green), 1);
}

// A device still drawing its last frame, as a software rasteriser on a busy machine is.
class BehindDevice : public render::RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    bool StillDrawing() override { return behind; }
    bool behind = false;
};

// In real time a frame that finds the device behind leaves its picture out rather than wait for it; a
// picture about to be read draws the scene as it stands; a fixed-step run draws every frame.
TEST(FrameLeaveOutTest, AFrameThatFindsTheDeviceBehindIsLeftOutUntilAPictureIsRead) {
    BehindDevice device{800, 480};
    render::SetCurrentDevice(&device);
    Engine engine;
    engine.AddRenderHook([] { RenderSystem::RenderFrame(); });
    auto object = GameObject::Create("Main Camera");
    object->transform()->SetPosition({0, 0, -10});
    object->AddComponent<Camera>()->SetOrthographicSize(240);
    auto quad = GameObject::Create("Quad")->AddComponent<QuadRenderer>();
    quad->size = {10, 10};
    quad->texture = Texture2D::Create(8, 8);
    const auto drawnRed = [&] {
        return !device.Frames().empty() && std::any_of(device.LastFrame()->draws.begin(), device.LastFrame()->draws.end(),
                                                       [](const auto& draw) { return draw.color == render::Color{1, 0, 0, 1}; });
    };

    device.behind = true;
    engine.Step(1.0 / 30);
    EXPECT_EQ(device.Frames().size(), 1u) << "without leaving out, every frame is drawn";
    EXPECT_FALSE(RenderSystem::PictureBehind());

    RenderSystem::LeaveOutFramesWhileBehind(true);
    quad->color = Color::red();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    EXPECT_EQ(device.Frames().size(), 1u) << "frames left out while the device is behind";
    EXPECT_TRUE(RenderSystem::PictureBehind());
    EXPECT_FALSE(drawnRed());

    RenderSystem::CatchUp();
    EXPECT_EQ(device.Frames().size(), 2u) << "a picture read draws the scene as it stands";
    EXPECT_TRUE(drawnRed());
    EXPECT_FALSE(RenderSystem::PictureBehind());

    device.behind = false;
    engine.Step(1.0 / 30);
    EXPECT_EQ(device.Frames().size(), 3u) << "drawn again once the device has caught up";

    RenderSystem::LeaveOutFramesWhileBehind(false);
    engine.Shutdown();
    render::SetCurrentDevice(nullptr);
}

}  // namespace
}  // namespace engine
