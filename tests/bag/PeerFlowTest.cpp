// The bag against the local peer: the container query brings the goods, their icons come from the
// content server (notice code 1026) and fill the cells; a held cell moved one place, a cell dragged
// out, a split, a sale of five units and a purchase of places arrive at the peer with their fields,
// and the peer's answer to the move is what moves the cell.
#include <chrono>
#include <functional>
#include <thread>

#include "core/NetMessageReceiver.h"
#include "core/loading/ImageCache.h"
#include "platform/render/Material.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "protocol/records/InterPlayer.h"
#include "tests/bag/BagFixture.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "windows/widgets/BagCellDragHandle.h"

namespace bagtest {
namespace {

// A goods record as the server sends it (0x3F06): the position, then 46 values in the message's field
// order; the goods id is value 1, the flags value 7, the stack count value 28, the rating the last.
std::string Record(int position, int goodsId, int count, int flags = 0) {
    std::vector<int> values(47, 0);
    values[0] = position;
    values[1] = goodsId;
    values[2] = -1;
    values[5] = 1;
    values[7] = flags;
    values[28] = count;
    std::string fields;
    for (int v : values) fields += (fields.empty() ? "" : ", ") + std::string("{\"i32\": ") + std::to_string(v) + "}";
    return "{\"opcode\": \"0x3F06\", \"fields\": [" + fields + "]}";
}

devserver::DevServer::Options PeerOptions() {
    const std::string scenario = "{\"replies\": {\"0x3650\": [" + Record(3, 20001, 1) + ", " + Record(10, 20002, 2) + ", " +
                                 Record(40, 20001, 5, 1) + ", " + Record(48, 20002, 1) + "], " +
                                 // The server's answer to moving the goods at 3 to 4.
                                 "\"0x3620\": [" + Record(3, 0, 0) + ", " + Record(4, 20001, 1) + "]}}";
    return devserver::DevServer::Options::Quiet(scenario);
}

class BagPeerTest : public BagTest {
protected:
    BagPeerTest() : game(PeerOptions()), content(folder.path() / "content") {
        std::filesystem::create_directories(folder.path() / "content" / "icons");
        for (int icon : {11, 12}) {
            CacheIcon(icon);
            std::filesystem::rename(folder.path() / "cache" / "icons" / (NumberFormat::ZeroPad(icon) + ".png"),
                                    folder.path() / "content" / "icons" / (NumberFormat::ZeroPad(icon) + ".png"));
        }
        EXPECT_NE(content.Start(), 0);
        ResourceLoader::RemoteBaseUrl = content.BaseUrl();
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        session = live;  // the fixture's helpers fill this one
        AddGoods(20001, 11, 3, 300, "Sword");
        AddGoods(20002, 12, 4, 90, "Shield");
    }
    ~BagPeerTest() override {
        LeavePeer(game, live);
        content.Stop();
        ResourceLoader::RemoteBaseUrl.clear();
    }
    std::vector<std::vector<int64_t>> AtPeer(uint16_t opcode, size_t fields) { return game.RequestNumbers(opcode, fields); }
    devserver::DevServer game;
    devserver::ContentServer content;
    std::shared_ptr<GameSession> live;
};

TEST_F(BagPeerTest, TheGoodsComeFromThePeerAndEveryActionReachesIt) {
    Post(0x0400);  // the heads-up display's bag button
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(4); })) << "the bag opens";
    Step();
    BagWindow* bag = manager->WindowObject(4)->GetComponent<BagWindow>().get();
    ASSERT_TRUE(bag);
    EXPECT_TRUE(bag->LiveCells.empty());

    bag->OnContainerClicked();
    ASSERT_TRUE(RunUntil([&] { return bag->LiveCells.size() == 4; })) << "the peer's goods arrived";
    EXPECT_EQ(AtPeer(0x3650, 1), (std::vector<std::vector<int64_t>>{{2}}));
    for (int position : {3, 10, 40, 48}) {
        ASSERT_TRUE(CellAt(*bag, position)) << position;
        EXPECT_EQ(CellAt(*bag, position)->transform()->localPosition(), Place(*bag, position)) << position;
    }
    EXPECT_FALSE(CellAt(*bag, 3)->CountLabel->gameObject()->activeSelf());
    EXPECT_TRUE(CellAt(*bag, 10)->CountLabel->gameObject()->activeSelf());
    // The icons were not cached: the cache fetched them for code 1026 and the notice filled the cells.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& cell : bag->LiveCells)
            if (!cell->Icon->material()) return false;
        return true;
    })) << "the icons arrived";
    EXPECT_EQ(content.CountRequests("icons/00011.png"), 1u);
    EXPECT_EQ(content.CountRequests("icons/00012.png"), 1u);
    EXPECT_EQ(CellAt(*bag, 3)->Icon->material(), CellAt(*bag, 40)->Icon->material());

    // Held half a second and moved one place right.
    EquipSpr* cell = CellAt(*bag, 3);
    BagCellDragHandle& handle = *cell->DragHandle;
    handle.OnPress(true);
    Frames(15);
    ASSERT_TRUE(handle.Lifted());
    const engine::Vector3 lifted = cell->transform()->position();
    cell->transform()->SetPosition(lifted + (bag->GridParent->transform()->TransformPoint({104, 0, 0}) -
                                             bag->GridParent->transform()->TransformPoint({0, 0, 0})));
    handle.OnPress(false);
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x3620, 2).empty(); }));
    EXPECT_EQ(AtPeer(0x3620, 2), (std::vector<std::vector<int64_t>>{{3, 4}}));
    ASSERT_TRUE(RunUntil([&] { return CellAt(*bag, 4) && !CellAt(*bag, 3); })) << "the peer's answer moved the goods";
    EXPECT_EQ(CellAt(*bag, 4)->transform()->localPosition(), Place(*bag, 4));

    // Dragged out: bound goods only say so; other goods go after the confirmation.
    auto dropOut = [&](int position) {
        EquipSpr* c = CellAt(*bag, position);
        const engine::Vector3 at = c->transform()->localPosition();
        c->transform()->SetLocalPosition({at.x, at.y - 900, at.z});
        bag->EndDrag({static_cast<float>(c->DragHandle->Index), 0, -900, 1});
    };
    dropOut(40);
    EXPECT_EQ(Notices(BagWindow::BoundNotice), 1);
    dropOut(48);
    bag->OnDiscardConfirmed();
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x3630, 2).empty(); }));
    EXPECT_EQ(AtPeer(0x3630, 2), (std::vector<std::vector<int64_t>>{{48, 20002}}));

    // A stack of 2 splits at once.
    bag->ShowItemTip(CellAt(*bag, 10)->gameObject());
    bag->OnSplitClicked();
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x3FE8, 2).empty(); }));
    EXPECT_EQ(AtPeer(0x3FE8, 2), (std::vector<std::vector<int64_t>>{{10, 1}}));

    // Places bought.
    bag->OpenPurchase();
    bag->PurchaseInput->SetText("2");
    Frames(5);
    bag->OnPurchaseConfirmed();
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x3B00, 1).empty(); }));
    EXPECT_EQ(AtPeer(0x3B00, 1), (std::vector<std::vector<int64_t>>{{2}}));
}

TEST_F(BagPeerTest, FiveUnitsSoldToAShopAreFiveSales) {
    AddRecord(7, 20001, 5);
    BagWindow* bag = OpenBag(66, EnvelopeData(Value::UInt32(4242)));
    ASSERT_TRUE(bag);
    bag->ShowItemTip(CellAt(*bag, 7)->gameObject());
    bag->OpenSell();
    for (int i = 0; i < 4; ++i) bag->SellMore();
    Step();
    bag->OnSellConfirmed();
    ASSERT_TRUE(game.WaitForRequests(0x3440, 5));
    EXPECT_EQ(AtPeer(0x3440, 3), (std::vector<std::vector<int64_t>>(5, {4242, 7, 20001})));
}

}  // namespace
}  // namespace bagtest
