// The start-up flow: the way to a session (network check, manifest and its purge, connect) with the
// connect time-out and the close wait on the stepped clock, the login web service and login request,
// the entry steps and reports, and the camera easing.
#include "startup/StartupFlowController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Files.h"
#include "platform/base/Timer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "startup/Recieve.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tools/devserver/DevServer.h"

namespace startuptest {
namespace {

namespace fs = std::filesystem;

// On the world root: the role hand-over.
class WorldRootLog : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add("OnMessage", &WorldRootLog::OnMessage);
    }
    void OnMessage(EnvelopePtr envelope) { received.push_back(envelope); }
    std::vector<EnvelopePtr> received;
};

// Drives one flow directly, with no bridge, endpoint list or game server unless a test adds it.
// The status box starts hidden, so a box that is shown is the flow's doing.
class FlowTest : public StartupTest {
protected:
    FlowTest() {
        auto object = engine::GameObject::Create("Flow");
        flow = object->AddComponent<StartupFlowController>().get();
        auto statusBox = engine::GameObject::Create("StatusBox");
        statusBox->SetActive(false);
        flow->StatusBox = statusBox;
        flow->StatusLabel = engine::GameObject::Create("Status")->AddComponent<UILabel>();
        cache = folder.path() / "cache";
        base::files::CreateDirectories(cache);
        GameGlobals::LocalCacheFolder = cache.string();
        Step();  // the flow starts
    }

    // Endpoints are the web services asked for the manifest; the game server to connect to is
    // GameGlobals::ServerHost and ServerPort, which a test sets first. With an empty ServerHost
    // the flow stops at NoServerText.
    void StartGame(const std::vector<ServerEndpoint>& endpoints) {
        flow->Endpoints = endpoints;
        flow->CheckNetworkAndStart();
    }
    ServerEndpoint Web() const { return ServerEndpoint("127.0.0.1", web.Port()); }
    ServerEndpoint Closed() const { return ServerEndpoint("127.0.0.1", closedPort); }
    void WriteFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Declared before useTimers, which refers to it, so it is destroyed after it.
    base::ManualTimerService timers;
    base::ScopedDefaultTimerService useTimers{timers};
    StartupFlowController* flow = nullptr;
    fs::path cache;
};

// The accented letter is two bytes in UTF-8, 0xC3 0xA9, so its digest tells a hash of the bytes
// from a hash of the characters.
TEST(StartupFlowDigest, Md5HexOfTheUtf8Bytes) {
    EXPECT_EQ(StartupFlowController::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(StartupFlowController::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(StartupFlowController::Md5Hex("é"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

TEST_F(FlowTest, PlatformLoginIsAskedAgainEveryThreeSecondsWhileOfflineWithoutAnAccount) {
    auto bridge = engine::GameObject::Create(std::string(Recieve::ObjectName))->AddComponent<Recieve>();
    flow->Bridge = bridge;
    // Starting the flow arms a platform login of its own; if it were left, IsInvoking below could
    // be true for that one and prove nothing about this call.
    flow->CancelInvoke();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    flow->TryPlatformLogin();
    EXPECT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView());
    EXPECT_TRUE(flow->IsInvoking("TryPlatformLogin"));
    // 35 frames of 0.1 s are 3.5 s, past the first repeat at 3 s; the next 35 end at 7 s, past the
    // second at 6 s. The account name set between the two keeps the second from arming a third.
    Frames(35, 0.1);  // asked again at 3 s, and armed once more
    EXPECT_TRUE(flow->IsInvoking("TryPlatformLogin"));
    bridge->AccountName = "yl1001";
    Frames(35, 0.1);  // the 6-second ask finds an account
    EXPECT_FALSE(flow->IsInvoking("TryPlatformLogin"));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    bridge->AccountName.clear();
    flow->TryPlatformLogin();
    EXPECT_FALSE(flow->IsInvoking("TryPlatformLogin")) << "with the network up it is asked once";
}

TEST_F(FlowTest, NoServerAddressOrNoNetworkRequestNothing) {
    flow->CheckNetworkAndStart();
    EXPECT_EQ(flow->StatusLabel->text(), StartupFlowController::NoServerText);
    EXPECT_TRUE(flow->StatusBox->activeSelf());
    EXPECT_EQ(ui->Count(0x2000), 1u);

    // With an address set, the missing network becomes the reason to stop. Reachability can be put
    // back right after StartGame because the check is made during the call: events 1 and 2 are
    // already in the log, after the 0x2000 of the first half.
    GameGlobals::ServerHost = "127.0.0.1";
    WorldState::FlowStage = 3;
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    StartGame({Web()});
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_EQ(ui->events.size(), 3u);
    EXPECT_EQ(ui->events[1]->Kind, 0x2003);
    EXPECT_EQ(ui->events[2]->Kind, 0x2000);
    EXPECT_EQ(WorldState::FlowStage, 0);
    Settle();
    EXPECT_TRUE(web.Requests().empty());
    EXPECT_FALSE(GameGlobals::Session.Get());
}

TEST_F(FlowTest, ConnectTimeOutAfterEightSecondsOfGameTime) {
    GameGlobals::ServerHost = "127.0.0.1";
    // The game port is closed too, so the manifest step succeeds but the connect cannot, and the
    // connect wait runs to its end.
    GameGlobals::ServerPort = closedPort;
    StartGame({Closed(), Web()});
    ASSERT_TRUE(RunUntil([&] { return flow->ConnectWaiting; }));
    EXPECT_EQ(web.RequestsTo("/game/manifest.php").size(), 1u) << "the first endpoint is down, the second answers";
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartupFlowController::SavedServiceKey), Web().ToString());
    ASSERT_TRUE(GameGlobals::Session.Get());
    // 7.5 s on the stepped clock stay below the limit of eight; the ten frames after them make 8.5
    // s and pass it.
    Frames(75, 0.1);
    EXPECT_EQ(ui->Count(0x2000), 0u);
    Frames(10, 0.1);
    EXPECT_EQ(ui->Count(0x2000), 1u);
    EXPECT_FALSE(flow->ConnectWaiting);
    EXPECT_TRUE(GameGlobals::Session.Get()) << "the time-out leaves the session to the close wait";
    Frames(100, 0.1);
    EXPECT_EQ(ui->Count(0x2000), 1u);
}

TEST_F(FlowTest, CloseWaitClosesTheSessionAfterFifteenRealSeconds) {
    auto session = std::make_shared<GameSession>();
    GameGlobals::Session.Set(session);
    flow->CloseWaiting = true;
    engine::Time::SetTimeScale(0.0f);  // a paused game still times out
    // 14 s, then 15.5 s with the next 15 frames. The clock is still stepped by hand: "real" means
    // that the flow counts time which a time scale of zero does not stop.
    Frames(140, 0.1);
    EXPECT_EQ(ui->Count(0x2000), 0u);
    EXPECT_TRUE(GameGlobals::Session.Get());
    Frames(15, 0.1);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(ui->Count(0x2000), 1u);
    EXPECT_FALSE(GameGlobals::Session.Get());
    EXPECT_FALSE(flow->CloseWaiting);
}

TEST_F(FlowTest, NewerManifestPurgesOnlyEntriesInsideTheCache) {
    const fs::path outside = folder.path() / "outside";
    WriteFile(outside / "precious.txt", "keep me");
    WriteFile(cache / "old.png", "stale");
    fs::permissions(cache / "old.png", fs::perms::owner_read);  // read-only
    WriteFile(cache / "sheets" / "a.fsb", "stale");
    // This link lies inside a folder that is itself purged, so the recursive removal has to take
    // away the link without going into its target. The next one is named in the manifest directly.
    fs::create_directory_symlink(outside, cache / "sheets" / "inner-link");
    fs::create_directory_symlink(outside, cache / "link");
    WriteFile(cache / "keep.txt", "fresh");
    // 1.2.10 is newer than 1.2.9 when the parts are compared as numbers; as text, "1.2.10" would
    // sort first because '1' comes before '9'.
    WriteFile(cache / std::string(StartupFlowController::VersionFileName), "1.2.9");
    // Two entries are fair: a file and a folder. The others climb out with "..", give an absolute
    // path, name a link, repeat a file, are empty, or leave by way of a folder in the cache:
    // "sheets/../../outside" goes up from sheets to the cache and from there to its parent.
    web.SetManifest("1.2.10", {"old.png", "sheets", "../outside/precious.txt", outside.string(), "link", "old.png", "",
                               "sheets/../../outside"});
    GameGlobals::ServerHost = "127.0.0.1";
    GameGlobals::ServerPort = closedPort;
    StartGame({Web()});
    ASSERT_TRUE(RunUntil([&] { return flow->ConnectWaiting; }));

    EXPECT_EQ(web.RequestsTo("/game/manifest.php")[0].Field("version"), "1.2.9");
    EXPECT_FALSE(fs::exists(cache / "old.png"));
    EXPECT_FALSE(fs::exists(cache / "sheets"));
    EXPECT_TRUE(fs::exists(cache / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "precious.txt")) << "nothing outside the cache is deleted, through a link or not";
    EXPECT_TRUE(fs::is_symlink(cache / "link")) << "a link's target is never reached";
    EXPECT_EQ(base::files::ReadAll(cache / std::string(StartupFlowController::VersionFileName)).value_or(""), "1.2.10");
    EXPECT_TRUE(log.Contains("purge entry refused", engine::Debug::Level::Warning));
}

TEST_F(FlowTest, ManifestThatIsNotNewerPurgesNothingButIsRemembered) {
    struct Case {
        const char* cached;
        const char* remote;
    };
    // The last two are an equal and an older version. In the first, 1.4.0 reads higher than 1.3,
    // but the cached text has two parts against three, and the pair is expected to purge nothing.
    const Case cases[] = {{"1.3", "1.4.0"}, {"1.4.0", "1.4.0"}, {"2.0.0", "1.9.9"}};
    for (const auto& c : cases) {
        WriteFile(cache / "old.png", "stale");
        WriteFile(cache / std::string(StartupFlowController::VersionFileName), c.cached);
        web.SetManifest(c.remote, {"old.png"});
        GameGlobals::ServerHost = "127.0.0.1";
        GameGlobals::ServerPort = closedPort;
        // Left true by the round before; without the reset RunUntil would return at once and the
        // checks would read the files before the new manifest had arrived.
        flow->ConnectWaiting = false;
        StartGame({Web()});
        ASSERT_TRUE(RunUntil([&] { return flow->ConnectWaiting; }));
        EXPECT_TRUE(fs::exists(cache / "old.png")) << c.cached << " -> " << c.remote;
        // The file holds the version of the last manifest seen, not the highest: after the third
        // case it reads 1.9.9 where it held 2.0.0.
        EXPECT_EQ(base::files::ReadAll(cache / std::string(StartupFlowController::VersionFileName)).value_or(""), c.remote);
    }
}

TEST_F(FlowTest, SavedServiceAddressInBothStoredForms) {
    GameGlobals::ServerHost = "127.0.0.1";
    GameGlobals::ServerPort = closedPort;
    // "host:port", as the manifest step saves it: asked first, the endpoints are not needed.
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, Web().ToString());
    // The one endpoint given is closed, so a manifest request in the peer's log must have come
    // through the saved address.
    StartGame({Closed()});
    ASSERT_TRUE(RunUntil([&] { return flow->ConnectWaiting; }));
    EXPECT_EQ(web.RequestsTo("/game/manifest.php").size(), 1u);

    // A bare host, as other start-up steps save it: read as an address of its own; when it fails the
    // endpoints follow and the one answering is saved in full. A bare host means the scheme's own
    // port, which a test cannot know closed on a real address: the reserved name never resolves.
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, "closed.invalid");
    // The wait below has to be the new start's own. The peer's log is not cleared, so the manifest
    // counts run on: 1, 2, 3.
    flow->ConnectWaiting = false;
    StartGame({Closed(), Web()});
    ASSERT_TRUE(RunUntil([&] { return flow->ConnectWaiting; }));
    EXPECT_EQ(web.RequestsTo("/game/manifest.php").size(), 2u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartupFlowController::SavedServiceKey), Web().ToString());

    // A saved text that is no address is passed over.
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, "evil/x?y=");
    flow->ConnectWaiting = false;
    StartGame({Web()});
    ASSERT_TRUE(RunUntil([&] { return flow->ConnectWaiting; }));
    EXPECT_EQ(web.RequestsTo("/game/manifest.php").size(), 3u);
}

TEST_F(FlowTest, TwoStartsAtOnceEachSearchWithTheirOwnRequest) {
    GameGlobals::ServerHost = "127.0.0.1";
    GameGlobals::ServerPort = closedPort;
    StartGame({Closed(), Web()});
    // No frame runs between the two starts, so neither search has been answered yet; both must
    // still reach the peer, which makes two manifest requests.
    flow->CheckNetworkAndStart();  // a reconnect while the first search still waits
    ASSERT_TRUE(RunUntil([&] { return web.RequestsTo("/game/manifest.php").size() == 2; }));
    Settle();
    EXPECT_TRUE(flow->ConnectWaiting);
    EXPECT_TRUE(GameGlobals::Session.Get());
}

TEST_F(FlowTest, NoAddressAtAllMakesNoRequestAndNoSession) {
    GameGlobals::ServerHost = "127.0.0.1";
    GameGlobals::ServerPort = closedPort;
    // The game address gets past the check for NoServerText, but there is neither an endpoint nor
    // a saved service to ask for the manifest, and the flow does not go on to connect.
    StartGame({});
    Settle();
    EXPECT_TRUE(web.Requests().empty());
    EXPECT_FALSE(GameGlobals::Session.Get());
    EXPECT_FALSE(flow->ConnectWaiting);
}

// Puts the flow at the point where the connection is up: a real session to a local game server,
// with no manifest or connect step run by the flow. Tests call OnConnected themselves.
class LoginServiceTest : public FlowTest {
protected:
    LoginServiceTest() {
        devserver::DevServer::Options options;
        // The game server asks the web peer whether it issued a ticket. The callback reaches web
        // through this, so the destructor stops the server before the base class takes web down.
        options.ticketCheck = [this](const std::string& ticket) { return web.IsIssuedTicket(ticket); };
        game = std::make_unique<devserver::DevServer>(options);
        EXPECT_NE(game->Start(), 0);
        // Watching begins before Connect, so a connection that opens quickly is still seen.
        events.Watch("Connected");
        session = std::make_shared<GameSession>();
        GameGlobals::Session.Set(session);
        session->Connect("127.0.0.1", game->Port());
        EXPECT_TRUE(events.WaitFor("Connected"));
        WorldState::AccountId = "yl1001";
        flow->SceneTag = "tag7";
    }
    ~LoginServiceTest() override {
        session->Disconnect();
        game->Stop();
    }

    testsupport::EventRecorder events;
    std::unique_ptr<devserver::DevServer> game;
    std::shared_ptr<GameSession> session;
};

TEST_F(LoginServiceTest, SignedFormGivesTheTicketThatTheLoginRequestCarries) {
    web.IssueToken("1001", "tok", true);
    // As if the connect had been waited for during three seconds: OnConnected has to end the wait
    // and reset its timer, or the time-out could strike after the connection is up.
    flow->ConnectWaiting = true;
    flow->ConnectTimer = 3.0f;
    flow->OnConnected();
    EXPECT_FALSE(flow->ConnectWaiting);
    EXPECT_EQ(flow->ConnectTimer, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return flow->LoginReply.has_value(); }));
    const auto posted = web.RequestsTo("/login");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Field("username"), "yl1001");
    EXPECT_EQ(posted[0].Field("channelid"), "tag7");
    // The signed text is the account, "ios01", the scene tag and the suffix run together: "yl1001"
    // + "ios01" + "tag7" + "t3s". The fixture gives the same suffix to the flow and to the peer.
    EXPECT_EQ(posted[0].Field("sign"), StartupFlowController::Md5Hex("yl1001ios01tag7t3s"));
    ASSERT_TRUE(game->WaitForRequests(0x3000));
    const auto login = game->Requests().back();
    EXPECT_EQ(login.Number(0), 101);
    EXPECT_EQ(login.Text(1), *flow->LoginReply);
    EXPECT_EQ(login.Number(2), 1999);
    EXPECT_EQ(login.Number(3), 0);
    EXPECT_FALSE(log.Contains(*flow->LoginReply)) << "the ticket is never logged";
}

TEST_F(LoginServiceTest, ShortRepliesAreRefusalsAndTransportErrorsEndSilently) {
    // Takes the place of the peer's login service to answer with arbitrary text. The route reads
    // answer by reference, so each round sets it before the request and settles before the next
    // one changes it.
    testsupport::LoopbackHttpServer service;
    std::string answer;
    service.Route("POST", "/login", [&](const auto&) { return testsupport::LoopbackHttpServer::Response{200, answer}; });
    ASSERT_TRUE(service.Start());
    GameGlobals::LoginServiceUrl = service.Url("/login");
    struct Case {
        std::string reply;
        bool ticket;
    };
    // A ticket needs at least four characters, counted as characters and not as bytes: "é€x" is
    // three characters in 2 + 3 + 1 = 6 bytes and is refused, "éé€x" is four in 8 bytes and is
    // sent on.
    const Case cases[] = {{"abcd", true}, {"abc", false}, {"", false}, {"é€x", false}, {"éé€x", true}};
    size_t sent = 0;
    for (const auto& c : cases) {
        answer = c.reply;
        flow->LoginReply.reset();
        const size_t refusals = ui->Count(0x1400);
        flow->OnConnected();
        Settle();
        if (c.ticket) {
            ASSERT_TRUE(game->WaitForRequests(0x3000, ++sent)) << c.reply;
            EXPECT_EQ(game->Requests().back().Text(1), c.reply);
        } else {
            EXPECT_EQ(ui->Count(0x1400), refusals + 1) << c.reply;
            EXPECT_EQ(flow->StatusLabel->text(), StartupFlowController::LoginRefusedText);
            EXPECT_TRUE(flow->StatusBox->activeSelf());
        }
    }
    // With nothing listening there is no reply to judge: unlike a short one, this posts no 0x1400
    // and sends no login request.
    GameGlobals::LoginServiceUrl = "http://127.0.0.1:" + std::to_string(closedPort) + "/login";
    const size_t before = ui->events.size();
    flow->OnConnected();
    Settle();
    EXPECT_EQ(ui->events.size(), before);
    EXPECT_EQ(game->CountRequests(0x3000), sent);
}

TEST_F(LoginServiceTest, RoleListRequestAndTheRoleHandedToTheWorldRoot) {
    flow->RequestRoleList();
    ASSERT_TRUE(game->WaitForRequests(0x3010));
    EXPECT_EQ(game->Requests().back().Number(0), 0);

    auto world = engine::GameObject::Create("World")->AddComponent<WorldRootLog>();
    GameGlobals::WorldRoot = world->gameObject();
    // Both methods are called by name and take effect within the call, so no frame is stepped
    // before the check. The role name arrives unchanged, brackets and dots included, in an
    // envelope of kind 0.
    flow->gameObject()->SendMessage("SetRoleName", std::string("x[S7]..Hero"));
    flow->gameObject()->SendMessage("NotifyWorldRoot");
    ASSERT_EQ(world->received.size(), 1u);
    EXPECT_EQ(world->received[0]->Kind, 0);
    EXPECT_EQ(world->received[0]->Data.AsValue().AsText(), "x[S7]..Hero");
}

TEST_F(FlowTest, RoleReportsFetchTheHostOnceAndAreSigned) {
    web.SetReportHost(web.Endpoint());
    WorldState::AccountId = "yl1001";
    flow->SceneTag = "tag7";
    flow->StartCreationReport();
    Settle();
    // The first report has settled, so the host it fetched is known; this one reuses it, and the
    // peer sees one host request against two reports.
    flow->StartRemovalReport();
    Settle();
    EXPECT_EQ(web.RequestsTo("/reporthost.xml").size(), 1u);
    const auto reports = web.RequestsTo("/stat/role.php");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Field("s"), "add");
    EXPECT_EQ(reports[1].Field("s"), "del");
    for (const auto& report : reports) {
        EXPECT_EQ(report.Field("account"), "yl1001");
        EXPECT_EQ(report.Field("source"), "tag7");
        // The time is read back from the report itself, so checking the signature does not depend
        // on the clock.
        EXPECT_EQ(report.Field("sign"), StartupFlowController::Md5Hex("cr-report-sig" + report.Field("time")));
    }
}

TEST_F(FlowTest, DelayedReportStartedByNameAfterTwoMinutesUnlessStopped) {
    flow->ReportHost = web.Endpoint();
    flow->RoleName = "x[S7]..Hero";
    WorldState::AccountId = "yl1001";
    // Started, stopped and started again: if the stop had no effect, two reports would arrive. The
    // wait is then checked on both sides of two minutes, after 1190 frames (119 s) and after 20
    // more (121 s).
    flow->StartCoroutine(StartupFlowController::DelayedReportName);
    flow->StopNamedRoutine();
    flow->StartCoroutine(StartupFlowController::DelayedReportName);
    Frames(1190, 0.1);
    EXPECT_TRUE(web.RequestsTo("/stats/playing.php").empty());
    Frames(20, 0.1);
    Settle();
    const auto reports = web.RequestsTo("/stats/playing.php");
    ASSERT_EQ(reports.size(), 1u) << "the stopped one sends nothing";
    EXPECT_EQ(reports[0].Field("persona"), "x[S7]..Hero");
    EXPECT_EQ(reports[0].Field("account"), "yl1001");
}

TEST_F(FlowTest, StatusButtons) {
    auto bridge = engine::GameObject::Create(std::string(Recieve::ObjectName))->AddComponent<Recieve>();
    flow->Bridge = bridge;
    bridge->AccountName = "yl1";
    flow->CancelLogin();  // status box hidden: no relogin
    EXPECT_EQ(bridge->AccountName, "yl1");
    flow->StatusBox->SetActive(true);
    flow->CancelLogin();
    EXPECT_EQ(bridge->AccountName, "");
    EXPECT_FALSE(flow->StatusBox->activeSelf());

    flow->ContinueFromStatus();
    // Guards the index below: size() is unsigned, so size() - 2 would wrap around on a shorter
    // log.
    ASSERT_GE(ui->events.size(), 2u);
    EXPECT_EQ(ui->events[ui->events.size() - 2]->Kind, 0x1401);
    EXPECT_EQ(ui->events.back()->Kind, 0x1410);
}

TEST_F(FlowTest, CameraEasesByStepsAndEndsExactlyOnTheTarget) {
    auto cameraObject = engine::GameObject::Create("ui camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>().get();
    cameraObject->AddComponent<UICamera>();
    struct Case {
        float size, target;
        int steps;  // 0.02-second frames until the flag clears
    };
    // Even a zoom already at its target takes one frame, since a step clears the flag. 0.0005 away
    // also ends in one, 0.006 below takes two and 0.01 above takes four.
    const Case cases[] = {{1.0f, 1.0f, 1}, {1.0f, 1.0005f, 1}, {1.0f, 1.01f, 4}, {1.0f, 0.994f, 2}};
    for (const auto& c : cases) {
        camera->SetOrthographicSize(c.size);
        WorldState::CameraZoom = c.target;
        StartupFlowController::ZoomActive = true;
        flow->ZoomTimer = 0.0f;
        int steps = 0;
        // The bound of 100 turns a flag that is not cleared into a wrong count instead of a hang.
        while (StartupFlowController::ZoomActive && steps < 100) {
            Step(0.02);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.size << " -> " << c.target;
        // Compared exactly: the last step has to set the target itself, as added float steps could
        // end beside it.
        EXPECT_EQ(camera->orthographicSize(), c.target);
    }
    WorldState::CameraZoom = 1.0f;
}

}  // namespace
}  // namespace startuptest
