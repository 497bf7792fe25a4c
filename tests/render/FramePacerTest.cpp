#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacer, LongFramesAreClampedAndNotCaughtUp) {
    FramePacer pacer(0.1);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(10.0), 0.0);
    EXPECT_NEAR(pacer.BeginFrame(10.016), 0.016, 1e-9);
    // A frame that loaded for three seconds counts as one long frame, not three seconds of catch-up.
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(13.016), 0.1);
    EXPECT_NEAR(pacer.BeginFrame(13.032), 0.016, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(13.0), 0.0) << "a clock step back is no negative delta";
}

TEST(FramePacer, WaitsForTheRestOfThePeriod) {
    FramePacer pacer;
    pacer.BeginFrame(0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.004, 50), 0.016, 1e-9);
    pacer.BeginFrame(0.020);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.030, 50), 0.010, 1e-9);
    // Far behind: no wait, and the schedule starts again from now.
    pacer.BeginFrame(0.5);
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(0.51, 50), 0.0);
    pacer.BeginFrame(0.51);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.52, 50), 0.010, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(0.6, -1), 0.0) << "no target, no wait";
}

TEST(FramePacer, HoldsTheGamesTargetButNeverMoreThanTheCap) {
    struct Case {
        int target, cap, held;
    };
    for (const Case& c : {Case{45, 60, 45}, Case{-1, 60, 60}, Case{0, 60, 60}, Case{120, 60, 60}, Case{60, 60, 60}})
        EXPECT_EQ(FramePacer::FrameRate(c.target, c.cap), c.held) << c.target << " under " << c.cap;
}

}  // namespace
}  // namespace engine
