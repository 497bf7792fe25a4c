// On the real GL path: a frame that hands the device the very draws of the frame before is not drawn
// again (its picture is still in the screen target), and one in which anything changed is drawn, to the
// pixels a device that draws every frame gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "tests/support/render/GlPixelsTest.h"

namespace engine {
namespace {

// The engine's step runs the render hook, the hook calls RenderSystem::RenderFrame, and a test
// then reads LastFrameKept, LastFrameStats and TargetPixels. The camera and both quads are members
// so that a test can change one thing between two frames.
class UnchangedFrameTest : public render::testing::GlPixelsTest {
protected:
    void SetUp() override {
        GlPixelsTest::SetUp();
        // The base SetUp can skip the test. Nothing below is made then, which is why TearDown
        // checks scene and device_ before using them.
        if (IsSkipped()) return;
        device_->SetKeepUnchangedFrames(true);
        RenderSystem::SetScreenTarget(target);
        scene = std::make_unique<Engine>();
        scene->AddRenderHook([] { RenderSystem::RenderFrame(); });
        auto cameraObject = GameObject::Create("camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        // Half the target's size as the orthographic size makes one world unit one target pixel,
        // so a one-unit step already shows in the pixels.
        camera->SetOrthographicSize(kTargetSize / 2.0f);
        camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
        // The four texels differ: (0, 0) has red 0.2 and green 0.3, (1, 1) has 0.8 and 0.8. Point
        // filtering keeps them unblended, so another uvRect or one rewritten texel is visible.
        picture = Texture2D::Create(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, Color{0.2f + 0.6f * x, 0.3f + 0.5f * y, 0.9f, 1});
        picture->SetFilterMode(FilterMode::Point);
        picture->Apply();
        walker = Quad({-10, -6, 0}, 20, picture, Color::white());
        glass = Quad({4, 2, -1}, 24, nullptr, Color{1, 0.5f, 0, 0.5f});
    }
    void TearDown() override {
        if (scene) scene->Shutdown();
        scene.reset();
        RenderSystem::SetScreenTarget(nullptr);
        if (device_) device_->SetKeepUnchangedFrames(true);
        GlPixelsTest::TearDown();
    }
    Ref<QuadRenderer> Quad(Vector3 at, float side, std::shared_ptr<Texture> texture, Color color) {
        auto object = GameObject::Create("quad");
        object->transform()->SetPosition(at);
        auto quad = object->AddComponent<QuadRenderer>();
        quad->size = {side, side};
        quad->texture = std::move(texture);
        quad->color = color;
        return quad;
    }
    // One frame as the client's loop steps it.
    void Frame() { scene->Step(1.0 / 60); }
    // The same scene drawn by a device that draws every frame.
    std::vector<render::Color32> DrawnAfresh() {
        // Turning keeping off forces a draw although the scene is the same as in the frame before.
        device_->SetKeepUnchangedFrames(false);
        Frame();
        EXPECT_FALSE(RenderSystem::LastFrameKept());
        std::vector<render::Color32> pixels = TargetPixels();
        device_->SetKeepUnchangedFrames(true);
        return pixels;
    }

    std::unique_ptr<Engine> scene;
    Ref<Camera> camera;
    std::shared_ptr<Texture2D> picture;
    Ref<QuadRenderer> walker, glass;
};

TEST_F(UnchangedFrameTest, AnUnchangedSceneIssuesNoDrawsAndKeepsItsPicture) {
    Frame();
    EXPECT_FALSE(RenderSystem::LastFrameKept());
    EXPECT_GT(RenderSystem::LastFrameStats().drawCalls, 0);
    const std::vector<render::Color32> drawn = TargetPixels();
    // Three in a row, because a kept frame must leave the record usable for the next one too.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_TRUE(RenderSystem::LastFrameKept()) << "frame " << frame;
        EXPECT_EQ(RenderSystem::LastFrameStats().drawCalls, 0) << "frame " << frame;
        EXPECT_EQ(RenderSystem::LastFrameStats().quads, 0) << "frame " << frame;
    }
    EXPECT_TRUE(TargetPixels() == drawn);
    EXPECT_TRUE(DrawnAfresh() == drawn);
}

TEST_F(UnchangedFrameTest, AChangedSceneIsDrawnWithThePixelsOfAFreshDraw) {
    struct Change {
        std::string what;
        std::function<void()> make;
    };
    // The changes add up, as nothing is undone between cases, and their order matters. After
    // uvRect {0.5, 0, 0.5, 1} the walker shows only the right column, and the texel rewritten
    // next, (1, 0), lies in it. The glass is recoloured before it is put away.
    const std::vector<Change> changes = {
        {"a walker's step", [&] { walker->transform()->SetPosition({-9, -6, 0}); }},
        {"a fading colour", [&] { glass->color = Color{1, 0.5f, 0, 0.4f}; }},
        {"an animation's next cell", [&] { walker->uvRect = {0.5f, 0, 0.5f, 1}; }},
        {"new pixels of a picture", [&] {
             picture->SetPixel(1, 0, Color{1, 1, 0, 1});
             picture->Apply();
         }},
        {"the camera following the hero", [&] { camera->transform()->SetPosition({2, 0, -10}); }},
        {"a figure put away", [&] { glass->gameObject()->SetActive(false); }},
        {"the screen target drawn over between frames", [&] {
             // This paints straight on the device, past the RenderSystem. The scene's draws stay
             // equal but the target no longer holds their picture, so equal draws alone must not
             // keep the frame.
             device_->SetTarget(target->TargetHandle(*device_), {0, 0, kTargetSize, kTargetSize});
             device_->Clear(true, {1, 0, 1, 1}, true);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Frame();
        Frame();
        ASSERT_TRUE(RenderSystem::LastFrameKept());
        const std::vector<render::Color32> before = TargetPixels();
        change.make();
        Frame();
        EXPECT_FALSE(RenderSystem::LastFrameKept());
        EXPECT_GT(RenderSystem::LastFrameStats().drawCalls, 0);
        const std::vector<render::Color32> after = TargetPixels();
        EXPECT_TRUE(after == DrawnAfresh());
        // In that case the scene itself did not change, so the redraw brings back the pixels from
        // before.
        if (change.what != "the screen target drawn over between frames") {
            EXPECT_FALSE(after == before);
        }
        // Unchanged again from here: drawn once more (the fresh draw kept no record), then kept.
        Frame();
        Frame();
        EXPECT_TRUE(RenderSystem::LastFrameKept());
        EXPECT_TRUE(TargetPixels() == after);
    }
}

}  // namespace
}  // namespace engine
