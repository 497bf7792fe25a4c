// The receive path fills the goods templates, the level tables and the mount data while the main
// thread reads them as windows do: every reader holds the lock the writer takes.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/describe/GameSessionDescriptionSource.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"

namespace {

using testsupport::Concat;

// Runs a reader thread against 200 rounds of incoming messages on one session. The main thread
// receives, while the other builds goods descriptions and reads level tables and mounts, as a
// window would. An atomic flag ends the reader after a last full pass, and the test passes when
// that thread has seen some data and nothing has gone wrong in between.
TEST(ConcurrentReaders, WindowsReadWhileMessagesArrive) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    testsupport::ServerFraming server;
    auto map = session.MapInfo.Get();
    {
        std::lock_guard lock(map->Monitor());
        // Character 8 has to exist before the first round, because the character mount messages
        // name it and the reader looks it up.
        map->CharactersById.Set(8, std::make_shared<InterCharacter>());
    }
    std::atomic<bool> done{false};
    std::thread reader([&] {
        GameSessionDescriptionSource source(session);
        size_t seen = 0;
        bool last = false;
        do {
            // Read before the pass, not after it. If the flag is set halfway through a pass, this
            // still holds false and another complete pass follows.
            last = done.load();  // one more pass once everything has arrived
            if (auto goods = source.FindGoodsTemplate(130001)) {
                seen += session.BuildGoodsDescription(nullptr, *goods, nullptr, nullptr, false, false, false, 0, -1, 0)
                            .size();
            }
            if (auto levels = source.SlotLevelTable(100, 112)) seen += levels->size();
            {
                // This lookup goes straight to the map's table, so the reader takes the map's lock
                // itself, just for this block.
                std::lock_guard lock(map->Monitor());
                if (auto character = map->CharactersById.Get(8)) {
                    if (auto mount = character->MountState.Get()) seen += mount->TemplateId > 0 ? 1 : 0;
                }
            }
            if (auto mount = session.GetPlayer()->Mount.Get()) seen += mount->Value06 > 0 ? 1 : 0;
        } while (!last);
        // Does not depend on thread timing, because the last pass starts after all rounds are in.
        EXPECT_GT(seen, 0u);
    });
    for (int round = 0; round < 200; ++round) {
        testsupport::MemorySource source;
        // The round number varies the data: mount templates cycle through three ids, level keys
        // through 0 to 40, and the character's mount alternates between two ids. Records are thus
        // both added and replaced under the reader.
        source.Push(server.Frame(Concat({testsupport::GoodsTemplateMessage(130001, "Gem " + std::to_string(round)),
                                         testsupport::ValueGroupsMessage({{112, {{10 * (round % 5), round}}}}),
                                         testsupport::MountTemplateMessage(10000001 + round % 3, round),
                                         testsupport::PlayerMountMessage(10000001 + round % 3, 1 + round),
                                         testsupport::CharacterMountMessage(8, 10000000 * (1 + round % 2))})));
        ASSERT_TRUE(session.ReceiveFrom(source));
    }
    // Must come before the join, or the reader would loop forever.
    done.store(true);
    reader.join();
}

}  // namespace
