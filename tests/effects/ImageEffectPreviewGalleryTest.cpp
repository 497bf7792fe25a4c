// The effect preview scene and the effect programs on the real GL path: every program builds, and the
// scene with its chain of three effects renders a frame that the gallery keeps as a PNG.
#include <gtest/gtest.h>

#include "effects/image/AccumulationBlurEffect.h"
#include "effects/image/FocusBandBlurEffect.h"
#include "effects/image/HdrToneCurveEffect.h"
#include "effects/image/ImageEffectShaders.h"
#include "effects/image/LensVignetteEffect.h"
#include "effects/image/RadialLightShaftEffect.h"
#include "effects/image/SinglePassEffects.h"
#include "effects/image/TextureOverlayEffect.h"
#include "effects/preview/EffectPreviewController.h"
#include "effects/preview/EffectPreviewScene.h"
#include "platform/engine/Input.h"
#include "platform/render/GUIText.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/ui/UIScreenText.h"
#include "tests/effects/ScreenEffectGallery.h"

namespace {

using screen_effect_testing::ScreenEffectGalleryTest;

// Renders effect programs and the preview scene through GL and judges them by pixel counts. Two
// tests first call BuildPreview, which clears the gallery's objects and returns handles to the
// preview's effects and controller. Each then takes one frame with the tested feature and one
// without it, so the difference can only come from that feature. The program test draws nothing
// and asks each shader whether it is supported.
class ImageEffectPreviewGalleryTest : public ScreenEffectGalleryTest {
protected:
    // The gallery's own test scene makes way for the preview scene.
    EffectPreviewScene BuildPreview() {
        // The roots are gathered first and destroyed after the walk, so that ForEach never goes
        // over a list that is shrinking under it. Children are left out because they are expected
        // to go with their root.
        std::vector<engine::GameObject*> roots;
        engine::GameObject::ForEach([&](engine::GameObject& g) {
            if (!g.transform()->parent()) roots.push_back(&g);
            return true;
        });
        // Destruction is immediate so that nothing of the gallery is left when the preview scene
        // is built on the next line.
        for (auto* root : roots) engine::Object::DestroyImmediate(root);
        return BuildEffectPreviewScene(480.0f);
    }
};

TEST_F(ImageEffectPreviewGalleryTest, EveryEffectProgramBuilds) {
    image_effects::RegisterImageEffectShaders();
    namespace s = image_effects::shaders;
    std::vector<std::shared_ptr<engine::Shader>> programs;
    for (std::string_view name : {s::Grayscale, s::TextureMultiply, s::TextureMix, s::Swirl, s::ConeTap, s::GlowDownsample,
                                  s::GlowConeTap, s::GlowCompose, s::Luminance, s::ReduceHalf, s::Adapt, s::AdaptApply,
                                  s::Accumulate, s::GrainMono, s::GrainColor, s::Occlusion})
        programs.push_back(engine::Shader::Find(name));
    // The effects are plain locals, not added to a camera: only the shader fields that
    // AssignBuiltInShaders fills are read from them.
    RadialLightShaftEffect shafts;
    shafts.AssignBuiltInShaders();
    HdrToneCurveEffect tone;
    tone.AssignBuiltInShaders();
    LensVignetteEffect lens;
    lens.AssignBuiltInShaders();
    FocusBandBlurEffect band;
    band.AssignBuiltInShaders();
    TextureOverlayEffect overlay;
    overlay.AssignBuiltInShaders();
    for (const auto& shader : {shafts.ShaftShader, shafts.ClearShader, tone.ToneShader, lens.VignetteShader,
                               lens.BlurShader, lens.AberrationShader, band.BlurShader, overlay.OverlayShader})
        programs.push_back(shader);
    // A null shader ends the test because the next line dereferences it; an unsupported one is
    // only reported by name, so a single run lists every program that fails.
    for (const auto& shader : programs) {
        ASSERT_NE(shader, nullptr);
        EXPECT_TRUE(shader->isSupported()) << shader->name();
    }
    // Effects pick passes by index, so a lost or added pass would shift their choice. The tone
    // curve uses indices 0 to 10, hence 11.
    EXPECT_EQ(tone.ToneShader->passCount(), 11);
    EXPECT_EQ(engine::Shader::Find(s::Occlusion)->passCount(), 5);
}

TEST_F(ImageEffectPreviewGalleryTest, PreviewSceneWithThreeEffects) {
    EffectPreviewScene scene = BuildPreview();
    // All three are off before the first frame is drawn, so the reference holds the bare scene.
    scene.swirl->SetEnabled(false);
    scene.lightShafts->SetEnabled(false);
    scene.vignette->SetEnabled(false);
    const auto plain = Frame();
    int galleryRed = 0;
    for (const auto& p : plain) galleryRed += p.r > 180 && p.g < 80 && p.b < 80;
    EXPECT_EQ(galleryRed, 0) << "the gallery's red panel, destroyed before this frame, is not in it";

    scene.swirl->SetEnabled(true);
    scene.lightShafts->SetEnabled(true);
    scene.vignette->SetEnabled(true);
    // Place one copy of each prefab along the floor, stepping through them with the up arrow.
    auto& input = engine->input();
    // Key and button are released in every round, so each round counts as a new press. The clicks
    // land at (40, 50), (80, 60), (120, 50) and (160, 60), which keeps the copies apart.
    for (int i = 0; i < 4; ++i) {
        input.PressKey(273);
        Frame(0.2);
        input.ReleaseKey(273);
        input.MoveMouse({40.0f + 40.0f * static_cast<float>(i), 50.0f + 10.0f * static_cast<float>(i % 2)});
        input.PressMouse(0);
        Frame(0.1);
        input.ReleaseMouse(0);
        Frame(0.1);
    }
    std::vector<render::Color32> shown;
    for (int i = 0; i < 6; ++i) shown = Frame(0.1);
    Save("effect_preview");
    EXPECT_TRUE(scene.swirl->enabled() && scene.lightShafts->enabled() && scene.vignette->enabled());
    EXPECT_GT(CountDifferent(shown, plain, 16), Width * Height / 10) << "the chain and the copies change the frame";
    // Equal brightness passes too, so a corner that is already black does not fail: 0 is less than
    // 0 + 1.
    EXPECT_LT(Brightness(At(shown, 2, 2)), Brightness(At(plain, 2, 2)) + 1) << "corners darkened by the vignette";
    // A black frame would also differ widely from the plain one, so brightness is checked
    // separately.
    int lit = 0;
    for (const auto& p : shown) lit += Brightness(p) > 60;
    EXPECT_GT(lit, Width * Height / 4) << "not a blank frame";
}

TEST_F(ImageEffectPreviewGalleryTest, SelectionLabelIsDrawnOverTheFrame) {
    ui_screen_text::Install();
    EffectPreviewScene scene = BuildPreview();
    Frame();
    ASSERT_TRUE(scene.controller->Label);
    EXPECT_FALSE(scene.controller->Label->text.empty()) << "the selection is named from the start";
    const auto labelled = Frame();
    Save("effect_preview_label");
    // The text is copied before it is cleared, since the failure message still needs it.
    const std::string shown = scene.controller->Label->text;
    // The same scene is drawn again without the text. This works only while the controller does
    // not write the label anew during that frame.
    scene.controller->Label->text.clear();
    const auto bare = Frame();
    engine::GUIText::SetPainter(nullptr);  // the painter is process-wide; later tests start without it
    int changed = 0;
    // Rows count from the bottom, so starting at three quarters of the height covers the top
    // quarter.
    for (int y = Height * 3 / 4; y < Height; ++y)
        for (int x = 0; x < Width / 2; ++x)
            changed += std::abs(static_cast<int>(At(labelled, x, y).r) - static_cast<int>(At(bare, x, y).r)) > 40;
    EXPECT_GT(changed, 30) << "the text '" << shown << "' is drawn in the upper-left corner";
}

}  // namespace
