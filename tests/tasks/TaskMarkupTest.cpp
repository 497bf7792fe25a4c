// Marked values and tags in texts of any length.
#include <gtest/gtest.h>

#include "tasks/TaskMarkup.h"

namespace {

using task_markup::FindMarked;

// Runs the marker and tag scans over short edge cases and one very long text. FindMarked yields
// spans with a value and a position, and RemoveMarked cuts such spans out while collecting their
// values.
TEST(TaskMarkup, MarkedValuesAreFoundLeftToRight) {
    struct Case {
        std::string text;
        std::vector<std::string> values;
        std::vector<size_t> positions;
    };
    // A position is that of the opening mark, so %%two%% is at 12. A value holds no percent sign:
    // %%%ab%% therefore matches from 1, and %%a%b%% not at all.
    const std::vector<Case> cases{
        {"a %%one%% b %%two%%", {"one", "two"}, {2, 12}},
        {"%%%ab%%", {"ab"}, {1}},
        {"%%%%", {""}, {0}},
        {"%% open only", {}, {}},
        {"%x%%y%%", {"y"}, {2}},
        {"%%a%b%%", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> values;
        std::vector<size_t> positions;
        for (const auto& span : FindMarked(c.text, "%%")) {
            values.push_back(span.value);
            positions.push_back(span.position);
        }
        EXPECT_EQ(values, c.values) << c.text;
        EXPECT_EQ(positions, c.positions) << c.text;
    }
    std::vector<std::string> removed;
    EXPECT_EQ(task_markup::RemoveMarked("x %%1%% y %%2%%", "%%", &removed), "x  y ");
    EXPECT_EQ(removed, (std::vector<std::string>{"1", "2"}));
}

TEST(TaskMarkup, TagsAreStrippedAndLongTextsAreSafe) {
    // A tag runs from the first < to the next >, so <a<x> goes as one; <open never closes and
    // stays.
    EXPECT_EQ(task_markup::StripTags("<b>Brave</b> <a<x>one <open"), "Brave one <open");
    // A server or a player may send a very long text: the scans stay linear and never recurse.
    const std::string huge = "%%" + std::string(400000, 'x') + "%%" + std::string(400000, '<');
    ASSERT_EQ(FindMarked(huge, "%%").size(), 1u);
    EXPECT_EQ(FindMarked(huge, "%%")[0].value.size(), 400000u);
    EXPECT_EQ(task_markup::StripTags(huge).size(), huge.size());
}

}  // namespace
