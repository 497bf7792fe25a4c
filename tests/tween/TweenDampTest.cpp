/*
 * Checks the damping helpers as plain arithmetic with fixed frame times, so no engine has to run.
 * Step closes a share of the gap that shrinks as the smoothing time grows, the angle helpers take
 * the shorter direction round the circle, and Linear scales the gap by a rate and the frame time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween/TweenDamp.h"

namespace {

TEST(TweenDamp, SixtiethOfASecondMovesAboutAnEighthOfTheWay) {
    const float next = TweenDamp::Step(0.0f, 100.0f, 0.05f, 1.0f / 60.0f);
    // target + (current - target) * 0.8549: about 14.5 % of the distance.
    EXPECT_NEAR(next, 100.0f - 100.0f * 0.8549f, 0.01f);
    // A longer smoothing time approaches more slowly.
    EXPECT_LT(TweenDamp::Step(0.0f, 100.0f, 0.1f, 1.0f / 60.0f), next);
}

TEST(TweenDamp, NeverOvershootsAndStandsStillWithoutTime) {
    for (float dt : {0.0f, 0.001f, 0.1f, 1.0f, 100.0f}) {
        const float v = TweenDamp::Step(5.0f, -5.0f, 0.05f, dt);
        EXPECT_LE(v, 5.0f);
        EXPECT_GE(v, -5.0f);
    }
    EXPECT_EQ(TweenDamp::Step(5.0f, -5.0f, 0.05f, 0.0f), 5.0f);
    // A smoothing time of 0 is held at a small minimum: no division by zero.
    const float quick = TweenDamp::Step(0.0f, 1.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(quick));
    EXPECT_GT(quick, 0.99f);
}

TEST(TweenDamp, AnglesTurnTheShortWay) {
    struct Case {
        float from, to, delta;
    };
    // 350 to 10 is -340, and adding a full turn makes it +20. Exactly half a turn stays at +180,
    // and the two whole turns in 720 drop out.
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 190, -170}, {720, 30, 30}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TweenDamp::DeltaAngle(c.from, c.to), c.delta);
    const float next = TweenDamp::AngleStep(350.0f, 10.0f, 0.05f, 1.0f / 60.0f);
    EXPECT_GT(next, 350.0f);
    EXPECT_LT(next, 370.0f);
}

TEST(TweenDamp, LinearDampScalesByFrameTime) {
    // 0 + (10 - 0) * 2 * 0.1 = 2.
    EXPECT_FLOAT_EQ(TweenDamp::Linear(0.0f, 10.0f, 2.0f, 0.1f), 2.0f);
    EXPECT_FLOAT_EQ(TweenDamp::Linear(3.0f, 10.0f, 2.0f, 0.0f), 3.0f);
}

}  // namespace
