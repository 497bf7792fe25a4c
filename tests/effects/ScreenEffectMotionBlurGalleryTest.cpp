// Motion blur on the GL path: a camera that moved smears edges along the move and leaves flat areas alone.
#include <gtest/gtest.h>

#include "effects/screen/MotionBlurEffect.h"
#include "tests/effects/ScreenEffectGallery.h"

namespace {

using screen_effect_testing::ScreenEffectGalleryTest;

class MotionBlurGalleryTest : public ScreenEffectGalleryTest {};

TEST_F(MotionBlurGalleryTest, MovingCameraSmearsEdgesOnly) {
    auto effect = Add<MotionBlurEffect>();
    effect->AssignBuiltInShaders();
    effect->Method = MotionBlurMethod::Velocity;
    effect->VelocityScale = 1.0f;
    Frame();
    camera->transform()->SetPosition({8, 0, -10});
    auto blurred = Frame();
    Save("motion_blur");
    effect->SetEnabled(false);
    auto sharp = Frame();
    EXPECT_GT(CountDifferent(blurred, sharp, 12), 50) << "panel edges are smeared";
    // Inside a panel, far from its edges, colour stays.
    const int x = GreenX - 8;
    EXPECT_NEAR(Brightness(At(blurred, x, PanelY)), Brightness(At(sharp, x, PanelY)), 6);
}

}  // namespace
