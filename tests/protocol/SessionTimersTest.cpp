// The session's timers on the hand-driven clock: heartbeat, pending scan, movement guard and the
// delayed re-apply of 0x3F07.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/base/Thread.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::Bytes;
using testsupport::MessageWriter;
using testsupport::OpcodeOf;
using Kind = GameSession::TimerKind;

// Every test starts connected, and the timers move only when the test advances the clock, so ticks
// can be counted exactly. Messages from the server still arrive on another thread and have to be
// waited for.
class SessionTimers : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto name : {"Connected", "ConnectionLost", "MoveTimerElapsed", "Message3F04", "Message3F05", "Message3F07"}) {
            events.Watch(name);
        }
        session = std::make_unique<GameSession>(&clock, ScrambleKeys::Defaults());
        // Routes the server's 0x3B11 to the method that clears the missed count;
        // ReplyResetsTheCount depends on this.
        session->SetMessageHandler(0x3B11, [](GameSession& s, PacketBuffer&) { s.OnHeartbeatReply(); });
        session->Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(events.WaitFor("Connected"));
    }

    // Advances the hand clock in steps of the scan interval, as time would pass.
    void Advance(int64_t ms) {
        // The last step is shortened to fit, so 50 ms becomes 20, 20 and 10.
        for (int64_t done = 0; done < ms; done += 20) clock.Advance(std::min<int64_t>(20, ms - done));
    }

    // Taking the arrived messages also empties the server's list, so a count covers only what came
    // since the previous call. Messages with other opcodes are discarded along with the counted
    // ones.
    size_t CountArrived(uint16_t opcode) {
        size_t n = 0;
        for (const auto& message : server.TakeArrived()) n += OpcodeOf(message) == opcode;
        return n;
    }

    std::shared_ptr<InterCharacter> AddCharacter(uint32_t id, int32_t bar) {
        auto character = std::make_shared<InterCharacter>();
        character->Id = id;
        character->BarACurrent = bar;
        auto map = session->MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        // Characters are keyed by their id as decimal text, so 77 is stored under "77". The map's
        // monitor must be held, because the session's timers and threads use the same table.
        map->CharactersByKey.Set(std::to_string(id), character);
        return character;
    }

    // Queues an entry of the kind the pending scan consumes, with its due time in milliseconds on
    // the session clock. The caller gets the same table object that the session holds, so it can
    // later read results written into it.
    std::shared_ptr<KeyedTable> QueuePending(int32_t message, uint32_t id, int32_t due, int32_t value = 0) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::Message, Value::Int32(message));
        entry->Set(PayloadKey::CharacterId, Value::UInt32(id));
        entry->Set(PayloadKey::Value, Value::Int32(value));
        entry->Set(PayloadKey::DueTime, Value::Int32(due));
        session->GetPendingEntries()->Add(Value::Table(entry));
        return entry;
    }

    // Calls the parser directly on the test's thread, without the network. In the values, the
    // first is the Value17 to write later, the second the Value17 to write now, and the third the
    // delay in tenths of a second; the fifth goes to Value24.
    void Parse3F07(uint32_t id, std::array<int32_t, 7> values) {
        MessageWriter writer(0x3F07);
        writer.U32(id);
        for (int32_t v : values) writer.I32(v);
        auto buffer = PacketBuffer::Wrap(writer.Body());
        // The parser expects to start after the opcode, so these two bytes are consumed first.
        buffer.ReadInt16();
        session->ParseMessage3F07(buffer);
    }

    base::ManualTimerService clock;
    testsupport::LoopbackServer server;
    testsupport::EventRecorder events;
    std::unique_ptr<GameSession> session;
};

TEST_F(SessionTimers, EnterWorldSendsOneBeatAndEachTickAnother) {
    session->StartHeartbeat();
    EXPECT_TRUE(session->TimerRunning(Kind::Heartbeat));
    // A beat counts as missed from the moment it is sent, so the first one already gives 1. Three
    // ticks later the count is 4.
    EXPECT_EQ(session->MissedBeats.load(), 1);
    auto first = server.NextMessage();
    ASSERT_TRUE(first);
    // The opcode 0x3B10 goes out low byte first.
    EXPECT_EQ(*first, (Bytes{0x10, 0x3B}));  // the opcode alone
    clock.Advance(3000);
    EXPECT_EQ(CountArrived(0x3B10), 3u);
    EXPECT_EQ(session->MissedBeats.load(), 4);
}

// The start counts 1 and 29 ticks bring it to 30, which is still accepted. The 30th tick makes it
// 31, which raises the loss once and stops the timer.
TEST_F(SessionTimers, ConnectionLostAtThe31stMissAndNoBeatAfter) {
    session->StartHeartbeat();
    clock.Advance(29000);
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
    clock.Advance(1000);
    EXPECT_EQ(session->MissedBeats.load(), 31);
    EXPECT_EQ(events.Count("ConnectionLost"), 1u);
    EXPECT_FALSE(session->TimerRunning(Kind::Heartbeat));
    EXPECT_EQ(CountArrived(0x3B10), 31u);  // the beat of the losing tick is still sent
    clock.Advance(5000);
    EXPECT_EQ(CountArrived(0x3B10), 0u);
    EXPECT_EQ(events.Count("ConnectionLost"), 1u);
}

// Without the reset, 21 misses plus 20 more ticks would pass the limit of 31. With it, the second
// run ends at 20 and no loss is raised.
TEST_F(SessionTimers, ReplyResetsTheCount) {
    session->StartHeartbeat();
    clock.Advance(20000);
    ASSERT_EQ(session->MissedBeats.load(), 21);
    server.SendFrame(MessageWriter(0x3B11).End());
    // The reply is handled on the receive thread, so the test polls for up to about a second
    // before checking.
    for (int i = 0; i < 500 && session->MissedBeats.load() != 0; ++i) base::SleepMs(2);
    EXPECT_EQ(session->MissedBeats.load(), 0);
    clock.Advance(20000);
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
    EXPECT_EQ(session->MissedBeats.load(), 20);
}

TEST_F(SessionTimers, PendingEntryAppliesOnTheFirstTickAfterItsDueTime) {
    session->StartClock();
    auto character = AddCharacter(77, 500);
    QueuePending(0x3F04, 77, 1200, 80);
    // The scan at exactly 1200 must leave the entry alone, because the clock has to be past the
    // due time. The next scan, at 1220, applies it.
    Advance(1200);
    EXPECT_EQ(character->BarACurrent.Get(), 500) << "not before the clock passes the due time";
    EXPECT_EQ(session->GetPendingEntries()->Size(), 1u);
    Advance(20);
    EXPECT_EQ(character->BarACurrent.Get(), 80);
    EXPECT_EQ(events.Count("Message3F04"), 1u);
    EXPECT_EQ(session->GetPendingEntries()->Size(), 0u);
    EXPECT_EQ(CountArrived(0x3280), 1u);
}

// Both entries due at 30 are too early for the scan at 20 and are applied by the one at 40.
// Removing the first must not make the scan skip its neighbour. The entry due at 500 stays queued,
// so character 1 keeps 11 and not 12.
TEST_F(SessionTimers, AdjacentDueEntriesApplyInOneTickAndLaterOnesWait) {
    session->StartClock();
    auto a = AddCharacter(1, 10);
    auto b = AddCharacter(2, 20);
    QueuePending(0x3F04, 1, 30, 11);
    QueuePending(0x3F04, 2, 30, 21);
    QueuePending(0x3F04, 1, 500, 12);
    Advance(40);
    EXPECT_EQ(a->BarACurrent.Get(), 11);
    EXPECT_EQ(b->BarACurrent.Get(), 21);
    EXPECT_EQ(events.Count("Message3F04"), 2u);
    EXPECT_EQ(session->GetPendingEntries()->Size(), 1u);
}

// A 0x3F05 entry sets the bar to zero and records the lost amount as a negative Result, here 350
// becoming -350. It also sets Value66 to 1, and the 0x3F04 value queued afterwards no longer
// changes the bar.
TEST_F(SessionTimers, ClearEntrySavesTheBarAndBlocksLaterValues) {
    session->StartClock();
    auto character = AddCharacter(5, 350);
    auto clear = QueuePending(0x3F05, 5, 0);
    Advance(20);
    EXPECT_EQ(character->BarACurrent.Get(), 0);
    EXPECT_EQ(character->Value66.Get(), 1);
    EXPECT_EQ(clear->GetInt32(PayloadKey::Result), -350);
    ASSERT_EQ(events.Count("Message3F05"), 1u);
    // The event carries the queued table itself, so listeners see the Result that was just written
    // into it.
    EXPECT_EQ(events.Payloads("Message3F05")[0].AsTable(), clear);
    QueuePending(0x3F04, 5, 0, 80);
    Advance(20);
    EXPECT_EQ(character->BarACurrent.Get(), 0);
}

TEST_F(SessionTimers, EntriesForMissingCharactersStillRaise) {
    session->StartClock();
    auto clear = QueuePending(0x3F05, 404, 0);
    QueuePending(0x3F04, 404, 0, 9);
    Advance(20);
    // The default of -1 tells a written zero from an absent Result: even without a character the
    // scan stores 0. Both entries must also leave the queue, or they would be raised again by
    // later scans.
    EXPECT_EQ(clear->GetInt32(PayloadKey::Result, -1), 0);
    EXPECT_EQ(events.Count("Message3F05"), 1u);
    EXPECT_EQ(events.Count("Message3F04"), 1u);
    EXPECT_EQ(session->GetPendingEntries()->Size(), 0u);
}

// Each restart discards the earlier deadline. The restarts fall at 0, 500 and 1000 ms, so the
// timer is due at 3000; the loop ends at 1500, and the two later advances reach 2999 and then
// 3000.
TEST_F(SessionTimers, MoveGuardFiresOnceTwoSecondsAfterTheNewestRequest) {
    for (int i = 0; i < 3; ++i) {
        session->MoveSequence.fetch_add(1);
        session->RestartMoveTimer();
        clock.Advance(500);
    }
    EXPECT_EQ(events.Count("MoveTimerElapsed"), 0u);
    clock.Advance(1499);
    EXPECT_EQ(events.Count("MoveTimerElapsed"), 0u);
    clock.Advance(1);
    EXPECT_EQ(events.Count("MoveTimerElapsed"), 1u);
    // When the guard fires, the acknowledged number catches up with the three requests made.
    EXPECT_EQ(session->AckedMoveSequence.load(), 3);
    clock.Advance(10000);
    EXPECT_EQ(events.Count("MoveTimerElapsed"), 1u);
}

// The message writes 5 to Value17 at once and keeps 9 for later. The delay of 15 means 1500 ms, so
// nothing changes at 1499 and the saved value appears one millisecond later. The timer then stops
// and the pending mark is cleared.
TEST_F(SessionTimers, DelayedReapplyWritesTheSavedValuesLater) {
    auto character = AddCharacter(900, 0);
    Parse3F07(900, {9, 5, 15, 4, 3, 6, 7});
    EXPECT_EQ(character->Value17.Get(), 5);
    EXPECT_EQ(character->Value24.Get(), 3);
    EXPECT_EQ(events.Count("Message3F07"), 1u);
    EXPECT_TRUE(session->TimerRunning(Kind::DelayedApply));
    clock.Advance(1499);
    EXPECT_EQ(character->Value17.Get(), 5);
    clock.Advance(1);
    EXPECT_EQ(character->Value17.Get(), 9);
    EXPECT_EQ(events.Count("Message3F07"), 2u);
    EXPECT_EQ(events.Payloads("Message3F07")[1].AsUInt32(), 900u);
    EXPECT_FALSE(session->TimerRunning(Kind::DelayedApply));
    EXPECT_EQ(session->DelayedApplyPending.load(), 0);
    auto arrived = server.TakeArrived();
    ASSERT_EQ(arrived.size(), 1u);
    // The opcode 0x3FAE and the integer 1, both low byte first.
    EXPECT_EQ(arrived[0], (Bytes{0xAE, 0x3F, 1, 0, 0, 0}));
}

// The delay of 2 means 200 ms, so several ticks pass during the 600 ms without a character to
// write to. The timer keeps running and raises nothing until the character exists, then applies
// the values on its next tick.
TEST_F(SessionTimers, DelayedReapplyWaitsForItsCharacter) {
    Parse3F07(901, {9, 5, 2, 4, 3, 6, 7});
    EXPECT_EQ(events.Count("Message3F07"), 0u);
    clock.Advance(600);
    EXPECT_TRUE(session->TimerRunning(Kind::DelayedApply));
    auto character = AddCharacter(901, 0);
    clock.Advance(200);
    EXPECT_EQ(character->Value17.Get(), 9);
    EXPECT_EQ(events.Count("Message3F07"), 1u);
}

TEST_F(SessionTimers, NoDelayArmsNothingAndNothingCarriesIntoANewSession) {
    auto character = AddCharacter(3, 0);
    Parse3F07(3, {1, 2, 0, 4, 5, 6, 7});
    EXPECT_EQ(character->Value17.Get(), 2);
    EXPECT_FALSE(session->TimerRunning(Kind::DelayedApply));

    Parse3F07(3, {1, 2, 50, 4, 5, 6, 7});  // armed in this session
    // The second session shares the clock but must start with its own cleared values, even while
    // the first still has a delayed apply waiting.
    GameSession next(&clock, ScrambleKeys::Defaults());
    EXPECT_EQ(next.DelayedApplyPending.load(), 0);
    EXPECT_EQ(next.DelayedApplyValues[0].load(), 0);
}

// One thread queues entries and drives the clock while the test closes the session, so Disconnect
// can meet a timer callback in progress. It must return without deadlock, and later ticks must
// find no timers.
TEST_F(SessionTimers, DisconnectWhileTimersFireOnAnotherThread) {
    session->StartClock();
    session->StartHeartbeat();
    AddCharacter(8, 1);
    std::atomic<bool> stop{false};
    std::atomic<int> ticks{0};
    base::Thread ticker;
    ticker.Start([&] {
        while (!stop.load()) {
            // A due time of 0 makes the entry ready for the scan that the next advance triggers,
            // which keeps the callbacks busy.
            QueuePending(0x3F04, 8, 0, ticks.load());
            clock.Advance(20);
            ticks.fetch_add(1);
            base::SleepMs(1);
        }
    });
    while (ticks.load() < 10) base::SleepMs(1);
    session->Disconnect();
    const int atClose = ticks.load();
    EXPECT_FALSE(session->TimerExists(Kind::Heartbeat));
    EXPECT_FALSE(session->TimerExists(Kind::PendingScan));
    while (ticks.load() < atClose + 5) base::SleepMs(1);  // ticks after the close reach no timer
    stop = true;
    // The ticker uses the session, the clock and this test's local variables, so it has to finish
    // before they go away.
    ticker.Join();
    // At least ten ticks ran before the close, so five events is a lenient lower limit that does
    // not depend on thread timing.
    EXPECT_GE(events.Count("Message3F04"), 5u);
}

}  // namespace
