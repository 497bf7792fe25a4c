#pragma once
// A session fed from memory with a player (id 1) and two characters (ids 2 and 3) on map "meadow".
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tests/support/protocol/builders/WorldBuilders.h"

namespace worldtest {

using testsupport::Bytes;
using testsupport::MessageWriter;
namespace world = testsupport::world;

class WorldSession : public ::testing::Test {
protected:
    WorldSession() : session(&clock, ScrambleKeys::Defaults()) { events.Watch("ErrorText"); }

    // Feeds one frame; `whole` asks that the handlers read each message exactly.
    void Receive(const Bytes& body, bool whole = true) {
        source.Push(server.Frame(body));
        ASSERT_TRUE(session.ReceiveFrom(source));
        if (whole) {
            ASSERT_EQ(events.Count("ErrorText"), 0u) << "a handler read too much or too little";
        }
    }

    void Populate() {
        Receive(world::PlayerRecord({.name = "Hero", .id = 1, .cellX = 5, .cellY = 6, .direction = 2, .barA = 40}));
        Receive(world::MapEntered({.name = "meadow", .cellX = 5, .cellY = 6, .direction = 2}));
        Receive(world::CharacterEnters({.id = 2, .name = "Wolf", .cellX = 10, .cellY = 11}));
        Receive(world::CharacterEnters({.id = 3, .name = "Crow", .cellX = 20, .cellY = 21}));
    }

    std::shared_ptr<InterCharacter> Character(const std::string& key) {
        auto map = session.MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        return map->CharactersByKey.Get(key);
    }
    InterPlayer& Player() { return *session.GetPlayer(); }
    InterMapInfo& Map() { return *session.MapInfo.Get(); }

    base::ManualTimerService clock;
    GameSession session;
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
};

}  // namespace worldtest
