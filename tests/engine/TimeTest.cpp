/*
 * Drives the clock with chosen step lengths and checks frame time, total time and the number of
 * fixed updates. Each Step is one frame: its real length feeds the unscaled clocks, and its length
 * times the time scale feeds the scaled ones. Fixed updates draw on scaled time, with remainders
 * carried from frame to frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using TimeTest = EngineTest;

// Reads deltaTime inside both messages because its meaning differs there: the fixed step in
// FixedUpdate, the scaled frame length in Update.
struct Stepper : MonoBehaviour {
    int fixed = 0;
    float fixedDelta = 0;
    float delta = 0;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime();
    }
    void Update() override { delta = Time::deltaTime(); }
};

TEST_F(TimeTest, ScaledAndUnscaledClocksComeFromTheSteps) {
    Step(0.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 1);

    // At scale 2 a real step of 0.25 counts as 0.5, so scaled time reaches 0.5 + 0.5 = 1.0 while
    // real time is 0.5 + 0.25 = 0.75.
    Time::SetTimeScale(2.0f);
    Step(0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);

    Time::SetTimeScale(0.0f);
    Step(30.0);  // a 30-second wait runs in no time
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 30.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 30.75f);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(TimeTest, BadStepsAndScalesCountAsZero) {
    struct Case {
        double step;
        float scale;
    };
    const Case cases[] = {{-1.0, 1.0f},
                          {std::numeric_limits<double>::quiet_NaN(), 1.0f},
                          {std::numeric_limits<double>::infinity(), 1.0f},
                          {0.1, -3.0f},
                          {0.1, std::numeric_limits<float>::quiet_NaN()}};
    for (const auto& c : cases) {
        // Set in every round, because the scale would otherwise carry over from the case before.
        Time::SetTimeScale(c.scale);
        float before = Time::time();
        Step(c.step);
        // One NaN or infinity added to the total would stay in it for good, so the sum must remain
        // finite and must not run backwards.
        EXPECT_TRUE(std::isfinite(Time::time()));
        EXPECT_GE(Time::deltaTime(), 0.0f);
        EXPECT_GE(Time::time(), before);
    }
}

TEST_F(TimeTest, FixedStepsCatchUpWithScaledTimeAndStopWhenFarBehind) {
    auto s = GameObject::Create("S")->AddComponent<Stepper>();
    // A step of zero length lets Start run without adding any time to the fixed-step account.
    Step(0.0);  // Start
    // 0.1 seconds hold five fixed steps of 0.02.
    Step(0.1);
    EXPECT_EQ(s->fixed, 5);
    EXPECT_FLOAT_EQ(s->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(s->delta, 0.1f);
    // Neither step is long enough alone; together they make 0.02 and give the sixth fixed update.
    Step(0.01);
    Step(0.01);
    EXPECT_EQ(s->fixed, 6);
    Time::SetTimeScale(0.0f);
    Step(1.0);
    EXPECT_EQ(s->fixed, 6);
    Time::SetTimeScale(1.0f);
    // Ten seconds would need 500 fixed steps, but just 17 run. The rest is dropped and not owed,
    // since the following 0.02 adds only one more.
    Step(10.0);  // capped at maximumDeltaTime worth of steps
    EXPECT_EQ(s->fixed, 6 + 17);
    Step(0.02);
    EXPECT_EQ(s->fixed, 6 + 18);
}

}  // namespace
}  // namespace engine::testing
