// The timed event list against the local peer and its demo world's answers: the list query, the name
// of each event, the detail with its rewards and the claim, each request as the peer decoded it.
#include <chrono>
#include <thread>

#include "core/NetMessageReceiver.h"
#include "platform/base/Timer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "tests/pops/PopsFixture.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Scenario.h"
#include "windows/pops/TimedEventListItem.h"
#include "windows/pops/TimedEventListWindow.h"

namespace popstest {
namespace {

// Connects a real game session over loopback to a development server run by the test, and follows
// one event from the list to the claimed reward. The fixture starts the server, makes its own
// session the global one, sets up the receiver and only then connects. Answers arrive in real
// time, so tests wait with RunUntil, which steps frames until a condition holds. The server's
// record of decoded requests is the evidence for what was sent.
class PeerEventsTest : public PopsTest {
protected:
    PeerEventsTest() : server(Options()) {
        EXPECT_NE(server.Start(), 0);
        peerSession = std::make_shared<GameSession>(&timers, ScrambleKeys::Defaults());
        peerSession->Player.Set(std::make_shared<InterPlayer>());
        peerSession->SetGoodsTemplates(std::make_shared<GoodsTemplateTable>());
        GameGlobals::Session.Set(peerSession);
        auto intake = engine::GameObject::Create("Intake");
        // The object stays inactive until the receiver has its manager, so it never becomes active
        // without one.
        intake->SetActive(false);
        receiver = intake->AddComponent<NetMessageReceiver>();
        receiver->UiManager = engine::Ref<MainUiManager>(manager.get());
        intake->SetActive(true);
        peerSession->Connect("127.0.0.1", server.Port());
        // Waits for both ends: the server has to see the connection, and the session has to have
        // its PendingScan timer.
        EXPECT_TRUE(RunUntil([&] { return server.Connected() && peerSession->TimerExists(GameSession::TimerKind::PendingScan); }));
    }
    ~PeerEventsTest() override {
        // Taken down from the receiving end: no more messages to the receiver, then the session's
        // connection, then the server.
        if (receiver) receiver->Unsubscribe();
        peerSession->Disconnect();
        server.Stop();
    }
    static devserver::DevServer::Options Options() {
        auto options = devserver::DevServer::Options::QuietFile(std::string(CELLREALM_SOURCE_DIR) + "/tools/devserver/scenarios/demo_world.json");
        // The same keys as the session's, so both ends agree on them.
        options.keys = ScrambleKeys::Defaults();
        return options;
    }
    // Frames until the peer's answers have come; the bound in real time only keeps a broken build from
    // hanging (a frame count ran out on a busy machine before the loopback answer had its turn).
    bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(150);
        while (std::chrono::steady_clock::now() < giveUp) {
            // Tested before each step, so a condition that already holds costs no frame.
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return done();
    }
    int PeerCount(uint16_t opcode) {
        int n = 0;
        for (auto& r : server.Requests()) n += r.opcode == opcode ? 1 : 0;
        return n;
    }

    // The session keeps a pointer to this service. Declared first, it is destroyed after the
    // members below.
    base::ManualTimerService timers;
    devserver::DevServer server;
    std::shared_ptr<GameSession> peerSession;
    engine::Ref<NetMessageReceiver> receiver;
};

TEST_F(PeerEventsTest, ListDetailAndClaimThroughThePeer) {
    AddTemplate(19007, "Potion");
    {
        // AddTemplate filled the base fixture's session, but the global one is peerSession, so the
        // template is entered there too.
        auto goods = peerSession->GetGoodsTemplates();
        std::lock_guard lock(goods->Monitor());
        goods->Set(19007, session->GetGoodsTemplates()->Get(19007));
    }
    manager->LoadWindow("TimedEventListWindow", manager->OpenerFor(45), {});
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(45); }));
    auto window = manager->WindowObject(45)->GetComponent<TimedEventListWindow>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(RunUntil([&] { return !window->Rows.empty(); })) << "0x3FEB, 0x3FEC, 0x3FED, 0x3FEE";
    EXPECT_EQ(PeerCount(0x3FEB), 1);
    EXPECT_EQ(PeerCount(0x3FED), 1);
    EXPECT_EQ(window->Rows[0]->Title, "Wolf Hunt");
    EXPECT_EQ(PopSeams::UnreadEvents(), 1);

    window->OnItemSelected(engine::Ref<engine::GameObject>(window->Rows[0]->gameObject()));
    // The reward cell marks the arrival of the detail; the text and button are read only after it.
    ASSERT_TRUE(RunUntil([&] { return window->RewardGrid->transform()->childCount() == 1; })) << "0x3FEF, 0x3FF0";
    EXPECT_EQ(window->DescriptionLabel->text(), "Drive the wolves from the ridge before dusk.");
    EXPECT_TRUE(window->ClaimButton->activeSelf());
    window->OnClaimClicked();
    ASSERT_TRUE(RunUntil([&] { return window->Stamp->gameObject()->activeSelf(); })) << "0x3FF1, 0x3FF2";
    EXPECT_FALSE(window->ClaimButton->activeSelf());
    for (auto& r : server.Requests())
        if (r.opcode == 0x3FF1) {
            EXPECT_TRUE(r.exact);
            ASSERT_FALSE(r.fields.empty());
            EXPECT_EQ(r.fields[0].number, 21);
        }
    // The loop above would also pass with no claim at all; this count rules that out, and a double
    // claim too.
    EXPECT_EQ(PeerCount(0x3FF1), 1);
}

}  // namespace
}  // namespace popstest
