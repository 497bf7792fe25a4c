// The two-layer depth of field over the recording device: working sizes, blur levels, layers and bokeh.
#include <gtest/gtest.h>

#include "effects/common/ScreenMeshCache.h"
#include "effects/screen/DepthOfFieldEffect.h"
#include "platform/render/Shader.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Follows the depth of field through its recorded blits: two downsamples, blurs and defocus at
// reduced size, then a background composite and, when the settings allow, a foreground one with
// optional bokeh. Tests tell these stages apart by shader name and pass number, and use the order
// within a frame to show which path ran. Each creates the effect through Effect and may choose a
// source size first. Bokeh quads live in a static mesh cache shared by every effect, so the
// fixture empties it at the end.
class DepthOfFieldTest : public ScreenEffectTest {
protected:
    engine::Ref<DepthOfFieldEffect> Effect() {
        auto e = Add<DepthOfFieldEffect>();
        e->AssignBuiltInShaders();
        return e;
    }
    void UseSource(int width, int height) {
        target = engine::RenderTexture::Create(width, height, 0);
        camera->SetTargetTexture(target.get());
    }
    // The camera is detached before the texture member dies, and the static cache is emptied so
    // that meshes from one test cannot affect the next.
    ~DepthOfFieldTest() override {
        camera->SetTargetTexture(nullptr);
        ScreenQuadMeshCache::Cleanup();
    }
    std::shared_ptr<engine::RenderTexture> target;
};

TEST_F(DepthOfFieldTest, WorkingSizesPerResolutionLevel) {
    struct Case {
        DepthOfFieldResolution level;
        int medium, low;
    };
    EXPECT_EQ(static_cast<int>(DepthOfFieldResolution::Low), 4);
    UseSource(1024, 768);
    auto effect = Effect();
    // The expected widths are the medium and the low size for a 1024-wide source. Low gives 1024 /
    // 2 = 512 and then half of that, 256; Medium uses 512 for both; High keeps 1024 and halves
    // just the low size.
    for (const Case& c : {Case{DepthOfFieldResolution::High, 1024, 512}, Case{DepthOfFieldResolution::Medium, 512, 512},
                          Case{DepthOfFieldResolution::Low, 512, 256}}) {
        effect->ResolutionLevel = c.level;
        Step();
        const auto downsamples = Blits("Hidden/Screen/DepthOfField");
        std::vector<std::string> sizes;
        for (const auto& b : downsamples)
            if (b.pass == DepthOfFieldEffect::DownsamplePass) sizes.push_back(std::to_string(b.width));
        // The order matters too: the medium downsample is recorded before the low one.
        EXPECT_EQ(sizes, (std::vector<std::string>{std::to_string(c.medium), std::to_string(c.low)}))
            << static_cast<int>(c.level);
        const auto combine = Blits("Hidden/Screen/DepthOfFieldBlur");
        auto defocus = std::find_if(combine.begin(), combine.end(), [](const auto& b) { return b.pass == 3; });
        ASSERT_NE(defocus, combine.end());
        EXPECT_EQ(defocus->width, c.medium) << "defocus at the medium size";
        ExpectPoolBalanced();
    }
    // The loop leaves the level at Low, where the medium divider is 2.
    EXPECT_EQ(effect->GetMediumDivider(), 2);
    // A level outside the enum falls back to a divider of 1, which means no reduction.
    effect->ResolutionLevel = static_cast<DepthOfFieldResolution>(7);
    EXPECT_EQ(effect->GetMediumDivider(), 1);
    EXPECT_EQ(effect->GetLowDivider(1), 1);
}

TEST_F(DepthOfFieldTest, BlurLevelSetsTheBlitsPerBlur) {
    auto effect = Effect();
    // The number of pass 0 blits is twice the level: 2, 4 and 6.
    for (auto [level, blits] : {std::pair{1, 2}, std::pair{2, 4}, std::pair{3, 6}}) {
        effect->BlurLevel = level;
        Step();
        int large = 0;
        for (const auto& b : Blits("Hidden/Screen/DepthOfFieldBlur"))
            if (b.pass == 0) ++large;
        EXPECT_EQ(large, blits) << level;
    }
}

TEST_F(DepthOfFieldTest, SettingsStoredBackAndTheBackgroundOnlyPathWhenFocusIsTooNear) {
    auto effect = Effect();
    effect->FocusSmoothness = 0.05f;
    effect->LayerMode = DepthOfFieldLayers::BackgroundAndForeground;
    // Focus on the near plane leaves no room in front of it, so the foreground is skipped even
    // though the layer mode asks for it.
    effect->FocusDistance = camera->nearClipPlane();
    Step();
    // A smoothness below 0.1 is raised to it, and the field itself is changed.
    EXPECT_FLOAT_EQ(effect->FocusSmoothness, 0.1f);
    auto dof = Blits("Hidden/Screen/DepthOfField");
    ASSERT_FALSE(dof.empty());
    EXPECT_EQ(dof.back().pass, 0);
    EXPECT_EQ(dof.back().target, 0u) << "the background composite writes the destination";
    for (const auto& b : dof) EXPECT_NE(b.pass, 5) << "no foreground path";

    // The layer mode is unchanged, so moving the focus away from the near plane is enough to bring
    // the foreground path back.
    effect->FocusDistance = 50;
    Step();
    dof = Blits("Hidden/Screen/DepthOfField");
    EXPECT_EQ(dof.back().pass, 4) << "the foreground composite is last";
    ExpectPoolBalanced();
}

TEST_F(DepthOfFieldTest, BokehTexturesQuadsAndLayers) {
    UseSource(1024, 768);
    auto effect = Effect();
    effect->BokehEnabled = true;
    effect->BokehDownsample = 2;
    Step();
    const auto marks = Blits("Hidden/Screen/DepthOfField");
    auto mark = std::find_if(marks.begin(), marks.end(), [](const auto& b) { return b.pass == 11; });
    ASSERT_NE(mark, marks.end());
    // Bokeh marks are made at an eighth of the 1024x768 frame per side.
    EXPECT_EQ(mark->width, 128);
    EXPECT_EQ(mark->height, 96);
    // 128 x 96 = 12288 cells: two meshes of quads, drawn in one pass each.
    const auto quads = Blits("Hidden/Screen/DepthOfFieldBokeh");
    ASSERT_EQ(quads.size(), 2u);
    // The cache holds one quad for each cell of the mark texture.
    EXPECT_EQ(ScreenQuadMeshCache::CurrentQuads, 12288);
    auto add = std::find_if(marks.begin(), marks.end(), [](const auto& b) { return b.pass == 8; });
    ASSERT_NE(add, marks.end());
    EXPECT_EQ(add->width, 512) << "bokeh added into the defocus texture";
    ExpectPoolBalanced();

    effect->BokehLayers = BokehForeground;
    effect->LayerMode = DepthOfFieldLayers::BackgroundAndForeground;
    effect->FocusDistance = 50;
    Step();
    const auto dof = Blits("Hidden/Screen/DepthOfField");
    const auto firstMark = std::find_if(dof.begin(), dof.end(), [](const auto& b) { return b.pass == 11; });
    const auto foreground = std::find_if(dof.begin(), dof.end(), [](const auto& b) { return b.pass == 5; });
    ASSERT_NE(firstMark, dof.end());
    // Pass 5 belongs to the foreground path, which follows the background one. If the background
    // had marked bokeh as well, the first mark would come before it. A missing pass 5 fails here
    // too, since its iterator would then be the end.
    EXPECT_GT(firstMark - dof.begin(), foreground - dof.begin()) << "only the foreground path marks bokeh";

    effect->SetEnabled(false);
    EXPECT_FALSE(ScreenQuadMeshCache::HasMeshes()) << "disabling clears the shared meshes";
}

TEST_F(DepthOfFieldTest, AbsentBokehShaderSwitchesTheRequestOff) {
    auto effect = Effect();
    effect->BokehShader = nullptr;
    effect->BokehEnabled = true;
    Step();
    EXPECT_FALSE(effect->BokehSupported);
    // The request is cleared in the setting itself, while the rest of the effect goes on working.
    EXPECT_FALSE(effect->BokehEnabled);
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(Blits("Hidden/Screen/DepthOfFieldBokeh").empty());
}

}  // namespace
