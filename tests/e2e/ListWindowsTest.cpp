// The list windows as a person meets them on the demo world's map: a scroll bar stands only beside a list
// that scrolls (the timed events' one row and the chat's few lines stood beside a bar whose thumb filled
// it); nothing behind the timed events window reads through it, and the screen dump says so; a tap on
// an event's reward shows its goods' tip beside the cell, over none of the cell's words (the tap showed
// nothing: the demo world did not describe the reward's goods).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "tools/devserver/Scenario.h"
#include "windows/pops/TimedEventListItem.h"
#include "windows/pops/TimedEventListWindow.h"

namespace listwindows {
namespace {

using e2e::Meet;
using e2e::ScreenText;
using e2e::Text;

bool Under(const std::string& path, std::string_view part) { return path.find(part) != std::string::npos; }

constexpr const char* Events = "TimedEventListWindow(Clone)";
constexpr const char* Tip = "ItemInfoPopup(Clone)";

// The detail answer of the Wolf Hunt with `n` rewards of its goods, their counts 1 to n.
devserver::FrameBody RewardsAnswer(int n) {
    std::string fields = R"({"text": "Drive the wolves from the ridge before dusk."}, {"i32": 21}, {"i32": 1}, {"i32": )" + std::to_string(n) + "}";
    for (int i = 1; i <= n; ++i) fields += R"(, {"i32": 19007}, {"i32": )" + std::to_string(i) + R"(}, {"i32": 0})";
    return devserver::Scenario::FromJsonText(R"({"replies": {"0x3FEF": [{"opcode": "0x3FF0", "fields": [)" + fields + "]}]}}").replies.at(0x3FEF);
}

class ListWindowsTest : public e2e::RoadSteps {
protected:
    ListWindowsTest() : RoadSteps(HoldTheGuideAndBanner()) {}

    // The object path of the window named by `tail`, as its texts and controls name it.
    std::string PathOf(std::string_view tail) const {
        for (const auto& t : person.VisibleTexts())
            if (auto at = t.path.find(tail); at != std::string::npos) return t.path.substr(0, at + tail.size());
        for (const auto& a : person.TouchAreas())
            if (auto at = a.path.find(tail); at != std::string::npos) return a.path.substr(0, at + tail.size());
        return {};
    }
    void OpenTheEvents() {
        Press("Side/Events");
        ASSERT_TRUE(UntilShown("Wolf Hunt")) << "the timed events\n" << person.ScreenDump();
        UntilAnswered(30);
    }
    // The Wolf Hunt's detail, its reward cell described by the server.
    void OpenTheWolfHunt() {
        ASSERT_NO_FATAL_FAILURE(OpenTheEvents());
        ASSERT_TRUE(person.ClickText("Wolf Hunt"));
        ASSERT_TRUE(UntilShown("Drive the wolves")) << "the event's detail\n" << person.ScreenDump();
        UntilAnswered(30);
    }
    std::string TipWords() const {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, Tip)) words += t.text + "\n";
        return words;
    }
    // Every text behind the window whose middle lies on its back reads as hidden there, in the dump too.
    void ExpectNothingReadsThrough(const std::string& back, const std::string& window) {
        const auto frame = person.DrawnBox(back);
        ASSERT_TRUE(frame) << back << "\n" << person.WidgetDump();
        const std::string dump = person.ScreenDump();
        int behind = 0;
        for (const auto& t : person.VisibleTexts()) {
            // The frame the window stands in is the window's; toasts and the goods tip stand over windows on purpose.
            if (Under(t.path, window) || Under(t.path, "/UI Root/Frame/") || Under(t.path, "/Toasts/") || Under(t.path, Tip) ||
                !frame->Holds(t.centre))
                continue;
            ++behind;
            EXPECT_NE(person.CoveredBy(t), "") << "\"" << t.text << "\" (" << t.path << ") reads through the window " << Text(*frame);
            // Its own line: the chat's chunks share one path, so the line names the text as well.
            std::string own;
            for (size_t at = dump.find(t.path); at != std::string::npos && own.empty(); at = dump.find(t.path, at + 1)) {
                const size_t begin = dump.rfind('\n', at) + 1;
                const std::string line = dump.substr(begin, dump.find('\n', at) - begin);
                if (line.find("\"" + t.text + "\"") != std::string::npos) own = line;
            }
            ASSERT_FALSE(own.empty()) << t.text << " " << t.path << "\n" << dump;
            EXPECT_NE(own.find("hidden under"), std::string::npos) << "the dump reads \"" << t.text << "\" as shown:\n" << dump;
        }
        EXPECT_GT(behind, 3) << "the HUD's and the map's words behind the window";
    }
};

// The timed events' one row and the chat's few lines fit their views: no bar stands beside them.
TEST_F(ListWindowsTest, NoScrollBarStandsBesideAListThatFits) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UntilAnswered(30);
    struct Case {
        const char* window;
        const char* bar;
        const char* list;
    };
    const Case cases[] = {
        {Events, "/ScrollBar", "/ListPanel/View/Rows"},
        {"ChatWindow(Clone)", "/Scaled/ScrollBar", "/Messages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        if (c.window == std::string(Events)) {
            ASSERT_NO_FATAL_FAILURE(OpenTheEvents());
        } else {
            ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
            Press("Bar/TaskButton");
            ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(c.window).has_value(); })) << person.ScreenDump();
            UntilAnswered(30);
        }
        const std::string root = PathOf(c.window);
        ASSERT_NE(root, "") << person.WidgetDump();
        // The demo world's lines come a few seconds after the entry.
        ASSERT_TRUE(RunUntil([&] { return person.DrawnBox(root + c.list).has_value(); })) << "the list shows something\n" << person.ScreenDump();
        UntilAnswered(10);
        const auto list = person.DrawnBox(root + c.list);
        ASSERT_TRUE(list);
        Screenshot(std::string("lists_no_bar_") + c.window);
        const auto bar = person.DrawnBox(root + c.bar);
        EXPECT_FALSE(bar) << "a bar stands at " << Text(*bar) << " beside the list " << Text(*list) << ", which fits its view";
        ASSERT_TRUE(person.ClickText("X")) << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder(c.window).has_value(); })) << c.window << " stays\n" << person.ScreenDump();
        Wait(10);
    }
}

// The timed events window over the HUD and the map, with its list and with an event's detail: what lies
// behind it is hidden under it, and the screen dump reads it so; the detail stands inside the window,
// under its heading and its close (it covered both, and stood past the window's edges).
TEST_F(ListWindowsTest, NothingBehindTheTimedEventsReadsThroughThem) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UntilAnswered(30);
    ASSERT_NO_FATAL_FAILURE(OpenTheEvents());
    const std::string root = PathOf(Events);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingReadsThrough(root + "/Back", root));
    ASSERT_TRUE(person.ClickText("Wolf Hunt"));
    ASSERT_TRUE(UntilShown("Drive the wolves")) << "the event's detail\n" << person.ScreenDump();
    UntilAnswered(30);
    Screenshot("lists_events_detail");
    ASSERT_NO_FATAL_FAILURE(ExpectNothingReadsThrough(root + "/Back", root));
    // The detail stands under the window's heading and its close, which a person still reads and presses.
    for (const char* word : {"Timed Events", "X"}) {
        const auto shown = person.FindText(word);
        ASSERT_TRUE(shown) << person.ScreenDump();
        EXPECT_EQ(person.CoveredBy(*shown), "") << "\"" << word << "\" lies under the detail\n" << person.ScreenDump();
    }
    const auto detail = person.DrawnBox(root + "/Detail/DetailBack");
    const auto back = person.DrawnBox(root + "/Back");
    ASSERT_TRUE(detail && back);
    EXPECT_TRUE(detail->left >= back->left && detail->right <= back->right && detail->top >= back->top && detail->bottom <= back->bottom)
        << "the detail " << Text(*detail) << " stands inside the window " << Text(*back);
}

// The event's row reads as one frame (a thin bar stood at its right end), and the detail, which covers
// the list, has a Back that shows the list again, the row no longer marked as chosen. The server's
// notice that comes while the window stands does not stand under it.
TEST_F(ListWindowsTest, TheEventsDetailGoesBackToItsListOfWholeRows) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UntilAnswered(30);
    ASSERT_NO_FATAL_FAILURE(OpenTheEvents());
    const std::string root = PathOf(Events);
    const std::string row = root + "/ListPanel/View/Rows/TimedEventRow(Clone)";
    const auto title = person.FindText("Wolf Hunt");
    ASSERT_TRUE(title) << person.ScreenDump();
    for (const char* part : {"/Back", "/BackLeft", "/BackRight"}) {
        const auto piece = person.DrawnBox(row + part);
        if (!piece) continue;
        EXPECT_GT(piece->right - piece->left, 4 * title->width) << part << " stands as a bar at " << Text(*piece);
    }
    ASSERT_NO_FATAL_FAILURE(OpenTheWolfHunt());
    // Its reward cell stands inside the detail's frame, off its border (it lay over the left edge).
    const auto detail = person.DrawnBox(root + "/Detail/DetailBack");
    const auto cell = person.DrawnBox(root + "/Detail/RewardPanel/Grid/RewardCell(Clone)/Back");
    ASSERT_TRUE(detail && cell) << person.WidgetDump();
    EXPECT_GE(cell->left, detail->left + 8) << "the reward cell " << Text(*cell) << " on the detail's frame " << Text(*detail);
    const auto back = person.FindText("Back");
    ASSERT_TRUE(back && back->path.find(Events) != std::string::npos) << "the detail's Back\n" << person.ScreenDump();
    EXPECT_EQ(person.CoveredBy(*back), "") << person.ScreenDump();
    EXPECT_FALSE(person.DrawnUnder("SplitLabelPanel(Clone)")) << "the server's notice stands under the window\n" << person.ScreenDump();
    person.Click(back->centre);
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("Drive the wolves"); })) << "the detail put away\n" << person.ScreenDump();
    Screenshot("lists_events_back");
    const auto again = person.FindText("Wolf Hunt");
    ASSERT_TRUE(again) << person.ScreenDump();
    EXPECT_EQ(person.CoveredBy(*again), "") << person.ScreenDump();
    EXPECT_FALSE(person.DrawnBox(root + "/ListPanel/View/Selection/Frame")) << "the row still marked as chosen";
    // An answer about the detail that comes after Back leaves the list as Back left it: it marked the
    // row as chosen while its detail stayed away.
    ASSERT_TRUE(game().Push(RewardsAnswer(1)));
    UntilAnswered(10);
    Wait(10);
    Screenshot("lists_events_answer_after_back");
    EXPECT_FALSE(person.Shows("Drive the wolves")) << person.ScreenDump();
    EXPECT_FALSE(person.DrawnBox(root + "/ListPanel/View/Selection/Frame")) << "the row marked as chosen by the late answer";
    for (const auto& window : engine::GameObject::FindObjectsOfType<TimedEventListWindow>())
        for (const auto& item : window->Rows) EXPECT_FALSE(item && item->Selected) << "\"" << item->Title << "\" chosen by the late answer";
    // Chosen again, its detail comes back.
    ASSERT_TRUE(person.ClickText("Wolf Hunt"));
    EXPECT_TRUE(UntilShown("Drive the wolves")) << person.ScreenDump();
}

// Every reward of an event stands whole inside the detail, its count read where it is drawn (the fifth
// of five was cut at the detail's right side).
TEST_F(ListWindowsTest, EveryRewardOfAnEventStandsWholeInItsDetail) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UntilAnswered(30);
    ASSERT_NO_FATAL_FAILURE(OpenTheWolfHunt());
    const std::string root = PathOf(Events);
    const std::string grid = root + "/Detail/RewardPanel/Grid/";
    for (const int n : {5, 6, 9, 10}) {
        SCOPED_TRACE(std::to_string(n) + " rewards");
        ASSERT_TRUE(game().Push(RewardsAnswer(n)));
        const auto counts = [&] {
            std::vector<ScreenText> out;
            for (const auto& t : person.VisibleTexts())
                if (Under(t.path, grid) && t.path.ends_with("/Count") && !t.text.empty()) out.push_back(t);
            return out;
        };
        // One count of each reward, none drawn twice.
        const auto read = [&] {
            std::string all;
            for (const auto& t : counts()) all += t.text + " ";
            return all;
        };
        std::string each;
        for (int i = 1; i <= n; ++i) each += std::to_string(i) + " ";
        ASSERT_TRUE(RunUntil([&] { return read() == each; })) << read() << "\n" << person.ScreenDump();
        Wait(3);
        Screenshot("lists_events_rewards_" + std::to_string(n));
        const auto detail = person.DrawnBox(root + "/Detail/DetailBack");
        ASSERT_TRUE(detail) << person.WidgetDump();
        for (const auto& a : person.TouchAreas()) {
            if (!Under(a.path, grid)) continue;
            const auto cell = person.DrawnBox(a.path + "/Back");
            EXPECT_TRUE(cell && cell->left >= detail->left + 4 && cell->right <= detail->right - 4) << "a reward cell at " << a.centre.x << "," << a.centre.y
                                                                                                   << " past the detail " << Text(*detail);
        }
        for (const auto& t : counts()) {
            EXPECT_TRUE(detail->Holds(t.centre) && Under(person.DrawnAt(t.centre), grid))
                << "the count \"" << t.text << "\" at " << Text(e2e::BoxOf(t)) << " is cut: " << person.DrawnAt(t.centre);
        }
        // Its names stand clear of the claim button.
        if (const auto claim = person.DrawnBox(root + "/Detail/Claim"))
            for (const auto& t : person.VisibleTexts())
                if (Under(t.path, grid) && t.path.ends_with("/Name")) {
                    EXPECT_FALSE(Meet(e2e::BoxOf(t), *claim)) << "\"" << t.text << "\" at " << Text(e2e::BoxOf(t)) << " under the claim " << Text(*claim);
                }
        if (HasFailure()) break;
    }
}

// The Wolf Hunt's reward cell shows its goods' picture and name, and a tap on it shows the tip of its
// goods, named as the cell names them, whole on the screen beside the cell and over none of its picture,
// name and count.
TEST_F(ListWindowsTest, ATapOnAnEventsRewardShowsItsTipBesideTheCell) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UntilAnswered(30);
    ASSERT_NO_FATAL_FAILURE(OpenTheWolfHunt());
    const std::string cellPath = "Detail/RewardPanel/Grid/RewardCell(Clone)";
    std::string name;
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, cellPath + "/Name")) name = t.text;
        return !name.empty();
    })) << "the reward cell names its goods\n" << person.ScreenDump();
    EXPECT_EQ(name, "Potion");
    // The cell shows its goods' picture over its flat back (it stood empty: the picture's file came after
    // the cell was filled, and nothing filled it again).
    const std::string cellRoot = PathOf(Events) + "/" + cellPath;
    EXPECT_TRUE(RunUntil([&] {
        const auto icon = person.DrawnBox(cellRoot + "/Icon");
        if (!icon) return false;
        const int cy = static_cast<int>((icon->top + icon->bottom) / 2);
        return RowsShowingAPicture({cy - 15, cy + 15}, static_cast<int>(icon->left) - 6, static_cast<int>(icon->right) + 6) == 2;
    })) << "the reward cell's picture\n" << person.WidgetDump();
    ASSERT_NO_FATAL_FAILURE(PressWhenStill(cellPath));
    ASSERT_TRUE(RunUntil([&] { return TipWords().find(name) != std::string::npos; })) << "the tap shows the tip\n" << person.ScreenDump();
    ASSERT_TRUE(UntilStill([&] { return TipWords() + DrawnPlace(Tip); }, 10, 300));
    Screenshot("lists_events_reward_tip");
    const auto tip = person.DrawnUnder(Tip);
    const auto cell = person.DrawnBox(cellRoot);
    ASSERT_TRUE(tip && cell) << person.WidgetDump();
    EXPECT_TRUE(tip->left >= 0 && tip->top >= 0 && tip->right <= 800 && tip->bottom <= 480) << "the tip runs off the screen: " << Text(*tip);
    EXPECT_FALSE(Meet(*tip, *cell)) << "the tip " << Text(*tip) << " lies over the cell " << Text(*cell) << "\n" << person.ScreenDump();
    const float dx = std::max({0.f, tip->left - cell->right, cell->left - tip->right});
    const float dy = std::max({0.f, tip->top - cell->bottom, cell->top - tip->bottom});
    EXPECT_LE(std::max(dx, dy), 60) << "the tip stands away from its cell";
}

}  // namespace
}  // namespace listwindows
