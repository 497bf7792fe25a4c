// The welcome screen as a new role meets it: opened by its road (window 50 at its place under the login
// root), its frame and its words stand in the middle of the screen.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Transform.h"
#include "tests/mount/MountFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/mount/OverlayComponents.h"

namespace mounttest {
namespace {

constexpr int Width = 800;

// The leftmost and rightmost columns where two pictures of the screen differ ({-1, -1} where none does).
std::pair<int, int> ChangedColumns(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b) {
    std::pair<int, int> columns{-1, -1};
    if (a.size() != b.size()) return columns;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].r == b[i].r && a[i].g == b[i].g && a[i].b == b[i].b) continue;
        const int x = static_cast<int>(i % Width);
        if (columns.first < 0 || x < columns.first) columns.first = x;
        columns.second = std::max(columns.second, x);
    }
    return columns;
}

using WelcomePlaceTest = MountTest;

TEST_F(WelcomePlaceTest, TheWelcomeScreenStandsInTheMiddleOfTheScreen) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    // A new role entering the game is greeted by it.
    Post(0x3100, Value::Bool(false));
    ASSERT_TRUE(OpenWithin(50, 20));
    Frames(20);
    auto window = manager->WindowObject(50);
    ASSERT_TRUE(window && window->GetComponent<WelcomeScreen>());
    std::string error;
    EXPECT_TRUE(stage.Shoot("WelcomeScreen_road", &error)) << error;
    const std::vector<render::Color32> screen = stage.Capture().Read();
    std::vector<std::pair<const char*, engine::GameObject*>> parts;
    for (auto& t : window->transform()->children())
        if (t->gameObject()->name().rfind("WelcomePicture", 0) == 0) parts.emplace_back("the frame", t->gameObject());
    for (const char* path : {"Panel2/Greeting", "Panel2/Name", "Panel3/Hint"})
        if (auto found = window->transform()->Find(path)) parts.emplace_back(path, found->gameObject());
    ASSERT_EQ(parts.size(), 4u) << "the frame and the three lines are there";
    for (const auto& [what, object] : parts) {
        const auto columns = ChangedColumns(screen, stage.ScreenWithout({object}));
        ASSERT_GE(columns.first, 0) << what << " is drawn";
        const float middle = (columns.first + columns.second) / 2.0f;
        EXPECT_NEAR(middle, Width / 2.0f, 4) << what << " spans columns " << columns.first << " to " << columns.second;
    }
}

}  // namespace
}  // namespace mounttest
