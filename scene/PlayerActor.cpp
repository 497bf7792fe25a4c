/*
 * Turns the player's goals into single steps and action requests for the session. WalkToWithMode
 * stores a goal; WalkStep tests arrival, plans a path when it has none to follow, and hands one
 * step to PathStep. When RunNextAction finds the figure idle again, ContinueMovement takes the
 * next step, so a walk advances action by action. ActOnTarget sends a request only when the target
 * is in reach; otherwise it starts a walk, and a later call has to send it. The WorldState flags
 * for automatic play and skill requests are shared with code outside this class, and Update
 * adjusts them each frame.
 */
#include "scene/PlayerActor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/records/ActionKindRules.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSkillEntry.h"
#include "scene/MapInfoValues.h"
#include "scene/SceneEvents.h"

namespace {

// Null without a session, so callers test the result before reading the record.
std::shared_ptr<InterPlayer> PlayerRecord() {
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    return session ? session->GetPlayer() : nullptr;
}

// Accepts null, so the result of a dynamic_cast can be passed straight in.
bool IsLiveMonster(const ActorObject* actor) {
    return actor && actor->Kind == DisplayPixesObject::MonsterKind && actor->ActionState != ActorObject::Dead;
}

}  // namespace

void PlayerActor::DescribeMessages(engine::MessageTable& table) {
    ActorObject::DescribeMessages(table);
    // Start and Update reach these two methods by name, so the constant registered here must be
    // the one given to Invoke or StartCoroutine.
    table.Add(StartInvokeName, &PlayerActor::AfterStart);
    table.Add(ForgetRoutineName, &PlayerActor::ForgetLastTarget);
}

void PlayerActor::Start() {
    Kind = HeroKind;
    IsHero = 1;
    MovementEnabled = true;
    Invoke(StartInvokeName, StartDelaySeconds);
    // HudPanel stays unset when the object or its component is missing; AttackNearest then selects
    // a target without raising TargetChosen.
    if (engine::Ref<engine::GameObject> hud = engine::GameObject::Find(HudObjectName)) {
        if (engine::Ref<engine::Component> panel = hud->GetComponent<engine::MonoBehaviour>()) HudPanel = panel;
    }
}

void PlayerActor::Release(bool destroy) {
    ActorObject::Release(destroy);
    SelectedTarget = nullptr;
    HudPanel = nullptr;
}

// Step sounds go to the effect sound player (at the step volume, StepVolume) when the scene gave one.
void PlayerActor::QueueStep(int32_t direction, int32_t x, int32_t y) {
    ActorObject::QueueStep(direction, x, y);
    EmitSoundCue({'E', StepSound}, StepVolume);
}

void PlayerActor::QueueRunStep(int32_t direction, int32_t x, int32_t y) {
    ActorObject::QueueRunStep(direction, x, y);
    EmitSoundCue({'E', RunSound}, StepVolume);
}

void PlayerActor::RunNextAction() {
    ActorObject::RunNextAction();
    // Still idle after the base class has run means that no queued action took over. Only then may
    // the walk add its next step.
    if (ActionState == Idle) ContinueMovement();
}

// ---- Walking

void PlayerActor::WalkToWithMode(int32_t x, int32_t y, int32_t arriveRadiusSq) {
    // A suspended figure ignores the order before anything is cleared, so the goal it already had
    // stays in place.
    if (Suspended) return;
    if (!WorldState::PathList.empty()) WorldState::PathList.clear();
    // Has to come before the assignments below, because it resets the goal, the radius and Moving.
    ClearMoveTarget();
    GoalX = x;
    GoalY = y;
    ArriveRadiusSq = arriveRadiusSq;
    Moving = true;
    // A busy figure finishes its current action first; Moving is set, so ContinueMovement picks
    // the goal up from there.
    if (ActionState == Idle) WalkStep(false);
}

// Drops the goal and the path but not a step already queued. Moving is what ContinueMovement looks
// at, so clearing it ends the walk; -1 marks the absence of a goal.
void PlayerActor::ClearMoveTarget() {
    if (!WorldState::PathList.empty()) WorldState::PathList.clear();
    FollowingPath = false;
    Path.clear();
    GoalX = GoalY = -1;
    ArriveRadiusSq = DefaultArriveRadiusSq;
    Moving = false;
}

void PlayerActor::CancelActions() {
    ClearMoveTarget();
    WorldState::AutoFlagC = false;  // automatic attack armed
    if (scene_events::Tasks().HideTargetMarker) scene_events::Tasks().HideTargetMarker();
    WorldState::LinkWalkActive = false;
    WorldState::SkillRequested = false;
    // Automatic skill 100 survives a cancel only for class code 100. Without a player record the
    // class can't be confirmed, and the skill is dropped too.
    if (WorldState::AutoSkillId == 100) {
        std::shared_ptr<InterPlayer> player = PlayerRecord();
        if (!player || player->PlayerClassCode.Get() != 100) WorldState::AutoSkillId = 0;
    }
}

void PlayerActor::WalkStep(bool noReplan) {
    const int32_t dx = GoalX - GetLogicCellX();
    const int32_t dy = GoalY - GetLogicCellY();
    // Both sides are squared cell distances. With a radius of 2, an offset of (1, 1) gives 2 and
    // counts as arrived, while (2, 0) gives 4 and walks on. A radius of 0 demands the exact cell.
    if (dx * dx + dy * dy <= ArriveRadiusSq) {
        // Must run before ClearMoveTarget, which resets Moving. The test keeps the event from
        // being raised when no walk was under way.
        if (Moving) MessageCallbackTable::RaiseLocalStateEvent(Value::Bool(HasChosenTarget));
        ClearMoveTarget();
        return;
    }
    // With noReplan set the call tests arrival and nothing more: it takes no step, even along a
    // path already known.
    if (noReplan) return;
    if (FollowingPath) {
        // Fails when the figure stands off the path or on its last cell without having arrived;
        // the old path is then dropped and a new one planned from the present cell.
        if (FollowPathStep()) return;
        FollowingPath = false;
        Path.clear();
    }
    FollowingPath = true;
    Path = WorldState::FindPath(GetLogicCellX(), GetLogicCellY(), GoalX, GoalY);
    // The result is ignored on purpose of the retry: if the new path offers no step, Moving stays
    // set, and the next ContinueMovement finds this path useless and plans again.
    FollowPathStep();
}

// Finds the figure's own cell on the path instead of keeping an index, so it needs no correction
// when the figure has been moved along the path. On (5,5), (6,5), (7,6) a figure at (6,5) gets the
// offset (1, 1). True means that a next cell exists, not that a step was queued: PathStep does
// nothing while MovementEnabled is false, and the path is then kept.
bool PlayerActor::FollowPathStep() {
    const float x = static_cast<float>(GetLogicCellX());
    const float y = static_cast<float>(GetLogicCellY());
    for (size_t i = 0; i < Path.size(); ++i) {
        if (Path[i].x != x || Path[i].y != y) continue;
        if (i + 1 >= Path.size()) return false;
        const engine::Vector2 next = Path[i + 1];
        PathStep(DirectionUtil::FromDelta(static_cast<int32_t>(next.x - x), static_cast<int32_t>(next.y - y)));
        return true;
    }
    return false;
}

void PlayerActor::PathStep(int32_t direction) {
    if (!MovementEnabled) return;
    const engine::Vector2 cell = CellAhead(this, direction, 1, false);
    const int32_t x = static_cast<int32_t>(cell.x);
    const int32_t y = static_cast<int32_t>(cell.y);
    QueueStep(direction, x, y);
    if (std::shared_ptr<GameSession> session = GameGlobals::Session.Get()) session->SendMoveStartRequest(direction, x, y);
}

void PlayerActor::StepToward(int32_t direction) {
    if (ActionState != Idle) return;
    const engine::Vector2 cell = CellAhead(this, direction, 1, true);
    const int32_t x = static_cast<int32_t>(cell.x);
    const int32_t y = static_cast<int32_t>(cell.y);
    if (std::shared_ptr<GameSession> session = GameGlobals::Session.Get()) session->SendMoveStartRequest(direction, x, y);
    QueueStep(direction, x, y);
}

void PlayerActor::RunToward(int32_t direction) {
    if (ActionState != Idle) return;
    // A run covers three cells in one action and is announced with SendMoveEndRequest, where a
    // single step uses SendMoveStartRequest.
    const engine::Vector2 cell = CellAhead(this, direction, 3, true);
    const int32_t x = static_cast<int32_t>(cell.x);
    const int32_t y = static_cast<int32_t>(cell.y);
    if (std::shared_ptr<GameSession> session = GameGlobals::Session.Get()) session->SendMoveEndRequest(direction, x, y);
    QueueRunStep(direction, x, y);
}

void PlayerActor::ContinueMovement() {
    if (Moving) WalkStep(false);
    // StepToward checks for Idle itself, so a held direction adds a step only if WalkStep has left
    // the figure idle. A negative HeldDirection means none.
    if (DirectionHeld && WorldState::HeldDirection >= 0) StepToward(WorldState::HeldDirection);
}

bool PlayerActor::IsWalkableForPlayer(int32_t x, int32_t y) {
    const int32_t value = WorldState::GetCellValueAt(x, y, true);
    // Values above 100 block in every case, and values below 1 are free. Those from 1 to 100 are
    // passable only while Unselectable is set: 50 then lets the player through, 101 does not.
    return value <= 100 && (value < 1 || Unselectable);
}

// ---- Per frame

void PlayerActor::Update() {
    if (WorldState::AutoPlayMode != 0 || WorldState::SkillRequested) {
        if (ActionState == Stepping || ActionState == Running) {
            // Counts the time spent stepping or running without a break. Once it is full, a live
            // monster on a neighbouring cell, diagonals included, ends the walk and readies the
            // attack. Without one the timer stays full, and the test is repeated every frame until
            // the figure stops.
            if (StuckTimer < StuckSeconds) {
                StuckTimer += engine::Time::deltaTime();
            } else {
                auto* target = dynamic_cast<ActorObject*>(SelectedTarget.get());
                if (IsLiveMonster(target) && std::abs(target->GetCellX() - GetCellX()) <= 1 &&
                    std::abs(target->GetCellY() - GetCellY()) <= 1) {
                    ClearMoveTarget();
                    WorldState::AttackReady = true;
                    StuckTimer = 0.0f;
                    WorldState::ActionLatch = 0;
                }
            }
        } else {
            StuckTimer = 0.0f;
        }
    }
    if (DisplayPixesObject* target = SelectedTarget.get()) {
        // A selected target cancels a pending forget, so its name outlives a short loss of the
        // selection. Without a target, the flag keeps each further frame from starting another
        // coroutine.
        ForgetRoutineRunning = false;
        StopCoroutine(ForgetRoutineName);
        if (WorldState::LastTargetName != target->Name) WorldState::LastTargetName = target->Name;
    } else if (!WorldState::LastTargetName.empty() && !ForgetRoutineRunning) {
        ForgetRoutineRunning = true;
        StartCoroutine(ForgetRoutineName);
    }
    if (ActionState == Idle) {
        if (!WorldState::PathList.empty()) WorldState::PathList.clear();
        // On the goal of an automatic walk the task panel folds, once: folding it every idle frame would
        // keep the player from opening it while standing there.
        const bool arrived = WorldState::AutoWalking && CellX == WorldState::AutoWalkX && CellY == WorldState::AutoWalkY;
        // Being idle ends the automatic walk even short of its goal, so arrived has to be read
        // before this.
        WorldState::AutoWalking = false;
        if (arrived && scene_events::Tasks().Collapse) scene_events::Tasks().Collapse();
    }
    const float x = static_cast<float>(GetCellX());
    const float y = static_cast<float>(GetCellY());
    auto& marks = WorldState::PathList;
    auto near = std::find_if(marks.begin(), marks.end(), [&](const engine::Vector2& p) {
        return std::abs(p.x - x) <= 1.0f && std::abs(p.y - y) <= 1.0f;
    });
    // Removes at most one mark per frame. At (10, 10) a mark on (11, 9) goes, while one on (12,
    // 10) stays.
    if (near != marks.end()) marks.erase(near);
}

engine::Coroutine PlayerActor::ForgetLastTarget() {
    co_await engine::WaitForSeconds{ForgetSeconds};
    WorldState::LastTargetName.clear();
}

// ---- Targets

ActorObject* PlayerActor::FindTarget() {
    std::shared_ptr<EntityRegistry> registry = Registry.lock();
    if (!registry) return nullptr;
    std::vector<ActorObject*> monsters;
    for (const auto& entry : registry->All) {
        auto* actor = dynamic_cast<ActorObject*>(entry.get());
        if (IsLiveMonster(actor)) monsters.push_back(actor);
    }
    if (monsters.empty()) return nullptr;
    auto distance = [&](const ActorObject* m) {
        const double dx = static_cast<double>(m->PixelX) - PixelX;
        const double dy = static_cast<double>(m->PixelY) - PixelY;
        return std::sqrt(dx * dx + dy * dy);
    };
    // Neighbours swap only when the later one is strictly nearer, so ties keep registry order.
    for (size_t pass = 0; pass + 1 < monsters.size(); ++pass) {
        // Each pass carries the farthest remaining monster to the end, so the next pass can stop
        // one place earlier.
        for (size_t i = 0; i + 1 < monsters.size() - pass; ++i) {
            if (distance(monsters[i + 1]) < distance(monsters[i])) std::swap(monsters[i], monsters[i + 1]);
        }
    }
    // Picks at random among the three nearest, or among all when there are fewer: with two
    // monsters the index is 0 or 1.
    const int32_t pick = engine::Random::Range(0, static_cast<int>(std::min<size_t>(3, monsters.size())));
    return monsters[static_cast<size_t>(pick)];
}

void PlayerActor::AttackNearest(bool reselect) {
    auto* current = dynamic_cast<ActorObject*>(SelectedTarget.get());
    // Replaces only a missing or dead target; a live one is kept even if another monster is
    // nearer. FindTarget may return null, which leads to the NPC search below.
    if (reselect && (!SelectedTarget || (current && current->ActionState == Dead))) SelectedTarget = FindTarget();
    if (DisplayPixesObject* target = SelectedTarget.get()) {
        HasChosenTarget = true;
        WorldState::ActionTargetName = target->Name;
        WorldState::SelectedId = static_cast<int32_t>(target->Id);
        WorldState::AutoFlagC = true;
        if (HudPanel) WorldState::TargetChosen = true;
        return;
    }
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterMapInfo> map = session ? session->MapInfo.Get() : nullptr;
    if (!map || WorldState::AutoPlayMode == 0 || map_info_values::SecondName(*map) != AutoFightMapName) return;
    std::string name;
    uint32_t id = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    bool found = false;
    {
        // The values are copied out so that ApproachCell and WalkTo run after the lock is
        // released.
        std::lock_guard lock(map->Monitor());
        for (const auto& [key, character] : map->CharactersByKey) {
            if (character && character->Kind.Get() == NpcKind) {
                name = character->Name.Get();
                id = character->Id.Get();
                cx = character->CellX.Get();
                cy = character->CellY.Get();
                found = true;
                break;
            }
        }
    }
    if (!found) return;
    // Ends automatic play before the walk starts, so a repeated call without a target returns
    // early instead of choosing the NPC again.
    WorldState::AutoPlayMode = 0;
    WorldState::AttackReady = false;
    WorldState::ActionTargetName = name;
    WorldState::SelectedId = static_cast<int32_t>(id);
    const engine::Vector2 cell = WorldState::ApproachCell(cx, cy);
    WalkTo(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y));
}

// Takes the target's neighbour on the player's side: for a target at (10, 10) and a player at (13,
// 7) that is (11, 9). If it is blocked, the target's own cell is returned unchecked.
engine::Vector2 PlayerActor::MeleeCell(int32_t tx, int32_t ty) {
    const int32_t px = GetLogicCellX();
    const int32_t py = GetLogicCellY();
    const int32_t mx = tx + (px > tx ? 1 : px < tx ? -1 : 0);
    const int32_t my = ty + (py > ty ? 1 : py < ty ? -1 : 0);
    if (IsWalkableForPlayer(mx, my)) return {static_cast<float>(mx), static_cast<float>(my)};
    return {static_cast<float>(tx), static_cast<float>(ty)};
}

// Picks the walkable cell around the target that is nearest to the player; on equal distance the
// first one found stays. The target's own cell is the fallback and is not tested. ActOnTarget
// relies on RangedSearch not exceeding RangedReach, since a cell farther out would still fail its
// reach test.
engine::Vector2 PlayerActor::RangedCell(int32_t tx, int32_t ty) {
    const double px = GetLogicCellX();
    const double py = GetLogicCellY();
    auto distance = [&](int32_t x, int32_t y) { return std::hypot(x - px, y - py); };
    int32_t bx = tx;
    int32_t by = ty;
    double best = distance(bx, by);
    for (int32_t i = -RangedSearch; i <= RangedSearch; ++i) {
        for (int32_t j = -RangedSearch; j <= RangedSearch; ++j) {
            const int32_t x = tx + i;
            const int32_t y = ty + j;
            const double d = distance(x, y);
            if (d < best && IsWalkableForPlayer(x, y)) {
                bx = x;
                by = y;
                best = d;
            }
        }
    }
    return {static_cast<float>(bx), static_cast<float>(by)};
}

void PlayerActor::ActOnTarget(int32_t skillKind) {
    if (Suspended) return;
    DisplayPixesObject* target = SelectedTarget.get();
    if (!target) {
        if (WorldState::AutoPlayMode != 0) {
            // Disarms the current attack and reports readiness, so that automatic play can go on
            // to another target.
            WorldState::AutoFlagC = false;
            WorldState::AttackReady = true;
        }
        return;
    }
    // Another player's character first offers the target's action panel.
    if (target->Kind == OtherPlayerKind && scene_events::Tasks().ShowTargetActions) scene_events::Tasks().ShowTargetActions(skillKind);
    auto* actor = dynamic_cast<ActorObject*>(target);
    if (actor && actor->ActionState == Dead && WorldState::AutoPlayMode != 0) {
        WorldState::AutoFlagC = false;
        WorldState::AttackReady = true;
        return;
    }
    const int32_t tx = target->GetCellX();
    const int32_t ty = target->GetCellY();
    const int32_t px = GetLogicCellX();
    const int32_t py = GetLogicCellY();
    // Group one kinds need a neighbouring cell, diagonals included; other kinds need the target
    // within a square of RangedReach cells. NoReachSkillKind skips the distance test.
    if (ActionKindRules::IsGroupOneKind(skillKind)) {
        if (std::abs(tx - px) > 1 || std::abs(ty - py) > 1) {
            const engine::Vector2 cell = MeleeCell(tx, ty);
            // Radius 0 matters: with the target at (10, 10) and the player at (12, 10) the goal is
            // (11, 10), and a radius of 1 would count as arrived at once, still out of reach.
            WalkToWithMode(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y), 0);
            return;
        }
    } else if (skillKind != NoReachSkillKind) {
        if (std::abs(tx - px) > RangedReach || std::abs(ty - py) > RangedReach) {
            const engine::Vector2 cell = RangedCell(tx, ty);
            WalkToWithMode(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y), 0);
            return;
        }
    }
    ClearMoveTarget();
    const int32_t direction = DirectionUtil::Toward(px, py, tx, ty, Body.GetDirection());
    if (direction != Body.GetDirection()) {
        QueueFace(direction);
        Body.SetDirection(direction);
    }
    if (std::shared_ptr<GameSession> session = GameGlobals::Session.Get()) {
        // The direction is sent before the action, even when the figure did not have to turn.
        session->SendEntityRequest(direction);
        session->SendActionRequest(skillKind, tx, ty, target->Id, 0);
    }
}

void PlayerActor::RequestSkillOnTarget(int32_t skillId) {
    // Also switches on Update's stuck timer for the walk below; CancelActions clears it.
    WorldState::SkillRequested = true;
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    DisplayPixesObject* target = SelectedTarget.get();
    if (!target) {
        // Without a target the skill is aimed at the player's own cell and Id.
        if (session) session->SendActionRequest(skillId, GetLogicCellX(), GetLogicCellY(), Id, 0);
        return;
    }
    const int32_t tx = target->GetCellX();
    const int32_t ty = target->GetCellY();
    // Ids from this bound on are sent at once if the target lies within half a screen width,
    // measured in pixels. Lower ids and farther targets lead to a walk, with no request sent here.
    if (skillId >= ScreenCheckSkillId) {
        const double dx = static_cast<double>(tx) * CellWidth - PixelX;
        const double dy = static_cast<double>(-ty) * CellHeight + PixelY;
        if (std::sqrt(dx * dx + dy * dy) <= engine::Screen::width() / 2) {
            if (session) session->SendActionRequest(skillId, tx, ty, target->Id, 0);
            return;
        }
    }
    WorldState::PendingSkillId = static_cast<int32_t>(target->Id);
    WalkTo(tx, ty);
}

void PlayerActor::ResolveBodyModel(int32_t requested) {
    if (scene_events::Tasks().ClearModelRefresh) scene_events::Tasks().ClearModelRefresh();
    if (requested > 0) {
        WorldState::BodyModelId = requested;
        return;
    }
    std::shared_ptr<InterPlayer> player = PlayerRecord();
    if (!player) return;
    // Held across the switch, so the class and the skills are read from the same state of the
    // record.
    std::lock_guard lock(player->Monitor());
    switch (player->PlayerClassCode.Get()) {
        case 100: WorldState::BodyModelId = 100; break;
        case 101:
            // The order decides: a player with both 401 and 405 gets 405, and one with neither
            // gets 100.
            WorldState::BodyModelId = player->Skills.Contains(405) ? 405 : player->Skills.Contains(401) ? 401 : 100;
            break;
        case 102: WorldState::BodyModelId = player->Skills.Contains(504) ? 504 : 100; break;
        // An unlisted class keeps the model set before.
        default: break;
    }
}

void PlayerActor::PreloadActionSheets() {
    std::shared_ptr<InterPlayer> player = PlayerRecord();
    const bool profession100 = player && player->PlayerClassCode.Get() == 100;
    const std::array<int32_t, 2> actions{10, profession100 ? 4 : 5};
    // The body's own cache takes precedence over the shared one.
    std::shared_ptr<FrameSheetCache> cache = Body.Sheets ? Body.Sheets : WorldState::SheetCache;
    if (!cache) return;
    for (size_t layer = 0; layer < 2; ++layer) {
        const int32_t id = Body.LayerIds[layer];
        if (id <= 0) continue;
        for (int32_t action : actions) {
            // Layers may hold fewer actions than asked for; the test keeps the write below inside
            // the table.
            if (action < 0 || static_cast<size_t>(action) >= Body.Layers[layer].size()) continue;
            const std::string name = std::string(ActorSprite::LayerPrefixes[layer]) + std::to_string(id) +
                                     std::string(ActorSprite::Separator) + std::to_string(action);
            Body.Layers[layer][static_cast<size_t>(action)] = cache->GetOrCreate(name, false);
        }
    }
}

void PlayerActor::ShowTargetMarker(float value) {
    // The marker is a component of the target windows; it is reached by its object's name.
    if (auto marker = engine::GameObject::Find("TargetMarker")) marker->SendMessage("ShowOnTarget", value);
}
