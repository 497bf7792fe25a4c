// The fixed skill table and the skill labels.
#include <gtest/gtest.h>

#include "tasks/PlayerContext.h"

namespace {

// Looks the static skill table up by row and profession, by label and by row id. The label map has
// to be filled before its size is read; no player or session takes part.
TEST(PlayerContext, RowsApplyByProfessionAndEveryRowHasALabel) {
    PlayerContext::FillLabelMap();
    PlayerContext::FillLabelMap();  // a second fill adds nothing and raises nothing
    EXPECT_EQ(PlayerContext::LabelMap.size(), 39u);
    struct Case {
        int32_t id, profession;
        bool applies;
    };
    // Row 100 suits professions 100 and 101 but not 103, and row 800 suits 102 but not 0.
    const Case cases[] = {{100, 100, true}, {100, 101, true}, {800, 102, true}, {105, 100, true},  {105, 101, false},
                          {405, 101, true}, {405, 102, false}, {505, 102, true}, {505, 100, false}, {100, 103, false},
                          {800, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(PlayerContext::AppliesTo(c.id, c.profession), c.applies) << c.id << " " << c.profession;
    for (const auto& row : PlayerContext::SkillTable) {
        EXPECT_FALSE(PlayerContext::Label(row[0]).empty()) << row[0];
        const int label = static_cast<int>(PlayerContext::Label(row[0]).size());
        EXPECT_TRUE(label >= 2 && label <= 5) << row[0];
    }
    // Stops the test on null, since the next line dereferences the row.
    ASSERT_NE(PlayerContext::FindRow(401), nullptr);
    EXPECT_EQ((*PlayerContext::FindRow(401))[0], 401);
    EXPECT_EQ(PlayerContext::FindRow(999), nullptr);
}

}  // namespace
