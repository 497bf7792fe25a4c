// The world's cell queries and navigation over small maps: cell values, approach and open cells,
// travel over map links (the link the search over maps chooses, the notice without a route, a circle
// of links), and task links.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/map/WorldState.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterCharacter.h"
#include "tests/scene_nav/NavFixture.h"

namespace {

// Runs WorldState's cell queries and its travel functions on maps of a few rows. Two sources
// decide a journey between maps: the links in the map record, which give a cell to walk to, and
// the table of map names, which tells where each map leads. TravelTo joins the two and sets the
// hero's goal, or posts a notice when no link will do. It also remembers the maps a journey has
// left, and that trail lasts from one call to the next, so tests either clear it or rely on it.
class Navigation : public navtest::NavTest {
protected:
    void SetGraph(const std::vector<std::pair<std::string, std::vector<std::string>>>& edges) {
        // A new table replaces the whole graph, so edges from an earlier call do not remain.
        auto graph = std::make_shared<NameListMap>();
        for (const auto& [from, to] : edges) graph->Set(from, to);
        session->SetNameListTable(graph);
    }
    void ChangeMap(const std::string& name) {
        Map()->MapName = name;
        std::lock_guard lock(Map()->Monitor());
        // The old map's links must go, since they start from another map. The loaded grid stays as
        // it is.
        Map()->TextRecordsB.clear();
    }
    void AddCharacter(uint32_t id, const std::string& name, int32_t kind) {
        auto c = std::make_shared<InterCharacter>();
        c->Id = id;
        c->Name = name;
        c->Kind = kind;
        std::lock_guard lock(Map()->Monitor());
        // The table is keyed by the id written as decimal text, "42" for 42.
        Map()->CharactersByKey.Set(std::to_string(id), c);
    }
};

TEST_F(Navigation, CellValues) {
    // 777 outside against 1000 for a wall lets the rows tell the two apart.
    LoadMap({"..#", "...", "..."}, 777);
    auto monster = MakeActor(DisplayPixesObject::MonsterKind, 0, 1, 1);
    auto player = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 2, 1);
    auto companion = MakeActor(DisplayPixesObject::CompanionKind, 0, 0, 2);
    auto ghost = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 2);
    ghost->Unselectable = true;
    auto dead = MakeActor(DisplayPixesObject::MonsterKind, 0, 2, 2);
    dead->ActionState = ActorObject::Dead;
    struct Case {
        const char* name;
        int x, y;
        bool withActors, passThrough;
        int value;
    };
    // Living monsters and other players make a cell 1, but only when actors are asked for and the
    // map is not pass-through. Companions, unselectable actors and the dead leave it at 0.
    const Case cases[] = {
        {"open", 0, 0, true, false, 0},
        {"blocked by the map", 2, 0, true, false, 1000},
        {"outside the map", 3, 0, true, false, 777},
        {"outside, negative", -1, 1, false, false, 777},
        {"monster", 1, 1, true, false, 1},
        {"monster, actors not asked", 1, 1, false, false, 0},
        {"monster on a pass-through map", 1, 1, true, true, 0},
        {"other player", 2, 1, true, false, 1},
        {"other player on a pass-through map", 2, 1, true, true, 0},
        {"companion", 0, 2, true, false, 0},
        {"unselectable actor", 1, 2, true, false, 0},
        {"dead monster", 2, 2, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldState::MapFlagB = c.passThrough;
        EXPECT_EQ(WorldState::GetCellValueAt(c.x, c.y, c.withActors), c.value);
    }
    // Comes last because it takes the grid away from the whole world; even (0, 0), open before,
    // now gives the outside value.
    WorldState::MapBlocked.reset();
    EXPECT_EQ(WorldState::GetCellValueAt(0, 0, true), 777) << "no grid: the outside value";
}

TEST_F(Navigation, ApproachCells) {
    LoadMap({"........", "........", "........", "........", "........", "........"});
    MakeHero(0, 0);
    // The result stops one cell short of the goal on each axis where the hero is further off than
    // one: from (0, 0), the goal (5, 5) gives (4, 4).
    auto at = WorldState::ApproachCell(5, 5);
    EXPECT_EQ(at.x, 4.0f);
    EXPECT_EQ(at.y, 4.0f);
    at = WorldState::ApproachCell(1, 1);  // already adjacent
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 1.0f);
    // y is only 1 away and stays at the goal's 1, while x is 5 away and is drawn back to 4.
    at = WorldState::ApproachCell(5, 1);  // only x is far
    EXPECT_EQ(at.x, 4.0f);
    EXPECT_EQ(at.y, 1.0f);
    MakeActor(DisplayPixesObject::MonsterKind, 0, 4, 4);
    at = WorldState::ApproachCell(5, 5);  // the approached cell is taken: the goal itself
    EXPECT_EQ(at.x, 5.0f);
    EXPECT_EQ(at.y, 5.0f);
}

TEST_F(Navigation, OpenCellsNearABlockedGoal) {
    LoadMap({"......", "...##.", "......", "..#...", "..#...", "..#..."});
    auto hero = MakeHero(0, 1);
    // Row 1 is blocked at 3 and 4. The search goes from the goal back toward the hero and stops at
    // the first open cell, 2.
    auto at = WorldState::FindOpenCellNear(4, 1);  // toward the hero along the row
    EXPECT_EQ(at.x, 2.0f);
    EXPECT_EQ(at.y, 1.0f);
    hero->SetCell(2, 0);
    // Column 2 is blocked in rows 3 to 5, so the search passes 4 and 3 and ends at row 2.
    at = WorldState::FindOpenCellNear(2, 5);  // the hero's column: upwards
    EXPECT_EQ(at.x, 2.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_EQ(NoticeCount(), 0u);

    // The hero remains while the grid is exchanged for one of walls only. The search then falls
    // back on the hero's cell, although that is blocked too, and tells the player with one notice.
    LoadMap({"#####", "#####"});
    hero->SetCell(0, 0);
    at = WorldState::FindOpenCellNear(4, 0);
    EXPECT_EQ(at.x, 0.0f) << "nothing open: the hero's own cell";
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(NoticeCount(), 1u);
}

TEST_F(Navigation, TravelOnTheSameMap) {
    LoadMap({"......", "....#.", "......"});
    auto hero = MakeHero(0, 1);
    WorldState::TravelTo("meadow", 5, 2, std::string("Smith"), 3);
    EXPECT_TRUE(hero->Moving);
    EXPECT_EQ(hero->GoalX, 5);
    EXPECT_EQ(hero->GoalY, 2);
    EXPECT_TRUE(WorldState::AutoWalking);
    EXPECT_EQ(WorldState::ActionTargetName, "Smith");

    hero->ClearMoveTarget();
    WorldState::TravelTo("meadow", 4, 1, std::nullopt, 0);  // a blocked goal: the open cell before it
    EXPECT_EQ(hero->GoalX, 3);
    EXPECT_EQ(hero->GoalY, 1);
    // The automatic walk keeps the cell that replaced the goal, not the blocked (4, 1) that was
    // asked for.
    EXPECT_EQ(WorldState::AutoWalkX, 3);
    EXPECT_EQ(WorldState::AutoWalkY, 1);
}

TEST_F(Navigation, TheLinkTheSearchOverMapsChooses) {
    LoadMap({"..........", "..........", ".........."});
    auto hero = MakeHero(0, 0);
    AddLink("swamp", 1, 2);   // leads nowhere near
    AddLink("forest", 5, 0);  // reaches the castle in three maps
    AddLink("hills", 9, 2);   // reaches it in two, but comes later
    SetGraph({{"swamp", {"bog"}},
              {"forest", {"lake"}},
              {"lake", {"ford"}},
              {"ford", {"castle"}},
              {"hills", {"castle"}}});
    struct Case {
        const char* name;
        std::string goal;
        int gx, gy;
        size_t notices;
    };
    // For the castle, the link at (5, 0) wins over the shorter way by the hills, because links are
    // tried in the order they were added and the first success ends the search.
    const Case cases[] = {
        {"a direct link", "swamp", 1, 2, 0},
        {"the first link whose search reaches the goal", "castle", 5, 0, 0},
        {"no route", "moon", -1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->ClearMoveTarget();
        // The trail is static; maps remembered from the row before could rule out links in this
        // one.
        WorldState::TravelTrail.clear();
        // The sink keeps its notices over all rows, so each row counts only its own.
        const size_t before = NoticeCount();
        WorldState::TravelTo(c.goal, 3, 3, std::nullopt, 7);
        EXPECT_EQ(hero->GoalX, c.gx);
        EXPECT_EQ(hero->GoalY, c.gy);
        if (c.gx >= 0) {
            EXPECT_EQ(hero->ArriveRadiusSq, 1);
        }
        EXPECT_EQ(NoticeCount() - before, c.notices);
        // The value is stored even when no route is found.
        EXPECT_EQ(WorldState::TravelValue, 7);
    }
}

TEST_F(Navigation, AJourneyNeverTurnsBackAlongItsLinks) {
    LoadMap({"..........", "..........", ".........."});
    auto hero = MakeHero(0, 0);
    // meadow and forest both reach the castle through the other: without memory the hero would walk
    // back and forth between them.
    SetGraph({{"meadow", {"forest", "cave"}}, {"forest", {"meadow", "lake"}}, {"cave", {"castle"}}, {"lake", {"castle"}}});
    // Both links can lead to the castle, so the earlier one is taken: forest, then lake, then
    // castle.
    AddLink("forest", 9, 0);
    AddLink("cave", 9, 2);
    WorldState::TravelTo("castle", 0, 0, std::nullopt, 0);
    EXPECT_EQ(hero->GoalX, 9);
    EXPECT_EQ(hero->GoalY, 0) << "toward the forest";

    ChangeMap("forest");
    // The meadow link is added first and the graph leads from the meadow by the cave to the
    // castle, so order alone would choose it. Only the memory of having left the meadow sends the
    // hero to the lake.
    AddLink("meadow", 0, 1);
    AddLink("lake", 4, 2);
    hero->ClearMoveTarget();
    WorldState::TravelTo("castle", 0, 0, std::nullopt, 0);
    EXPECT_EQ(hero->GoalX, 4) << "on to the lake, not back to the meadow";
    EXPECT_EQ(hero->GoalY, 2);

    // Brought back to a map the journey already left: the links go round, the walk stops.
    ChangeMap("meadow");
    // The only link here leads to the forest, which the journey has also left, so nothing remains
    // to try. The hero stays put and one notice is posted.
    AddLink("forest", 9, 0);
    hero->ClearMoveTarget();
    const size_t before = NoticeCount();
    WorldState::TravelTo("castle", 0, 0, std::nullopt, 0);
    EXPECT_FALSE(hero->Moving);
    EXPECT_EQ(NoticeCount() - before, 1u);
}

TEST_F(Navigation, TaskLinks) {
    LoadMap({"..........", "..........", ".........."});
    auto hero = MakeHero(0, 0);
    // The name in a link is looked up among the map's characters; this entry lets "Smith" become
    // id 42.
    AddCharacter(42, "Smith", DisplayPixesObject::NpcKind);
    WorldState::AutoPlayMode = 1;
    WorldState::SelectedId = 9;
    // With four parts the cell is in the last two and the map is the current one.
    WorldState::FollowLinkParts({"go", "x", "4", "2"});
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    EXPECT_TRUE(WorldState::LinkTargetPending);
    EXPECT_EQ(WorldState::TravelMapName, "meadow");
    EXPECT_EQ(WorldState::SelectedId, 0);
    EXPECT_EQ(hero->GoalX, 4);
    EXPECT_EQ(hero->GoalY, 2);

    // Set again because the four-part link cleared the selection to 0.
    WorldState::SelectedId = 9;
    WorldState::FollowLinkParts({"go", "x", "meadow", "seven", "1"});  // a part that is no number counts as 0
    EXPECT_EQ(WorldState::ActionTargetName, "");
    EXPECT_EQ(WorldState::SelectedId, 9) << "no character has an empty name";
    EXPECT_EQ(hero->GoalX, 0);
    EXPECT_EQ(hero->GoalY, 1);

    // With a map name in the third part the cell moves one place on, to (8, 1), and the sixth part
    // names the character to select.
    WorldState::FollowLinkParts({"go", "x", "meadow", "8", "1", "Smith", "5"});
    EXPECT_EQ(WorldState::ActionTargetName, "Smith");
    EXPECT_EQ(WorldState::SelectedId, 42);
    EXPECT_EQ(hero->GoalX, 8);

    hero->ClearMoveTarget();
    WorldState::FollowLinkParts({"go", "x", "1"});  // three parts: nothing more
    EXPECT_FALSE(hero->Moving);
}

TEST_F(Navigation, ViewOffsets) {
    WorldState::OriginX = 100;
    WorldState::OriginY = 50;
    EXPECT_EQ(WorldState::ToViewX(148), 48);
    // A plain offset would give -110. Negative positions move one further cell, 48 wide and 32
    // high: -10 - 100 - 48 = -158, and below -1 - 50 - 32 = -83.
    EXPECT_EQ(WorldState::ToViewX(-10), -158);
    EXPECT_EQ(WorldState::ToViewY(82), 32);
    EXPECT_EQ(WorldState::ToViewY(-1), -83);
}

}  // namespace
