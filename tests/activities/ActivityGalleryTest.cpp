// The activity window's picture: every offer placed, two marked as new, the timed activity counting
// down and the pending count on its badge. Written to <build>/gallery/activities (skipped where no
// GLES 3 context opens).
#include "tests/activities/ActivityFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"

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
    // A new entry's turning mark rings its picture (it stood alone in the corner, an empty ring).
    for (int32_t id : {120, 126}) {
        SCOPED_TRACE("entry " + std::to_string(id));
        auto item = Item(window, id);
        ASSERT_TRUE(item && item->SpinMark);
        auto icon = item->transform()->Find("Icon");
        ASSERT_TRUE(icon);
        const auto screen = stage.Capture().Read();
        const auto ring = ui::testing::ChangedBetween(screen, stage.ScreenWithout({item->SpinMark.get()}));
        const auto picture = ui::testing::ChangedBetween(screen, stage.ScreenWithout({icon->gameObject()}));
        ASSERT_TRUE(ring.drawn() && picture.drawn());
        EXPECT_NEAR(ring.middleX(), picture.middleX(), 3) << "around the picture";
        EXPECT_NEAR((ring.top + ring.bottom) / 2.0f, (picture.top + picture.bottom) / 2.0f, 3);
        EXPECT_TRUE(ring.left < picture.left && ring.right > picture.right && ring.top < picture.top && ring.bottom > picture.bottom)
            << "the ring at " << ring.left << "," << ring.top << " to " << ring.right << "," << ring.bottom << ", the picture at " << picture.left << ","
            << picture.top << " to " << picture.right << "," << picture.bottom;
    }
}

}  // namespace
}  // namespace activitytest
