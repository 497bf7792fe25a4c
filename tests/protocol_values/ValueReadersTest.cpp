// The receive thread merging items and toggling counters while the main thread walks the same
// tables under their monitors (run under ThreadSanitizer too).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/protocol_values/ValueMessagesFixture.h"
#include "tests/support/protocol/builders/ValueBuilders.h"

namespace {

using namespace testsupport;

using ValueReaders = ValueMessagesFixture;

TEST_F(ValueReaders, ReadersUnderTheMonitorsSeeWholeTables) {
    constexpr int Rounds = 200;
    // Prepared up front: the frames are what the receive thread would read from the socket.
    for (int i = 0; i < Rounds; ++i) {
        source.Push(server.Frame(Concat({
            ItemRecordMessage(0x3F06).Key(i % 10).GoodsId(1 + i).Field(50, i),
            ItemRecordMessage(0x3F06).Key((i + 5) % 10).GoodsId(0),
            Message3FAD(0, 2, 0, {i % 7, i % 3}),
            Message3F48({}),
        })));
    }
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        session.ReceiveFrom(source);
        done = true;
    });
    auto player = session.GetPlayer();
    auto counters = session.GetNamedCounters();
    size_t walks = 0;
    while (!done) {
        {
            std::lock_guard lock(player->Monitor());
            for (const auto& [position, record] : player->BagItems) {
                ASSERT_TRUE(record);
                EXPECT_GT(record->GoodsId.Get(), 0) << "position " << position;
            }
        }
        {
            std::lock_guard lock(counters->Monitor());
            if (auto ids = counters->Get(PayloadKey::CounterIds).AsList()) ids->ForEach([](const Value& v) {
                EXPECT_TRUE(v.IsInt32());
            });
        }
        (void)session.Settings3F48A[3].load(std::memory_order_relaxed);
        ++walks;
    }
    receiver.join();
    EXPECT_GT(walks, 0u);
    EXPECT_EQ(events.Count("ErrorText"), 0u);
    EXPECT_EQ(events.Count("Message3FAD"), static_cast<size_t>(Rounds));
}

}  // namespace
