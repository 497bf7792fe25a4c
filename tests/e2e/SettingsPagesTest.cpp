// The settings window's pages as a person reads them: each switch's word stands just right of its box,
// each value's name just left of its field and its unit just right of it, and the words of a column line
// up on the side that faces it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"

namespace {

class SettingsPagesTest : public e2e::RoadSteps {
protected:
    SettingsPagesTest() : RoadSteps(HoldTheGuideAndBanner()) {}
};

TEST_F(SettingsPagesTest, EachWordStandsBesideItsBoxOrFieldInItsColumn) {
    EnterTheMap();
    UnfoldTheBar();
    Press("Bar/MapButton");
    ASSERT_TRUE(UntilShown("Auto play")) << "the settings window";
    const std::string pages = "/UI Root/Frame/SystemMenuWindow(Clone)/Content/Pages/";
    for (const char* tab : {"Auto play", "Display", "Sound"}) {
        ASSERT_TRUE(person.ClickText(tab)) << tab;
        Wait(10);
        Screenshot(std::string("settings_") + tab);
        // A switch's word stands after its box, a value's name before its field; the left edges of
        // the boxes and fields name the columns, whose words share the edge that faces them.
        std::map<std::pair<bool, int>, std::vector<std::pair<std::string, float>>> columns;
        int units = 0;
        for (const e2e::ScreenText& t : person.VisibleTexts()) {
            if (t.path.rfind(pages, 0) != 0) continue;
            // A unit ("%", "s") stands right after the value it qualifies.
            const std::string name = t.path.substr(t.path.rfind('/') + 1);
            if (name == "FirstUnit" || name == "SecondUnit") {
                const auto value = person.DrawnBox(t.path.substr(0, t.path.size() - 4) + "/Back");
                ASSERT_TRUE(value) << t.path;
                const float left = t.centre.x - t.width / 2;
                EXPECT_GE(left, value->right) << "\"" << t.text << "\" on its value " << t.path;
                EXPECT_LE(left, value->right + 8) << "\"" << t.text << "\" stands apart from its value " << t.path;
                ++units;
                continue;
            }
            if (t.path.size() < 8 || t.path.compare(t.path.size() - 8, 8, "/Caption") != 0) continue;
            const std::string row = t.path.substr(0, t.path.size() - 8);
            const float left = t.centre.x - t.width / 2, right = t.centre.x + t.width / 2;
            if (const auto box = person.DrawnBox(row + "/Box")) {
                EXPECT_GE(left, box->right) << "\"" << t.text << "\" on its box (" << tab << ")";
                EXPECT_LE(left, box->right + 16) << "\"" << t.text << "\" stands off its box (" << tab << ")";
                columns[{true, static_cast<int>(std::lround(box->left))}].push_back({t.text, left});
            } else if (const auto field = person.DrawnBox(row + "/First/Back")) {
                EXPECT_LE(right, field->left) << "\"" << t.text << "\" on its field (" << tab << ")";
                EXPECT_GE(right, field->left - 16) << "\"" << t.text << "\" stands off its field (" << tab << ")";
                columns[{false, static_cast<int>(std::lround(field->left))}].push_back({t.text, right});
            }
        }
        EXPECT_FALSE(columns.empty()) << tab << "\n" << person.ScreenDump();
        // The thresholds in percent, the pauses in seconds.
        if (std::string(tab) == "Auto play") {
            EXPECT_EQ(units, 10) << person.ScreenDump();
        }
        for (const auto& [column, words] : columns)
            for (const auto& [text, edge] : words)
                EXPECT_NEAR(edge, words.front().second, 1.5f) << "\"" << text << "\" off the column of \"" << words.front().first << "\" ("
                                                              << tab << ")";
    }
}

}  // namespace
