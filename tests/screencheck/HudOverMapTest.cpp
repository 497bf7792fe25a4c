// The heads-up display over the demo world's map, read off the screen's pixels: what stands behind a
// panel of the display does not show through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/screencheck/MapScreenFixture.h"

namespace screencheck {
namespace {

using HudOverMap = MapScreenTest;

// The panels at the left of the map hide the map behind their backs: a figure walking under the task
// panel showed through it (its back drawn at four fifths), as one would under the status panel. The
// screen inside each back is the same with the map drawn and with it taken away.
TEST_F(HudOverMap, ThePanelsBacksHideTheMapBehindThem) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    if (!capture || !capture->Ready()) GTEST_SKIP() << "no picture";
    struct Case {
        const char* what;
        const char* back;
    };
    const Case cases[] = {
        {"the task panel", "/UI Root/TaskSidePanel(Clone)/Fold/Panel/Back"},
        {"the status panel", "/UI Root/HudPieces/TargetActionPanel/Root/Back"},
    };
    LiveFrames(2);
    const std::vector<DrawnWidget> drawn = AllDrawn();
    const std::vector<render::Color32> withMap = capture->Read();
    std::vector<engine::Camera*> mapCameras;
    for (engine::Camera* camera : engine::Camera::allCameras())
        if (camera != UiCamera()) mapCameras.push_back(camera);
    ASSERT_FALSE(mapCameras.empty()) << "the map's camera";
    for (engine::Camera* camera : mapCameras) camera->SetEnabled(false);
    LiveFrames(1);
    const std::vector<render::Color32> withoutMap = capture->Read();
    for (engine::Camera* camera : mapCameras) camera->SetEnabled(true);
    ASSERT_EQ(withMap.size(), 800u * 480u);
    ASSERT_EQ(withoutMap.size(), withMap.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto back = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnWidget& d) { return d.path == c.back; });
        ASSERT_NE(back, drawn.end()) << c.back << " is drawn";
        // Inside the border, where only the back and its own words and marks draw.
        constexpr int inset = 8;
        int through = 0, looked = 0;
        for (int y = static_cast<int>(back->box.top) + inset; y < static_cast<int>(back->box.bottom) - inset; ++y)
            for (int x = static_cast<int>(back->box.left) + inset; x < static_cast<int>(back->box.right) - inset; ++x) {
                if (x < 0 || x >= 800 || y < 0 || y >= 480) continue;
                const size_t at = static_cast<size_t>(479 - y) * 800 + static_cast<size_t>(x);
                const render::Color32 a = withMap[at], b = withoutMap[at];
                ++looked;
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6) ++through;
            }
        EXPECT_GT(looked, 1000) << back->box.Text();
        EXPECT_EQ(through, 0) << "the map shows through " << through << " of " << looked << " pixels inside " << back->box.Text();
    }
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "hud_over_map_backs.png");
}

}  // namespace
}  // namespace screencheck
