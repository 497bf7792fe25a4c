// What the demo world brings to a person who goes looking for it, pressed from the map as a person
// does: the second role's ranking list, the forest road to the second map and the picker on its crowded cell, the wolves at the village
// gate, the exchange with another player and his request, his inspect sheet, the party prompts. Screenshots go to <build>/tests/e2e/screens where a GL context opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "tests/support/e2e/RoadSteps.h"

namespace {

class DemoReachTest : public e2e::RoadSteps {
protected:
    DemoReachTest() : RoadSteps(HoldLaterPushes()) {}

    bool ShowsExactly(std::string_view text) const {
        for (const auto& t : person.VisibleTexts())
            if (t.text == text) return true;
        return false;
    }
    // The cells the hero's steps named to the peer, for a failure message.
    std::string Steps() {
        std::string out;
        for (const auto& r : game().Requests())
            if (r.opcode == 0x34C5) out += r.Describe() + "\n";
        return out;
    }
    // A long walk (or the down overlay's seconds) on a busy machine outlasts one RunUntil's bound: a person waits on.
    bool AfterTheWalk(const std::function<bool()>& done) {
        for (int i = 0; i < 5; ++i)
            if (RunUntil(done)) return true;
        return false;
    }
    // The map window from the corner map's button, and a press on one of its places: the hero walks
    // there. A long way stops short with the offer of paid travel; a person says "Later" and presses the
    // place again.
    // Aldo pressed on the map (his figure stands under his name plate): the target panel, and its actions.
    void AldosActions() {
        auto pressAldo = [&] {
            const auto plate = person.FindPlate("Aldo");
            if (plate) person.Click({plate->centre.x, plate->centre.y + 30});
            return plate.has_value() && person.WidgetCentre("Root/MenuButton").has_value();
        };
        ASSERT_TRUE(RunUntil(pressAldo)) << "the target panel\n" << person.ScreenDump() << person.WidgetDump();
        // The server's notice may lie over the panel for a while: a person presses once it has gone.
        ASSERT_TRUE(RunUntil([&] {
            const auto at = person.WidgetCentre("Root/MenuButton");
            return at && person.DrawnAt(*at).find("/TargetPanel(Clone)/") != std::string::npos;
        })) << "the panel's Actions in sight\n" << person.ScreenDump();
        Press("Root/MenuButton");
        ASSERT_TRUE(UntilShown("Ask to trade")) << person.ScreenDump();
    }
    void WalkTo(const char* place, const std::function<bool()>& arrived) {
        Press("FeatureC");
        ASSERT_TRUE(UntilShown(place)) << "the map window\n" << person.ScreenDump();
        Wait(20);
        for (int leg = 0; leg < 4; ++leg) {
            ASSERT_TRUE(person.ClickText(place)) << "the list's entry\n" << person.ScreenDump();
            if (AfterTheWalk([&] { return arrived() || person.Shows("Later"); }) && arrived()) return;
            if (person.Shows("Later")) {
                ASSERT_TRUE(person.ClickText("Later"));
                Wait(10);
            }
        }
        FAIL() << "the hero did not get there\n" << Steps() << person.ScreenDump();
    }
};

// The account's second role is level 30: entered, its function bar's ranking button opens the ranking
// list, which the level gate refuses the first role.
TEST_F(DemoReachTest, TheSecondRoleAtLevelThirtyOpensTheRankingList) {
    AwaitLoginView();
    LogIn("alice", "secret-a");
    ASSERT_TRUE(UntilShown("Local realm")) << "the server list";
    CloseNotices();
    ASSERT_TRUE(person.ClickText("Local realm"));
    ASSERT_TRUE(UntilShown("Choose a role")) << "the role window";
    // Each slot shows its role's level; the panel beside them the selected role's name.
    ASSERT_TRUE(UntilShown("30")) << "the second role's slot\n" << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(60));
    ASSERT_TRUE(person.ClickText("30"));
    ASSERT_TRUE(UntilShown("Warden")) << "the second role selected\n" << person.ScreenDump();
    Wait(10);
    Screenshot("reach_1_two_roles");
    ASSERT_TRUE(person.ClickText("Enter")) << person.ScreenDump();
    ASSERT_TRUE(GameRequest(0x3040)) << "the enter request";
    std::string entered;
    for (const auto& r : game().Requests())
        if (r.opcode == 0x3040) entered = r.Text(0);
    EXPECT_EQ(entered, "Warden");
    ASSERT_TRUE(RunUntil([&] { return !HeroCell().empty(); })) << "on the map";
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    ASSERT_TRUE(RunUntil([&] { return ShowsExactly("Lv.30"); })) << "the level on the hero's panel\n" << person.ScreenDump();
    UnfoldTheBar();
    Press("Bar/MailboxButton");
    ASSERT_TRUE(UntilShown("Aldric")) << "the ranking list's first row\n" << person.ScreenDump();
    EXPECT_FALSE(person.Shows("Needs level 30")) << "the level gate let it through";
    Wait(10);
    Screenshot("reach_2_ranking_list");
}

// The forest road on the map window's list: the hero walks to it, and the server takes it to the glade,
// a second, smaller map; the hero's rating rises on the way (the number roll), the glade's text event
// shows over the map, and its area banner over its Elder.
TEST_F(DemoReachTest, TheForestRoadLeadsToTheSecondMap) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    WalkTo("forest", [&] { return HeroCell() == "3,10"; });
    if (HasFatalFailure()) return;
    Screenshot("reach_3_map_change");
    ASSERT_TRUE(UntilShown("1350")) << "the number roll ends on the new rating\n" << person.ScreenDump();
    Screenshot("reach_4_number_roll");
    EXPECT_TRUE(person.Shows("A quiet glade: foxes roam the long grass")) << "the glade's text event";
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("1350"); })) << "the number roll fades";
    Wait(30);
    Screenshot("reach_5_glade");
    // The glade's area banner hangs over its Elder: the banner's crimson above his name plate.
    std::optional<e2e::ScreenText> plate;
    for (const auto& t : person.VisibleTexts())
        if (t.text == "Elder" && t.path.find("/World/Entities/") != std::string::npos) plate = t;
    ASSERT_TRUE(plate) << "the Elder's name plate\n" << person.ScreenDump();
    const int x = static_cast<int>(plate->centre.x);
    std::vector<int> rows;
    for (int y = static_cast<int>(plate->centre.y) - 80; y < static_cast<int>(plate->centre.y); y += 4) rows.push_back(std::max(y, 0));
    bool crimson = false;
    for (const auto& row : RowsColours(rows, x - 60, x + 80))
        for (uint32_t c : row) crimson = crimson || ((c >> 16) > 0x80 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x50);
    if (!RowColours(0, 0, 0).empty()) {
        EXPECT_TRUE(crimson) << "the area banner over the Elder";
    }
}

// In the glade a hare, a hunter and another player stand on one cell: a press there opens the picker,
// one row for each, the hare's name in a monster's orange; a press on a row chooses it and the picker goes.
TEST_F(DemoReachTest, APressOnThreeFiguresInTheGladeOpensThePicker) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    WalkTo("forest", [&] { return HeroCell() == "3,10"; });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(UntilShown("1350")) << "the number roll ends on the new rating\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("1350") && !person.Shows("Entering the area..."); })) << "the number roll fades";
    if (person.Shows("This map")) {
        ASSERT_TRUE(person.ClickText("X"));
        ASSERT_TRUE(RunUntil([&] { return !person.Shows("This map"); })) << person.ScreenDump();
    }
    // The texts of the picker's rows (the name plates on the map are not the picker's).
    auto rowText = [&](std::string_view text) -> std::optional<e2e::ScreenText> {
        for (const auto& t : person.VisibleTexts())
            if (t.text == text && t.path.find("/World/Entities/") == std::string::npos) return t;
        return std::nullopt;
    };
    // The three stand on one cell: a press under a plate there (Wren's) touches all three, once nothing
    // lies over it (the offer of paid travel the walk may bring: a person says "Later").
    std::optional<e2e::ScreenPoint> cell;
    ASSERT_TRUE(RunUntil([&] {
        if (person.Shows("Later")) person.ClickText("Later");
        const auto plate = person.FindText("Wren");
        if (!plate) return false;
        cell = e2e::ScreenPoint{plate->centre.x, plate->centre.y + 30};
        return !person.OverInterface(*cell);
    })) << "the three in reach\n" << person.ScreenDump() << person.WidgetDump();
    person.Click(*cell);
    ASSERT_TRUE(RunUntil([&] { return rowText("Hare") && rowText("Wren") && rowText("Hunter"); }))
        << "the picker's rows\n" << person.ScreenDump();
    EXPECT_TRUE(rowText("Lv.2") && rowText("Lv.7")) << "the level texts of the hare's and Wren's rows\n" << person.ScreenDump();
    EXPECT_FALSE(rowText("Lv.1")) << "the hunter's row shows his name alone";
    Wait(10);
    Screenshot("reach_13_picker");
    // Orange (1, 0.6, 0.13) in a row's name: the hare's, not Wren's.
    auto orange = [&](const e2e::ScreenText& t) {
        std::vector<int> rows;
        for (int y = static_cast<int>(t.centre.y - t.height / 2); y <= static_cast<int>(t.centre.y + t.height / 2); ++y) rows.push_back(std::max(y, 0));
        for (const auto& row : RowsColours(rows, static_cast<int>(t.centre.x - t.width / 2), static_cast<int>(t.centre.x + t.width / 2)))
            for (uint32_t c : row)
                if ((c >> 16) > 0xD0 && ((c >> 8) & 0xFF) > 0x70 && ((c >> 8) & 0xFF) < 0xC0 && (c & 0xFF) < 0x60) return true;
        return false;
    };
    if (!RowColours(0, 0, 0).empty()) {
        EXPECT_TRUE(orange(*rowText("Hare"))) << "the hare's name in orange";
        EXPECT_FALSE(orange(*rowText("Wren"))) << "Wren's name is not a monster's";
    }
    const auto hare = rowText("Hare");
    person.Click(hare->centre);
    EXPECT_TRUE(RunUntil([&] { return !rowText("Hare") && !rowText("Wren") && !rowText("Hunter"); })) << "the picker goes\n" << person.ScreenDump();
}

// The village gate: the wolves bring the hero down there (the down overlay covers the screen), and it
// is up again a few seconds later.
TEST_F(DemoReachTest, TheVillageGateBringsTheHeroDownAndUpAgain) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    WalkTo("village", [&] { return person.Shows("Please wait"); });
    if (HasFatalFailure()) return;
    // The map window stands in front of it; a person puts that away with its close.
    ASSERT_TRUE(person.ClickText("X"));
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("This map"); })) << person.ScreenDump();
    ASSERT_TRUE(person.Shows("Please wait")) << "still down";
    EXPECT_FALSE(person.Covered("Please wait")) << person.CoveredBy("Please wait");
    Screenshot("reach_6_down");
    ASSERT_TRUE(AfterTheWalk([&] { return !person.Shows("Please wait"); })) << "up again";
    Wait(10);
    Screenshot("reach_7_up_again");
}

// Aldo on the map, pressed: the target panel's actions ask him to trade, he asks back to join the hero,
// and the pop-up's Accept opens the exchange window with him.
TEST_F(DemoReachTest, AskingAldoToTradeBringsHisRequestAndTheExchange) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    AldosActions();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(person.ClickText("Ask to trade"));
    ASSERT_TRUE(GameRequest(0x3500)) << "the trade request";
    ASSERT_TRUE(UntilShown("asks to join you")) << "Aldo's request\n" << person.ScreenDump();
    Wait(10);
    Screenshot("reach_8_request");
    ASSERT_TRUE(person.ClickText("Accept"));
    ASSERT_TRUE(GameRequest(0x3510)) << "the answer";
    ASSERT_TRUE(UntilShown("Aldo (level 9)")) << "the exchange window\n" << person.ScreenDump();
    EXPECT_FALSE(person.Shows("asks to join you"));
    Wait(20);
    Screenshot("reach_9_exchange");
}

// The target panel's Inspect on Aldo asks the server about him, and the inspect window shows his sheet.
TEST_F(DemoReachTest, InspectingAldoShowsHisSheet) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    AldosActions();
    if (HasFatalFailure()) return;
    // A press that lands while the menu still comes in does nothing: as a person would, open the menu
    // and press again when no sheet has come once the peers are quiet.
    bool shown = false;
    for (int press = 0; press < 3 && !shown; ++press) {
        if (press > 0) {
            AldosActions();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(person.ClickText("Inspect"));
        shown = UntilDoneOrQuiet([&] { return person.Shows("Equipment"); }, 300);
    }
    ASSERT_TRUE(shown) << "the inspect window\n" << person.ScreenDump();
    ASSERT_TRUE(GameRequest(0x3290)) << "the inspect request";
    // The sheet holds the peer's answer: his level beside its caption, the one the party and the
    // exchange show.
    EXPECT_TRUE(RunUntil([&] { return person.Shows("Level") && ShowsExactly("9"); })) << person.ScreenDump();
    EXPECT_FALSE(ShowsExactly("10")) << "another level for Aldo\n" << person.ScreenDump();
    // His total power is the one the power ranking gives him (his sheet said 0).
    EXPECT_TRUE(ShowsExactly("5200")) << person.ScreenDump();
    // His worn helm, shield and cloak stand in their cells with their pictures, and the doll's backdrop
    // stays clear of the cells at its sides.
    const std::string sheet = "/UI Root/WindowRoot/PlayerInspectWindow(Clone)/Content/";
    for (const char* icon : {"Page1/Cell1/Icon", "Page1/Cell2/Icon", "Page1/LargeCell2/Icon"})
        EXPECT_TRUE(RunUntil([&] { return person.DrawnBox(sheet + icon).has_value(); })) << icon << " is empty\n" << person.WidgetDump();
    // Faults among the sheet's own pieces (the map's panels behind it are the screen check's).
    for (const std::string& fault : person.ScreenFaults()) {
        const size_t paths = 1 + (fault.find(" and ") != std::string::npos ? 1 : 0);
        size_t own = 0;
        for (size_t at = fault.find("PlayerInspectWindow"); at != std::string::npos; at = fault.find("PlayerInspectWindow", at + 1)) ++own;
        if (own >= paths) ADD_FAILURE() << fault;
    }
    Wait(20);
    Screenshot("reach_12_inspect");
    // A tap on the helm's cell names it, on the screen.
    ASSERT_TRUE(person.ClickWidget("Page1/Cell1"));
    EXPECT_TRUE(UntilShown("Iron Helm")) << person.ScreenDump();
    Wait(10);
    const auto tip = person.DrawnBox("/UI Root/UpperWindowRoot/ItemInfoPopup(Clone)");
    ASSERT_TRUE(tip.has_value()) << "the helm's tip is not drawn";
    EXPECT_TRUE(tip->left >= 0 && tip->top >= 0 && tip->right <= 800 && tip->bottom <= 480)
        << "the tip runs off the screen: " << tip->left << "," << tip->top << " to " << tip->right << "," << tip->bottom;
    Screenshot("reach_12b_inspect_helm");
}

// The party window from the function bar: the hero leaves the party, and Brina invites him to hers (the
// text prompt, shown because opening the party window stored the prompt preference); joining brings
// Aldo's request to join (the value prompt), which the hero accepts.
TEST_F(DemoReachTest, LeavingThePartyBringsItsPrompts) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    UnfoldTheBar();
    Press("Bar/BagsButton");
    ASSERT_TRUE(UntilShown("Leave party")) << "the party window\n" << person.ScreenDump();
    Wait(10);
    ASSERT_TRUE(person.ClickText("Leave party"));
    ASSERT_TRUE(GameRequest(0x3810)) << "the leave request";
    ASSERT_TRUE(UntilShown("Brina invites you to a party. Join?")) << "the text prompt\n" << person.ScreenDump();
    Wait(10);
    EXPECT_FALSE(person.Covered("Accept")) << person.CoveredBy("Accept");
    Screenshot("reach_10_text_prompt");
    ASSERT_TRUE(person.ClickText("Accept"));
    ASSERT_TRUE(GameRequest(0x3830)) << "joining Brina's party";
    ASSERT_TRUE(UntilShown("Aldo asks to join your party. Accept?")) << "the value prompt\n" << person.ScreenDump();
    EXPECT_FALSE(person.Shows("Brina invites you to a party. Join?")) << "the text prompt went with its answer";
    Wait(10);
    Screenshot("reach_11_value_prompt");
    ASSERT_TRUE(person.ClickText("Accept"));
    ASSERT_TRUE(GameRequest(0x3850)) << "letting Aldo in";
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Aldo asks to join your party. Accept?"); })) << "the value prompt goes";
}

}  // namespace

