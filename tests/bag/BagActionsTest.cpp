// The bag's actions end in requests: split, sell, use, discard, moves, the container query, purchase of
// places, a cell dragged to another place or out of the grid, goods dropped from another window; and
// the refusals that send nothing.
#include "platform/engine/Physics.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "protocol/records/InterPlayer.h"
#include "ui/HudSeams.h"
#include "tests/bag/BagFixture.h"
#include "windows/bag/BagLayouts.h"
#include "windows/storage/StorageWindow.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/bag/CooldownFill.h"

namespace bagtest {
namespace {

// Plays the user's part on an open bag window and checks the requests that leave it. A test puts
// records into the session, opens the window, selects goods through Tap or moves a cell through
// DropBy, calls the button handlers and reads the sent packets back by opcode. Most actions work
// on the goods selected last, so Tap has to come before them. No server answers here: the records
// stay as they were until a test changes them itself.
class BagActionsTest : public BagTest {
protected:
    BagActionsTest() {
        AddGoods(20001, 11, 2, 300);
        AddGoods(10001, 12, 1, 30);
    }
    // Opens the tip for the goods at a position (what a tap does), which selects them.
    void Tap(BagWindow& bag, int position) {
        EquipSpr* cell = CellAt(bag, position);
        ASSERT_TRUE(cell) << position;
        bag.ShowItemTip(cell->gameObject());
    }
    // The cell moved by (dx, dy) from its place and released there.
    void DropBy(BagWindow& bag, int position, float dx, float dy) {
        EquipSpr* cell = CellAt(bag, position);
        ASSERT_TRUE(cell) << position;
        // EndDrag is told the offset but the cell must also lie where a real drag would have left
        // it, so it is moved first. The first component passed is the cell's index among the live
        // cells, not its bag position.
        const engine::Vector3 at = cell->transform()->localPosition();
        cell->transform()->SetLocalPosition({at.x + dx, at.y + dy, at.z});
        bag.EndDrag({static_cast<float>(cell->DragHandle->Index), dx, dy, 1});
    }
};

TEST_F(BagActionsTest, ASplitOfTwoGoesAtOnceAndOfThreeThroughTheDialog) {
    AddRecord(3, 20001, 1);
    AddRecord(4, 20001, 2);
    AddRecord(5, 20001, 3);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    for (int position : {3, 4}) {  // stacks of one and two: no dialog, one split of one
        ClearSent();
        Tap(*bag, position);
        bag->OnSplitClicked();
        EXPECT_FALSE(bag->SplitDialog->activeSelf()) << position;
        // The two fields are the position and the units to split off, so even a stack of one sends
        // a split of one.
        EXPECT_EQ(Sent(0x3FE8, 2), (std::vector<std::vector<int32_t>>{{position, 1}})) << position;
    }

    ClearSent();
    Tap(*bag, 5);
    bag->OnSplitClicked();
    ASSERT_TRUE(bag->SplitDialog->activeSelf());
    EXPECT_EQ(bag->SplitQuantity, 1);
    EXPECT_EQ(SentCount(0x3FE8), 0u);
    // From a stack of three the quantity goes from 1 to 2 and the second press leaves it there,
    // because 3 would empty the source place.
    bag->SplitMore();
    bag->SplitMore();  // the stack keeps at least one
    Step();
    EXPECT_EQ(bag->SplitQuantity, 2);
    EXPECT_EQ(bag->SplitQuantityLabel->text(), "2");
    bag->OnSplitConfirmed();
    EXPECT_EQ(Sent(0x3FE8, 2), (std::vector<std::vector<int32_t>>{{5, 2}}));
    EXPECT_FALSE(bag->SplitDialog->activeSelf());
    EXPECT_EQ(bag->SplitQuantity, 0);
}

TEST_F(BagActionsTest, SellingFiveUnitsSendsFiveSales) {
    AddRecord(7, 20001, 5);
    BagWindow* bag = OpenBag(66, EnvelopeData(Value::UInt32(77)));
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->ShopId, 77u);
    Tap(*bag, 7);
    bag->OpenSell();
    // Six presses on a stack of five show that the quantity stops at the stack's size.
    for (int i = 0; i < 6; ++i) bag->SellMore();
    Step();
    EXPECT_EQ(bag->SellQuantity, 5);
    EXPECT_EQ(bag->SellPriceLabel->text(), "500");  // 300 / 3 a unit, no scale on an item without one
    bag->OnSellConfirmed();
    // A sale request carries shop, position and goods id but no quantity, so five units need five
    // equal packets.
    const auto sales = Sent(0x3440, 3);
    ASSERT_EQ(sales.size(), 5u);
    for (const auto& s : sales) EXPECT_EQ(s, (std::vector<int32_t>{77, 7, 20001}));
    EXPECT_FALSE(bag->SellDialog->activeSelf());
}

TEST_F(BagActionsTest, TheUnitPriceIsAThirdScaledByTheRecordAndNeverBelowOne) {
    struct Case {
        int32_t goodsId, price, remaining, capacity, unit;
    };
    // A price of 300 gives 100 a unit, and 50 of 100 remaining halves that to 50. The second row
    // would give 10 if its goods were scaled, and a price of 2 divides to 0 and is raised to 1.
    const Case cases[] = {
        {10001, 2, 0, 0, 1},        // below 3: one a unit
        {10001, 300, 10, 100, 100},  // not an item id: no scale
        {20001, 300, 50, 100, 50},   // scaled by remaining / capacity
        {20001, 300, 50, 0, 100},    // no divisor: the unscaled price
        {20001, 300, 0, 100, 1},     // scaled to nothing: still one
    };
    for (const Case& c : cases) {
        InterStatRecord record;
        record.GoodsId = c.goodsId;
        record.Remaining = c.remaining;
        record.Capacity = c.capacity;
        InterGoodsTemplate goods;
        goods.Price = c.price;
        EXPECT_EQ(BagWindow::UnitPrice(record, goods), c.unit) << c.goodsId << " " << c.price << " " << c.capacity;
    }
}

TEST_F(BagActionsTest, UsingOneOfAStackKeepsTheTipOnce) {
    AddRecord(2, 20001, 3);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    Tap(*bag, 2);
    bag->OnUseClicked();
    EXPECT_TRUE(bag->KeepTipOnce);
    // Three fields are read, but only the position and the goods id are compared.
    const auto uses = Sent(0x3600, 3);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0][0], 2);
    EXPECT_EQ(uses[0][1], 20001);
}

TEST_F(BagActionsTest, DraggingMovesOnlyOntoAFreePlaceOfTheContainer) {
    AddRecord(3, 20001);
    AddRecord(14, 20001);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    struct Case {
        const char* what;
        float dx, dy;
        int sentTo;  // -1: refused
    };
    // Places are 104 apart and ten to a row, with y falling downwards. From place 3, one step
    // right is 4 and one row down is 3 + 10 = 13, while both together reach 14, which is taken.
    // Three steps left, 312, would be place 0, so 350 ends before the grid. An offset of 30 and 20
    // stays under half a step, 52, and counts as no move.
    const Case cases[] = {
        {"less than half a cell", 30, 20, -1},
        {"one cell right", 104, 0, 4},
        {"one row down", 0, -104, 13},
        {"onto the occupied place", 104, -104, -1},
        {"before the first place", -350, 0, -1},
    };
    for (const Case& c : cases) {
        ClearSent();
        // The home point comes from the slot table and not from the cell, which may still be
        // displaced.
        const engine::Vector3 home = Place(*bag, 3);
        DropBy(*bag, 3, c.dx, c.dy);
        const auto moves = Sent(0x3620, 2);
        if (c.sentTo < 0) {
            EXPECT_TRUE(moves.empty()) << c.what;
            // A refused cell slides back over several frames, so its place is compared after a
            // second's worth of them and with a tolerance.
            Frames(30);
            EXPECT_NEAR(CellAt(*bag, 3)->transform()->localPosition().x, home.x, 0.5f) << c.what << ": it slid back";
            EXPECT_NEAR(CellAt(*bag, 3)->transform()->localPosition().y, home.y, 0.5f) << c.what;
        } else {
            EXPECT_EQ(moves, (std::vector<std::vector<int32_t>>{{3, c.sentTo}})) << c.what;
            // The server has not answered: the window puts everything back as the goods table says.
            bag->Open(3);
        }
    }
}

TEST_F(BagActionsTest, TheStorageGridsPlaceBeyondTheStorageSlidesBack) {
    AddRecord(1047, 20001);
    BagWindow* bag = OpenBag(46);
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->Capacity, 49);
    // Storage positions start at 1000, so the cell at 1047 lies on place 47. The grid has a place
    // 48, but without extra slots the storage ends at 1047, and the target has to be checked
    // against the storage as well as the grid.
    DropBy(*bag, 1047, 104, 0);  // onto place 48: position 1048 is no storage position
    EXPECT_EQ(SentCount(0x3620), 0u);
}

TEST_F(BagActionsTest, GoodsDraggedOutAreThrownAwayOnlyWhenNotBoundAndConfirmed) {
    AddRecord(1, 20001, 1, 1);  // bound
    AddRecord(2, 20001, 1, 0);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    // An offset of -900 is far below the last row, so the drop counts as out of the grid and not
    // as a move to another place.
    DropBy(*bag, 1, 0, -900);
    EXPECT_EQ(Notices(BagWindow::BoundNotice), 1);
    EXPECT_FALSE(bag->DiscardConfirm->activeSelf());
    EXPECT_NEAR(CellAt(*bag, 1)->transform()->localPosition().y, Place(*bag, 1).y, 0.01f) << "put back at once";

    DropBy(*bag, 2, 0, -900);
    ASSERT_TRUE(bag->DiscardConfirm->activeSelf());
    EXPECT_TRUE(bag->Modal);
    // The dragged cell's collider stays off while the question is open, so the cell cannot be
    // pressed again until it is answered.
    EXPECT_FALSE(CellAt(*bag, 2)->gameObject()->GetComponent<engine::Collider>()->enabled());
    bag->OnContainerClicked();  // nothing while a confirmation is open
    EXPECT_EQ(SentCount(0x3650), 0u);
    bag->OnDiscardConfirmed();
    EXPECT_EQ(Sent(0x3630, 2), (std::vector<std::vector<int32_t>>{{2, 20001}}));
    EXPECT_FALSE(bag->Modal);
    EXPECT_TRUE(CellAt(*bag, 2)->gameObject()->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(SentCount(0x3620), 0u);
}

class SpyBar : public ShortcutBarBase {
public:
    bool takes = true;
    std::vector<std::array<int32_t, 3>> offered;
    // Records what was offered and answers with the takes flag, so a test can play a bar that
    // accepts the goods or one that refuses them. The drop point is ignored.
    bool CastSkillAt(float, float, float, int32_t id, int32_t kind, int32_t position) override {
        offered.push_back({id, kind, position});
        return takes;
    }
};

TEST_F(BagActionsTest, EquipmentDraggedOutIsOfferedToTheShortcutBarFirst) {
    auto bar = engine::GameObject::Create("Bar")->AddComponent<SpyBar>();
    manager->ShortcutBarRef = engine::Ref<ShortcutBarBase>(bar.get());
    AddRecord(8, 10001);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    DropBy(*bag, 8, 0, -900);
    ASSERT_EQ(bar->offered.size(), 1u);
    EXPECT_EQ(bar->offered[0], (std::array<int32_t, 3>{10001, BagWindow::ShopGoodsEntryKind, 8}));
    EXPECT_FALSE(bag->DiscardConfirm->activeSelf()) << "the bar took them";
    // A refusal by the bar lets the drop go on to the discard question, as for goods that are no
    // equipment.
    bar->takes = false;
    DropBy(*bag, 8, 0, -900);
    EXPECT_TRUE(bag->DiscardConfirm->activeSelf());
}

TEST_F(BagActionsTest, GoodsDroppedOnAFullBagSayItAndSendNothing) {
    // Positions 0 to 48 are all the places of the bag, so no free one is left.
    for (int p = 0; p < 49; ++p) AddRecord(p, 20001);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    bag->ScrollTo(0, 0, 20001, 1005);
    EXPECT_EQ(Notices(BagWindow::BagFullNotice), 1);
    EXPECT_EQ(SentCount(0x3620), 0u);
    {
        auto player = session->GetPlayer();
        // The bag's records are changed under the player's monitor, and the block ends the lock
        // before the window is told to rebuild position 17.
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(17);
    }
    bag->Open(17);
    bag->ScrollTo(0, 0, 20001, 1005);
    EXPECT_EQ(Sent(0x3620, 2), (std::vector<std::vector<int32_t>>{{1005, 17}}));
    // A drop point outside the window's area is ignored even though a request to place 17 was
    // possible a moment ago; the count stays at one.
    bag->ScrollTo(5000, 0, 20001, 1006);  // outside the bag area
    EXPECT_EQ(SentCount(0x3620), 1u);
}

TEST_F(BagActionsTest, StorageGoodsLetGoBesideTheStorageReachTheOpenBag) {
    AddRecord(0, 20001);
    ConnectStorageToBag(engine::Ref<MainUiManager>(manager.get()));
    EXPECT_FALSE(StorageWindow::BagDrop()(0, 0, 20002, 1003)) << "no bag window open";
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    const auto at = bag->transform()->localPosition();
    // The drop point is the window's own position, which lies inside its area. Place 0 is taken,
    // so the goods from 1003 go to place 1.
    EXPECT_TRUE(StorageWindow::BagDrop()(at.x, at.y, 20002, 1003));
    EXPECT_EQ(Sent(0x3620, 2), (std::vector<std::vector<int32_t>>{{1003, 1}}));
    // These hooks belong to StorageWindow and not to the fixture, so they would outlast this test
    // and still refer to its manager.
    StorageWindow::BagDrop() = nullptr;
    StorageWindow::ExtraSlots() = nullptr;
}

TEST_F(BagActionsTest, MovesBetweenBagAndStorageTakeTheFirstFreePosition) {
    AddRecord(6, 20001);
    // Positions 1000 to 1047 are the 48 storage places there are without extra slots, so the
    // storage is full.
    for (int p = 1000; p < 1048; ++p) AddRecord(p, 20001);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    Tap(*bag, 6);
    bag->OnMoveToStorageClicked();
    EXPECT_EQ(Notices(BagWindow::StorageFullNotice), 1);
    EXPECT_EQ(SentCount(0x3620), 0u);
    // Two extra slots move the end of the storage from 1047 to 1049, which makes 1048 the first
    // free position.
    session->GetPlayer()->Value108 = 2;
    bag->OnMoveToStorageClicked();
    EXPECT_EQ(Sent(0x3620, 2), (std::vector<std::vector<int32_t>>{{6, 1048}}));
    ClearSent();
    // The same goods are still selected, so the request starts from 6 again and names 0, the first
    // free bag place.
    bag->OnMoveToBagClicked();
    EXPECT_EQ(Sent(0x3620, 2), (std::vector<std::vector<int32_t>>{{6, 0}}));
}

TEST_F(BagActionsTest, PurchaseAndContainerButtons) {
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    bag->OpenPurchase();
    EXPECT_EQ(bag->PurchaseInput->text(), BagWindow::PurchaseDefaultText);
    // The cost is worked out from the text as frames run, at 200 a place: 12 places cost 2400.
    bag->PurchaseInput->SetText("12");
    Frames(8);
    EXPECT_EQ(bag->PurchaseCostLabel->text(), "2400");
    // Text that does not start with a digit counts as 0 as a whole; the 1 after the letter is not
    // picked out.
    bag->PurchaseInput->SetText("x1");
    Frames(8);
    EXPECT_EQ(bag->PurchaseAmount, 0);
    EXPECT_EQ(bag->PurchaseCostLabel->text(), "0");
    bag->PurchaseInput->SetText("3");
    Frames(8);
    bag->OnPurchaseConfirmed();
    EXPECT_EQ(Sent(0x3B00, 1), (std::vector<std::vector<int32_t>>{{3}}));
    EXPECT_FALSE(bag->PurchasePanel->activeSelf());

    bag->OnContainerClicked();
    EXPECT_EQ(Sent(0x3650, 1), (std::vector<std::vector<int32_t>>{{2}}));
    ASSERT_TRUE(bag->ContainerCooldown);
    EXPECT_TRUE(bag->ContainerCooldown->Running);
    // Sixty frames are two seconds at the thirty a second these tests run at, enough for the
    // cooldown to end.
    Frames(60);
    EXPECT_FALSE(bag->ContainerCooldown->Running);
}

}  // namespace
}  // namespace bagtest
