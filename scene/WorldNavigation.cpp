// The world state's cell queries and navigation: cell values, route requests, approach and open
// cells, travel over map links and task links.
#include <algorithm>
#include <charconv>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/MapInfoValues.h"
#include "scene/PathFinder.h"
#include "scene/PlayerActor.h"

namespace {

constexpr std::string_view NoOpenCellNotice = "There is no free place there.";
constexpr std::string_view NoRouteNotice = "No route leads to that map.";
constexpr std::string_view CycleNotice = "The route to that map leads in a circle.";
// Task links that name the first map lead to it only from inside it; elsewhere to the second.
constexpr std::string_view LinkFixedMapName = "instance";
constexpr std::string_view LinkFallbackMapName = "town";
constexpr int32_t MaxRouteDepth = 100;
constexpr int32_t PassLimit = 100;  // cell values above this stop every walker

// Null when there is no hero yet or the hero object is of another type, so each caller checks it
// before use.
PlayerActor* HeroActor() { return dynamic_cast<PlayerActor*>(WorldState::Hero.get()); }

using session_view::CurrentMap;

// The server's map record comes first; WorldState::MapName, which EnterScene sets, stands in while
// no record is there.
std::string CurrentMapName() {
    if (std::shared_ptr<InterMapInfo> map = CurrentMap()) return map->MapName.Get();
    return WorldState::MapName;
}

// Whether a walker may stand on a cell of that value.
bool Passable(int32_t value, bool unselectable) { return value <= PassLimit && (value < 1 || unselectable); }

// The whole text must be one number in range: "12" gives 12 and "-3" gives -3, while "12a", " 5",
// an empty text or an overflowing number gives 0.
int32_t ParseOrZero(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Skill id 100 survives only for a player of class 100. A missing session or player counts as
// another class, so the id is cleared then too; other ids are left alone.
void ResetAutoSkillUnlessProfession100() {
    if (WorldState::AutoSkillId != 100) return;
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterPlayer> player = session ? session->GetPlayer() : nullptr;
    if (!player || player->PlayerClassCode.Get() != 100) WorldState::AutoSkillId = 0;
}

// Breadth-first over the map graph from `first`: whether `goal` is reachable within the depth limit.
// Maps in `avoid` are never entered.
bool Reaches(const NameListMap& graph, const std::string& first, const std::string& goal,
             const std::unordered_set<std::string>& avoid) {
    // Starting from a copy of `avoid` keeps those maps out of every later frontier. `first` itself
    // is not checked against it, so the caller has to skip avoided starts.
    std::unordered_set<std::string> visited = avoid;
    std::vector<std::string> frontier{first};
    // Held for the whole search, since Find hands out pointers into the graph's own lists.
    std::lock_guard lock(graph.Monitor());
    for (int32_t depth = 1; depth <= MaxRouteDepth && !frontier.empty(); ++depth) {
        std::vector<std::string> next;
        // A name enters `visited` only when it is expanded, so this set stops two maps of one
        // level from queueing the same neighbour twice.
        std::unordered_set<std::string> inNext;
        for (const std::string& name : frontier) {
            visited.insert(name);
            const std::vector<std::string>* neighbours = graph.Find(name);
            if (!neighbours) continue;
            for (const std::string& neighbour : *neighbours) {
                // Tested before the visited check and before anything is queued, so the search
                // ends as soon as a link names the goal. With the limit of 100 levels, a goal up
                // to 100 links beyond `first` is found.
                if (neighbour == goal) return true;
                if (!visited.count(neighbour) && inNext.insert(neighbour).second) next.push_back(neighbour);
            }
        }
        frontier = std::move(next);
    }
    return false;
}

}  // namespace

// The result encodes who may enter: 0 is free, 1 is held by a selectable actor, 1000 is blocked
// ground, and MapOutsideValue stands for cells off the map or for no loaded grid. Against
// PassLimit, 1000 stops every walker, while 1 stops only a walker that is not Unselectable.
int32_t WorldState::GetCellValueAt(int32_t x, int32_t y, bool withActors) {
    int32_t base = MapOutsideValue;
    if (MapBlocked && IsInsideMap(x, y)) base = MapBlocked->At(x, y, true) ? 1000 : 0;
    // The ground decides first; actors are looked up only on a cell that is otherwise free.
    if (base != 0 || !withActors) return base;
    if (!Registry) return 0;
    DisplayPixesObject* actor = Registry->FindAt(x, y);
    return actor && actor->CanBeSelected(false, MapFlagB) ? 1 : 0;
}

// An empty result means that the cell has no record at all, which differs from a record whose
// value is 0.
std::optional<int32_t> WorldState::GetCellRecord(int32_t x, int32_t y) {
    if (!IsInsideMap(x, y) || !MapMarked || !MapMarked->Contains(x, y)) return std::nullopt;
    return MapMarked->At(x, y);
}

std::vector<engine::Vector2> WorldState::FindPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    PathFinder finder;
    // This points at a local object, so it has to be cleared before the function returns. It is
    // set only while the search runs.
    ActivePathFinder = &finder;
    finder.Init(MapBlocked, MapWidth, MapHeight, static_cast<float>(fromX), static_cast<float>(fromY),
                static_cast<float>(toX), static_cast<float>(toY));
    std::optional<PathFinder::Path> path = finder.FindPath();
    finder.Reset();
    ActivePathFinder = nullptr;
    // No route comes back as an empty list, not as an error.
    return path ? std::move(*path) : std::vector<engine::Vector2>{};
}

// Picks the cell beside the target on the hero's side. Each axis moves one cell towards the hero
// if the two are more than one apart on it: hero (10,10) and target (15,10) give (14,10), target
// (15,14) gives (14,13). If that cell is blocked or occupied, or there is no hero, the target
// itself is returned.
engine::Vector2 WorldState::ApproachCell(int32_t x, int32_t y) {
    PlayerActor* hero = HeroActor();
    if (!hero) return {static_cast<float>(x), static_cast<float>(y)};
    const int32_t hx = hero->GetLogicCellX();
    const int32_t hy = hero->GetLogicCellY();
    int32_t mx = x;
    int32_t my = y;
    if (std::abs(x - hx) > 1) mx = hx < x ? x - 1 : x + 1;
    if (std::abs(y - hy) > 1) my = hy < y ? y - 1 : y + 1;
    if (GetCellValueAt(mx, my, true) <= 0) return {static_cast<float>(mx), static_cast<float>(my)};
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Walks from the target in a straight line towards the hero and returns the first cell the hero
// may enter. Only one axis is used, columns before rows: hero (10,5) and target (14,8) test
// (13,8), (12,8) and so on, with y staying 8. Rows are used only when both share a column. The
// target cell itself is not tested, and the line may run on past the hero's column.
engine::Vector2 WorldState::FindOpenCellNear(int32_t x, int32_t y) {
    PlayerActor* hero = HeroActor();
    if (!hero) return {static_cast<float>(x), static_cast<float>(y)};
    const int32_t hx = hero->GetLogicCellX();
    const int32_t hy = hero->GetLogicCellY();
    int32_t sx = 0;
    int32_t sy = 0;
    if (x < hx) {
        sx = 1;
    } else if (x > hx) {
        sx = -1;
    } else {
        sy = y < hy ? 1 : -1;
    }
    const bool horizontal = sx != 0;
    const int32_t size = horizontal ? MapWidth : MapHeight;
    int32_t px = x;
    int32_t py = y;
    while (true) {
        const int32_t at = horizontal ? px : py;
        // The bound that ends the search when no cell on the line is open.
        if (at <= 0 || at >= size) break;
        px += sx;
        py += sy;
        if (Passable(GetCellValueAt(px, py, true), hero->Unselectable)) {
            return {static_cast<float>(px), static_cast<float>(py)};
        }
    }
    GameGlobals::ShowNotice(std::string(NoOpenCellNotice));
    // The hero's own cell, so a caller that walks to the result does not send the hero elsewhere.
    return {static_cast<float>(hx), static_cast<float>(hy)};
}

// Makes one leg of a journey: on the goal map it walks to the cell, elsewhere it walks to the link
// leading on, and it has to be called again on the next map. An absent selectName keeps the
// current ActionTargetName, whereas an empty one clears it.
void WorldState::TravelTo(const std::string& mapName, int32_t x, int32_t y, const std::optional<std::string>& selectName,
                          int32_t mode) {
    PlayerActor* hero = HeroActor();
    if (!hero) return;
    if (selectName) ActionTargetName = *selectName;
    SkillRequested = false;
    ResetAutoSkillUnlessProfession100();

    const std::string current = CurrentMapName();
    if (mapName == current) {
        // The goal map is reached, so the trail must not count against the next journey.
        TravelTrail.clear();
        TravelTrailGoal.clear();
        AutoWalking = true;
        const int32_t value = GetCellValueAt(x, y, true);
        // The reverse of Passable. Only this branch rewrites AutoWalkX and AutoWalkY, because the
        // walk then ends at another cell than the one asked for.
        if (value > PassLimit || (value > 0 && !hero->Unselectable)) {
            const engine::Vector2 open = FindOpenCellNear(x, y);
            AutoWalkX = static_cast<int32_t>(open.x);
            AutoWalkY = static_cast<int32_t>(open.y);
            hero->WalkTo(AutoWalkX, AutoWalkY);
        } else {
            hero->WalkTo(x, y);
        }
        return;
    }

    TravelValue = mode;
    // A journey remembers the maps it left; coming back to one of them means the links go round.
    if (TravelTrailGoal != mapName) {
        TravelTrail.clear();
        TravelTrailGoal = mapName;
    }
    // With a trail of A, B and the same goal, arriving in A again ends the journey here instead of
    // walking the loop once more.
    if (std::find(TravelTrail.begin(), TravelTrail.end(), current) != TravelTrail.end()) {
        TravelTrail.clear();
        TravelTrailGoal.clear();
        GameGlobals::ShowNotice(std::string(CycleNotice));
        return;
    }
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    const std::vector<map_info_values::MapLink> links = map ? map_info_values::Links(*map) : std::vector<map_info_values::MapLink>{};
    // A direct link wins over the graph search and works even when no graph has been received.
    for (const auto& link : links) {
        if (link.TargetMap == mapName) {
            TravelTrail.push_back(current);
            AutoWalking = true;
            hero->WalkToWithMode(link.X, link.Y, 1);
            return;
        }
    }

    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<NameListMap> graph = session ? session->GetNameListTable() : nullptr;
    if (graph) {
        std::unordered_set<std::string> avoid(TravelTrail.begin(), TravelTrail.end());
        // Adding the current map keeps the search from counting a route that leads back through
        // it. With links to B and C and goal D, B is passed over if it only leads back here, and C
        // is taken if it leads to D.
        avoid.insert(current);
        for (const auto& link : links) {
            if (avoid.count(link.TargetMap)) continue;  // back along the journey
            if (!Reaches(*graph, link.TargetMap, mapName, avoid)) continue;
            // The first link that reaches the goal is taken, in the order of the map's links,
            // which need not be the shortest route.
            TravelTrail.push_back(current);
            AutoWalking = true;
            hero->WalkToWithMode(link.X, link.Y, 1);
            return;
        }
    }
    GameGlobals::ShowNotice(std::string(NoRouteNotice));
}

// Four parts mean a cell on this map (x in part 2, y in part 3). Five to seven mean map, x and y
// in parts 2 to 4, then an optional target name and an optional mode. Other counts only end auto
// play mode 1 and set the pending flag.
void WorldState::FollowLinkParts(const std::vector<std::string>& parts) {
    if (AutoPlayMode == 1) AutoPlayMode = 0;
    LinkTargetPending = true;
    const size_t count = parts.size();
    if (count == 4) {
        const int32_t x = ParseOrZero(parts[2]);
        const int32_t y = ParseOrZero(parts[3]);
        TravelMapName = CurrentMapName();
        AutoWalkX = x;
        AutoWalkY = y;
        // A plain cell link has no target, so the name and selection of an earlier link must go.
        ActionTargetName.clear();
        SelectedId = 0;
        if (PlayerActor* hero = HeroActor()) hero->WalkTo(x, y);
        return;
    }
    if (count < 5 || count > 7) return;
    const std::string name = count >= 6 ? parts[5] : std::string();
    std::string map = parts[2];
    const int32_t x = ParseOrZero(parts[3]);
    const int32_t y = ParseOrZero(parts[4]);
    if (map == LinkFixedMapName) {
        map = CurrentMapName() == LinkFixedMapName ? CurrentMapName() : std::string(LinkFallbackMapName);
    }
    TravelMapName = map;
    AutoWalkX = x;
    AutoWalkY = y;
    // Has to compare before the new name is stored on the next line; a link to the same target
    // keeps the link walk active.
    if (ActionTargetName != name) LinkWalkActive = false;
    ActionTargetName = name;
    if (std::shared_ptr<InterMapInfo> info = CurrentMap()) {
        // Keeps the character table unchanged while it is searched. The first match wins, and
        // without one SelectedId keeps its old value.
        std::lock_guard lock(info->Monitor());
        for (const auto& [key, character] : info->CharactersByKey) {
            if (character && character->Name == name) {
                SelectedId = static_cast<int32_t>(character->Id.Get());
                break;
            }
        }
    }
    const int32_t mode = count == 7 ? ParseOrZero(parts[6]) : 0;
    TravelTo(TravelMapName, x, y, name, mode);
}
