// The group records' orders: the comparers by mode, the fixed ranking of the group list, the column
// toggle, the cleaning of the server tag and the member table's time.
#include <gtest/gtest.h>

#include "windows/groups/GroupRecords.h"
#include "windows/pages/PageLayouts.h"
#include "windows/groups/GroupLayouts.h"
#include "windows/players/PlayerLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

namespace {

namespace gr = group_records;

// The text defaults to nullopt rather than to an empty string, because the comparers rank the two
// differently. Limit and Position stay 0, so a test's order can come from the name, the three keys
// and the text alone.
ListRecord Group(std::string name, int32_t k1, int32_t k2, int32_t k3, std::optional<std::string> text = std::nullopt) {
    return ListRecord(std::move(name), k1, k2, k3, 0, 0, std::move(text));
}

// Sorting works in place on whole records; the names in their new order are enough to compare,
// provided a case gives each record its own name.
std::vector<std::string> Names(const std::vector<ListRecord>& records) {
    std::vector<std::string> out;
    for (auto& r : records) out.push_back(r.Name);
    return out;
}

TEST(GroupRecordsTest, TheConstructorTakesTheThirdKeyBeforeTheLimit) {
    // Six different values make a swapped pair of arguments visible: 3 has to land in SortKey3 and
    // 4 in Limit, and the text form must show the same assignment.
    const ListRecord r("Oak", 1, 2, 3, 4, 5, "t");
    EXPECT_EQ(r.SortKey3, 3);
    EXPECT_EQ(r.Limit, 4);
    EXPECT_EQ(gr::ToText(r), "Name: Oak SortKey1: 1 SortKey2: 2 SortKey3: 3 Limit: 4 Position: 5 Text: t");
}

TEST(GroupRecordsTest, TheDefaultOrderRanksByThreeKeysAndKeepsTies) {
    struct Case {
        std::vector<ListRecord> in;
        std::vector<std::string> out;
    };
    // The larger key goes first, and a later key counts only when the earlier ones are equal: (5,
    // 2, 9), (5, 2, 4), (5, 2, 1) gives b, c, a. Records with three equal keys keep their input
    // order, even when a bigger one is lifted over them, as x and y are by "big".
    const Case cases[] = {
        {{}, {}},
        {{Group("a", 1, 1, 1)}, {"a"}},
        {{Group("a", 1, 0, 0), Group("b", 3, 0, 0), Group("c", 2, 0, 0)}, {"b", "c", "a"}},
        {{Group("a", 5, 1, 0), Group("b", 5, 2, 0)}, {"b", "a"}},
        {{Group("a", 5, 2, 1), Group("b", 5, 2, 9), Group("c", 5, 2, 4)}, {"b", "c", "a"}},
        {{Group("x", 5, 2, 1), Group("y", 5, 2, 1), Group("z", 5, 2, 1)}, {"x", "y", "z"}},
        {{Group("x", 1, 1, 1), Group("big", 9, 0, 0), Group("y", 1, 1, 1)}, {"big", "x", "y"}},
    };
    for (const Case& c : cases) {
        // The case is const and the sort changes its argument, so it gets a copy.
        auto records = c.in;
        gr::SortByDefault(records);
        EXPECT_EQ(Names(records), c.out);
    }
}

TEST(GroupRecordsTest, ComparersSelectTheirPropertyByMode) {
    // The pair differs in direction from property to property: 1 < 2, 9 > 3, 5 = 5, and a present
    // text against an absent one. A comparer that reads the wrong property for modes 2 to 4
    // therefore gives a wrong sign.
    const ListRecord a = Group("a", 1, 9, 5, "m"), b = Group("b", 2, 3, 5, std::nullopt);
    struct Case {
        ListSortMode mode;
        int asc;
    };
    // Modes 7 and -1 lie outside 0 to 4 and must still give an order, here the same -1 as modes 0
    // and 1. The descending comparer is the exact negation, so a tie stays 0 in both.
    for (const Case& c : {Case{0, -1}, Case{1, -1}, Case{2, 1}, Case{3, 0}, Case{4, 1}, Case{7, -1}, Case{-1, -1}}) {
        EXPECT_EQ(ListRecordAscComparer(c.mode).Compare(a, b), c.asc) << c.mode;
        EXPECT_EQ(ListRecordDescComparer(c.mode).Compare(a, b), -c.asc) << c.mode;
    }
    // 200 and 1000 tell a numeric order from a text order, in which "1000" would come before
    // "200". The equal 10s give the tie for mode 1.
    const MemberRecord m1("m1", 10, 1, 200, "2020", 0), m2("m2", 10, 2, 1000, "2019", 0);
    EXPECT_EQ(MemberRecordAscComparer(1).Compare(m1, m2), 0);
    EXPECT_EQ(MemberRecordAscComparer(2).Compare(m1, m2), -1);
    EXPECT_EQ(MemberRecordDescComparer(3).Compare(m1, m2), 1);
    EXPECT_EQ(MemberRecordAscComparer(4).Compare(m1, m2), 1);
    EXPECT_EQ(MemberRecordDescComparer(0).Compare(m1, m2), 1);
}

TEST(GroupRecordsTest, AnAbsentTextIsSmallerThanAnyAndEqualToAnother) {
    EXPECT_EQ(CompareTexts(std::nullopt, std::nullopt), 0);
    // An empty text is still a present one, so it ranks above nullopt.
    EXPECT_EQ(CompareTexts(std::string(), std::nullopt), 1);
    EXPECT_EQ(CompareTexts(std::nullopt, std::string("a")), -1);
    // Ascending by text puts the record without one first, then "a", then "b", which is b, c, a by
    // name.
    std::vector<ListRecord> records{Group("a", 0, 0, 0, "b"), Group("b", 0, 0, 0), Group("c", 0, 0, 0, "a")};
    std::sort(records.begin(), records.end(), ListRecordAscComparer(4));
    EXPECT_EQ(Names(records), (std::vector<std::string>{"b", "c", "a"}));
}

TEST(GroupRecordsTest, AColumnSortsDescendingFirstThenAscendingThenDescending) {
    std::vector<ListRecord> records{Group("b", 2, 0, 0), Group("c", 3, 0, 0), Group("a", 1, 0, 0)};
    // The direction is kept by the caller and passed to each sort by reference. Starting from 1
    // the first sort is descending, and after three sorts it stands at 0.
    int32_t toggle = 1;
    const std::vector<std::string> down{"c", "b", "a"}, up{"a", "b", "c"};
    // The records are not reset between passes, so each sort starts from the order the one before
    // it left.
    for (const auto* expected : {&down, &up, &down}) {
        gr::SortByColumn<ListRecordAscComparer, ListRecordDescComparer>(records, 1, toggle);
        EXPECT_EQ(Names(records), *expected);
    }
    EXPECT_EQ(toggle, 0);
}

TEST(GroupRecordsTest, CleaningRemovesEveryCopyOfTheFirstTag) {
    struct Case {
        std::string in, out;
    };
    // The first bracketed tag decides what is removed: "[S3]" goes at both ends of "[S3]Oak[S3]",
    // while the different "[S4]" stays. An empty "[]" counts as a tag, and a closing bracket
    // without an opening one leaves the name as it is.
    for (const Case& c : {Case{"[S3]Oak", "Oak"}, Case{"Oak", "Oak"}, Case{"[S3]Oak[S3]", "Oak"}, Case{"[S3]Oak[S4]", "Oak[S4]"},
                          Case{"[]Oak", "Oak"}, Case{"Oak]", "Oak]"}, Case{"", ""}})
        EXPECT_EQ(gr::CleanName(c.in), c.out) << c.in;
    EXPECT_EQ(gr::CleanOptional(std::nullopt), "");
}

TEST(GroupRecordsTest, TheMemberTimeIsSecondsSince1970WithoutTimeZone) {
    EXPECT_EQ(gr::FormatTime(0), "1970-01-01 00:00:00");
    // One day is 86400 seconds and 3661 is one hour, one minute and one second. The -1 below must
    // borrow from the day before instead of rounding towards zero.
    EXPECT_EQ(gr::FormatTime(86400 + 3661), "1970-01-02 01:01:01");
    EXPECT_EQ(gr::FormatTime(-1), "1969-12-31 23:59:59");
}

}  // namespace

// The families the manager fixture registers for this suite: the group panel, the player lists and the pages they open.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts, &RegisterPageLayouts, &RegisterGroupLayouts, &RegisterPlayerLayouts}); }
