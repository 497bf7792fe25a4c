// The session against a loopback server: connect, close, send and receive threads.
#include "protocol/GameSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/base/TcpSocket.h"
#include "platform/base/Thread.h"
#include "platform/base/Timer.h"
#include "protocol/PacketBuffer.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::Bytes;
using testsupport::MessageWriter;
using Kind = GameSession::TimerKind;

// Each test gets its own session, loopback server and hand-driven clock. The handler for 0x3001
// gives the tests a visible trace of what was received: how many messages were handled and the
// last value read.
class ConnectedSession : public ::testing::Test {
protected:
    void SetUp() override {
        // Watching starts before the session exists, so an event raised early in a connect is
        // still recorded.
        events.Watch("Connected");
        events.Watch("ConnectionLost");
        events.Watch("ErrorText");
        session = std::make_unique<GameSession>(&clock, ScrambleKeys::Defaults());
        session->SetMessageHandler(0x3001, [this](GameSession&, PacketBuffer& m) {
            // The value is stored before the count goes up. A test that polls until the count
            // reaches 2 can therefore read the second message's value without further waiting.
            last.store(m.ReadInt32());
            dispatched.fetch_add(1);
        });
    }

    void Connect() {
        session->Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(events.WaitFor("Connected"));
        // Payload 0 means the connect succeeded, and a refused one reports 1. The default of -1
        // makes a payload that is not an Int32 fail as well.
        ASSERT_EQ(events.Payloads("Connected")[0].AsInt32(-1), 0);
    }

    base::ManualTimerService clock;
    testsupport::LoopbackServer server;
    testsupport::EventRecorder events;
    // Declared after the clock, the server and the recorder, so the session is destroyed before
    // the objects it works with.
    std::unique_ptr<GameSession> session;
    std::atomic<int> dispatched{0};
    std::atomic<int32_t> last{0};
};

// Connecting creates all four timers but runs only the pending scan. The others wait for their own
// trigger: StartHeartbeat, RestartMoveTimer, or a 0x3F07 message that carries a delay.
TEST_F(ConnectedSession, ConnectStartsThePendingScanOnly) {
    Connect();
    EXPECT_TRUE(session->TimerRunning(Kind::PendingScan));
    for (auto kind : {Kind::Heartbeat, Kind::Move, Kind::DelayedApply}) {
        EXPECT_TRUE(session->TimerExists(kind));
        EXPECT_FALSE(session->TimerRunning(kind));
    }
    EXPECT_EQ(session->TimerInterval(Kind::DelayedApply), 1000.0);
    EXPECT_EQ(session->TimerInterval(Kind::Heartbeat), 1000.0);
    EXPECT_EQ(session->TimerInterval(Kind::Move), 2000.0);
    EXPECT_EQ(session->TimerInterval(Kind::PendingScan), 20.0);
}

TEST_F(ConnectedSession, RequestReachesTheServerAsOneMessage) {
    Connect();
    auto packet = GameSession::NewPacket(0x3040);
    GameSession::WriteString(packet, "Hero");
    packet.WriteInt32(-7);
    session->SendPacket(packet);
    auto message = server.NextMessage();
    ASSERT_TRUE(message);
    testsupport::MessageReader reader(*message);
    EXPECT_EQ(reader.U16(), 0x3040);
    EXPECT_EQ(reader.Str(), "Hero");
    EXPECT_EQ(reader.I32(), -7);
    // Nothing may be left over: the message holds the opcode, the text and the integer, and no
    // further bytes.
    EXPECT_EQ(reader.Left(), 0u);
}

// Four threads send 50 packets each, so 200 messages must arrive undamaged. Threads may interleave
// in any way, but the packets of one thread must keep their order.
TEST_F(ConnectedSession, SendsFromManyThreadsArriveWhole) {
    Connect();
    constexpr int threads = 4, each = 50;
    std::vector<std::unique_ptr<base::Thread>> senders;
    for (int t = 0; t < threads; ++t) {
        senders.push_back(std::make_unique<base::Thread>());
        senders.back()->Start([this, t] {
            for (int i = 0; i < each; ++i) {
                auto packet = GameSession::NewPacket(0x3100 + t);
                packet.WriteInt32(i);
                session->SendPacket(packet);
            }
        });
    }
    for (auto& sender : senders) sender->Join();
    std::vector<int> next(threads, 0);
    for (int n = 0; n < threads * each; ++n) {
        auto message = server.NextMessage();
        ASSERT_TRUE(message) << n;
        testsupport::MessageReader reader(*message);
        // The opcode tells which thread sent the message, for example 0x3102 gives 2. The range is
        // asserted before the value is used as an index into next.
        int t = reader.U16() - 0x3100;
        ASSERT_TRUE(t >= 0 && t < threads);
        EXPECT_EQ(reader.I32(), next[size_t(t)]++) << "frames of one thread keep their order";
    }
}

// The frame arrives as 3 bytes, then 4, then the rest, with pauses so that the receiver is likely
// to see separate pieces. The handler must not run until the last piece is in.
TEST_F(ConnectedSession, FrameSplitAcrossSegmentsIsDispatchedOnce) {
    Connect();
    Bytes frame = server.Framing().Frame(MessageWriter(0x3001).I32(1234).End());
    server.SendRaw(Bytes(frame.begin(), frame.begin() + 3));
    base::SleepMs(30);
    server.SendRaw(Bytes(frame.begin() + 3, frame.begin() + 7));
    base::SleepMs(30);
    EXPECT_EQ(dispatched.load(), 0);
    server.SendRaw(Bytes(frame.begin() + 7, frame.end()));
    // A second whole frame shows that the receiver is still in step with the stream after joining
    // the pieces. If it had lost its place, 99 would not be read.
    server.SendFrame(MessageWriter(0x3001).I32(99).End());
    // Handling happens on another thread, so the test polls for up to about half a second (250
    // times 2 ms) instead of checking once.
    for (int i = 0; i < 250 && dispatched.load() < 2; ++i) base::SleepMs(2);
    EXPECT_EQ(dispatched.load(), 2);
    EXPECT_EQ(last.load(), 99);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

// An exception from a handler ends reception and is reported as ConnectionLost. The 0x3001 message
// sent afterwards must stay unhandled, and the later Disconnect must not raise the event a second
// time.
TEST_F(ConnectedSession, ThrowingHandlerStopsReadingUntilClosed) {
    session->SetMessageHandler(0x3002, [](GameSession&, PacketBuffer&) { throw std::runtime_error("bad"); });
    Connect();
    server.SendFrame(MessageWriter(0x3002).End());
    ASSERT_TRUE(events.WaitFor("ConnectionLost"));
    server.SendFrame(MessageWriter(0x3001).I32(5).End());
    base::SleepMs(60);
    EXPECT_EQ(dispatched.load(), 0);
    session->Disconnect();
    EXPECT_EQ(events.Count("ConnectionLost"), 1u);
}

// Reading from a connection closed by the peer returns at once, so a loop that carried on would
// report the loss again and again. The 60 ms pause gives such repeats time to show up.
TEST_F(ConnectedSession, ServerClosingIsAConnectionLossNotASpin) {
    Connect();
    server.CloseConnection();
    ASSERT_TRUE(events.WaitFor("ConnectionLost"));
    base::SleepMs(60);
    EXPECT_EQ(events.Count("ConnectionLost"), 1u);
    session->Disconnect();
}

TEST_F(ConnectedSession, DisconnectClosesEverythingAndKeepsThePlayer) {
    Connect();
    // The pointer is kept so that the check after Disconnect compares identity: the same player
    // object must remain, not an equal new one.
    auto player = session->GetPlayer();
    session->Disconnect();
    EXPECT_FALSE(session->HasSocket());
    EXPECT_EQ(session->MapInfo.Get(), nullptr);
    EXPECT_EQ(session->ReceiveBuffer, nullptr);
    EXPECT_EQ(session->GetPlayer(), player);
    for (auto kind : {Kind::Heartbeat, Kind::Move, Kind::DelayedApply, Kind::PendingScan}) {
        EXPECT_FALSE(session->TimerExists(kind));
    }
    session->Disconnect();  // twice is harmless
    // A session serves one connection. After Disconnect it refuses to connect again, and a new
    // GameSession is needed.
    EXPECT_THROW(session->Connect("127.0.0.1", server.Port()), std::logic_error);
    session->SendPacket(GameSession::NewPacket(0x3B10));  // dropped: not connected
    EXPECT_TRUE(server.TakeArrived().empty());
}

// Bad arguments throw from Connect itself, whereas a refused connection is reported through the
// Connected event. Host names are not looked up, and 70000 is above the highest port, 65535.
TEST(Session, HostMustBeANumericAddress) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    EXPECT_THROW(session.Connect("localhost", 1), std::invalid_argument);
    EXPECT_THROW(session.Connect("127.0.0.1", 70000), std::invalid_argument);
}

TEST(Session, RefusedConnectReportsOneAndDisconnectStillCloses) {
    testsupport::EventRecorder events;
    events.Watch("Connected");
    uint16_t port;
    {
        base::TcpListener listener;  // a port that nobody listens on afterwards
        // Port 0 lets the system choose a free port.
        port = listener.Listen(0);
    }
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    session.Connect("127.0.0.1", port);
    ASSERT_TRUE(events.WaitFor("Connected"));
    EXPECT_EQ(events.Payloads("Connected")[0].AsInt32(-1), 1);
    // A failed connect still leaves a socket behind but creates no scan timer, so Disconnect is
    // needed here too to release the socket.
    EXPECT_TRUE(session.HasSocket());
    EXPECT_FALSE(session.TimerExists(Kind::PendingScan));
    session.Disconnect();
    EXPECT_FALSE(session.HasSocket());
    session.Disconnect();
}

// Elapsed time counts from StartClock, not from the service's own zero: the service goes from 5000
// to 6500, and the session reports 1500.
TEST(Session, ClockIsZeroUntilStartedThenFollowsTheTimerService) {
    base::ManualTimerService clock(5000);
    GameSession session(&clock, ScrambleKeys::Defaults());
    EXPECT_EQ(session.ElapsedMilliseconds(), 0u);
    session.StartClock();
    clock.Advance(1500);
    EXPECT_EQ(session.ElapsedMilliseconds(), 1500u);
}

}  // namespace
