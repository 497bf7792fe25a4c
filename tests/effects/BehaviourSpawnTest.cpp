// Spawning, explosion and timed removal behaviours on the stepped clock.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "effects/behaviours/Spawners.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "tests/support/engine/EngineFixture.h"

using engine::Vector3;

namespace {

// Each test builds its spawning behaviour on `spawner` or on an object of its own. `built` counts
// factory calls, not living objects, so it is unaffected when copies expire.
class BehaviourSpawnTest : public engine::testing::EngineTest {
protected:
    int built = 0;
    // The factory keeps the name as a plain pointer, so pass a literal or something else that
    // outlives the prefab. `body` gives each copy a Rigidbody for behaviours that apply a force.
    std::shared_ptr<engine::Prefab> MakePrefab(const char* name, bool body = false) {
        return std::make_shared<engine::Prefab>(name, [this, name, body] {
            ++built;
            auto o = engine::GameObject::Create(name);
            if (body) o->AddComponent<engine::Rigidbody>();
            return o;
        });
    }
    engine::Ref<engine::GameObject> spawner = engine::GameObject::Create("spawner");
};

TEST_F(BehaviourSpawnTest, BurstMakesCountPlusOneObjects) {
    struct Case {
        int count;
        int made;
    };
    // A count of 3 makes 3 + 1 = 4 objects. A count of 0 is first raised to 1 and so makes 2,
    // which is why Count reads at least 1 afterwards.
    for (const Case& c : {Case{3, 4}, Case{0, 2}}) {
        built = 0;
        auto burst = spawner->AddComponent<BurstSpawner>();
        burst->Prefabs = {MakePrefab("a"), MakePrefab("b")};
        burst->Count = c.count;
        Frames(90, 0.05);
        EXPECT_EQ(built, c.made) << "Count " << c.count;
        EXPECT_EQ(burst->Spawned, c.made);
        EXPECT_GE(burst->Count, 1);
        // Both cases share one spawner, so the finished burst is removed, with a step to complete
        // it, before the next is added.
        engine::Object::Destroy(burst);
        Step();
    }
}

TEST_F(BehaviourSpawnTest, BurstWithSameRotationKeepsTheFirstDraw) {
    auto burst = spawner->AddComponent<BurstSpawner>();
    burst->Prefabs = {MakePrefab("a")};
    burst->SameRotation = true;
    // Undetached copies become children of the spawner, which lets the childCount check below see
    // them all.
    burst->Detach = false;
    Frames(10, 0.3);
    // Read after 3 s, when a rotation has been drawn; a further 3 s must not replace it.
    const Vector3 first = burst->SpawnRotation;
    Frames(10, 0.3);
    EXPECT_EQ(burst->SpawnRotation, first);
    EXPECT_EQ(spawner->transform()->childCount(), 4) << "kept under the spawner when not detached";
    EXPECT_LT(burst->ChosenIndex, 1.0f);
}

TEST_F(BehaviourSpawnTest, BurstDrawOfExactlyOneTakesTheLastPrefab) {
    auto burst = spawner->AddComponent<BurstSpawner>();
    burst->Prefabs = {MakePrefab("a"), MakePrefab("b")};
    // Runs Start before the generator is seeded, so draws made there cannot shift the sequence set
    // up below.
    Step(0.01);  // Start
    // The mt19937 sequence is fixed by the standard: from seed 3, draw 1,414,716 has all 24 top bits
    // set, so value() returns exactly 1 for the prefab choice.
    engine::Random::InitState(3);
    // Skips 1,414,715 draws so that the very next one is the wanted 1,414,716th. It must be the
    // prefab choice: a new draw ahead of that choice in the spawner would use it up and break this
    // test.
    engine.randomEngine().discard(1414715);
    Step(0.5);
    EXPECT_EQ(burst->ChosenIndex, 1.0f) << "a draw of 1 stays on the last of two prefabs";
    EXPECT_EQ(built, 1);
    bool madeB = false;
    for (auto& t : engine::GameObject::FindObjectsOfType<engine::Transform>())
        if (t->gameObject()->name() == "b(Clone)") madeB = true;
    EXPECT_TRUE(madeB);
}

TEST_F(BehaviourSpawnTest, GridScatterOffsetsRunFromMinusTwentyToNineteen) {
    std::set<int> xs, zs;
    auto prefab = std::make_shared<engine::Prefab>("piece", [&] { return engine::GameObject::Create("piece"); });
    auto grid = spawner->AddComponent<GridScatterSpawner>();
    grid->Prefab = prefab;
    // With no interval, each step of the loop can spawn a piece.
    grid->Interval = 0;
    // The loop covers 30 s, which gives thousands of draws over 40 possible offsets, so both end
    // values turn up reliably. Pieces live for 3 s and are met in many passes; the sets absorb the
    // repeats.
    for (int i = 0; i < 3000; ++i) {
        Step(0.01);
        for (auto& t : engine::GameObject::FindObjectsOfType<engine::Transform>()) {
            if (t->gameObject()->name() != "piece(Clone)") continue;
            const Vector3 p = t->position();
            EXPECT_EQ(p.y, 0.0f);
            xs.insert(static_cast<int>(p.x));
            zs.insert(static_cast<int>(p.z));
        }
    }
    EXPECT_EQ(*xs.begin(), -20);
    EXPECT_EQ(*xs.rbegin(), 19) << "the upper bound is excluded";
    EXPECT_EQ(*zs.begin(), -20);
    EXPECT_EQ(*zs.rbegin(), 19);
    // The long step outlasts the pieces alive so far, and the empty step completes their removal.
    // What may remain is the spawner and up to two pieces made in these last steps.
    Step(3.1);
    Step(0.0);
    EXPECT_LE(engine::GameObject::FindObjectsOfType<engine::Transform>().size(), 3u) << "pieces live 3 s";
}

TEST_F(BehaviourSpawnTest, GridScatterWithoutAPrefabLogsAndKeepsItsClock) {
    auto grid = spawner->AddComponent<GridScatterSpawner>();
    Frames(3, 0.3);
    // A failed attempt does not count as a spawn, so LastSpawn stays at 0 even after 0.9 s.
    // IntervalSpawner differs here: its clock moves on once its limit is reached.
    EXPECT_FLOAT_EQ(grid->LastSpawn, 0.0f);
    EXPECT_TRUE(log.Contains("no prefab", engine::Debug::Level::Error));
}

TEST_F(BehaviourSpawnTest, DelayedDestroyEndsTheObjectAfterItsDelay) {
    spawner->AddComponent<DelayedDestroy>()->Delay = 1.0f;
    // Nine frames reach 0.9 s, just short of the delay. Three more reach 1.2 s, which leaves spare
    // frames for the removal, after which the reference tests false.
    Frames(9, 0.1);
    EXPECT_TRUE(spawner);
    Frames(3, 0.1);
    EXPECT_FALSE(spawner);
}

TEST_F(BehaviourSpawnTest, TimedReplacementSwapsTheObjectAndFadesItsLight) {
    auto light = spawner->AddComponent<engine::Light>();
    auto replacement = spawner->AddComponent<TimedReplacement>();
    replacement->Replacement = MakePrefab("after");
    Frames(10, 0.1);
    EXPECT_TRUE(spawner);
    EXPECT_EQ(built, 0);
    // After one second the light has gone from 1 to 0.5. This is checked now because the light
    // goes with its object when the swap comes within the next two frames.
    EXPECT_NEAR(light->intensity, 0.5f, 1e-4) << "0.5 a second of light lost";
    Frames(2, 0.1);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(spawner);
    EXPECT_TRUE(engine::GameObject::Find("after(Clone)"));
}

TEST_F(BehaviourSpawnTest, IntervalSpawnerStopsAtMaxCountButKeepsItsClock) {
    auto interval = spawner->AddComponent<IntervalSpawner>();
    interval->Prefab = MakePrefab("p");
    interval->Interval = 0.5f;
    // Longer than the 4 s of the test, so no copy expires and the limit of 3 cannot be confused
    // with copies dying off.
    interval->Lifetime = 10;
    // Without a limit, 4 s at one copy per 0.5 s would make about eight.
    Frames(40, 0.1);
    EXPECT_EQ(built, 3);
    EXPECT_GT(interval->LastSpawn, 3.0f);
}

TEST_F(BehaviourSpawnTest, DebrisPiecesLieNearTheCentreWithWholeScales) {
    auto debris = spawner->AddComponent<DebrisBurst>();
    debris->Prefab = MakePrefab("debris", true);
    debris->Count = 5;
    debris->ForceRange = {1, 1, 1};
    Step();
    EXPECT_EQ(built, 5);
    for (auto& t : engine::GameObject::FindObjectsOfType<engine::Transform>()) {
        if (t->gameObject()->name() != "debris(Clone)") continue;
        const Vector3 p = t->position();
        // Positions are read right after the single step that spawns the pieces, before the force
        // has carried them away. The small addition covers float rounding.
        for (float c : {p.x, p.y, p.z}) EXPECT_LE(std::fabs(c), 0.2f + 1e-6f);
        const float k = t->localScale().x;
        // The scale is a whole number from 10 to 19, so it is drawn with 20 excluded.
        EXPECT_EQ(k, std::floor(k));
        EXPECT_GE(k, 10);
        EXPECT_LE(k, 19);
    }
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(2, 2));
    Frames(25, 0.1);
    EXPECT_FALSE(engine::GameObject::Find("debris(Clone)")) << "gone after their lifetime";
}

TEST_F(BehaviourSpawnTest, DebrisRandomCountStaysBelowTheCount) {
    for (int i = 0; i < 20; ++i) {
        built = 0;
        // Each round uses a new burst, and the earlier ones stay in the scene. The counts hold
        // because a burst spawns once: a second round of pieces from an old one would show up in
        // `built`, including in the zero check at the end.
        auto debris = engine::GameObject::Create("burst")->AddComponent<DebrisBurst>();
        debris->Prefab = MakePrefab("debris");
        debris->Count = 5;
        debris->RandomCount = true;
        Step();
        EXPECT_GE(built, 1);
        EXPECT_LE(built, 4);
    }
    auto none = spawner->AddComponent<DebrisBurst>();
    none->Prefab = MakePrefab("debris");
    built = 0;
    Step();
    EXPECT_EQ(built, 0) << "the default count of 0 spawns nothing";
}

TEST_F(BehaviourSpawnTest, ExplosionPushesBodiesInsideItsRadiusAway) {
    auto near = engine::GameObject::Create("near");
    // Both bodies are level with the spawner at the origin, at distances 2 and 20 against a radius
    // of 5. A purely radial push would leave y at 0, so the lift has to come from the upward
    // modifier.
    near->transform()->SetPosition({2, 0, 0});
    near->AddComponent<engine::BoxCollider>();
    auto nearBody = near->AddComponent<engine::Rigidbody>();
    auto far = engine::GameObject::Create("far");
    far->transform()->SetPosition({20, 0, 0});
    far->AddComponent<engine::BoxCollider>();
    auto farBody = far->AddComponent<engine::Rigidbody>();
    auto explosion = spawner->AddComponent<ExplosionImpulse>();
    explosion->Power = 100;
    explosion->Radius = 5;
    Step();
    EXPECT_GT(nearBody->velocity().x, 0.0f);
    EXPECT_GT(nearBody->velocity().y, 0.0f) << "the upward modifier lifts it";
    // The exact zero also requires that gravity does not touch the body during the step.
    EXPECT_EQ(farBody->velocity(), Vector3(0, 0, 0));
}

}  // namespace
