// Every incoming opcode's sample over loopback, one connection, each followed by a sentinel message:
// the server's framing and the client's receive thread agree on every message.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "tests/support/protocol/SampleMessages.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::MessageWriter;

TEST(EveryOpcodeOverLoopback, AllSamplesInOneConnection) {
    testsupport::LoopbackServer server;
    testsupport::EventRecorder events;
    for (const char* name : {"Connected", "ErrorText", "ConnectionLost", "Message3A01"}) events.Watch(name);
    base::ManualTimerService clock;
    GameSession session(&clock);
    session.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(events.WaitFor("Connected"));

    const auto samples = testsupport::SampleMessages();
    // Sentinel values lie above anything a sample carries; the 0x3A01 sample raises one more event.
    constexpr int32_t Base = 1000000;
    int32_t mark = Base;
    for (const auto& sample : samples) {
        server.SendFrame(testsupport::Concat({sample.build(), MessageWriter(0x3A01).I32(++mark).End()}));
    }
    ASSERT_TRUE(events.WaitFor("Message3A01", samples.size() + 1));
    std::vector<int32_t> marks;
    for (const auto& payload : events.Payloads("Message3A01")) {
        if (payload.AsInt32() > Base) marks.push_back(payload.AsInt32());
    }
    ASSERT_EQ(marks.size(), samples.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i], Base + static_cast<int32_t>(i + 1)) << "after " << std::hex << samples[i].opcode;
    }
    EXPECT_EQ(events.Count("ErrorText"), 0u);
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
    session.Disconnect();
}

}  // namespace
