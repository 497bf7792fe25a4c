/*
 * Checks delayed and repeated calls of methods by name. Caller registers its methods in a message
 * table and counts the calls, and the tests schedule them, run the engine for a span in fixed
 * steps and compare the counts. Delays are measured in scaled game time, so the step size and the
 * time scale decide when a call falls due.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

class Caller : public MonoBehaviour {
public:
    static void DescribeMessages(MessageTable& table) {
        table.Add("Fire", &Caller::Fire);
        table.Add("Other", &Caller::Other);
    }
    // Keeps the game time of each call, so a test can check when it fired as well as how often.
    void Fire() { fired.push_back(Time::time()); }
    void Other() { ++others; }
    std::vector<float> fired;
    int others = 0;
};

using InvokeTest = EngineTest;

TEST_F(InvokeTest, FiresOnceAfterTheDelayInScaledTime) {
    auto c = GameObject::Create("C")->AddComponent<Caller>();
    c->Invoke("Fire", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Fire"));
    EXPECT_TRUE(c->IsInvoking());
    EXPECT_FALSE(c->IsInvoking("Other"));
    engine.Run(0.4, 0.1);
    EXPECT_TRUE(c->fired.empty());
    // Five seconds at scale 0 add nothing to the delay, so the call still comes at game time 0.5.
    Time::SetTimeScale(0.0f);
    engine.Run(5.0, 0.1);
    EXPECT_TRUE(c->fired.empty());
    Time::SetTimeScale(1.0f);
    engine.Run(0.2, 0.1);
    ASSERT_EQ(c->fired.size(), 1u);
    EXPECT_NEAR(c->fired[0], 0.5f, 1e-4f);
    engine.Run(1.0, 0.1);
    EXPECT_EQ(c->fired.size(), 1u);
    EXPECT_FALSE(c->IsInvoking("Fire"));
}

TEST_F(InvokeTest, RepeatsAtItsRateUntilCancelledByName) {
    auto c = GameObject::Create("C")->AddComponent<Caller>();
    c->InvokeRepeating("Fire", 0.0f, 0.25f);
    c->Invoke("Other", 10.0f);
    engine.Run(0.9, 0.05);
    EXPECT_EQ(c->fired.size(), 4u);  // at 0 (the first frame), 0.25, 0.5, 0.75
    c->CancelInvoke("Fire");
    EXPECT_FALSE(c->IsInvoking("Fire"));
    EXPECT_TRUE(c->IsInvoking("Other"));
    engine.Run(1.0, 0.05);
    EXPECT_EQ(c->fired.size(), 4u);
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(InvokeTest, RepeatRateOfZeroFiresOncePerFrame) {
    auto c = GameObject::Create("C")->AddComponent<Caller>();
    // A rate of zero must not loop forever inside one frame: five frames give five calls.
    c->InvokeRepeating("Fire", 0.0f, 0.0f);
    Frames(5);
    EXPECT_EQ(c->fired.size(), 5u);
}

TEST_F(InvokeTest, UnknownMethodIsLoggedAndNothingIsScheduled) {
    auto c = GameObject::Create("C")->AddComponent<Caller>();
    c->Invoke("Missing", 0.0f);
    EXPECT_FALSE(c->IsInvoking());
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Caller.Missing couldn't be called.", Debug::Level::Error));
}

TEST_F(InvokeTest, InvokedMethodMayDestroyItsObject) {
    struct Doomed : MonoBehaviour {
        static void DescribeMessages(MessageTable& table) { table.Add("Die", &Doomed::Die); }
        void Die() {
            DestroyImmediate(gameObject());
            Invoke("Die", 0.0f);  // refused: the object is gone
        }
    };
    auto d = GameObject::Create("D")->AddComponent<Doomed>();
    // The repeating call destroys its own owner while it is being run, so the scheduler has to
    // drop it without calling again.
    d->InvokeRepeating("Die", 0.0f, 0.0f);
    Frames(3);
    EXPECT_FALSE(d);
}

}  // namespace
}  // namespace engine::testing
