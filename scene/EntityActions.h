#pragma once
// The entity action kinds: frame animations on an actor's effect layer, at a cell, or flying between
// two points, and compound actions that chain them (caster, flight, impact, cell patterns). The
// factory (EntityActionFactory::Create) picks the kind by the request's kind code. Actions bound to an
// actor are stepped by its ticks; those shown on a pooled effect object are stepped by the object's
// EffectObjectDriver once per hero tick. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IntervalTimer.h"
#include "data/ContentLayout.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "scene/EffectRequest.h"
#include "scene/EntityAction.h"
#include "scene/SceneShared.h"

class ActorObject;
class DisplayPixesObject;
class EffectDisplayObject;
class FrameSheetHandle;
class tk2dBaseSprite;
class tk2dSpriteCollection;
namespace engine {
class GameObject;
}

class EntityActionKind : public EntityAction, public std::enable_shared_from_this<EntityActionKind> {
public:
    static constexpr int32_t DefaultIntervalMs = 40;

    EffectRequest Request;
    std::function<void()> Completed;
    bool Running = false;
    int32_t NextDueMs = 0;
    int32_t IntervalMs = DefaultIntervalMs;

    bool IsRunning() const override { return Running; }
    // An actor's tick steps its attached actions; its position update shows them.
    void Tick() override { Step(); }
    void Follow(ActorObject& actor) override;
    void Release() override;
    void Begin() override { Running = true; }
    virtual void Update() {}
    virtual void Launch() {}
    virtual void ShowFrame(DisplayPixesObject*, int32_t, int32_t) {}
    virtual void Step() {}
    virtual void Load() {}
    // The class's name, for logs and the kind table's tests.
    virtual std::string_view KindName() const { return "EntityActionKind"; }

    void AdvanceTimer(int32_t nowMs);
    void SetRequest(const EffectRequest& request) { Request = request; }
    // Ends the action: blanks the display with the fallback texture and runs Completed.
    void Finish(tk2dBaseSprite* display);

protected:
    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
};

// Shows the frames of one effect sheet, one frame a step.
class FrameAction : public EntityActionKind {
public:
    // "<effect set>/<code>/<part>": the sheet definitions give effects their frame timelines.
    static constexpr std::string_view SheetPrefix = content::EffectSheetPrefix;
    static constexpr std::string_view SheetSeparator = "/";
    static std::string SheetName(int32_t code, int32_t part);
    static constexpr std::string_view AuraObjectName = "auraobj";

    std::shared_ptr<FrameSheetHandle> Sheet;
    engine::Ref<tk2dBaseSprite> Display;
    int32_t Part = 0;
    int32_t LoopsLeft = 1;
    int32_t Direction = 0;
    int32_t FrameCounter = 0;
    bool LoopForever = false;
    float ShowOffsetX = 0;
    float ShowOffsetY = 0;

    void Init(const EffectRequest& request, int32_t part);
    void Load() override;
    void Step() override;
    void ShowFrame(DisplayPixesObject* owner, int32_t x, int32_t y) override;
    void Release() override;
    std::string_view KindName() const override { return "FrameAction"; }
    static void ShowImage(tk2dSpriteCollection* image, int32_t frame, tk2dBaseSprite* sprite);
    // The sheet's frame count per direction; 0 without a sheet.
    int32_t SheetFrames() const;
};

class ActorEffect : public FrameAction {
public:
    bool AttachToActor = true;
    void Load() override;
    void Release() override;
    std::string_view KindName() const override { return "ActorEffect"; }

protected:
    virtual uint32_t ActorId() const { return Request.SourceId; }
};

class TargetActorEffect : public ActorEffect {
public:
    std::string_view KindName() const override { return "TargetActorEffect"; }
    void Load() override;

protected:
    uint32_t ActorId() const override { return Request.TargetId; }
};

// Steps by frame time rather than by ticks.
class TimedActorEffect : public ActorEffect {
public:
    float Elapsed = 0;
    float NextFrameAt = 0;
    float FrameSeconds = 0.04f;
    void Step() override;
    std::string_view KindName() const override { return "TimedActorEffect"; }
};

class EffectObjectDriver;

// A frame animation at a cell, on a pooled effect object of its own unless a compound shows it.
class CellEffect : public FrameAction {
public:
    engine::Ref<EffectObjectDriver> Driver;
    engine::Ref<engine::GameObject> EffectObject;
    bool UsesEffectObject = true;
    engine::Vector3 CellPosition{0, 0, 0};
    void Load() override;
    void Step() override;
    void ShowFrame(DisplayPixesObject* owner, int32_t x, int32_t y) override;
    void Release() override;
    std::string_view KindName() const override { return "CellEffect"; }
};

// One cell of a cross pattern, shown through its effect object's driver. On its own (RegisterDisplay) it
// shows on a display object of its own, registered at the request's cell, which the registry steps.
class CrossCellEffect : public FrameAction {
public:
    int32_t CellIndex = 0;
    bool RegisterDisplay = true;
    engine::Ref<EffectDisplayObject> OwnDisplay;
    void Load() override;
    void Step() override;
    void Release() override;
    std::string_view KindName() const override { return "CrossCellEffect"; }

private:
    void DropDisplay();
};

class ProjectileEffect : public FrameAction {
public:
    int32_t StepsDone = 0;
    int32_t StepCount = 10;
    int32_t FromX = 0, FromY = 0, ToX = 0, ToY = 0;
    float Angle = 0;  // radians
    void Load() override;
    void Step() override;
    void ShowFrame(DisplayPixesObject* owner, int32_t x, int32_t y) override;
    std::string_view KindName() const override { return "ProjectileEffect"; }
};

// Follows its target while it flies.
class HomingProjectileEffect : public ProjectileEffect {
public:
    void Load() override;
    void Step() override;
    std::string_view KindName() const override { return "HomingProjectileEffect"; }
};

// The status visual (412): a start part, then a loop part that repeats while the actor's type-0 status lasts.
class ActorAuraEffect : public FrameAction {
public:
    engine::Ref<engine::GameObject> EffectObject;
    engine::Ref<ActorObject> Actor;
    std::shared_ptr<ActorEffect> LoopPart = std::make_shared<ActorEffect>();
    void Init(const EffectRequest& request, int32_t part);
    void Load() override;
    void Release() override;
    std::string_view KindName() const override { return "ActorAuraEffect"; }

private:
    void OnStartDone();
};

// Runs the actor a step, then strikes with the request's follow kind (105).
class MoveAndStrikeEffect : public FrameAction {
public:
    static constexpr std::string_view ReleaseLogText = "strike done: ";
    float Elapsed = 0;
    float NextFrameAt = 0;
    float FrameSeconds = 0.04f;
    void Load() override;
    void Step() override;
    void Release() override;
    std::string_view KindName() const override { return "MoveAndStrikeEffect"; }

private:
    void SetLayersShown(ActorObject& actor, bool shown);
};

// The component on every pooled effect object that advances the one compound (or cell part) using it.
class EffectObjectDriver : public engine::MonoBehaviour {
public:
    static inline auto& All = SceneShared.EffectDrivers;  // every driver that has started

    std::shared_ptr<EntityActionKind> ToTargetAction;
    std::shared_ptr<EntityActionKind> ToCellAction;
    std::shared_ptr<EntityActionKind> CasterTargetAction;
    std::shared_ptr<CellEffect> CellPart;
    std::shared_ptr<CrossCellEffect> CrossPart;
    std::shared_ptr<EntityActionKind> DelayedAction;
    std::unique_ptr<IntervalTimer> Timer;
    engine::Vector3 SavedPosition{0, 0, 0};

    void ResetRoles();
    void ReleaseAction();
    // One advance of the action it carries (the per-frame update runs it once per hero tick).
    void Advance();
    // The driver of an effect object, added when the object has none yet.
    static engine::Ref<EffectObjectDriver> Of(engine::GameObject* object);

protected:
    void Start() override;
    void Update() override;
};

// ---- Compound actions

class ProjectileToCellAction : public EntityActionKind {
public:
    std::shared_ptr<ActorEffect> Caster = std::make_shared<ActorEffect>();
    std::shared_ptr<ProjectileEffect> Flight;
    std::shared_ptr<FrameAction> Impact;
    engine::Ref<EffectObjectDriver> Driver;
    engine::Ref<engine::GameObject> EffectObject;
    engine::Vector3 StartPosition{0, 0, 0};

    ProjectileToCellAction();
    void Init(const EffectRequest& request);
    void Launch() override;
    void Begin() override;
    void Update() override;
    void Release() override;
    std::string_view KindName() const override { return "ProjectileToCellAction"; }

protected:
    virtual bool Homing() const { return false; }
    void OnImpactDone();
};

class ProjectileToTargetAction : public ProjectileToCellAction {
public:
    ProjectileToTargetAction();
    std::string_view KindName() const override { return "ProjectileToTargetAction"; }

protected:
    bool Homing() const override { return true; }
};

class CasterAndCellAction : public EntityActionKind {
public:
    std::shared_ptr<ActorEffect> Caster = std::make_shared<ActorEffect>();
    std::shared_ptr<CellEffect> CellPart = std::make_shared<CellEffect>();
    void Init(const EffectRequest& request);
    void Launch() override;
    void Begin() override;
    void Update() override;
    void Release() override;
    std::string_view KindName() const override { return "CasterAndCellAction"; }
};

class CasterAndTargetAction : public EntityActionKind {
public:
    std::shared_ptr<ActorEffect> Opening = std::make_shared<ActorEffect>();
    std::shared_ptr<TargetActorEffect> Impact = std::make_shared<TargetActorEffect>();
    engine::Ref<EffectObjectDriver> Driver;
    engine::Ref<engine::GameObject> EffectObject;
    engine::Ref<ActorObject> TargetActor;
    engine::Vector3 StartPosition{0, 0, 0};
    void Init(const EffectRequest& request);
    void Launch() override;
    void Begin() override;
    void Update() override;
    void Release() override;
    std::string_view KindName() const override { return "CasterAndTargetAction"; }
};

class DelayedProjectileAction : public EntityActionKind {
public:
    static constexpr float DelaySeconds = 0.74f;
    std::shared_ptr<ProjectileEffect> Flight = std::make_shared<ProjectileEffect>();
    std::shared_ptr<CellEffect> Impact = std::make_shared<CellEffect>();
    engine::Ref<EffectObjectDriver> Driver;
    engine::Ref<engine::GameObject> EffectObject;
    float Elapsed = 0;
    bool FlightStarted = false;
    engine::Vector3 StartPosition{0, 0, 0};
    void Init(const EffectRequest& request);
    void Launch() override;
    void Update() override;
    void Release() override;
    std::string_view KindName() const override { return "DelayedProjectileAction"; }
};

class LinePatternAction : public EntityActionKind {
public:
    static constexpr int32_t Length = 5;
    std::shared_ptr<ActorEffect> Centre = std::make_shared<ActorEffect>();
    std::array<std::shared_ptr<CellEffect>, Length> LineParts;
    LinePatternAction();
    void Init(const EffectRequest& request);
    void Launch() override;
    void Begin() override;
    void Update() override;
    void Release() override;
    std::string_view KindName() const override { return "LinePatternAction"; }
};

class CrossPatternAction : public EntityActionKind {
public:
    static constexpr std::array<int32_t, 5> CrossOffsetX{0, -1, 0, 1, 0};
    static constexpr std::array<int32_t, 5> CrossOffsetY{-1, 0, 0, 0, 1};
    static constexpr int32_t CrossLoops = 40;
    std::shared_ptr<ActorEffect> Centre = std::make_shared<ActorEffect>();
    std::vector<std::shared_ptr<CrossCellEffect>> CrossParts;
    std::vector<engine::Ref<engine::GameObject>> CrossObjects;
    int32_t PartCount = 0;
    void Init(const EffectRequest& request);
    void Launch() override;
    void Begin() override;
    void Update() override;
    void Release() override;
    std::string_view KindName() const override { return "CrossPatternAction"; }

private:
    void OnCentreDone();
    void DropCrossParts();
};

// Kind 600: loads its flying part and shows nothing (nothing gives it a display).
class FlyingPartAction : public EntityActionKind {
public:
    std::shared_ptr<ProjectileEffect> Flight;
    FlyingPartAction() : Flight(std::make_shared<ProjectileEffect>()) {}
    void Init(const EffectRequest& request);
    void Launch() override;
    void Update() override;
    void Release() override;
    std::string_view KindName() const override { return "FlyingPartAction"; }
};

class HomingFlyingPartAction : public FlyingPartAction {
public:
    HomingFlyingPartAction() { Flight = std::make_shared<HomingProjectileEffect>(); }
    std::string_view KindName() const override { return "HomingFlyingPartAction"; }
};

// The notice table's parameter of an effect kind (column 2 of the first row whose column 0 is the
// kind; 0 when none).
int32_t NoticeParameter(int32_t kind);
