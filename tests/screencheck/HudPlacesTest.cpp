// What the heads-up display says and where it opens things, as a person meets it on the demo world's
// map: each function button's caption names the window its press opens, the status list opens under
// its button and on the screen, and the two balances at the top left say which currency each is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"

namespace {

using e2e::Meet;
using e2e::ScreenBox;
using e2e::ScreenText;
using e2e::Text;

bool Inside(const ScreenBox& box, e2e::ScreenPoint p) { return box.Holds(p); }
bool OnTheScreen(const ScreenBox& b) { return b.left >= 0 && b.top >= 0 && b.right <= 800 && b.bottom <= 480; }
bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

class HudPlaces : public e2e::RoadSteps {
protected:
    explicit HudPlaces(e2e::ClientOptions options) : RoadSteps(std::move(options)) {}

    // The texts the screen shows inside a box.
    std::vector<ScreenText> TextsIn(const ScreenBox& box) const {
        std::vector<ScreenText> in;
        for (const auto& t : person.VisibleTexts())
            if (Inside(box, t.centre)) in.push_back(t);
        return in;
    }
    // The touch areas of the top row (everything a person presses above y 100), but those under `but`.
    std::vector<std::pair<std::string, ScreenBox>> TopRowControls(std::string_view but) const {
        std::vector<std::pair<std::string, ScreenBox>> out;
        for (const auto& area : person.TouchAreas()) {
            if (area.centre.y > 100 || area.path.find(but) != std::string::npos || ComesAndGoes(area.path)) continue;
            if (auto box = person.DrawnBox(area.path)) out.emplace_back(area.path, *box);
        }
        return out;
    }
};

// The guide and the countdown banner held: each comes by the clock over whatever is looked at.
class HudPlacesTest : public HudPlaces {
protected:
    HudPlacesTest() : HudPlaces(HoldTheGuideAndBanner()) {}
};

// Each button of the unfolded function bar that a level-12 hero can press: its caption stands on it, and
// the press opens a window of that name (by its title where it has one). The bar's captions are all
// different: no two of these buttons open the same window.
TEST_F(HudPlacesTest, EachFunctionButtonsCaptionNamesTheWindowItOpens) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    struct Case {
        const char* button;   // the bar's button
        const char* caption;  // what it reads
        const char* window;   // the window its press opens
        const char* title;    // that window's title; none where it has none
    };
    // (The rank and gear buttons wait for levels 30 and 25; the friends, group, activity and guild
    // buttons are not on the bar.)
    const Case cases[] = {
        {"Bar/RoleButton", "Role", "CharacterWindow(Clone)", nullptr},
        {"Bar/SkillButtonNo1", "Skill", "SkillPanel(Clone)", "Skills"},
        {"Bar/FriendsButtonNo", "Forge", "TabbedPanelHost(Clone)", nullptr},
        // The view request: the server answers with its goods list, a shop.
        {"Bar/LookButton", "Shop", "CostActionWindow(Clone)", nullptr},
        {"Bar/MapButton", "Settings", "SystemMenuWindow(Clone)", "Settings"},
        {"Bar/BagsButton", "Party", "StringRequestWindow(Clone)", "Party"},
        {"Bar/RideButtonNo", "Bag", "BagWindow(Clone)", "Bag"},
        {"Bar/TaskButton", "Chat", "ChatWindow(Clone)", nullptr},
        {"Bar/RankButtonsNo1", "Tiers", "CommandItemWindow(Clone)", "Tiers"},
    };
    ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
    Screenshot("places_1_bar");
    // The captions the bar shows, and which button each stands on.
    std::map<std::string, int> captions;
    for (const auto& t : person.VisibleTexts())
        if (t.centre.y > 440) ++captions[t.text];
    for (const auto& [caption, count] : captions) EXPECT_EQ(count, 1) << "two buttons of the bar read \"" << caption << "\"";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
        const auto button = person.DrawnUnder(c.button);
        ASSERT_TRUE(button) << person.WidgetDump();
        std::optional<ScreenText> caption;
        for (const auto& t : TextsIn(*button))
            if (!caption || t.height > caption->height) caption = t;
        ASSERT_TRUE(caption) << "the button reads nothing\n" << person.ScreenDump();
        EXPECT_EQ(caption->text, c.caption) << "the caption on the button";
        ASSERT_TRUE(person.ClickWidget(c.button));
        ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(c.window).has_value(); })) << c.window << " opens\n" << person.ScreenDump();
        UntilAnswered(20);
        if (c.title) {
            const auto window = person.DrawnUnder(c.window);
            ASSERT_TRUE(window);
            bool titled = false;
            for (const auto& t : TextsIn(*window)) titled = titled || t.text == c.title;
            EXPECT_TRUE(titled) << c.window << " is called \"" << c.title << "\"\n" << person.ScreenDump();
            EXPECT_EQ(std::string_view(c.caption).substr(0, 4), std::string_view(c.title).substr(0, 4)) << "the caption and the title";
        }
        Screenshot(std::string("places_2_") + c.caption);
        // The window's close mark puts it away.
        ASSERT_TRUE(person.ClickText("X")) << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder(c.window).has_value(); })) << c.window << " stays\n" << person.ScreenDump();
        Wait(10);
    }
}

// Every push of the demo world from nine seconds on held (the level-up, the gold, the guide, the
// banner): on a busy machine they come by the clock between the list's opening and the press on its icon.
class HudPlacesQuietTest : public HudPlaces {
protected:
    HudPlacesQuietTest() : HudPlaces(HoldLaterPushes()) {}
};

// The demo world's two statuses on the hero: the status button opens its list of icons under it, beside
// the corner map, wholly on the screen and over none of the top row's buttons; a press on an icon opens
// its detail box on the screen, clear of the top row too.
TEST_F(HudPlacesQuietTest, TheStatusListOpensUnderItsButtonOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::string button = "StatusIconBar(Clone)/Button";
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(button).has_value(); })) << "the status button\n" << person.WidgetDump();
    const auto buttonBox = person.DrawnUnder(button);
    ASSERT_TRUE(buttonBox);
    ASSERT_TRUE(person.ClickWidget(button));
    const std::string list = "StatusIconBar(Clone)/List";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(list).has_value(); })) << "the list opens\n" << person.WidgetDump();
    Wait(5);
    Screenshot("places_3_status_list");
    const ScreenBox row = *person.DrawnUnder(list);
    EXPECT_TRUE(OnTheScreen(row)) << "the list at " << Text(row);
    EXPECT_GE(row.top, buttonBox->bottom) << "the list under its button: " << Text(row) << " and " << Text(*buttonBox);
    EXPECT_LE(row.top, buttonBox->bottom + 60) << "the list near its button: " << Text(row) << " and " << Text(*buttonBox);
    EXPECT_TRUE(row.left <= buttonBox->right && row.right >= buttonBox->left)
        << "the list under its button, not elsewhere: " << Text(row) << " and " << Text(*buttonBox);
    for (const auto& [control, box] : TopRowControls("StatusIconBar(Clone)"))
        EXPECT_FALSE(Meet(row, box)) << "the list " << Text(row) << " over " << control << " " << Text(box);

    // Its icons, each a touch area of the list; a press on the first opens its detail box.
    std::vector<e2e::TouchArea> icons;
    for (const auto& area : person.TouchAreas())
        if (area.path.find(list + "/") != std::string::npos) icons.push_back(area);
    ASSERT_EQ(icons.size(), 2u) << person.WidgetDump();
    // Whatever came meanwhile by the clock (a line, the banner, the server's notice) lies under them.
    for (const auto& icon : icons) EXPECT_EQ(person.AreaCoveredBy(icon), "") << icon.path;
    person.Click(icons[0].centre);
    const std::string detail = "StatusIconBar(Clone)/DetailSpace/Detail";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(detail).has_value(); })) << "the detail box\n" << person.WidgetDump();
    Wait(5);
    Screenshot("places_4_status_detail");
    const ScreenBox box = *person.DrawnUnder(detail);
    EXPECT_TRUE(OnTheScreen(box)) << "the detail box at " << Text(box);
    for (const auto& [control, at] : TopRowControls("StatusIconBar(Clone)"))
        EXPECT_FALSE(Meet(box, at)) << "the detail box " << Text(box) << " over " << control << " " << Text(at);
    // Its text reads whole inside the box.
    std::vector<ScreenText> texts;
    for (const auto& t : person.VisibleTexts())
        if (t.path.find("/" + detail + "/") != std::string::npos) texts.push_back(t);
    ASSERT_FALSE(texts.empty()) << person.ScreenDump();
    for (const auto& t : texts) {
        EXPECT_GE(t.centre.x - t.width / 2, box.left) << t.text;
        EXPECT_LE(t.centre.x + t.width / 2, box.right) << t.text;
    }
}

// The two numbers beside the hero's name are the first and third currencies: each reads with the
// currency's name before it on its row, as the shop's prices and the gain notices name them ("Gold +250"
// comes with the first); no number stands there bare but the hero's level on the portrait.
TEST_F(HudPlacesTest, TheBalancesAtTheTopLeftSayWhichCurrencyEachIs) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const ScreenBox panel{0, 0, 240, 90}, portrait{0, 0, 76, 90};
    // The balances follow the record every five seconds: the bag's first currency, 1250, comes.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& t : TextsIn(panel))
            if (t.text == "1250") return true;
        return false;
    })) << person.ScreenDump();
    Wait(5);
    Screenshot("places_5_balances");
    auto captionBefore = [&](const ScreenText& value) -> std::string {
        std::string caption;
        float nearest = 1e9f;
        for (const auto& t : TextsIn(panel))
            if (std::fabs(t.centre.y - value.centre.y) < 6 && t.centre.x < value.centre.x && !AllDigits(t.text) &&
                value.centre.x - t.centre.x < nearest) {
                nearest = value.centre.x - t.centre.x;
                caption = t.text;
            }
        return caption;
    };
    std::map<std::string, std::string> captioned;
    for (const auto& t : TextsIn(panel)) {
        if (!AllDigits(t.text) || Inside(portrait, t.centre)) continue;  // the hero's level on the portrait
        const std::string caption = captionBefore(t);
        EXPECT_FALSE(caption.empty()) << "the number \"" << t.text << "\" has no caption\n" << person.ScreenDump();
        captioned[caption] = t.text;
    }
    EXPECT_EQ(captioned["Gold"], "1250") << person.ScreenDump();
    EXPECT_EQ(captioned["Coupons"], "0") << person.ScreenDump();
}

}  // namespace
