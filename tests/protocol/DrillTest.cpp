// Drills against the local peer on loopback: a flood of small messages, and messages cut short
// (the live records stay as they were, the next whole message applies).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Thread.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PayloadKeys.h"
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

// Checks the condition before each 2 ms sleep and once more after the last, so a state reached
// during the final sleep still counts. Only sleeps add to `waited`; slow checks stretch the real
// limit past `timeoutMs`. With a limit of 0 the condition is still checked once.
bool Eventually(const std::function<bool()>& done, int64_t timeoutMs = 60000) {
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
        // The watches come before Connect, because an event raised while connecting would
        // otherwise go unrecorded and WaitFor would time out.
        events.Watch("Connected");
        events.Watch("ConnectionLost");
        events.Watch("ErrorText");
        session = std::make_unique<GameSession>(&clock);
        session->Connect("127.0.0.1", server->Port());
        ASSERT_TRUE(events.WaitFor("Connected"));
        ASSERT_EQ(events.Payloads("Connected")[0].AsInt32(-1), 0);
        // The client's event says nothing about the server's own state, so that is polled too
        // before a test pushes.
        ASSERT_TRUE(Eventually([&] { return server->Connected(); }));
    }

    // Runs even when an ASSERT has stopped SetUp half way, so `session` may still be null here.
    void TearDown() override {
        if (session) session->Disconnect();
        if (server) server->Stop();
    }

    // Declared before `session`, which holds its address: members are destroyed in reverse order,
    // so the clock outlives the session.
    base::ManualTimerService clock;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<GameSession> session;
    testsupport::EventRecorder events;
};

TEST_F(Drill, FloodOfSmallMessagesIsReceivedInFullAndInOrder) {
    constexpr int32_t Count = 100000;
    std::atomic<int32_t> received{0};
    std::atomic<int32_t> outOfOrder{0};
    // Message i carries i, so the count so far is the number expected next. If 5 were lost, 6
    // would arrive at count 5 and be marked, and the total would stay short of Count. The separate
    // load and store rely on one call of the handler at a time.
    MessageCallbackTable::Message3001.Add(this, [&](const Value& payload) {
        const int32_t n = received.load();
        if (payload.AsInt32(-1) != n) outOfOrder.fetch_add(1);
        received.store(n + 1);
    });
    std::atomic<bool> sent{false};
    base::Thread sender;
    // Pushing runs on its own thread so that this one can poll the count and, on a timeout, close
    // the connection. A failed Push ends the loop and leaves `sent` false.
    sender.Start([&] {
        for (int32_t i = 0; i < Count; ++i) {
            if (!server->Push(MessageWriter(0x3001).I32(i).End())) return;
        }
        sent.store(true);
    });
    const bool all = Eventually([&] { return received.load() == Count; });
    if (!all) server->CloseConnection();  // unblocks a sender stuck on a full window
    sender.Join();
    // The handler refers to this test's locals, so it has to be gone before they are.
    MessageCallbackTable::Message3001.Remove(this);
    EXPECT_TRUE(sent.load());
    EXPECT_EQ(received.load(), Count);
    EXPECT_EQ(outOfOrder.load(), 0);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
}

// The loops and constants tie values to places in the record: fields 12 to 16 carry 112 to 116,
// which is how the test below knows that 112 and 115 belong to its two bars. Level is field 11.
Bytes PlayerRecord(const std::string& name, int32_t level) {
    MessageWriter w(0x3003);
    w.Str(name).U32(77).I32(10).I32(20).I32(3);
    for (int i = 6; i <= 9; ++i) w.I32(i);
    w.U32(500).I32(level);
    for (int i = 12; i <= 16; ++i) w.I32(100 + i);
    w.I32(101).I32(5);
    for (int i = 19; i <= 27; ++i) w.I32(i);
    return w.End();
}

// The first `keep` bytes of a message: cut short in the middle, with no end marker.
Bytes Cut(const Bytes& message, size_t keep) { return Bytes(message.begin(), message.begin() + keep); }

TEST_F(Drill, MessagesCutShortInTheMiddleChangeNothing) {
    events.Watch("Message3003");
    events.Watch("Message3011");
    events.Watch("Message3F87");
    ASSERT_TRUE(server->Push(PlayerRecord("Hero", 30)));
    ASSERT_TRUE(events.WaitFor("Message3003"));
    const Bytes list = MessageWriter(0x3011).I32(0).I32(2).I32(1).I32(2).I32(3).I32(4).Str("Ann")
                           .I32(5).I32(6).I32(7).I32(8).Str("Bo").End();
    ASSERT_TRUE(server->Push(list));
    ASSERT_TRUE(events.WaitFor("Message3011"));

    // Both name and level differ from the record already applied, so even a partly applied copy
    // would show in the checks at the end.
    const Bytes renamed = PlayerRecord("Other", 1);
    const Bytes notice = MessageWriter(0x3F87).I32(9).I32(1).I32(2).Str("shown").End();
    // Each cut message alone in its frame, then one followed by a whole message in the same frame.
    ASSERT_TRUE(server->Push(Cut(renamed, renamed.size() / 2)));
    ASSERT_TRUE(server->Push(Cut(list, list.size() / 2)));
    ASSERT_TRUE(server->Push(Cut(notice, notice.size() - 4)));
    ASSERT_TRUE(server->Push(Concat({Cut(renamed, 20), MessageWriter(0x3001).I32(0).End(), renamed})));
    // One report for each of the four frames: in the last one the whole messages behind the cut
    // are dropped with it, so its complete `renamed` must not apply either.
    ASSERT_TRUE(events.WaitFor("ErrorText", 4));
    // A whole message after them still applies.
    ASSERT_TRUE(server->Push(MessageWriter(0x3F87).I32(9).I32(1).I32(2).Str("after").End()));
    // Messages arrive in order, so once this one is in, the earlier frames have been dealt with
    // and the counts below are final.
    ASSERT_TRUE(events.WaitFor("Message3F87"));

    EXPECT_EQ(events.Count("Message3003"), 1u);
    EXPECT_EQ(events.Count("Message3011"), 1u);
    ASSERT_EQ(events.Count("Message3F87"), 1u);
    EXPECT_EQ(events.Payloads("Message3F87")[0].AsTable()->Get(PayloadKey::Notice3F87D).AsText(), "after");
    auto player = session->GetPlayer();
    EXPECT_EQ(player->Name.Get(), "Hero");
    EXPECT_EQ(player->Level.Get(), 30);
    EXPECT_EQ(player->BarACurrent.Get(), 112);
    EXPECT_EQ(player->BarBMax.Get(), 115);
    auto characters = session->GetCharacterList();
    // The list belongs to a live session, so its monitor is held while the items are read.
    std::lock_guard lock(characters->Monitor());
    ASSERT_EQ(characters->Items.size(), 2u);
    EXPECT_EQ(characters->Items[0]->Name.Get(), "Ann");
    EXPECT_EQ(characters->Items[1]->Name.Get(), "Bo");
    EXPECT_EQ(characters->Items[1]->Value4.Get(), 8);
}

}  // namespace
