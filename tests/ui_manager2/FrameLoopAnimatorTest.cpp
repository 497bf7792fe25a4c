// The frame loop animator's timing: a frame change once the timer passes 0.15 s, 1 after 11, nothing
// without its gate; the back sprite just behind the front one.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "tests/support/engine/EngineFixture.h"
#include "ui/FrameLoopAnimator.h"

namespace {

using FrameLoopAnimatorTest = engine::testing::EngineTest;

TEST_F(FrameLoopAnimatorTest, AdvancesEveryFifthFrameAtThirtyFramesASecondAndWraps) {
    auto object = engine::GameObject::Create("Animator");
    object->transform()->SetLocalPosition({5, 5, 5});
    auto animator = object->AddComponent<FrameLoopAnimator>();
    auto back = engine::GameObject::Create("Back");
    back->transform()->SetLocalPosition({3, 4, 1});
    animator->BackSprite = back->AddComponent<tk2dSprite>();
    Step();
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(back->transform()->localPosition(), engine::Vector3(3, 4, -0.006f));

    Frames(10);
    EXPECT_EQ(animator->Frame, 0) << "no gate, no animation";
    animator->Gate = object;
    animator->Timer = 0;
    std::vector<int> changes;  // frames (1/30 s each) at which the number changed
    int last = animator->Frame;
    for (int i = 1; i <= 60; ++i) {
        Step(1.0 / 30.0);
        if (animator->Frame != last) {
            changes.push_back(i);
            last = animator->Frame;
        }
    }
    ASSERT_GE(changes.size(), 12u);
    EXPECT_EQ(changes[0], 5);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 5);
    EXPECT_EQ(animator->Frame, 1) << "twelve changes: 1 to 11, then 1 again";
    EXPECT_EQ(FrameLoopAnimator::FrameName(9).size(), FrameLoopAnimator::FrameName(11).size());
}

}  // namespace
