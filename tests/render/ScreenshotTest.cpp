// A small scene rendered offscreen through the real GL path, checked at chosen pixels: sprites, a
// mirrored sprite, a transparent overlap, and a camera drawing into a render texture through an image
// effect, shown in the main view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlTestDevice.h"

namespace engine {
namespace {

// Swaps red and blue through a registered two-line program.
class SwapChannels : public MonoBehaviour, public ImageEffect {
public:
    std::shared_ptr<Material> material;
    // Pass 0 is the only pass of the program registered in the test. The material must be set
    // before the first frame, because its pointer goes straight to the blit.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        Graphics::Blit(source, destination, material.get(), 0);
    }
};

// Owns a device, an offscreen target of 800 by 480 and an engine for each test. The device must be
// current before the others are made, and stays current until they are gone.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = render::testing::OpenOffscreenDevice(&error);
        // A skip in SetUp leaves out the test body, but TearDown still runs, with engine and
        // screen null.
        if (!device) GTEST_SKIP() << "no OpenGL ES 3 context: " << error;
        render::SetCurrentDevice(device.get());
        screen = std::make_shared<render::Texture>(
            render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
        RenderSystem::SetScreenTarget(screen);
        engine = std::make_unique<Engine>();
        // Each engine step draws a frame through this hook, so the test needs no window or render
        // loop.
        engine->AddRenderHook([] { RenderSystem::RenderFrame(); });
    }
    void TearDown() override {
        // The engine shuts down first, while its target and device are still usable. The render
        // system then lets go of the screen before the fixture does, and the current device is
        // cleared before the fixture destroys it.
        if (engine) engine->Shutdown();
        engine.reset();
        RenderSystem::SetScreenTarget(nullptr);
        screen.reset();
        render::SetCurrentDevice(nullptr);
    }
    // Makes a square centred on the given point. A null texture leaves the plain colour.
    Ref<QuadRenderer> Quad(Vector3 at, float side, std::shared_ptr<Texture> texture, Color color, int layer = 0) {
        auto object = GameObject::Create("quad");
        object->SetLayer(layer);
        object->transform()->SetPosition(at);
        auto quad = object->AddComponent<QuadRenderer>();
        quad->size = {side, side};
        quad->texture = std::move(texture);
        quad->color = color;
        return quad;
    }
    render::Color32 At(int x, int y) {
        // The target is read back once and kept, so the first call must come after the last step;
        // later frames would not show up here.
        if (pixels.empty()) {
            EXPECT_TRUE(render::ReadTarget(*device, screen.get(), pixels));
        }
        // Rows run bottom-up, 800 pixels each: (100, 340) is index 340 * 800 + 100 = 272100. A
        // failed read has already been reported, and gives a default colour instead of an access
        // outside the vector.
        return pixels.empty() ? render::Color32{} : pixels[static_cast<std::size_t>(y) * 800 + x];
    }
    static void ExpectNear(render::Color32 got, render::Color32 want, const char* where) {
        // Leaves room for rounding: half of 255 is 127.5, and may be stored as 127 or 128. Alpha
        // is not compared.
        const int tolerance = 3;
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
    }

    std::unique_ptr<render::GlDevice> device;
    std::shared_ptr<render::Texture> screen;
    std::unique_ptr<Engine> engine;
    std::vector<render::Color32> pixels;
};

TEST_F(ScreenshotTest, SceneWithMirrorOverlapAndRenderTexture) {
    auto mainObject = GameObject::Create("Main Camera");
    mainObject->SetTag("MainCamera");
    mainObject->transform()->SetPosition({0, 0, -10});
    auto main = mainObject->AddComponent<Camera>();
    // Half the view height: 480 units cover 480 pixels, so one world unit is one pixel.
    main->SetOrthographicSize(240);
    main->SetBackgroundColor({0, 0, 0, 1});
    // Everything but layer 8, which belongs to the texture camera.
    main->SetCullingMask(~(1 << 8));

    // Left half green, right half blue.
    auto halves = Texture2D::Create(2, 1);
    halves->SetPixel(0, 0, Color::green());
    halves->SetPixel(1, 0, Color::blue());
    // Two texels are stretched over 100 pixels; point sampling keeps a hard edge between green and
    // blue instead of a gradient.
    halves->SetFilterMode(FilterMode::Point);
    halves->Apply();

    Quad({-300, 100, 0}, 100, nullptr, Color::red());
    Quad({-100, 100, 0}, 100, halves, Color::white());
    auto mirrored = Quad({100, 100, 0}, 100, halves, Color::white());
    // Half a turn about y swaps left and right and shows the quad's back, so this also fails if
    // back faces are culled.
    mirrored->transform()->SetEulerAngles({0, 180, 0});
    // Half-transparent red in front of opaque white, made first so only the sort puts it on top.
    Quad({300, 100, -1}, 100, nullptr, Color{1, 0, 0, 0.5f});
    Quad({300, 100, 1}, 100, nullptr, Color::white());

    // A second camera draws a yellow square (layer 8) into a render texture through the channel
    // swap; the main view shows that texture.
    auto target = RenderTexture::Create(64, 64, 24);
    auto rtObject = GameObject::Create("Texture Camera");
    // Far outside the main view, which covers x from -400 to 400, so neither camera sees the
    // other's quads.
    rtObject->transform()->SetPosition({1000, 0, -10});
    auto rtCamera = rtObject->AddComponent<Camera>();
    // 64 units over 64 pixels, so the yellow square of side 64 fills the whole texture.
    rtCamera->SetOrthographicSize(32);
    rtCamera->SetDepth(-1);
    rtCamera->SetCullingMask(1 << 8);
    rtCamera->SetBackgroundColor({0, 0, 0, 1});
    rtCamera->SetTargetTexture(target.get());
    render::ShaderDesc swap;
    swap.name = "Test/SwapRedBlue";
    swap.queue = render::RenderQueue::Opaque;
    // The .bgra swizzle turns yellow (1, 1, 0) into cyan (0, 1, 1) and leaves alpha alone. With
    // blending off, the result replaces what the destination held.
    swap.passes.push_back({std::string(render::StandardVertexProgram()),
                           "#version 300 es\nprecision mediump float;\nin vec2 v_uv;\nuniform sampler2D _MainTex;\n"
                           "out vec4 fragColor;\nvoid main() { fragColor = texture(_MainTex, v_uv).bgra; }\n",
                           render::BlendMode::Off, false, false});
    // The effect sits on the camera's own object, so it applies to that camera's picture and not
    // to the main view.
    auto effect = rtObject->AddComponent<SwapChannels>();
    effect->material = std::make_shared<Material>(Shader::Register(swap));
    Quad({1000, 0, 0}, 64, nullptr, Color{1, 1, 0, 1}, 8);
    auto shown = Quad({-200, -120, 0}, 100, target, Color::white());

    engine->Step(1.0 / 30);
    engine->Step(1.0 / 30);

    // World (x, y) is screen (x + 400, y + 240).
    ExpectNear(At(100, 340), {255, 0, 0, 255}, "red sprite");
    // The sprite centred at x -100 covers screen columns 250 to 350; 275 and 325 are the middles
    // of its halves.
    ExpectNear(At(275, 340), {0, 255, 0, 255}, "left half of the sprite");
    ExpectNear(At(325, 340), {0, 0, 255, 255}, "right half of the sprite");
    ExpectNear(At(475, 340), {0, 0, 255, 255}, "mirrored: blue on the left");
    ExpectNear(At(525, 340), {0, 255, 0, 255}, "mirrored: green on the right");
    // Red stays at 255 in both layers, while green and blue keep half of the white. Drawn in
    // creation order, the white quad would hide the red.
    ExpectNear(At(700, 340), {255, 128, 128, 255}, "half red over white");
    ExpectNear(At(200, 120), {0, 255, 255, 255}, "yellow through the swap: cyan");
    // World (0, -220), below the quad that shows the texture, which ends at y -170.
    ExpectNear(At(400, 20), {0, 0, 0, 255}, "background");
    EXPECT_TRUE(shown->isVisible());

    // Reading the render texture back into a texture.
    RenderTexture::SetActive(target.get());
    auto copy = Texture2D::Create(8, 8);
    // Reads from the active render texture, so it has to come between the two SetActive calls. The
    // block is the middle of the texture: 28 + 8 + 28 = 64.
    copy->ReadPixels({28, 28, 8, 8}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_NEAR(copy->GetPixel(3, 3).g, 1.0f, 0.02f);
    EXPECT_NEAR(copy->GetPixel(3, 3).b, 1.0f, 0.02f);
    EXPECT_NEAR(copy->GetPixel(3, 3).r, 0.0f, 0.02f);

    // Set the variable to a folder to get the picture as a file for viewing; without it nothing is
    // written.
    if (const char* dir = std::getenv("CELLREALM_SCREENSHOT_DIR")) {
        std::string error;
        render::SaveScreenshot(*device, screen.get(), (std::filesystem::path(dir) / "render_scene.png").string(), &error);
    }
}

}  // namespace
}  // namespace engine
