// Two windows opened the player's way, against the local peer: the opening request reaches the peer,
// its text reply builds the window, a missing goods definition is asked for once and fills the cell
// when the peer's answer is in, and a claim arrives at the peer with its fields.
#include <chrono>
#include <thread>

#include "core/NetMessageReceiver.h"
#include "protocol/records/InterPlayer.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/littlemap/ItemCommandGridWindow.h"
#include "windows/littlemap/ItemListOpener.h"
#include "windows/littlemap/SpinnerCellListPanel.h"

namespace littlemaptest {
namespace {

constexpr const char* Scenario = R"({
  "text_replies": {
    "ow61 win": [ { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 21}, {"i32": 0},
                    {"text": "1001*x5,1002*x2#1001*x1#1002*x3####?1_1|done"} ] } ],
    "ow61 claim": [ { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 21}, {"i32": 1}, {"text": "2?"} ] } ],
    "ow13 wia": [ { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 38}, {"i32": 0}, {"text": "@1_10?"} ] } ],
    "ow13 wib": [ { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 39}, {"i32": 0}, {"text": "m_1002_1:none?"} ] } ]
  },
  "goods": [ {"id": 1001, "name": "Sword", "icon": 11, "quality": 3}, {"id": 1002, "name": "Shield", "icon": 12, "quality": 4} ]
})";

devserver::DevServer::Options PeerOptions() { return devserver::DevServer::Options::Quiet(Scenario); }

class PeerFlowTest : public LittleMapTest {
protected:
    PeerFlowTest() : game(PeerOptions()) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        AddGoods(1001, 11, 3);  // into the fixture's session: not this one
    }
    ~PeerFlowTest() override {
        LeavePeer(game, live);
    }
    size_t TextCommands(const std::string& command, const std::string& argument) {
        size_t n = 0;
        for (const auto& r : game.Requests()) n += r.opcode == 0x3404 && r.Text(0) == command && r.Text(1).empty() && r.Text(2) == argument;
        return n;
    }
    size_t DefinitionsAsked(int32_t id) {
        size_t n = 0;
        for (const auto& r : game.Requests()) n += r.opcode == 0x3690 && r.Number(0) == id;
        return n;
    }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
};

TEST_F(PeerFlowTest, TheItemListOpenerFillsFromThePeerAndItsClaimStampsTheRow) {
    Post(0x3502);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(61); })) << "window 61 opens";
    auto opener = manager->WindowObject(61)->GetComponent<ItemListOpener>();
    ASSERT_TRUE(RunUntil([&] { return opener->Rows.size() == 7; })) << "the step text arrived";
    EXPECT_EQ(TextCommands("ow61", "win"), 1u);
    // 1001 is in neither session table yet: each of its cells asks once, and so does each 1002 cell.
    ASSERT_TRUE(RunUntil([&] { return opener->Rows[0]->ReadyCells.size() == 2 && opener->Rows[2]->ReadyCells.size() == 1; }))
        << "the definitions arrived and the retries filled the cells";
    // The peer's answer may already be in the table before the next row is built: at most one a cell.
    for (int32_t id : {1001, 1002}) {
        EXPECT_GE(DefinitionsAsked(id), 1u) << id;
        EXPECT_LE(DefinitionsAsked(id), 2u) << id << ": none from the retries";
    }
    auto& cell = opener->Rows[0]->ReadyCells[1];
    EXPECT_EQ(cell->ItemId, 1002);
    EXPECT_EQ(cell->FramePrefix, "qframe4");

    EXPECT_TRUE(opener->RowDoneMarks[0]->activeSelf());
    opener->Rows[1]->OnClaimClick();
    ASSERT_TRUE(RunUntil([&] { return opener->RowDoneMarks[1]->activeSelf(); })) << "the confirmed claim";
    EXPECT_EQ(TextCommands("ow61", "claim"), 1u);
    EXPECT_FALSE(opener->RowButtons[1]->activeSelf());
}

TEST_F(PeerFlowTest, TheItemCommandGridWindowAsksTwiceAndBuildsItsPagesFromTheAnswers) {
    Post(0x1702);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(13); })) << "window 13 opens";
    auto grid = manager->WindowObject(13)->GetComponent<ItemCommandGridWindow>();
    ASSERT_TRUE(RunUntil([&] { return grid->Ratio == 10 && grid->MainCell; })) << "both answers arrived";
    EXPECT_EQ(TextCommands("ow13", "wia"), 1u);
    EXPECT_EQ(TextCommands("ow13", "wib"), 1u);
    EXPECT_EQ(grid->Prices.size(), 8u);
    ASSERT_TRUE(RunUntil([&] { return !grid->ReadyCells.empty() || grid->MainCell->FrameEnabled; }));
    EXPECT_EQ(grid->MainCell->ItemId, 1002);
    EXPECT_EQ(DefinitionsAsked(1002), 1u);
}

}  // namespace
}  // namespace littlemaptest
