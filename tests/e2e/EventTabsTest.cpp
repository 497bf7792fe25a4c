// The event window as a person goes through it on the demo world's map: every tab, pressed in turn,
// shows its rows and leaves the window ready for the next tab (a tab the world did not answer left the
// window waiting, and every tab but About did nothing from then on); the list's last row, below its
// view, comes into sight by the scroll bar beside it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace eventtabs
