#pragma once
// A session fed from memory through the real receive path, with the events of these families
// recorded.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "tests/support/protocol/SessionHarness.h"

class ValueMessagesFixture : public ::testing::Test {
protected:
    ValueMessagesFixture() : session(&clock, ScrambleKeys::Defaults()) {
        for (auto name : {"ErrorText", "Message3F53", "Message3F68", "Message3F70", "Message3F62", "Message3671",
                          "Message3B51", "Message3FA8", "Message3F9D", "Message3F56", "Message3F06A", "Message3F06B",
                          "Message3F06C", "Message3F37", "Message3470A", "Message3470B", "Message3FA6", "Message3F45",
                          "Message3FAD"}) {
            events.Watch(name);
        }
    }

    // One frame holding the messages; each must be read exactly (its end marker follows).
    void Receive(std::initializer_list<testsupport::Bytes> messages) {
        const size_t errors = events.Count("ErrorText");
        source.Push(server.Frame(testsupport::Concat(messages)));
        ASSERT_TRUE(session.ReceiveFrom(source));
        ASSERT_EQ(events.Count("ErrorText"), errors) << "a handler read too much or too little";
    }
    void Receive(const testsupport::Bytes& message) { Receive({message}); }

    // A frame whose message may be malformed; returns the frame's length.
    size_t ReceiveAnyway(const testsupport::Bytes& message) {
        auto frame = server.Frame(message);
        source.Push(frame);
        EXPECT_TRUE(session.ReceiveFrom(source));
        return frame.size();
    }

    size_t Raised(std::string_view name) const { return events.Count(name); }

    base::ManualTimerService clock;
    GameSession session;
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
};
