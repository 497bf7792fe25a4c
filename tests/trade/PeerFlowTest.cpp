// The trading windows against the local peer: a character's list answers the list request and opens
// the cost action window, a tab asks again, a purchase and a message list's purchase arrive with their
// fields; the keyword grid's opening request is answered with its flags; a sale of 3 + 1 units from the
// bag opened to sell and the trading panel's repair reach the peer one request each.
#include "core/NetMessageReceiver.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/trade/TradeFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/trade/BagItemActionDialog.h"
#include "windows/trade/CostActionPanel.h"
#include "windows/trade/KeywordGridWindow.h"

namespace tradetest {
namespace {

using devserver::scenario_text::Ints;

devserver::DevServer::Options PeerOptions() {
    // 0x3391 names the list's owner, 0x3411 brings its goods (slot, second, goods id, kind, price, ...).
    const std::string list = "[{\"opcode\": \"0x3391\", \"fields\": [{\"i32\": 900}]}, {\"opcode\": \"0x3411\", \"fields\": [{\"u32\": 900}, "
                             "{\"text\": \"\"}, " + Ints({7, 2, 0, 3, 20001, 0, 25, 0, 0, 1, 4, 20002, 2, 8, 0, 0}) + "]}]";
    // 0x3FD2: a list of the player's own, fields 1, 3, 6, 5, 8, 9, 10.
    const std::string own = "[{\"opcode\": \"0x3FD2\", \"fields\": [" + Ints({0, 1, 6, 20002, 5, 12, 0, 0, 0}) + "]}]";
    const std::string flags = "[{\"opcode\": \"0x3402\", \"fields\": [{\"u32\": 0}, {\"i32\": 17}, {\"i32\": 1}, {\"text\": \"x_11\"}]}]";
    return devserver::DevServer::Options::Quiet("{\"replies\": {\"0x3390\": " + list + ", \"0x3570\": " + own +
                                                ", \"0x3404\": " + flags + "}}");
}

class TradePeerTest : public TradeTest {
protected:
    TradePeerTest() : game(PeerOptions()) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        session = live;
        live->ViewedCharacter.Set(std::make_shared<InterCharacter>());
        AddGoods(20001, 11, 1, 30, "Sword");
        AddGoods(20002, 12, 1, 90, "Shield");
    }
    ~TradePeerTest() override { LeavePeer(game, live); }
    std::vector<std::vector<int64_t>> AtPeer(uint16_t opcode, size_t fields) { return game.RequestNumbers(opcode, fields); }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
};

TEST_F(TradePeerTest, ListsFromThePeerOpenTheCostWindowAndItsPurchasesReachIt) {
    live->SendViewCharacterRequest(0, 0);  // what a shop link of a talk sends
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(9); })) << "the peer's list opened window 9";
    EXPECT_EQ(WorldState::CostWindowMode, 0) << "the list of the character the reply named";
    auto window = manager->WindowObject(9)->GetComponent<CostActionWindow>();
    ASSERT_TRUE(RunUntil([&] { return window->Cells.size() == 2; }));
    EXPECT_EQ(window->OwnerId, 900u);
    window->SelectTab(2);
    ASSERT_TRUE(game.WaitForRequests(0x3390, 2));
    EXPECT_EQ(AtPeer(0x3390, 2), (std::vector<std::vector<int64_t>>{{0, 0}, {5, 0}}));
    ASSERT_TRUE(RunUntil([&] { return window->Cells.size() == 2 && window->Cells[1]; }));
    SetBalances(0, 0, 0, 40);
    window->BuyFromCell(window->Cells[1]->ButtonHolder->transform()->Find("Buy")->gameObject());
    Step();
    window->DialogLabels[1]->SetText("5");
    window->Buy();
    ASSERT_TRUE(game.WaitForRequests(0x3430));
    // Tokens carry the trade code that came with the viewed character's goods.
    EXPECT_EQ(AtPeer(0x3430, 6), (std::vector<std::vector<int64_t>>{{900, 7, 1, 4, 20002, 5}}));

    // The list query brings a list of the player's own: the window turns to its third mode.
    window->SendListQuery();
    ASSERT_TRUE(RunUntil([&] { return WorldState::CostWindowMode == 2 && manager->WindowExists(9); }));
    auto list = manager->WindowObject(9)->GetComponent<CostActionWindow>();
    ASSERT_TRUE(RunUntil([&] { return list->Cells.size() == 1 && list->Cells[0]; }));
    EXPECT_EQ(list->Cells[0]->Number, 5);
    list->BuyFromCell(list->Cells[0]->ButtonHolder->transform()->Find("Buy")->gameObject());
    Step();
    list->DialogLabels[1]->SetText("9");
    Step();
    list->Buy();
    ASSERT_TRUE(game.WaitForRequests(0x3FD5));
    EXPECT_EQ(AtPeer(0x3FD5, 3), (std::vector<std::vector<int64_t>>{{0, 6, 5}})) << "no more than remain";
}

TEST_F(TradePeerTest, TheKeywordGridAsksAndThePeersFlagsChooseItsTab) {
    Present(60);
    ASSERT_TRUE(manager->WindowExists(60));
    auto window = manager->WindowObject(60)->GetComponent<KeywordGridWindow>();
    ASSERT_TRUE(RunUntil([&] { return game.CountRequests(0x3404) >= 1; }));
    ASSERT_TRUE(RunUntil([&] { return window->FirstSelectionDone; }));
    EXPECT_EQ(window->SelectedTab(), 2);
    auto request = game.Requests();
    bool opening = false;
    for (const auto& r : request) opening = opening || (r.opcode == 0x3404 && r.Text(2) == KeywordGridWindow::OpeningArgument);
    EXPECT_TRUE(opening);
}

TEST_F(TradePeerTest, ASaleAndARepairAreOneRequestEach) {
    AddRecord(3, 20001, 3);
    AddRecord(9, 20002, 1);
    auto worn = AddRecord(-4, 20001, 1);
    worn->Capacity = 100;
    worn->Remaining = 50;
    BagWindow* bag = OpenBag(66, EnvelopeData(Value::UInt32(4242)));
    ASSERT_TRUE(bag);
    for (int position : {3, 9}) {
        EquipSpr* cell = CellAt(*bag, position);
        ASSERT_TRUE(cell);
        const engine::Vector3 at = cell->transform()->localPosition();
        cell->transform()->SetLocalPosition({at.x, at.y - 900, at.z});
        bag->EndDrag({static_cast<float>(cell->DragHandle->Index), 0, -900, 1});
        Step();
        if (position == 3) CostActionPanel::Current()->SellDialog->ConfirmQuantity();  // the default: one unit
    }
    auto panel = CostActionPanel::Current();
    ASSERT_TRUE(panel);
    BagItemActionDialog& dialog = *panel->SellDialog;
    dialog.AddItem(dialog.Entries[0]->Record, 2);  // and two more of the first
    SetBalances(100, 0, 0, 0);
    panel->ShowRepairCost();
    panel->RepairAll();
    ASSERT_TRUE(game.WaitForRequests(0x3420, 3));
    EXPECT_EQ(AtPeer(0x3420, 4), (std::vector<std::vector<int64_t>>{{4242, 3, 20001, 0}, {4242, 9, 20002, 0}, {4242, -4, 20001, 0}}));
    dialog.Confirm();
    ASSERT_TRUE(game.WaitForRequests(0x3440, 4));
    EXPECT_EQ(AtPeer(0x3440, 3), (std::vector<std::vector<int64_t>>{{4242, 3, 20001}, {4242, 3, 20001}, {4242, 3, 20001}, {4242, 9, 20002}}));
    EXPECT_EQ(Posted(0x0404), 1);
}

}  // namespace
}  // namespace tradetest
