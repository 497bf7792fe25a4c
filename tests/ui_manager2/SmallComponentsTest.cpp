// The frame loop animator's timing (a frame change once the timer passes 0.15 s, 1 after 11, nothing
// without its gate, the back sprite just behind the front one) and the feature panel host.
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
    // The first frame moves the animator's own object from (5, 5, 5) to the origin.
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(0, 0, 0));
    // The back sprite keeps its x and y; only its depth is changed.
    EXPECT_EQ(back->transform()->localPosition(), engine::Vector3(3, 4, -0.006f));

    Frames(10);
    EXPECT_EQ(animator->Frame, 0) << "no gate, no animation";
    // The gate may be any object, here the animator's own. The timer is set to 0 with it, so that
    // the count of steps below starts from a known point.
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
    // Four steps make 0.133 s, still under 0.15, and the fifth makes 0.167 s. The timer then
    // starts from zero: if the surplus of 0.017 s were carried over, some of the gaps checked
    // below would be 4.
    EXPECT_EQ(changes[0], 5);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 5);
    // 60 steps at 5 a change give 12 changes. The count starts at 0 but wraps to 1, so 0 does not
    // come back.
    EXPECT_EQ(animator->Frame, 1) << "twelve changes: 1 to 11, then 1 again";
    // Equal lengths mean that a number of one digit is padded to two.
    EXPECT_EQ(FrameLoopAnimator::FrameName(9).size(), FrameLoopAnimator::FrameName(11).size());
}

}  // namespace

#include "platform/engine/Prefab.h"
#include "ui/FeaturePanelHost.h"
#include "tests/ui_manager2/Manager2Fixture.h"

namespace {

using FeaturePanelHostTest = ui2test::Manager2Test;

TEST_F(FeaturePanelHostTest, ShowsOnePanelAtATimeAndOpensItsFeature) {
    auto host = engine::GameObject::Create("Host")->AddComponent<FeaturePanelHost>();
    host->Manager = engine::Ref<MainUiManager>(real.get());
    // Counts the instances made from each template. The lambdas hold it by reference, so it has to
    // outlive every ShowPanel call, and its 8 entries must cover all the templates.
    std::vector<int> made(8, 0);
    for (size_t i = 0; i < host->Templates.size(); ++i)
        host->Templates[i] = std::make_shared<engine::Prefab>("t" + std::to_string(i), [&made, i] {
            ++made[i];
            return engine::GameObject::Create("template");
        });
    auto first = host->ShowPanel(FeaturePanelHost::Panels[4].name);
    ASSERT_TRUE(first);
    // Both indices count from 0, so Panels[4] is panel 5 and made[6] is template 7: a panel's
    // place does not give its template's place.
    EXPECT_EQ(made[6], 1) << "panel 5 comes from template 7";
    EXPECT_EQ(first->transform()->parent(), host->transform());
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, 0, -10));
    host->OpenFeature();
    // Read without a Step in between, because OpenFeature has the message handled within the call.
    EXPECT_EQ(real->posted.back(), 0x1017);

    auto second = host->ShowPanel(FeaturePanelHost::Panels[4].name);
    // The replaced instance is destroyed only as the frame runs, so its Ref is checked after this
    // Step.
    Step();
    EXPECT_FALSE(first) << "showing it again replaces the first instance";
    EXPECT_TRUE(second);

    // An unknown name gives an empty result but still takes away the panel on show, after which
    // OpenFeature posts -1 in place of a feature's kind.
    EXPECT_FALSE(host->ShowPanel("NoSuchPanel"));
    Step();
    EXPECT_FALSE(second);
    host->OpenFeature();
    EXPECT_EQ(real->posted.back(), -1);
}

}  // namespace
