// The window table and the window requests are what the families declared: a family's declaration
// replaces its earlier one, and a window or kind no family declared has no row.
#include <gtest/gtest.h>

#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {

using namespace window_table;

TEST(WindowTableTest, AFamilysRowsReplaceItsEarlierOnesAndAnUndeclaredWindowHasNone) {
    // 14 and 17 are ids no window has.
    EXPECT_EQ(Window(14).id, 0);
    DeclareWindows("a test family", {{14, "FirstName", "", L::Current, P::UpperRoot, {0, 0, -10}, 3}});
    EXPECT_EQ(Window(14).name, "FirstName");
    EXPECT_EQ(Window(14).mode, 3);
    EXPECT_EQ(Window(14).position, engine::Vector3(0, 0, -10));
    ASSERT_NE(WindowByName("FirstName"), nullptr);
    DeclareWindows("a test family", {{17, "SecondName", "", L::Current, P::UpperRoot, {}}});
    EXPECT_EQ(Window(14).id, 0) << "the family's second declaration dropped its first row";
    EXPECT_EQ(WindowByName("FirstName"), nullptr);
    EXPECT_EQ(Window(17).name, "SecondName");
    DeclareWindows("a test family", {});
    EXPECT_EQ(Window(17).id, 0);
}

TEST(WindowTableTest, AFamilysRequestsAreFoundByKindAndByPartner) {
    EXPECT_FALSE(RequestFor(0x7F00));
    DeclareRequests("a test family", {{0x7F00, 14, "WIKO", NoLayout, 0, false, false, false, Carry::Data, 0x7F01, 'E'}});
    ASSERT_TRUE(RequestFor(0x7F00));
    EXPECT_EQ(RequestFor(0x7F00)->steps, "WIKO");
    ASSERT_TRUE(RequestWithPartner(0x7F01));
    EXPECT_EQ(RequestWithPartner(0x7F01)->kind, 0x7F00);
    EXPECT_FALSE(RequestWithPartner(0x7F00));
    DeclareRequests("a test family", {});
    EXPECT_FALSE(RequestFor(0x7F00));
    EXPECT_FALSE(RequestWithPartner(0x7F01));
}

}  // namespace
