// The trading panel, its sell dialog and its quantity price panel: cell placement, purchases against
// the balances, the repair, list entries that cannot be bought, and a sale reached from the bag opened
// to sell (window 66), one request per unit.
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "protocol/IntegerTable.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/StaticTextTable.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "tests/trade/TradeFixture.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/pops/ChatPanels.h"
#include "windows/trade/BagItemActionDialog.h"
#include "windows/trade/CostActionPanel.h"
#include "windows/trade/QuantityPricePanel.h"
#include "windows/widgets/AvatarPreview.h"

namespace tradetest {
namespace {

// Builds the trading panel from its prefab, or lets goods taken from the bag open it, then works
// it through its methods and checks the requests that were sent. AddTrader puts the goods on the
// session's map, where OpenCharacterShop finds them by id; list mode reads the player's own goods
// instead. Tests run frames between opening the panel and counting its cells. Those that come from
// the bag fetch the panel through the static CostActionPanel::Current.
class TradePanelTest : public TradeTest {
protected:
    // A trading character on the map with its goods.
    void AddTrader(uint32_t id, const std::vector<Offer>& offers) {
        auto map = session->MapInfo.Get();
        if (!map) {
            map = std::make_shared<InterMapInfo>();
            session->MapInfo.Set(map);
        }
        auto character = std::make_shared<InterCharacter>();
        character->Id = id;
        for (const Offer& o : offers) character->GoodsList.push_back(Entry(o));
        // The table is written under the map's monitor, and its key is the id as text, so 501 goes
        // in as "501".
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set(std::to_string(id), character);
    }
    CostActionPanel* OpenShop(uint32_t id) {
        auto prefab = LoadPanelPrefab({}, CostActionPanel::ObjectName);
        if (!prefab) return nullptr;
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*prefab);
        object->transform()->SetParent(upperRoot->transform(), false);
        auto panel = object->GetComponent<CostActionPanel>();
        panel->OpenCharacterShop(id);
        Frames(4);
        return panel.get();
    }
    void Type(CostActionPanel& panel, const char* count) { panel.Detail->QuantityInput->SetText(count); }
};

TEST(TradePanelPlaces, CellsFillTheirSlotsRowRow) {
    using M = CostActionPanel::Mode;
    EXPECT_EQ(CostActionPanel::CellPlace(0, 0, M::Character), (engine::Vector3{-330, 157, -1}));
    // Slot 7 is back at the left edge, one row lower: 157 - 200 = -43 in character mode and 157 -
    // 210 = -53 in list mode.
    EXPECT_EQ(CostActionPanel::CellPlace(7, 0, M::Character), (engine::Vector3{-330, -43, -1}));
    EXPECT_EQ(CostActionPanel::CellPlace(7, 0, M::List), (engine::Vector3{-330, -53, -1}));
    EXPECT_EQ(CostActionPanel::FrameCount(14), 15);
    EXPECT_EQ(CostActionPanel::FrameCount(15), 17);
    // Entries stand 150 apart both ways, five to a row, so entry 5 returns to x -300 with y 157 -
    // 150 = 7. The second argument is the depth.
    EXPECT_EQ(BagItemActionDialog::GridPlace(5, -2), (engine::Vector3{-300, 7, -2})) << "the sixth entry starts a row";
}

TEST_F(TradePanelTest, TheTradersGoodsTakeTheirPlacesAndBuyAgainstTheirBalance) {
    AddGoods(20001, 11, 1, 30, "Sword");
    AddGoods(20002, 12, 1, 30, "Shield");
    AddTrader(501, {{0, 20001, 0, 25, 0, 4}, {1, 20002, 2, 8, 0, 5}, {7, 20001, 3, 40}});
    CostActionPanel* panel = OpenShop(501);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Cells.size(), 3u);
    EXPECT_EQ(panel->Frames.size(), 15u);
    EXPECT_EQ(panel->Cells[0]->transform()->localPosition(), (engine::Vector3{-330, 157, -1}));
    EXPECT_EQ(panel->Cells[1]->transform()->localPosition(), (engine::Vector3{-165, 157, -1}));
    // Cells holds the goods without gaps, but the slot sets the place and the name: index 2 is
    // slot 7.
    EXPECT_EQ(panel->Cells[2]->transform()->localPosition(), (engine::Vector3{-330, -43, -1}));
    EXPECT_EQ(panel->Cells[2]->gameObject()->name(), "Goods7");
    EXPECT_EQ(panel->Cells[1]->PriceLabel->text(), "8" + std::string(CostActionPanel::CurrencyTexts[2]));

    // Kind 2 is paid from CurrencyD: 2 x 8 = 16 is just covered, while 3 x 8 = 24 is refused with
    // the notice of that kind and sends nothing.
    SetBalances(100, 0, 0, 16);
    ClearSent();
    panel->SelectGoods(panel->Cells[1]);
    panel->OpenQuantity();
    EXPECT_TRUE(panel->Detail->QuantityBox->activeSelf());
    Type(*panel, "2");  // 16 tokens, exactly what is held
    panel->ConfirmQuantity();
    EXPECT_EQ(Sent(0x3430, 6), (std::vector<std::vector<int32_t>>{{501, 0, 1, 5, 20002, 2}}));
    EXPECT_FALSE(panel->Detail->QuantityBox->activeSelf());
    panel->OpenQuantity();
    Type(*panel, "3");
    panel->ConfirmQuantity();
    EXPECT_EQ(Notices(CostActionPanel::ShortNotices[2]), 1);
    EXPECT_EQ(Sent(0x3430, 6).size(), 1u);
    // Nothing below one unit, at most 99.
    for (const char* typed : {"0", "-4", "x"}) {
        Type(*panel, typed);
        panel->ConfirmQuantity();
        panel->Buy();
    }
    panel->SelectGoods(panel->Cells[0]);
    Type(*panel, "500");
    panel->Buy();
    EXPECT_EQ(Sent(0x3430, 6), (std::vector<std::vector<int32_t>>{{501, 0, 1, 5, 20002, 2}, {501, 0, 0, 4, 20001, 99}}));
}

TEST_F(TradePanelTest, TheRepairCostsWhatIsWornDown) {
    AddGoods(20001, 11, 1, 90, "Sword");
    AddTrader(501, {});
    struct Case {
        int position, capacity, remaining;
    };
    for (const Case& c : {Case{-4, 100, 50}, Case{-6, 100, 0}, Case{2, 100, 100}, Case{-62, 100, 50}}) {
        auto record = AddRecord(c.position, 20001);
        record->Capacity = c.capacity;
        record->Remaining = c.remaining;
    }
    CostActionPanel* panel = OpenShop(501);
    ASSERT_TRUE(panel);
    panel->ShowRepairCost();
    // A full repair costs a third of the price, 90 / 3 = 30, scaled by the wear: 15 for the half
    // at -4, 30 for the whole at -6, nothing for the unworn record at 2. Position -62 is half worn
    // too, but it is not counted; with it the sum would be 60.
    EXPECT_EQ(panel->RepairCostValue, 15 + 30);
    EXPECT_EQ(panel->Detail->RepairLabel->text(), "45" + std::string(CostActionPanel::CurrencyTexts[0]));
    SetBalances(44, 0, 0, 0);
    ClearSent();
    panel->RepairAll();
    EXPECT_EQ(Notices(CostActionPanel::RepairNotice), 1);
    EXPECT_TRUE(Sent(0x3420, 4).empty());
    SetBalances(45, 0, 0, 0);
    panel->RepairAll();
    // The unworn record at position 2 costs nothing and still gets its request, while -62 gets
    // none. A balance equal to the cost is enough.
    EXPECT_EQ(Sent(0x3420, 4), (std::vector<std::vector<int32_t>>{{501, -4, 20001, 0}, {501, -6, 20001, 0}, {501, 2, 20001, 0}}));
    EXPECT_FALSE(panel->Detail->RepairBox->activeSelf());
}

TEST_F(TradePanelTest, ListEntriesBeyondTheRequirementOrSoldOutCannotBeBought) {
    AddGoods(20001, 11, 1, 30, "Sword");
    auto player = session->GetPlayer();
    player->CurrencyF = 10;  // the value list entries may require
    auto add = [&](int slot, int required, bool limited, int remaining) {
        auto g = Entry({slot, 20001, 0, 5, remaining});
        // Value8 marks the entry as limited, Value6 is what remains of it and Value9 is held
        // against the player's CurrencyF. With 10 held, slot 0 fails its 20, slot 1 meets its 5
        // but has none left, and slot 2 has 3 to sell.
        g->Value8 = limited ? 1 : 0;
        g->Value9 = required;
        std::lock_guard lock(player->Monitor());
        player->Goods.Set(slot, g);
    };
    add(0, 20, true, 0);
    add(1, 5, true, 0);
    add(2, 5, true, 3);
    auto prefab = LoadPanelPrefab({}, CostActionPanel::ObjectName);
    ASSERT_TRUE(prefab);
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*prefab);
    auto panel = object->GetComponent<CostActionPanel>();
    panel->OpenListShop(std::make_shared<KeyedTable>());
    Frames(4);
    ASSERT_EQ(panel->Cells.size(), 3u);
    EXPECT_FALSE(panel->Cells[0]->Usable);
    EXPECT_EQ(panel->Cells[0]->RequirementLabel->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(panel->Cells[1]->Usable);
    EXPECT_EQ(panel->Cells[1]->PriceLabel->text(), CostActionPanel::SoldOutText);
    EXPECT_TRUE(panel->Cells[2]->Usable);
    EXPECT_EQ(panel->Cells[2]->transform()->localPosition(), (engine::Vector3{0, 157, -1}));
    panel->SelectGoods(panel->Cells[0]);
    EXPECT_FALSE(panel->Detail->BuyButton->activeSelf());
    // More arrived for slot 1: it can be bought again.
    auto reply = std::make_shared<IntegerTable>();
    reply->Set(PayloadKey::Goods3FD4A, 1);
    // The reply names slot 1 and the 4 units it has now. That is enough to end the sold-out state,
    // because the requirement of 5 was met already.
    reply->Set(PayloadKey::Goods3FD4B, 4);
    panel->OnPurchaseReply(reply);
    EXPECT_TRUE(panel->Cells[1]->Usable);
    // A reply for an entry whose requirement the player fails leaves it unusable.
    reply->Set(PayloadKey::Goods3FD4A, 0);
    // The table still says 4 units but now names slot 0, so what keeps the cell unusable is its
    // requirement, 20 against 10.
    panel->OnPurchaseReply(reply);
    EXPECT_FALSE(panel->Cells[0]->Usable);
    panel->SelectGoods(panel->Cells[1]);
    EXPECT_TRUE(panel->Detail->BuyButton->activeSelf());
    ClearSent();
    panel->OpenQuantity();
    Type(*panel, "2");
    panel->ConfirmQuantity();
    // List purchases go out as 0x3FD5 with the slot 1 and the count 2, without the owner and goods
    // id that 0x3430 carries.
    EXPECT_EQ(Sent(0x3FD5, 3), (std::vector<std::vector<int32_t>>{{0, 1, 2}}));
}

TEST_F(TradePanelTest, TheQuantityPricePanelKeepsWithin99) {
    AddGoods(20002, 12, 1, 30, "Shield");
    AddTrader(501, {{0, 20002, 2, 8}});
    CostActionPanel* panel = OpenShop(501);
    ASSERT_TRUE(panel);
    panel->SelectGoods(panel->Cells[0]);
    panel->OpenQuantity();
    auto prices = panel->DetailObject->GetComponentsInChildren<QuantityPricePanel>(true);
    ASSERT_EQ(prices.size(), 1u);
    QuantityPricePanel& price = *prices[0];
    Step();  // the box's first frame
    price.InputLabel->SetText("150");
    // The panel corrects its input when a frame runs, so the text stands as typed until then: 150
    // becomes 99 and the total 99 x 8 = 792.
    Step();
    EXPECT_EQ(price.InputLabel->text(), QuantityPricePanel::MaximumText);
    EXPECT_EQ(price.TotalLabel->text(), std::to_string(99 * 8) + std::string(QuantityPricePanel::KindSuffixes[2]));
    price.InputLabel->SetText("");
    Step();
    EXPECT_EQ(price.InputLabel->text(), QuantityPricePanel::DefaultQuantity);
    // The default goes into the field, yet the total of this frame still belongs to the empty
    // text.
    EXPECT_EQ(price.TotalLabel->text(), QuantityPricePanel::EmptyTotal);
}

TEST_F(TradePanelTest, GoodsDraggedOutOfTheSellingBagAreSoldOneRequestPerUnit) {
    AddGoods(20001, 11, 1, 30, "Sword");
    AddGoods(20002, 12, 1, 90, "Shield");
    AddRecord(3, 20001, 3);
    auto bound = AddRecord(9, 20002, 1, 1);
    BagWindow* bag = OpenBag(66, EnvelopeData(Value::UInt32(4242)));
    ASSERT_TRUE(bag);
    auto dragOut = [&](int position) {
        EquipSpr* cell = CellAt(*bag, position);
        // ASSERT_TRUE leaves just the lambda, so a missing cell marks the test as failed while the
        // lines after the call still run.
        ASSERT_TRUE(cell);
        const engine::Vector3 at = cell->transform()->localPosition();
        cell->transform()->SetLocalPosition({at.x, at.y - 900, at.z});
        // The drag runs 900 down, out of the bag, and names the cell by its handle's index. The
        // drop lists the goods for sale without moving them in the bag, so the cell has to return.
        bag->EndDrag({static_cast<float>(cell->DragHandle->Index), 0, -900, 1});
        EXPECT_NEAR(cell->transform()->localPosition().y, at.y, 0.01) << "the cell goes back to its place";
    };
    dragOut(3);
    Step();
    auto panel = CostActionPanel::Current();
    ASSERT_TRUE(panel) << "the trading panel opened with its sell dialog";
    BagItemActionDialog* dialog = panel->SellDialog.get();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->QuantityDialog->activeSelf()) << "three units ask how many";
    EXPECT_EQ(dialog->QuantityName->text(), "Sword");
    dialog->QuantityLabel->SetText("7");  // more than there are
    // The count is cut to the 3 units the record holds. The single unit at position 9 is then
    // taken without a question.
    dialog->ConfirmQuantity();
    dragOut(9);
    Step();
    ASSERT_EQ(dialog->Entries.size(), 2u);
    EXPECT_EQ(dialog->Entries[0]->Count, 3);
    EXPECT_EQ(dialog->Entries[1]->Count, 1);
    EXPECT_EQ(dialog->Entries[1]->transform()->localPosition(), (engine::Vector3{-150, 157, -2}));
    EXPECT_EQ(Notices(BagWindow::BoundNotice), 0) << "a sale is not a discard";
    dialog->ShowTotals();
    // A unit sells for a third of its price: 3 x (30 / 3) = 30 for the swords and 1 x (90 / 3) =
    // 30 for the shield, which is bound and so is summed apart.
    const std::string totals = "30 gold + 30 bound gold";
    EXPECT_EQ(dialog->TotalsLabel->text(), totals);
    dialog->HideTotals();
    EXPECT_EQ(dialog->TotalsLabel->text(), "0 gold");
    dialog->ShowTotals();
    EXPECT_EQ(dialog->TotalsLabel->text(), totals);
    ClearSent();
    dialog->Confirm();
    // A sale request has no count, so the entry of 3 units goes out three times and the two
    // entries make four requests.
    EXPECT_EQ(Sent(0x3440, 3), (std::vector<std::vector<int32_t>>{{4242, 3, 20001}, {4242, 3, 20001}, {4242, 3, 20001}, {4242, 9, 20002}}));
    EXPECT_EQ(Posted(0x0404), 1);
    Step();
    EXPECT_FALSE(CostActionPanel::Current()) << "the sale closes the panel";
    (void)bound;
}

// The sell dialog's ten rows of places stand taller than its view: a drag on them brings the last row
// into the view (its scroll panel had no view of its own and moved nothing, the rows below stayed out of
// reach).
TEST_F(TradePanelTest, ADragOnTheSellDialogBringsItsLastRowIntoTheView) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    AddTrader(501, {});
    CostActionPanel* panel = OpenShop(501);
    ASSERT_TRUE(panel);
    panel->OpenSellDialog(501);
    Frames(10);
    BagItemActionDialog& dialog = *panel->SellDialog;
    ASSERT_TRUE(dialog.SlotParent);
    const std::vector<engine::Transform*> places = dialog.SlotParent->transform()->children();
    ASSERT_EQ(static_cast<int>(places.size()), BagItemActionDialog::SlotCount);
    // A place counts as drawn when hiding it changes the captured screen. One clipped by the view
    // changes nothing, even though its object exists and has a position.
    const auto drawn = [&](engine::Transform* part) { return ui::testing::ChangedBetween(stage.Capture().Read(), stage.ScreenWithout({part->gameObject()})); };
    ASSERT_TRUE(drawn(places.front()).drawn());
    EXPECT_FALSE(drawn(places.back()).drawn()) << "the last row below the view";
    engine::GameObject& held = *places[5]->gameObject();
    held.SendMessage("OnPress", true);
    // Ten drags of 200 ask for 2000 in all. The messages go to a slot and not to the scroll panel,
    // so the list must also scroll when it is held by one of its places. The 60 frames let the
    // movement come to rest.
    for (int i = 0; i < 10; ++i) held.SendMessage("OnDrag", engine::Vector2{0, 200});
    held.SendMessage("OnPress", false);
    Frames(60);
    std::string error;
    EXPECT_TRUE(stage.Shoot("BagItemActionDialog_end", &error)) << error;
    EXPECT_TRUE(drawn(places.back()).drawn()) << "the last row in the view";
    EXPECT_FALSE(drawn(places.front()).drawn()) << "the first row gone above it";
}

TEST_F(TradePanelTest, OnlyDropsInsideTheSellDialogAreTaken) {
    AddGoods(20001, 11, 1, 10, "Sword");
    auto one = AddRecord(3, 20001, 1);
    auto five = AddRecord(4, 20001, 5);
    AddTrader(501, {});
    CostActionPanel* panel = OpenShop(501);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->AcceptDrop(0, 0, one, true)) << "no sell dialog yet";
    panel->OpenSellDialog(501);
    Step();
    BagItemActionDialog& dialog = *panel->SellDialog;
    const engine::Vector3 area = dialog.DropArea->transform()->localScale();
    // The area's size is kept in its scale, so area.x is a whole width away from the middle and
    // lies outside.
    EXPECT_FALSE(panel->AcceptDrop(area.x, 0, one, true));
    // The last argument decides whether the goods are taken: with false the call just answers
    // whether the drop would be accepted.
    EXPECT_TRUE(panel->AcceptDrop(0, 0, one, false));
    EXPECT_TRUE(dialog.Entries.empty()) << "a test without apply takes nothing";
    EXPECT_TRUE(panel->AcceptDrop(0, 0, one, true));
    EXPECT_EQ(dialog.Entries.size(), 1u);
    EXPECT_TRUE(panel->AcceptDrop(10, -20, five, true));
    // The drop is accepted although it has added no entry yet; the five units wait for the
    // quantity, so cancelling leaves the one entry from before.
    EXPECT_TRUE(dialog.QuantityDialog->activeSelf()) << "five units ask how many";
    dialog.CancelQuantity();
    EXPECT_EQ(dialog.Entries.size(), 1u);
}

// A goods position that changes (0x0400) reaches the shown sell dialog through the manager: an entry
// whose goods left the bag takes the record now at that position; a hidden dialog is not told.
TEST_F(TradePanelTest, AChangedGoodsPositionReachesTheShownSellDialog) {
    AddGoods(20001, 11, 1, 10, "Sword");
    AddTrader(501, {});
    CostActionPanel* panel = OpenShop(501);
    ASSERT_TRUE(panel);
    panel->OpenSellDialog(501);
    Step();
    ASSERT_TRUE(panel->SellDialog);
    BagItemActionDialog& dialog = *panel->SellDialog;
    auto gone = std::make_shared<InterStatRecord>();
    gone->Position = 3;
    // GoodsId -1 marks goods that have left the bag, and the position 3 ties the entry to the
    // record that arrives there later.
    gone->GoodsId = -1;
    dialog.AddItem(gone, 1);
    ASSERT_EQ(dialog.Entries.size(), 1u);
    auto back = AddRecord(3, 20001, 2);
    auto table = std::make_shared<IntegerTable>();
    table->Set(PayloadKey::ItemPosition, 3);
    const auto changed = [&] {
        Queue(0x0400, EnvelopeData(Value::IntTable(table)));
        Step();
    };
    panel->SellObject->SetActive(false);
    changed();
    EXPECT_EQ(dialog.Entries[0]->Record, gone) << "a hidden dialog is not told";
    panel->SellObject->SetActive(true);
    changed();
    // Pointers are compared, so the entry has to hold the bag's own record and not an equal copy.
    EXPECT_EQ(dialog.Entries[0]->Record, back);
}

TEST_F(TradePanelTest, AnEntryHeldASecondLiftsAndLetGoOutsideGoesBack) {
    AddGoods(20001, 11, 1, 10, "Sword");
    auto one = AddRecord(3, 20001, 1);
    ASSERT_TRUE(CostActionPanel::TakeFromBag(77, one));
    Step();
    auto panel = CostActionPanel::Current();
    ASSERT_TRUE(panel && panel->SellDialog);
    BagItemActionDialog& dialog = *panel->SellDialog;
    ASSERT_EQ(dialog.Entries.size(), 1u);
    auto entry = dialog.Entries[0];
    entry->OnPress(true);
    // The second of holding ends between frame 20 and frame 35, so neither check sits on the edge.
    Frames(20);
    EXPECT_FALSE(entry->Lifted) << "a press that is still under a second does not lift";
    Frames(15);
    ASSERT_TRUE(entry->Lifted);
    // Lifting moves the entry out of the grid to the sell object, so the positions set below are
    // in that object's space.
    EXPECT_EQ(entry->transform()->parent().get(), panel->SellObject->transform());
    EXPECT_EQ(entry->transform()->localPosition().z, -250);
    // Let go far outside the drop area: the goods leave the dialog.
    entry->transform()->SetLocalPosition({2000, 0, -250});
    entry->OnPress(false);
    EXPECT_TRUE(dialog.Entries.empty());
    // Lifted again inside: it stays.
    dialog.AddItem(one, 1);
    auto again = dialog.Entries[0];
    again->OnPress(true);
    Frames(35);
    ASSERT_TRUE(again->Lifted);
    again->transform()->SetLocalPosition({0, 0, -250});
    again->OnPress(false);
    // The release inside keeps the entry with its count unchanged, neither dropped nor added a
    // second time.
    ASSERT_EQ(dialog.Entries.size(), 1u);
    EXPECT_EQ(dialog.Entries[0]->Count, 1);
}

TEST_F(TradePanelTest, TheSellDialogAddsUpToWhatTheBagHolds) {
    AddGoods(20001, 11, 1, 10, "Sword");
    AddGoods(120, 12, 1, 2, "Herb");
    auto five = AddRecord(3, 20001, 5);
    five->Capacity = 2;
    five->Remaining = 1;
    auto herb = AddRecord(4, 120, 4, 1);
    ASSERT_TRUE(CostActionPanel::TakeFromBag(77, five));
    Step();
    auto panel = CostActionPanel::Current();
    ASSERT_TRUE(panel);
    BagItemActionDialog& dialog = *panel->SellDialog;
    dialog.QuantityLabel->SetText("many");
    dialog.ConfirmQuantity();
    ASSERT_EQ(dialog.Entries.size(), 1u);
    EXPECT_EQ(dialog.Entries[0]->Count, 1) << "a text that is not a number adds one";
    // 1 + 3 = 4 is still within the 5 units held; the second call would reach 7 and is cut to 5.
    dialog.AddItem(five, 3);
    dialog.AddItem(five, 3);
    EXPECT_EQ(dialog.Entries[0]->Count, 5) << "never more than the bag holds";
    // The arithmetic is in whole numbers: 10 / 3 = 3, and half of that gives 1. For the herb 2 / 3
    // is 0 and is raised to 1. A Capacity of 0 leaves out the wear, which would otherwise divide
    // by it.
    EXPECT_EQ(BagItemActionDialog::UnitValue(*five, 20001, 10), 1) << "(10 / 3) x 1 / 2";
    EXPECT_EQ(BagItemActionDialog::UnitValue(*herb, 120, 2), 1) << "never below 1";
    five->Capacity = 0;
    EXPECT_EQ(BagItemActionDialog::UnitValue(*five, 20001, 10), 3) << "without a full scale the price holds";
    dialog.Clear();
    Step();
    EXPECT_FALSE(CostActionPanel::Current());
    // Only bound goods: the bound total alone, without a separator.
    ASSERT_TRUE(CostActionPanel::TakeFromBag(77, herb));
    auto again = CostActionPanel::Current();
    ASSERT_TRUE(again && again->SellDialog);
    again->SellDialog->QuantityLabel->SetText("2");
    again->SellDialog->ConfirmQuantity();
    again->SellDialog->ShowTotals();
    EXPECT_EQ(again->SellDialog->TotalsLabel->text(), "2" + std::string(BagItemActionDialog::BoundSuffix));
}

// A list-mode message that carries no data fills nothing, even with goods in the player's record.
TEST_F(TradePanelTest, AListMessageWithoutDataFillsNothing) {
    AddGoods(20001, 11, 1, 30, "Sword");
    auto player = session->GetPlayer();
    {
        std::lock_guard lock(player->Monitor());
        player->Goods.Set(0, Entry({0, 20001, 0, 5, 0}));
    }
    auto prefab = LoadPanelPrefab({}, CostActionPanel::ObjectName);
    ASSERT_TRUE(prefab);
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*prefab);
    auto panel = object->GetComponent<CostActionPanel>();
    panel->OpenListShop(engine::MessageArg());
    Frames(4);
    EXPECT_TRUE(panel->Cells.empty());
    // The same panel is opened again, now with a table. The table is empty, so its presence is
    // what counts, and the one cell comes from the player's slot 0.
    panel->OpenListShop(std::make_shared<KeyedTable>());
    Frames(4);
    EXPECT_EQ(panel->Cells.size(), 1u) << "with data it fills from the record";
}

// The tip's price line speaks the session's texts: its price label and the unit of the entry's kind.
TEST_F(TradePanelTest, TheTipsPriceLineUsesTheSessionsTexts) {
    AddGoods(20001, 11, 1, 30, "Sword");
    AddTrader(501, {{0, 20001, 3, 25}, {1, 20001, 2, 8}, {2, 20001, 1, 6}, {3, 20001, 0, 4}, {4, 20001, 7, 9}});
    CostActionPanel* panel = OpenShop(501);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Cells.size(), 5u);
    const std::string label(StaticTextTable::Text(StaticText::PriceLabel));
    // The units follow the order of the offers above, whose kinds run 3, 2, 1, 0: kind 3 pairs
    // with B, 2 with D, 1 with C and 0 with A.
    const StaticText units[] = {StaticText::CurrencyBUnit, StaticText::CurrencyDUnit, StaticText::CurrencyCUnit, StaticText::CurrencyAUnit};
    const char* prices[] = {"25", "8", "6", "4"};
    for (size_t i = 0; i < 4; ++i) {
        panel->SelectGoods(panel->Cells[i]);
        const std::string tip = panel->Detail->Tip->MainLabel->text();
        EXPECT_NE(tip.find(label), std::string::npos) << i << ": " << tip;
        // Price and unit are searched as one string, so a 4 or an 8 elsewhere in the tip does not
        // pass.
        EXPECT_NE(tip.find(std::string(prices[i]) + std::string(StaticTextTable::Text(units[i]))), std::string::npos) << i << ": " << tip;
    }
    panel->SelectGoods(panel->Cells[4]);
    EXPECT_EQ(panel->Detail->Tip->MainLabel->text().find(label), std::string::npos) << "no price line for another kind";
}

}  // namespace
}  // namespace tradetest
