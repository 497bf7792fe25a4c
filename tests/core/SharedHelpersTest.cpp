// Direction codes, zero-padded numbers, the interval timer and the millisecond clock.
#include <gtest/gtest.h>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/IntervalTimer.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// Checks direction codes and number padding against tables of expected results, and two clocks by
// moving time in steps. The interval tests replace the timer's shared tick source with a counter
// they advance themselves, so elapsed times are exact and nothing sleeps. The last test steps the
// engine's frames instead and reads the millisecond clock after each one.
TEST(DirectionUtil, DeltasFallIntoTheirSectors) {
    struct Case {
        int32_t dx, dy, code;
    };
    // Code 0 is (0, -1) and the codes go round through 2 at (1, 0) and 4 at (0, 1). A slope of (2,
    // 1), about 27 degrees, already counts as diagonal 3, while (5, 1), about 11 degrees, stays 2.
    // No movement gives 2.
    const Case cases[] = {{1, 0, 2},  {0, 1, 4},  {0, -1, 0}, {-1, 0, 6}, {1, 1, 3},  {-1, -1, 7},
                          {0, 0, 2},  {2, 1, 3},  {5, 1, 2},  {1, -1, 1}, {-1, 1, 5}, {-5, -1, 6},
                          {1, -5, 0}, {-2, 1, 5}, {100000, -1, 2}};
    for (const auto& c : cases) EXPECT_EQ(DirectionUtil::FromDelta(c.dx, c.dy), c.code) << c.dx << "," << c.dy;
}

TEST(DirectionUtil, TheStepTablesAreTheInverseOfFromDelta) {
    for (int32_t d = 0; d < 8; ++d) {
        EXPECT_EQ(DirectionUtil::FromDelta(DirectionUtil::StepsX[d], DirectionUtil::StepsY[d]), d);
        EXPECT_EQ(DirectionUtil::StepX(10, d), 10 + DirectionUtil::StepsX[d]);
        EXPECT_EQ(DirectionUtil::StepY(10, d), 10 + DirectionUtil::StepsY[d]);
    }
    // A direction outside 0 to 7 leaves the coordinate as it was.
    EXPECT_EQ(DirectionUtil::StepX(10, 8), 10);
    EXPECT_EQ(DirectionUtil::StepY(10, -1), 10);
}

TEST(NumberFormat, ZeroPadFillsToFiveCharacters) {
    struct Case {
        int32_t n;
        const char* text;
    };
    // The minus sign does not use up a zero: -3 gets four, like 7, and comes out six characters
    // long. Longer numbers are not cut.
    const Case cases[] = {{7, "00007"},     {0, "00000"},      {9, "00009"},    {10, "00010"},
                          {42, "00042"},    {123, "00123"},    {1234, "01234"}, {9999, "09999"},
                          {12345, "12345"}, {-3, "0000-3"},    {2147483647, "2147483647"}};
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::ZeroPad(c.n), c.text) << c.n;
}

int64_t fakeTicks = 0;
int64_t FakeNow() { return fakeTicks; }

class Interval : public ::testing::Test {
protected:
    Interval() {
        saved = IntervalTimer::NowTicks;
        IntervalTimer::NowTicks = &FakeNow;
        fakeTicks = 5'000'000'000;
    }
    ~Interval() override { IntervalTimer::NowTicks = saved; }
    // A tick is 100 ns, so 10000 make a millisecond.
    static void AdvanceMs(int64_t ms) { fakeTicks += ms * 10000; }
    IntervalTimer::Clock saved;
};

TEST_F(Interval, LapsStartAtTheTrueAnswerAndDoNotCatchUp) {
    IntervalTimer timer;
    EXPECT_FALSE(timer.CheckElapsed(1000));
    AdvanceMs(999);
    EXPECT_FALSE(timer.CheckElapsed(1000));
    // The check comes at 2500 ms and starts the new lap there. Laps counted from 1000 ms would
    // make the repeated check true at once. The total still runs from the start: 2500 + 1000 =
    // 3500.
    AdvanceMs(1501);  // 2.5 s late
    EXPECT_TRUE(timer.CheckElapsed(1000));
    EXPECT_FALSE(timer.CheckElapsed(1000)) << "the next lap began at the check";
    AdvanceMs(1000);
    EXPECT_TRUE(timer.CheckElapsed(1000));
    EXPECT_EQ(timer.TotalElapsed(), 3500);
}

TEST_F(Interval, AClockSetBackAnswersFalseUntilItCatchesUp) {
    IntervalTimer timer;
    AdvanceMs(-5000);
    // Elapsed time is -5000 ms here, below even a zero interval; back at exactly 0 the check
    // passes, as the limit is inclusive.
    EXPECT_FALSE(timer.CheckElapsed(0));
    AdvanceMs(5000);
    EXPECT_TRUE(timer.CheckElapsed(0));
    timer.Restart();
    AdvanceMs(10);
    EXPECT_TRUE(timer.CheckElapsed(10));
}

class Clock : public engine::testing::EngineTest {};

TEST_F(Clock, NowMillisecondsFollowsRealTimeAndNeverDecreases) {
    uint32_t last = GameGlobals::NowMilliseconds();
    for (int i = 0; i < 20; ++i) {
        Step(0.25);
        uint32_t now = GameGlobals::NowMilliseconds();
        EXPECT_GE(now, last);
        last = now;
    }
    // Twenty steps of 0.25 s make 5000 ms.
    EXPECT_NEAR(static_cast<double>(last), 5000.0, 50.0);
}

}  // namespace
