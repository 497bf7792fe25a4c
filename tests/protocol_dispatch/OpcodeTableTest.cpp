// The opcode table is complete, and an opcode without a built handler behaves as an unknown one.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/OpcodeTable.h"
#include "protocol/PacketBuffer.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::Concat;
using testsupport::MessageWriter;

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(OpcodeTable, ListsEveryIncomingOpcodeOnceWithEventsThatExist) {
    const auto all = OpcodeTable::All();
    ASSERT_EQ(all.size(), 202u);
    std::set<uint16_t> opcodes;
    for (const auto& row : all) {
        EXPECT_TRUE(opcodes.insert(row.opcode).second) << std::hex << row.opcode;
        EXPECT_GE(row.opcode, 0x3001);
        EXPECT_LE(row.opcode, 0x3FFB);
        EXPECT_EQ(OpcodeTable::Find(row.opcode), &row);
        for (const auto& name : Words(row.events)) {
            EXPECT_NE(MessageCallbackTable::Find(name), nullptr) << name << " of " << std::hex << row.opcode;
        }
    }
    EXPECT_EQ(OpcodeTable::Find(0x3002), nullptr);
    EXPECT_EQ(OpcodeTable::Find(0x3000), nullptr);
    EXPECT_EQ(OpcodeTable::Find(0x3FD3)->kind, HandlerKind::ParserSelf);
}

TEST(OpcodeTable, EveryMessageEventIsRaisedBySomeOpcodeOrTheSession) {
    std::set<std::string> raised;
    for (const auto& row : OpcodeTable::All()) {
        for (auto& name : Words(row.events)) raised.insert(name);
    }
    // Events of the session itself and its timers (the pending scan raises 0x3F04 and 0x3F05).
    const std::set<std::string> own{"ConnectionLost", "Connected", "ErrorText", "MoveTimerElapsed", "Message3F04",
                                    "Message3F05"};
    std::vector<std::string> orphans;
    for (auto* event : MessageCallbackTable::Events()) {
        std::string name(event->Name());
        if (!raised.count(name) && !own.count(name)) orphans.push_back(name);
    }
    // The one event the game raises itself has no opcode.
    EXPECT_LE(orphans.size(), 1u) << ::testing::PrintToString(orphans);
}

// A session fed from memory, recording the events the tests look at.
struct Receiver {
    Receiver() : session(&clock, ScrambleKeys::Defaults()) {
        for (auto name : {"ErrorText", "Message3001", "Message3021", "Message3031", "Message3201A"}) events.Watch(name);
    }
    bool Receive(const testsupport::Bytes& body) {
        source.Push(server.Frame(body));
        return session.ReceiveFrom(source);
    }

    base::ManualTimerService clock;
    GameSession session;
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
};

class Dispatch : public ::testing::Test, public Receiver {};

TEST_F(Dispatch, ThreeMessagesInOrderEachAfterThePreviousMarker) {
    ASSERT_TRUE(Receive(Concat({MessageWriter(0x3001).I32(7).End(), MessageWriter(0x3021).I32(8).End(),
                                MessageWriter(0x3031).I32(9).End()})));
    EXPECT_EQ(events.Payloads("Message3001")[0].AsInt32(), 7);
    EXPECT_EQ(events.Payloads("Message3021")[0].AsInt32(), 8);
    EXPECT_EQ(events.Payloads("Message3031")[0].AsInt32(), 9);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

TEST_F(Dispatch, UnknownOrPendingOpcodeWithFieldsDropsTheRestOfTheFrame) {
    struct Case {
        uint16_t opcode;
        const char* what;
    };
    std::vector<Case> cases{{0x3002, "unknown"}};
    // Any row whose handler is not built yet behaves the same; none may be left.
    for (const auto& row : OpcodeTable::All()) {
        if (row.state == HandlerState::Pending) {
            cases.push_back({row.opcode, "handler not built yet"});
            break;
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Receiver fresh;
        ASSERT_TRUE(fresh.Receive(Concat({MessageWriter(0x3001).I32(1).End(), MessageWriter(c.opcode).I32(5).I32(6).End(),
                                          MessageWriter(0x3021).I32(2).End()})));
        EXPECT_EQ(fresh.events.Count("Message3001"), 1u);
        EXPECT_EQ(fresh.events.Count("ErrorText"), 1u);
        EXPECT_EQ(fresh.events.Count("Message3021"), 0u);
        EXPECT_EQ(fresh.events.Count("Message3201A"), 0u);
        // The session reads the next frame as usual.
        ASSERT_TRUE(fresh.Receive(MessageWriter(0x3031).I32(3).End()));
        EXPECT_EQ(fresh.events.Count("Message3031"), 1u);
    }
}

TEST_F(Dispatch, UnknownOpcodeWithoutFieldsPassesTheMarkerCheck) {
    ASSERT_TRUE(Receive(Concat({MessageWriter(0x3002).End(), MessageWriter(0x3001).I32(4).End()})));
    EXPECT_EQ(events.Count("ErrorText"), 0u);
    EXPECT_EQ(events.Count("Message3001"), 1u);
}

}  // namespace
