#pragma once
// A session fed from memory through the real receive path, with every event of these families
// recorded and every request the handlers send captured.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PacketBuffer.h"
#include "tests/support/protocol/SessionHarness.h"

// The entries a payload table must hold: exactly these keys, each with this value and kind.
using Entries = std::vector<std::pair<std::string_view, Value>>;

inline void ExpectTable(const Value& payload, const Entries& expected) {
    auto table = payload.AsTable();
    ASSERT_TRUE(table) << "not a payload table";
    EXPECT_EQ(table->Size(), expected.size());
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(table->Get(key) == value) << "key " << key;
    }
}

inline void ExpectIntTable(const Value& payload, const std::vector<std::pair<std::string_view, int32_t>>& expected) {
    auto table = payload.AsIntTable();
    ASSERT_TRUE(table) << "not an integer table";
    EXPECT_EQ(table->Size(), expected.size());
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(table->Find(key), std::optional<int32_t>(value)) << "key " << key;
    }
}

class FeatureSession : public ::testing::Test {
protected:
    FeatureSession() : session(&clock, ScrambleKeys::Defaults()) {
        for (const char* name : WatchedEvents()) events.Watch(name);
        session.SetPacketTap([this](const PacketBuffer& packet) { sent.push_back(packet.Data()); });
    }

    static std::vector<const char*> WatchedEvents();

    // One frame holding the messages; fails when a handler read past or short of its fields.
    void Receive(const testsupport::Bytes& body) {
        const size_t errorsBefore = events.Count("ErrorText");
        source.Push(server.Frame(body));
        ASSERT_TRUE(session.ReceiveFrom(source)) << "reception ended";
        ASSERT_EQ(events.Count("ErrorText"), errorsBefore) << "a handler read too much or too little";
    }

    Value Last(const char* event) const {
        auto payloads = events.Payloads(event);
        return payloads.empty() ? Value() : payloads.back();
    }

    base::ManualTimerService clock;
    GameSession session;
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
    std::vector<testsupport::Bytes> sent;
};
