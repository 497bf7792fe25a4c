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
#include "tests/screencheck/ScreenCheck.h"
#include "core/GameGlobals.h"
#include "platform/engine/Transform.h"
#include "windows/shortcut/ShortcutSlot.h"

namespace screencheck {
namespace {

using HudOverMap = MapScreenTest;

struct Count {
    int looked = 0, differ = 0;
};
// The pixels inside `box`, `inset` in from its edges, and how many of them differ by more than `by`
// (the sum over red, green and blue) between two pictures of the screen.
Count Differ(const Box& box, int inset, const std::vector<render::Color32>& one, const std::vector<render::Color32>& other, int by) {
    Count n;
    for (int y = static_cast<int>(box.top) + inset; y < static_cast<int>(box.bottom) - inset; ++y)
        for (int x = static_cast<int>(box.left) + inset; x < static_cast<int>(box.right) - inset; ++x) {
            if (x < 0 || x >= 800 || y < 0 || y >= 480) continue;
            const size_t at = static_cast<size_t>(479 - y) * 800 + static_cast<size_t>(x);
            const render::Color32 a = one[at], b = other[at];
            ++n.looked;
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > by) ++n.differ;
        }
    return n;
}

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
        const Count n = Differ(back->box, 8, withMap, withoutMap, 6);
        EXPECT_GT(n.looked, 1000) << back->box.Text();
        EXPECT_EQ(n.differ, 0) << "the map shows through " << n.differ << " of " << n.looked << " pixels inside " << back->box.Text();
    }
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "hud_over_map_backs.png");
}

// An empty slot of the shortcut wheel draws its rim only: the map and the figures' name plates show
// through its middle (the wolf's name plate lay under an empty slot's dark face), and the screen check
// finds no label of the map hidden under it.
TEST_F(HudOverMap, AnEmptyShortcutSlotShowsTheMapThroughItsMiddle) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    if (!capture || !capture->Ready()) GTEST_SKIP() << "no picture";
    LiveFrames(2);
    std::vector<std::string> empties;
    for (const auto& slot : engine::GameObject::FindObjectsOfType<ShortcutSlot>())
        if (slot && slot->gameObject()->activeInHierarchy() && slot->Kind == 0 && slot->Id == 0)
            empties.push_back(slot->transform()->parent()->gameObject()->name() + "/" + slot->gameObject()->name());
    ASSERT_FALSE(empties.empty()) << "the demo world's wheel has empty slots";
    const std::vector<DrawnWidget> drawn = AllDrawn();
    // The screen with the interface drawn, then with the map alone.
    const std::vector<render::Color32> withHud = capture->Read();
    UiCamera()->SetEnabled(false);
    LiveFrames(1);
    const std::vector<render::Color32> mapAlone = capture->Read();
    UiCamera()->SetEnabled(true);
    LiveFrames(1);
    ASSERT_EQ(withHud.size(), 800u * 480u);
    ASSERT_EQ(mapAlone.size(), withHud.size());
    for (const std::string& slot : empties) {
        SCOPED_TRACE(slot);
        const auto frame = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnWidget& d) { return d.path.ends_with(slot + "/Frame"); });
        ASSERT_NE(frame, drawn.end()) << "the empty slot's rim is drawn";
        // Inside the rim, the map as it is drawn alone.
        const Count n = Differ(frame->box, 10, withHud, mapAlone, 12);
        EXPECT_GT(n.looked, 300) << frame->box.Text();
        EXPECT_LT(n.differ, n.looked / 10) << "the slot hides the map at " << n.differ << " of " << n.looked << " pixels inside " << frame->box.Text();
    }
    for (const Finding& f : CheckWorldLabels(*engine::Camera::main(), "map", *GameGlobals::WorldRoot, scene.uiRoot.get(), UiCamera()))
        for (const std::string& slot : empties) EXPECT_EQ(f.what.find(slot + "/"), std::string::npos) << f.Text();
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "hud_over_map_empty_slots.png");
}

}  // namespace
}  // namespace screencheck
