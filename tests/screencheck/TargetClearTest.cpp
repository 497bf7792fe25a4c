// The target panel on the map screen, with the demo world's message lines over the map and the
// characters' name plates: a tapped figure's panel hides none of those words.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIPanel.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "windows/target/TargetPanel.h"

namespace {

using e2e::ScreenText;

// The guide and the countdown banner held (each comes by the clock over whatever is looked at); the
// message lines come as the demo world sends them.
class TargetClearTest : public e2e::RoadSteps {
protected:
    TargetClearTest() : RoadSteps(HoldTheGuideAndBanner()) {}

    static bool IsLine(const ScreenText& t) { return t.path.find("/MessagePanel/Lines/") != std::string::npos; }
    // A name plate over a figure: drawn with the map, not with the interface.
    static bool IsPlate(const ScreenText& t) { return t.path.rfind("/UI Root", 0) != 0; }
    // The words of the lines and plates that lie under the target panel.
    std::vector<std::string> Hidden() const {
        std::vector<std::string> hidden;
        for (const auto& t : person.VisibleTexts()) {
            if (t.text.empty() || !(IsLine(t) || IsPlate(t))) continue;
            const std::string over = person.CoveredBy(t);
            if (over.find("TargetPanel") != std::string::npos) hidden.push_back("\"" + t.text + "\" under " + over);
        }
        return hidden;
    }
};

TEST_F(TargetClearTest, ATappedFiguresPanelHidesNoLineNorNamePlate) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const auto lineCount = [&] {
        size_t n = 0;
        for (const auto& t : person.VisibleTexts()) n += IsLine(t) && !t.text.empty();
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return lineCount() >= 2; })) << "the demo world's lines\n" << person.ScreenDump();
    std::optional<e2e::ScreenPoint> aldo;
    ASSERT_TRUE(RunUntil([&] {
        const auto plate = person.FindText("Aldo");
        if (!plate || plate->text != "Aldo") return false;
        aldo = e2e::ScreenPoint{plate->centre.x, plate->centre.y + 40};
        return !person.OverInterface(*aldo);
    })) << "Aldo in sight\n" << person.ScreenDump();
    person.Click(*aldo);
    auto panels = engine::GameObject::FindObjectsOfType<TargetPanel>();
    ASSERT_FALSE(panels.empty());
    TargetPanel& target = *panels[0];
    ASSERT_TRUE(RunUntil([&] { return target.Panel && target.Panel->alpha() >= 1 && !target.Fading && person.Shows("Actions"); }))
        << "the panel drawn whole\n" << person.ScreenDump();
    Screenshot("target_clear_lines_and_plates");
    size_t plates = 0;
    for (const auto& t : person.VisibleTexts()) plates += IsPlate(t) && !t.text.empty();
    EXPECT_GE(plates, 3u) << person.ScreenDump();
    EXPECT_GE(lineCount(), 1u) << person.ScreenDump();
    // The panel stands clear of every control of the heads-up display and of the bars at the foot.
    const auto panel = person.DrawnBox("/UI Root/TargetPanel(Clone)/Root/Back");
    ASSERT_TRUE(panel) << person.WidgetDump();
    for (const auto& area : person.TouchAreas()) {
        if (area.path.find("TargetPanel") != std::string::npos || ComesAndGoes(area.path)) continue;
        if (const auto drawn = person.DrawnBox(area.path)) {
            EXPECT_FALSE(e2e::Meet(*panel, *drawn)) << "the panel " << e2e::Text(*panel) << " over " << area.path << " " << e2e::Text(*drawn);
        }
    }
    for (const char* bar : {"/UI Root/HudPieces/PlayerBarPanel(Clone)/Progress/Back", "/UI Root/HudPieces/PlayerBarPanel(Clone)/PoolB/Back"}) {
        const auto drawn = person.DrawnBox(bar);
        ASSERT_TRUE(drawn) << bar << "\n" << person.WidgetDump();
        EXPECT_FALSE(e2e::Meet(*panel, *drawn)) << "the panel " << e2e::Text(*panel) << " over " << bar << " " << e2e::Text(*drawn);
    }
    // As the lines rise and new ones come, a second and a half on.
    for (int look = 0; look < 3; ++look) {
        for (const std::string& h : Hidden()) ADD_FAILURE() << h << "\n" << person.ScreenDump();
        Wait(15);
    }
}

}  // namespace
