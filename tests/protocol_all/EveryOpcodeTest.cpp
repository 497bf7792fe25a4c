// Every incoming opcode's sample, read through the real receive path: each handler must read
// exactly its fields, so that the end marker after them is intact and the next message is handled.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/OpcodeTable.h"
#include "tests/support/protocol/SampleMessages.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::Bytes;
using testsupport::MessageWriter;

// The message after each sample: its payload is a value no sample carries.
constexpr uint16_t SentinelOpcode = 0x3A01;
// Handling the sentinel raises this event with the message's integer as payload, which is how the
// test sees that the message was reached.
constexpr const char* SentinelEvent = "Message3A01";

Bytes Sentinel(int32_t value) { return MessageWriter(SentinelOpcode).I32(value).End(); }

// Keeps samples and opcode table in step: adding an opcode to one without the other fails here.
TEST(EveryOpcode, SamplesCoverExactlyTheOpcodeTable) {
    std::set<uint16_t> table;
    for (const auto& info : OpcodeTable::All()) {
        table.insert(info.opcode);
        EXPECT_EQ(info.state, HandlerState::Built) << std::hex << info.opcode;
    }
    std::set<uint16_t> samples;
    for (const auto& sample : testsupport::SampleMessages()) {
        EXPECT_TRUE(samples.insert(sample.opcode).second) << "twice: " << std::hex << sample.opcode;
        const Bytes body = sample.build();
        // The length is asserted before the first two bytes are read as the opcode, low byte
        // first, so 0x01 0x3A gives 0x3A01.
        ASSERT_GE(body.size(), 4u);
        EXPECT_EQ(body[0] | (body[1] << 8), sample.opcode) << std::hex << sample.opcode;
    }
    // An opcode listed twice would collapse in the set and make its size fall short of the count.
    EXPECT_EQ(table.size(), OpcodeTable::OpcodeCount);
    EXPECT_EQ(samples, table);
}

// Reads frames from memory on the test's own thread, so every event has been raised when
// ReceiveFrom returns and no waiting is needed. One session handles all samples in turn.
TEST(EveryOpcode, EachSampleReadsExactlyItsFields) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
    for (const char* name : {"ErrorText", "ConnectionLost", SentinelEvent}) events.Watch(name);

    int32_t mark = 1000000;
    for (const auto& sample : testsupport::SampleMessages()) {
        SCOPED_TRACE(testing::Message() << "opcode " << std::hex << sample.opcode);
        ++mark;
        // Errors are compared with the count before this sample, so a failure is charged to the
        // opcode that caused it and not to those after it.
        const size_t errorsBefore = events.Count("ErrorText");
        // Sample and sentinel share one frame. A handler that reads a field too few or too many
        // leaves the reader at the wrong place, and the sentinel is then not recognised.
        source.Push(server.Frame(testsupport::Concat({sample.build(), Sentinel(mark)})));
        ASSERT_TRUE(session.ReceiveFrom(source)) << "reception ended";
        EXPECT_EQ(source.Left(), 0u);
        EXPECT_EQ(events.Count("ErrorText"), errorsBefore) << "the handler read too much or too little";
        const auto sentinels = events.Payloads(SentinelEvent);
        ASSERT_FALSE(sentinels.empty()) << "the message after the sample was not handled";
        // The last event is the one to check, since the 0x3A01 sample raises the same event before
        // its sentinel does. The mark differs for each sample, so a sentinel left from an earlier
        // round cannot match.
        EXPECT_TRUE(sentinels.back() == Value::Int32(mark)) << "the message after the sample was not handled";
    }
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
}

}  // namespace
