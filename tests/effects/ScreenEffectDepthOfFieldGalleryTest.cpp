// The depth of field on the GL path: focused on the near panel, the far panel's edges soften.
#include <gtest/gtest.h>

#include "effects/common/ScreenMeshCache.h"
#include "effects/screen/ApertureDepthOfFieldEffect.h"
#include "effects/screen/DepthOfFieldEffect.h"
#include "tests/effects/ScreenEffectGallery.h"

namespace {

using screen_effect_testing::ScreenEffectGalleryTest;

class DepthOfFieldGalleryTest : public ScreenEffectGalleryTest {
protected:
    void TearDown() override {
        ScreenQuadMeshCache::Cleanup();
        ScreenEffectGalleryTest::TearDown();
    }
    // How much the effect changed the pixel at x on the panels' middle row.
    int Change(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b, int x) {
        return std::abs(Brightness(At(a, x, PanelY)) - Brightness(At(b, x, PanelY)));
    }
};

TEST_F(DepthOfFieldGalleryTest, FarEdgesSoftenAroundANearFocus) {
    auto effect = Add<DepthOfFieldEffect>();
    effect->AssignBuiltInShaders();
    effect->FocusDistance = 20;  // the red panel
    effect->FocusSmoothness = 0.2f;
    effect->MaxBlurSpread = 4;
    effect->BokehEnabled = true;
    auto soft = Frame();
    Save("depth_of_field");
    effect->SetEnabled(false);
    auto sharp = Frame();
    const int farEdge = BlueX - 25, nearEdge = RedX + 25;
    EXPECT_GT(Change(soft, sharp, farEdge + 1) + Change(soft, sharp, farEdge - 1),
              Change(soft, sharp, nearEdge - 1) + 20);
    EXPECT_LE(Change(soft, sharp, RedX), 12) << "the focused panel stays sharp";
}

TEST_F(DepthOfFieldGalleryTest, ApertureDiscBlurSoftensOutOfFocusEdges) {
    auto effect = Add<ApertureDepthOfFieldEffect>();
    effect->AssignBuiltInShaders();
    effect->FocusDistance = 20;  // the red panel
    effect->MaxBlurSize = 6;
    effect->Aperture = 20;
    auto soft = Frame();
    Save("aperture_depth_of_field");
    effect->SetEnabled(false);
    auto sharp = Frame();
    const int farEdge = BlueX - 25, nearEdge = RedX + 25;
    EXPECT_GT(Change(soft, sharp, farEdge + 1) + Change(soft, sharp, farEdge - 1),
              Change(soft, sharp, nearEdge - 1) + 20);
    EXPECT_LE(Change(soft, sharp, RedX), 12) << "the focused panel stays sharp";
}

}  // namespace
