#pragma once
// A session fed from memory through the real receive path, with the events of these suites watched.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "tests/support/protocol/SessionHarness.h"

namespace socialtest {

class ReceiveFixture : public ::testing::Test {
protected:
    ReceiveFixture() : session(&clock, ScrambleKeys::Defaults()) { events.Watch("ErrorText"); }

    void Watch(std::initializer_list<std::string_view> names) {
        for (auto name : names) events.Watch(name);
    }

    // One frame; every message in it must read exactly its fields.
    void Receive(const testsupport::Bytes& body) {
        const size_t errors = events.Count("ErrorText");
        source.Push(server.Frame(body));
        ASSERT_TRUE(session.ReceiveFrom(source));
        ASSERT_EQ(events.Count("ErrorText"), errors) << "a handler read too much or too little";
    }

    // One frame that may be reported; returns how many frames were reported.
    size_t ReceiveReported(const testsupport::Bytes& body) {
        const size_t errors = events.Count("ErrorText");
        source.Push(server.Frame(body));
        EXPECT_TRUE(session.ReceiveFrom(source));
        EXPECT_EQ(source.Left(), 0u);
        return events.Count("ErrorText") - errors;
    }

    base::ManualTimerService clock;
    GameSession session;
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
};

}  // namespace socialtest
