// Screen quads and the colour holders that colour animation writes to.
#include "platform/render/GUITexture.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/GUIText.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/RecordingRender.h"

namespace engine {
namespace {

// The expected rectangles fit a screen of 800 by 480. Position and scale are fractions of that
// size, and pixelInset is added in pixels.
TEST(GUITexture, DrawsOverTheScreenInPositionOrder) {
    Engine engine;
    render::testing::RecordingRender recording(engine);
    auto& device = recording.device();
    auto texture = Texture2D::Create(4, 4);

    auto top = GameObject::Create("top")->AddComponent<GUITexture>();
    top->transform()->SetPosition({0.5f, 0.5f, 2});
    // With no scale the size comes from pixelInset alone: the point (400, 240) shifted by (-50,
    // -25) gives the corner (350, 215), and 100 by 50 is kept.
    top->transform()->SetLocalScale({0, 0, 1});
    top->pixelInset = {-50, -25, 100, 50};
    top->texture = texture;
    auto back = GameObject::Create("back")->AddComponent<GUITexture>();
    back->transform()->SetPosition({0, 0, 1});
    back->transform()->SetLocalScale({0.25f, 0.5f, 1});
    back->texture = texture;
    back->color = {0.25f, 0.5f, 0.5f, 0.5f};
    // Without a texture it adds no draw, which is why two draws are expected from three objects.
    auto hidden = GameObject::Create("no texture")->AddComponent<GUITexture>();

    engine.Step(1.0 / 30);
    const auto& frame = *device.LastFrame();
    ASSERT_EQ(frame.draws.size(), 2u);
    auto expectRect = [](const render::Rect& got, const render::Rect& want) {
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.width, want.width, 1e-3);
        EXPECT_NEAR(got.height, want.height, 1e-3);
    };
    // The object at z 1 is drawn before the one at z 2, although it was created later. Its scale
    // gives 0.25 * 800 = 200 by 0.5 * 480 = 240.
    expectRect(frame.draws[0].screenRect, {0, 0, 200, 240});
    expectRect(frame.draws[1].screenRect, {350, 215, 100, 50});
    EXPECT_NEAR(frame.draws[0].color.r, 0.5f, 1e-2) << "grey 0.5 draws unchanged, so 0.25 halves";
    EXPECT_NEAR(frame.draws[0].color.g, 1.0f, 1e-2);
    EXPECT_NEAR(frame.draws[1].color.a, 1.0f, 1e-2);
    (void)hidden;
    EXPECT_EQ(recording.LastDraws().size(), 2u);
    // Locals go in reverse order, so the recording is destroyed before the engine. Shutting down
    // here lets the engine finish while the recording still exists.
    engine.Shutdown();
}

TEST(ColourHolders, LightAndTextKeepTheirColours) {
    Engine engine;
    auto light = GameObject::Create("lamp")->AddComponent<Light>();
    EXPECT_EQ(light->color, Color::white());
    light->color = {1, 0.5f, 0, 1};
    EXPECT_EQ(light->color, (Color{1, 0.5f, 0, 1}));

    auto text = GameObject::Create("caption")->AddComponent<GUIText>();
    auto material = text->material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(text->material(), material) << "one material, made on first use";
    material->SetColor(Color{0, 1, 0, 0.5f});
    EXPECT_EQ(text->material()->color(), (Color{0, 1, 0, 0.5f}));
    engine.Shutdown();
}

}  // namespace
}  // namespace engine
