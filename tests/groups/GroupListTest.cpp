// The list of all groups opened the player's way: the peer answers the list request with 35 groups,
// which page in as 10, 10, 10 and 5 rows while the player scrolls to the end; then paging stops until
// the next refresh. Badges, column toggles, the filter and the join button are checked on the same list.
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "tests/groups/GroupFixture.h"
#include "windows/groups/GroupListWindow.h"
#include "windows/widgets/MessageRelayPanel.h"

namespace grouptest {
namespace {

// Group i: its power falls with i, so the ranking is G0, G1, ...; they arrive in a shuffled order.
constexpr int kGroups = 35;
int Shuffled(int k) { return (k * 13) % kGroups; }

class GroupListTest : public GroupTest {
protected:
    void Replies(devserver::Scenario& scenario) override {
        testsupport::Bytes frame = so::SocialClear();
        for (int k = 0; k < kGroups; ++k) {
            const int i = Shuffled(k);
            auto entry = so::SocialEntryShort({.name = (i == 1 ? "[S1]G" : "G") + std::to_string(i), .value1 = 10 + i % 4, .value2 = 0,
                                               .textC = "[S1]Lead" + std::to_string(i), .value3 = 5 + i % 3, .value5 = 1000 - i,
                                               .value6 = 0, .value7 = 50});
            frame.insert(frame.end(), entry.begin(), entry.end());
        }
        auto refresh = so::SocialRefresh();
        frame.insert(frame.end(), refresh.begin(), refresh.end());
        scenario.replies[0x3700] = frame;
    }

    void SetUp() override {
        GroupTest::SetUp();
        list = OpenTab<GroupListWindow>("GroupListWindow");
        ASSERT_TRUE(list);
    }

    size_t Rows() const { return list->Grid->transform()->children().size(); }
    MessageRelayPanel* Row(size_t i) const {
        auto& rows = list->Grid->transform()->children();
        return i < rows.size() ? rows[i]->gameObject()->GetComponent<MessageRelayPanel>().get() : nullptr;
    }
    // One frame with the list scrolled to its end, then back.
    void ScrollToEnd() {
        list->ScrollBar->SetValue(1);
        Step();
        list->ScrollBar->SetValue(0);
    }
    void AskForList() {
        const size_t before = Requests(0x3700);
        live->SendSocialValueRequest(0);
        ASSERT_TRUE(RunUntil([&] { return Requests(0x3700) == before + 1; }));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& r : list->Records) out.push_back(r.Name);
        return out;
    }

    engine::Ref<GroupListWindow> list;
};

TEST_F(GroupListTest, ThirtyFiveGroupsPageInTensAndThenPagingStopsUntilTheNextRefresh) {
    AskForList();
    ASSERT_TRUE(RunUntil([&] { return Rows() == 10; })) << "the first page";
    EXPECT_EQ(list->PageCount, 3);
    for (size_t expected : {20u, 30u, 35u}) {
        ScrollToEnd();
        EXPECT_EQ(Rows(), expected);
    }
    EXPECT_TRUE(list->PagingArmed);
    ScrollToEnd();
    EXPECT_FALSE(list->PagingArmed) << "the scroll after the last page disarms";
    ScrollToEnd();
    EXPECT_EQ(Rows(), 35u);

    // A refresh from the server fills the first page again and pages through the whole list once more.
    AskForList();
    ASSERT_TRUE(RunUntil([&] { return list->PagesShown == 0 && Rows() == 10; }));
    EXPECT_TRUE(list->PagingArmed);
    ScrollToEnd();
    EXPECT_EQ(Rows(), 20u);
    EXPECT_EQ(Row(10)->gameObject()->name(), "Group11");
}

TEST_F(GroupListTest, RowsShowTheRankingWithBadgesOnTheFirstThree) {
    AskForList();
    ASSERT_TRUE(RunUntil([&] { return Rows() == 10; }));
    for (size_t i = 0; i < 5; ++i) {
        MessageRelayPanel* row = Row(i);
        ASSERT_NE(row, nullptr);
        const bool badged = i < 3;
        EXPECT_EQ(row->BadgeWidget->activeSelf(), badged) << i;
        for (UISprite* sprite : {row->BadgeSpriteA.get(), row->BadgeSpriteB.get()})
            EXPECT_EQ(sprite->spriteName(), badged ? GroupListWindow::BadgeSprites[i] : GroupListWindow::PlainSprite) << i;
        EXPECT_EQ(row->Position, static_cast<int>(i) + 1);
    }
    // G1 arrives with its server tag: the row shows it cleaned and keeps the name as received.
    MessageRelayPanel* second = Row(1);
    EXPECT_EQ(second->Value, "[S1]G1");
    EXPECT_EQ(second->GroupLabel(0)->text(), "G1");
    EXPECT_EQ(second->GroupLabel(1)->text(), "11/50");
    EXPECT_EQ(second->GroupLabel(2)->text(), std::string(GroupListWindow::LevelPrefix) + "6");
    EXPECT_EQ(second->GroupLabel(3)->text(), "Lead1");
    EXPECT_EQ(second->GroupLabel(4)->text(), "999");
    EXPECT_EQ(Row(0)->gameObject()->name(), "Group1");
}

TEST_F(GroupListTest, AColumnSortsDescendingThenAscendingAndLeavesTheFilter) {
    AskForList();
    ASSERT_TRUE(RunUntil([&] { return Rows() == 10; }));
    list->ApplyFilter("G3");
    Step();
    EXPECT_TRUE(list->FilterMode);
    EXPECT_EQ(Rows(), 6u) << "G3 and G30 to G34";

    list->SortByKey1();
    EXPECT_EQ(list->Key1Toggle, 0);
    EXPECT_FALSE(list->FilterMode) << "a column sort shows the whole list";
    EXPECT_EQ(list->Records.front().SortKey1, 1000);
    ASSERT_TRUE(RunUntil([&] { return Rows() == 10; }));
    ScrollToEnd();
    EXPECT_EQ(Rows(), 20u) << "the sorted list pages again";

    list->SortByKey1();
    EXPECT_EQ(list->Key1Toggle, 1);
    EXPECT_EQ(list->Records.front().SortKey1, 1000 - (kGroups - 1));
    list->SortByKey1();
    EXPECT_EQ(list->Records.front().SortKey1, 1000);
}

TEST_F(GroupListTest, AFilterThatMatchesNothingLeavesTheListEmptyAndStopsPaging) {
    AskForList();
    ASSERT_TRUE(RunUntil([&] { return Rows() == 10; }));
    list->ApplyFilter("nobody");
    Step();
    EXPECT_EQ(Rows(), 0u);
    ScrollToEnd();
    EXPECT_EQ(Rows(), 0u);

    // A filtered row keeps the badge of its place in the full list and shows its first key.
    list->ApplyFilter("G2");
    Step();
    ASSERT_GE(Rows(), 1u);
    MessageRelayPanel* row = Row(0);
    EXPECT_EQ(row->Value, "G2");
    EXPECT_TRUE(row->BadgeWidget->activeSelf());
    EXPECT_EQ(row->BadgeSpriteA->spriteName(), GroupListWindow::BadgeSprites[2]);
    EXPECT_EQ(row->GroupLabel(1)->text(), "12");
    EXPECT_EQ(row->GroupLabel(4)->text(), "998");
}

TEST_F(GroupListTest, TheJoinButtonHandsTheGroupAsReceivedToThePanel) {
    AskForList();
    ASSERT_TRUE(RunUntil([&] { return Rows() == 10; }));
    Row(1)->SendValue();
    ASSERT_EQ(spy->submits.size(), 1u);
    EXPECT_EQ(spy->submits[0], "[S1]G1");

    list->SendQuitRequest();
    EXPECT_TRUE(RunUntil([&] { return Requests(0x37B0) == 1; }));
}

}  // namespace
}  // namespace grouptest
