// The keyword grid window (window 60) fed as the interface manager feeds it (server feature texts of
// type 17): the first category without its flag is chosen once, the grid rows sorted by level, the
// category's goods icons, the strip that opens 30 a frame, the tabs, and texts that come too late.
#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "protocol/KeyedTable.h"
#include "tween/TweenEngine.h"
#include "tests/trade/TradeFixture.h"
#include "ui/MainUiManager.h"
#include "windows/trade/KeywordGridRow.h"
#include "windows/trade/KeywordGridWindow.h"
#include "windows/trade/KeywordIconCell.h"

namespace tradetest {
namespace {

// Feeds window 60 through the manager's queue and reads back the state of its KeywordGridWindow
// component. Feature wraps a text with its operation number: 0 brings the categories' goods, 1 the
// flags that choose a tab, 2 the rows of the grid. It steps a frame after queueing, so that the
// text has been handled before anything is checked. Some tests call the window's own methods
// directly, where just the tab or the strip's width matters.
class KeywordGridTest : public TradeTest {
protected:
    // PrivilegeSeconds is static and outlives the test. Left at 60, it would let NextTab go from
    // tab 4 to tab 6 in whichever test runs next in the process.
    ~KeywordGridTest() override {
        MainUiManager::PrivilegeSeconds = 0;
    }
    KeywordGridWindow* Open() {
        Present(60);
        if (!manager->WindowExists(60)) return nullptr;
        Step();
        return manager->WindowObject(60)->GetComponent<KeywordGridWindow>().get();
    }
    // A server feature text of type 17 with its operation, through the queue.
    void Feature(int32_t operation, const std::string& text) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::NoticeA, Value::Int32(17));
        table->Set(PayloadKey::NoticeB, Value::Int32(operation));
        table->Set(PayloadKey::Text, Value::Text(text));
        Queue(0x0D00, EnvelopeData(Value::Table(table)));
        Step();
    }
    static std::vector<KeywordGridRow*> Rows(KeywordGridWindow& window) {
        std::vector<KeywordGridRow*> rows;
        for (auto& row : window.GridRoot->GetComponentsInChildren<KeywordGridRow>(true)) rows.push_back(row.get());
        // Highest y first means top row first, since the rows go down into negative y. The search
        // includes inactive objects, so a row that was merely hidden would still be counted.
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->transform()->localPosition().y > b->transform()->localPosition().y; });
        return rows;
    }
};

TEST_F(KeywordGridTest, TheOpeningAsksAndTheFirstUnflaggedCategoryIsChosenOnce) {
    KeywordGridWindow* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(packets.Count(0x3404, std::string(KeywordGridWindow::OpeningArgument)), 1);
    struct Case {
        const char* text;
        const char* category;
    };
    // 11: tabs 0 and 1 carry their flags, so tab 2 is chosen.
    Feature(1, "x_11?tail");
    EXPECT_EQ(window->CategoryKey, "cat2");
    EXPECT_EQ(window->SelectedTab(), 2);
    EXPECT_EQ(window->HeaderLabel->text(), KeywordGridWindow::TitleText);
    EXPECT_FALSE(window->FlagMark->activeSelf());
    EXPECT_TRUE(window->UnflaggedMark->activeSelf());
    // Later flags only update the marks: the selected category's flag now set plays its mark.
    Feature(1, "x_111");
    // 111 now flags tab 2 as well, so a second choice would land on tab 3. That the category stays
    // cat2 shows that a later flag text does not select.
    EXPECT_EQ(window->CategoryKey, "cat2");
    EXPECT_TRUE(window->FlagMark->activeSelf());
    EXPECT_FALSE(window->UnflaggedMark->activeSelf());
    // A number that is not one changes nothing.
    Feature(1, "x_abc");
    EXPECT_EQ(window->Flags.size(), 7u);
}

TEST_F(KeywordGridTest, FlagNumbersChooseTheirTab) {
    struct Case {
        const char* text;
        int tab;
    };
    // Flags are read from the units digit upwards, and absent digits count as clear. So 1011 has
    // its first clear flag at tab 2, 1111110 at tab 0 and 111111 at tab 6, while 1111111 has none
    // clear and falls back to tab 0.
    for (const Case& c : {Case{"x_1111110", 0}, Case{"x_1111111", 0}, Case{"x_0", 0}, Case{"x_111111", 6}, Case{"x_1011", 2}}) {
        KeywordGridWindow* window = Open();
        ASSERT_TRUE(window) << c.text;
        window->ParseKeyword(c.text);
        EXPECT_EQ(window->SelectedTab(), c.tab) << c.text;
        manager->CloseCurrentWindow(true);
        Step();
    }
}

TEST_F(KeywordGridTest, GridRowsAreSortedByLevelAndCountTheirProgress) {
    KeywordGridWindow* window = Open();
    ASSERT_TRUE(window);
    session->GetPlayer()->Level = 3;
    // Entries are split by ':' and their fields by '_'; the levels come as 5, 1, 3 so that the
    // order on screen must come from the sort. The entry short_x has too few fields and gives no
    // row, hence three rows from four entries.
    Feature(2, "a_Five_5_3/5_2[link=go_5]:b_One_1_5/5_1[link=go_1]:c_Three_3_7_1[link=go_3]:short_x?end");
    auto rows = Rows(*window);
    ASSERT_EQ(rows.size(), 3u);
    const float ys[] = {-57, -118, -179};
    const char* names[] = {"One", "Three", "Five"};
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(rows[r]->transform()->localPosition().y, ys[r]) << r;
        EXPECT_EQ(rows[r]->NameLabel->text(), names[r]) << r;
    }
    EXPECT_EQ(rows[0]->Link, "go_1");
    EXPECT_EQ(rows[2]->Link, "go_5");
    EXPECT_TRUE(rows[0]->Highlighted) << "5/5 is done";
    EXPECT_TRUE(rows[1]->Highlighted) << "no '/' counts as done";
    EXPECT_FALSE(rows[2]->Highlighted);
    // The last number before the link multiplies both sides of the progress: 3/5 with 2 gives 6/10
    // here, while TextLabel1 keeps the plain 3/5.
    EXPECT_EQ(rows[2]->TextLabel2->text(), "(6/10)");
    EXPECT_EQ(rows[2]->TextLabel1->text(), "(3/5)");
    // Level 5 is above the player's 3: the requirement shows and the name moves aside.
    EXPECT_TRUE(rows[2]->LevelLabel->gameObject()->activeSelf());
    EXPECT_FALSE(rows[1]->LevelLabel->gameObject()->activeSelf()) << "exactly at the level";
    // A second grid text replaces the first one's rows.
    Feature(2, "a_Only_2_1/2_1");
    ASSERT_EQ(Rows(*window).size(), 1u);
    EXPECT_EQ(Rows(*window)[0]->transform()->localPosition().y, -57);
}

TEST_F(KeywordGridTest, TheStripOpensThirtyAFrameUpToThePointTotal) {
    EXPECT_EQ(KeywordGridWindow::TargetWidthFor(29), 1);
    EXPECT_EQ(KeywordGridWindow::TargetWidthFor(30), 170);
    EXPECT_EQ(KeywordGridWindow::TargetWidthFor(219), 1280);
    EXPECT_EQ(KeywordGridWindow::TargetWidthFor(500), 1700);
    KeywordGridWindow* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ProgressPanel->clipRange().z, 1);
    // The counter arrives as the task panel's kind; the window shows it.
    WorldState::CounterValue = 30;
    Queue(0x0900, EnvelopeData(Value::Table(std::make_shared<KeyedTable>())));
    Step();
    window->Refresh();
    EXPECT_EQ(window->TargetWidth, 170);
    std::vector<float> widths;
    for (int i = 0; i < 8; ++i) {
        Step();
        widths.push_back(window->ProgressPanel->clipRange().z);
    }
    // The strip grows from 1 by 30 a frame and stops at the first width that is not below the
    // target. For 170 that is 181, since 151 is still short; it is not cut back to 170.
    EXPECT_EQ(widths, (std::vector<float>{31, 61, 91, 121, 151, 181, 181, 181}));
    EXPECT_FALSE(window->Revealing);
}

TEST_F(KeywordGridTest, TheCategorysGoodsFillTheIconRow) {
    AddGoods(20001, 11, 3, 30, "Sword");
    CacheIcon(11);
    KeywordGridWindow* window = Open();
    ASSERT_TRUE(window);
    Feature(0, "x_cat0_Sword*_x2_11_Missing_x1_12:y_cat1_Shield_x5_4");
    auto cells = window->IconRowRoot->GetComponentsInChildren<KeywordIconCell>(true);
    // The window is still on cat0, as no flag text has moved it to another category. After the key
    // the record holds groups of three fields, so Sword and Missing give two cells and cat1's
    // Shield gives none.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->GoodsName, "Sword") << "the marker is dropped";
    EXPECT_EQ(cells[0]->transform()->localPosition(), (engine::Vector3{0, 0, -1}));
    EXPECT_EQ(cells[1]->transform()->localPosition(), (engine::Vector3{160, 0, -1}));
    EXPECT_EQ(cells[0]->TextLabel->text(), "x2");
    EXPECT_TRUE(cells[0]->Icon->material()) << "the icon was cached";
    EXPECT_TRUE(cells[0]->EffectOn);
    // A name without a definition asks for it, at most ten times.
    ClearSent();
    // ClearSent dropped the request made with the fill, so nine of the ten are left to count; 120
    // frames are enough for the retries to run out.
    Frames(120);
    EXPECT_EQ(packets.Count(0x3690, "Missing"), 9) << "one was sent with the fill";
    EXPECT_EQ(cells[1]->RetryCount, KeywordIconCell::MaxRetries);
}

TEST_F(KeywordGridTest, NextTabAndTheSnapFollowTheirBands) {
    KeywordGridWindow* window = Open();
    ASSERT_TRUE(window);
    window->SelectTab(4);
    window->NextTab();
    EXPECT_EQ(window->SelectedTab(), 5);
    window->NextTab();
    EXPECT_EQ(window->SelectedTab(), 5) << "tab 5 is the last";
    MainUiManager::PrivilegeSeconds = 60;
    window->SelectTab(4);
    window->NextTab();
    EXPECT_EQ(window->SelectedTab(), 6);
    EXPECT_EQ(window->HeaderLabel->text(), KeywordGridWindow::PrivilegeTitleText);
    window->TabHighlight->transform()->SetLocalPosition({470, -10, -1});
    window->SnapHighlight();
    EXPECT_EQ(window->SelectedTab(), 3);
    EXPECT_EQ(window->TabHighlight->transform()->localPosition().x, 405);
    window->TabHighlight->transform()->SetLocalPosition({-20, -10, -1});
    // A tween left on the highlight could write its position during the Step. It is stopped first,
    // so that the 0 comes from the window keeping the highlight within its left edge.
    TweenEngine::Stop(window->TabHighlight);
    Step();
    EXPECT_EQ(window->TabHighlight->transform()->localPosition().x, 0);
}

TEST_F(KeywordGridTest, TextsForAClosedWindowAreDropped) {
    Feature(2, "a_One_1_1/1_1");
    Feature(0, "x_cat0_Sword_x2_11");
    Feature(1, "x_11");
    EXPECT_FALSE(manager->WindowExists(60));
    KeywordGridWindow* window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Entries.empty());
    EXPECT_TRUE(window->Records.empty());
    // Still false, so the first flag text to arrive after the opening can make the choice.
    EXPECT_FALSE(window->FirstSelectionDone);
}

}  // namespace
}  // namespace tradetest
