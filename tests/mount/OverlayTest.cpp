// The components placed with their prefabs: the waiting overlay's frames, the welcome screen's
// follow-up 1.5 s after a touch, and the intro pointer's captions, its walk to the function bar's
// button and its events.
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/mount/MountFixture.h"
#include "ui/HudSeams.h"
#include "windows/mount/IntroPointerPanel.h"
#include "windows/mount/OverlayComponents.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace mounttest {
namespace {

// Stands in for the task manager and counts the calls that reach FollowTrackedTask through the
// base class, so the test can tell both whether and when the welcome screen made the call.
class SpyTasks : public TaskManagerBase {
public:
    // The base's message table is passed on unchanged, so the spy answers the same messages as the
    // class it replaces.
    static void DescribeMessages(engine::MessageTable& table) { TaskManagerBase::DescribeMessages(table); }
    int follows = 0;
    void FollowTrackedTask() override { ++follows; }
};

class OverlayTest : public MountTest {
protected:
    // Puts a packaged prefab under the upper root, keeping the prefab's own local placement. A
    // prefab that cannot be loaded gives an empty reference, which the tests assert on before they
    // use it.
    engine::Ref<engine::GameObject> Place(const char* name) {
        auto prefab = packaged_prefabs::Load(name);
        if (!prefab) return {};
        auto object = engine::Object::Instantiate(prefab);
        object->transform()->SetParent(upperRoot->transform(), false);
        return object;
    }
};

TEST_F(OverlayTest, TheWaitingOverlayTakesTheScreenAndStepsItsFrames) {
    auto object = Place("WaitingOverlay");
    ASSERT_TRUE(object);
    auto overlay = object->GetComponent<WaitingOverlay>();
    // The components do their setup in the first frame, so nothing they fill in can be read before
    // it.
    Step();
    EXPECT_EQ(overlay->Box->size(), (engine::Vector3{1600, 960, 1}));
    // 21 frames of 0.036 s are 0.756 s: one change of 0.7 s has passed and the next, at 1.4 s, is
    // still far off.
    Frames(21, 0.036);  // a little over 0.7 s
    EXPECT_EQ(overlay->Sprite->spriteName(), std::string(WaitingOverlay::SpritePrefix) + "2");
    // 61 frames are about 2.2 s, three changes in all, after which the frame number is back at 1.
    Frames(40, 0.036);  // a little over 2.1 s in all
    EXPECT_EQ(overlay->Frame, 1);
}

TEST_F(OverlayTest, ATouchOnTheWelcomeScreenFollowsTheTrackedTaskLater) {
    // The panel has to carry this exact name, because it is under that name that the welcome
    // screen looks for the task manager.
    auto panel = engine::GameObject::Create(std::string(WelcomeScreen::TaskPanelName));
    auto tasks = panel->AddComponent<SpyTasks>();
    auto object = Place("WelcomeScreen");
    ASSERT_TRUE(object);
    auto screen = object->GetComponent<WelcomeScreen>();
    Step();
    EXPECT_EQ(screen->NameLabel->text(), "Rider");
    screen->OnClick();
    // 40 frames are about 1.33 s, still short of 1.5 s. The 8 that follow bring it to 1.6 s, so
    // the delay is pinned from both sides.
    Frames(40);
    EXPECT_EQ(tasks->follows, 0);
    EXPECT_FALSE(manager->Posted_(0x3101));
    Frames(8);
    EXPECT_EQ(tasks->follows, 1) << "1.5 s after the touch";
    EXPECT_TRUE(manager->Posted_(0x3101));
}

// A new role entering the game (local event 0x3100) is greeted by the welcome screen, window 50.
TEST_F(OverlayTest, ANewRoleEnteringIsGreetedByTheWelcomeScreen) {
    Post(0x3100, Value::Bool(false));
    // The window has 20 frames to appear, since the event is handled by the running manager and
    // not inside the call to Post.
    ASSERT_TRUE(OpenWithin(50, 20));
    EXPECT_TRUE(manager->WindowObject(50)->GetComponent<WelcomeScreen>());
}

// Follows the pointer from its start to its end: two events at once, one caption after another,
// then the walk, the marker and the clickable pointer.
TEST_F(OverlayTest, TheIntroPointerWalksToTheFunctionBarsButton) {
    // The function bar with its buttons, under the manager's overlay panel.
    auto overlay = engine::GameObject::Create("Overlay");
    auto barPanel = engine::GameObject::Create("BarPanel");
    barPanel->transform()->SetParent(overlay->transform(), false);
    auto bar = engine::GameObject::Create("Bar");
    bar->transform()->SetParent(barPanel->transform(), false);
    // Two buttons at different x, 200 and 300, so that a pointer walking to the wrong one fails
    // the position check below.
    for (const char* name : {"SkillButtonNo1", "RoleButton"}) {
        auto button = engine::GameObject::Create(name);
        button->transform()->SetParent(bar->transform(), false);
        button->transform()->SetLocalPosition({std::string(name) == "RoleButton" ? 300.0f : 200.0f, -200, 0});
    }
    manager->OverlayPanel = overlay->AddComponent<HudOverlayBase>();
    auto object = Place("IntroPointerPanel");
    ASSERT_TRUE(object);
    auto intro = object->GetComponent<IntroPointerPanel>();
    Step();
    // Only the last two events are looked at, because the manager may have posted others before
    // the panel was placed.
    ASSERT_GE(manager->posted.size(), 2u);
    EXPECT_EQ(manager->posted[manager->posted.size() - 2].kind, 0x1039);
    EXPECT_EQ(manager->posted.back().kind, 3);
    EXPECT_EQ(intro->Captions[0]->text(), "Rider");
    ASSERT_TRUE(intro->Marker) << "the marker comes from its prefab";
    EXPECT_FALSE(intro->Marker->activeSelf());
    // 31 frames are just over a second, enough for one change of caption and too few for a second.
    Frames(31);
    EXPECT_EQ(intro->CaptionIndex, 1) << "a caption a second";
    // Nearly seven seconds more bring the fourth caption to full strength and send the pointer on
    // its way.
    Frames(200);
    EXPECT_FLOAT_EQ(intro->Captions[3]->alpha(), 1.0f);
    EXPECT_TRUE(intro->Pointed);
    Frames(60);
    EXPECT_TRUE(intro->Marker->activeSelf()) << "the pointer reached the button";
    // World positions are compared because the button and the marker hang under different parents,
    // where equal local positions would mean different places.
    const engine::Vector3 target = bar->transform()->Find("RoleButton")->position();
    EXPECT_NEAR(intro->Marker->transform()->position().x, target.x, 1e-3);
    EXPECT_TRUE(intro->Pointer->GetComponent<engine::Collider>()->enabled());
    intro->Close();
    // Destroyed objects are gone only after a frame, so the caption's reference is tested after
    // this step.
    Step();
    EXPECT_FALSE(intro->Captions[0]) << "the captions are gone";
    intro->NotifyButtonBar();
    EXPECT_EQ(manager->posted.back().kind, 0x3103);
}

}  // namespace
}  // namespace mounttest
