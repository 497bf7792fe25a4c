// Where the target panel stands on the map screen: a person taps a figure and reads its name, level
// and bar whole, with no piece of the heads-up display over them, and the panel's action menu opens
// whole on the screen and is put away by the back key.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIPanel.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "windows/target/TargetPanel.h"

namespace {

using e2e::ScreenBox;
using e2e::ScreenText;

// Every timed push of the demo world held: its notices and banners come by the clock over the top of
// the screen, where the panel is read.
class TargetPlaceTest : public e2e::RoadSteps {
protected:
    TargetPlaceTest()
        : RoadSteps({.world = [](devserver::Scenario& world) { e2e::HoldTimedPushes(world, [](int64_t) { return true; }); }}) {}

    // The panel's label whose path ends with `tail`, drawn now with some words.
    std::optional<ScreenText> TargetText(std::string_view tail) const {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("TargetPanel") != std::string::npos && t.path.ends_with(tail) && !t.text.empty()) return t;
        return std::nullopt;
    }
};

bool WhollyOnScreen(const ScreenBox& b) { return b.left >= 0 && b.top >= 0 && b.right <= 800 && b.bottom <= 480; }

TEST_F(TargetPlaceTest, ATappedFiguresPanelReadsWholeAndItsMenuOpensOnScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    std::optional<e2e::ScreenPoint> aldo;
    ASSERT_TRUE(RunUntil([&] {
        const auto plate = person.FindText("Aldo");
        if (!plate || plate->text != "Aldo") return false;
        aldo = e2e::ScreenPoint{plate->centre.x, plate->centre.y + 40};
        return !person.OverInterface(*aldo);
    })) << "Aldo in sight\n" << person.ScreenDump();
    person.Click(*aldo);
    auto panels = engine::GameObject::FindObjectsOfType<TargetPanel>();
    ASSERT_FALSE(panels.empty());
    TargetPanel& target = *panels[0];
    ASSERT_TRUE(RunUntil([&] {
        return target.Panel && target.Panel->alpha() >= 1 && !target.Fading && TargetText("/Root/Name") && TargetText("/Root/Level");
    })) << "the panel drawn whole\n" << person.ScreenDump();
    Screenshot("target_place_panel");

    const auto name = TargetText("/Root/Name");
    const auto level = TargetText("/Root/Level");
    ASSERT_TRUE(name && level);
    EXPECT_EQ(name->text, "Aldo");
    const std::string root = name->path.substr(0, name->path.size() - std::string_view("/Name").size());
    const auto bar = person.DrawnBox(root + "/Bar");
    ASSERT_TRUE(bar) << person.WidgetDump();
    for (const auto& t : {*name, *level}) {
        EXPECT_TRUE(WhollyOnScreen(e2e::BoxOf(t))) << "\"" << t.text << "\" at " << e2e::Text(e2e::BoxOf(t));
        EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\" lies under the heads-up display\n" << person.ScreenDump();
    }
    EXPECT_TRUE(WhollyOnScreen(*bar)) << "the bar at " << e2e::Text(*bar);
    for (float fx : {0.05f, 0.5f, 0.95f}) {
        const e2e::ScreenPoint at{bar->left + (bar->right - bar->left) * fx, (bar->top + bar->bottom) / 2};
        EXPECT_NE(person.DrawnAt(at).find(root + "/Bar"), std::string::npos)
            << "the bar at " << at.x << "," << at.y << " lies under " << person.DrawnAt(at);
    }

    // Its menu button opens the action menu, whole on the screen with nothing over its entries.
    const auto actions = TargetText("MenuButton/Text");
    ASSERT_TRUE(actions && actions->text == "Actions") << person.ScreenDump();
    EXPECT_EQ(person.CoveredBy(*actions), "") << person.ScreenDump();
    person.Click(actions->centre);
    const std::vector<std::string_view> entries{"Inspect", "Whisper", "Add friend", "Invite to group", "Ask to trade", "Invite to party"};
    auto menuShown = [&] {
        for (const auto entry : entries) {
            const auto t = person.FindText(entry);
            if (!t || t->path.find(root + "/Menu/") == std::string::npos) return false;
        }
        return true;
    };
    ASSERT_TRUE(RunUntil(menuShown)) << "the action menu\n" << person.ScreenDump();
    Screenshot("target_place_menu");
    const auto menu = person.DrawnBox(root + "/Menu");
    ASSERT_TRUE(menu) << person.WidgetDump();
    EXPECT_TRUE(WhollyOnScreen(*menu)) << "the menu at " << e2e::Text(*menu);
    for (const auto entry : entries) {
        const auto t = person.FindText(entry);
        ASSERT_TRUE(t);
        EXPECT_EQ(person.CoveredBy(*t), "") << "\"" << entry << "\" lies under\n" << person.ScreenDump();
        EXPECT_NE(person.DrawnAt(t->centre).find(root + "/Menu/"), std::string::npos) << entry << ": " << person.DrawnAt(t->centre);
    }
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Invite to party"); })) << "the menu put away\n" << person.ScreenDump();
    EXPECT_TRUE(TargetText("/Root/Name")) << "the panel stays\n" << person.ScreenDump();
}

}  // namespace
