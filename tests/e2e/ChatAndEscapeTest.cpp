// The chat and what Escape puts away, as a person meets them on the demo world's map: another player's
// name in a line opens the player menu (over the map and in the chat window), a long line wraps inside
// the chat's list, and Escape puts away the status list's detail box, then the list, then the travel
// offer, one a press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "tests/support/protocol/builders/SocialBuilders.h"

namespace {

using e2e::ScreenText;

// A world line long enough to take two rows of the chat's list, from a player whose name holds what
// links and markup use themselves.
constexpr const char* LongName = "Cato_&_Sons";
constexpr const char* LongLine =
    R"({"pushes": [{"after": "0x3040", "delay_ms": 4000, "messages": [{"opcode": "0x3F35", "fields": [{"i32": 0}, {"text": "Cato_&_Sons"},)"
    R"( {"text": "Anyone selling a fine pair of boots, a lantern, a rope or a sack of oats? I pay well at the old mill"}]}]}]})";

// The scroll bar stands this far in from the chat window's right edge, at its widest, when it shows.
constexpr float ScrollBarRoom = 28;

class ChatAndEscapeTest : public e2e::RoadSteps {
protected:
    ChatAndEscapeTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              // Only Aldo's lines come by the clock: the server's notice, the banner and the guide would
              // come over what is looked at (and a window of theirs puts the offer aside).
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 2500 && delayMs != 3500 && delayMs != 7000; });
              world.pushes.push_back(devserver::Scenario::FromJsonText(LongLine).pushes.at(0));
          }}) {}

    // Whether the chat's input row whispers to the player of that whole name ("/name ").
    bool WritesTo(std::string_view name) const {
        const std::string whisper = "/" + std::string(name);
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("InputRow") != std::string::npos && t.text.starts_with(whisper) &&
                (t.text.size() == whisper.size() || t.text[whisper.size()] == ' '))
                return true;
        return false;
    }
    // The visible texts that read exactly the words, under an object path holding `under`.
    std::vector<ScreenText> Exactly(std::string_view words, std::string_view under) const {
        std::vector<ScreenText> found;
        for (const auto& t : person.VisibleTexts())
            if (t.text == words && t.path.find(under) != std::string::npos) found.push_back(t);
        return found;
    }
};

// Aldo's name over the map and Cato's in the chat window read as the names alone and open the player
// menu by them, whole on the screen, whose Whisper writes to the whole name; Cato's long line wraps
// inside the chat's list, clear of its scroll bar.
TEST_F(ChatAndEscapeTest, AnotherPlayersNameOpensThePlayerMenuAndHisLineWrapsInTheList) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // Over the map: the lines stand in the HUD's pop-up object.
    ASSERT_TRUE(RunUntil([&] { return !Exactly("Aldo", "/Popups/").empty(); })) << "Aldo's line over the map\n" << person.ScreenDump();
    Wait(20);
    const auto overMap = Exactly("Aldo", "/Popups/");
    ASSERT_FALSE(overMap.empty()) << person.ScreenDump();
    EXPECT_TRUE(Exactly("[Aldo]", "/Popups/").empty()) << "his world line names him in the wrapping it came in\n" << person.ScreenDump();
    person.Click(overMap.back().centre);
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Add friend"); })) << "the player menu over the map\n" << person.ScreenDump();
    Wait(5);
    Screenshot("chatesc_1_menu_over_map");
    // All four of its actions show whole on the screen (a name near the top put the first above it),
    // each saying what it does (the first said Whisper and opened the player's view).
    for (const char* action : {"View", "Add friend", "Whisper", "Invite"}) {
        const auto shown = person.FindText(action);
        EXPECT_TRUE(shown) << action << " shows\n" << person.ScreenDump();
        if (shown) {
            EXPECT_TRUE(shown->centre.y - shown->height / 2 >= 0 && shown->centre.y + shown->height / 2 <= 480) << action << " at " << shown->centre.y;
        }
    }
    // Its Whisper opens the chat writing to him.
    ASSERT_TRUE(person.ClickText("Whisper")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Send")) << "the chat window\n" << person.ScreenDump();
    Wait(10);
    EXPECT_TRUE(WritesTo("Aldo")) << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return !Exactly(LongName, "ChatWindow(").empty(); })) << person.ScreenDump();
    Wait(20);
    Screenshot("chatesc_2_chat_long_line");
    // Three lines scroll nothing: the scroll bar is hidden and the long line's rows take its room too,
    // inside the window (they once wrapped at the window's whole width, past the edge, and then kept
    // clear of the hidden bar, leaving its room empty).
    const auto window = person.DrawnUnder("ChatWindow(Clone)");
    ASSERT_TRUE(window) << person.WidgetDump();
    EXPECT_FALSE(person.DrawnBox("/UI Root/Popups/ChatWindow(Clone)/Scaled/ScrollBar")) << "a scroll bar where nothing scrolls";
    const float barLeft = window->right - ScrollBarRoom;
    bool tail = false;
    float widest = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find("ChatWindow(") == std::string::npos || t.path.find("/Messages/") == std::string::npos) continue;
        tail = tail || t.text.find("old mill") != std::string::npos;
        widest = std::max(widest, t.centre.x + t.width / 2);
        EXPECT_LE(t.centre.x + t.width / 2, window->right) << "\"" << t.text << "\" runs past the window's right " << window->right;
    }
    EXPECT_TRUE(tail) << "the line's end shows\n" << person.ScreenDump();
    EXPECT_GT(widest, barLeft) << "the rows keep clear of a bar that is not there\n" << person.ScreenDump();
    const auto name = Exactly(LongName, "ChatWindow(");
    ASSERT_FALSE(name.empty());
    person.Click(name.back().centre);
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Whisper") && person.Shows("Add friend"); }))
        << "the player menu in the chat\n" << person.ScreenDump();
    Wait(5);
    Screenshot("chatesc_3_menu_in_chat");
    // Its Whisper writes to Cato by his whole name.
    ASSERT_TRUE(person.ClickText("Whisper"));
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Add friend"); })) << person.ScreenDump();
    Wait(5);
    EXPECT_TRUE(WritesTo(LongName)) << person.ScreenDump();

    // Enough lines to scroll: the bar shows, and every row wraps again clear of it.
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(game().Push(testsupport::social::Notification(
            0x3F35, {int32_t{0}, std::string("Dara"), "line " + std::to_string(i) + " of a long talk about the wolves by the old well"})));
    const std::string bar = "/UI Root/Popups/ChatWindow(Clone)/Scaled/ScrollBar";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnBox(bar).has_value() && person.FindText("line 13 of").has_value(); }))
        << "the scroll bar of a list that scrolls\n" << person.ScreenDump();
    Wait(20);
    Screenshot("chatesc_2b_chat_scrolls");
    const auto shown = person.DrawnBox(bar);
    ASSERT_TRUE(shown) << person.WidgetDump();
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find("ChatWindow(") == std::string::npos || t.path.find("/Messages/") == std::string::npos) continue;
        EXPECT_LE(t.centre.x + t.width / 2, shown->left) << "\"" << t.text << "\" runs under the scroll bar at " << shown->left;
    }
}

// Escape puts away what stands in front, one a press: the status list's detail box, then the list;
// the travel offer of the automatic task.
TEST_F(ChatAndEscapeTest, EscapePutsAwayTheStatusDetailThenTheListAndTheTravelOffer) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::string button = "StatusIconBar(Clone)/Button";
    const std::string list = "StatusIconBar(Clone)/List";
    const std::string detail = "StatusIconBar(Clone)/DetailSpace/Detail";
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(button).has_value(); })) << "the status button\n" << person.WidgetDump();
    ASSERT_TRUE(person.ClickWidget(button));
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(list).has_value(); })) << "the list opens\n" << person.WidgetDump();
    Wait(5);
    std::optional<e2e::ScreenPoint> icon;
    for (const auto& area : person.TouchAreas())
        if (!icon && area.path.find(list + "/") != std::string::npos) icon = area.centre;
    ASSERT_TRUE(icon) << person.WidgetDump();
    person.Click(*icon);
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(detail).has_value(); })) << "the detail box\n" << person.WidgetDump();
    Wait(5);
    Screenshot("chatesc_4_status_detail");
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder(detail); })) << "Escape puts the detail box away\n" << person.WidgetDump();
    Wait(5);
    EXPECT_TRUE(person.DrawnUnder(list)) << "the list stays for the next press\n" << person.WidgetDump();
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder(list); })) << "Escape puts the list away\n" << person.WidgetDump();
    Wait(5);
    Screenshot("chatesc_5_status_away");

    constexpr const char* offer = "Unlock this for 4000 bound gold: travel and more.";
    ASSERT_TRUE(person.ClickText("Auto task")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown(offer)) << person.ScreenDump();
    Wait(10);
    Screenshot("chatesc_6_offer");
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !person.Shows(offer); })) << "Escape puts the offer away\n" << person.ScreenDump();
    Wait(20);
    Screenshot("chatesc_7_offer_away");
}

// The corner map's picture buttons say what each is while the pointer rests on one: its name shows
// under the corner map, on the screen, and goes when the pointer leaves.
TEST_F(ChatAndEscapeTest, TheCornerMapsPictureButtonsSayTheirNamesUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const e2e::ScreenPoint away{400, 300};
    struct Case {
        const char* button;
        const char* name;
    };
    for (const Case& c : {Case{"Panel/FeatureA", "Rewards"}, Case{"Panel/FeatureB", "Offers"}, Case{"Panel/FeatureC", "Map"},
                          Case{"Panel/Travel", "Travel"}, Case{"Panel/Overlays", "Name plates"}}) {
        SCOPED_TRACE(c.button);
        const auto at = person.WidgetCentre(c.button);
        ASSERT_TRUE(at) << person.WidgetDump();
        person.MoveTo(*at);
        ASSERT_TRUE(RunUntil([&] { return !Exactly(c.name, "/NameTip/").empty(); })) << c.name << " under the pointer\n" << person.ScreenDump();
        const ScreenText shown = Exactly(c.name, "/NameTip/").front();
        EXPECT_TRUE(shown.centre.x - shown.width / 2 >= 0 && shown.centre.x + shown.width / 2 <= 800 && shown.centre.y > at->y)
            << c.name << " at " << shown.centre.x << "," << shown.centre.y;
        EXPECT_EQ(person.CoveredBy(shown), "") << c.name;
        if (c.name == std::string("Rewards")) Screenshot("chatesc_8_corner_name");
        person.MoveTo(away);
        ASSERT_TRUE(RunUntil([&] { return Exactly(c.name, "/NameTip/").empty(); })) << c.name << " stays\n" << person.ScreenDump();
    }
}

}  // namespace
