// The depth of field on the GL path: focused on the near panel, the far panel's edges soften.
#include <gtest/gtest.h>

#include <cstdlib>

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

TEST_F(DepthOfFieldGalleryTest, AperturePointBokehOpensHighlightsIntoSprites) {
    auto effect = Add<ApertureDepthOfFieldEffect>();
    effect->AssignBuiltInShaders();
    effect->FocusDistance = 90;  // the far wall: the bright spot in front is far out of focus
    effect->MaxBlurSize = 6;
    effect->Aperture = 20;
    effect->BlurKind = ApertureBlurKind::PointBokeh;
    effect->PointIntensity = 0;  // points spawn nothing: the point path's blur alone
    auto blurOnly = Frame();
    ASSERT_TRUE(effect->PointMaterial) << "a sprite-per-cell point program on this device";
    effect->PointIntensity = 2.5f;
    auto points = Frame();
    Save("aperture_point_bokeh");
    // Only the bright spot is a highlight: its light opens into a disc around it; flat panels keep theirs.
    int changedNearSpot = 0, changedElsewhere = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool near = std::abs(x - SpotX) < 30 && std::abs(y - SpotY) < 30;
            const int d = std::abs(Brightness(At(points, x, y)) - Brightness(At(blurOnly, x, y)));
            if (d > 6) ++(near ? changedNearSpot : changedElsewhere);
        }
    EXPECT_GT(changedNearSpot, 100) << "the spot's sprite";
    EXPECT_LT(changedElsewhere, changedNearSpot / 4) << "flat areas spawn no points";
}

}  // namespace
