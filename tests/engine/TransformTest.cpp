/*
 * Checks the transform hierarchy: how local and world placement are derived from each other, how
 * parents and children are linked and found, and how changes are reported to caches. Most cases
 * build a small tree, change one node and compare the result with values worked out by hand. World
 * values combine the whole chain of parents, so it matters whether SetParent keeps the world
 * placement, its default, or the local one, chosen by passing false. Approximate comparison is
 * used for geometry, exact comparison for matrices and change stamps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// The tolerance is absolute and applies to each component on its own; angles that have passed
// through a quaternion are compared with a looser one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPositionFollowsParentPositionRotationAndScale) {
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({1, 0, 0});

    // The parent scales (1, 0, 0) to (2, 0, 0), turns it by 90 degrees to (0, 2, 0) and shifts it
    // to (10, 2, 0). Another order of these steps would give a different point.
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});

    // The same steps undone in reverse: subtracting the parent's position leaves (0, 4, 0),
    // turning back gives (4, 0, 0), and halving gives (2, 0, 0).
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
}

// The world matrix is the product of every level's own matrix, to the bit, whether the parents turn,
// scale (also mirrored or flat) or only shift.
TEST_F(TransformTest, WorldMatrixIsTheProductOfTheChainsMatrices) {
    struct Level {
        Vector3 position, degrees, scale;
    };
    // Each chain runs from the topmost parent down to the leaf. The first three have no turned
    // level, and the last mixes turned and unturned ones, so a shortcut for levels that only shift
    // must agree with the full product in both situations.
    const std::vector<std::vector<Level>> chains = {
        {{{0, 0, 0}, {0, 0, 0}, {0.0041f, 0.0041f, 0.0041f}}, {{12.5f, -30, 0}, {}, {1, 1, 1}}, {{-3.25f, 7, -1}, {}, {1, 1, 1}}},
        {{{1, 2, 3}, {0, 0, 0}, {-1, 1, 1}}, {{0.1f, 0.2f, 0.3f}, {}, {1, -2, 0.5f}}, {{5, 5, 5}, {}, {1, 1, 1}}},
        {{{1, 2, 3}, {0, 0, 0}, {0, 1, 1}}, {{-0.0f, 0, 0}, {}, {3, 3, 3}}, {{7, -7, 0}, {}, {1, 1, 1}}},
        {{{4, 0, 0}, {0, 0, 0}, {2, 2, 2}}, {{1, 1, 0}, {0, 0, 33}, {1, 1, 1}}, {{0, 1, 0}, {0, 180, 0}, {1.5f, 1, 1}},
         {{2, 0, 0}, {}, {1, 1, 1}}},
    };
    for (std::size_t c = 0; c < chains.size(); ++c) {
        // Points to the level created last and so, after the loop, to the leaf. The objects
        // outlive the local handle in the loop, which is why the raw pointer remains usable.
        Transform* parent = nullptr;
        std::vector<Matrix4x4> own;
        for (const Level& level : chains[c]) {
            auto object = GameObject::Create("level");
            Transform* t = object->transform();
            if (parent) t->SetParent(parent, false);
            t->SetLocalPosition(level.position);
            t->SetLocalEulerAngles(level.degrees);
            t->SetLocalScale(level.scale);
            // Built from the values read back, so the conversion from degrees to a rotation is the
            // same on both sides and cannot cause a difference in the last bits.
            own.push_back(Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()));
            parent = t;
        }
        // From the object up: its own matrix, then each parent's in front.
        Matrix4x4 expected = own.back();
        // The condition tests k before lowering it, so for four levels the body sees 2, 1, 0 and
        // the unsigned index does not wrap inside it. Multiplying from the leaf upwards also
        // matters: floating-point products grouped another way may differ in the last bits, and
        // the comparison below is exact.
        for (std::size_t k = own.size() - 1; k-- > 0;) expected = own[k] * expected;
        const Matrix4x4 actual = parent->localToWorldMatrix();
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                EXPECT_EQ(actual.m[i][j], expected.m[i][j]) << "chain " << c << " at " << i << "," << j;
            }
        }
    }
}

// What caches a world matrix reads whether a placement changed: a transform's own change renews its
// placedAt and the movedAt of it and of every transform above it; the same value set again renews nothing.
TEST_F(TransformTest, AChangeOfPlacementIsSeenOnItAndAboveIt) {
    auto top = GameObject::Create("top");
    auto middle = GameObject::Create("middle");
    auto leaf = GameObject::Create("leaf");
    auto other = GameObject::Create("other");
    middle->transform()->SetParent(top->transform(), false);
    leaf->transform()->SetParent(middle->transform(), false);
    Transform* t[] = {top->transform(), middle->transform(), leaf->transform(), other->transform()};
    // A snapshot of both stamps for the four transforms, in the order top, middle, leaf, other;
    // the flags in the cases use the same order.
    struct Seen {
        std::uint64_t placed[4], moved[4];
    };
    auto seen = [&] {
        Seen s;
        for (int i = 0; i < 4; ++i) s.placed[i] = t[i]->placedAt(), s.moved[i] = t[i]->movedAt();
        return s;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool placed[4], moved[4];
    };
    // The cases run in sequence on one tree and build on each other: the second repeats the value
    // set by the first, so reordering them would change the expected flags. Scaling the top renews
    // nothing below it although the world placement there changes, so a cached world matrix also
    // depends on the placedAt of every parent. When the leaf changes parent, the new parent's
    // movedAt is renewed and the old parents' stamps stay as they were.
    const Case cases[] = {
        {"leaf moved", [&] { t[2]->SetLocalPosition({1, 2, 3}); }, {0, 0, 1, 0}, {1, 1, 1, 0}},
        {"leaf moved to where it is", [&] { t[2]->SetLocalPosition({1, 2, 3}); }, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"middle turned", [&] { t[1]->SetLocalEulerAngles({0, 0, 30}); }, {0, 1, 0, 0}, {1, 1, 0, 0}},
        {"middle turned as it is", [&] { t[1]->SetLocalEulerAngles({0, 0, 30}); }, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"top scaled", [&] { t[0]->SetLocalScale({2, 2, 1}); }, {1, 0, 0, 0}, {1, 0, 0, 0}},
        {"leaf placed in the world", [&] { t[2]->SetPosition({5, 5, 0}); }, {0, 0, 1, 0}, {1, 1, 1, 0}},
        {"leaf turned in the world", [&] { t[2]->SetRotation(Quaternion::Euler({0, 0, 10})); }, {0, 0, 1, 0}, {1, 1, 1, 0}},
        {"leaf moved under another", [&] { t[2]->SetParent(t[3]); }, {0, 0, 1, 0}, {0, 0, 1, 1}},
        {"another moved", [&] { t[3]->Translate({1, 0, 0}); }, {0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen before = seen();
        c.change();
        const Seen after = seen();
        for (int i = 0; i < 4; ++i) {
            // Tests only whether a stamp differs, so the stamps' values and the size of their
            // steps remain free.
            EXPECT_EQ(after.placed[i] != before.placed[i], c.placed[i]) << t[i]->name();
            EXPECT_EQ(after.moved[i] != before.moved[i], c.moved[i]) << t[i]->name();
        }
    }
}

TEST_F(TransformTest, EulerAnglesReadBackNormalisedToZeroTo360) {
    struct Case {
        Vector3 set;
        Vector3 expected;
    };
    // Angles outside the range are brought back by whole turns: -90 + 360 = 270 and 450 - 360 =
    // 90.
    const Case cases[] = {
        {{0, 0, -90}, {0, 0, 270}},  {{0, 0, 450}, {0, 0, 90}},    {{30, 0, 0}, {30, 0, 0}},
        {{0, -45, 0}, {0, 315, 0}},  {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 360}, {0, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
    };
    auto go = GameObject::Create();
    for (const auto& c : cases) {
        go->transform()->SetLocalEulerAngles(c.set);
        Vector3 e = go->transform()->localEulerAngles();
        SCOPED_TRACE(::testing::Message() << "set " << c.set.x << "," << c.set.y << "," << c.set.z);
        // The range is half open, so a full turn of 360 must read back as 0.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // same rotation either way, and the angles as expected where they are unambiguous
        EXPECT_TRUE(Quaternion::Euler(e) == Quaternion::Euler(c.set));
        ExpectNear(e, c.expected, 1e-3f);
    }
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The first three cases fix the direction of turning about each axis. In the last, x takes up
    // to forward and y then takes forward to right; with y first, up would stay put and x would
    // end at forward.
    const Case cases[] = {
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},  // x first, then y
    };
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessAskedNot) {
    auto parent = GameObject::Create("parent");
    parent->transform()->SetPosition({5, 5, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto child = GameObject::Create("child");
    child->transform()->SetPosition({6, 5, 0});

    // To stay at (6, 5, 0) under a parent at (5, 5, 0) with scale 2, the local position becomes (6
    // - 5) / 2 = 0.5 in x, and the local scale 1 / 2 = 0.5 in x and y.
    child->transform()->SetParent(parent->transform());
    ExpectNear(child->transform()->position(), {6, 5, 0});
    ExpectNear(child->transform()->localPosition(), {0.5f, 0, 0});
    ExpectNear(child->transform()->localScale(), {0.5f, 0.5f, 1});

    auto other = GameObject::Create("other");
    other->transform()->SetLocalPosition({1, 0, 0});
    // Here the local position is what stays, so the object moves in the world: 5 + 2 * 1 = 7 in x.
    other->transform()->SetParent(parent->transform(), false);
    ExpectNear(other->transform()->localPosition(), {1, 0, 0});
    ExpectNear(other->transform()->position(), {7, 5, 0});
}

TEST_F(TransformTest, ChildrenKeepOrderAndAreFoundByNameIndexAndPath) {
    auto root = GameObject::Create("root");
    auto panel = GameObject::Create("Panel");
    auto title = GameObject::Create("Title");
    auto close = GameObject::Create("Close");
    panel->transform()->SetParent(root->transform());
    title->transform()->SetParent(panel->transform());
    close->transform()->SetParent(panel->transform());
    // Deactivated before the lookups, so that the two kinds of Find can be told apart: the
    // transform's sees this object, the global one does not.
    close->SetActive(false);

    EXPECT_EQ(panel->transform()->childCount(), 2);
    EXPECT_EQ(panel->transform()->GetChild(0), title->transform());
    EXPECT_EQ(panel->transform()->GetChild(1), close->transform());
    // An index past the end or below zero gives an empty result, not an error.
    EXPECT_FALSE(panel->transform()->GetChild(2));
    EXPECT_FALSE(panel->transform()->GetChild(-1));
    EXPECT_EQ(root->transform()->Find("Panel/Title"), title->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Close"), close->transform());  // inactive ones too
    EXPECT_FALSE(root->transform()->Find("Panel/Missing"));
    EXPECT_FALSE(root->transform()->Find("Title"));  // only direct children by name
    EXPECT_EQ(title->transform()->root(), root->transform());

    // Moves this child from index 1 to 0, which pushes the title from 0 to 1.
    close->transform()->SetAsFirstSibling();
    EXPECT_EQ(panel->transform()->GetChild(0), close->transform());
    EXPECT_EQ(title->transform()->GetSiblingIndex(), 1);

    // GameObject.Find sees active objects only, by name or by path
    EXPECT_EQ(GameObject::Find("Title"), title);
    EXPECT_EQ(GameObject::Find("root/Panel/Title"), title);
    EXPECT_EQ(GameObject::Find("/root/Panel"), panel);
    // A leading slash ties the path to an object without a parent, and the panel has one.
    EXPECT_FALSE(GameObject::Find("/Panel"));
    EXPECT_FALSE(GameObject::Find("Close"));
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    b->transform()->SetParent(a->transform());
    // Accepting this would close a loop in which a walk up the parents has no end. The refusal
    // leaves both existing links as they were.
    a->transform()->SetParent(b->transform());
    EXPECT_FALSE(a->transform()->parent());
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_TRUE(log.Contains("descendant", Debug::Level::Error));
}

TEST_F(TransformTest, RotateAndTranslateInSelfAndWorldSpace) {
    auto parent = GameObject::Create("parent");
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    auto go = GameObject::Create("go");
    go->transform()->SetParent(parent->transform(), false);

    go->transform()->Translate({1, 0, 0}, Space::Self);  // local x points up in the world
    ExpectNear(go->transform()->position(), {0, 1, 0});
    // In world space the parent's turn plays no part: (0, 1, 0) becomes (1, 1, 0).
    go->transform()->Translate({1, 0, 0}, Space::World);
    ExpectNear(go->transform()->position(), {1, 1, 0});

    // The local angle is added to the parent's 90 degrees, giving 135 in the world; the world turn
    // by -135 below then cancels it.
    go->transform()->Rotate({0, 0, 45}, Space::Self);
    ExpectNear(go->transform()->localEulerAngles(), {0, 0, 45});
    ExpectNear(go->transform()->eulerAngles(), {0, 0, 135});
    go->transform()->Rotate(Vector3::forward(), -135, Space::World);
    ExpectNear(go->transform()->eulerAngles(), {0, 0, 0}, 1e-3f);

    auto target = GameObject::Create("target");
    // Differs from the object's position (1, 1, 0) in z alone, so the direction to look in is
    // exactly (0, 0, 1).
    target->transform()->SetPosition({1, 1, 10});
    go->transform()->LookAt(target->transform());
    ExpectNear(go->transform()->forward(), {0, 0, 1});
}

TEST_F(TransformTest, ActiveInHierarchyFollowsParents) {
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // The object's own flag is left alone when a parent is switched off; only the combined state
    // changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // Without a parent its own flag decides alone, so it counts as active again. Attaching it to
    // the inactive parent reverses that, with no call to SetActive on the child.
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    child->transform()->SetParent(parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
}  // namespace engine::testing
