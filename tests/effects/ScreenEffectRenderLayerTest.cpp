// What the render layer offers the screen effects: capability profiles, volume textures and discard hints.
#include <gtest/gtest.h>

#include "platform/render/RenderTexture.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture3D.h"
#include "platform/render/backend/Texture.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using engine::RenderTextureFormat;
using engine::SystemInfo;
using screen_effect_testing::ScreenEffectTest;

// Checks the render layer directly, without any screen effect. A capability profile narrows what
// the device reports, and SystemInfo and the camera's depth drawing have to follow it. Volume
// textures and discard hints are checked through the device's own records, looked up by native
// handle. The discard test opens a frame by hand and reads Current(), the frame still being
// recorded, where the fixture's helpers read the last frame.
class ScreenEffectRenderLayerTest : public ScreenEffectTest {};

TEST_F(ScreenEffectRenderLayerTest, ProfilesOnlyTakeAway) {
    struct Case {
        render::CapabilityProfile profile;
        bool effects, depth, half, twoChannelHalf, volumes, compute;
        int level;
    };
    // A profile can lower a capability but not add one, so compute and level 50 are switched on
    // first. Full then passes both through, while the two smaller profiles cut them to no compute
    // and level 20.
    device().MutableCaps().computeShaders = true;
    device().MutableCaps().shaderLevel = 50;
    const Case cases[] = {
        {render::CapabilityProfile::Full(), true, true, true, true, true, true, 50},
        {render::CapabilityProfile::LowEnd(), true, false, false, false, false, false, 20},
        {render::CapabilityProfile::NoRenderTargets(), false, false, false, false, false, false, 20},
    };
    for (const Case& c : cases) {
        device().SetProfile(c.profile);
        SCOPED_TRACE(c.profile.name);
        EXPECT_EQ(SystemInfo::supportsImageEffects(), c.effects);
        EXPECT_EQ(SystemInfo::supportsRenderTextures(), c.effects);
        EXPECT_EQ(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth), c.depth);
        EXPECT_EQ(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf), c.half);
        EXPECT_EQ(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGHalf), c.twoChannelHalf);
        EXPECT_EQ(SystemInfo::supports3DTextures(), c.volumes);
        EXPECT_EQ(SystemInfo::supportsComputeShaders(), c.compute);
        EXPECT_EQ(SystemInfo::graphicsShaderLevel(), c.level);
    }
}

TEST_F(ScreenEffectRenderLayerTest, LowEndCameraDrawsNoDepthTexture) {
    device().SetProfile(render::CapabilityProfile::LowEnd());
    camera->SetDepthTextureMode(engine::DepthTextureDepth);
    Step();
    // Blits() without a prefix returns all draws of the frame, so a depth draw would show up here.
    for (const auto& b : Blits())
        EXPECT_NE(b.shader, "Hidden/DepthOnly") << "no depth target on this device";
}

TEST_F(ScreenEffectRenderLayerTest, VolumeTexturesKeepTheirSlices) {
    auto cube = engine::Texture3D::Create(4, 3, 2);
    EXPECT_EQ(cube->depth(), 2);
    std::vector<engine::Color> texels(4 * 3 * 2, engine::Color(0, 0, 0, 1));
    // Texels run x first, then y, then z: 1 + 4 * (0 + 3 * 1) = 13, the index read back below.
    texels[4 * 3 + 1] = engine::Color(1, 0, 0, 1);  // x 1, y 0, z 1
    EXPECT_TRUE(cube->SetPixels(texels));
    // The volume holds 4 * 3 * 2 = 24 texels and the array must match exactly. A refused array
    // leaves the earlier texels in place, as the red texel at 13 shows afterwards.
    EXPECT_FALSE(cube->SetPixels(std::vector<engine::Color>(5))) << "a short array is refused";
    EXPECT_FALSE(cube->SetPixels(std::vector<engine::Color>(25))) << "so is a long one";
    cube->Apply();
    EXPECT_EQ(cube->GetPixels()[13].r, 1.0f);
    // The recorded texture is found by the handle the native texture has on this device.
    const auto* info = device().FindTexture(cube->native()->Handle(device()));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->depth, 2);
    EXPECT_EQ(info->uploads, 1);
}

TEST_F(ScreenEffectRenderLayerTest, DiscardHintsAreRecordedBeforeTheNextDraw) {
    engine::RenderTexture* a = engine::RenderTexture::GetTemporary(8, 8);
    device().BeginFrame();
    a->DiscardContents();
    ASSERT_EQ(device().Current().discards.size(), 1u);
    EXPECT_EQ(device().Current().discards[0].target, a->native()->TargetHandle(device()));
    // beforeDraw is the index of the draw that follows the hint; nothing is drawn yet, so it is 0.
    // ExpectNoReadAfterDiscard in the fixture relies on this numbering.
    EXPECT_EQ(device().Current().discards[0].beforeDraw, 0u);
    engine::RenderTexture::ReleaseTemporary(a);
}

}  // namespace
