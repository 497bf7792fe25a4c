// The way in, end to end against the local peer: the SDK's login view, the login result through the
// native side, the account check (first service down, second confirming), local event 0x1603, the
// manifest, the connect, the login web service, requests 0x3000, 0x3010 and 0x3040, and the heartbeat
// after 0x3041; each step checked on the peer's request logs. Also the refusals and the two time-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "core/NetMessageReceiver.h"
#include "platform/base/Timer.h"
#include "platform/engine/Transform.h"
#include "platform/native/VrLoginView.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "scene/SceneController.h"
#include "startup/Recieve.h"
#include "startup/ServerEndpointList.h"
#include "startup/StartupFlowController.h"
#include "tests/startup/StartupFixture.h"
#include "tools/devserver/DevServer.h"
#include "ui/MainUiManager.h"

namespace startuptest {
namespace {

// The interface manager as the game has it, recording the local events it receives. It also hands the
// verified account to the flow, as the manager's login events do.
class RecordingManager : public MainUiManager {
public:
    static void DescribeMessages(engine::MessageTable& table) { MainUiManager::DescribeMessages(table); }
    std::vector<std::pair<int32_t, std::string>> posted;
    engine::Ref<StartupFlowController> Flow;

    size_t Count(int32_t kind) const {
        return static_cast<size_t>(std::count_if(posted.begin(), posted.end(), [&](const auto& p) { return p.first == kind; }));
    }

protected:
    void HandleLocalMessage(const MessageEnvelope& envelope) override {
        // Recorded before the manager acts on it, so posted keeps the order of arrival even if
        // handling one event posts another.
        posted.emplace_back(envelope.Kind, envelope.Data.AsValue().AsText());
        if (envelope.Kind == Recieve::AccountEventKind && Flow) {
            // The account event carries a table; its member and token go to the flow, where the
            // tests read them as AccountTexts[1] and [2]. An event without a table is still
            // recorded and passed on.
            auto table = envelope.Data.AsValue().AsTable();
            if (table) Flow->SetSelection("", table->GetText(Recieve::FieldMember), table->GetText(Recieve::KeyToken), "");
        }
        MainUiManager::HandleLocalMessage(envelope);
    }
};

// The world root's scene controller asks to enter the game with the role it is given.
class WorldRootStandIn : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add("OnMessage", &WorldRootStandIn::OnMessage);
    }
    void OnMessage(EnvelopePtr envelope) {
        // Kind 0 is the envelope that NotifyWorldRoot sends, with the role name as its text; other
        // kinds are ignored, and without a session no request is made.
        if (envelope && envelope->Kind == 0)
            if (auto session = GameGlobals::Session.Get()) session->SendEnterWorldRequest(envelope->Data.AsValue().AsText());
    }
};

// Builds the interface manager, endpoint list, native bridge, flow and network intake around a
// local game server, which leaves a test the player's part: SignIn, then Enter.
class WayInTest : public StartupTest {
protected:
    explicit WayInTest(devserver::Scenario scenario = devserver::Scenario::Defaults()) {
        devserver::DevServer::Options options;
        options.scenario = std::move(scenario);
        options.ticketCheck = [this](const std::string& ticket) { return web.IsIssuedTicket(ticket); };
        game = std::make_unique<devserver::DevServer>(options);
        EXPECT_NE(game->Start(), 0);
        // The first endpoint is closed and the second is the peer, so a search through the list
        // has to get past a failure. Set before the list object exists, so that the document it
        // fetches already has both.
        web.SetEndpoints({{"localhost", closedPort}, {"127.0.0.1", web.Port()}});
        // The test's own interface root takes the place of the fixture's recorder.
        engine::Object::Destroy(GameGlobals::UiRoot);
        // The fixture's ui log goes with the destroyed root, so these tests read manager->posted
        // instead.
        auto root = engine::GameObject::Create("UiRoot");
        manager = root->AddComponent<RecordingManager>().get();
        engine::GameObject::Create("Endpoints")->AddComponent<ServerEndpointList>();
        bridge = engine::GameObject::Create(std::string(Recieve::ObjectName))->AddComponent<Recieve>().get();
        // The start screen comes up once the endpoint list is in.
        Step();
        EXPECT_TRUE(RunUntil([] { return ServerEndpointList::Instance()->GetEndpoints().size() == 2; }));
        auto flowObject = engine::GameObject::Create("Flow");
        flow = flowObject->AddComponent<StartupFlowController>().get();
        // Hidden at first, so that panel 0 turning active shows that the reply 0x3041 was handled.
        for (auto& panel : flow->ScreenPanels) {
            panel = engine::GameObject::Create("Panel");
            panel->SetActive(false);
        }
        // The same flow twice: FlowController is the manager's own reference, Flow the one that
        // the override above uses for account events.
        manager->FlowController = engine::Ref<StartupFlowBase>(flow);
        manager->Flow = flow;
        auto scene = engine::GameObject::Create("Scene")->AddComponent<SceneController>();
        // The intake subscribes when it wakes, once both destinations are set.
        auto intake = engine::GameObject::Create("Intake");
        intake->SetActive(false);
        auto receiver = intake->AddComponent<NetMessageReceiver>();
        receiver->UiManager = engine::Ref<MainUiManager>(manager);
        receiver->SceneController = scene;
        intake->SetActive(true);
        auto world = engine::GameObject::Create("World");
        world->AddComponent<WorldRootStandIn>();
        GameGlobals::WorldRoot = world;
        Step();
    }
    // The session is closed and the server stopped here because game is a member of this class and
    // is gone when the base destructor runs; that one then finds no session.
    ~WayInTest() override {
        if (HasFailure()) {
            for (const auto& line : log.lines()) std::cerr << "log: " << line.text << "\n";
            for (const auto& p : manager->posted) std::cerr << "posted: " << KindText(p.first) << "\n";
        }
        if (auto session = GameGlobals::Session.Get()) session->Disconnect();
        GameGlobals::Session.Set(nullptr);
        game->Stop();
    }

    // The platform login opens two seconds after start; the player signs in there.
    void SignIn(const std::string& account, const std::string& password) {
        // 62 frames of 1/30 s are about 2.07 s, just past the two-second delay; TypeLogin fails if
        // the view is not there yet.
        Frames(62, 1.0 / 30.0);
        TypeLogin(account, password);
    }
    // The server list's choice, then the start screen's enter action.
    void Enter(uint16_t port) {
        GameGlobals::ServerHost = "127.0.0.1";
        GameGlobals::ServerPort = port;
        GameGlobals::LoginServiceUrl = web.BaseUrl() + "login";
        WorldState::FlowStage = 3;
        // Starts the fifteen-second close wait before anything is requested, so it covers the
        // manifest, the connect, the login and the role list together. SetAccount takes the
        // AccountId left by the account check, so Enter has to follow event 0x1603.
        flow->CloseWaiting = true;
        flow->SetAccount(WorldState::AccountId, "");
        flow->CheckNetworkAndStart();
    }
    std::vector<uint16_t> GameOpcodes() const {
        std::vector<uint16_t> out;
        for (const auto& r : game->Requests()) out.push_back(r.opcode);
        return out;
    }

    base::ManualTimerService timers;
    base::ScopedDefaultTimerService useTimers{timers};
    std::unique_ptr<devserver::DevServer> game;
    RecordingManager* manager = nullptr;
    Recieve* bridge = nullptr;
    StartupFlowController* flow = nullptr;
};

TEST_F(WayInTest, FromTheSdkLoginViewToTheMapsFirstRequest) {
    SignIn("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return manager->Count(0x1603) == 1; }));
    // The account name is "yl" followed by the id that the peer has for alice, 1001.
    EXPECT_EQ(flow->AccountTexts[1], "yl1001");
    EXPECT_EQ(WorldState::AccountId, "yl1001");
    EXPECT_EQ(web.RequestsTo("/sdk/login").size(), 1u);
    const auto checks = web.RequestsTo("/account/check");
    ASSERT_EQ(checks.size(), 1u) << "the first account service is down, the second confirms";
    EXPECT_EQ(checks[0].reply, R"({"result":"true"})");
    EXPECT_EQ(flow->AccountTexts[2], checks[0].Field("token"));

    Enter(game->Port());
    ASSERT_TRUE(RunUntil([&] { return game->CountRequests(0x3010) == 1; }));
    EXPECT_EQ(web.RequestsTo("/game/manifest.php").size(), 1u);
    const auto login = web.RequestsTo("/login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].Field("username"), "yl1001");
    EXPECT_GE(login[0].reply.size(), 4u) << "the peer checked the signature and the account";
    const auto requests = game->Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].opcode, 0x3000);
    EXPECT_EQ(requests[0].Text(1), login[0].reply) << "the login request carries the service's ticket";
    EXPECT_EQ(requests[1].Number(0), 0);
    ASSERT_TRUE(RunUntil([&] { return !flow->CloseWaiting; })) << "the role list stops the close wait";

    // The role panel hands the chosen role over, and the world root asks to enter with it.
    flow->gameObject()->SendMessage("SetRoleName", std::string("Hero"));
    flow->gameObject()->SendMessage("NotifyWorldRoot");
    ASSERT_TRUE(RunUntil([&] { return game->CountRequests(0x3040) == 1; }));
    for (const auto& request : game->Requests()) {
        if (request.opcode == 0x3040) {
            EXPECT_EQ(request.Text(0), "Hero");
        }
    }
    ASSERT_TRUE(RunUntil([&] { return flow->ScreenPanels[0]->activeSelf(); })) << "0x3041 with 100 built the game screen";
    auto session = GameGlobals::Session.Get();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->TimerRunning(GameSession::TimerKind::Heartbeat));
    // Counted before the clock moves, so an earlier beat cannot satisfy the wait. The timers are
    // stepped by hand, and the next beat is due once Advance has run.
    const size_t beats = game->CountRequests(0x3B10);
    timers.Advance(1000);
    EXPECT_TRUE(game->WaitForRequests(0x3B10, beats + 1));

    const auto opcodes = GameOpcodes();
    const std::vector<uint16_t> wayIn{0x3000, 0x3010, 0x3040};
    // Compares the first three requests and lets heartbeats follow. The requests waited for above
    // make sure that opcodes has at least three entries, which this form of std::equal does not
    // check.
    EXPECT_TRUE(std::equal(wayIn.begin(), wayIn.end(), opcodes.begin())) << "the login steps in order";
    std::vector<std::string> webPaths;
    for (const auto& r : web.Requests()) webPaths.push_back(r.path);
    const std::vector<std::string> expected{"/endpoints.xml", "/sdk/login", "/account/check", "/version.xml",
                                            "/game/manifest.php", "/login"};
    // The whole list must match, so a repeated or additional web request fails too. The attempt at
    // the closed endpoint is not in it, since the peer logs what reaches it.
    EXPECT_EQ(webPaths, expected);
    EXPECT_EQ(manager->Count(0x2000), 0u);
    for (const auto& secret : {checks[0].Field("token"), login[0].reply, std::string("secret-a")})
        EXPECT_FALSE(log.Contains(secret)) << "no credential is logged";
}

TEST_F(WayInTest, WrongPasswordAndARefusingAccountServiceLeaveNoSession) {
    SignIn("alice", "not-her-password");
    Settle();
    // A refused password leaves the view open with its message, and the second attempt types into
    // an open view again.
    auto view = native::VrPlatform::defaultVrPlatform().LoginView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetComponent<native::VrLoginView>()->StatusLabel->text(), native::VrPlatform::RefusedText);

    // The password is now right and passes the SDK, but the first account service is down and the
    // second refuses, so the search ends with the notice, without 0x1603 and with the account name
    // empty.
    web.RefuseAccountChecks(true);
    TypeLogin("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return manager->Count(GameGlobals::NoticeKind) == 1; }));
    EXPECT_EQ(manager->posted.back().second, Recieve::NoServiceNotice);
    Settle();
    EXPECT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView()) << "the platform login opens again";
    EXPECT_EQ(manager->Count(0x1603), 0u);
    EXPECT_EQ(bridge->AccountName, "");
    EXPECT_FALSE(GameGlobals::Session.Get());
    EXPECT_EQ(game->Connections(), 0u);
}

TEST_F(WayInTest, ConnectTimeOutAfterEightSeconds) {
    SignIn("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return manager->Count(0x1603) == 1; }));
    Enter(closedPort);
    ASSERT_TRUE(RunUntil([&] { return flow->ConnectWaiting; }));
    // 7.5 s, then 8.5 s of waiting. The close wait has been running since Enter as well, but its
    // fifteen seconds are not up, so the 0x2000 counted here comes from the connect.
    Frames(75, 0.1);
    EXPECT_EQ(manager->Count(0x2000), 0u);
    Frames(10, 0.1);
    EXPECT_EQ(manager->Count(0x2000), 1u) << "the connection failure window is asked for";
    EXPECT_TRUE(web.RequestsTo("/login").empty());
}

class SilentLoginTest : public WayInTest {
protected:
    // An empty reply list for 0x3000 makes the server take the login request and answer nothing,
    // so no role list comes to stop the close wait.
    SilentLoginTest() : WayInTest(devserver::Scenario::FromJsonText(R"({"replies": {"0x3000": []}})")) {}
};

TEST_F(SilentLoginTest, NoRoleListWithinFifteenSecondsClosesTheSession) {
    SignIn("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return manager->Count(0x1603) == 1; }));
    Enter(game->Port());
    ASSERT_TRUE(RunUntil([&] { return game->CountRequests(0x3000) == 1; }));
    // Part of the wait passed while the network worked, and how much differs from run to run. With
    // 0.5 s gone, (14 - 0.5) / 0.1 gives about 135 frames and ends near 14 s; the 20 frames after
    // that reach about 16 s and pass the limit.
    const float waited = flow->CloseTimer;
    Frames(static_cast<int>((14.0f - waited) / 0.1f), 0.1);
    EXPECT_TRUE(GameGlobals::Session.Get());
    EXPECT_EQ(manager->Count(0x2000), 0u);
    Frames(20, 0.1);
    EXPECT_FALSE(GameGlobals::Session.Get());
    EXPECT_EQ(manager->Count(0x2000), 1u);
    // The server notices the close in real time, which can be later than the moment the flow drops
    // its session.
    EXPECT_TRUE(RunUntil([&] { return game->OpenConnections() == 0; })) << "no session is left open";
}

}  // namespace
}  // namespace startuptest
