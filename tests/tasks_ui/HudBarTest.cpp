// The HUD's function bar, the new-function banner and the new-player guide, driven through the
// interface manager's queue (kind 0x0500) and local events as the server and the buttons drive them.
#include <cctype>

#include "platform/engine/Physics.h"
#include "scene/DisplayPixesObject.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UILabel.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tasks/HudKeys.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

std::shared_ptr<KeyedTable> Command(int32_t mode, const std::string& name) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Shared7, Value::Int32(mode));
    table->Set(PayloadKey::Goods3FD9A, Value::Text(name));
    table->Set(PayloadKey::Text, Value::Text(""));
    table->Set(PayloadKey::Goods3FD9B, Value::Text(""));
    return table;
}

class HudBarTest : public TasksUiTest {
protected:
    void SetUp() override {
        panel = BuildHud();
        ASSERT_TRUE(panel);
        banner = panel->Banner;
        ASSERT_TRUE(banner);
    }
    void Server(int32_t mode, const std::string& name) {
        Queue(0x0500, Value::Table(Command(mode, name)));
        Step();
    }
    float SliderX() { return banner->Slider->transform()->localPosition().x; }

    engine::Ref<HudOverlayPanel> panel;
    engine::Ref<FunctionMenuBar> banner;
};

TEST_F(HudBarTest, BannerSlidesInStaysFifteenSecondsAndSlidesOut) {
    Server(0, "gems");
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Shown);
    EXPECT_EQ(banner->Title->text(), "Gems") << "the function by its name";
    EXPECT_EQ(banner->Icon->spriteName(), "icon_3");
    EXPECT_EQ(banner->Icon->transform()->localScale(), (engine::Vector3{79, 82, 1}));
    Frames(20);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ShownX);  // in view: 340 - 30 per frame, stopped at -50

    // The same key while it is shown changes nothing.
    Server(0, "gems");
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ShownX);

    Frames(14 * 30);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ShownX);
    Frames(2 * 30);  // 15 s after it was first seen it slides out to the left and parks on the right
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ParkedPosition.x);

    // Once hidden, the same key shows again.
    Server(0, "gems");
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Shown);
}

// A tap slides the banner out to the left: it is said gone (idle) only once it is out of view, so that
// what shares the top of the screen does not come over it while it still slides. A second tap on the
// way out does not speed it up.
TEST_F(HudBarTest, TheSlideOutSaysGoneOnlyOnceTheBannerIsOutOfView) {
    Server(0, "gems");
    Frames(20);
    ASSERT_FLOAT_EQ(SliderX(), FunctionMenuBar::ShownX);
    banner->Dismiss();
    int inView = 0;
    float last = SliderX();
    for (int frame = 0; frame < 30 && SliderX() < 0; ++frame) {
        Frames(1);
        if (SliderX() >= 0) break;
        ++inView;
        EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Shown) << "at x " << SliderX();
        EXPECT_NEAR(last - SliderX(), 40, 0.01) << "one step a frame";
        last = SliderX();
        if (frame == 2) banner->Dismiss();
    }
    EXPECT_GT(inView, 3) << "the banner slid, in view";
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ParkedPosition.x);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
}

// The teardown's slide-out, cut short when the banner is put away: it is said gone all the same.
TEST_F(HudBarTest, ABannerPutAwayInItsSlideOutIsSaidGone) {
    Server(0, "pets");
    Frames(20);
    banner->ResetState();
    Frames(2);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Shown) << "still in view";
    banner->gameObject()->SetActive(false);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ParkedPosition.x);
}

// Each function the banner announces reads as a word, not as a two-letter code.
TEST_F(HudBarTest, EachAnnouncedFunctionReadsAsAWord) {
    for (const hud_keys::Feature& f : hud_keys::Features) {
        EXPECT_GE(f.title.size(), 4u) << f.key << ": \"" << f.title << "\"";
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(f.title[0]))) << f.title;
    }
}

TEST_F(HudBarTest, BannerWaitsForTheTargetPanelAndCountsItsSecondsFromThen) {
    int targetHidden = 0;
    FunctionMenuBar::TargetPanelHidden = [&] { return targetHidden; };
    Server(0, "rank");
    Frames(60);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Waiting);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ParkedPosition.x);
    targetHidden = 1;
    Frames(20);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Shown);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ShownX);
    Frames(14 * 30);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Shown);
    Frames(30);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
}

TEST_F(HudBarTest, TheTeardownSlidesTheBannerOutAndALostConnectionLocksTheBar) {
    manager->HudRoot = hud;
    Server(0, "pets");
    Frames(20);
    manager->ResetMenu();
    Frames(20);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ParkedPosition.x);

    auto heroObject = engine::GameObject::Create("Hero");
    WorldState::Hero = heroObject->AddComponent<DisplayPixesObject>();
    panel->ToggleBar(false);
    Queue(0x0007);
    Step();
    EXPECT_EQ(HudOverlayPanel::BarState, 0);
    EXPECT_TRUE(ButtonByKey(*panel, "skill")->Locked());
    WorldState::Hero = nullptr;
}

TEST_F(HudBarTest, UnknownKeyParksAndShowsNothingAndATapDismisses) {
    Server(0, "nothing");
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
    Server(0, "pets");
    Frames(20);
    banner->Dismiss();
    Frames(20);
    EXPECT_EQ(FunctionMenuBar::State, FunctionMenuBar::Idle);
    EXPECT_FLOAT_EQ(SliderX(), FunctionMenuBar::ParkedPosition.x);
}

TEST_F(HudBarTest, ExpandAndCollapseAnimateAndAToggleWaitsForTheBackground) {
    Post(0x0001, {}, 0);
    EXPECT_EQ(HudOverlayPanel::BarState, 1);
    EXPECT_EQ(panel->HitArea->size(), (engine::Vector3{150, 150, 0}));
    Frames(30);
    EXPECT_EQ(panel->Bar->transform()->localPosition(), HudOverlayPanel::ExpandedBar);
    EXPECT_FLOAT_EQ(panel->BackgroundA->relativeOffset.y, HudOverlayPanel::BackgroundATop);
    EXPECT_FLOAT_EQ(panel->BackgroundB->relativeOffset.y, HudOverlayPanel::BackgroundBTop);
    EXPECT_NEAR(panel->ExpandIcon->localEulerAngles().z, 180, 0.01);
    EXPECT_FLOAT_EQ(panel->ExpandIcon->localScale().x, 32);

    Post(0x0001, {}, 1);  // close
    EXPECT_EQ(HudOverlayPanel::BarState, 0);
    Frames(3);
    // The background has not come down yet: toggling now does not expand.
    Post(0x0001, {}, 0);
    EXPECT_EQ(HudOverlayPanel::BarState, 0);
    Frames(40);
    EXPECT_EQ(panel->Bar->transform()->localPosition(), HudOverlayPanel::CollapsedBar);
    EXPECT_FLOAT_EQ(panel->BackgroundA->relativeOffset.y, 0);
    EXPECT_NEAR(panel->ExpandIcon->localEulerAngles().z, 0, 0.01);
    EXPECT_EQ(panel->HitArea->size(), (engine::Vector3{300, 300, 0}));
}

TEST_F(HudBarTest, ExpandingWithinTheCollapseDelayEndsTheDelayedAnimations) {
    panel->ToggleBar(false);
    Frames(30);
    panel->ToggleBar(true);
    Frames(3);  // 0.1 s: the delayed collapse steps have not started
    HudOverlayPanel::BarState = 1;
    panel->Expand();
    Frames(20);
    EXPECT_FLOAT_EQ(panel->BackgroundA->relativeOffset.y, HudOverlayPanel::BackgroundATop);
    EXPECT_NEAR(panel->ExpandIcon->localEulerAngles().z, 180, 0.01);
}

TEST_F(HudBarTest, ButtonsPostTheirEventsAndTheInspectButtonHasACooldown) {
    struct Case {
        std::string_view key;
        int32_t kind;
    };
    const Case cases[] = {{"role", 0x0300}, {"skill", 0x0500}, {"bags", 0x0100}, {"rank", 0x2101}, {"guild", 0x3C00}, {"task", 0x0C00}};
    for (const Case& c : cases) {
        manager->posted.clear();
        auto button = ButtonByKey(*panel, c.key);
        ASSERT_TRUE(button) << c.key;
        button->OnClick();
        EXPECT_TRUE(manager->Posted_(c.kind)) << c.key;
    }
    auto look = ButtonByKey(*panel, "look");
    look->OnClick();
    look->OnClick();  // within two seconds: nothing
    EXPECT_EQ(packets.Count(0x3390), 1);
    Frames(61);
    look->OnClick();
    EXPECT_EQ(packets.Count(0x3390), 2);
}

TEST_F(HudBarTest, RebuildLocksTheNamedButtonsAndServerCommandsUnlockThem) {
    panel->Rebuild();
    auto skill = ButtonByKey(*panel, "skill");
    auto mount = ButtonByKey(*panel, "mount");
    auto bags = ButtonByKey(*panel, "bags");
    EXPECT_TRUE(skill->Locked());
    EXPECT_FALSE(skill->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(skill->Tint->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(bags->Locked());
    // Shown buttons take their places in list order; the first sits lower.
    EXPECT_EQ(panel->Buttons[0]->transform()->localPosition(), (engine::Vector3{-495, 79, 0}));
    EXPECT_EQ(panel->Buttons[1]->transform()->localPosition(), (engine::Vector3{-405, 97, 0}));

    Server(2, "bags");  // G1: no button of its own to unlock
    Server(2, "task");  // G6
    EXPECT_TRUE(skill->Locked());
    Server(2, "arts");  // G2 -> T2, the skill button
    EXPECT_FALSE(skill->Locked());
    EXPECT_TRUE(skill->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    Server(2, "ride");  // G3 -> T3, the mount button
    EXPECT_FALSE(mount->Locked());
}

TEST_F(HudBarTest, AGuideStepRunsMaskFlightUnlockAndCollapse) {
    panel->Rebuild();
    auto mount = ButtonByKey(*panel, "mount");
    ASSERT_TRUE(mount->Locked());
    Server(1, "ride");
    EXPECT_TRUE(HudOverlayPanel::GuideActive);
    EXPECT_TRUE(panel->Mask->activeSelf());
    ASSERT_TRUE(panel->Pointer);
    EXPECT_TRUE(panel->Pointer->gameObject()->activeSelf());
    ASSERT_TRUE(panel->Highlight);
    EXPECT_EQ(panel->CurrentTarget.get(), mount.get());
    EXPECT_TRUE(mount->KeepInLayout);

    Frames(24);  // the mask has grown: it shrinks and the bar expands
    EXPECT_EQ(HudOverlayPanel::BarState, 1);
    EXPECT_EQ(panel->Pointer->Mode, GuidePointer::FadingOut);
    Frames(24);  // the mask is back: the copy flies to the button
    EXPECT_FALSE(panel->Mask->activeSelf());
    EXPECT_TRUE(panel->Highlight);
    Frames(24);  // it landed
    EXPECT_FALSE(HudOverlayPanel::GuideActive);
    EXPECT_FALSE(mount->Locked());
    EXPECT_FALSE(mount->KeepInLayout);
    EXPECT_FALSE(panel->Highlight);
    EXPECT_TRUE(panel->Flash->activeSelf());
    EXPECT_FALSE(panel->Pointer->gameObject()->activeSelf());
    Frames(100);  // the flash goes after 3 s
    EXPECT_FALSE(panel->Flash->activeSelf());
    EXPECT_EQ(HudOverlayPanel::BarState, 1);
    Frames(60);  // and the bar collapses 5 s after the step
    EXPECT_EQ(HudOverlayPanel::BarState, 0);
}

TEST_F(HudBarTest, TheCollapsingGuideKeyPostsItsEventInsteadOfTheAutoCollapse) {
    Server(1, "forg");  // G4
    Frames(80);
    EXPECT_FALSE(HudOverlayPanel::GuideActive);
    EXPECT_EQ(HudOverlayPanel::BarState, 0);
    EXPECT_TRUE(manager->Posted_(0x3300));
    EXPECT_FALSE(panel->CollapseAfter);
}

TEST_F(HudBarTest, AStepWithoutATargetStillEnds) {
    Server(1, "map");  // G8 has no button
    Frames(80);
    EXPECT_FALSE(HudOverlayPanel::GuideActive);
    EXPECT_TRUE(manager->Posted_(0x1700));
    EXPECT_FALSE(panel->Highlight);
    // The re-layout that a running step holds back works again.
    panel->HandleCommand("arts");
    EXPECT_FALSE(ButtonByKey(*panel, "skill")->Locked());
}

TEST_F(HudBarTest, ThePointerFollowsThePlayersLevel) {
    session->Player.Get()->Level.Set(39);
    Server(1, "map");
    Frames(80);
    ASSERT_TRUE(panel->Pointer);
    panel->Rebuild();
    Step();
    EXPECT_FALSE(panel->Pointer);
    session->Player.Get()->Level.Set(12);
    panel->Rebuild();
    ASSERT_TRUE(panel->Pointer);
    EXPECT_FALSE(panel->Pointer->gameObject()->activeSelf()) << "out of sight until a guide step shows it";
    Server(1, "ride");
    EXPECT_TRUE(panel->Pointer->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tasksui
