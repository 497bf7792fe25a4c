// The event window as a person goes through it on the demo world's map: every tab, pressed in turn,
// shows its rows and leaves the window ready for the next tab (a tab the world did not answer left the
// window waiting, and every tab but About did nothing from then on); the list's last row, below its
// view, comes into sight by the scroll bar beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"

namespace eventtabs {
namespace {

constexpr const char* Window = "CommandTabWindow(Clone)";

class EventTabsTest : public e2e::RoadSteps {
protected:
    EventTabsTest() : RoadSteps(HoldTheGuideAndBanner()) {}
    explicit EventTabsTest(e2e::ClientOptions options) : RoadSteps(std::move(options)) {}

    std::string WindowWords() const {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find(Window) != std::string::npos) words += t.text + "\n";
        return words;
    }
    std::optional<e2e::ScreenBox> Bar() const { return person.DrawnBox(std::string("/UI Root/Frame/") + Window + "/Content/Scroll"); }
    // Whether the text is drawn whole within the list's view, which the bar stands beside.
    bool WholeInView(const std::string& text) const {
        const auto shown = person.FindText(text);
        const auto bar = Bar();
        return shown && bar && shown->text == text && shown->centre.y + shown->height / 2 <= bar->bottom + 6;
    }
    // The words of the window's headings drawn now, top to bottom and left to right.
    std::vector<std::string> HeadingWords() const {
        std::vector<e2e::ScreenText> found;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find(Window) != std::string::npos && (t.text == "Goal" || t.text == "Reward" || t.text == "State" || t.text == "Place"))
                found.push_back(t);
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a.centre.y + 5 < b.centre.y || (std::abs(a.centre.y - b.centre.y) <= 5 && a.centre.x < b.centre.x);
        });
        std::vector<std::string> words;
        for (const auto& t : found) words.push_back(t.text);
        return words;
    }
    // The drawn text "words" on the line of the drawn text "row", if any.
    std::optional<e2e::ScreenText> OnTheLineOf(const std::string& row, const std::string& words) const {
        const auto line = person.FindText(row);
        if (!line) return std::nullopt;
        for (const auto& t : person.VisibleTexts())
            if (t.text == words && std::abs(t.centre.y - line->centre.y) < 12) return t;
        return std::nullopt;
    }
    // A press and a slow drag from one point to another, as a person drags a list.
    void Drag(e2e::ScreenPoint from, e2e::ScreenPoint to) {
        person.PressAt(from);
        Wait(2);
        for (int step = 1; step <= 10; ++step) {
            person.MoveTo({from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
            Wait(1);
        }
        person.ReleaseAt(to);
        Wait(20);
    }
    // The window opened on the map, then the tab pressed and its row shown.
    void OpenOnTab(int tab, const std::string& row) {
        ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
        ASSERT_TRUE(UntilShown("Gatherer")) << "the window opens on its standings\n" << person.ScreenDump();
        UntilAnswered(20);
        ASSERT_NO_FATAL_FAILURE(Press(std::string(Window) + "/Content/Tabs/Tab" + std::to_string(tab)));
        ASSERT_TRUE(RunUntil([&] { return person.Shows(row); })) << WindowWords();
        UntilAnswered(30);
    }
    // A press at the foot of the list's scroll bar, as a person brings the list's end into sight.
    void ScrollToTheEnd() {
        const auto bar = Bar();
        ASSERT_TRUE(bar) << "the list's scroll bar\n" << person.WidgetDump();
        const e2e::ScreenPoint foot{(bar->left + bar->right) / 2, bar->bottom - 2};
        person.PressAt(foot);
        Wait(2);
        person.ReleaseAt(foot);
        Wait(10);
    }
};

TEST_F(EventTabsTest, EveryTabShowsItsRowsAndTheLastRowScrollsIntoSight) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(UntilShown("Gatherer")) << "the window opens on its standings\n" << person.ScreenDump();
    UntilAnswered(20);
    const struct {
        int tab;
        std::vector<std::string> rows;  // in the list's view when the tab opens
        std::string last;               // below the view until scrolled to (empty: the list fits)
    } tabs[] = {
        {0, {"Log in every day", "Log in today", "Log in three days"}, "Log in seven days"},
        {1, {"Climb the ranking", "Reach place 10", "Reach place 3"}, "Reach place 1"},
        {3, {"TOP", "Aldric", "2 - 3", "Brenna, Hero"}, "4 - 10"},
        {4, {"Level up", "Reach level 10", "Reach level 20"}, "Reach level 30"},
        {5, {"Grow your power", "Power 1000", "Power 5000"}, "Power 10000"},
        {6, {"Morning", "Noon"}, "Evening"},
        {7, {"Events run by the server: pick a tab to see its rewards."}, ""},
        {2, {"Gatherer", "Hunter"}, "Warden"},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE("tab " + std::to_string(t.tab));
        ASSERT_NO_FATAL_FAILURE(Press(std::string(Window) + "/Content/Tabs/Tab" + std::to_string(t.tab)));
        EXPECT_TRUE(RunUntil([&] {
            for (const std::string& row : t.rows)
                if (!person.Shows(row)) return false;
            return true;
        })) << "the tab's rows:\n" << WindowWords();
        UntilAnswered(20);
        Screenshot("event_tab" + std::to_string(t.tab));
        if (t.last.empty()) continue;
        EXPECT_FALSE(WholeInView(t.last)) << "\"" << t.last << "\" lies below the list's view";
        ASSERT_NO_FATAL_FAILURE(ScrollToTheEnd());
        EXPECT_TRUE(RunUntil([&] { return WholeInView(t.last); })) << "the last row in sight:\n" << WindowWords();
        Screenshot("event_tab" + std::to_string(t.tab) + "_end");
    }
}

// Each tab heads its list's columns once, over the columns of its rows (the mode pages' own captions
// stood over a second row of bars that said the same, and the bars stood on About over nothing); the
// mode pages' marks each show a picture (they drew as empty squares); and the window's own claim shows
// on no tab of the demo world, whose rows carry their claims (it stood on every tab, greyed).
TEST_F(EventTabsTest, EachTabHeadsItsColumnsOnceAndItsMarksArePictures) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(UntilShown("Gatherer")) << "the window opens on its standings\n" << person.ScreenDump();
    UntilAnswered(20);
    const std::string page = std::string("/UI Root/Frame/") + Window + "/Content/Pages/ModePage/";
    const struct {
        int tab;
        std::string row;                   // shown once the tab's list is in
        std::vector<std::string> heading;  // the heading's words, left to right
        bool marks;                        // the mode page's marks show
    } tabs[] = {
        {0, "Log in today", {"Goal", "Reward"}, true},
        {1, "Reach place 10", {"State"}, true},
        {2, "Gatherer", {"Goal", "Reward"}, false},
        {3, "Aldric", {"Place", "Reward"}, false},
        {4, "Reach level 10", {"State"}, true},
        {5, "Power 1000", {"State"}, true},
        {6, "Morning", {"Goal", "Reward"}, false},
        {7, "Events run by the server: pick a tab to see its rewards.", {}, false},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE("tab " + std::to_string(t.tab));
        ASSERT_NO_FATAL_FAILURE(Press(std::string(Window) + "/Content/Tabs/Tab" + std::to_string(t.tab)));
        EXPECT_TRUE(RunUntil([&] { return person.Shows(t.row); })) << WindowWords();
        UntilAnswered(20);
        Screenshot("event_heading_tab" + std::to_string(t.tab));
        EXPECT_EQ(HeadingWords(), t.heading) << WindowWords();
        EXPECT_FALSE(person.DrawnBox(std::string("/UI Root/Frame/") + Window + "/Content/Claim/ClaimButton"))
            << "the window's own claim, beside rows with theirs";
        if (!t.marks) continue;
        int marks = 0;
        for (const char* mark : {"ModeSprite1", "ModeSprite2", "ModeSprite3", "ModeSprite4", "ModeObject", "Single1", "Single2"}) {
            const auto box = person.DrawnBox(page + mark);
            if (!box) continue;
            ++marks;
            const int cy = static_cast<int>((box->top + box->bottom) / 2);
            EXPECT_GE(RowsShowingAPicture({cy - 3, cy, cy + 3}, static_cast<int>(box->left) - 3, static_cast<int>(box->right) + 3), 2)
                << mark << " shows a picture, not an empty square";
        }
        EXPECT_GE(marks, 4) << person.WidgetDump();
    }
}

// A claimable row's Claim, pressed on every tab that lists claims, is answered: the row shows its stamp
// and no Claim of its own (the new pages' claims had no answer and waited for ever).
TEST_F(EventTabsTest, EveryClaimableRowTakesItsClaim) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(UntilShown("Gatherer")) << "the window opens on its standings\n" << person.ScreenDump();
    UntilAnswered(20);
    const struct {
        int tab;
        std::string row;
    } tabs[] = {{2, "Hunter"}, {0, "Log in three days"}, {1, "Reach place 10"}, {4, "Reach level 20"}, {5, "Power 1000"}, {6, "Noon"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE("tab " + std::to_string(t.tab));
        ASSERT_NO_FATAL_FAILURE(Press(std::string(Window) + "/Content/Tabs/Tab" + std::to_string(t.tab)));
        ASSERT_TRUE(RunUntil([&] { return OnTheLineOf(t.row, "Claim").has_value(); })) << "the row's claim\n" << WindowWords();
        UntilAnswered(20);
        const auto claim = OnTheLineOf(t.row, "Claim");
        ASSERT_TRUE(claim) << WindowWords();
        person.Click(claim->centre);
        EXPECT_TRUE(RunUntil([&] { return OnTheLineOf(t.row, "Claimed") && !OnTheLineOf(t.row, "Claim"); }))
            << "the row's stamp\n" << WindowWords();
        UntilAnswered(20);
        Screenshot("event_claimed_tab" + std::to_string(t.tab));
    }
}

// The places' reward cells show their goods' pictures: the pearl, the first cell of every place, showed
// a flat pale square that read as an empty cell inside its grey frame.
TEST_F(EventTabsTest, TheRewardCellsShowTheirGoodsPictures) {
    ASSERT_NO_FATAL_FAILURE(OpenOnTab(3, "Aldric"));
    // The first cells of the places stand in one column: its left edge is the left of all their icons.
    const std::string icons = std::string("/UI Root/Frame/") + Window + "/Content/List/Rows/TextRow/Cells/CellTemplate/Icon";
    // Across the left of Aldric's pearl, its middle: a picture shows its dark ground beside its pale pearl
    // (the flat square showed pale alone, inside its quality frame's glow).
    const auto groundAndPearl = [&] {
        const auto all = person.DrawnBox(icons);
        const auto row = person.FindText("TOP");
        if (!all || !row) return false;
        const int cy = static_cast<int>(row->centre.y);
        bool dark = false, pale = false;
        for (const auto& colours : RowsColours({cy - 15, cy - 9, cy - 3}, static_cast<int>(all->left) + 2, static_cast<int>(all->left) + 20))
            for (const uint32_t c : colours) {
                const int sum = static_cast<int>((c >> 16) & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF);
                dark = dark || sum < 250;
                pale = pale || sum > 500;
            }
        return dark && pale;
    };
    EXPECT_TRUE(RunUntil(groundAndPearl)) << "the pearl shows its picture\n" << person.WidgetDump();
    Screenshot("event_reward_pictures");
}

// A drag on a row scrolls the list, as a drag on any list does (the rows passed no drags on: only the
// bar moved the list).
TEST_F(EventTabsTest, ADragOnARowScrollsTheList) {
    ASSERT_NO_FATAL_FAILURE(OpenOnTab(0, "Log in three days"));
    EXPECT_FALSE(WholeInView("Log in seven days"));
    const auto row = person.FindText("Log in three days");
    ASSERT_TRUE(row);
    const auto bar = Bar();
    ASSERT_TRUE(bar);
    // On the row's empty middle, between its words and its reward.
    const e2e::ScreenPoint from{row->centre.x + row->width / 2 + 20, row->centre.y};
    Drag(from, {from.x, from.y - 150});
    EXPECT_TRUE(RunUntil([&] { return WholeInView("Log in seven days"); })) << "the last row in sight after the drag\n" << WindowWords();
    Screenshot("event_dragged");
}

// How far the first row's back reaches above its name, over the half of a row's step it reaches when
// the row stands whole (the back is 120 of the 130 between rows, its name on its middle).
float FirstRowShownAboveItsName(const e2e::PersonDriver& person, const std::string& first, const std::string& second) {
    const auto a = person.FindText(first), b = person.FindText(second);
    const auto backs = person.DrawnBox(std::string("/UI Root/Frame/") + Window + "/Content/List/Rows/ItemRow/Back");
    if (!a || !b || !backs) return 0;
    const float step = b->centre.y - a->centre.y;
    return (a->centre.y - backs->top) / (step * 60 / 130);
}

// The standings and today's list open scrolled to their first claimable row, the row above it standing
// whole in the view: it stood with its top and its reward cut by the view's edge.
TEST_F(EventTabsTest, ThePlacesOpenAtTheirClaimWithTheTopRowWhole) {
    const struct {
        int tab;
        std::string first, claimable;
    } tabs[] = {{6, "Morning", "Noon"}, {2, "Gatherer", "Hunter"}};
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(UntilShown("Gatherer")) << "the window opens on its standings\n" << person.ScreenDump();
    UntilAnswered(20);
    for (const auto& t : tabs) {
        SCOPED_TRACE("tab " + std::to_string(t.tab));
        ASSERT_NO_FATAL_FAILURE(Press(std::string(Window) + "/Content/Tabs/Tab" + std::to_string(t.tab)));
        ASSERT_TRUE(RunUntil([&] { return OnTheLineOf(t.claimable, "Claim").has_value(); })) << WindowWords();
        UntilAnswered(30);
        Screenshot("event_top_row_tab" + std::to_string(t.tab));
        EXPECT_NEAR(FirstRowShownAboveItsName(person, t.first, t.claimable), 1.0f, 0.04f) << "\"" << t.first << "\" whole at the top";
        EXPECT_TRUE(WholeInView(t.claimable)) << "the claimable row in the view";
    }
}

// The standings sent again while the window shows them (the world answers the Hunter's claim with the
// whole list and the head of the window's own reward, which came with the standings first): each row and
// each reward count shows once, the new ones; the old rows and cells stayed under the new, their counts
// showing through.
class ResentStandingsTest : public EventTabsTest {
protected:
    ResentStandingsTest() : EventTabsTest(Options()) {}
    static e2e::ClientOptions Options() {
        e2e::ClientOptions options = HoldTheGuideAndBanner();
        options.world = [held = options.world](devserver::Scenario& world) {
            held(world);
            const devserver::Scenario replies = devserver::Scenario::FromJsonText(R"({"text_replies": {
              "event_rank rank": [
                {"opcode": "0x3402", "fields": [{"u32": 0}, {"i32": 35}, {"i32": 0}, {"text": "Harvest week~~"}]},
                {"opcode": "0x3402", "fields": [{"u32": 0}, {"i32": 27}, {"i32": 0}, {"text": "90061?"}]},
                {"opcode": "0x3402", "fields": [{"u32": 0}, {"i32": 27}, {"i32": 1}, {"text":
                "head:@Pearl_1008_2@Gatherer_x_hw1_done:@Iron Helm_12001_1@@Pearl_1008_5@Hunter_x_hw2_can:@Oak Shield_12002_1@Warden_x_hw3_wait:tail?"}]},
                {"opcode": "0x3402", "fields": [{"u32": 0}, {"i32": 25}, {"i32": 0}, {"text": "3600_0_0_0_0@Pearl_1008_3@@Pearl_1008_4@:hx_can?"}]}],
              "event_daily hw2": [
                {"opcode": "0x3402", "fields": [{"u32": 0}, {"i32": 27}, {"i32": 1}, {"text":
                "head:@Pearl_1008_2@Gatherer_x_hw1_done:@Iron Helm_12001_1@@Pearl_1008_7@Hunter_x_hw2_done:@Oak Shield_12002_1@Warden_x_hw3_wait:tail?"}]},
                {"opcode": "0x3402", "fields": [{"u32": 0}, {"i32": 25}, {"i32": 0}, {"text": "3600_0_0_0_0@Pearl_1008_8@:hx_done?"}]}]}})");
            for (const char* command : {"event_rank rank", "event_daily hw2"}) world.textReplies[command] = replies.textReplies.at(command);
        };
        return options;
    }
    static constexpr const char* List = "/Content/List/";
    static constexpr const char* RewardCells = "/Content/Claim/Rewards/";
    // The texts drawn now under the window's `part` equal to `text`.
    int Shows(const char* part, const std::string& text) const {
        int n = 0;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find(std::string(Window) + part) != std::string::npos && t.text == text) ++n;
        return n;
    }
    int ListShows(const std::string& text) const { return Shows(List, text); }
};

TEST_F(ResentStandingsTest, TheListSentAgainReplacesTheRowsAndTheirCounts) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(RunUntil([&] { return OnTheLineOf("Hunter", "Claim").has_value(); })) << WindowWords();
    UntilAnswered(20);
    ASSERT_EQ(ListShows("5"), 1) << "the Hunter's five pearls\n" << WindowWords();
    ASSERT_TRUE(RunUntil([&] { return Shows(RewardCells, "4") == 1; })) << "the head's reward cells\n" << WindowWords();
    person.Click(OnTheLineOf("Hunter", "Claim")->centre);
    ASSERT_TRUE(RunUntil([&] { return ListShows("7") > 0 && Shows(RewardCells, "8") > 0; })) << "the list sent again\n" << WindowWords();
    UntilAnswered(20);
    Screenshot("event_standings_resent");
    for (const char* row : {"Gatherer", "Hunter"}) EXPECT_EQ(ListShows(row), 1) << row;
    EXPECT_EQ(ListShows("5"), 0) << "the old count under the new\n" << WindowWords();
    EXPECT_EQ(ListShows("7"), 1);
    for (const auto& [count, shown] : {std::pair{"3", 0}, std::pair{"4", 0}, std::pair{"8", 1}})
        EXPECT_EQ(Shows(RewardCells, count), shown) << "the head's reward count " << count << "\n" << WindowWords();
}

}  // namespace
}  // namespace eventtabs
