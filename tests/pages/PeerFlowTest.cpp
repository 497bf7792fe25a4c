// The command item page opened the player's way against the local peer: the local event, the opening
// query at the peer, the peer's panel text with one known and one unknown item, the one definition
// request, the definition that arrives 1.2 s after the build and fills the row at the third half-second
// wait, and the confirm that reaches the peer.
#include <chrono>
#include <thread>

#include "core/NetMessageReceiver.h"
#include "platform/engine/Time.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "tests/pages/PagesFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/pages/CommandItemPage.h"
#include "windows/pages/RankingListWindow.h"
#include "platform/ui/UILabel.h"

namespace pagestest {
namespace {

// Runs windows against a real DevServer instead of hand-queued messages, first with this small
// scenario and then with the demo world file. The fixture starts the peer, joins a live session to
// it and leaves before both are destroyed. Two clocks matter: RunUntil and Step advance engine
// frames, while WaitFor only sleeps so that the peer and the session can catch up. What the client
// sent is read from the peer's request log, which keeps growing for the whole test, so expected
// counts are totals.
constexpr const char* Scenario = R"({
  "text_replies": {
    "ow72 win": [ { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 36}, {"i32": 0},
                    {"text": "@gem_1001_x2@@orb_1002_x1@0_1200_Two rare stones_buy7?"} ] } ]
  }
})";

devserver::DevServer::Options PeerOptions() { return devserver::DevServer::Options::Quiet(Scenario); }

class PeerFlowTest : public PagesTest {
protected:
    // Derived fixtures pass other options to swap the scenario. The checks are EXPECT rather than
    // ASSERT because a fatal assertion returns from its function, which a constructor does not
    // allow.
    explicit PeerFlowTest(devserver::DevServer::Options options = PeerOptions()) : game(std::move(options)) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
    }
    ~PeerFlowTest() override {
        LeavePeer(game, live);
    }
    // Real time only: the engine's clock stands still meanwhile.
    static bool WaitFor(const std::function<bool()>& done) {
        // At most 400 sleeps of 5 ms, about 2 s. The condition is evaluated once more for the
        // result, so it must be repeatable and free of side effects.
        for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }
    size_t Requests(int32_t opcode, const std::function<bool(const devserver::DecodedRequest&)>& match) {
        size_t n = 0;
        for (const auto& r : game.Requests()) n += r.opcode == opcode && match(r);
        return n;
    }
    bool KnowsGoods(int32_t id) {
        auto table = live->GetGoodsTemplates();
        // WaitFor sees a definition appear here without any engine frame being run, so the table
        // is filled outside the test's own steps and must be read under its monitor.
        std::lock_guard lock(table->Monitor());
        return table->Contains(id);
    }
    // Declared before live, so the session pointer is released first and the peer is destroyed
    // last.
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
};

TEST_F(PeerFlowTest, TheCommandItemPageFromItsLocalEventToThePaidFeature) {
    // Only 1001 is defined before the window opens; 1002 is left out so that its row has to ask
    // for its definition and wait.
    sessiontest::PutGoods(*live, 1001, [](InterGoodsTemplate& goods) {
        goods.IconId = 11;
        goods.Quality = 2;
    });
    Post(0x3515);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(72); })) << "window 72 opens";
    auto page = manager->WindowObject(72)->GetComponent<CommandItemPage>();
    // From the text in Scenario the page takes items 1001 and 1002, the price 1200 and the command
    // buy7. The command serves as the sign that the whole text was handled.
    ASSERT_TRUE(RunUntil([&] { return page->Command == "buy7"; })) << "the peer's panel text arrived";
    const float built = engine::Time::time();
    EXPECT_EQ(Requests(0x3404, [](auto& r) { return r.Text(0) == "ow72" && r.Text(1).empty() && r.Text(2) == "win"; }), 1u);
    ASSERT_EQ(page->ReadyCells.size(), 1u) << "the known item is shown at once";
    EXPECT_EQ(page->ReadyCells[0]->ItemId, 1001);
    ASSERT_TRUE(WaitFor([&] { return Requests(0x3690, [](auto& r) { return r.Number(0) == 1002; }) == 1; })) << "one definition request";

    // The peer has no definition of 1002; it comes 1.2 s after the build.
    while (engine::Time::time() - built < 1.2f) Step();
    // Pushed at 1.2 s, between the waits that end at 1.0 and 1.5 s. Waiting for the table does not
    // move the engine clock, so the definition is surely stored before the 1.5 s check looks for
    // it.
    ASSERT_TRUE(game.Push(devserver::Scenario::GoodsMessage(1002, "Orb", 12, 4)));
    ASSERT_TRUE(WaitFor([&] { return KnowsGoods(1002); }));
    while (page->ReadyCells.size() < 2 && engine::Time::time() - built < 3) Step();
    ASSERT_EQ(page->ReadyCells.size(), 2u);
    EXPECT_NEAR(engine::Time::time() - built, 1.5, 0.05) << "the third half-second wait fills the row";
    EXPECT_EQ(page->ReadyCells[1]->ItemId, 1002);
    EXPECT_EQ(page->ReadyCells[1]->FramePrefix, "qframe4");
    EXPECT_EQ(Requests(0x3690, [](auto& r) { return r.Number(0) == 1002; }), 1u) << "the waits ask nothing more";

    auto player = live->Player.Get();
    // One short of the price of 1200, so the local event 0x3516 is held back; at exactly 1200 it
    // is posted.
    player->CurrencyB = 1199;
    page->Confirm();
    EXPECT_EQ(Posted(0x3516), 0);
    player->CurrencyB = 1200;
    page->Confirm();
    EXPECT_EQ(Posted(0x3516), 1) << "the balance reaches the price";
    // Both Confirm calls count: the command reaches the peer at 1199 too, and only the local event
    // depends on the balance.
    ASSERT_TRUE(WaitFor([&] { return Requests(0x3404, [](auto& r) { return r.Text(0) == "ow72" && r.Text(2) == "buy7"; }) == 2; }));
}

// The demo world answers the windows' opening requests, so that each shows content in the running client.
class DemoWorldTest : public PeerFlowTest {
protected:
    // Static because it is called to build the base class's argument, before this object's own
    // part exists.
    static devserver::DevServer::Options DemoOptions() {
        return devserver::DevServer::Options::QuietFile(std::string(CELLREALM_SOURCE_DIR) + "/tools/devserver/scenarios/demo_world.json");
    }
    DemoWorldTest() : PeerFlowTest(DemoOptions()) {
        // The base constructor has already joined the peer, so live is set by the time this body
        // runs.
        auto player = live->Player.Get();
        player->Level = 30;
        player->Name = "Hero";
    }
    template <class Done>
    bool Opens(int32_t kind, int id, Done done) {
        // Each window starts from a closed one. In the wait below, done runs only once the window
        // exists, so it may dereference the window object.
        manager->CloseCurrentWindow(true);
        Post(kind);
        return RunUntil([&] { return manager->WindowExists(id) && done(*manager->WindowObject(id)); });
    }
};

TEST_F(DemoWorldTest, EveryWindowOfTheDirectoryGetsItsContent) {
    // A path that is not found counts as 0 children, so the wait goes on until the content is
    // built.
    auto children = [](engine::GameObject& w, const char* path) {
        auto t = w.transform()->Find(path);
        return t ? t->children().size() : size_t{0};
    };
    EXPECT_TRUE(Opens(0x3515, 72, [&](engine::GameObject& w) { return children(w, "Content/Rows") == 3; }));
    EXPECT_TRUE(Opens(0x3513, 71, [&](engine::GameObject& w) { return children(w, "Content/Row2/Cells") == 1; }));
    EXPECT_TRUE(Opens(0x3519, 76, [&](engine::GameObject& w) { return w.transform()->Find("Content/Button2")->gameObject()->activeSelf(); }));
    for (auto [kind, id] : {std::pair{0x1010, 22}, {0x1018, 23}, {0x1012, 21}, {0x1016, 24}})
        EXPECT_TRUE(Opens(kind, id, [&](engine::GameObject& w) { return children(w, "Content/Cells") == 3; })) << id;
    EXPECT_TRUE(Opens(0x0800, 8, [&](engine::GameObject& w) { return children(w, "Content/List/Rows") == 10; }));
    auto ranking = manager->WindowObject(8)->GetComponent<RankingListWindow>();
    EXPECT_EQ(ranking->MyRankLabel->text(), "3rd") << "the demo world's hero stands third";
}

}  // namespace
}  // namespace pagestest
