// Windows as a person reads them against the demo world: the party window's column headers stand
// apart, each over its own column; the trader's shop keeps its title picture inside its frame; the
// event window's reward counts read as tall as its tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "tools/devserver/Scenario.h"

namespace windows_read_whole {

using e2e::BoxOf;
using e2e::Ends;
using e2e::Meet;
using e2e::ScreenBox;
using e2e::ScreenText;
using e2e::Text;
using e2e::WindowOf;

class WindowsReadWhole : public e2e::RoadSteps {
protected:
    explicit WindowsReadWhole(e2e::ClientOptions options) : RoadSteps(std::move(options)) {}
};

class WindowsReadWholeTest : public WindowsReadWhole {
protected:
    WindowsReadWholeTest() : WindowsReadWhole(HoldTheGuideAndBanner()) {}
};

// The party window: its five column headers stand apart, a finger's gap between neighbours (the
// "Class" and "Where" boxes touched, reading as one), and every member's value stands under the
// header of its column.
TEST_F(WindowsReadWholeTest, ThePartyWindowsHeadersStandApartEachOverItsColumn) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/BagsButton", "StringRequestWindow(Clone)"));
    ASSERT_TRUE(UntilShown("Brina")) << "the party's members\n" << person.ScreenDump();
    UntilAnswered(10);
    Screenshot("read_party_headers");
    const auto where = Label("Header/Where/Label");
    ASSERT_TRUE(where) << person.ScreenDump();
    const std::string window = WindowOf(*where, "StringRequestWindow(Clone)");
    // Each header with the row label under it.
    const std::vector<std::pair<std::string, std::string>> columns = {
        {"Name", "Name"}, {"Level", "Value"}, {"Class", "Kind"}, {"Where", "State"}, {"Status", "Status"}};
    std::vector<ScreenBox> headers;
    for (const auto& [header, row] : columns) {
        const auto box = person.DrawnBox(window + "/Header/" + header);
        ASSERT_TRUE(box) << header << "\n" << person.WidgetDump();
        headers.push_back(*box);
    }
    constexpr float kGap = 8;
    for (size_t i = 1; i < headers.size(); ++i)
        EXPECT_GE(headers[i].left - headers[i - 1].right, kGap)
            << columns[i - 1].first << " " << Text(headers[i - 1]) << " and " << columns[i].first << " " << Text(headers[i]);
    int values = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find(window + "/List/") != 0) continue;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!Ends(t.path, "/" + columns[i].second)) continue;
            ++values;
            const ScreenBox box = BoxOf(t);
            EXPECT_TRUE(headers[i].left <= box.left && box.right <= headers[i].right)
                << "\"" << t.text << "\" " << Text(box) << " under " << columns[i].first << " " << Text(headers[i]);
        }
    }
    EXPECT_GE(values, 3 * 5) << "three members of five values\n" << person.ScreenDump();
}

// A trader of the demo world: the function bar's shop button brings a character's goods without naming
// that character first (the peer's view answer without its 0x3391), so the window opens as the shop of
// a trading character, whose frame is narrower than the shop's own.
class WindowsReadWholeTraderTest : public WindowsReadWhole {
protected:
    WindowsReadWholeTraderTest() : WindowsReadWhole(TraderHoldingTheGuideAndBanner()) {}
};

// The trader's shop: its title picture stands inside the frame drawn round its goods (it stood past
// the frame's left edge, over the bare backdrop, cut by the screen's top), on the screen, clear of the
// window's words and of the goods' cells below it.
TEST_F(WindowsReadWholeTraderTest, TheTradersShopKeepsItsTitleInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheTradersShop());
    Screenshot("read_trader_title");
    const auto balance = Label("CostActionWindow(Clone)/Content/Balance0/Label");
    ASSERT_TRUE(balance) << person.ScreenDump();
    const std::string window = WindowOf(*balance, "CostActionWindow(Clone)");
    const auto frame = person.DrawnBox(window + "/Content/FrameB");
    const auto title = person.DrawnBox(window + "/Content/Title");
    ASSERT_TRUE(frame && title) << person.WidgetDump();
    EXPECT_TRUE(frame->left <= title->left && title->right <= frame->right) << "the title " << Text(*title) << ", the frame " << Text(*frame);
    EXPECT_TRUE(title->left >= 0 && title->top >= 0 && title->right <= 800 && title->bottom <= 480) << "the title " << Text(*title);
    EXPECT_GE(title->right - title->left, 20) << "the title " << Text(*title) << " shows";
    EXPECT_GE(title->bottom - title->top, 20) << "the title " << Text(*title) << " shows";
    for (const auto& t : person.VisibleTexts())
        if (t.path.rfind(window + "/", 0) == 0) {
            EXPECT_FALSE(Meet(*title, BoxOf(t))) << "the title " << Text(*title) << ", \"" << t.text << "\" " << Text(BoxOf(t));
        }
    int cells = 0;
    for (const char* cell : {"Cell0", "Cell1"}) {
        const auto back = person.DrawnBox(window + "/Content/List1/" + cell + "/Back");
        if (!back) continue;
        ++cells;
        EXPECT_FALSE(title->left < back->right && back->left < title->right && title->top < back->bottom && back->top < title->bottom)
            << "the title " << Text(*title) << " over " << cell << " " << Text(*back);
    }
    EXPECT_EQ(cells, 2) << person.WidgetDump();
}

// The event window of the activities' daily entry: each reward count (the "x" and its number) reads
// as tall as the window's tab captions; at half the window's size it stood 9 px high.
TEST_F(WindowsReadWholeTest, TheEventWindowsRewardCountsReadAsTallAsItsTabs) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    const auto counts = [&] {
        std::vector<ScreenText> out;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("CommandTabWindow(Clone)/") != std::string::npos && (Ends(t.path, "/Count") || Ends(t.path, "/Times")))
                out.push_back(t);
        return out;
    };
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Gatherer") && counts().size() >= 4; })) << "the event window's counts\n"
                                                                                           << person.ScreenDump();
    UntilAnswered(10);
    Screenshot("read_event_counts");
    // The words a person reads on the window's tabs stand 12 px and more.
    constexpr float kReadable = 12;
    for (const ScreenText& count : counts())
        EXPECT_GE(count.height, kReadable) << "\"" << count.text << "\" at " << count.path << " stands " << count.height << " px high";
    for (const auto& t : person.VisibleTexts())
        if (t.path.find("CommandTabWindow(Clone)/") != std::string::npos)
            std::printf("[ read ] %s %.1f px: %s\n", t.path.substr(t.path.find("CommandTabWindow(Clone)/")).c_str(), t.height, t.text.c_str());
}

// The mount window's rows: each caption stands apart from its value on the row ("Resistance" ran
// into "3 - 6"), in the ridden mount's panel and in the next level's.
TEST_F(WindowsReadWholeTest, TheMountWindowsCaptionsStandApartFromTheirValues) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(Press("Panel/Mount"));
    ASSERT_TRUE(UntilShown("Ridden now")) << "the mount window\n" << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Next")) << "the next level's values\n" << person.ScreenDump();
    UntilAnswered(10);
    Screenshot("read_mount_rows");
    constexpr float kGap = 6;
    int rows = 0;
    for (const ScreenText& title : person.VisibleTexts()) {
        if (title.path.find("MountWindow(Clone)/") == std::string::npos || !Ends(title.path, "/Title")) continue;
        const std::string row = title.path.substr(0, title.path.size() - std::string_view("/Title").size());
        const auto value = Label(row + "/Value");
        if (!value || value->text.empty()) continue;
        ++rows;
        EXPECT_GE(BoxOf(*value).left - BoxOf(title).right, kGap)
            << "\"" << title.text << "\" " << Text(BoxOf(title)) << " runs into \"" << value->text << "\" " << Text(BoxOf(*value));
    }
    EXPECT_GE(rows, 10) << person.ScreenDump();
}

// The character window's pools: "Health" and "Mana" stand apart from their values ("Health" touched
// "100/100").
TEST_F(WindowsReadWholeTest, TheCharacterWindowsPoolsStandApartFromTheirValues) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RoleButton", "CharacterWindow(Clone)"));
    ASSERT_TRUE(RunUntil([&] { return Label("/PoolALabel") && !Label("/PoolALabel")->text.empty(); })) << person.ScreenDump();
    UntilAnswered(10);
    Screenshot("read_character_pools");
    constexpr float kGap = 6;
    for (const char* pool : {"PoolA", "PoolB"}) {
        const auto caption = Label(std::string("/") + pool + "Text"), value = Label(std::string("/") + pool + "Label");
        ASSERT_TRUE(caption && value) << pool << "\n" << person.ScreenDump();
        EXPECT_GE(BoxOf(*value).left - BoxOf(*caption).right, kGap)
            << "\"" << caption->text << "\" " << Text(BoxOf(*caption)) << " runs into \"" << value->text << "\" " << Text(BoxOf(*value));
    }
}

}  // namespace windows_read_whole
