// The draw board's pictures: the board opened through the manager's opener with its detail text, board
// and records, then the prize panel after a ten draw. They go to <build>/gallery/activities (skipped
// where no GLES 3 context opens).
#include <algorithm>
#include <cstdlib>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIWidget.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/draw/ActivityDetailWindow.h"
#include "windows/draw/DrawLayouts.h"
#include "windows/draw/DrawTexts.h"

namespace {

class DrawGalleryTest : public littlemaptest::LittleMapTest {
protected:
    // The layouts have to be registered before window 38 is opened, so the constructor does it
    // ahead of the test body.
    DrawGalleryTest() { RegisterDrawLayouts(); }
    void Command(int32_t mode, const std::string& text) { QueueCommand(19, mode, text); }
};

TEST_F(DrawGalleryTest, TheDrawBoardAndItsPrize) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        // Assigned through the returned reference before the board opens, so that the cells are
        // built with the stage's frame atlas in place.
        SpinnerCellHost::FrameAtlas() = stage.Atlas();
        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF, 0xDCDCDCFF};
        // Seventeen goods cover the sixteen slots and the centre's 2017. Icons repeat after eight
        // and qualities after five: i = 9 gives goods 2010, icon 102 and quality 5. Adding them
        // before the board opens means the cells find their goods already known.
        for (int i = 0; i < 17; ++i) {
            CacheIcon(101 + i % 8, colours[i % 8]);
            AddGoods(2001 + i, 101 + i % 8, 1 + i % 5, "Goods " + std::to_string(i + 1));
        }
        Post(0x1041);
        ASSERT_TRUE(OpenWithin(38, 30));
        Step();
        auto w = manager->WindowObject(38)->GetComponent<ActivityDetailWindow>();
        ASSERT_TRUE(w);
        Command(1, "p_1_0_0_coin_100:p_10_0_0_coin_900:t_0_0_3001_0_3002:s_0_0_" + std::string(draw_texts::ActionStateOpen) +
                       ":c_0_12:g_0_2017_1?");
        auto board = std::make_shared<KeyedTable>();
        board->Set(PayloadKey::Feature3FE1Text, Value::Text("tier2"));
        // Indexed by slot and used again for the prizes, so a prize shows the same count as its
        // cell on the ring. 15000 is there as a count above 9999, where CountText starts to
        // shorten.
        const int counts[16] = {1, 5, 20, 1, 3, 1, 50, 2, 1, 10, 1, 4, 1, 2, 15000, 1};
        for (int slot = 0; slot < 16; ++slot) {
            auto cell = std::make_shared<KeyedTable>();
            cell->Set(PayloadKey::FamilyA, Value::Int32(slot));
            cell->Set(PayloadKey::Feature3FE1B, Value::Int32(0));
            cell->Set(PayloadKey::Feature3FE1C, Value::Int32(2001 + slot));
            cell->Set(PayloadKey::Count, Value::Int32(counts[slot]));
            board->Set(std::to_string(slot), Value::Table(cell));
        }
        Queue(0x0807, Value::Table(board));
        Step();
        Command(2, "1_*Hero*->Dragon blade?");
        Command(2, "2_*Mira*->{c:ffcc33:}50 gold{/c}?");
        Command(2, "0_*Kai*->Swift boots?");
        // The records before this are only collected; the end line is what puts them on the board.
        Command(2, "0_end?");
        // Setting the slot does not move the light by itself; ShowHighlight brings the sprites
        // into line with it.
        w->CurrentSlot = 5;
        w->ShowHighlight();
        Frames(14);
        // What the board shows: sixteen ring cells, only the current slot lit, the stamp and the prices.
        ASSERT_EQ(w->Highlights.size(), 16u);
        for (int slot = 0; slot < 16; ++slot)
            EXPECT_EQ(w->Highlights[static_cast<size_t>(slot)]->spriteName() == draw_texts::HighlightSelected, slot == 5) << slot;
        EXPECT_EQ(w->RingCellObjects.size(), 16u);
        for (const auto& cell : w->RingCellObjects) EXPECT_TRUE(cell && cell->activeInHierarchy());
        // Before a draw the panel is kept out of sight by its scale, so the scale is checked and
        // not the active flag.
        EXPECT_LT(w->PrizePanel->transform()->localScale().x, 0.1f) << "no prize shown before a draw";
        EXPECT_TRUE(stage.Shoot("draw_ActivityDetailWindow", &error)) << error;

        // An announcement's toast comes at the foot of the screen while the board is open: the prices and
        // the buttons still read beside it, none of them under it.
        manager->OnMessage(0x1308, Value::Text("The meadow fair opens at dusk"));
        // Both parts are needed: back() may not be called on an empty list, and the newest entry
        // must hold a live object.
        ASSERT_TRUE(RunUntil([&] { return !manager->StackEntries.empty() && manager->StackEntries.back(); }, 30)) << "the toast";
        engine::Ref<engine::GameObject> toast = manager->StackEntries.back();
        Frames(14);
        ASSERT_TRUE(toast && toast->activeInHierarchy());
        EXPECT_TRUE(stage.Shoot("draw_ActivityDetailWindow_toast", &error)) << error;
        {
            // No frame is stepped between the two images, so whatever differs between them comes
            // from the toast and not from an animation that moved on.
            const std::vector<render::Color32> seen = stage.Capture().Read();
            const std::vector<render::Color32> bare = stage.ScreenWithout({toast.get()});
            const int width = stage.Capture().Screen()->Width(), height = stage.Capture().Screen()->Height();
            // The lambda below indexes both images by screen position without a check of its own,
            // so the sizes must match first.
            ASSERT_EQ(seen.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
            ASSERT_EQ(bare.size(), seen.size());
            // The pixels of the widget's drawn box where the screen differs from the screen without the toast.
            auto covered = [&](const UIWidget& w) {
                // Here w is the widget and hides the window of the same name outside. Its local
                // corners are carried to the screen, put in order and cut to the picture, since a
                // transform may swap them or push them over an edge.
                engine::Vector2 min, max;
                w.LocalCorners(min, max);
                const engine::Vector3 a = stage.Camera()->WorldToScreenPoint(w.transform()->TransformPoint({min.x, min.y, 0}));
                const engine::Vector3 b = stage.Camera()->WorldToScreenPoint(w.transform()->TransformPoint({max.x, max.y, 0}));
                int count = 0;
                for (int y = std::max(0, static_cast<int>(std::min(a.y, b.y))); y < std::min(height, static_cast<int>(std::max(a.y, b.y))); ++y)
                    for (int x = std::max(0, static_cast<int>(std::min(a.x, b.x))); x < std::min(width, static_cast<int>(std::max(a.x, b.x))); ++x) {
                        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                        // A pixel counts when its strongest colour channel differs by 12 or more:
                        // differences of 3, 11 and 5 are ignored, a single 12 is not. Alpha is not
                        // compared.
                        count += std::max({std::abs(seen[i].r - bare[i].r), std::abs(seen[i].g - bare[i].g), std::abs(seen[i].b - bare[i].b)}) >= 12;
                    }
                return count;
            };
            for (const char* part : {"DrawOnce/Price", "DrawOnce/CostIcon", "DrawOnce/Label", "DrawTen/Price", "DrawTen/CostIcon",
                                     "DrawTen/Label", "Storage/Label"}) {
                auto at = manager->WindowObject(38)->transform()->Find(std::string("Content/") + part);
                ASSERT_TRUE(at) << part;
                auto widget = at->gameObject()->GetComponent<UIWidget>();
                // A hidden widget would tell nothing about the toast, so it has to be on screen
                // before its pixels are counted.
                ASSERT_TRUE(widget && widget->gameObject()->activeInHierarchy()) << part;
                EXPECT_EQ(covered(*widget), 0) << "the toast lies over " << part;
            }
        }
        engine::Object::Destroy(toast);
        // The toast is destroyed by hand, so the manager's entry and its position are dropped
        // together. The two frames after that let it disappear before the prize is photographed.
        manager->StackEntries.clear();
        manager->StackEntryPositions.clear();
        Frames(2);

        auto result = std::make_shared<KeyedTable>();
        result->Set(PayloadKey::Feature3FE2A, Value::Int32(0));
        result->Set(PayloadKey::Name, Value::Text(""));
        result->Set(PayloadKey::Feature3FE2B, Value::Int32(2));
        const int won[10] = {0, 3, 5, 6, 8, 9, 11, 12, 14, 15};
        for (int i = 0; i < 10; ++i) {
            auto entry = std::make_shared<KeyedTable>();
            // The ids are those of the board's own cells, so the prize cells can use the icons and
            // names added at the start.
            entry->Set(PayloadKey::FamilyB, Value::Int32(2001 + won[i]));
            entry->Set(PayloadKey::Entry3470Text, Value::Text(""));
            entry->Set(PayloadKey::FamilyA, Value::Int32(won[i]));
            entry->Set(PayloadKey::Count, Value::Int32(counts[won[i]]));
            result->Set(std::to_string(i), Value::Table(entry));
        }
        Queue(0x0808, Value::Table(result));
        // Closing turns true once the prize is up, and up to 6 s are allowed for the flashes and
        // blinks. The second after that lets the panel grow to full size and stays well inside the
        // sixteen seconds before it closes by itself.
        for (int i = 0; i < 120 && !w->Closing; ++i) Step(0.05);
        Step(1.0);
        Frames(4);
        // The prize panel stands at full size with one cell per prize of the ten draw.
        ASSERT_TRUE(w->PrizePanel->activeInHierarchy());
        EXPECT_NEAR(w->PrizePanel->transform()->localScale().x, 1.0f, 0.01f);
        int shown = 0;
        // Only active children count, so a cell that exists but is hidden does not pass for a
        // prize on show.
        for (engine::Transform* child : w->ResultRoot->transform()->children()) shown += child->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 10);
        EXPECT_TRUE(stage.Shoot("draw_ActivityDetailWindow_prize", &error)) << error;
        manager->CloseCurrentWindow(true);
        Step();
    }
}

}  // namespace
