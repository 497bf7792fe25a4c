// Drills against the local peer on loopback: a flood of small messages, and messages cut short
// (the live records stay as they were, the next whole message applies).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/Thread.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/records/InterCharacterSummary.h"
#include "protocol/records/InterListRecord.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::DevServer;
using testsupport::Bytes;
using testsupport::Concat;
using testsupport::MessageWriter;

bool Eventually(const std::function<bool()>& done, int64_t timeoutMs = 20000) {
    for (int64_t waited = 0; waited < timeoutMs; waited += 2) {
        if (done()) return true;
        base::SleepMs(2);
    }
    return done();
}

class Drill : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<DevServer>(DevServer::Options::Quiet("{}"));
        ASSERT_NE(server->Start(), 0);
        events.Watch("Connected");
        events.Watch("ConnectionLost");
        events.Watch("ErrorText");
        session = std::make_unique<GameSession>(&clock);
        session->Connect("127.0.0.1", server->Port());
        ASSERT_TRUE(events.WaitFor("Connected"));
        ASSERT_EQ(events.Payloads("Connected")[0].AsInt32(-1), 0);
        ASSERT_TRUE(Eventually([&] { return server->Connected(); }));
    }

    void TearDown() override {
        if (session) session->Disconnect();
        if (server) server->Stop();
    }

    base::ManualTimerService clock;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<GameSession> session;
    testsupport::EventRecorder events;
};

TEST_F(Drill, FloodOfSmallMessagesIsReceivedInFullAndInOrder) {
    constexpr int32_t Count = 100000;
    std::atomic<int32_t> received{0};
    std::atomic<int32_t> outOfOrder{0};
    MessageCallbackTable::Message3001.Add(this, [&](const Value& payload) {
        const int32_t n = received.load();
        if (payload.AsInt32(-1) != n) outOfOrder.fetch_add(1);
        received.store(n + 1);
    });
    std::atomic<bool> sent{false};
    base::Thread sender;
    sender.Start([&] {
        for (int32_t i = 0; i < Count; ++i) {
            if (!server->Push(MessageWriter(0x3001).I32(i).End())) return;
        }
        sent.store(true);
    });
    const bool all = Eventually([&] { return received.load() == Count; });
    if (!all) server->CloseConnection();  // unblocks a sender stuck on a full window
    sender.Join();
    MessageCallbackTable::Message3001.Remove(this);
    EXPECT_TRUE(sent.load());
    EXPECT_EQ(received.load(), Count);
    EXPECT_EQ(outOfOrder.load(), 0);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

}  // namespace
