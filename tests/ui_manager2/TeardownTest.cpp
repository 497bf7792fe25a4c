// Leaving the game screen: the lost connection against the local peer (re-check true reconnects and
// enters again, false returns to the login screen with one relogin), the kick with its text a second
// later, and what every teardown leaves behind.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/UILabel.h"
#include "core/map/EntityRegistry.h"
#include "core/map/MapView.h"
#include "platform/engine/Time.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"
#include "scene/DisplayPixesObject.h"
#include "tests/ui_manager2/Manager2Fixture.h"
#include "tools/devserver/DevServer.h"

namespace ui2test {
namespace {

// The start-up flow as far as a reconnect needs it: connect to the peer again and enter with the role.
class PeerFlow : public StartupFlowBase {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        StartupFlowBase::DescribeMessages(table);
        table.Add("CheckNetworkAndStart", &PeerFlow::CheckNetworkAndStart);
    }
    uint16_t port = 0;
    int starts = 0;
    int entered = 0;
    void CheckNetworkAndStart() {
        ++starts;
        auto session = std::make_shared<GameSession>();
        session->Player.Set(std::make_shared<InterPlayer>());
        GameGlobals::Session.Set(session);
        session->Connect("127.0.0.1", port);
    }
    void OnConnected() override {
        if (auto session = GameGlobals::Session.Get()) session->SendEnterWorldRequest("Hero");
    }
    void ShowPanels() override { ++entered; }
};

class TeardownTest : public Manager2Test {
protected:
    TeardownTest() {
        statusBox = engine::GameObject::Create("StatusBox");
        statusBox->SetActive(false);
        flow->StatusBox = statusBox;
        flow->StatusLabel = engine::GameObject::Create("StatusLabel")->AddComponent<UILabel>();
        auto world = engine::GameObject::Create("World");
        scene = world->AddComponent<SceneController>();
        GameGlobals::WorldRoot = world;
    }
    ~TeardownTest() override {
        if (auto session = GameGlobals::Session.Get()) session->Disconnect();
        GameGlobals::Session.Set(nullptr);
        GameGlobals::WorldRoot = nullptr;
    }
    void EnterGame() {
        hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
        WorldState::Hero = hero;
        WorldState::FlowStage = 0;
    }
    // Window 1 open, a toast on the stack, envelopes waiting in both queues.
    void FillGameScreen() {
        ASSERT_TRUE(Show(1));
        real->CurrentWindowId = 1;
        Post(0x1308, Value::Text("toast"));
        Frames(5);
        EXPECT_FALSE(real->OpenOverlayIds.empty());
        Queue2(0x7777);
        scene->EnqueueMessage(std::make_shared<MessageEnvelope>(0x7777, EnvelopeData{}));
        EXPECT_EQ(real->Queue->Count(), 1u);
        EXPECT_TRUE(real->WindowExists(1));
    }
    void Post(int32_t kind, EnvelopeData data = {}) { real->OnMessage(kind, std::move(data)); }
    void ExpectTornDown(const std::string& road) {
        EXPECT_FALSE(GameGlobals::Session.Get()) << road;
        EXPECT_EQ(real->Queue->Count(), 0u) << road;
        EXPECT_EQ(scene->SceneQueue->Count(), 0u) << road;
        EXPECT_FALSE(WorldState::Hero) << road;
        EXPECT_TRUE(real->OpenOverlayIds.empty()) << road;
        EXPECT_TRUE(real->StackEntries.empty()) << road;
        EXPECT_EQ(real->CurrentWindowId, 0) << road;
        for (int id : OpenWindows())
            EXPECT_TRUE(id == 31 || id == 37 || id == 48 || id == 49 || id == 54 || id == window_ids::ReturnDialog)
                << road << ": window " << id << " is left";
    }

    engine::Ref<engine::GameObject> statusBox;
    engine::Ref<SceneController> scene;
    engine::Ref<DisplayPixesObject> hero;
};

TEST_F(TeardownTest, EveryTeardownLeavesNoSessionNoQueuedEnvelopeAndNoGameWindow) {
    struct Road {
        const char* name;
        std::function<void(MainUiManager&)> run;
        bool toTheLogin;  // the start screen's backdrop, hidden on the map, shows again
    };
    const Road roads[] = {
        {"return to login", [](MainUiManager& m) { m.ReturnToLogin(false); }, true},
        {"teardown for a relogin", [](MainUiManager& m) { m.TearDownForRelogin(); }, true},
        {"reconnect after the re-check", [](MainUiManager& m) { m.ReconnectAfterRecheck(); }, false},
    };
    auto backdrop = engine::GameObject::Create("StartupBackdrop");
    real->StartBackdrop = backdrop;
    for (const Road& road : roads) {
        EnterGame();
        FillGameScreen();
        backdrop->SetActive(false);
        road.run(*real);
        EXPECT_EQ(backdrop->activeSelf(), road.toTheLogin) << road.name;
        ExpectTornDown(road.name);
        Frames(10);  // the login screen's dialogs load; nothing of the game comes back
        ExpectTornDown(road.name);
    }
    EXPECT_EQ(bridge->relogins, 0) << "a return without relogin leaves the platform login alone";
}

TEST_F(TeardownTest, KickReturnsToLoginWithOneReloginAndShowsTheServersTextASecondLater) {
    EnterGame();
    FillGameScreen();
    Queue2(0x1200, Value::Text("You were removed from the server"));
    Queue2(0x1308, Value::Text("queued behind the kick"));
    Step();
    ExpectTornDown("kick");
    EXPECT_EQ(bridge->relogins, 1);
    EXPECT_FALSE(statusBox->activeSelf());
    Frames(27);  // 0.9 s
    EXPECT_FALSE(statusBox->activeSelf());
    Frames(6);
    EXPECT_TRUE(statusBox->activeSelf());
    EXPECT_EQ(flow->StatusLabel->text(), "You were removed from the server");
    EXPECT_FALSE(real->WindowExists(30)) << "the notice queued behind the kick was dropped";
}

TEST_F(TeardownTest, AnEmptyKickTextShowsNothing) {
    EnterGame();
    Queue2(0x1200, Value::Text(""));
    Frames(40);
    EXPECT_FALSE(statusBox->activeSelf());
}

class LostConnectionTest : public TeardownTest {
protected:
    LostConnectionTest() {
        EXPECT_NE(game.Start(), 0);
        peerFlow = engine::GameObject::Create("PeerFlow")->AddComponent<PeerFlow>();
        peerFlow->port = game.Port();
        real->FlowController = engine::Ref<StartupFlowBase>(peerFlow.get());
        auto intake = engine::GameObject::Create("Intake");
        intake->SetActive(false);
        auto receiver = intake->AddComponent<NetMessageReceiver>();
        receiver->UiManager = engine::Ref<MainUiManager>(real.get());
        receiver->SceneController = scene;
        intake->SetActive(true);
        // In the game: connected and entered.
        peerFlow->CheckNetworkAndStart();
        EXPECT_TRUE(RunUntil([&] { return peerFlow->entered == 1; }));
        EnterGame();
        FillGameScreen();
    }
    ~LostConnectionTest() override {
        if (auto session = GameGlobals::Session.Get()) session->Disconnect();
        GameGlobals::Session.Set(nullptr);
        game.Stop();
    }
    devserver::DevServer game;
    engine::Ref<PeerFlow> peerFlow;
};

TEST_F(LostConnectionTest, ConfirmedAccountReconnectsAndEntersTheMapAgain) {
    auto before = GameGlobals::Session.Get();
    bridge->verdict = true;
    game.CloseConnection();
    ASSERT_TRUE(RunUntil([&] { return peerFlow->entered == 2; })) << "the second entry's reply arrived";
    EXPECT_EQ(bridge->rechecks, 1);
    EXPECT_EQ(bridge->relogins, 0);
    EXPECT_EQ(peerFlow->starts, 2);
    EXPECT_EQ(game.Connections(), 2u);
    EXPECT_EQ(game.CountRequests(0x3040), 2u);
    EXPECT_NE(GameGlobals::Session.Get(), before);
    EXPECT_FALSE(WorldState::Hero) << "the old hero is gone; the map scene makes a new one";
    EXPECT_FALSE(real->WindowExists(1));
    EXPECT_TRUE(real->Posted(0x2002)) << "the entry window covers the reconnect";
}

// The connection drops while the new-player guide is up: no window loads over the guide, so it goes
// first; the entry window then covers the reconnect and the return banner comes up behind it.
TEST_F(LostConnectionTest, TheGuideGoesFirstSoThatTheReconnectsWindowsLoad) {
    ASSERT_TRUE(Show(55)) << "the guide";
    bridge->verdict = true;
    game.CloseConnection();
    ASSERT_TRUE(RunUntil([&] { return bridge->rechecks == 1; }));
    EXPECT_FALSE(real->WindowExists(55)) << "the guide stays up";
    EXPECT_TRUE(RunUntil([&] { return real->WindowExists(49); })) << "the entry window never loads";
    EXPECT_TRUE(RunUntil([&] { return real->WindowExists(37); })) << "the return banner never loads";
    ASSERT_TRUE(RunUntil([&] { return peerFlow->entered == 2; })) << "the second entry's reply arrived";
}

// A reconnect quicker than the return dialog's half second: the map comes up before the banner is
// called. The banner stays away, and a second loss reconnects again instead of going unheeded.
TEST_F(LostConnectionTest, AMapShownBeforeTheReturnBannerKeepsItAwaySoTheNextLossReconnects) {
    bridge->verdict = true;
    game.CloseConnection();
    ASSERT_TRUE(RunUntil([&] { return real->WindowExists(window_ids::ReturnDialog); })) << "the return dialog";
    ASSERT_FALSE(real->WindowExists(37));
    Post(0x1413, Value::Bool(false));  // as the map view does once the map is shown
    Frames(30);                        // a second: past the banner's half second
    EXPECT_FALSE(real->WindowExists(37)) << "the banner over the map";
    ASSERT_TRUE(RunUntil([&] { return peerFlow->entered == 2; })) << "the second entry's reply arrived";
    EnterGame();
    game.CloseConnection();
    EXPECT_TRUE(RunUntil([&] { return bridge->rechecks == 2; })) << "the second loss was not heeded";
}

TEST_F(LostConnectionTest, RefusedAccountReturnsToTheLoginScreenWithASingleRelogin) {
    bridge->verdict = false;
    game.CloseConnection();
    ASSERT_TRUE(RunUntil([&] { return bridge->rechecks == 1; }));
    Frames(10);
    EXPECT_EQ(bridge->relogins, 1);
    EXPECT_EQ(peerFlow->starts, 1) << "no reconnect";
    EXPECT_EQ(WorldState::FlowStage, 0);
    ExpectTornDown("refused re-check");
    EXPECT_EQ(game.Connections(), 1u);
}

}  // namespace
}  // namespace ui2test

namespace ui2test {
namespace {

// The map view's clock guard: a game clock sped up against the real one returns to the login screen
// with one relogin; at the normal pace nothing happens.
// The connection failure window's retry while a chosen role was entering the game (stage 5) asks the
// platform account again; a refused account then returns to the login screen.
TEST_F(TeardownTest, RetryWhileEnteringTheGameAsksThePlatformAccountAgain) {
    WorldState::FlowStage = 5;
    bridge->verdict = false;
    Post(0x2000);
    ASSERT_TRUE(Open2(48)) << "the connection failure window";
    engine::Ref<engine::Transform> retry = real->WindowObject(48)->transform()->Find("Retry");
    ASSERT_TRUE(retry);
    retry->gameObject()->SendMessage("OnClick");
    Frames(5);
    EXPECT_EQ(bridge->rechecks, 1);
    EXPECT_EQ(bridge->relogins, 1) << "the refused account logs in again";
    EXPECT_FALSE(real->WindowExists(48)) << "the retry closed the window";
}

TEST_F(TeardownTest, ASpedUpGameClockReturnsToLogin) {
    EnterGame();
    WorldState::Registry = std::make_shared<EntityRegistry>();
    engine::GameObject::Create("Map")->AddComponent<MapView>();
    Frames(150);  // 5 s at the normal pace
    EXPECT_TRUE(WorldState::Hero);
    EXPECT_EQ(bridge->relogins, 0);

    engine::Time::SetTimeScale(3);
    for (int i = 0; i < 200 && WorldState::Hero; ++i) Step();
    engine::Time::SetTimeScale(1);
    WorldState::Registry.reset();
    ExpectTornDown("clock guard");
    EXPECT_EQ(bridge->relogins, 1);
}

// A login dialog closed before its bundle lands stays closed: landing after the close, it stayed up, and
// the next open of the same kind saw it and did nothing (a server picked then started no connection).
TEST_F(TeardownTest, ADialogClosedBeforeItsBundleLandsStaysClosedAndOpensWhenAskedAgain) {
    Post(0x1400, Value::Text("quiet"));
    Post(0x1401);
    Frames(10);
    EXPECT_FALSE(real->WindowExists(31)) << "the closed dialog came up when its bundle landed";
    Post(0x1400, Value::Text("quiet"));
    EXPECT_TRUE(Open2(31)) << "asked for again, it opens";
    Post(0x1401);
    Frames(2);
    EXPECT_FALSE(real->WindowExists(31)) << "a dialog that is there closes at once";
}

// Asks to open and close the login dialogs in every order against their bundles' landing: whatever
// order the bundles land in, the dialogs on screen are those of the last asks. Bundles are read on
// the loader's own time, so a bundle may land after any number of later asks.
TEST_F(TeardownTest, LoginDialogsEndAsTheirLastAsksSayInAnyOrderOfLanding) {
    // "+N" opens dialog N, "-N" closes it, "land" waits until every bundle asked for has landed (its
    // opener run), "1" is one frame, "account" is the verified account arriving (the login base is
    // asked for, and the login dialog when the base lands).
    struct Case {
        const char* steps;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"+31 land", {31}},
        {"+31 -31", {}},
        {"+31 -31 +31", {31}},
        {"+31 -31 +31 -31", {}},
        {"+31 +36", {36}},
        {"+31 +36 +31", {31}},
        {"+31 +36 +31 -31", {}},
        {"+31 +36 -36", {}},
        {"+31 land +36 -36", {}},
        {"+31 -31 land +31", {31}},
        {"+32 land -32", {}},
        {"+32 land +31", {31}},
        {"+32 land 1 1 1 -32 +32", {32}},
        {"+36 land +31 -31 +36", {36}},
        {"account land", {31}},
        {"account +36", {36}},
        {"account 1 +36 land", {36}},
        {"account +32", {32}},
    };
    const std::pair<int, int> kinds[] = {{31, 0x1400}, {32, 0x1402}, {36, 0x1410}};
    auto kindOf = [&](int id, bool open) {
        for (auto [dialog, kind] : kinds)
            if (dialog == id) return open ? kind : kind + 1;
        ADD_FAILURE() << "no kind for dialog " << id;
        return 0;
    };
    // Every bundle asked for has landed and its coroutine has run; then the role window's opener
    // waits its fifth of a second.
    auto land = [&] {
        for (int i = 0; i < 2000 && engine::WWW::Pump().Running() > 0; ++i) {
            Step();
            engine::WWW::Pump().WaitForActivity(5);
        }
        EXPECT_EQ(engine::WWW::Pump().Running(), 0u) << "a bundle never landed";
        Frames(2);
    };
    auto shown = [&] {
        std::vector<int> ids;
        for (auto [dialog, kind] : kinds)
            if (real->WindowExists(dialog)) ids.push_back(dialog);
        return ids;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step == "land") {
                land();
            } else if (step == "account") {
                auto table = std::make_shared<KeyedTable>();
                for (const char* key : {"uid", "sessionid", "pid"}) table->Set(key, Value::Text("demo"));
                Post(0x1603, Value::Table(table));
            } else if (step == "1") {
                Step();
            } else {
                Post(kindOf(std::stoi(step.substr(1)), step[0] == '+'), Value::Text("quiet"));
            }
        }
        land();
        Frames(8);  // the role window comes up 0.2 s after its bundle
        EXPECT_EQ(shown(), c.shown);
        for (auto [dialog, kind] : kinds) Post(kind + 1, Value::Text("quiet"));
        Post(0x1417, Value::Bool(true));  // the login base goes too: the account step asks for it again
        land();
        Frames(8);
        ASSERT_EQ(shown(), std::vector<int>{}) << "the next case starts from no dialog";
    }
}

}  // namespace
}  // namespace ui2test
