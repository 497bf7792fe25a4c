// The activity window's picture: every offer placed, two marked as new, the timed activity counting
// down and the pending count on its badge. Written to <build>/gallery/activities (skipped where no
// GLES 3 context opens).
#include "tests/activities/ActivityFixture.h"
#include "tests/support/ui/GalleryStage.h"

namespace activitytest {
namespace {

using ActivityGalleryTest = ActivityTest;

TEST_F(ActivityGalleryTest, TheActivityWindowWithOffersMarksAndTheCountdown) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    std::vector<int32_t> all(ActivityWindow::AcceptedIds.begin(), ActivityWindow::AcceptedIds.end());
    Offer(all);
    Timed(112, NowSeconds(), 754);
    LittleMap::ShortcutCountText = [] { return std::string("3"); };
    for (int32_t id : {120, 126}) Queue(0x1001, Marker(id));
    Step();
    auto window = Open();
    ASSERT_TRUE(window);
    Frames(16);
    ASSERT_TRUE(Marked(window, 120));
    std::string error;
    EXPECT_TRUE(stage.Shoot("activity_ActivityWindow", &error)) << error;
}

}  // namespace
}  // namespace activitytest
