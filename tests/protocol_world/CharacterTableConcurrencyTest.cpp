// The receive thread changes the character table and raises events inside its lock while a
// main-thread reader walks the table and answers the queued events under the same lock.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterSlotEntry.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tests/support/protocol/builders/WorldBuilders.h"

namespace {

using testsupport::Bytes;
using testsupport::MessageWriter;
namespace world = testsupport::world;

// What the game's intake does: subscribers only enqueue, the main thread drains.
class EventQueue {
public:
    void Push(uint32_t id) {
        std::lock_guard lock(mutex_);
        ids_.push_back(id);
    }
    std::deque<uint32_t> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(ids_, {});
    }

private:
    std::mutex mutex_;
    std::deque<uint32_t> ids_;
};

TEST(CharacterTableLocks, ReceiveThreadAndMainThreadReaderNeverWaitForEachOther) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder errors;
    errors.Watch("ErrorText");

    constexpr int Rounds = 400;
    source.Push(server.Frame(world::MapEntered({.name = "meadow"})));
    for (int round = 0; round < Rounds; ++round) {
        const uint32_t id = 2 + static_cast<uint32_t>(round % 5);
        source.Push(server.Frame(testsupport::Concat({
            world::CharacterEnters({.id = id, .name = "c"}),
            world::CharacterValue55(id, round),         // raised inside the lock
            world::CharacterTexts(id, "a", "b"),        // raised inside the lock
            world::SlotValues(id, round % 37, 1, 2),    // raised inside the lock, slot table nested
            world::ClassValues(id, round, 100, 0, 1),   // raised inside the lock
            world::OtherMoves(round, 1, id, round, 0),  // raised after it
            world::CharacterLeaves(id + (round % 2)),
        })));
    }

    EventQueue queue;
    const int owner = 0;
    for (auto* event : {&MessageCallbackTable::Message3F30, &MessageCallbackTable::Message3F57,
                        &MessageCallbackTable::Message3F42, &MessageCallbackTable::Message3F44}) {
        event->Add(&owner, [&queue](const Value& payload) {
            if (auto record = payload.AsRecordOf<InterCharacter>()) {
                queue.Push(record->Id);
            } else {
                queue.Push(payload.AsUInt32(0));
            }
        });
    }

    std::atomic<bool> done{false};
    std::atomic<bool> readerRunning{false};
    std::thread receiver([&] {
        while (!readerRunning.load()) std::this_thread::yield();  // overlap the reader from the start
        while (source.Left() > 0) {
            if (!session.ReceiveFrom(source)) break;
        }
        done = true;
    });

    // The main thread: walks the table, reads slot tables (map monitor, then the character's), and
    // answers each queued event by looking its character up under the map's monitor.
    auto map = session.MapInfo.Get();
    size_t answered = 0;
    int64_t seen = 0;
    while (!done.load()) {
        readerRunning = true;
        {
            std::lock_guard lock(map->Monitor());
            for (auto& [key, character] : map->CharactersByKey) {
                std::lock_guard inner(character->Monitor());
                seen += character->CellX + static_cast<int64_t>(character->SlotTable.Size());
                seen += static_cast<int64_t>(character->ExtraTextC.Get().size());
            }
        }
        for (uint32_t id : queue.Take()) {
            std::lock_guard lock(map->Monitor());
            if (map->CharactersByKey.Find(std::to_string(id))) ++answered;
        }
    }
    receiver.join();
    for (auto* event : {&MessageCallbackTable::Message3F30, &MessageCallbackTable::Message3F57,
                        &MessageCallbackTable::Message3F42, &MessageCallbackTable::Message3F44}) {
        event->Remove(&owner);
    }
    EXPECT_EQ(source.Left(), 0u);
    EXPECT_EQ(errors.Count("ErrorText"), 0u);
    EXPECT_GE(seen, 0);
    (void)answered;
}

}  // namespace
