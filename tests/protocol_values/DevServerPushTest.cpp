// The local game server pushes value, item and keyed table messages to a session on loopback:
// from a scenario file after enter-world, and composed with the builders.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "platform/base/Thread.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "tools/devserver/DevServer.h"

namespace {

using devserver::DevServer;
using devserver::Scenario;
using namespace testsupport;

// Runs a real server and session over loopback and follows pushed messages from the socket to the
// session's fields, lists and player tables. The scenario's two messages come first, triggered by
// entering the world, then two built frames are pushed by hand. Recorded events tell the test when
// a message has been handled, so the reads that follow need no further waiting.
TEST(ValueMessagesFromTheDevServer, ScenarioPushesAndBuiltFramesReachTheSession) {
    DevServer::Options options;
    options.scenario = Scenario::FromJsonText(R"({
      "pushes": [{"after": "0x3040", "messages": [
        {"opcode": "0x3F53", "fields": [{"i32": 12}, {"text": "square"}]},
        {"opcode": "0x3470", "fields": [{"i32": 4}, {"i32": 0}, {"i32": 1},
                                        {"i32": 7}, {"text": "seven"}, {"i32": 70}]}]}]})");
    DevServer server(options);
    ASSERT_NE(server.Start(), 0);
    EventRecorder events;
    // The names are watched before Connect, so an event raised early in the connection is recorded
    // too.
    for (auto name : {"Connected", "ErrorText", "Message3041", "Message3F53", "Message3470A", "Message3F06A"}) {
        events.Watch(name);
    }
    base::ManualTimerService clock;
    GameSession session(&clock);
    session.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor("Connected"));

    session.SendEnterWorldRequest("Hero");
    // 0x3470 is the scenario's last message and its kind 4 raises this event, so once it is seen
    // the values of 0x3F53, sent before it, can be read as well.
    ASSERT_TRUE(events.WaitFor("Message3470A"));
    EXPECT_EQ(session.Value3F53.load(), 12);
    EXPECT_EQ(session.GetText3F53(), "square");
    auto list = session.GetEntryList3470D();
    ASSERT_EQ(list->Size(), 1u);
    EXPECT_EQ(list->At(0).AsTable()->GetText(PayloadKey::Entry3470Text), "seven");

    ASSERT_TRUE(server.Push(Concat({ItemRecordMessage(0x3F06).Key(4).GoodsId(900), Message3F81(5)})));
    ASSERT_TRUE(events.WaitFor("Message3F06A"));
    {
        auto player = session.GetPlayer();
        std::lock_guard lock(player->Monitor());
        auto record = player->BagItems.Get(4);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->GoodsId.Get(), 900);
    }
    // 0x3F81 raises no event to wait for, so its value is polled: steps of 2 up to 5000 give at
    // most 2500 sleeps, about five seconds. The check after the loop decides whether it arrived.
    for (int waited = 0; waited < 5000 && session.Value3F81.load() != 5; waited += 2) base::SleepMs(2);
    EXPECT_EQ(session.Value3F81.load(), 5);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
    session.Disconnect();
    server.Stop();
}

}  // namespace
