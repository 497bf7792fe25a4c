#pragma once
// The local player's own character. Unlike every other actor it decides its own movement: it walks
// to a goal cell along a route from the path finder, steps by the direction controls, picks monsters
// for automatic fighting and acts on the selected target. It moves first and tells the server
// afterwards: each step is queued locally and its movement request sent in the same call; the next
// step is chosen when the step action has finished. Main thread; one instance while a map is shown
// (WorldState::Hero).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Vector2.h"
#include "scene/ActorObject.h"
#include "scene/BlinkIndicatorBase.h"
#include "scene/SceneShared.h"

class GameSession;

class PlayerActor : public ActorObject {
public:
    static constexpr const char* HookOwner = "PlayerActor";
    static constexpr int32_t DefaultArriveRadiusSq = 2;  // the goal or one of its eight neighbours
    static constexpr float StuckSeconds = 2.0f;
    static constexpr float ForgetSeconds = 30.0f;
    static constexpr float StartDelaySeconds = 1.0f;
    static constexpr int32_t StepSound = 4801;
    static constexpr int32_t RunSound = 4003;
    static constexpr float StepVolume = 0.35f;
    static constexpr int32_t NoReachSkillKind = 410;  // never walks to reach its target
    static constexpr int32_t RangedReach = 8;        // cells
    static constexpr int32_t RangedSearch = 7;       // cells around the target searched for a place
    static constexpr int32_t ScreenCheckSkillId = 400;
    static constexpr std::string_view ForgetRoutineName = "ForgetLastTarget";
    static constexpr std::string_view StartInvokeName = "AfterStart";
    static constexpr std::string_view HudObjectName = "Hud";
    static constexpr std::string_view AutoFightMapName = "training";

    // Set while a direction control is held (the task panel's flag until the panel exists).
    static inline auto& DirectionHeld = SceneShared.DirectionHeld;
    // Adds the interface's parts to a new hero (its blink indicator); unset, the hero has none.
    static inline CELLREALM_HOOK(Decorate, std::function<void(PlayerActor&)>);

    std::vector<engine::Vector2> Path;  // the route being followed, cell by cell
    engine::Ref<DisplayPixesObject> SelectedTarget;
    bool Moving = false;
    int32_t GoalX = -1;
    int32_t GoalY = -1;
    int32_t ArriveRadiusSq = DefaultArriveRadiusSq;  // 0: exactly on the goal
    bool FollowingPath = false;
    engine::Ref<engine::Component> HudPanel;  // only whether it exists matters
    bool ForgetRoutineRunning = false;
    bool HasChosenTarget = false;  // never reset
    bool ControlLocked = false;    // while set the direction stick reports no direction
    engine::Ref<BlinkIndicatorBase> Indicator;  // the blink indicator, when the interface gave one
    uint8_t StateFlag = 0;         // set by scene code; some skills are refused while it is set
    float StuckTimer = 0.0f;       // seconds walked in automatic mode

    static void DescribeMessages(engine::MessageTable& table);

    // ---- The actor's operations it replaces
    bool HitTest(int32_t, int32_t) override { return false; }  // never picked by a touch
    void Release(bool destroy) override;
    int32_t AdvanceTimer(int32_t now) override { return now; }
    void QueueRunStep(int32_t direction, int32_t x, int32_t y) override;
    void QueueStep(int32_t direction, int32_t x, int32_t y) override;
    void RunNextAction() override;
    void OnActionHook(int32_t) override {}

    // ---- Walking
    void WalkTo(int32_t x, int32_t y) { WalkToWithMode(x, y, DefaultArriveRadiusSq); }
    void WalkToWithMode(int32_t x, int32_t y, int32_t arriveRadiusSq);
    void ClearMoveTarget();
    void CancelActions();
    void ContinueMovement();
    void StepToward(int32_t direction);
    void RunToward(int32_t direction);
    // Whether the player may stand on the cell (actors counted).
    bool IsWalkableForPlayer(int32_t x, int32_t y);

    // ---- Targets
    ActorObject* FindTarget();
    void AttackNearest(bool reselect);
    void ActOnTarget(int32_t skillKind);
    void RequestSkillOnTarget(int32_t skillId);
    void ResolveBodyModel(int32_t requested);
    void PreloadActionSheets();
    static void ShowTargetMarker(float value);

protected:
    void Start() override;
    void Update() override;

private:
    void AfterStart() {}
    void WalkStep(bool noReplan);
    bool FollowPathStep();
    void PathStep(int32_t direction);
    engine::Vector2 MeleeCell(int32_t tx, int32_t ty);
    engine::Vector2 RangedCell(int32_t tx, int32_t ty);
    engine::Coroutine ForgetLastTarget();
    static GameSession* Session();
};
