// The storage window built from its layout: the grid, drags with their thresholds, drops on occupied
// slots, position updates, take-out and the expand dialog, each checked at the requests sent.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "protocol/IntegerTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/ui/TipPictureCheck.h"
#include "windows/storage/StorageWindow.h"
#include "windows/widgets/AvatarPreview.h"

namespace storagetest {
namespace {

class StorageWindowTest : public StorageTest {
protected:
    void SetUp() override {
        CacheIcon(21);
        AddGoods(20001, 21, 2, "Herb");
        AddGoods(20002, 21, 3, "Ore");
    }
    void Open() {
        window = Build("StorageWindow");
        storage = window->GetComponent<StorageWindow>();
        Step();
        storage->OpenStorage();
        Frames(3);
    }
    // Drags cell 0 by (dx, dy) and lets go.
    void Drag(float dx, float dy) {
        auto& cell = storage->ItemCells.at(0);
        cell->OnPress(true);
        const auto p = cell->transform()->localPosition();
        cell->transform()->SetLocalPosition({p.x + dx, p.y + dy, -4});
        cell->Dragged = true;
        cell->OnPress(false);
    }
    engine::Ref<engine::GameObject> window;
    engine::Ref<StorageWindow> storage;
};

TEST_F(StorageWindowTest, FortyNineCellsWithoutExtraSlots) {
    Own(1000, 20001, 5);
    Own(1047, 20002);
    Own(1048, 20002);  // beyond the 48 storage slots: not shown
    Own(3, 20001);     // in the bag
    Open();
    EXPECT_EQ(storage->SlotCount, 49);
    EXPECT_EQ(storage->SlotCells.size(), 49u);
    EXPECT_EQ(storage->SlotCells.back()->name(), "Slot48") << "the last cell buys slots";
    EXPECT_EQ(storage->SlotCells[47]->transform()->localPosition(), engine::Vector3(-200 + 390, 191.4f - 1430, -1));
    ASSERT_EQ(storage->ItemCells.size(), 2u);
    EXPECT_EQ(storage->SlotTable[0].occupant, 0);
    EXPECT_EQ(storage->SlotTable[47].occupant, 1);
    EXPECT_TRUE(storage->ItemCells[0]->CountLabel->gameObject()->activeSelf());
    EXPECT_EQ(storage->ItemCells[0]->CountLabel->text(), "5");
    EXPECT_FALSE(storage->ItemCells[1]->CountLabel->gameObject()->activeSelf());
    EXPECT_TRUE(storage->ItemCells[0]->Icon->material()) << "the icon file is cached";

    // A server that claims a million extra slots still gets a grid of the table's 1000 rows.
    StorageWindow::ExtraSlots() = [] { return 1000000; };
    storage->OnSizeChanged();
    EXPECT_EQ(storage->SlotCount, StorageWindow::TableRows);
    StorageWindow::ExtraSlots() = nullptr;
}

// Bought slots add rows below the layout's area: drops from the bag and drags on those rows count as
// inside the storage.
TEST_F(StorageWindowTest, TheStorageAreaGrowsWithBoughtRows) {
    StorageWindow::ExtraSlots() = [] { return 20; };  // 69 slots: 18 rows
    Own(1000 + 60, 20001);
    Open();
    ASSERT_EQ(storage->SlotCount, 69);
    ASSERT_EQ(storage->ItemCells.size(), 1u);
    const auto slot64 = window->transform()->InverseTransformPoint(storage->SlotCells[64]->transform()->position());
    EXPECT_TRUE(storage->AcceptDrop(slot64.x, slot64.y, 20002, 5)) << "a bag drop on row 17";
    EXPECT_EQ(Sent(0x3620, {5, 1000}), 1) << "lands in the first free slot";
    Drag(130, 0);  // slot 60 one column right: still inside, so it moves
    EXPECT_EQ(Sent(0x3620, {1060, 1061}), 1);
    StorageWindow::ExtraSlots() = nullptr;
}

TEST_F(StorageWindowTest, DragsMoveByColumnsPastTheThreshold) {
    struct Case {
        float dx, dy;
        int32_t target;  // -1: back to its place, nothing sent
    };
    const Case cases[] = {{64, 0, -1}, {65, 0, 1}, {195, 0, 2}, {-65, 0, -1}, {0, -65, 4}, {65, -195, 9}, {0, 65, -1}};
    Own(1000, 20001);
    Open();
    for (const Case& c : cases) {
        const auto before = storage->ItemCells[0]->transform()->localPosition();
        Drag(c.dx, c.dy);
        if (c.target < 0) {
            EXPECT_EQ(SentAny(0x3620), 0) << c.dx << "," << c.dy;
            Frames(8, 0.05);
            EXPECT_EQ(storage->ItemCells[0]->transform()->localPosition(), before) << "slides back";
        } else {
            EXPECT_EQ(Sent(0x3620, {1000, 1000 + c.target}), 1) << c.dx << "," << c.dy;
            EXPECT_EQ(storage->ItemCells[0]->transform()->localPosition(), StorageWindow::SlotPlace(c.target, -4));
            EXPECT_EQ(storage->SlotTable[static_cast<size_t>(c.target)].occupant, 0);
            EXPECT_EQ(storage->SlotTable[0].occupant, -1);
            // The server's answer moves the goods; the cell follows it.
            Disown(1000);
            Own(1000 + c.target, 20001);
            storage->OnPositionChanged(1000);
            storage->OnPositionChanged(1000 + c.target);
            Disown(1000 + c.target);
            Own(1000, 20001);
            storage->OnPositionChanged(1000 + c.target);
            storage->OnPositionChanged(1000);
            std::lock_guard lock(packets.mutex);
            packets.sent.clear();
        }
    }
}

TEST_F(StorageWindowTest, ADropOnAnOccupiedSlotTweensBackInAFifthOfASecond) {
    Own(1000, 20001);
    Own(1001, 20002);
    Open();
    const auto start = storage->ItemCells[0]->transform()->localPosition();
    Drag(65, 0);
    EXPECT_EQ(SentAny(0x3620), 0);
    Frames(2, 0.05);
    const auto midway = storage->ItemCells[0]->transform()->localPosition();
    EXPECT_GT(midway.x, start.x + 1) << "still on its way back";
    Frames(3, 0.05);
    EXPECT_EQ(storage->ItemCells[0]->transform()->localPosition(), start) << "back after 0.2 s";
}

TEST_F(StorageWindowTest, APositionUpdateFreesTheSlotAndRenumbersWithoutGaps) {
    Own(1000, 20001);
    Own(1001, 20002);
    Own(1002, 20001);
    Open();
    Disown(1001);
    storage->OnPositionChanged(1001);
    ASSERT_EQ(storage->ItemCells.size(), 2u);
    EXPECT_EQ(storage->SlotTable[1].occupant, -1);
    EXPECT_EQ(storage->SlotTable[2].occupant, 1);
    EXPECT_EQ(storage->ItemCells[1]->Index, 1);
    EXPECT_EQ(storage->ItemCells[1]->gameObject()->name(), std::string(StorageWindow::CellNamePrefix) + "1");
    storage->OnPositionChanged(5000);  // not a storage position: nothing changes
    storage->OnPositionChanged(1998);  // beyond the grid
    EXPECT_EQ(storage->ItemCells.size(), 2u);
}

TEST_F(StorageWindowTest, TakeOutFindsAFreeBagPlaceOrShowsTheNotice) {
    Own(1003, 20002);
    for (int32_t p = 0; p < 49; ++p)
        if (p != 7) Own(p, 20001);
    Open();
    storage->OnCellTapped(engine::Ref<engine::GameObject>(storage->ItemCells[0]->gameObject()));
    EXPECT_TRUE(storage->Detail->gameObject()->activeSelf());
    EXPECT_FALSE(storage->DetailLabel->text().empty());
    storage->TakeOut();
    EXPECT_EQ(Sent(0x3620, {1003, 7}), 1);

    Own(7, 20001);
    storage->TakeOut();
    EXPECT_TRUE(Noticed(std::string(StorageWindow::BagFullNotice)));
    EXPECT_EQ(SentAny(0x3620), 1) << "nothing sent with a full bag";

    // The goods moved meanwhile (renumbered cells): take-out goes by the goods' place, not the cell.
    Disown(7);
    Disown(1003);
    Own(1004, 20002);
    storage->OnPositionChanged(1003);
    storage->OnPositionChanged(1004);
    storage->TakeOut();
    EXPECT_EQ(SentAny(0x3620), 1);
}

TEST_F(StorageWindowTest, ExpandSendsOnlyAPositiveCount) {
    Open();
    storage->OpenExpand();
    EXPECT_TRUE(storage->ExpandDialog->activeSelf());
    storage->ExpandInput->SetText("3");
    Frames(4);
    EXPECT_EQ(storage->ExpandPrice->text(), "600");
    storage->ConfirmExpand();
    EXPECT_EQ(Sent(0x3B00, {3}), 1);
    EXPECT_FALSE(storage->ExpandDialog->activeSelf());
    for (const char* typed : {"0", "-2", "abc", ""}) {
        storage->OpenExpand();
        storage->ExpandInput->SetText(typed);
        storage->ConfirmExpand();
    }
    EXPECT_EQ(SentAny(0x3B00), 1) << "no request for a count below 1";
}

TEST_F(StorageWindowTest, BagDropsLandInTheFirstFreeSlot) {
    Own(1000, 20001);
    Open();
    const auto inside = window->transform()->InverseTransformPoint(storage->ItemCells[0]->transform()->position());
    EXPECT_FALSE(storage->AcceptDrop(inside.x, inside.y, 0, 5)) << "no goods";
    EXPECT_TRUE(storage->AcceptDrop(inside.x, inside.y, 20002, 5));
    EXPECT_EQ(Sent(0x3620, {5, 1001}), 1);
    EXPECT_FALSE(storage->AcceptDrop(-900, 0, 20002, 5)) << "outside the storage";
    storage->Close();
    EXPECT_TRUE(manager->Posted_(StorageWindow::ClosedEvent));
    EXPECT_FALSE(storage->AcceptDrop(inside.x, inside.y, 20002, 5)) << "a closed storage takes nothing";
    storage->OpenStorage();
    Frames(3);
    EXPECT_EQ(storage->ItemCells.size(), 1u) << "opened again, it shows the goods again";
    EXPECT_EQ(storage->SlotCells.size(), 49u);
}

}  // namespace
}  // namespace storagetest

namespace storagetest {
namespace {

// The roads of the running client: the storage bag (window 46) opens the grid, the manager's position
// updates reach it, and the popup hears its icon notices.
TEST_F(StorageTest, TheStorageBagOpensTheGridAndTheManagerForwardsItsUpdates) {
    CacheIcon(21);
    AddGoods(20001, 21, 2, "Herb");
    Own(1002, 20001);
    auto window = Build("StorageWindow");
    auto storage = window->GetComponent<StorageWindow>();
    Step();
    EXPECT_FALSE(storage->Content->activeSelf()) << "hidden until the storage bag opens";
    Post(0x1101);
    ASSERT_TRUE(OpenWithin(46, 20));
    Frames(3);
    EXPECT_TRUE(storage->Content->activeSelf());
    ASSERT_EQ(storage->ItemCells.size(), 1u);

    Own(1005, 20001);
    auto table = std::make_shared<IntegerTable>();
    table->Set(PayloadKey::ItemPosition, 1005);
    Queue(0x0400, Value::IntTable(table));
    Step();
    EXPECT_EQ(storage->ItemCells.size(), 2u) << "the server's update reached the grid";
    EXPECT_EQ(storage->SlotTable[5].occupant, 1);
}

}  // namespace
}  // namespace storagetest

namespace storagetest {
namespace {

// The detail tip of a tapped storage cell shows the goods' picture inside its frame, clear of its edge,
// the words beside it (it stood on the frame's top-left edge).
TEST_F(StorageWindowTest, TheDetailTipsPictureStandsInsideItsFrame) {
    CacheIcon(101, 0x6ED264FF);
    AddGoods(30001, 101, 3, "Goods 3");
    Own(1003, 30001);
    Open();
    storage->OnCellTapped(engine::Ref<engine::GameObject>(storage->ItemCells[0]->gameObject()));
    Frames(14);
    ASSERT_TRUE(storage->Detail && storage->Detail->MainFrame);
    ASSERT_TRUE(storage->Detail->MainFrame->Picture && storage->Detail->MainFrame->Picture->gameObject()->activeInHierarchy()) << "the picture shows";
    EXPECT_EQ(ui::testing::TipPictureFaults(*storage->Detail->MainFrame), "");
}

}  // namespace
}  // namespace storagetest
