/*
 * Checks ray casts against box colliders, and that a rigidbody's moves show in its transform.
 * Box() builds a game object with a placed and turned collider, and the tests then cast rays along
 * the depth axis at positions worked out by hand. Most casts run without a Step() in between, so
 * the queries must see changes to transforms, layers and enabled state straight away.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using PhysicsTest = EngineTest;

// The size goes to the collider and not to the transform's scale, so a scaled parent still
// multiplies it. Euler angles are in degrees.
Ref<BoxCollider> Box(const char* name, Vector3 position, Vector3 size, Vector3 euler = {}) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

TEST_F(PhysicsTest, RayAlongDepthHitsTheNearestBoxFirst) {
    // The farther box is created first, so returning hits in creation order would fail. Its near
    // face is at z = 5 - 0.5 = 4.5, that of the front box at 1 - 1 = 0, which puts the hits 14.5
    // and 10 away from z = -10.
    auto back = Box("back", {0, 0, 5}, {10, 10, 1});
    auto front = Box("front", {0, 0, 1}, {2, 2, 2});
    Ray ray({0.5f, 0.5f, -10}, Vector3::forward());
    auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, front);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);
    EXPECT_EQ(hit->normal, (Vector3{0, 0, -1}));
    EXPECT_EQ(hit->point, (Vector3{0.5f, 0.5f, 0}));
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, back);
    // The nearest face is 10 away, beyond the limit of 5.
    EXPECT_FALSE(Physics::Raycast(ray, 5.0f));  // out of reach
}

TEST_F(PhysicsTest, DisabledInactiveOtherLayerAndDestroyedBoxesAreNotHit) {
    auto box = Box("box", {0, 0, 0}, {1, 1, 1});
    Ray ray({0, 0, -5}, Vector3::forward());
    struct Case {
        const char* name;
        void (*off)(Ref<BoxCollider>&);
        void (*on)(Ref<BoxCollider>&);
    };
    const Case cases[] = {
        {"disabled", [](Ref<BoxCollider>& b) { b->SetEnabled(false); }, [](Ref<BoxCollider>& b) { b->SetEnabled(true); }},
        {"inactive", [](Ref<BoxCollider>& b) { b->gameObject()->SetActive(false); },
         [](Ref<BoxCollider>& b) { b->gameObject()->SetActive(true); }},
        {"other layer", [](Ref<BoxCollider>& b) { b->gameObject()->SetLayer(8); },
         [](Ref<BoxCollider>& b) { b->gameObject()->SetLayer(0); }},
    };
    // Each case undoes its own change and checks for a hit again, so the next one starts from a
    // box that can be hit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.off(box);
        // The mask 1 << 0 admits layer 0 alone, so moving the box to layer 8 hides it. The
        // distance is spelled out because the mask comes after it.
        EXPECT_FALSE(Physics::Raycast(ray, Physics::Infinity, 1 << 0));
        c.on(box);
        EXPECT_TRUE(Physics::Raycast(ray, Physics::Infinity, 1 << 0));
    }
    Object::DestroyImmediate(box->gameObject());
    // Checked before and after a frame: the box must be gone at once, and the frame's own work
    // must not bring it back.
    EXPECT_FALSE(Physics::Raycast(ray));
    Step();
    EXPECT_FALSE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, BoxFollowsItsTransformAndCentre) {
    auto parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    auto box = Box("box", {0, 0, 0}, {1, 1, 1}, {0, 0, 45});
    // Passing false keeps the local values, so the parent's scale of 2 takes effect on the box.
    box->transform()->SetParent(parent->transform(), false);
    box->SetCenter({1, 0, 0});
    // centre (1,0,0) turned 45° and doubled: around (1.41, 1.41); the half-diagonal is 1.41
    EXPECT_TRUE(Physics::Raycast(Ray({1.41f, 1.41f, -5}, Vector3::forward())));
    // The top corner lies at 1.41 + 1.41 = 2.83, so 2.7 hits and 3.0 misses. Without the turn the
    // box would end at 1.41 + 1 = 2.41 and 2.7 would miss.
    EXPECT_TRUE(Physics::Raycast(Ray({1.41f, 2.7f, -5}, Vector3::forward())));
    EXPECT_FALSE(Physics::Raycast(Ray({1.41f, 3.0f, -5}, Vector3::forward())));
    // The origin would be hit if the centre offset were ignored.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, Vector3::forward())));
    // a ray starting inside hits at once; one pointing away misses
    auto inside = Physics::Raycast(Ray({1.41f, 1.41f, 0}, Vector3::forward()));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->distance, 0.0f);
    EXPECT_FALSE(Physics::Raycast(Ray({1.41f, 1.41f, -5}, Vector3::back())));
}

TEST_F(PhysicsTest, RigidbodyMovesItsObjectAtOnce) {
    auto go = GameObject::Create("body");
    auto body = go->AddComponent<Rigidbody>();
    body->MovePosition({1, 2, 3});
    body->MoveRotation(Quaternion::Euler(0, 0, 90));
    // No Step() comes before this, so the move cannot be waiting for a physics update.
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(body->rotation(), Quaternion::Euler(0, 0, 90));
}

}  // namespace
}  // namespace engine::testing
