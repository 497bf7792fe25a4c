// The skill window against the demo world as a person tells its skills apart: each learned skill's
// icon shows a picture of its own, not one picture in near-identical tints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"

namespace {

using SkillIcons = e2e::RoadSteps;

TEST_F(SkillIcons, EachLearnedSkillsIconDiffersFromTheOthers) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/SkillButtonNo1", "SkillPanel(Clone)"));
    const std::vector<std::string> learned = {"Hit", "Bolt", "Frost", "Flame"};
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Hit") && person.Shows("Flame"); })) << person.ScreenDump();
    UntilAnswered(10);
    // Each icon as an 8 x 8 grid of the colours the screen shows over it.
    const auto grid = [&](const std::string& skill) {
        std::vector<uint32_t> cells;
        const auto icon = person.DrawnBox("/UI Root/Frame/SkillPanel(Clone)/List/Grid/Sk__" + skill + "/Icon");
        // An icon not drawn yet gives an empty grid, which the wait below takes as a reason to try
        // again.
        if (!icon) return cells;
        const float w = icon->right - icon->left, h = icon->bottom - icon->top;
        for (int j = 0; j < 8; ++j) {
            // Sampled at the middle of each cell: for an icon 40 pixels high, rows 0 and 7 are
            // read 2.5 and 37.5 pixels below its top, cut to whole pixels.
            const std::vector<int> ys = {static_cast<int>(icon->top + h * (j + 0.5f) / 8)};
            const auto row = RowsColours(ys, static_cast<int>(icon->left), static_cast<int>(icon->right));
            if (row.empty() || row[0].empty()) return std::vector<uint32_t>{};
            // The index counts from the icon's left edge, where the row starts; the min keeps it
            // inside a row shorter than the icon's width.
            for (int i = 0; i < 8; ++i) cells.push_back(row[0][std::min(row[0].size() - 1, static_cast<size_t>(w * (i + 0.5f) / 8))]);
        }
        return cells;
    };
    // The mean over the cells of the red, green and blue differences added up, 0 to 765; the top
    // byte is left out. Cells that all differ by 20 in two channels give 40, just enough to pass.
    const auto apart = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int sum = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            for (int shift : {16, 8, 0}) sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
        return a.empty() ? 0 : sum / static_cast<int>(a.size());
    };
    std::vector<std::vector<uint32_t>> icons;
    ASSERT_TRUE(RunUntil([&] {
        // Each try reads all four icons afresh, so grids from a failed try don't pile up and
        // icons[i] stays the icon of learned[i].
        icons.clear();
        for (const std::string& skill : learned) icons.push_back(grid(skill));
        for (const auto& icon : icons)
            if (icon.size() != 64u) return false;
        return true;
    })) << person.WidgetDump();
    Screenshot("skill_icons");
    for (size_t a = 0; a < icons.size(); ++a)
        for (size_t b = a + 1; b < icons.size(); ++b)
            EXPECT_GE(apart(icons[a], icons[b]), 40) << learned[a] << "'s icon and " << learned[b] << "'s look alike";
}

}  // namespace
