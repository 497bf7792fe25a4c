// The camera's per-frame image hook, over the recording device.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"

namespace engine {
namespace {

// Labels in the order the effects ran. It is shared by every Effect and outlives a test, so SetUp
// empties it.
std::vector<std::string> calls;

class Effect : public MonoBehaviour, public ImageEffect {
public:
    std::string label;
    bool fail = false;
    RenderTexture* seenSource = nullptr;
    RenderTexture* seenDestination = nullptr;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        calls.push_back(label);
        seenSource = source;
        seenDestination = destination;
        // Throws after the call is recorded but before the blit, so a failing effect shows up in
        // `calls` yet has drawn nothing into its destination.
        if (fail) throw std::runtime_error("effect broke");
        Graphics::Blit(source, destination);
    }
};

// Builds a scene of one camera and one quad that draws into a recording device, so tests read the
// list of draws instead of pixels.
class ImageEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        render::SetCurrentDevice(&device);
        // Each engine.Step runs this hook, so one step renders one frame and calls each enabled
        // effect once.
        engine.AddRenderHook([] { RenderSystem::RenderFrame(); });
        auto object = GameObject::Create("Main Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(240);
        // Gives the scene a draw of its own, which comes before any effect's blit in the frame.
        auto quad = GameObject::Create("quad")->AddComponent<QuadRenderer>();
        quad->size = {50, 50};
    }
    void TearDown() override {
        // The sink goes first: a test's lambda captures its local `errors` by reference, and that
        // is gone by now. The engine then shuts down while the device is still current.
        Debug::SetSink(nullptr);
        engine.Shutdown();
        render::SetCurrentDevice(nullptr);
    }
    // Adds to the camera's own object, so the order of these calls is the component order.
    Ref<Effect> AddEffect(const char* label) {
        auto e = camera->gameObject()->AddComponent<Effect>();
        e->label = label;
        return e;
    }

    // Declared before the engine, so it is destroyed after it.
    render::RecordingDevice device{800, 480};
    Engine engine;
    Ref<Camera> camera;
};

TEST_F(ImageEffectTest, EffectsRunInComponentOrderEachOnThePreviousResult) {
    auto a = AddEffect("a");
    auto b = AddEffect("b");
    auto off = AddEffect("off");
    // Disabled between b and c, so the chain has to close over the gap: c must read what b wrote.
    off->SetEnabled(false);
    auto c = AddEffect("c");
    engine.Step(1.0 / 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_NE(a->seenSource, nullptr);
    EXPECT_EQ(a->seenSource->width(), 800);
    EXPECT_EQ(b->seenSource, a->seenDestination);
    EXPECT_EQ(c->seenSource, b->seenDestination);
    EXPECT_EQ(c->seenDestination, nullptr) << "the last one writes the camera's target (the screen)";
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0u) << "the frame's temporaries went back";

    // The scene went to the first source; the last blit to the screen.
    const auto& frame = *device.LastFrame();
    // The quad plus one blit for each of the three enabled effects makes four.
    ASSERT_GE(frame.draws.size(), 4u);
    EXPECT_EQ(frame.draws[0].target, a->seenSource->native()->TargetHandle(device));
    EXPECT_EQ(frame.draws.back().target, 0u);
}

TEST_F(ImageEffectTest, AFailingEffectPassesItsInputOn) {
    std::vector<std::string> errors;
    Debug::SetSink([&](Debug::Level level, std::string_view text) {
        if (level == Debug::Level::Error) errors.emplace_back(text);
    });
    auto a = AddEffect("a");
    a->fail = true;
    auto b = AddEffect("b");
    engine.Step(1.0 / 30);
    // The second frame shows that an effect which threw is called again, not switched off.
    engine.Step(1.0 / 30);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_FALSE(errors.empty());
    // The chain keeps its shape after the throw: b reads the texture that a was given to write.
    EXPECT_EQ(b->seenSource, a->seenDestination);
}

TEST_F(ImageEffectTest, CameraWithATargetTextureHandsItToTheLastEffect) {
    auto target = RenderTexture::Create(200, 100, 0);
    camera->SetTargetTexture(target.get());
    auto a = AddEffect("a");
    engine.Step(1.0 / 30);
    // A lone effect is first and last at once: it reads a temporary of the target's size (200
    // wide, not the screen's 800) and writes the target itself.
    EXPECT_EQ(a->seenDestination, target.get());
    EXPECT_EQ(a->seenSource->width(), 200);
    target.reset();
    EXPECT_EQ(camera->targetTexture(), nullptr) << "a dropped target is the screen again";
}

TEST_F(ImageEffectTest, BlitRunsTheAskedPassOrEveryPass) {
    // A copy, so the added passes leave the library's own entry as it was. The built-in has one
    // pass, and two more of the same make three.
    render::ShaderDesc desc = *render::ShaderLibrary::Instance().Find(render::builtin::UnlitTexture);
    desc.name = "Test/ThreePass";
    desc.passes.push_back(desc.passes[0]);
    desc.passes.push_back(desc.passes[0]);
    auto shader = Shader::Register(desc);
    ASSERT_EQ(shader->passCount(), 3);
    Material material(shader);
    EXPECT_EQ(material.passCount(), 3);
    RenderTexture* a = RenderTexture::GetTemporary(64, 64);
    RenderTexture* b = RenderTexture::GetTemporary(64, 64);
    // No engine step runs here, so the frame is opened by hand and the draws are read from
    // Current(), not LastFrame().
    device.BeginFrame();
    Graphics::Blit(a, b, &material, -1);
    Graphics::Blit(a, b, &material, 1);
    Graphics::Blit(nullptr, b, &material, 2);
    EXPECT_EQ(RenderTexture::active(), b);
    const auto& draws = device.Current().draws;
    // Pass -1 draws passes 0, 1 and 2, and the two single-pass blits add one each: 3 + 1 + 1 = 5,
    // recorded in call order.
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].pass, 0);
    EXPECT_EQ(draws[2].pass, 2);
    EXPECT_EQ(draws[3].pass, 1);
    EXPECT_EQ(draws[4].pass, 2);
    EXPECT_EQ(draws[4].texture, 0u) << "no source: the material's own (none here)";
    EXPECT_EQ(draws[0].texture, a->native()->Handle(device));
    EXPECT_EQ(draws[0].target, b->native()->TargetHandle(device));
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
}

TEST_F(ImageEffectTest, TemporaryPoolReusesAndDrops) {
    RenderTexture* a = RenderTexture::GetTemporary(32, 32);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture* again = RenderTexture::GetTemporary(32, 32);
    EXPECT_EQ(again, a);
    // The first texture is in use again here, and the format differs too, so this request needs a
    // texture of its own.
    RenderTexture* half = RenderTexture::GetTemporary(32, 32, 0, RenderTextureFormat::ARGBHalf);
    EXPECT_NE(half, a);
    EXPECT_EQ(half->format(), RenderTextureFormat::ARGBHalf);
    RenderTexture::ReleaseTemporary(again);
    RenderTexture::ReleaseTemporary(half);
    RenderTexture::ReleaseTemporary(nullptr);
    // Both textures are back in the pool by now. At most one left after six frames means that idle
    // ones are dropped.
    for (int i = 0; i < 6; ++i) engine.Step(1.0 / 30);
    EXPECT_LE(RenderTexture::TemporaryCount(), 1u) << "only the camera-free frames' leftovers are dropped";
}

}  // namespace
}  // namespace engine
