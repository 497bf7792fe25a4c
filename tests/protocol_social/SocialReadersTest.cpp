// Main-thread readers walk the social entries, their member tables and the viewed character's goods
// while the receive path replaces them.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Thread.h"
#include "protocol/KeyedTable.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterSocialEntry.h"
#include "tests/protocol_social/Receive.h"
#include "tests/support/protocol/builders/SocialBuilders.h"

namespace {

using namespace testsupport::social;

// A reader thread walks the social entries and the goods of the viewed character while the test
// thread feeds one fixed frame through Receive 200 times. Since each pass brings the same tables,
// the reader can tell a half-replaced one by its size, or by an entry whose name differs from its
// key, and counts such sightings in an atomic. The count is checked after the join.
class SocialReaders : public socialtest::ReceiveFixture {};

TEST_F(SocialReaders, ReadersSeeWholeTablesWhileMessagesReplaceThem) {
    constexpr uint32_t id = 77;
    auto character = std::make_shared<InterCharacter>();
    {
        auto map = session.MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set(std::to_string(id), character);
    }
    session.ViewedCharacterId = static_cast<int32_t>(id);
    auto viewed = session.GetViewedCharacter();

    const auto frame = testsupport::Concat(
        {SocialList({{"Ann", 1, "a", 2}, {"Bo", 3, "b", 4}}), SocialEntry({"Cy"}),
         SocialMembers("Ann", 101, {{"m1"}, {"m2"}}), SocialMemberTextsC("Bo", {"x"}),
         CharacterGoods(id, "t", 5, {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14}})});

    std::atomic<bool> done{false};
    std::atomic<int> odd{0};
    base::Thread reader;
    reader.Start([&] {
        while (!done.load()) {
            auto table = session.GetSocialEntries();
            {
                std::lock_guard lock(table->Monitor());
                for (const auto& [name, entry] : *table) {
                    if (entry->Name.Get() != name) ++odd;
                    // Ann's member message carries two rows, so any other size would be a table
                    // caught during its replacement. Having no table yet is accepted.
                    if (auto members = entry->MembersA.Get(); members && members->Size() != 2) ++odd;
                }
            }
            for (auto* c : {character.get(), viewed.get()}) {
                std::lock_guard lock(c->Monitor());
                // An empty list is accepted because the reader may get here before the first frame
                // is handled; after that the frame's two goods must show up together.
                if (!c->GoodsList.empty() && c->GoodsList.size() != 2) ++odd;
                for (const auto& goods : c->GoodsList) (void)goods->Value7.Get();
            }
        }
    });
    for (int i = 0; i < 200; ++i) Receive(frame);
    // The reader loop ends only on this flag, so it must be set before Join, which would otherwise
    // wait forever.
    done = true;
    reader.Join();
    EXPECT_EQ(odd.load(), 0);
    std::lock_guard lock(viewed->Monitor());
    EXPECT_EQ(viewed->GoodsList.size(), 2u);
}

}  // namespace
