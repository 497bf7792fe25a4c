// A person's tour of the windows the map's heads-up display opens, each pressed open, its controls
// pressed and put away as a person does it: what a window leaves behind when it goes, and what stands
// in front of a window opened from the map.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "tests/support/e2e/RoadSteps.h"

namespace {

class PersonTourTest : public e2e::RoadSteps {
protected:
    // The world's pushes from two and a half seconds on wait (the server notice, the guide, the
    // banners): they come by the clock over the windows the tour opens.
    PersonTourTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 2500; });
          }}) {}

    bool FunctionBarShows() const;
};

// The function bar and its unfold button, whether the bar stands folded or unfolded.
bool PersonTourTest::FunctionBarShows() const {
    return person.WidgetCentre("HudOverlayPanel(Clone)/Expand").has_value() || person.WidgetCentre("Bar/RoleButton").has_value();
}

// The character window's tabs put the function bar aside while they show; the window put away by the
// frame's close or by Escape brings it back (it stayed away, and with it every window the bar opens).
TEST_F(PersonTourTest, TheCharacterWindowsTabsGiveTheFunctionBarBackWhenItIsPutAway) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    struct Case {
        const char* tab;
        bool byEscape;
    };
    for (const Case& c : {Case{"Tabs/TabA", false}, Case{"Tabs/TabB", true}, Case{"Tabs/TabA", true}, Case{"Tabs/TabB", false}}) {
        SCOPED_TRACE(std::string(c.tab) + (c.byEscape ? " then Escape" : " then the close"));
        ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RoleButton", "CharacterWindow(Clone)"));
        ASSERT_NO_FATAL_FAILURE(Press(std::string("CharacterWindow(Clone)/Content/") + c.tab));
        Wait(10);
        if (c.byEscape) {
            person.PressKey(SDLK_ESCAPE);
        } else {
            ASSERT_NO_FATAL_FAILURE(Press("Frame/Builder/Close"));
        }
        ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder("CharacterWindow(Clone)"); })) << person.ScreenDump();
        Wait(20);
        Screenshot(std::string("tour_role_put_away_") + (c.byEscape ? "escape" : "close"));
        ASSERT_TRUE(RunUntil([&] { return FunctionBarShows(); })) << "the function bar is gone\n" << person.WidgetDump();
    }
}

// The task panel's automatic task brings the travel offer while travel is locked: a press on its
// words stays with it, and a window opened from the map while it waits goes in front of it (the offer
// stood over the activity window); the window put away by Escape brings nothing back.
TEST_F(PersonTourTest, TheTravelOfferTakesItsPressesAndGoesOutOfTheWayOfAWindow) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    constexpr const char* offer = "Unlock this for 4000 bound gold: travel and more.";
    constexpr const char* activities = "Tap an activity to open it. New ones are marked.";
    // The task panel's button starts the automatic task (a press there walked the hero to it).
    const size_t walks = game().CountRequests(0x34C5);
    ASSERT_TRUE(person.ClickText("Auto task")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown(offer)) << person.ScreenDump();
    UntilAnswered(20);
    EXPECT_EQ(game().CountRequests(0x34C5), walks) << "a press on the automatic task's button walked the hero";
    const auto words = person.FindText(offer);
    ASSERT_TRUE(words);
    person.Click(words->centre);
    UntilAnswered(30);
    EXPECT_EQ(game().CountRequests(0x34C5), walks) << "a press on the offer's words walked the hero";
    EXPECT_TRUE(person.Shows(offer)) << person.ScreenDump();

    ASSERT_NO_FATAL_FAILURE(Press("Panel/Activities"));
    ASSERT_TRUE(UntilShown(activities)) << person.ScreenDump();
    UntilAnswered(20);
    Screenshot("tour_offer_and_activities");
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find("ActivityWindow(Clone)") != std::string::npos) {
            EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\" of the activity window";
        }
    }
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !person.Shows(activities); })) << person.ScreenDump();
    UntilAnswered(20);
    EXPECT_FALSE(person.Shows(offer)) << "the close brought the offer back\n" << person.ScreenDump();

}

}  // namespace
