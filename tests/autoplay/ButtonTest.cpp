// The automatic play button on the heads-up display, built from its layout: a click in look A starts
// fighting from here half a second later and the look changes in five frames out and five back; a
// click in look B ends it; the status indicator follows the mode and hides while a dialogue holds; the
// button gives way to the target panel and the function banner. The gallery picture goes to
// <build>/gallery/autoplay (skipped where no GLES 3 context opens).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/map/WorldState.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "scene/DisplayPixesObject.h"
#include "tasks/FunctionMenuBar.h"
#include "tests/autoplay/AutoPlayFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/autoplay/AutoPlayLayouts.h"
#include "windows/autoplay/AutoPlayTexts.h"

namespace autoplaytest {
namespace {

// Reads the layout from the source tree, not from a build copy, so an edited layout is tested
// without an install step. A file that does not open yields an empty string; this helper reports
// nothing itself.
std::string ReadLayout(const std::string& name) {
    std::ifstream in(std::filesystem::path(CELLREALM_SOURCE_DIR) / "assets" / "layouts" / (name + ".json"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Swaps the fixture's bare component for one built from the real layout. A test calls Build before
// it touches the button or the status, because until then panel is the bare, inactive component
// with no layout behind it.
class ButtonTest : public AutoPlayTest {
protected:
    ButtonTest() {
        RegisterAutoPlayLayouts();
        panel->gameObject()->SetActive(false);  // the fixture's bare component; the layout brings its own
        root = engine::GameObject::Create("UiRoot");
        // The status shows only while the hero exists.
        WorldState::Hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
    }
    // These statics outlive the test. TargetPanelHidden matters most, since a test may store a
    // lambda there that refers to one of its local variables.
    ~ButtonTest() override {
        WorldState::Reset();
        FunctionMenuBar::State = FunctionMenuBar::Idle;
        FunctionMenuBar::TargetPanelHidden = nullptr;
    }
    // Kept out of the constructor because gtest's ASSERT macros need a function that returns void.
    // The closing Step gives the new component its first frame before a test looks at it.
    void Build() {
        std::string error;
        auto layout = UILayout::Parse(ReadLayout("AutoPlayPanel"), "AutoPlayPanel.json", &error);
        ASSERT_TRUE(layout) << error;
        auto object = layout->Build(&error);
        ASSERT_TRUE(object) << error;
        object->transform()->SetParent(root->transform(), false);
        // From here on the inherited helpers, OnlyRule among them, act on the layout's component.
        // The clock value the fixture set stays behind on the old one.
        panel = object->GetComponent<AutoPlayPanel>();
        ASSERT_TRUE(panel);
        Step();
    }
    std::string Look() const { return panel->Button->spriteName(); }

    engine::Ref<engine::GameObject> root;
};

TEST_F(ButtonTest, AClickInLookAStartsFightingHalfASecondLaterAndLookBEndsIt) {
    Build();
    EXPECT_EQ(Look(), autoplay_texts::ButtonLookA);
    EXPECT_FALSE(panel->StatusIndicator->activeSelf());
    panel->OnToggleClick();
    // The collider stays off during the change, so a second click cannot land on a half-faded
    // button.
    for (int frame = 1; frame <= 5; ++frame) {
        Step();
        EXPECT_FALSE(panel->ButtonCollider->enabled()) << frame;
        // The sprite is exchanged on the fifth frame, when alpha has reached 0, so the swap itself
        // is never visible. Frames 1 to 4 still carry look A.
        EXPECT_EQ(Look(), frame < 5 ? autoplay_texts::ButtonLookA : autoplay_texts::ButtonLookB) << frame;
    }
    EXPECT_FLOAT_EQ(panel->Button->alpha(), 0.0f);
    // Five frames out and these six make 11 since the click: the fade is over, yet the mode is
    // still 0. The look and the mode run on separate timers, and only the next ten frames bring
    // mode 1.
    Frames(6);
    EXPECT_FLOAT_EQ(panel->Button->alpha(), 1.0f);
    EXPECT_TRUE(panel->ButtonCollider->enabled());
    EXPECT_EQ(WorldState::AutoPlayMode, 0) << "a third of a second after the click";
    Frames(10);
    EXPECT_EQ(WorldState::AutoPlayMode, 1);
    EXPECT_EQ(Look(), autoplay_texts::ButtonLookB);
    EXPECT_TRUE(panel->StatusIndicator->activeSelf());
    EXPECT_EQ(panel->StatusSprite->spriteName(), autoplay_texts::StatusModeOne);

    panel->OnToggleClick();
    // Ending takes effect within the click, without the delay that starting has. Only the look
    // needs frames to follow.
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    Frames(12);
    EXPECT_EQ(Look(), autoplay_texts::ButtonLookA);
    EXPECT_FALSE(panel->StatusIndicator->activeSelf());
}

TEST_F(ButtonTest, TheStatusFollowsTheModeAndHidesWhileADialogueHolds) {
    Build();
    struct Case {
        int mode;
        bool talk, taskWalk;
        const std::string_view shown;  // empty: hidden
    } cases[] = {{2, false, false, autoplay_texts::StatusModeTwo},
                 {1, false, false, autoplay_texts::StatusModeOne},
                 {1, true, false, {}},
                 {0, false, true, autoplay_texts::StatusTaskWalk},
                 {0, false, false, {}}};
    // Each case sets all three inputs, so none is left over, but the look carries on from the case
    // before. The third case therefore also shows look B turning back into look A when a dialogue
    // begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.talk << c.taskWalk);
        WorldState::AutoPlayMode = c.mode;
        WorldState::TalkActive = c.talk;
        WorldState::AutoWalking = c.taskWalk;
        // Twelve frames cover the ten of a full look change, with two to spare.
        Frames(12);
        EXPECT_EQ(panel->StatusIndicator->activeSelf(), !c.shown.empty());
        if (!c.shown.empty()) {
            EXPECT_EQ(panel->StatusSprite->spriteName(), c.shown);
        }
        // Look B belongs to mode 1 alone: mode 2 shows a status while the button keeps look A.
        EXPECT_EQ(Look() == autoplay_texts::ButtonLookB, c.mode == 1 && !c.talk);
    }
    WorldState::AutoWalking = false;
}

TEST_F(ButtonTest, TheButtonGivesWayToTheTargetPanelAndTheBanner) {
    Build();
    engine::GameObject* button = panel->ButtonCollider->gameObject();
    int targetHidden = 1;
    // The lambda refers to the local, so a later assignment to targetHidden is seen at the next
    // Step.
    FunctionMenuBar::TargetPanelHidden = [&] { return targetHidden; };
    Step();
    EXPECT_TRUE(button->activeSelf());
    targetHidden = 0;
    Step();
    EXPECT_FALSE(button->activeSelf());
    // The target panel is hidden again first, so only the banner can be the reason the button
    // stays away.
    targetHidden = 1;
    FunctionMenuBar::State = FunctionMenuBar::Shown;
    Step();
    EXPECT_FALSE(button->activeSelf());
    FunctionMenuBar::State = FunctionMenuBar::Idle;
    Step();
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(ButtonTest, GalleryOfTheButtonWhileFighting) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    // Skips before the layout is built, as there is nothing to draw into.
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    Build();
    Frames(2);
    EXPECT_TRUE(stage.Shoot("autoplay_AutoPlayPanel_off", &error)) << error;
    panel->OnToggleClick();
    // Long enough for both the half-second delay and the look change, so the picture shows a
    // settled button.
    Frames(30);
    ASSERT_EQ(WorldState::AutoPlayMode, 1);
    EXPECT_TRUE(panel->Button->gameObject()->activeInHierarchy());
    EXPECT_TRUE(panel->ButtonCollider->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(panel->Button->alpha(), 1.0f);
    EXPECT_TRUE(stage.Shoot("autoplay_AutoPlayPanel", &error)) << error;
    // Sets the mode directly instead of clicking; the look follows the mode, and the frames let
    // that change run out while the stage still exists.
    WorldState::AutoPlayMode = 0;
    Frames(12);
}

}  // namespace
}  // namespace autoplaytest
