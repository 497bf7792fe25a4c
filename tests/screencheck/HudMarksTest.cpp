// The heads-up display's marks and panels as a person meets them on the demo world's map: the two marks
// of the status panel say what they are, the target panel takes no press while it is still fading in,
// and the inspect sheet a person opens from the players window shows the player asked about.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "ui/MainUiManager.h"
#include "windows/target/TargetPanel.h"

namespace {

using e2e::ScreenBox;
using e2e::ScreenText;

// The guide and the countdown banner held: each comes by the clock over whatever is looked at.
class HudMarksTest : public e2e::RoadSteps {
protected:
    HudMarksTest() : RoadSteps(HoldTheGuideAndBanner()) {}
};

// The status panel at the top left: the travel tag on the name's row reads whether the hero may travel
// (the demo world's hero holds no permission), and the timed action's button carries "Ready" (no action
// runs). Each word stands on its own picture, clear of every other word; the badge's press opens what
// its button opens.
TEST_F(HudMarksTest, TheStatusPanelsMarksSayWhatTheyAre) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("No travel") && person.Shows("Ready") && person.Shows("Action"); }))
        << person.ScreenDump();
    Wait(5);
    Screenshot("hud_marks_status_panel");
    const ScreenBox panel{0, 0, 240, 90};
    const auto travel = person.FindText("No travel");
    ASSERT_TRUE(travel);
    EXPECT_TRUE(panel.Holds(travel->centre)) << "the travel tag lies on the status panel\n" << person.ScreenDump();
    EXPECT_NE(person.DrawnAt(travel->centre).find("/Mode/"), std::string::npos) << person.DrawnAt(travel->centre);
    const auto ready = person.FindText("Ready");
    const auto action = person.FindText("Action");
    ASSERT_TRUE(ready && action);
    // On the action's button: over its caption's right half and above it.
    EXPECT_GT(ready->centre.x, action->centre.x) << person.ScreenDump();
    EXPECT_LT(ready->centre.x - action->centre.x, 40) << person.ScreenDump();
    EXPECT_LT(ready->centre.y, action->centre.y) << person.ScreenDump();
    EXPECT_NE(person.DrawnAt(ready->centre).find("/Ready/"), std::string::npos) << person.DrawnAt(ready->centre);
    for (const std::string_view word : {"No travel", "Ready", "Action"}) EXPECT_EQ(CrossedTexts(word), "") << word;
    // The badge is part of its button: a press on it opens the timed action window.
    person.Click(ready->centre);
    EXPECT_TRUE(RunUntil([&] { return person.DrawnUnder("MountActionPanel(Clone)").has_value(); })) << person.WidgetDump();
}

// The Elder's talk is open when the demo world's guide to a new button comes: the guide's caption reads
// whole at the foot of the screen, and it hides none of the dialogue's words or controls a person reads
// or presses (each of them is drawn in front, or clear of the caption).
TEST_F(HudMarksTest, TheGuidesCaptionLeavesTheEldersTalkReadable) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TalkToTheElder(1));
    ASSERT_TRUE(UntilShown("Welcome, traveller")) << person.ScreenDump();
    UntilAnswered(20);
    ASSERT_TRUE(game().Release(HeldGuide)) << "the demo world's guide, held";
    ASSERT_TRUE(UntilShown(GuideCaption)) << person.ScreenDump();
    Wait(10);
    Screenshot("hud_marks_guide_over_talk");
    const std::string dialogue = "NpcDialogWindow(Clone)/";
    size_t read = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find(dialogue) == std::string::npos || t.text.empty()) continue;
        ++read;
        EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\" lies under the guide\n" << person.ScreenDump();
    }
    EXPECT_GT(read, 2u) << person.ScreenDump();
    size_t pressed = 0;
    for (const auto& area : person.TouchAreas()) {
        // Not its body, which only keeps presses from the map behind it.
        if (area.path.find(dialogue) == std::string::npos || area.path.ends_with("/Body")) continue;
        ++pressed;
        EXPECT_EQ(person.AreaCoveredBy(area), "") << area.path << " lies under the guide\n" << person.WidgetDump();
    }
    EXPECT_GT(pressed, 1u) << person.WidgetDump();
    // The talk's text field, its whole face: nothing of the guide's is drawn on it.
    const auto field = person.DrawnBox("/UI Root/UpperWindowRoot/NpcDialogWindow(Clone)/Content/Input/Face");
    ASSERT_TRUE(field) << person.WidgetDump();
    for (float fx : {0.05f, 0.5f, 0.95f})
        for (float fy : {0.1f, 0.5f, 0.9f}) {
            const e2e::ScreenPoint at{field->left + (field->right - field->left) * fx, field->top + (field->bottom - field->top) * fy};
            EXPECT_NE(person.DrawnAt(at).find(dialogue), std::string::npos)
                << "the talk's text field at " << at.x << "," << at.y << " lies under " << person.DrawnAt(at);
        }
    const auto caption = person.FindText(GuideCaption);
    ASSERT_TRUE(caption);
    EXPECT_EQ(person.CoveredBy(*caption), "") << "the guide's caption";
}

class HudMarksScene : public screencheck::MapScreenTest {
protected:
    // The drawn label under `root` whose object is called `name` and shows `text` (any text when empty).
    engine::Ref<UILabel> DrawnLabel(engine::GameObject& root, std::string_view name, std::string_view text = {}) {
        for (auto& label : root.GetComponentsInChildren<UILabel>())
            if (label->gameObject()->name() == name && (text.empty() ? !label->text().empty() : label->text() == text) &&
                screencheck::DrawnBox(*UiCamera(), *label))
                return label;
        return {};
    }
};

// A press on Aldo selects him and his panel fades in; a second press at once on its menu button,
// while the panel is still faint, is not taken by that button: it reaches the map under it. Once the
// panel is drawn whole, the same press opens the menu.
TEST_F(HudMarksScene, TheTargetPanelTakesNoPressWhileItFadesIn) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    auto panels = engine::GameObject::FindObjectsOfType<TargetPanel>();
    ASSERT_FALSE(panels.empty());
    TargetPanel& target = *panels[0];
    ASSERT_TRUE(target.Panel && target.ActionMenu);
    engine::GameObject* root = target.Panel->gameObject();
    engine::GameObject* menuButton = root->transform()->Find("MenuButton") ? root->transform()->Find("MenuButton")->gameObject() : nullptr;
    ASSERT_TRUE(menuButton);
    const auto aldo = CellInSight(13, 8);
    ASSERT_TRUE(aldo) << "Aldo in sight";
    PressAt({aldo->x, aldo->y + 20});
    ASSERT_TRUE(RunUntil([&] { return root->activeInHierarchy(); })) << "the target panel";
    const float faint = target.Panel->alpha();
    Tap(*menuButton);
    LiveFrames(3);
    EXPECT_LT(faint, 0.5f) << "the panel was still faint when pressed";
    EXPECT_FALSE(target.ActionMenu->activeSelf()) << "the faint panel's button took the press";
    // That press went to the map (the hero walks off and Aldo is no longer his target): he is chosen
    // again, and her panel is let come in whole.
    const auto again = CellInSight(13, 8);
    ASSERT_TRUE(again) << "Aldo in sight";
    PressAt({again->x, again->y + 20});
    ASSERT_TRUE(RunUntil([&] { return root->activeInHierarchy() && target.Panel->alpha() >= 1 && !target.Fading; }))
        << "the panel drawn whole";
    Tap(*menuButton);
    EXPECT_TRUE(RunUntil([&] { return target.ActionMenu->activeInHierarchy(); })) << "the drawn panel's menu button opens the menu";
    Screenshot("hud_marks_target_menu");
}

// The players window lists Brina; a press on her name and then on "Inspect" opens the inspect sheet,
// which names her and shows her level and power, not the opener's and no one else's.
TEST_F(HudMarksScene, TheInspectSheetShowsThePlayerAskedAbout) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    // As the function bar's players button posts it (the demo hero is below that button's level).
    m.OnMessage(0x0200, EnvelopeData(), -1);
    engine::Ref<UILabel> name;
    ASSERT_TRUE(RunUntil([&] {
        auto list = m.WindowObject(2);
        name = list ? DrawnLabel(*list, "Name", "Brina") : engine::Ref<UILabel>();
        return static_cast<bool>(name);
    })) << "Brina in the players window";
    LiveFrames(10);
    Tap(*name->gameObject());
    engine::Ref<UILabel> inspect;
    ASSERT_TRUE(RunUntil([&] {
        auto list = m.WindowObject(2);
        inspect = list ? DrawnLabel(*list, "Label", "Inspect") : engine::Ref<UILabel>();
        return static_cast<bool>(inspect);
    })) << "the name's menu";
    Tap(*inspect->gameObject());
    ASSERT_TRUE(GameRequest(0x3290)) << "the question about the player";
    auto shown = [&](std::string_view label, std::string_view text) {
        auto sheet = m.WindowObject(68);
        return sheet && DrawnLabel(*sheet, label, text);
    };
    EXPECT_TRUE(RunUntil([&] { return shown("Name", "Brina") && shown("Level", "15") && shown("Number", "4890"); }))
        << "the sheet: " << (m.WindowObject(68) ? DrawnTexts(*m.WindowObject(68)) : std::string("none"));
    auto sheet = m.WindowObject(68);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(DrawnLabel(*sheet, "LevelCaption", "Level") && DrawnLabel(*sheet, "NumberCaption", "Total power"));
    EXPECT_EQ(DrawnTexts(*sheet).find("Aldo"), std::string::npos) << DrawnTexts(*sheet);
    Screenshot("hud_marks_inspect_brina");
}

}  // namespace
