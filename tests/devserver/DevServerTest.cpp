// A session against the local game server on loopback: the login family, the heartbeat and its
// loss on the hand clock, a frame with an unknown opcode, cues and the request log.
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Settings.h"
#include "platform/base/TcpSocket.h"
#include "platform/base/Thread.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ProtocolText.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterCharacterSummary.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/support/base/LogCapture.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using devserver::DevServer;
using devserver::Scenario;

// Waits in short real-time steps for something the receive thread does.
bool Eventually(const std::function<bool()>& done, int64_t timeoutMs = 5000) {
    // The budget counts the 2 ms sleeps, not measured time: 5000 gives up to 2500 tries, and the
    // real wait can run longer because the time spent in done() is not counted.
    for (int64_t waited = 0; waited < timeoutMs; waited += 2) {
        if (done()) return true;
        base::SleepMs(2);
    }
    // One last look after the final sleep, so a condition that came true during it still counts.
    // With a timeout of 0 this is the only check.
    return done();
}

// Two kinds of time meet here: timer beats come only when a test advances the hand clock, while
// socket traffic runs in real time on other threads. Hence a test waits for an event or a recorded
// request before it reads a result.
class AgainstDevServer : public ::testing::Test {
protected:
    // Each test calls this itself, because the scenario has to be complete before the server is
    // built from it.
    void Start(Scenario scenario = Scenario::Defaults()) {
        DevServer::Options options;
        options.scenario = std::move(scenario);
        server = std::make_unique<DevServer>(options);
        ASSERT_NE(server->Start(), 0);
        // The names are watched before the session connects, so that a message pushed right on
        // connect is recorded too.
        for (auto name : {"Connected", "ConnectionLost", "ErrorText", "Message3001", "Message3011", "Message3021",
                          "Message3031", "Message3041"}) {
            events.Watch(name);
        }
        session = std::make_unique<GameSession>(&clock);
        session->Connect("127.0.0.1", server->Port());
        ASSERT_TRUE(events.WaitFor("Connected"));
        ASSERT_EQ(events.Payloads("Connected")[0].AsInt32(-1), 0);
    }

    // The client leaves before the server stops. The null checks matter because this also runs
    // after a test that ended before Start built either of them.
    void TearDown() override {
        if (session) session->Disconnect();
        if (server) server->Stop();
    }

    // Gives the newest result of the event, or -1 when none has come, so -1 cannot serve as an
    // expected result in these tests.
    int32_t Last(std::string_view event) {
        auto payloads = events.Payloads(event);
        return payloads.empty() ? -1 : payloads.back().AsInt32(-1);
    }

    // The session keeps a pointer to this clock, so the clock is declared first: members are
    // destroyed in reverse order and the session goes before it.
    base::ManualTimerService clock;
    testsupport::EventRecorder events;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<GameSession> session;
};

// Each request waits for the reply to the one before it. That fixes the order of the request log,
// which is read by index at the end.
TEST_F(AgainstDevServer, LoginFamilyThenHeartbeatsThenLossAtThe31stMissedBeat) {
    Start();
    session->SendLoginRequest(101, "web-token", 1999, 0);
    ASSERT_TRUE(events.WaitFor("Message3001"));
    EXPECT_EQ(Last("Message3001"), 100);

    session->SendCharacterListRequest(0);
    ASSERT_TRUE(events.WaitFor("Message3011"));
    EXPECT_EQ(Last("Message3011"), 1);
    // The list is polled until its entry is there, since Items[0] may be read only once the size
    // is 1.
    ASSERT_TRUE(Eventually([&] { return session->GetCharacterList()->Items.size() == 1; }));
    EXPECT_EQ(session->GetCharacterList()->Items[0]->Name.Get(), "Hero");

    session->SendChooseCharacterRequest("Hero");
    ASSERT_TRUE(events.WaitFor("Message3031"));
    EXPECT_EQ(Last("Message3031"), 100);

    session->SendEnterWorldRequest("Hero");
    ASSERT_TRUE(events.WaitFor("Message3041"));
    EXPECT_EQ(Last("Message3041"), 100);
    EXPECT_TRUE(session->TimerRunning(GameSession::TimerKind::Heartbeat));

    // The reply's own beat and three timer beats, each answered.
    ASSERT_TRUE(server->WaitForRequests(0x3B10, 1));
    // A recorded beat does not yet mean that the client has read the answer. Without this wait the
    // next Advance could find the counter still above 0, and the exact count of 30 further down
    // would no longer hold.
    ASSERT_TRUE(Eventually([&] { return session->MissedBeats.load() == 0; }));
    // Starts at 2 because beat 1 came with the enter reply: the totals on the server are 2, 3 and
    // 4 after the three advances.
    for (size_t beat = 2; beat <= 4; ++beat) {
        clock.Advance(1000);
        ASSERT_TRUE(server->WaitForRequests(0x3B10, beat));
        ASSERT_TRUE(Eventually([&] { return session->MissedBeats.load() == 0; })) << "beat " << beat;
    }

    // The server goes on recording beats but no longer answers them, so the counter climbs by one
    // for each 1000 ms: 30 advances give 30 and the session still stands, and the 31st ends it.
    server->SetAnswerHeartbeat(false);
    for (int missed = 1; missed <= 30; ++missed) clock.Advance(1000);
    EXPECT_EQ(session->MissedBeats.load(), 30);
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
    clock.Advance(1000);
    // Checked without a wait: the loss must already have been reported when Advance returns.
    ASSERT_EQ(events.Count("ConnectionLost"), 1u);
    EXPECT_EQ(events.Payloads("ConnectionLost")[0].AsText(), ProtocolText::HeartbeatMissed);
    EXPECT_FALSE(session->TimerRunning(GameSession::TimerKind::Heartbeat));
    // 4 answered beats and 31 unanswered ones make 35, so the beat that ends the session is still
    // sent.
    EXPECT_TRUE(server->WaitForRequests(0x3B10, 4 + 31));

    // Index 0 is the login and index 3 the enter request, with the list and choose requests
    // between them. Text(1) is the second field of the login, counted from 0.
    const auto requests = server->Requests();
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[0].operation, "SendLoginRequest");
    EXPECT_EQ(requests[0].Text(1), "web-token");
    EXPECT_EQ(requests[3].operation, "SendEnterWorldRequest");
}

// A request is on the record before its answer leaves: a client that has read the answer finds the
// request counted (it was recorded after the answer, and a test reading the count at once missed it).
TEST(DevServerRecord, ARequestIsOnTheRecordWhileItIsAnswered) {
    // The callback needs the server, and the server is built from the options that hold the
    // callback. The pointer breaks that circle: it is set after construction and before Start, so
    // no request can find it null.
    DevServer* self = nullptr;
    std::atomic<bool> asked{false};
    std::atomic<int> recorded{0};
    DevServer::Options options;
    options.scenario = Scenario::Defaults();
    // Called while the login is being answered, which makes it the place to look at the record
    // before any reply exists. It counts the login requests recorded up to then.
    options.ticketCheck = [&](const std::string&) {
        int n = 0;
        for (const auto& r : self->Requests()) n += r.operation == "SendLoginRequest" ? 1 : 0;
        // Stored before the flag below: whoever sees asked as true also sees the final count.
        recorded = n;
        asked = true;
        return true;
    };
    DevServer server(std::move(options));
    self = &server;
    ASSERT_NE(server.Start(), 0);
    base::ManualTimerService clock;
    testsupport::EventRecorder events;
    events.Watch("Connected");
    GameSession session(&clock);
    session.Connect("127.0.0.1", server.Port());
    // The client's own side of the connection: the server may accept before the session can send.
    ASSERT_TRUE(events.WaitFor("Connected"));
    session.SendLoginRequest(101, "t", 1999, 0);
    ASSERT_TRUE(Eventually([&] { return asked.load(); }));
    EXPECT_EQ(recorded.load(), 1) << "the login request, recorded before it is answered";
    session.Disconnect();
    server.Stop();
}

// Messages in a frame carry no length of their own, so a client that does not know an opcode
// cannot tell where the next message begins. It has to give up the rest of that frame, while the
// following frames start afresh.
TEST_F(AgainstDevServer, UnknownOpcodeBetweenTwoMessagesDropsTheRestOfTheFrameOnly) {
    Start(Scenario::FromJsonText(R"({
      "pushes": [
        {"after": "0x3010", "messages": [
          {"opcode": "0x3021", "fields": [{"i32": 5}]},
          {"opcode": "0x3002", "fields": [{"i32": 1}, {"text": "junk"}]},
          {"opcode": "0x3031", "fields": [{"i32": 6}]}]},
        {"after": "0x3020", "messages": [{"opcode": "0x3031", "fields": [{"i32": 7}]}]}
      ]})"));
    // The built-in reply 0x3011 still arrives. Of the pushed frame, 0x3021 with 5 is read, 0x3002
    // raises the error, and 0x3031 with 6 is lost behind it.
    session->SendCharacterListRequest(0);
    ASSERT_TRUE(events.WaitFor("ErrorText"));
    EXPECT_EQ(events.Count("Message3011"), 1u);
    EXPECT_EQ(Last("Message3021"), 5);
    EXPECT_EQ(events.Count("Message3031"), 0u);

    // Shows that the connection is still in step. The values tell the sources apart: 7 can only be
    // from the second push, and 100 is the create reply, which has replaced the earlier 5 as the
    // last 0x3021.
    session->SendCreateCharacterRequest("Nova", 100, 1, "");
    ASSERT_TRUE(events.WaitFor("Message3031"));
    EXPECT_EQ(Last("Message3031"), 7);
    EXPECT_EQ(Last("Message3021"), 100);
    EXPECT_EQ(events.Count("ErrorText"), 1u);
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
}

TEST_F(AgainstDevServer, KeepsTheAccountsCharacters) {
    Start();
    // Copies the names while holding the list's own monitor, as the receive thread may be changing
    // the list.
    auto names = [&] {
        auto list = session->GetCharacterList();
        std::lock_guard lock(list->Monitor());
        std::vector<std::string> out;
        for (const auto& entry : list->Items) out.push_back(entry->Name.Get());
        return out;
    };
    struct Step {
        std::function<void()> send;
        const char* event;
        int32_t result;
    };
    const Step steps[] = {
        {[&] { session->SendCreateCharacterRequest("Nova", 101, 2, ""); }, "Message3021", 100},
        {[&] { session->SendCreateCharacterRequest("Nova", 101, 2, ""); }, "Message3021", 101},  // taken
        {[&] { session->SendChooseCharacterRequest("Hero"); }, "Message3031", 100},           // removed
        {[&] { session->SendChooseCharacterRequest("Hero"); }, "Message3031", 101},           // gone already
    };
    // Occurrences awaited so far, index 0 for Message3021 and 1 for Message3031. Each event comes
    // twice: waiting again for the first occurrence would return at once, and Last would read the
    // previous step's result.
    size_t done[2] = {0, 0};
    for (const auto& step : steps) {
        step.send();
        size_t& count = done[std::string_view(step.event) == "Message3021" ? 0 : 1];
        ASSERT_TRUE(events.WaitFor(step.event, ++count));
        EXPECT_EQ(Last(step.event), step.result) << step.event;
    }
    session->SendCharacterListRequest(0);
    ASSERT_TRUE(events.WaitFor("Message3011"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Nova"}));
}

// A player's chat line comes back to its sender, as a game server sends it: the request's opcode plus
// one, with the text (a private line with its target first).
TEST_F(AgainstDevServer, SendsAChatLineBackToItsSender) {
    Start();
    // Watching after the connection is up is early enough here, since these events come only in
    // answer to the chat lines sent below.
    for (auto name : {"Message3141", "Message3161", "Message3111"}) events.Watch(name);
    session->SendChatChannel1("hello meadow");
    ASSERT_TRUE(events.WaitFor("Message3141"));
    EXPECT_EQ(events.Payloads("Message3141").back().AsText(), "hello meadow");
    session->SendChatChannel4("to the group");
    ASSERT_TRUE(events.WaitFor("Message3161"));
    EXPECT_EQ(events.Payloads("Message3161").back().AsText(), "to the group");
    session->SendChatPrivate("Aldo", "psst");
    ASSERT_TRUE(events.WaitFor("Message3111"));
    // A private line carries two texts, so its payload is a table read by key, where the channel
    // lines above are plain text.
    auto table = events.Payloads("Message3111").back().AsTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetText(PayloadKey::Text), "psst");
}

TEST_F(AgainstDevServer, ScramblesWithTheClientsSettings) {
    // The values are set before Start, so that the server and the session are both built with them
    // in place.
    base::settings::SetForTest("protocol.header_mask", "0x01020304");
    base::settings::SetForTest("protocol.word_mask_2", "77");
    base::settings::SetForTest("protocol.byte_mask_1", "9");
    Start();
    session->SendLoginRequest(101, "t", 1999, 0);
    // The outcome is kept and the settings are reset before it is asserted. Otherwise a failed
    // assertion would leave the test early and the changed masks would reach later tests.
    const bool answered = events.WaitFor("Message3001");
    base::settings::ResetForTest();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Last("Message3001"), 100);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

// A push held for a name comes only when the test releases it, however long it waits, and again at
// each release; a name no push waits for releases nothing.
TEST_F(AgainstDevServer, HeldPushComesOnlyWhenReleased) {
    Start(Scenario::FromJsonText(R"({
      "pushes": [
        {"after": "connect", "messages": [{"opcode": "0x3021", "fields": [{"i32": 1}]}]},
        {"release": "leave", "messages": [{"opcode": "0x3031", "fields": [{"i32": 9}]}]}
      ]})"));
    // The connect push shows that pushes do arrive, so the silence checked next is due to the
    // hold.
    ASSERT_TRUE(events.WaitFor("Message3021"));
    // A check that nothing comes has to sit out its whole 300 ms, hence the short limit.
    EXPECT_FALSE(Eventually([&] { return events.Count("Message3031") > 0; }, 300)) << "held until released";
    EXPECT_FALSE(server->Release("other"));
    ASSERT_TRUE(server->Release("leave"));
    ASSERT_TRUE(events.WaitFor("Message3031"));
    EXPECT_EQ(Last("Message3031"), 9);
    ASSERT_TRUE(server->Release("leave"));
    EXPECT_TRUE(events.WaitFor("Message3031", 2));
}

// A push for a role comes only to a connection that entered with it; one for a cell only once a step
// names that cell or one as near as it allows, and once.
TEST_F(AgainstDevServer, PushesForARoleAndForACellWaitForThem) {
    Start(Scenario::FromJsonText(R"({
      "pushes": [
        {"after": "0x3040", "role": "Hero", "messages": [{"opcode": "0x3031", "fields": [{"i32": 1}]}]},
        {"after": "0x3040", "role": "Warden", "messages": [{"opcode": "0x3031", "fields": [{"i32": 2}]}]},
        {"after": "0x3200", "cell": [48, 20], "messages": [{"opcode": "0x3031", "fields": [{"i32": 3}]}]},
        {"after": "0x3200", "cell": [30, 38], "within": 4, "messages": [{"opcode": "0x3031", "fields": [{"i32": 4}]}]}
      ]})"));
    // Both pushes wait for the same request, and their values tell them apart: 2 is the Warden's,
    // 1 would be the Hero's.
    session->SendEnterWorldRequest("Warden");
    ASSERT_TRUE(events.WaitFor("Message3031"));
    EXPECT_EQ(Last("Message3031"), 2);
    // The first cell push gives no distance, so only (48, 20) itself sets it off. These two steps
    // are one cell off, the first in x and the second in y.
    session->SendMoveRequest(2, 47, 20);
    session->SendMoveRequest(2, 48, 21);
    EXPECT_FALSE(Eventually([&] { return events.Count("Message3031") > 1; }, 300)) << "steps beside the cell";
    session->SendMoveRequest(2, 48, 20);
    ASSERT_TRUE(events.WaitFor("Message3031", 2));
    EXPECT_EQ(Last("Message3031"), 3);
    session->SendMoveRequest(2, 48, 20);
    // (25, 34) is 5 off in x and 4 in y from (30, 38), and one axis beyond the 4 allowed is enough
    // to miss.
    session->SendMoveRequest(2, 25, 34);
    EXPECT_FALSE(Eventually([&] { return events.Count("Message3031") > 2; }, 300)) << "the cell's push came once";
    // (26, 42) is 4 off on both axes and counts as within 4: each axis is measured by itself, as a
    // straight-line distance would be about 5.7.
    session->SendMoveRequest(2, 26, 42);
    ASSERT_TRUE(events.WaitFor("Message3031", 3)) << "a step four cells off each way";
    EXPECT_EQ(Last("Message3031"), 4);
    // A release names no connection's role or cell: a push cannot wait for both.
    EXPECT_THROW(Scenario::FromJsonText(R"({"pushes": [{"release": "r", "role": "Hero", "messages": []}]})"),
                 devserver::ScenarioError);
    EXPECT_THROW(Scenario::FromJsonText(R"({"pushes": [{"after": "0x3200", "cell": [1], "messages": []}]})"),
                 devserver::ScenarioError);
}

// The entered role's record goes out ahead of the enter reply, which reads it; other pushes follow the
// reply. A push ahead of a reply waits for no time and follows a request.
TEST_F(AgainstDevServer, APushBeforeTheReplyComesAheadOfIt) {
    // The push meant to come first stands second in the list, so the order checked below can only
    // come from before_reply and not from the position in the file.
    Start(Scenario::FromJsonText(R"({
      "pushes": [
        {"after": "0x3040", "messages": [{"opcode": "0x3021", "fields": [{"i32": 2}]}]},
        {"after": "0x3040", "role": "Hero", "before_reply": true, "messages": [{"opcode": "0x3031", "fields": [{"i32": 1}]}]}
      ]})"));
    session->SendEnterWorldRequest("Hero");
    // This event is expected last, so once it is here the other two are already in the recorded
    // order.
    ASSERT_TRUE(events.WaitFor("Message3021"));
    std::vector<std::string> order;
    for (const auto& name : events.Order())
        if (name != "Connected") order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"Message3031", "Message3041", "Message3021"}));
    for (const char* bad : {R"({"pushes": [{"after": "connect", "before_reply": true, "messages": []}]})",
                            R"({"pushes": [{"after": "0x3040", "delay_ms": 5, "before_reply": true, "messages": []}]})"})
        EXPECT_THROW(Scenario::FromJsonText(bad), devserver::ScenarioError) << bad;
}

// 500 figures in one push are longer than one frame holds: the peer sends them in frames of whole
// messages, and every figure reaches the client's map.
TEST_F(AgainstDevServer, FiguresBeyondOneFrameArriveWholeInSeveralFrames) {
    constexpr int Figures = 500;
    std::string messages = R"({"world": "map", "name": "meadow", "x": 5, "y": 6, "dir": 2})";
    // The ids run from 100 to 599 and the cells fill rows of 40: figure 499 has x = 3 + 19 = 22
    // and y = 3 + 12 = 15, so no two figures share a cell.
    for (int i = 0; i < Figures; ++i)
        messages += R"(, {"world": "character", "id": )" + std::to_string(100 + i) + R"(, "name": "Walker )" +
                    std::to_string(i) + R"(", "kind": 501, "x": )" + std::to_string(3 + i % 40) + R"(, "y": )" +
                    std::to_string(3 + i / 40) + R"(, "level": 7, "bar": 100, "bar_max": 100, "looks": [1002]})";
    Scenario scenario = Scenario::FromJsonText(R"({"pushes": [{"after": "connect", "messages": [)" + messages + "]}]}");
    // Guards the premise: if the body fitted into one frame, the test would pass without any
    // splitting. It must come before Start, which takes the scenario over by move.
    ASSERT_GT(scenario.pushes.at(0).body.size(), testsupport::ServerFraming::MaxBodyBytes) << "more than a frame holds";
    // Watched before Start because the figures are pushed on connect and all 500 have to be
    // counted.
    events.Watch("Message3F01");
    Start(std::move(scenario));
    ASSERT_TRUE(events.WaitFor("Message3F01", Figures));
    auto map = session->MapInfo.Get();
    ASSERT_TRUE(map);
    {
        std::lock_guard lock(map->Monitor());
        EXPECT_EQ(map->CharactersByKey.Size(), static_cast<size_t>(Figures));
        // The map is keyed by the id as text, so the last figure is found under "599" and is named
        // "Walker 499".
        auto last = map->CharactersByKey.Get(std::to_string(100 + Figures - 1));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->Name.Get(), "Walker " + std::to_string(Figures - 1));
    }
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

TEST_F(AgainstDevServer, CloseCueEndsTheConnection) {
    // An empty reply list replaces the built-in login answer with nothing, so the close is all
    // that the client sees after its login.
    Start(Scenario::FromJsonText(R"({"replies": {"0x3000": []}, "cues": [{"after": "0x3000", "do": "close"}]})"));
    session->SendLoginRequest(101, "t", 1999, 0);
    ASSERT_TRUE(events.WaitFor("ConnectionLost"));
    EXPECT_EQ(events.Count("Message3001"), 0u) << "the empty reply overrides the built-in one";
}

TEST_F(AgainstDevServer, LogsEveryRequestByNameWithoutSecrets) {
    // The capture is set up before Start, so the log is caught from the beginning of the session.
    base::testing::LogCapture log;
    Start();
    session->SendLoginRequest(101, "hidden-token", 1999, 0);
    // The hand clock is not advanced after this, which is why the logged move reads clock=0.
    session->StartClock();
    session->SendMoveRequest(2, 3, 4);
    ASSERT_TRUE(server->WaitForRequests(0x3200));
    // The arguments 2, 3, 4 are direction, x and y, while the log line names y before x. The
    // hidden account shows only its length: "hidden-token" has 12 characters.
    EXPECT_TRUE(log.Contains("request 0x3200 SendMoveRequest cellY=4 cellX=3 clock=0 direction=2 sequence=1"));
    EXPECT_TRUE(log.Contains("SendLoginRequest first=101 account=<12 bytes, hidden> second=1999 third=0"));
    EXPECT_FALSE(log.Contains("hidden-token"));
}

TEST_F(AgainstDevServer, LogCutsLongTexts) {
    base::testing::LogCapture log;
    Start();
    const std::string longName(300, 'n');
    session->SendEnterWorldRequest(longName);
    ASSERT_TRUE(server->WaitForRequests(0x3040));
    // The log keeps the first 64 characters and adds the full length. The next check looks for 65
    // in a row, which would mean that the cut came too late.
    EXPECT_TRUE(log.Contains("name=\"" + std::string(64, 'n') + "...(300 bytes)\""));
    EXPECT_FALSE(log.Contains(std::string(65, 'n')));
    // A heartbeat may have come in after it, so look the request up by its opcode.
    const auto requests = server->Requests();
    const auto enter = std::find_if(requests.begin(), requests.end(),
                                    [](const auto& r) { return r.opcode == 0x3040; });
    ASSERT_NE(enter, requests.end());
    EXPECT_EQ(enter->Text(0), longName) << "the recorded request keeps the whole text";
}

// A client that sent half a frame and one that never reads stay open while a new session logs in.
TEST_F(AgainstDevServer, StalledAndHalfSentClientsBlockNoOtherConnection) {
    Start();
    // Opens a bare socket without a session, so that a test decides byte by byte what is sent.
    // ConnectAsync reports through a callback, and the condition variable turns that into a wait
    // of at most 5 seconds.
    auto connectRaw = [&] {
        auto socket = std::make_unique<base::TcpSocket>();
        std::mutex m;
        std::condition_variable cv;
        bool done = false, ok = false;
        socket->ConnectAsync("127.0.0.1", server->Port(), [&](bool connected) {
            std::lock_guard lock(m);
            ok = connected;
            done = true;
            cv.notify_all();
        });
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; });
        EXPECT_TRUE(ok);
        return socket;
    };
    auto halfSent = connectRaw();
    const uint8_t halfHeader[2] = {0x10, 0x00};
    ASSERT_TRUE(halfSent->Send(halfHeader, sizeof halfHeader));
    auto neverReads = connectRaw();
    // The fixture's session and the two raw sockets make 3.
    ASSERT_TRUE(Eventually([&] { return server->OpenConnections() == 3; }));

    // The old session closes while a new one logs in.
    session->Disconnect();
    base::ManualTimerService otherClock;
    testsupport::EventRecorder second;
    second.Watch("Message3001");
    second.Watch("Connected");
    GameSession again(&otherClock);
    again.Connect("127.0.0.1", server->Port());
    ASSERT_TRUE(second.WaitFor("Connected"));
    // At least 3 and not exactly 3: the server may not have noticed yet that the old session
    // closed, and then it still counts 4.
    ASSERT_TRUE(Eventually([&] { return server->OpenConnections() >= 3; }));
    again.SendLoginRequest(101, "t", 1999, 0);
    ASSERT_TRUE(second.WaitFor("Message3001"));
    EXPECT_EQ(second.Payloads("Message3001").back().AsInt32(-1), 100);
    // Connections counts those ever accepted and does not fall when one closes: the old session,
    // two raw sockets and the new session make 4.
    EXPECT_EQ(server->Connections(), 4u);
    again.Disconnect();
    halfSent->Close();
    neverReads->Close();
    EXPECT_TRUE(Eventually([&] { return server->OpenConnections() == 0; }));
}

}  // namespace
