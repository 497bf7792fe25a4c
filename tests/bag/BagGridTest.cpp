// The grid of the four bag windows: the slot table and its backgrounds per container, the cells of the
// goods at their places, count labels, one position rebuilt on a goods change, the filter and the
// shows and hides other windows ask for.
#include "platform/render/Material.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "protocol/records/InterPlayer.h"
#include "tests/bag/BagFixture.h"
#include "windows/widgets/BagCellDragHandle.h"

namespace bagtest {
namespace {

using BagGridTest = BagTest;

// Checks how the bag window turns the session's records into cells on a grid. Each row of the slot
// table holds the index of its cell in the live list, or -1 for a free place, followed by the
// place's coordinates. The tests follow that link through a full build, the rebuild of one
// position with the help of the pool, the filter's packing and the count changes asked for by
// other windows. Records put in before the window opens are laid out at once; later changes need
// Open with the position.
TEST_F(BagGridTest, TheLayoutBuildsWithEveryPathItsBehaviourNeeds) {
    std::string error;
    auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "BagWindow.json"), "BagWindow.json", &error);
    ASSERT_TRUE(layout) << error;
    auto window = layout->Build(&error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->GetComponent<BagWindow>());
}

TEST_F(BagGridTest, EachContainerHasItsPlacesAndTheLastPlaceObject) {
    struct Case {
        int window;
        int32_t extraSlots;
        int capacity;
        int rows;
        int mode;
    };
    // Only the storage window grows with the extra slots: 49 + 3 = 52 places. Rows are filled by
    // tens and rounded up, so 49 places take 5 rows, 52 take 6 and 359 take 36.
    const Case cases[] = {{4, 0, 49, 5, 0}, {66, 0, 49, 5, 1}, {46, 3, 52, 6, 2}, {15, 0, 359, 36, 3}};
    for (const Case& c : cases) {
        // The value must be set before the window opens, because the grid is built for the
        // capacity found at that moment.
        session->GetPlayer()->Value108 = c.extraSlots;
        BagWindow* bag = OpenBag(c.window);
        ASSERT_TRUE(bag) << c.window;
        EXPECT_EQ(bag->Mode, c.mode);
        EXPECT_EQ(bag->Capacity, c.capacity) << c.window;
        EXPECT_EQ(bag->Rows, c.rows) << c.window;
        // One background more than the capacity: the extra one is the last-place object checked
        // below.
        ASSERT_EQ(static_cast<int>(bag->Backgrounds.size()), c.capacity + 1) << c.window;
        // The last object is the last-place one, at the place after the grid's own places.
        auto& last = bag->Backgrounds.back();
        EXPECT_NE(last->transform()->Find("Plus"), nullptr) << c.window;
        const engine::Vector3 at = last->transform()->localPosition();
        // For a capacity of 49 the column is 9 and the row 4, so x is -468 + 936 = 468 and y is
        // 203.4 - 416 = -212.6.
        EXPECT_FLOAT_EQ(at.x, -468.0f + static_cast<float>(c.capacity % 10) * 104.0f) << c.window;
        EXPECT_FLOAT_EQ(at.y, 203.4f - static_cast<float>(c.capacity / 10) * 104.0f) << c.window;
        EXPECT_EQ(last->transform()->localScale(), (engine::Vector3{98, 98, 1}));
        EXPECT_TRUE(bag->LiveCells.empty());
        // Each window is removed before the next one opens, so no cells or backgrounds carry over
        // between the rows of the table.
        manager->DestroyWindow(c.window, false);
        Step();
    }
}

TEST_F(BagGridTest, GoodsLieAtTheirPlacesWithCountsFromTwo) {
    AddGoods(20001, 11, 3);
    AddGoods(20002, 12, 5);
    CacheIcon(11);
    AddRecord(3, 20001, 1);
    AddRecord(10, 20002, 2);
    AddRecord(40, 20001, 7);
    AddRecord(48, 20002, 1);
    AddRecord(1003, 20001, 4);  // in the storage: not the bag's
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    // Five records are in the session, but the one at 1003 belongs to the storage and gets no cell
    // here.
    ASSERT_EQ(bag->LiveCells.size(), 4u);
    struct Case {
        int position;
        bool label;
        const char* text;
    };
    // A single unit shows no label at all rather than a "1".
    for (const Case& c : {Case{3, false, ""}, Case{10, true, "2"}, Case{40, true, "7"}, Case{48, false, ""}}) {
        EquipSpr* cell = CellAt(*bag, c.position);
        ASSERT_TRUE(cell) << c.position;
        EXPECT_EQ(cell->transform()->localPosition(), Place(*bag, c.position)) << c.position;
        EXPECT_EQ(cell->CountLabel->gameObject()->activeSelf(), c.label) << c.position;
        if (c.label) {
            EXPECT_EQ(cell->CountLabel->text(), c.text);
        }
        EXPECT_EQ(cell->transform()->localScale(), (engine::Vector3{90, 90, 1}));
    }
    // Places name their cells; the free places stay free.
    const int index = static_cast<int>(bag->SlotTable[10][0]);
    // The first column of the slot table is an index into LiveCells, so the way from a place to
    // its record goes through both.
    EXPECT_EQ(bag->LiveCells[static_cast<size_t>(index)]->Record->Position, 10);
    EXPECT_EQ(bag->SlotTable[11][0], -1);
    // One material per icon number: the two cells of icon 11 share it; icon 12 is not cached yet.
    ASSERT_TRUE(CellAt(*bag, 3)->Icon->material());
    EXPECT_EQ(CellAt(*bag, 3)->Icon->material(), CellAt(*bag, 40)->Icon->material());
    EXPECT_FALSE(CellAt(*bag, 10)->Icon->material());
    // A picture that is not there yet leaves no entry in the cache, so only icon 11 is counted.
    EXPECT_EQ(bag->MaterialCache.size(), 1u);
    // The late icon fills every cell that shows it.
    CacheIcon(12);
    bag->OnIconReady("icons/00012.png");
    EXPECT_TRUE(CellAt(*bag, 10)->Icon->material());
    EXPECT_EQ(CellAt(*bag, 10)->Icon->material(), CellAt(*bag, 48)->Icon->material());
}

TEST_F(BagGridTest, AChangedPositionRebuildsOnlyThatCellFromThePool) {
    AddGoods(20001, 11);
    AddRecord(3, 20001, 1);
    AddRecord(10, 20001, 1);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    EquipSpr* kept = CellAt(*bag, 10);
    {
        auto player = session->GetPlayer();
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(3);
    }
    bag->Open(3);
    EXPECT_EQ(bag->LiveCells.size(), 1u);
    // The removed cell is kept in the pool for reuse and not destroyed.
    EXPECT_EQ(bag->Pool.size(), 1u);
    EXPECT_EQ(bag->SlotTable[3][0], -1);
    EXPECT_EQ(CellAt(*bag, 10), kept);
    // The live list closes up after the removal, so the kept cell moves from index 1 to 0. Its
    // handle and its name have to follow, because a drop reports the cell by that index.
    EXPECT_EQ(kept->DragHandle->Index, 0);
    EXPECT_EQ(kept->gameObject()->name(), "Cell0");
    AddRecord(22, 20001, 3);
    bag->Open(22);
    ASSERT_EQ(bag->LiveCells.size(), 2u);
    EXPECT_TRUE(bag->Pool.empty()) << "the pooled cell is taken first";
    EquipSpr* added = CellAt(*bag, 22);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->transform()->localPosition(), Place(*bag, 22));
    EXPECT_EQ(added->CountLabel->text(), "3");
    // The new cell is appended behind the kept one, so its place refers to index 1.
    EXPECT_EQ(static_cast<int>(bag->SlotTable[22][0]), 1);
}

TEST_F(BagGridTest, TheFixedListFilterPacksItsCellsFromTheFirstPlace) {
    AddGoods(20005, 11);
    AddGoods(10042, 12);
    AddGoods(10050, 13);
    AddRecord(3, 20005);
    AddRecord(10, 10042);
    AddRecord(40, 10050);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    // Filter 2 lets goods 10042 and 10050 through and hides 20005. The two cells that remain leave
    // places 10 and 40 for places 0 and 1, in their old order.
    bag->Filter = 2;
    bag->ApplyFilter();
    EXPECT_FALSE(CellAt(*bag, 3)->gameObject()->activeSelf());
    EXPECT_EQ(CellAt(*bag, 10)->transform()->localPosition(), Place(*bag, 0));
    EXPECT_EQ(CellAt(*bag, 40)->transform()->localPosition(), Place(*bag, 1));
    EXPECT_EQ(bag->VisibleCells.size(), 2u);
}

TEST_F(BagGridTest, OtherWindowsHideAndShowCountsOfACell) {
    AddGoods(20001, 11);
    AddRecord(5, 20001, 4);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    EquipSpr* cell = CellAt(*bag, 5);
    // The second argument is the number of units to leave out of the count: 4 - 1 shows 3. Leaving
    // out all four hides the cell, and SelectSlot brings back the cell with its full count.
    bag->SelectSlotWithCount(5, 1);
    EXPECT_EQ(cell->CountLabel->text(), "3");
    bag->SelectSlotWithCount(5, 4);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    bag->SelectSlot(5);
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_EQ(cell->CountLabel->text(), "4");
}

TEST_F(BagGridTest, TheBalancesFollowThePlayer) {
    auto player = session->GetPlayer();
    player->CurrencyA = 11;
    player->CurrencyB = 22;
    player->CurrencyC = 33;
    player->CurrencyD = 44;
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->BalanceLabels.size(), 4u);
    EXPECT_EQ(bag->BalanceLabels[0]->text(), "11");
    EXPECT_EQ(bag->BalanceLabels[3]->text(), "44");
    // The labels are refreshed as frames run, so a changed balance shows after one step without
    // opening the window again.
    player->CurrencyB = 5;
    Step();
    EXPECT_EQ(bag->BalanceLabels[1]->text(), "5");
}

}  // namespace
}  // namespace bagtest
