// The gift talk's task panel (window 65) as a person reads it: its frame holds the title, the words and
// the close button without a screen of nothing between them, however many lines the words take.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "tests/pops/PopsFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "windows/widgets/PopSeams.h"

namespace popstest {
namespace {

using Changed = ui::testing::ChangedBox;
using ui::testing::ChangedBetween;

// Parts are measured by what they draw, not by their widget sizes: the full picture is compared
// with one taken without the part, and the box around the changed pixels is its extent. Rows count
// downwards, so a smaller number is higher up.
TEST_F(PopsTest, TheGiftPanelsFrameHoldsItsWordsAndItsClose) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    // Where the stage cannot take pictures the test is skipped with the reason, not failed.
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    const std::string demo = "{giftpack}A parcel from the Elder: three loaves and a map of the forest road.";
    // Four copies with spaces between them need more lines than one copy, so the same limits are
    // tried on a short and a long text.
    const std::string longer = demo + " " + demo + " " + demo + " " + demo;
    for (const std::string& words : {demo, longer}) {
        SCOPED_TRACE(words.size());
        PopSeams::Talk().DialogueText = words;
        auto window = BuildWindowLayout("TaskPanelWindow", root->transform());
        ASSERT_TRUE(window);
        Frames(3);
        std::string error;
        EXPECT_TRUE(stage.Shoot(words == demo ? "TaskPanelWindow_words" : "TaskPanelWindow_long", &error)) << error;
        // Read once, before a part is left out, so that the four boxes are compared with the same
        // full picture.
        const std::vector<render::Color32> screen = stage.Capture().Read();
        auto box = [&](const char* path) {
            auto found = window->transform()->Find(path);
            // A path that is not found gives an empty box, which the drawn() assertion below turns
            // into a failure before its numbers are used.
            return found ? ChangedBetween(screen, stage.ScreenWithout({found->gameObject()})) : Changed{};
        };
        const Changed frame = box("Body"), title = box("Title"), text = box("Words"), close = box("Close");
        ASSERT_TRUE(frame.drawn() && title.drawn() && text.drawn() && close.drawn());
        for (const Changed* part : {&title, &text, &close})
            EXPECT_TRUE(part->top >= frame.top && part->bottom <= frame.bottom && part->left >= frame.left && part->right <= frame.right)
                << "inside the frame";
        EXPECT_LT(text.top, close.top) << "the words stand over the close button";
        // Limits the empty space: if the words end at row 300, the button may start at row 340 at
        // the latest.
        EXPECT_LE(close.top - text.bottom, 40) << "the words end at row " << text.bottom << ", the close button starts at row " << close.top;
        EXPECT_LE(frame.bottom - close.bottom, 30) << "the frame ends under its close button";
        // The first panel has to be gone before the second is built, or both would stand in the
        // next picture.
        engine::Object::Destroy(window);
        Frames(2);
    }
    PopSeams::Talk() = {};
}

}  // namespace
}  // namespace popstest
