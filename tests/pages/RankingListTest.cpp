// The ranking list opened by its local event and fed pages through the interface queue: places and
// positions across pages, a page of the wrong category, a repeated page, the own place, paging at the
// end of the list, the fixed thumb of its scroll bar, tabs and the name menu.
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "protocol/ValueList.h"
#include "tests/pages/PagesFixture.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/pages/RankingListWindow.h"
#include "windows/pages/RankingRow.h"

namespace pagestest {
namespace {

// Feeds ranking pages to window 8 through the interface queue and checks the rows, the own place
// and the requests the window sends. Open posts the local event and steps once for the window's
// start, which already sends the first 0x3B50, so later request counts include it. Page then plays
// the server's part: it builds one table per row, queues the list as 0x0802 and runs the frames
// until the rows are shown. The player is named "Me", the name that has to appear in a page for an
// own place to be found.
class RankingListTest : public PagesTest {
protected:
    RankingListTest() {
        auto player = session->Player.Get();
        player->Level = 30;
        player->Name = "Me";
    }
    // A page as the 0x3B51 parser builds it; names "P<place>" unless given.
    void Page(int32_t category, int32_t page, int rows, const std::string& ownAt = {}, int ownRow = -1) {
        auto list = std::make_shared<ValueList>();
        for (int i = 0; i < rows; ++i) {
            auto row = std::make_shared<KeyedTable>();
            row->Set(PayloadKey::List3B51A, Value::Int32(category));
            row->Set(PayloadKey::List3B51B, Value::Int32(page));
            // Places run on across pages: page 1, row 2 gives 1 * 10 + 2 + 1 = 13, hence "P13".
            // With ownRow left at -1 no row matches and the own name is absent.
            row->Set(PayloadKey::List3B51Text1, Value::Text(i == ownRow ? ownAt : "P" + std::to_string(page * 10 + i + 1)));
            row->Set(PayloadKey::List3B51Value1, Value::Int32(100 + i % 4));
            // Odd rows carry the extra value 7 and even rows 0, so a page holds rows with and
            // without an extra part.
            row->Set(PayloadKey::List3B51Value2, Value::Int32(i % 2 ? 7 : 0));
            row->Set(PayloadKey::List3B51Value3, Value::Int32(1000 - i));
            row->Set(PayloadKey::List3B51Value4, Value::Int32(0));
            row->Set(PayloadKey::List3B51Text2, Value::Text(""));
            row->Set(PayloadKey::List3B51Value5, Value::Int32(0));
            list->Add(Value::Table(row));
        }
        Queue(0x0802, Value::List(list));
        Frames(2);  // the drain, then the 0.01 s delayed show
    }
    // Row objects are named by place and player, such as "11_P11", so finding one checks both at
    // once. A missing row gives null.
    engine::Transform* Row(RankingListWindow* w, const std::string& name) {
        auto found = w->ListRoot->transform()->Find(name);
        return found ? found.get() : nullptr;
    }
    RankingListWindow* Open() {
        auto w = OpenBy<RankingListWindow>(0x0800, 8);
        if (w) Step();  // its start
        return w;
    }
};

TEST_F(RankingListTest, PagesFormOneColumnAndTheOwnPlaceIsShown) {
    auto w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(packets.Count(0x3B50), 1) << "category 100, page 0";
    Page(100, 0, 10);
    auto first = Row(w, "1_P1");
    ASSERT_TRUE(first);
    // The first row is at 218 and the eleventh, on the next page, at -382: 600 lower over ten
    // rows, or 60 a row without a gap between pages.
    EXPECT_FLOAT_EQ(first->localPosition().y, 218);
    auto row1 = first->gameObject()->GetComponent<RankingRow>();
    EXPECT_TRUE(row1->MedalSprite->gameObject()->activeSelf());
    EXPECT_FALSE(row1->NumberLabel->gameObject()->activeSelf());
    EXPECT_EQ(row1->KindLabel->text(), RankingListWindow::KindCaptions[0]);
    // Row index 1 has the value 1000 - 1 = 999 and, being odd, the extra 7.
    EXPECT_EQ(Row(w, "2_P2")->gameObject()->GetComponent<RankingRow>()->ValueLabel->text(), "999 (extra 7)");
    EXPECT_EQ(w->MyRankLabel->text(), RankingListWindow::NotRankedText);
    EXPECT_EQ(w->LastFullPage, 0);

    // The own name stands in row 2 of page 1, so the place is the 13th; finding it also ends the
    // pending search for it.
    Page(100, 1, 10, "Me", 2);
    auto eleventh = Row(w, "11_P11");
    ASSERT_TRUE(eleventh);
    EXPECT_FLOAT_EQ(eleventh->localPosition().y, -382);
    // Eleven takes "th" although it ends in 1, which a suffix chosen by the last digit alone would
    // get wrong.
    EXPECT_EQ(eleventh->gameObject()->GetComponent<RankingRow>()->NumberLabel->text(), "11th");
    EXPECT_EQ(w->MyRankLabel->text(), "13th");
    EXPECT_FALSE(w->MyRankPending);
    EXPECT_EQ(w->ListRoot->transform()->children().size(), 20u);

    Page(100, 1, 10);
    EXPECT_EQ(w->ListRoot->transform()->children().size(), 20u) << "a page already shown adds nothing";
    Page(100, 0, 10);
    EXPECT_EQ(w->ListRoot->transform()->children().size(), 10u) << "page 0 again starts the list over";
    EXPECT_TRUE(Row(w, "1_P1"));
    EXPECT_EQ(w->MyRankLabel->text(), RankingListWindow::NotRankedText);
    Page(101, 2, 10);
    EXPECT_EQ(w->ListRoot->transform()->children().size(), 0u) << "a page of another category clears the list and is dropped";
}

TEST_F(RankingListTest, TheEndOfTheListAsksForTheNextPageOnceAndAShortPageEndsPaging) {
    auto w = Open();
    ASSERT_TRUE(w);
    auto bar = w->ScrollPreset->GetComponent<UIScrollBar>();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->barSize(), 0.1126f);
    EXPECT_TRUE(bar->barSizeLocked());
    bar->SetBarSize(0.5f);
    EXPECT_FLOAT_EQ(bar->barSize(), 0.1126f) << "the size stays locked";
    EXPECT_EQ(bar->foreground->transform()->localScale(), (engine::Vector3{60, 60, 1}));

    Page(100, 0, 10);
    // The value 1 is the end of the list. The bar is still there in the following frames, yet the
    // count rises only from the opening request's 1 to 2.
    bar->SetValue(1);
    Frames(3);
    EXPECT_EQ(packets.Count(0x3B50), 2) << "one next-page request";
    // Four rows are fewer than a full page of ten, which marks the end of the ranking and stops
    // further requests.
    Page(100, 1, 4);
    EXPECT_FALSE(w->MayRequestMore);
    Frames(3);
    EXPECT_EQ(packets.Count(0x3B50), 2);
}

TEST_F(RankingListTest, TabsNamesAndTheMenu) {
    auto w = Open();
    ASSERT_TRUE(w);
    w->SelectTab(100);
    EXPECT_EQ(packets.Count(0x3B50), 1) << "the current tab asks nothing";
    w->SelectTab(106);
    EXPECT_EQ(packets.Count(0x3B50), 2);
    EXPECT_TRUE(w->LoadingMark->activeSelf());
    // Category 106 lights sprite 5, so a tab's sprite index is not its category minus 100.
    EXPECT_EQ(w->TabSprites[5]->spriteName(), RankingListWindow::SelectedTab);
    EXPECT_EQ(w->TabSprites[0]->spriteName(), RankingListWindow::NormalTab);
    EXPECT_EQ(w->HeaderSprite->transform()->localScale(), (engine::Vector3{98, 40, 1}));
    Page(106, 0, 3);
    EXPECT_FALSE(w->LoadingMark->activeSelf());
    // The row's data still holds the extra 7, as in category 100; it is the category that leaves
    // it out of the text.
    EXPECT_EQ(Row(w, "2_P2")->gameObject()->GetComponent<RankingRow>()->ValueLabel->text(), "999") << "no extra value in 106";

    // Calls the click handler with a hand-made info, so no pointer input or label hit is involved.
    auto tap = [&](const std::string& name) {
        auto info = std::make_shared<LabelClickInfo>();
        info->Text = name;
        w->OnNameClicked(info);
    };
    tap("P2");
    EXPECT_TRUE(w->NameMenu->activeSelf());
    tap("P2");
    EXPECT_FALSE(w->NameMenu->activeSelf()) << "a second tap on the name closes the menu";
    tap("Me");
    EXPECT_FALSE(w->NameMenu->activeSelf());
    EXPECT_EQ(Posted(0x0C02), 1) << "the own name gets a notice";
    // The menu opens for P3, and the chat action must post that name as the text of kind 0x0C04
    // and close the menu.
    tap("P3");
    w->ChatWithSelected();
    bool chat = false;
    for (auto& p : manager->posted) chat = chat || (p.kind == 0x0C04 && p.text == "P3");
    EXPECT_TRUE(chat);
    EXPECT_FALSE(w->NameMenu->activeSelf());
}

}  // namespace
}  // namespace pagestest
