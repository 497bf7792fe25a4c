// The gift talk's task panel (window 65) as a person reads it: its frame holds the title, the words and
// the close button without a screen of nothing between them, however many lines the words take.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "tests/pops/PopsFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/widgets/PopSeams.h"

namespace popstest {
namespace {

constexpr int Width = 800, Height = 480;

struct Changed {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool drawn() const { return left >= 0; }
};
// Where two pictures of the screen differ, in pixels from the top left.
Changed ChangedBox(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b) {
    Changed box;
    if (a.size() != b.size()) return box;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].r == b[i].r && a[i].g == b[i].g && a[i].b == b[i].b) continue;
        const int x = static_cast<int>(i % Width), y = Height - 1 - static_cast<int>(i / Width);
        if (!box.drawn()) box = {x, y, x, y};
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
    return box;
}

TEST_F(PopsTest, TheGiftPanelsFrameHoldsItsWordsAndItsClose) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    const std::string demo = "{giftpack}A parcel from the Elder: three loaves and a map of the forest road.";
    const std::string longer = demo + " " + demo + " " + demo + " " + demo;
    for (const std::string& words : {demo, longer}) {
        SCOPED_TRACE(words.size());
        PopSeams::Talk().DialogueText = words;
        auto window = BuildWindowLayout("TaskPanelWindow", root->transform());
        ASSERT_TRUE(window);
        Frames(3);
        std::string error;
        EXPECT_TRUE(stage.Shoot(words == demo ? "TaskPanelWindow_words" : "TaskPanelWindow_long", &error)) << error;
        const std::vector<render::Color32> screen = stage.Capture().Read();
        auto box = [&](const char* path) {
            auto found = window->transform()->Find(path);
            return found ? ChangedBox(screen, stage.ScreenWithout({found->gameObject()})) : Changed{};
        };
        const Changed frame = box("Body"), title = box("Title"), text = box("Words"), close = box("Close");
        ASSERT_TRUE(frame.drawn() && title.drawn() && text.drawn() && close.drawn());
        for (const Changed* part : {&title, &text, &close})
            EXPECT_TRUE(part->top >= frame.top && part->bottom <= frame.bottom && part->left >= frame.left && part->right <= frame.right)
                << "inside the frame";
        EXPECT_LT(text.top, close.top) << "the words stand over the close button";
        EXPECT_LE(close.top - text.bottom, 40) << "the words end at row " << text.bottom << ", the close button starts at row " << close.top;
        EXPECT_LE(frame.bottom - close.bottom, 30) << "the frame ends under its close button";
        engine::Object::Destroy(window);
        Frames(2);
    }
    PopSeams::Talk() = {};
}

}  // namespace
}  // namespace popstest
