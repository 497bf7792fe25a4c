// The welcome screen as a new role meets it: opened by its road (window 50 at its place under the login
// root), its frame and its words stand in the middle of the screen.
#include <utility>
#include <vector>

#include "platform/engine/Transform.h"
#include "tests/mount/MountFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "windows/mount/OverlayComponents.h"

namespace mounttest {
namespace {

constexpr int Width = 800;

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
        const auto at = ui::testing::ChangedBetween(screen, stage.ScreenWithout({object}));
        ASSERT_TRUE(at.drawn()) << what << " is drawn";
        EXPECT_NEAR(at.middleX(), Width / 2.0f, 4) << what << " spans columns " << at.left << " to " << at.right;
    }
}

// A new role's record may come after its welcome: the greeting names it once it is known, not
// "Welcome back," over nothing.
TEST_F(WelcomePlaceTest, TheWelcomeNamesARoleWhoseRecordComesLater) {
    session->GetPlayer()->Name = "";
    Post(0x3100, Value::Bool(false));
    ASSERT_TRUE(OpenWithin(50, 20));
    auto screen = manager->WindowObject(50)->GetComponent<WelcomeScreen>();
    ASSERT_TRUE(screen && screen->NameLabel);
    Frames(2);
    EXPECT_EQ(screen->NameLabel->text(), "");
    session->GetPlayer()->Name = "Wren";
    Frames(2);
    EXPECT_EQ(screen->NameLabel->text(), "Wren");
}

}  // namespace
}  // namespace mounttest
