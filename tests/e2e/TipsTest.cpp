// What a person meets with goods tips and picture windows opened from the activity list: a tap on
// another cell while a tip shows brings that cell's tip, and the halls window says what it is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "tests/support/e2e/RoadSteps.h"

namespace {

class TipsTest : public e2e::RoadSteps {
protected:
    TipsTest() : RoadSteps(HoldLaterPushes()) {}

    void OpenActivity(const char* entry, const char* caption) {
        Press("Panel/Activities");
        // The server's list of running activities comes two seconds after the entry.
        ASSERT_TRUE(UntilShown(caption)) << "the activity window\n" << person.ScreenDump();
        Wait(20);
        Press(std::string("Grids/") + entry);
        ASSERT_TRUE(RunUntil([&] { return !person.Shows("Tap an activity to open it. New ones are marked."); }))
            << "the entry opens its window\n" << person.ScreenDump();
    }
    // The words the goods tip shows now, empty when no tip shows.
    std::string TipWords() const {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("ItemInfoPopup") != std::string::npos) words += t.text + "\n";
        return words;
    }
};

// The item offer's three goods: each cell's tap shows its own tip, and the tip stays (the release of
// the tap that asked for it put it away at once, every second cell).
TEST_F(TipsTest, EachCellsTapShowsItsTipAndItStays) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Features/E126", "Item Offer"));
    ASSERT_TRUE(UntilShown("Item offer")) << person.ScreenDump();
    // The cells know their goods once the server has described them.
    UntilDoneOrQuiet([] { return false; }, 90);
    struct Cell {
        const char* path;
        const char* goods;
    };
    const Cell cells[] = {{"Rows/0-a", "Ruby"}, {"Rows/1-b", "Jade"}, {"Rows/2-c", "Amethyst"}, {"Rows/0-a", "Ruby"}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.path);
        Press(c.path);
        ASSERT_TRUE(RunUntil([&] { return TipWords().find(c.goods) != std::string::npos; }))
            << "the tap on " << c.path << " shows the tip of " << c.goods << "\n" << person.ScreenDump();
        // It stays: the release of the tap that asked for it is no tap outside it.
        Wait(30);
        EXPECT_NE(TipWords().find(c.goods), std::string::npos) << "the tip of " << c.goods << " went at once\n" << person.ScreenDump();
        Screenshot(std::string("tips_") + c.goods);
        // The tip stands over the other cells: Escape puts it away, and the window stays.
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return TipWords().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Item offer")) << person.ScreenDump();
        Wait(10);
    }
}

// The halls window says what it is: its title reads whole above the halls' pictures, in front of
// nothing that hides it, and the window goes with Escape.
TEST_F(TipsTest, TheHallsWindowSaysWhatItIs) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Features/E140", "Halls"));
    const auto title = [&]() -> std::optional<e2e::ScreenText> {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("CommandSceneWindow(Clone)") != std::string::npos && t.text == "Halls") return t;
        return std::nullopt;
    };
    ASSERT_TRUE(RunUntil([&] { return title().has_value(); })) << "the window's title\n" << person.ScreenDump();
    // The halls' strip and the first hall's rooms come from the server.
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Strip/strip0") && person.WidgetCentre("List/list0"); }))
        << person.WidgetDump();
    Wait(30);
    Screenshot("tips_halls");
    const auto shown = title();
    ASSERT_TRUE(shown.has_value()) << person.ScreenDump();
    EXPECT_EQ(person.CoveredBy(*shown), "") << "the title is hidden\n" << person.ScreenDump();
    for (const std::string& fault : person.ScreenFaults())
        if (fault.find("CommandSceneWindow(Clone)/Content/Title") != std::string::npos) ADD_FAILURE() << fault;
    // It stands above the strip of halls.
    const auto strip = person.WidgetCentre("Strip/strip0");
    ASSERT_TRUE(strip.has_value());
    EXPECT_LT(shown->centre.y + shown->height / 2, strip->y) << "the title stands above the halls\n" << person.ScreenDump();
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !title().has_value(); })) << "Escape puts the window away\n" << person.ScreenDump();
}

}  // namespace
