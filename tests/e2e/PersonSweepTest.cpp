// What a person meets going through the windows one opens from the map: a press on a window's part
// (a tip over the bag's cells) lands on that part and reaches nothing behind it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"

namespace {

// Sent by the clock, whatever a person presses: the heartbeat, and the scan of timed values.
bool ByTheClock(uint16_t opcode) { return opcode == 0x3B10 || opcode == 0x3280; }

class PersonSweepTest : public e2e::RoadSteps {
protected:
    PersonSweepTest() : RoadSteps(HoldLaterPushes()) {}

    void OpenTheBag() {
        UnfoldTheBar();
        Press("Bar/RideButtonNo");
        ASSERT_TRUE(UntilShown("Tidy")) << "the bag window\n" << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Grid/Cell2").has_value(); })) << person.WidgetDump();
        Wait(20);
    }
    bool TipShown() const {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("/Tip/") != std::string::npos || t.path.find("/Preview/") != std::string::npos) return true;
        return false;
    }
};

// A goods tip of the bag lies over some of the bag's cells and buttons. A press on the tip where it has
// no control of its own is the tap that puts it away; it opens no other goods' tip and presses no
// button of the bag under it.
TEST_F(PersonSweepTest, APressOnTheBagsGoodsTipReachesNothingUnderIt) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheBag());
    struct Under {
        const char* control;  // a control of the bag that the tip may lie over
        const char* other;    // what the screen would show had the press reached it ("" when nothing reads)
    };
    const std::vector<Under> controls = {{"Grid/Cell0", "Ranger Bow"}, {"Grid/Cell1", "Worn now"}, {"Grid/Cell2", "Oak Shield"},
                                         {"Bottom/Shop", "Exchange"},  {"Bottom/Storage", ""},      {"Bottom/Tidy", ""}};
    struct Case {
        const char* cell;  // the goods whose tip is opened
        const char* name;  // what its tip reads
        const char* under;  // the bag's control under the tip that the press lands over
        const char* other;  // what the screen would show had the press reached it
    };
    // The goods' tip, and the second goods' tip beside what the hero wears, each over every control of
    // the bag it lies on (it stands beside its cell, so which ones depends on where that is).
    std::vector<Case> cases;
    for (const char* const cell : {"Grid/Cell0", "Grid/Cell1"}) {
        const char* const name = std::string_view(cell) == "Grid/Cell0" ? "Ranger Bow" : "Worn now";
        Press(cell);
        ASSERT_TRUE(RunUntil([&] { return person.Shows(name) && TipShown(); })) << "the tip\n" << person.ScreenDump();
        Wait(20);
        for (const Under& u : controls) {
            const std::optional<e2e::ScreenPoint> at = person.WidgetCentre(u.control);
            if (!at || std::string_view(u.control) == cell) continue;
            const std::string top = person.DrawnAt(*at);
            if (top.find("/Tip/") != std::string::npos && top.find("/Actions/") == std::string::npos && top.find("/Close") == std::string::npos)
                cases.push_back({cell, name, u.control, u.other});
        }
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return !TipShown(); })) << person.ScreenDump();
        Wait(10);
        ASSERT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) { return c.cell == cell; }))
            << "the tip of " << cell << " lies over none of the bag's controls\n" << person.ScreenDump();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " then " + c.under);
        Press(c.cell);
        ASSERT_TRUE(RunUntil([&] { return person.Shows(c.name) && TipShown(); })) << "the tip\n" << person.ScreenDump();
        Wait(20);
        const std::optional<e2e::ScreenPoint> at = person.WidgetCentre(c.under);
        ASSERT_TRUE(at.has_value()) << person.WidgetDump();
        // The point lies on the tip as the screen draws it, not on a control of the tip.
        const std::string top = person.DrawnAt(*at);
        ASSERT_NE(top.find("/Tip/"), std::string::npos) << "the tip lies over " << c.under << ": " << top;
        ASSERT_EQ(top.find("/Actions/"), std::string::npos) << top;
        const size_t requests = game().Requests().size();
        const size_t otherShown = [&] {
            size_t n = 0;
            for (const auto& t : person.VisibleTexts()) n += *c.other && t.text.find(c.other) != std::string::npos ? 1 : 0;
            return n;
        }();
        person.Click(*at);
        // The release puts the tip away.
        EXPECT_TRUE(RunUntil([&] { return !TipShown(); })) << "the tap on the tip puts it away\n" << person.ScreenDump();
        Wait(30);
        size_t nowShown = 0;
        for (const auto& t : person.VisibleTexts()) nowShown += *c.other && t.text.find(c.other) != std::string::npos ? 1 : 0;
        EXPECT_FALSE(TipShown()) << "another tip came up under the press\n" << person.ScreenDump();
        EXPECT_EQ(nowShown, otherShown) << "the press reached " << c.under << " under the tip\n" << person.ScreenDump();
        const auto sent = game().Requests();
        for (size_t i = requests; i < sent.size(); ++i)
            if (!ByTheClock(sent[i].opcode))
                ADD_FAILURE() << "the press under the tip sent " << std::hex << sent[i].opcode << " " << sent[i].operation;
        EXPECT_TRUE(person.Shows("Tidy")) << "the bag stays\n" << person.ScreenDump();
    }
}

// The character window's goods tip the same: beside its own cell, the bottom row's cloak's tip stands
// over the cell of the goods worn in the right column, and a press on it opens no tip of the goods
// under it.
TEST_F(PersonSweepTest, APressOnTheCharacterWindowsGoodsTipReachesNoCellUnderIt) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("Bar/RoleButton");
    ASSERT_TRUE(UntilShown("Total power")) << "the character window\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Slot6/Cell").has_value(); })) << person.WidgetDump();
    Wait(20);
    Press("CellA/Cell");
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Wolf Cloak") && TipShown(); })) << "the cloak's tip\n" << person.ScreenDump();
    Wait(20);
    const std::optional<e2e::ScreenPoint> at = person.WidgetCentre("Slot6/Cell");
    ASSERT_TRUE(at.has_value());
    ASSERT_NE(person.DrawnAt(*at).find("/Preview/"), std::string::npos) << "the tip lies over the worn mark's cell: " << person.DrawnAt(*at);
    person.Click(*at);
    Wait(60);
    EXPECT_FALSE(person.Shows("Durability 10/10")) << "the press on the tip reached the worn mark's cell under it\n" << person.ScreenDump();
}

// A goods tip opened from a window stands in front of it: Escape puts the tip away first, and the
// window under it stays until the next Escape (it went, and left the tip alone over the map).
TEST_F(PersonSweepTest, EscapePutsAwayTheGoodsTipBeforeTheWindowUnderIt) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    Press("Panel/Activities");
    // The server's list of running activities comes two seconds after the entry.
    ASSERT_TRUE(UntilShown("Item Rewards")) << person.ScreenDump();
    Wait(20);
    Press("Features/E123");
    ASSERT_TRUE(UntilShown("Log in three days")) << "the item rewards\n" << person.ScreenDump();
    Wait(20);
    Press("Row0/Cells/a");
    const auto tipShown = [&] {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("ItemInfoPopup") != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(tipShown)) << "the goods tip\n" << person.ScreenDump();
    Wait(20);
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !tipShown(); })) << "Escape puts the tip away\n" << person.ScreenDump();
    Wait(20);
    EXPECT_TRUE(person.Shows("Log in three days")) << "the window under the tip stays\n" << person.ScreenDump();
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Log in three days"); })) << "the next Escape puts the window away\n"
                                                                           << person.ScreenDump();
    Wait(20);
    EXPECT_FALSE(tipShown()) << person.ScreenDump();
}

// Each entry of the activity window names the window it opens: its caption is that window's title.
TEST_F(PersonSweepTest, EachActivityNamesTheWindowItOpens) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    for (const char* entry : {"Features/E201", "Features/E123", "Features/E126", "Features/E130", "Daily/E121", "Daily/F3900",
                              "Shops/E135", "Shops/E136", "Shops/E137", "Shops/E139", "Shops/F3521"}) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(RunUntil([&] {
            if (person.Shows("Tap an activity to open it. New ones are marked.")) return true;
            if (person.WidgetCentre("Panel/Activities")) person.ClickWidget("Panel/Activities");
            return false;
        })) << "the activity window\n" << person.ScreenDump();
        // The server's list of running activities comes two seconds after the entry.
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(std::string("Grids/") + entry).has_value(); })) << person.WidgetDump();
        Wait(10);
        std::string caption;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find(std::string("/Grids/") + entry + "/Name") != std::string::npos) caption = t.text;
        ASSERT_FALSE(caption.empty()) << person.ScreenDump();
        // It reads whole inside its entry.
        for (const std::string& fault : person.ScreenFaults())
            if (fault.find(std::string("/Grids/") + entry + "/Name") != std::string::npos) ADD_FAILURE() << fault;
        Press(std::string("Grids/") + entry);
        const auto titled = [&] {
            for (const auto& t : person.VisibleTexts())
                if (t.path.find("ActivityWindow(Clone)") == std::string::npos && lower(t.text) == lower(caption)) return true;
            return false;
        };
        ASSERT_TRUE(RunUntil([&] { return !person.Shows("Tap an activity to open it. New ones are marked."); }))
            << "the entry opens its window\n" << person.ScreenDump();
        EXPECT_TRUE(RunUntil(titled)) << "\"" << caption << "\" opens a window of another name\n" << person.ScreenDump();
        // Put away with its close, the frame's close or Escape; it may lead back to the activities.
        ASSERT_TRUE(RunUntil([&] {
            const auto texts = person.VisibleTexts();
            const bool windowUp = std::any_of(texts.begin(), texts.end(), [](const e2e::ScreenText& t) {
                return (t.path.rfind("/UI Root/WindowRoot/", 0) == 0 || t.path.rfind("/UI Root/Frame/", 0) == 0) &&
                       t.path.rfind("/UI Root/Frame/Builder/", 0) != 0;
            });
            if (person.Shows("Tap an activity to open it. New ones are marked.") || !windowUp) return true;
            if (person.WidgetCentre("Frame/Builder/Close")) person.ClickWidget("Frame/Builder/Close");
            else person.PressKey(SDLK_ESCAPE);
            Wait(10);
            return false;
        })) << "the window is put away\n" << person.ScreenDump();
    }
}

}  // namespace
