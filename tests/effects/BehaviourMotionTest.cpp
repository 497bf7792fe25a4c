// Movement, rotation, scale and wandering behaviours on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "effects/behaviours/Motion.h"
#include "effects/behaviours/Wandering.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "tests/support/engine/EngineFixture.h"

using engine::Vector3;

namespace {

// The base class is constructed before these members, so its set-up has run by the time the Create
// calls do. Each test gets its own pair of objects; the bouncer test is the one that hangs
// `object` under `parent`, the others leave it at the root.
class BehaviourMotionTest : public engine::testing::EngineTest {
protected:
    engine::Ref<engine::GameObject> parent = engine::GameObject::Create("box");
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("moving");
};

TEST_F(BehaviourMotionTest, BoxBouncerTurnsEachAxisAtItsOwnWall) {
    parent->transform()->SetPosition({10, 0, 0});
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalPosition({5, 5, 5});
    auto bouncer = object->AddComponent<BoxBouncer>();
    Step(0.01);
    // The local position of 5 set above must be discarded: at a speed of 1 one step of 0.01 s
    // gives 0.01, not 5.01. The value is read in the parent's space; in world space it would be
    // 10.01.
    EXPECT_NEAR(object->transform()->localPosition().x, 0.01f, 1e-5) << "starts at the parent's origin";
    float previousX = 0;
    int xTurns = 0;
    float lowest = 1;
    // Together with the first step this is 1.21 s. At speed 1, x reaches 0.3 after 0.3 s and -0.3
    // after about 0.9 s, then heads back up. The next turn to negative would come near 1.5 s, so a
    // longer loop would break the single turn expected below.
    for (int i = 0; i < 120; ++i) {
        Step(0.01);
        const Vector3 p = object->transform()->localPosition();
        // A wall is noticed after it has been passed. The fastest axis, z at 2 units a second,
        // covers 0.02 in one step, and 0.001 is left for rounding.
        for (float c : {p.x, p.y, p.z}) EXPECT_LE(std::fabs(c), 0.3f + 0.021f) << "never far past a wall";
        // Counts changes from non-negative to negative, so the turn at the lower wall does not add
        // to xTurns.
        if (bouncer->Velocity.x < 0 && previousX >= 0) ++xTurns;
        previousX = bouncer->Velocity.x;
        lowest = std::min(lowest, p.x);
        if (i == 30) {
            EXPECT_LT(bouncer->Velocity.x, 0) << "x reversed after passing 0.3 (about 0.3 s)";
        }
    }
    EXPECT_EQ(xTurns, 1);
    EXPECT_LT(lowest, -0.29f) << "ran back to -0.3";
    EXPECT_GT(bouncer->Velocity.x, 0) << "and turned there";
}

TEST_F(BehaviourMotionTest, RandomStartsAreSeededAndStayInTheirBounds) {
    // All three behaviours draw from one shared generator, so a repeatable result needs the same
    // seed and also the same order of components. The seed is set before the object exists, so
    // that draws made on creation are covered too.
    auto run = [&](uint32_t seed) {
        engine::Random::InitState(seed);
        auto o = engine::GameObject::Create("randomised");
        auto scale = o->AddComponent<RandomStartScale>();
        auto turn = o->AddComponent<RandomStartTurn>();
        auto bouncer = o->AddComponent<BoxBouncer>();
        bouncer->RandomFactor = 0.5f;
        Step();
        (void)scale;
        (void)turn;
        return std::make_pair(o->transform()->localScale(), bouncer->Velocity);
    };
    auto [scaleA, velocityA] = run(7);
    auto [scaleB, velocityB] = run(7);
    EXPECT_EQ(scaleA, scaleB) << "the same seed gives the same start";
    EXPECT_EQ(velocityA, velocityB);
    EXPECT_FLOAT_EQ(scaleA.x, scaleA.y) << "one factor on every axis";
    EXPECT_FLOAT_EQ(scaleA.x, scaleA.z);
    EXPECT_GE(scaleA.x, 1.0f);
    EXPECT_LE(scaleA.x, 2.0f);
    const float base[3] = {1, 1.5f, 2};
    const float got[3] = {velocityA.x, velocityA.y, velocityA.z};
    // With a RandomFactor of 0.5 the possible values are 1 or 0.5, 1.5 or 1, and 2 or 1.5. An
    // untouched axis must match exactly; a lowered one has a tolerance for the subtraction.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(got[axis] == base[axis] || std::fabs(got[axis] - (base[axis] - 0.5f)) < 1e-6)
            << "unchanged or lowered by 0.5, never raised";
}

TEST_F(BehaviourMotionTest, TranslationAndRotationPerSecondInOwnOrWorldSpace) {
    object->transform()->SetEulerAngles({0, 0, 90});
    auto mover = object->AddComponent<ConstantTranslation>();
    // Ten frames of 0.1 s make one second, so the distance equals the speed. A turn of 90 degrees
    // about z carries the up axis (0, 1, 0) to (-1, 0, 0).
    Frames(10, 0.1);
    EXPECT_NEAR(object->transform()->position().x, -1.0f, 1e-4) << "own up axis points to -x";
    mover->LocalSpace = false;
    // The position carries on from the first half: x stays near -1 while y gains 1, now along the
    // world's up axis although the object is still turned.
    Frames(10, 0.1);
    EXPECT_NEAR(object->transform()->position().y, 1.0f, 1e-4);
    auto spinner = engine::GameObject::Create("spinner");
    spinner->AddComponent<ConstantRotation>();
    Frames(10, 0.1);
    EXPECT_NEAR(spinner->transform()->eulerAngles().x, 90.0f, 0.05f);
}

TEST_F(BehaviourMotionTest, ScaleGrowthStopsYAtZeroButNotX) {
    auto growth = object->AddComponent<ScaleGrowth>();
    growth->Rate = {-1, -1, 0};
    // Two seconds at -1 a second take a scale of 1 to -1. That is what x shows, while y, with the
    // same rate, is held at 0 and z has no rate.
    Frames(20, 0.1);
    const Vector3 s = object->transform()->localScale();
    EXPECT_NEAR(s.x, -1.0f, 1e-4);
    EXPECT_FLOAT_EQ(s.y, 0.0f);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
}

TEST_F(BehaviourMotionTest, AccelerationAndJitterChangeTheBodysVelocity) {
    auto body = object->AddComponent<engine::Rigidbody>();
    auto accel = object->AddComponent<ConstantAcceleration>();
    accel->Acceleration = {0, -9.81f, 0};
    // One second at -9.81 accounts for the whole expected velocity, so gravity must not act on the
    // body as well; it would double the result.
    Frames(10, 0.1);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3);
    auto bare = engine::GameObject::Create("no body")->AddComponent<ConstantAcceleration>();
    Step();
    EXPECT_TRUE(log.Contains("needs a rigidbody", engine::Debug::Level::Error));
    (void)bare;
}

TEST_F(BehaviourMotionTest, JitterDirectionModeNeverNegatesY) {
    auto jitter = object->AddComponent<RandomJitter>();
    jitter->DirectionMode = true;
    jitter->Max = {1, 1, 1};
    for (int i = 0; i < 30; ++i) {
        Step();
        // Checked after each step because the direction is drawn anew while running. x and z may
        // take either sign and are therefore bounded by magnitude.
        EXPECT_GE(jitter->Direction.y, 0.0f);
        EXPECT_LE(std::fabs(jitter->Direction.x), 1.0f);
        EXPECT_LE(std::fabs(jitter->Direction.z), 1.0f);
    }
}

TEST_F(BehaviourMotionTest, WanderingFlyerPicksGoalsInsideItsBoxAndSnapsAtLowFrameRates) {
    auto flyer = object->AddComponent<WanderingFlyer>();
    flyer->AreaMin = {-5, 0, -5};
    flyer->AreaMax = {5, 3, 5};
    Vector3 lastTarget = flyer->Target;
    int picks = 0;
    // Three seconds at one goal per 0.5 s give about six picks. Asking for five leaves room for a
    // goal that falls due one frame late.
    for (int i = 0; i < 30; ++i) {
        Step(0.1);
        const Vector3 t = flyer->Target;
        EXPECT_TRUE(t.x >= -5 && t.x <= 5 && t.y >= 0 && t.y <= 3 && t.z >= -5 && t.z <= 5);
        if (t != lastTarget) ++picks;
        lastTarget = t;
    }
    EXPECT_GE(picks, 5) << "a new goal every 0.5 s";

    // At 10 frames per second or fewer the turn is whole: it heads straight for the goal.
    const Vector3 before = object->transform()->position();
    // `before` is taken ahead of the step because the flyer also moves during it. The target is
    // read afterwards, since the same step may pick a new goal and turn towards that one.
    Step(0.1);
    const Vector3 toward = (flyer->Target - before).normalized();
    EXPECT_NEAR(Vector3::Dot(object->transform()->forward(), toward), 1.0f, 1e-3);
}

TEST_F(BehaviourMotionTest, RandomClipPlayerPicksAnExistingClipAndSpeed) {
    std::set<std::string> chosen;
    // With three equally likely clips, the chance that 40 draws miss one of them is below one in a
    // million, so the set comparison at the end is stable.
    for (int i = 0; i < 40; ++i) {
        auto o = engine::GameObject::Create("animated");
        auto animation = o->AddComponent<engine::Animation>();
        auto player = o->AddComponent<RandomClipPlayer>();
        // Both lists are filled before the step in which the choice is made: the player picks from
        // Clips, and the animation finds the clip by its name.
        for (const char* name : {"a", "b", "c"}) {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            animation->AddClip(clip, name);
            player->Clips.push_back(clip);
        }
        Step();
        ASSERT_TRUE(player->Chosen);
        chosen.insert(player->Chosen->name());
        EXPECT_TRUE(animation->IsPlaying(player->Chosen->name()));
        const float speed = animation->GetState(player->Chosen->name())->speed;
        EXPECT_GE(speed, 0.7f);
        EXPECT_LE(speed, 1.5f);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(BehaviourMotionTest, SteeringHoldsItsTurnRatesWithinTheMaximum) {
    auto steering = object->AddComponent<RandomSteering>();
    steering->MaxTurnRate = 5;
    steering->TurnAcceleration = 20;
    // One step can change a rate by 20 * 0.05 = 1, so the limit of 5 is within reach after five
    // steps in one direction, and 100 steps give it ample chance to be exceeded.
    for (int i = 0; i < 100; ++i) {
        Step(0.05);
        EXPECT_LE(std::fabs(steering->RateX), 5.0f);
        EXPECT_LE(std::fabs(steering->RateY), 5.0f);
        EXPECT_GE(steering->Speed, 0.5f);
        EXPECT_LE(steering->Speed, 2.0f);
    }
    // Shows that a speed was drawn during the run; otherwise the range checks above might have
    // seen nothing but the starting value.
    EXPECT_TRUE(log.Contains("new speed"));
}

}  // namespace
