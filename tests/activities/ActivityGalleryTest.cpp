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
    // A new entry's turning mark is a shine about a star, beside its "NEW": it stood as an empty ring.
    for (int32_t id : {120, 126}) {
        SCOPED_TRACE("entry " + std::to_string(id));
        auto item = Item(window, id);
        ASSERT_TRUE(item && item->SpinMark);
        auto star = item->SpinMark->transform()->Find("Star");
        ASSERT_TRUE(star) << "the picture inside the ring";
        const auto screen = stage.Capture().Read();
        const auto ring = ui::testing::ChangedBetween(screen, stage.ScreenWithout({item->SpinMark.get()}));
        const auto picture = ui::testing::ChangedBetween(screen, stage.ScreenWithout({star->gameObject()}));
        ASSERT_TRUE(ring.drawn() && picture.drawn());
        EXPECT_TRUE(ring.left < picture.left && ring.right > picture.right && ring.top < picture.top && ring.bottom > picture.bottom)
            << "the ring at " << ring.left << "," << ring.top << " to " << ring.right << "," << ring.bottom << ", the star at " << picture.left << ","
            << picture.top << " to " << picture.right << "," << picture.bottom;
        EXPECT_GT((picture.right - picture.left) * 2, ring.right - ring.left) << "a star that fills the ring's middle";
    }
}

}  // namespace
}  // namespace activitytest
