// The frame reader and the message loop, fed from memory (no socket, no threads).
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/support/base/LogCapture.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::Bytes;
using testsupport::Concat;
using testsupport::MessageWriter;

class ReceivePath : public ::testing::Test {
protected:
    // The session's keys must match those of the default-made `server`, or no frame below would
    // decode. The two handlers turn messages into numbers in `seen`: 0x3001 adds its integer,
    // 0x3002 adds 1000 plus its short and then its string's length.
    ReceivePath() : session(&clock, ScrambleKeys::Defaults()) {
        events.Watch("ConnectionLost");
        events.Watch("ErrorText");
        session.SetMessageHandler(0x3001, [this](GameSession&, PacketBuffer& m) { seen.push_back(m.ReadInt32()); });
        session.SetMessageHandler(0x3002, [this](GameSession&, PacketBuffer& m) {
            seen.push_back(1000 + m.ReadInt16());
            seen.push_back(static_cast<int32_t>(GameSession::ReadString(m).size()));
        });
    }

    // Declared ahead of `session`, which takes its address on construction.
    base::ManualTimerService clock;
    GameSession session;
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
    std::vector<int32_t> seen;
};

TEST_F(ReceivePath, FrameSplitAcrossSegmentsIsDispatchedOnceWhenComplete) {
    Bytes frame = server.Frame(MessageWriter(0x3001).I32(42).End());
    // The cuts fall after the four header bytes and then two bytes into the body, so the session
    // has to remember a decoded header as well as a partial body between calls.
    source.Push(Bytes(frame.begin(), frame.begin() + 4));
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_TRUE(seen.empty()) << "a header alone waits for its body";
    source.Push(Bytes(frame.begin() + 4, frame.begin() + 6));
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_TRUE(seen.empty());
    source.Push(Bytes(frame.begin() + 6, frame.end()));
    EXPECT_TRUE(session.ReceiveFrom(source));
    // Nothing new has arrived: the call still succeeds, and the finished frame must not be
    // dispatched a second time.
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_EQ(seen, (std::vector<int32_t>{42}));
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

// A receive window smaller than a frame: the socket admits more only after the reader has taken
// what it holds, so a reader that waits for a whole frame in the window never gets one.
class WindowedSource : public ByteSource {
public:
    WindowedSource(testsupport::MemorySource& inner, int window) : inner_(inner), window_(window) {}
    int Available() override { return std::min(inner_.Available(), window_); }
    int Receive(uint8_t* buffer, size_t max) override {
        // Takes no more than Available has just reported, so a single receive cannot reach past
        // the window.
        return inner_.Receive(buffer, std::min(max, static_cast<size_t>(Available())));
    }

private:
    testsupport::MemorySource& inner_;
    int window_;
};

TEST_F(ReceivePath, FramesLargerThanTheReceiveWindowStillArriveInOrder) {
    MessageWriter body(0x3001);
    body.I32(0).End();
    Bytes many;
    // Numbers 1 to 499 follow message 0 in one large frame, and 500 comes in a second, so the
    // check also covers the step from one frame to the next.
    for (int32_t i = 1; i < 500; ++i) many = Concat({many, MessageWriter(0x3001).I32(i).End()});
    source.Push(server.Frame(Concat({body, many})));
    source.Push(server.Frame(MessageWriter(0x3001).I32(500).End()));
    WindowedSource window(source, 64);
    // The bound of 200 turns a reader that makes no progress into a failed test, not an endless
    // loop.
    for (int round = 0; round < 200 && source.Left() > 0; ++round) ASSERT_TRUE(session.ReceiveFrom(window));
    ASSERT_EQ(seen.size(), 501u);
    for (int32_t i = 0; i <= 500; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

TEST_F(ReceivePath, ThreeMessagesInOneFrameEachWithItsMarker) {
    source.Push(server.Frame(Concat({MessageWriter(0x3001).I32(1).End(), MessageWriter(0x3002).I16(-5).Str("abc").End(),
                                     MessageWriter(0x3001).I32(3).End()})));
    EXPECT_TRUE(session.ReceiveFrom(source));
    // 1 is from the first message, 995 (1000 - 5) and the length 3 of "abc" from the second, and
    // the last 3 from the third.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 995, 3, 3}));
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

TEST_F(ReceivePath, SeveralFramesInOneRead) {
    // The middle frame is a header with an empty body: it dispatches nothing and must not hold up
    // the frame behind it.
    source.Push(Concat({server.Frame(MessageWriter(0x3001).I32(7).End()), server.Frame({}),
                        server.Frame(MessageWriter(0x3001).I32(8).End())}));
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_EQ(seen, (std::vector<int32_t>{7, 8}));
}

TEST_F(ReceivePath, BadHeaderIsDrainedWithoutAnEvent) {
    struct Case {
        const char* name;
        uint16_t length;
        uint16_t check;
    };
    // The second check, 0xFFFF, is the right complement of 0, so there the length alone makes the
    // header bad.
    const Case cases[] = {{"check is not the complement", 12, 0x1234}, {"length 0", 0, 0xFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        source.Push(Concat({server.RawHeader(c.length, c.check), Bytes(20, 0xAB)}));
        EXPECT_TRUE(session.ReceiveFrom(source));
        // The 20 bytes after the header are thrown away with it; left in place, they would be
        // taken for the start of the next frame.
        EXPECT_EQ(source.Left(), 0u);
        source.Push(server.Frame(MessageWriter(0x3001).I32(9).End()));
        EXPECT_TRUE(session.ReceiveFrom(source));
        EXPECT_EQ(seen, (std::vector<int32_t>{9}));
    }
    EXPECT_EQ(events.Count("ErrorText"), 0u);
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
}

TEST_F(ReceivePath, LengthBelowTheHeaderOrNegativeEndsReception) {
    struct Case {
        uint16_t length;
        const char* reported;  // the log line says what was wrong with the frame
    };
    // Lengths 1 to 3 cannot hold the four-byte header. From 0x8000 on the value is negative as a
    // signed 16-bit number, while the log gives it unsigned: 0xAB26 is reported as 43814.
    const Case cases[] = {{1, "a frame length of 1 is shorter than the frame's header"},
                          {2, "a frame length of 2 is shorter"},
                          {3, "a frame length of 3 is shorter"},
                          {0x8000, "a frame of 32768 bytes is longer than the 32767 a frame holds"},
                          {0xAB26, "a frame of 43814 bytes is longer than the 32767 a frame holds"},
                          {0xFFFE, "a frame of 65534 bytes is longer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        base::ManualTimerService otherClock;
        // A failure ends reception for a session, so each case gets its own.
        GameSession fresh(&otherClock, ScrambleKeys::Defaults());
        testsupport::MemorySource bytes;
        // The recorder is shared by the cases and its count grows, so each case checks for one
        // more than before.
        size_t before = events.Count("ConnectionLost");
        // The check is the length's true complement, so the header passes that test and is refused
        // for its length. The cast is needed because ~ works on a promoted int.
        bytes.Push(Concat({server.RawHeader(c.length, static_cast<uint16_t>(~c.length)), Bytes(8, 0)}));
        base::testing::LogCapture log;
        EXPECT_FALSE(fresh.ReceiveFrom(bytes));
        EXPECT_EQ(events.Count("ConnectionLost"), before + 1);
        EXPECT_TRUE(log.Contains(c.reported)) << (log.Lines().empty() ? "no log line" : log.Lines().back().second);
        EXPECT_EQ(log.Count(base::log::Level::Error), 1u);
    }
}

TEST_F(ReceivePath, BadEndMarkerReportsOnceAndDropsTheRestOfTheFrame) {
    // The handler runs before the marker is compared, so 1 is still delivered. The 2 behind the
    // bad marker is dropped, and the next frame starts clean with 3.
    source.Push(server.Frame(Concat({MessageWriter(0x3001).I32(1).End(0x0302), MessageWriter(0x3001).I32(2).End()})));
    source.Push(server.Frame(MessageWriter(0x3001).I32(3).End()));
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(events.Count("ErrorText"), 1u);
}

TEST_F(ReceivePath, UnknownOpcodeWithFieldsDropsTheRestOfTheFrame) {
    // 0x3F99 has no handler to consume its integer, so the start of the message after it cannot be
    // found and 2 is lost with it.
    source.Push(server.Frame(Concat({MessageWriter(0x3001).I32(1).End(), MessageWriter(0x3F99).I32(77).End(),
                                     MessageWriter(0x3001).I32(2).End()})));
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_EQ(seen, (std::vector<int32_t>{1}));
    EXPECT_EQ(events.Count("ErrorText"), 1u);
}

TEST_F(ReceivePath, FewerThanThreeBytesAfterAMarkerAreIgnored) {
    // The two bytes are a complete opcode, 0x3001 low byte first, but too short a rest to count as
    // a message, so there is neither a dispatch nor an error.
    source.Push(server.Frame(Concat({MessageWriter(0x3001).I32(5).End(), Bytes{0x01, 0x30}})));
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_EQ(seen, (std::vector<int32_t>{5}));
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

TEST_F(ReceivePath, ThrowingHandlerEndsReceptionWithConnectionLost) {
    session.SetMessageHandler(0x3003, [](GameSession&, PacketBuffer&) { throw std::runtime_error("parser failed"); });
    source.Push(server.Frame(MessageWriter(0x3003).End()));
    // The exception stays inside ReceiveFrom, which returns false and raises ConnectionLost once
    // with a text.
    EXPECT_FALSE(session.ReceiveFrom(source));
    ASSERT_EQ(events.Count("ConnectionLost"), 1u);
    EXPECT_FALSE(events.Payloads("ConnectionLost")[0].AsText().empty());
}

TEST_F(ReceivePath, HandlerThrowingANonStandardExceptionIsCaughtToo) {
    // An int is not a std::exception, so a handler for that type alone would let it escape.
    session.SetMessageHandler(0x3003, [](GameSession&, PacketBuffer&) { throw 5; });
    source.Push(server.Frame(MessageWriter(0x3003).End()));
    EXPECT_FALSE(session.ReceiveFrom(source));
    EXPECT_EQ(events.Count("ConnectionLost"), 1u);
}

TEST_F(ReceivePath, DelayedApplyMessageReadsExactlyItsFields) {
    events.Watch("Message3F07");
    auto character = std::make_shared<InterCharacter>();
    auto map = session.MapInfo.Get();
    {
        std::lock_guard lock(map->Monitor());
        // The key is the unsigned number as decimal text. 4000000000 is above the signed 32-bit
        // maximum, so an id treated as signed would become -294967296 and miss this entry.
        map->CharactersByKey.Set("4000000000", character);
    }
    MessageWriter update(0x3F07);
    update.U32(4000000000u);
    // The second of these integers ends up in Value17 and the seventh in Value70.
    for (int32_t v : {1, 2, 0, 4, 5, 6, 7}) update.I32(v);
    source.Push(server.Frame(Concat({update.End(), MessageWriter(0x3001).I32(8).End()})));
    EXPECT_TRUE(session.ReceiveFrom(source));
    EXPECT_EQ(character->Value17.Get(), 2);
    EXPECT_EQ(character->Value70.Get(), 7);
    ASSERT_EQ(events.Count("Message3F07"), 1u);
    EXPECT_EQ(events.Payloads("Message3F07")[0].AsUInt32(), 4000000000u);
    // The message behind the update proves its length was read exactly: one field too few or too
    // many would put the end marker in the wrong place and drop the 8.
    EXPECT_EQ(seen, (std::vector<int32_t>{8}));
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

}  // namespace
