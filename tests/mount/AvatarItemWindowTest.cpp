// The exchange window (window 64) against the local peer: the peer's records bring the bag with worn
// goods, the partner's offer and the exchange values (0x3F37 opens the window); a cell dragged onto
// box 2 and the amount panel reach the peer as 0x35A0 and 0x3540; bound goods, a drop beside every box
// and a sixth offer are refused; the tip compares with the worn goods and describes partner goods with
// the partner's id.
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "tests/mount/MountFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/mount/AvatarItemWindow.h"
#include "windows/widgets/AvatarPreview.h"

namespace mounttest {
namespace {

using devserver::scenario_text::Ints;
using devserver::scenario_text::Message;

// A goods record of 0x3F06 (or, after its selector, 0x3F38): position, goods id, flags at 7, count at 28.
std::vector<int> Record(int position, int goodsId, int count = 1, int flags = 0) {
    std::vector<int> values(47, 0);
    values[0] = position;
    values[1] = goodsId;
    values[7] = flags;
    values[28] = count;
    return values;
}

devserver::DevServer::Options AvatarPeerOptions() {
    std::vector<int> partner = Record(7, 30002, 3);
    partner.insert(partner.begin(), 100);
    const std::string exchange = Ints({12, 1, 0}) + ", {\"text\": \"Partner\"}, " + Ints({4, 5, 3, 0});
    const std::string scenario = "{\"pushes\": [{\"after\": \"connect\", \"delay_ms\": 100, \"messages\": [" +
                                 Message("0x3F06", Ints(Record(0, 20001))) + ", " + Message("0x3F06", Ints(Record(1, 20002, 1, 1))) + ", " +
                                 Message("0x3F06", Ints(Record(2, 30002, 5))) + ", " + Message("0x3F06", Ints(Record(-4, 20009))) + ", " +
                                 Message("0x3F38", Ints(partner)) + ", " + Message("0x3F37", exchange) + "]}]}";
    return devserver::DevServer::Options::Quiet(scenario);
}

class AvatarPeerTest : public MountTest {
protected:
    AvatarPeerTest() : game(AvatarPeerOptions()) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        session = live;
        AddGoods(20001, 11, 2, 100, "Sword");
        AddGoods(20002, 12, 1, 100, "Bound blade");
        AddGoods(30002, 13, 3, 100, "Helmet");
        AddGoods(20009, 14, 1, 100, "Worn sword");
        live->GetPlayer()->CurrencyA = 7;
        auto map = std::make_shared<InterMapInfo>();
        auto partner = std::make_shared<InterCharacter>();
        partner->Name = "Partner";
        map->CharactersById.Set(555, partner);
        live->MapInfo.Set(map);
    }
    ~AvatarPeerTest() override { LeavePeer(game, live); }
    std::vector<std::vector<int64_t>> AtPeer(uint16_t opcode, size_t fields) { return game.RequestNumbers(opcode, fields); }
    AvatarItemWindow* WaitForWindow() {
        if (!RunUntil([&] { return manager->WindowExists(64); })) return nullptr;
        Frames(3);
        return manager->WindowObject(64)->GetComponent<AvatarItemWindow>().get();
    }
    // Lifts a grid cell and lets it go at a point of the grid root's space.
    static void DragTo(AvatarItemWindow& w, EquipSpr& cell, engine::Vector3 inGrid) {
        BagCellDragHandle& handle = *cell.DragHandle;
        handle.OnPress(true);
        handle.Lift();
        cell.transform()->SetParent(w.GridRoot->transform(), false);
        cell.transform()->SetLocalPosition(inGrid);
        handle.OnPress(false);
    }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
};

TEST_F(AvatarPeerTest, TheExchangeComesFromThePeerAndOffersReachIt) {
    AvatarItemWindow* w = WaitForWindow();
    ASSERT_TRUE(w) << "0x3F37 with a partner's name opens the window";
    EXPECT_EQ(w->TitleLabel->text(), std::string(AvatarItemWindow::TitleStart) + "Partner" + std::string(AvatarItemWindow::TitleMiddle) + "12" + std::string(AvatarItemWindow::TitleEnd));
    EXPECT_EQ(w->ReadyLabel->text(), AvatarItemWindow::ReadyText);
    EXPECT_EQ(w->PartnerAmountALabel->text(), "4");
    EXPECT_EQ(w->OwnAmountALabel->text(), "3");
    EXPECT_EQ(w->PartnerId, 555);
    ASSERT_EQ(w->GridCells.size(), 3u) << "the bag's places, not the worn goods";
    ASSERT_EQ(w->PartnerOffers.size(), 1u);
    EXPECT_EQ(w->PartnerOffers.begin()->second->transform()->localPosition(), AvatarItemWindow::OfferPosition(0, false));
    EXPECT_EQ(w->GridCells[2]->transform()->localPosition(), AvatarItemWindow::PlacePosition(2, -1));
    EXPECT_TRUE(w->GridCells[2]->CountLabel->gameObject()->activeSelf());

    const engine::Vector3 grid = w->GridRoot->transform()->localPosition();
    const engine::Vector3 box2 = AvatarItemWindow::OfferPosition(2, true);
    // Exactly 50 away from box 2's centre: nothing is offered and the cell goes back to its place.
    DragTo(*w, *w->GridCells[0], {box2.x + 50 - grid.x, box2.y - grid.y, 0});
    EXPECT_TRUE(w->OwnOffers.empty());
    EXPECT_EQ(w->GridCells[0]->transform()->localPosition(), AvatarItemWindow::PlacePosition(0, -1));
    // Bound goods say so.
    DragTo(*w, *w->GridCells[1], {box2.x - grid.x, box2.y - grid.y, 0});
    Step();
    EXPECT_EQ(Notices(AvatarItemWindow::BoundNotice), 1);
    // Just inside box 2.
    DragTo(*w, *w->GridCells[0], {box2.x + 49.9f - grid.x, box2.y - grid.y, 0});
    ASSERT_EQ(w->OwnOffers.size(), 1u);
    EXPECT_FALSE(w->GridCells[0]->gameObject()->activeSelf()) << "the offered goods leave the grid";
    EXPECT_TRUE(w->OwnOffers.begin()->second->GetComponent<EquipSpr>()->DragHandle->Locked);
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x35A0, 2).empty(); }));
    EXPECT_EQ(AtPeer(0x35A0, 2), (std::vector<std::vector<int64_t>>{{0, 20001}}));

    // The amount: slider 0.5 of the balance 7 on top of the 3 put in already is 6, and 3 more goes out.
    w->OpenAmountPanel(0);
    w->AmountSlider->SetValue(0.5f);
    w->ApplySlider();
    EXPECT_EQ(w->AmountLabel->text(), "6");
    w->ConfirmAmount();
    EXPECT_FALSE(w->AmountPanel->activeSelf());
    w->OpenAmountPanel(0);
    w->AmountLabel->SetText("100");  // more than the balance and the amount put in: the balance goes
    w->ConfirmAmount();
    ASSERT_TRUE(RunUntil([&] { return AtPeer(0x3540, 1).size() == 2; }));
    EXPECT_EQ(AtPeer(0x3540, 1), (std::vector<std::vector<int64_t>>{{3}, {7}}));
}

TEST_F(AvatarPeerTest, TheTipComparesWithTheWornGoods) {
    AvatarItemWindow* w = WaitForWindow();
    ASSERT_TRUE(w);
    w->ShowItemTip(w->GridCells[0]->gameObject());
    EXPECT_TRUE(w->Tip->gameObject()->activeSelf());
    EXPECT_TRUE(w->Tip->FirstCompareHolder->activeSelf()) << "a blade compares with worn place -4";
    EXPECT_EQ(w->Tip->FirstCompareLabel->text().rfind(std::string(AvatarItemWindow::ComparePrefix), 0), 0u);
    EXPECT_FALSE(w->Tip->SecondCompareHolder->activeSelf());
    EXPECT_TRUE(w->OfferButton->activeSelf());
    // A release arms the tip, the next one closes it.
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_TRUE(w->TipArmed);
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_FALSE(w->Tip->gameObject()->activeSelf());
    // The partner's goods: no offer button, no comparison for a helmet of kind 3 without worn goods.
    w->ShowItemTip(w->PartnerOffers.begin()->second.get());
    EXPECT_FALSE(w->OfferButton->activeSelf());
    EXPECT_FALSE(w->Tip->FirstCompareHolder->activeSelf());
}

TEST_F(AvatarPeerTest, ASixthOfferIsRefused) {
    AvatarItemWindow* w = WaitForWindow();
    ASSERT_TRUE(w);
    for (int p = 10; p < 15; ++p) {
        w->Tipped = AddRecord(p, 30002);
        w->OfferTippedItem();
    }
    EXPECT_EQ(w->OwnOffers.size(), 5u);
    w->Tipped = AddRecord(20, 30002);
    w->OfferTippedItem();
    Step();
    EXPECT_EQ(w->OwnOffers.size(), 5u);
    EXPECT_EQ(Notices(AvatarItemWindow::RowFullNotice), 1);
    for (int i = 0; i < 5; ++i) {
        auto it = std::next(w->OwnOffers.begin(), i);
        EXPECT_EQ(it->second->transform()->localPosition(), AvatarItemWindow::OfferPosition(i, true));
    }
}

TEST(AvatarItemWindowGeometry, PlacesAndComparisons) {
    EXPECT_EQ(AvatarItemWindow::PlacePosition(48, 0), (engine::Vector3{-157, -1119, 0}));
    EXPECT_EQ(AvatarItemWindow::ComparePlaces(50001), (std::pair<int, int>{-10, -11}));
    EXPECT_EQ(AvatarItemWindow::ComparePlaces(310001), (std::pair<int, int>{0, 0}));
}

}  // namespace
}  // namespace mounttest
