// The entity registry: lookups, and the limit on how many other players show their overlays.
#include "core/map/EntityRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/base/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// Runs the entity registry on real game objects and follows them through its two sets of other
// players, Shown and Hidden. Spawn builds an object and, if asked, its character record in the
// session's map; Add then sorts the object by that record, and ApplyVisibleLimit and Remove move
// entries between the sets. The limit, the hero, the overlay switch and the session are global
// state, so the fixture installs its own session and puts things back afterwards. Tests set the
// limit before the call that reads it. A second small fixture checks how a map object is placed in
// the scene.
class Registry : public engine::testing::EngineTest {
protected:
    Registry() : session(std::make_shared<GameSession>(&clock, ScrambleKeys::Defaults())) {
        session->MapInfo.Set(map);
        GameGlobals::Session.Set(session);
        // The limit is a static shared by the whole test program, so the value found here is kept
        // for the destructor.
        savedLimit = WorldState::VisibleLimit;
    }
    ~Registry() override {
        // The global holder shares ownership of the session, which was given the address of this
        // fixture's clock. Letting go here keeps the session from outliving that clock.
        GameGlobals::Session.Set(nullptr);
        WorldState::VisibleLimit = savedLimit;
        WorldState::Reset();
    }

    // A map object with an overlay flag object; its character record has the given kind (none: 0).
    DisplayPixesObject* Spawn(uint32_t id, int32_t recordKind, bool hidden = false, int32_t x = 0, int32_t y = 0) {
        auto object = engine::GameObject::Create("entity" + std::to_string(id));
        auto overlay = engine::GameObject::Create("flag");
        overlay->transform()->SetParent(object->transform());
        auto e = object->AddComponent<DisplayPixesObject>();
        e->Id = id;
        e->CellX = x;
        e->CellY = y;
        e->HiddenByLimit = hidden;
        e->OverlayObject = overlay;
        // The overlay starts in the state that matches the flag, so a freshly spawned object
        // already meets the rule ExpectConsistent checks.
        overlay->SetActive(!hidden);
        // Kind 0 stores no record at all, which is how a test gets an object the map knows nothing
        // about.
        if (recordKind != 0) {
            auto record = std::make_shared<InterCharacter>();
            record->Kind = recordKind;
            // The character table is guarded by the map's monitor. One test below writes to it
            // from a second thread, so a plain Set here would race with that.
            std::lock_guard lock(map->Monitor());
            map->CharactersByKey.Set(std::to_string(id), record);
        }
        // Callers go on using this raw pointer after the local references have ended; they rely on
        // the engine to keep the object until it is destroyed.
        return e.get();
    }
    // n other players, each shown, registered in id order 1..n.
    std::vector<DisplayPixesObject*> Players(int n) {
        std::vector<DisplayPixesObject*> players;
        for (int i = 1; i <= n; ++i) {
            players.push_back(Spawn(static_cast<uint32_t>(i), 501));
            registry.Add(players.back());
        }
        return players;
    }
    static bool OverlayOn(const DisplayPixesObject* e) { return e->OverlayObject->activeSelf(); }

    // Invariant of the two sets: an id in at most one; hidden ones marked with overlays off, shown unmarked.
    void ExpectConsistent() const {
        for (const auto& [id, entry] : registry.Hidden) {
            EXPECT_FALSE(registry.Shown.Contains(id)) << id;
            EXPECT_TRUE(entry->HiddenByLimit) << id;
            EXPECT_FALSE(OverlayOn(entry.get())) << id;
        }
        // The overlay of a shown entry is not checked, since it may rightly be off:
        // SetOverlaysHidden(true) darkens overlays without moving anyone to Hidden.
        for (const auto& [id, entry] : registry.Shown) EXPECT_FALSE(entry->HiddenByLimit) << id;
    }

    // Declared before the session, which holds its address, so it is built first and destroyed
    // last.
    base::ManualTimerService clock;
    std::shared_ptr<InterMapInfo> map = std::make_shared<InterMapInfo>();
    std::shared_ptr<GameSession> session;
    EntityRegistry registry;
    int32_t savedLimit = 0;
};

TEST_F(Registry, VisibleLimitTableWithTwentyFivePlayers) {
    auto players = Players(25);
    struct Case {
        int32_t limit;
        size_t shown, hidden;
    };
    // The rows run on one registry, so their order is part of the test. Going from 20 to 50 must
    // bring five players back, and going from 50 to 20 must hide five again. A limit of 0 means no
    // limit: 25 shown, none hidden.
    const Case cases[] = {{20, 20, 5}, {50, 25, 0}, {20, 20, 5}, {0, 25, 0}, {20, 20, 5}, {30, 25, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        WorldState::VisibleLimit = c.limit;
        registry.ApplyVisibleLimit();
        EXPECT_EQ(registry.Shown.Size(), c.shown);
        EXPECT_EQ(registry.Hidden.Size(), c.hidden);
        ExpectConsistent();
        size_t overlaysOn = 0;
        // Counting the lit overlays proves that the objects were really switched, not just moved
        // from one set to the other.
        for (auto* p : players) overlaysOn += OverlayOn(p) ? 1 : 0;
        EXPECT_EQ(overlaysOn, c.shown);
    }
}

TEST_F(Registry, RemovingAShownPlayerPromotesExactlyOneHiddenOne) {
    Players(25);
    WorldState::VisibleLimit = 20;
    registry.ApplyVisibleLimit();
    ASSERT_EQ(registry.Hidden.Size(), 5u);
    // Read before the removal, because afterwards this entry is expected to have left the hidden
    // set.
    const uint32_t firstHidden = registry.Hidden.begin()->first;

    DisplayPixesObject* leaving = registry.Shown.begin()->second.get();
    // The id is copied while the object is still registered, so the later lookup does not need the
    // removed entry.
    const uint32_t leavingId = leaving->Id;
    // Removing one of 20 shown players leaves 19, which is below the limit, so one hidden player
    // moves up: 20 shown and 4 hidden.
    registry.Remove(leaving);
    EXPECT_EQ(registry.Shown.Size(), 20u);
    EXPECT_EQ(registry.Hidden.Size(), 4u);
    EXPECT_FALSE(registry.Hidden.Contains(firstHidden)) << "the first hidden id moves up";
    DisplayPixesObject* promoted = registry.Shown.Get(firstHidden).get();
    ASSERT_NE(promoted, nullptr);
    EXPECT_FALSE(promoted->HiddenByLimit);
    EXPECT_TRUE(OverlayOn(promoted));
    EXPECT_EQ(registry.FindById(leavingId), nullptr);
    ExpectConsistent();

    DisplayPixesObject* hidden = registry.Hidden.begin()->second.get();
    // The shown set is still full at 20, so only the hidden count drops, from 4 to 3.
    registry.Remove(hidden);  // hidden: nobody moves
    EXPECT_EQ(registry.Shown.Size(), 20u);
    EXPECT_EQ(registry.Hidden.Size(), 3u);
    ExpectConsistent();
}

TEST_F(Registry, WithLimitZeroRemovalPromotesNobody) {
    Players(3);
    auto* waiting = Spawn(50, 501, /*hidden=*/true);
    registry.Add(waiting);
    WorldState::VisibleLimit = 0;
    // Zero lifts the limit in ApplyVisibleLimit, but Remove promotes only while the shown count is
    // below the limit. Two players remain shown and 2 is not below 0, so entry 50 keeps waiting.
    registry.Remove(registry.FindById(1));
    EXPECT_TRUE(registry.Hidden.Contains(50)) << "the shown count is never below 0";
}

TEST_F(Registry, LimitZeroUnderHiddenOverlaysShowsEveryoneWithOverlaysOff) {
    auto players = Players(25);
    WorldState::VisibleLimit = 20;
    registry.ApplyVisibleLimit();
    // The flag is set directly rather than through SetOverlaysHidden, so the 20 overlays already
    // lit stay lit. It only affects the five that ApplyVisibleLimit moves next, which are unmarked
    // but not switched on.
    WorldState::OverlaysHidden = true;
    WorldState::VisibleLimit = 0;
    registry.ApplyVisibleLimit();
    EXPECT_EQ(registry.Shown.Size(), 25u);
    EXPECT_TRUE(registry.Hidden.Empty());
    for (auto* p : players) EXPECT_FALSE(p->HiddenByLimit);
    size_t overlaysOff = 0;
    for (auto* p : players) overlaysOff += OverlayOn(p) ? 0 : 1;
    EXPECT_EQ(overlaysOff, 5u) << "the moved ones stay dark";
}

TEST_F(Registry, AddSortsBySetAndRecordKind) {
    struct Case {
        const char* name;
        uint32_t id;
        int32_t recordKind;
        bool hidden;
        bool inShown, inHidden;
    };
    // Kinds 501 and 504 enter one of the sets, and the object's HiddenByLimit flag picks which.
    // Kind 502, a missing record and the hero are listed in the registry but belong to neither
    // set, so the limit never counts them.
    const Case cases[] = {
        {"player", 1, 501, false, true, false},        {"hidden player", 2, 501, true, false, true},
        {"companion", 3, 504, false, true, false},     {"monster", 4, 502, false, false, false},
        {"no record", 5, 0, false, false, false},      {"hero", 6, 501, false, false, false},
    };
    // This object is not the one the "hero" row adds; the two merely share id 6. The row therefore
    // needs the hero to be recognised by id and not by pointer.
    WorldState::Hero = Spawn(6, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* e = Spawn(c.id, c.recordKind, c.hidden);
        const bool overlayBefore = OverlayOn(e);
        registry.Add(e);
        EXPECT_EQ(registry.Shown.Contains(c.id), c.inShown);
        EXPECT_EQ(registry.Hidden.Contains(c.id), c.inHidden);
        EXPECT_EQ(registry.FindById(c.id), e) << "every object is listed";
        EXPECT_EQ(OverlayOn(e), overlayBefore) << "Add switches nothing";
    }
}

TEST_F(Registry, AddingTwiceKeepsOneEntryEverywhere) {
    auto* e = Spawn(7, 501);
    // Both flags are set before Add, which reads them to decide whether the object also goes into
    // the Actors and Animated lists.
    e->ListedAsActor = true;
    e->ListedAsAnimated = true;
    registry.Add(e);
    registry.Add(e);
    EXPECT_EQ(registry.All.size(), 1u);
    EXPECT_EQ(registry.Actors.size(), 1u);
    EXPECT_EQ(registry.Animated.size(), 1u);
    EXPECT_EQ(registry.Shown.Size(), 1u);
    // One Remove must undo both Adds; a duplicate left in a list would keep pointing to an object
    // that is gone.
    registry.Remove(e);
    EXPECT_TRUE(registry.All.empty() && registry.Actors.empty() && registry.Animated.empty());
    EXPECT_TRUE(registry.Shown.Empty());
}

TEST_F(Registry, LookupsTakeTheFirstRegisteredAndFindAtSkipsIdZero) {
    EXPECT_EQ(registry.FindById(3), nullptr);
    // Stands on the same cell as the other two and is registered first, so FindAt would return it
    // if id 0 were not skipped.
    auto* label = Spawn(0, 0, false, 4, 5);
    auto* first = Spawn(3, 502, false, 4, 5);
    auto* second = Spawn(3, 502, false, 4, 5);
    registry.Add(label);
    EXPECT_EQ(registry.FindAt(4, 5), nullptr) << "an object without id is never found by cell";
    registry.Add(first);
    registry.Add(second);
    EXPECT_EQ(registry.FindById(3), first);
    EXPECT_EQ(registry.FindAt(4, 5), first);
    // With the coordinates swapped nothing is found, which pins down the order: x first, then y.
    EXPECT_EQ(registry.FindAt(5, 4), nullptr);
    registry.ClearAll();
    EXPECT_EQ(registry.FindById(3), nullptr);
}

TEST_F(Registry, HidingOverlaysSparesTheLocalPlayersOwnCompanion) {
    auto* player = Spawn(1, 501);
    auto* foreign = Spawn(2, 504);
    auto* own = Spawn(3, 504);
    // Both companions have kind 504, so this field is the only thing that sets the spared one
    // apart.
    own->OwnedByPlayer = 1;
    for (auto* e : {player, foreign, own}) registry.Add(e);
    registry.SetOverlaysHidden(true);
    EXPECT_FALSE(OverlayOn(player));
    EXPECT_FALSE(OverlayOn(foreign));
    EXPECT_TRUE(OverlayOn(own));
    registry.SetOverlaysHidden(false);
    EXPECT_TRUE(OverlayOn(player));
    EXPECT_TRUE(OverlayOn(foreign));
}

TEST_F(Registry, EveryOverlayPartIsSwitchedAndMissingOnesAreSkipped) {
    auto* e = Spawn(1, 501);
    auto label = engine::GameObject::Create("name label");
    auto bar = engine::GameObject::Create("bar");
    e->OverlayParts[0] = label->transform();
    // Only slots 0 and 3 are filled. Switching must cope with slots that were never set as well as
    // with slot 3, whose object is destroyed below while the entry still refers to it.
    e->OverlayParts[3] = bar->transform();
    registry.Add(e);
    // Destroyed at once, not at the end of the frame, so the switch on the next line already meets
    // a dead part.
    engine::Object::DestroyImmediate(bar.get());
    registry.SetOverlaysHidden(true);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FALSE(OverlayOn(e));
}

TEST_F(Registry, SwitchingOverlaysWhileTheReceiveThreadChangesTheTable) {
    auto players = Players(10);
    std::atomic<bool> stop{false};
    // Changes the character table while the main thread switches overlays and adds players, both
    // of which look at records. Keys run from 1000 to 1200 and then start over, so the table stays
    // small and never touches the ids of the players, 1 to 10 and 2000 to 2049.
    std::thread writer([&] {
        uint32_t next = 1000;
        while (!stop.load()) {
            auto record = std::make_shared<InterCharacter>();
            record->Kind = 502;
            std::lock_guard lock(map->Monitor());
            map->CharactersByKey.Set(std::to_string(next++), record);
            if (next > 1200) next = 1000;
        }
    });
    for (int i = 0; i < 50; ++i) {
        registry.SetOverlaysHidden(i % 2 == 0);
        registry.Add(Spawn(static_cast<uint32_t>(2000 + i), 501));
    }
    stop = true;
    // Joined before the counts are checked and before the fixture goes away, since the thread uses
    // the map and a std::thread that is still joinable ends the program when destroyed.
    writer.join();
    // 10 players from the start plus 50 added in the loop; the writer's records have no objects
    // and so add nothing.
    EXPECT_EQ(registry.Shown.Size(), 60u);
}

}  // namespace

namespace {

class MapObject : public engine::testing::EngineTest {};

TEST_F(MapObject, LowerObjectsStandInFront) {
    auto object = engine::GameObject::Create("npc");
    auto e = object->AddComponent<DisplayPixesObject>();
    e->PixelX = 96;
    e->PixelY = 64;
    e->UpdatePosition();
    const engine::Vector3 p = object->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 96.0f);
    EXPECT_FLOAT_EQ(p.y, -64.0f);
    // Screen rows grow downwards and world y upwards, so y is negated. Depth is y divided by 100:
    // pixel row 64 gives -0.64, and a larger row gives a smaller z, which is nearer to the viewer.
    EXPECT_FLOAT_EQ(p.z, -0.64f);
    EXPECT_EQ(e->TickInterval, 48);
}

}  // namespace
