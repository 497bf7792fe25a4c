// The opcode table is complete, and an opcode without a built handler behaves as an unknown one.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/OpcodeTable.h"
#include "protocol/PacketBuffer.h"
#include "tests/support/protocol/ExpectedTables.h"
#include "tests/support/protocol/SampleMessages.h"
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

std::set<std::string> WordSet(std::string_view text) {
    auto words = Words(text);
    return {words.begin(), words.end()};
}

HandlerKind KindOf(testsupport::expected::Handler handler) {
    switch (handler) {
        case testsupport::expected::Handler::Parser: return HandlerKind::Parser;
        case testsupport::expected::Handler::ParserWithoutArgument: return HandlerKind::ParserSelf;
        case testsupport::expected::Handler::Inline: return HandlerKind::Inline;
    }
    return HandlerKind::Inline;
}

// Row by row against the opcode list written out apart from the table that generates the dispatcher.
TEST(OpcodeTable, MatchesTheProtocolsOpcodeListRowByRow) {
    const auto expected = testsupport::expected::Opcodes();
    ASSERT_EQ(expected.size(), 202u);
    ASSERT_EQ(OpcodeTable::All().size(), expected.size());
    std::set<uint16_t> seen;
    for (const auto& row : expected) {
        SCOPED_TRACE(testing::Message() << "opcode " << std::hex << row.opcode);
        EXPECT_TRUE(seen.insert(row.opcode).second) << "listed twice";
        const OpcodeInfo* info = OpcodeTable::Find(row.opcode);
        ASSERT_NE(info, nullptr) << "no handler";
        EXPECT_EQ(info->kind, KindOf(row.handler));
        EXPECT_EQ(info->state, HandlerState::Built);
        EXPECT_EQ(WordSet(info->events), WordSet(row.events));
        for (const auto& name : Words(row.events)) EXPECT_NE(MessageCallbackTable::Find(name), nullptr) << name;
    }
    for (const auto& info : OpcodeTable::All()) {
        EXPECT_TRUE(seen.count(info.opcode)) << "an opcode the protocol does not list: " << std::hex << info.opcode;
    }
    EXPECT_EQ(OpcodeTable::Find(0x3002), nullptr);
    EXPECT_EQ(OpcodeTable::Find(0x3000), nullptr);
}

// What each handler really raises, fed its sample message: only events of its own row. Events the session
// raises itself (a bad end marker, a lost connection) count as none of a handler's.
TEST(OpcodeTable, EachHandlerRaisesOnlyTheEventsOfItsRow) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
    for (const auto* event : MessageCallbackTable::Events()) events.Watch(event->Name());
    auto counts = [&] {
        std::map<std::string, size_t> now;
        for (const auto* event : MessageCallbackTable::Events()) now[std::string(event->Name())] = events.Count(event->Name());
        return now;
    };
    std::map<uint16_t, std::set<std::string>> allowed;
    for (const auto& row : testsupport::expected::Opcodes()) allowed[row.opcode] = WordSet(row.events);

    std::set<uint16_t> raisedBy;
    std::vector<uint16_t> silent;  // rows with events whose sample raised none
    for (const auto& sample : testsupport::SampleMessages()) {
        SCOPED_TRACE(testing::Message() << "opcode " << std::hex << sample.opcode);
        const auto before = counts();
        source.Push(server.Frame(sample.build()));
        ASSERT_TRUE(session.ReceiveFrom(source));
        const auto after = counts();
        for (const auto& [name, count] : after) {
            if (count == before.at(name)) continue;
            EXPECT_NE(name, "ErrorText") << "the handler read too much or too little";
            if (name == "ErrorText" || name == "ConnectionLost") continue;
            EXPECT_TRUE(allowed[sample.opcode].count(name)) << "raises " << name;
            EXPECT_EQ(count - before.at(name), 1u) << name << " raised more than once";
            raisedBy.insert(sample.opcode);
        }
        if (!allowed[sample.opcode].empty() && !raisedBy.count(sample.opcode)) silent.push_back(sample.opcode);
    }
    // Every other row's sample raises one of its events; these five meet a condition under which their
    // handler stays silent (another map's record, a character or entry the session does not hold).
    EXPECT_EQ(silent, (std::vector<uint16_t>{0x3351, 0x3F28, 0x3F29, 0x3F61, 0x3FF9}));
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
