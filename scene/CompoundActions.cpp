// The compound entity actions, the effect object's driver and the factory's table of kinds.
#include <string>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "scene/ActorObject.h"
#include "scene/EntityActions.h"
#include "scene/SceneController.h"
#include "scene/WorldLookup.h"

namespace {

constexpr int32_t CellW = DisplayPixesObject::CellWidth;
constexpr int32_t CellH = DisplayPixesObject::CellHeight;

// Takes an effect object from the controller's pool and shows it at a position local to the world
// root. The parent is set before the position, so the coordinates count from that root. When the
// pool gives nothing, the returned reference is empty and sprite and driver keep what the caller
// passed in, so callers test both before use.
engine::Ref<engine::GameObject> Place(engine::Vector3 at, engine::Ref<tk2dBaseSprite>& sprite,
                                      engine::Ref<EffectObjectDriver>& driver) {
    engine::Ref<engine::GameObject> object = SceneController::TakeEffectObject();
    engine::GameObject* o = object.get();
    if (!o) return object;
    if (engine::GameObject* root = GameGlobals::WorldRoot.get()) o->transform()->SetParent(root->transform(), false);
    o->transform()->SetLocalPosition(at);
    sprite = o->GetComponent<tk2dBaseSprite>();
    driver = EffectObjectDriver::Of(o);
    return object;
}

// Hides the object, hands it back and empties the caller's reference. A second call on the same
// reference therefore does nothing, which lets a completion handler and the Release that follows
// it both call this.
void Return(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(false);
        SceneController::ReturnEffectObject(o);  // also clears the driver's references
    }
    object = nullptr;
}

engine::Vector3 LocalPosition(DisplayPixesObject& object) { return object.transform()->localPosition(); }

// An actor's position less half of its second sprite layer's offset: where its projectiles start.
engine::Vector3 LaunchPoint(ActorObject& actor) {
    engine::Vector3 at = LocalPosition(actor);
    if (tk2dBaseSprite* layer = actor.Parts[1].get()) at = at - layer->transform()->localPosition() * 0.5f;
    return at;
}

// Wraps a method as a completion callback that holds its object weakly. The action owns the part
// that stores the callback, so a strong pointer here would form a cycle and neither would be
// freed. The lock keeps the object alive while the method runs.
template <class T>
std::function<void()> Call(const std::shared_ptr<T>& self, void (T::*method)()) {
    std::weak_ptr<T> weak = self;
    return [weak, method] {
        if (auto s = weak.lock()) (s.get()->*method)();
    };
}

}  // namespace

// ---- Driver

engine::Ref<EffectObjectDriver> EffectObjectDriver::Of(engine::GameObject* object) {
    // Effect objects are reused, so a driver left on one from an earlier use is taken before a new
    // one is added.
    if (!object) return nullptr;
    engine::Ref<EffectObjectDriver> driver = object->GetComponent<EffectObjectDriver>();
    return driver ? driver : object->AddComponent<EffectObjectDriver>();
}

void EffectObjectDriver::Start() {
    Timer = std::make_unique<IntervalTimer>();
    All.emplace_back(this);
}

// The hero's tick interval paces the effects. Without a hero, or before Start has made the timer,
// they stand still.
void EffectObjectDriver::Update() {
    DisplayPixesObject* hero = WorldState::Hero.get();
    if (!hero || !Timer || !Timer->CheckElapsed(hero->TickInterval)) return;
    Advance();
}

// Serves one role a tick: the first one set, in the order of the branches. An action has to fill
// just its own slot, since a role further down is not reached while an earlier one is set.
void EffectObjectDriver::Advance() {
    // Held for the call: finishing may clear the references.
    if (auto a = ToTargetAction) {
        a->Update();
    } else if (auto c = CellPart) {
        c->Step();
    } else if (auto b = ToCellAction) {
        b->Update();
    } else if (auto x = CrossPart) {
        x->ShowFrame(nullptr, static_cast<int32_t>(SavedPosition.x), static_cast<int32_t>(SavedPosition.y));
        x->Step();
    } else if (auto d = CasterTargetAction) {
        d->Update();
    } else if (auto e = DelayedAction) {
        e->Update();
    }
}

// Only drops the references. ReleaseAction is the one that ends the running action.
void EffectObjectDriver::ResetRoles() {
    ToTargetAction.reset();
    ToCellAction.reset();
    CasterTargetAction.reset();
    CellPart.reset();
    CrossPart.reset();
    DelayedAction.reset();
}

// The local copy of the pointer matters: an action's Release returns its effect object, which
// clears the driver's references while that Release is still running.
void EffectObjectDriver::ReleaseAction() {
    if (auto a = ToTargetAction) {
        a->Release();
    } else if (auto c = CellPart) {
        c->Release();
    } else if (auto b = ToCellAction) {
        b->Release();
    } else if (auto x = CrossPart) {
        x->LoopsLeft = 0;
        x->Step();
    } else if (auto d = CasterTargetAction) {
        d->Release();
    } else if (auto e = DelayedAction) {
        e->Release();
    }
}

// ---- Projectile to a cell or a target (401, 407, 504)

ProjectileToCellAction::ProjectileToCellAction()
    : Flight(std::make_shared<ProjectileEffect>()), Impact(std::make_shared<CellEffect>()) {
    IntervalMs = DefaultIntervalMs;
}

// The base constructor has already made a straight flight and a cell impact. Both are replaced
// here by versions that follow an actor, and the caster part stays as it is.
ProjectileToTargetAction::ProjectileToTargetAction() {
    Flight = std::make_shared<HomingProjectileEffect>();
    Impact = std::make_shared<TargetActorEffect>();
}

// The number passed to each part tells it which stage of the effect it plays: 1 caster, 2 flight,
// 3 impact. Launch reads the stored request, so Init has to run first.
void ProjectileToCellAction::Init(const EffectRequest& request) {
    Request = request;
    Caster->Init(request, 1);
    Flight->Init(request, 2);
    Impact->Init(request, 3);
}

// Wires the chain in which each stage starts the next on completion: caster, flight, impact, then
// OnImpactDone. Callbacks and displays are set before the parts load. Without a source actor
// nothing is placed, wired or loaded.
void ProjectileToCellAction::Launch() {
    ActorObject* source = FindActor(Request.SourceId);
    if (!source) return;
    engine::Ref<tk2dBaseSprite> sprite;
    EffectObject = Place(Homing() ? LocalPosition(*source) : LaunchPoint(*source), sprite, Driver);
    if (EffectObject) StartPosition = EffectObject->transform()->localPosition();
    // The slot chosen here decides which branch of Advance serves the action. The driver's pointer
    // also keeps the action alive while its effect object is in use.
    if (EffectObjectDriver* driver = Driver.get()) {
        (Homing() ? driver->ToTargetAction : driver->ToCellAction) = Self<EntityActionKind>();
    }
    auto self = Self<ProjectileToCellAction>();
    std::weak_ptr<ProjectileToCellAction> weak = self;
    Caster->Completed = [weak] {
        if (auto s = weak.lock()) s->Flight->Begin();
    };
    Flight->Completed = [weak] {
        auto s = weak.lock();
        if (!s) return;
        if (engine::GameObject* object = s->EffectObject.get()) {
            const engine::Vector3 at = object->transform()->localPosition();
            // The impact is shown where the flight ended, not where it began, so the start
            // position is overwritten before the impact begins. A straight flight is also moved to
            // depth -200, while a homing one keeps its own depth.
            s->StartPosition = s->Homing() ? at : engine::Vector3{at.x, at.y, -200};
        }
        s->Impact->Begin();
    };
    Impact->Completed = Call(self, &ProjectileToCellAction::OnImpactDone);
    Caster->AttachToActor = false;
    // The impact's type depends on the constructor that ran, so each setting is applied only if
    // the part is of the type that has it.
    if (auto* actorImpact = dynamic_cast<ActorEffect*>(Impact.get())) actorImpact->AttachToActor = false;
    if (auto* cellImpact = dynamic_cast<CellEffect*>(Impact.get())) cellImpact->UsesEffectObject = false;
    // One sprite serves all three stages, as they follow one another on the same effect object.
    Caster->Display = Flight->Display = Impact->Display = sprite;
    Caster->Load();
    Flight->Load();
    Impact->Load();
}

// Returning the effect object clears the driver's pointer to this action, which may be the last
// one. The local copy keeps the action alive through Finish and Release.
void ProjectileToCellAction::OnImpactDone() {
    auto keep = Self<ProjectileToCellAction>();
    Return(EffectObject);
    Finish(Impact->Display.get());
    Release();
}

void ProjectileToCellAction::Begin() {
    Caster->Begin();
    Running = true;
}

void ProjectileToCellAction::Update() {
    auto keep = Self<ProjectileToCellAction>();
    const auto x = static_cast<int32_t>(StartPosition.x);
    const auto y = static_cast<int32_t>(StartPosition.y);
    Caster->ShowFrame(nullptr, x, y);
    Flight->ShowFrame(nullptr, x, y);
    Impact->ShowFrame(nullptr, x, y);
    Caster->Step();
    Flight->Step();
    Impact->Step();
}

void ProjectileToCellAction::Release() {
    Caster->Release();
    Flight->Release();
    Impact->Release();
    Return(EffectObject);
    EntityActionKind::Release();
}

// ---- Caster and a cell (403, 408, 414, 510, 512; 405 without a target)

void CasterAndCellAction::Init(const EffectRequest& request) {
    Request = request;
    Caster->Init(request, 1);
    CellPart->Init(request, 2);
}

// The caster stage plays on the source actor's own sprite. No effect object is placed here, so no
// driver points to this action and Release has no object to return.
void CasterAndCellAction::Launch() {
    ActorObject* source = FindActor(Request.SourceId);
    if (!source) return;
    Caster->Display = source->Parts[0];
    auto self = Self<CasterAndCellAction>();
    std::weak_ptr<CasterAndCellAction> weak = self;
    Caster->Completed = [weak] {
        if (auto s = weak.lock()) s->CellPart->Begin();
    };
    CellPart->Completed = [weak] {
        if (auto s = weak.lock()) {
            s->Finish(s->Caster->Display.get());
            s->Release();
        }
    };
    Caster->Load();
    CellPart->Load();
}

void CasterAndCellAction::Begin() {
    Caster->Begin();
    Running = true;
}

void CasterAndCellAction::Update() {
    Caster->Step();
    CellPart->Step();
}

void CasterAndCellAction::Release() {
    Caster->Release();
    CellPart->Release();
    EntityActionKind::Release();
}

// ---- Caster and a target (501, 503; 405 with a target)

void CasterAndTargetAction::Init(const EffectRequest& request) {
    Request = request;
    Opening->Init(request, 1);
    Impact->Init(request, 2);
}

// The target is looked up once and kept for Update. A missing target does not stop the launch: the
// effect object is then placed at the start position as it stands.
void CasterAndTargetAction::Launch() {
    TargetActor = FindActor(Request.TargetId);
    engine::Ref<tk2dBaseSprite> sprite;
    if (ActorObject* target = TargetActor.get()) StartPosition = LocalPosition(*target);
    EffectObject = Place(StartPosition, sprite, Driver);
    if (EffectObjectDriver* driver = Driver.get()) driver->CasterTargetAction = Self<EntityActionKind>();
    Opening->AttachToActor = Impact->AttachToActor = false;
    Opening->Display = Impact->Display = sprite;
    std::weak_ptr<CasterAndTargetAction> weak = Self<CasterAndTargetAction>();
    Opening->Completed = [weak] {
        if (auto s = weak.lock()) s->Impact->Begin();
    };
    Impact->Completed = [weak] {
        auto s = weak.lock();
        if (!s) return;
        Return(s->EffectObject);
        s->Finish(s->Opening->Display.get());
        s->TargetActor = nullptr;
        s->Release();
    };
    Opening->Load();
    Impact->Load();
}

void CasterAndTargetAction::Begin() {
    Opening->Begin();
    Running = true;
}

// The opening stays where the target stood at launch, while the impact follows the target's
// current pixels.
void CasterAndTargetAction::Update() {
    auto keep = Self<CasterAndTargetAction>();
    Opening->ShowFrame(nullptr, static_cast<int32_t>(StartPosition.x), static_cast<int32_t>(StartPosition.y));
    if (ActorObject* target = TargetActor.get()) {
        Impact->ShowFrame(nullptr, target->PixelX, -target->PixelY);
    } else {
        // The target is gone: the impact falls back to the request's cell.
        Impact->ShowFrame(nullptr, Request.CellX * CellW, -Request.CellY * CellH);
    }
    Opening->Step();
    Impact->Step();
}

void CasterAndTargetAction::Release() {
    Opening->Release();
    Impact->Release();
    Return(EffectObject);
    EntityActionKind::Release();
}

// ---- Delayed projectile (508, 509, 514)

void DelayedProjectileAction::Init(const EffectRequest& request) {
    Request = request;
    // The stage numbers start at 2 because there is no caster stage: a delay stands in its place.
    Flight->Init(request, 2);
    Impact->Init(request, 3);
}

void DelayedProjectileAction::Launch() {
    ActorObject* source = FindActor(Request.SourceId);
    if (!source) return;
    engine::Ref<tk2dBaseSprite> sprite;
    EffectObject = Place(LaunchPoint(*source), sprite, Driver);
    if (EffectObject) StartPosition = EffectObject->transform()->localPosition();
    if (EffectObjectDriver* driver = Driver.get()) driver->DelayedAction = Self<EntityActionKind>();
    Impact->UsesEffectObject = false;
    Flight->Display = Impact->Display = sprite;
    std::weak_ptr<DelayedProjectileAction> weak = Self<DelayedProjectileAction>();
    Flight->Completed = [weak] {
        auto s = weak.lock();
        if (!s) return;
        // The impact takes over the place the flight has reached, because Update shows both parts
        // at the start position.
        if (engine::GameObject* object = s->EffectObject.get()) s->StartPosition = object->transform()->localPosition();
        s->Impact->Begin();
    };
    Impact->Completed = [weak] {
        auto s = weak.lock();
        if (!s) return;
        Return(s->EffectObject);
        s->Finish(s->Flight->Display.get());
        s->Release();
    };
    Flight->Load();
    Impact->Load();
}

void DelayedProjectileAction::Update() {
    auto keep = Self<DelayedProjectileAction>();
    Elapsed += engine::Time::deltaTime();
    // The flag lets the flight begin once only. Elapsed stays above the delay on later ticks and
    // would otherwise restart it each time.
    if (!FlightStarted && Elapsed > DelaySeconds) {
        FlightStarted = true;
        Flight->Begin();
    }
    const auto x = static_cast<int32_t>(StartPosition.x);
    const auto y = static_cast<int32_t>(StartPosition.y);
    Flight->ShowFrame(nullptr, x, y);
    Flight->Step();
    Impact->ShowFrame(nullptr, x, y);
    Impact->Step();
}

void DelayedProjectileAction::Release() {
    Flight->Release();
    Impact->Release();
    Return(EffectObject);
    EntityActionKind::Release();
}

// ---- Line pattern (404)

LinePatternAction::LinePatternAction() {
    for (auto& part : LineParts) part = std::make_shared<CellEffect>();
}

void LinePatternAction::Init(const EffectRequest& request) {
    Request = request;
    Centre->Init(request, 1);
    for (auto& part : LineParts) part->Init(request, 2);
}

// Each line part has its own copy of the request, whose cell is rewritten for its distance k from
// the source, with part k - 1 serving distance k. Without a source actor the parts keep the
// request's cell. Length must not exceed the number of line parts.
void LinePatternAction::Launch() {
    Centre->Load();
    ActorObject* source = FindActor(Request.SourceId);
    for (int32_t k = 1; k <= Length; ++k) {
        CellEffect& part = *LineParts[static_cast<size_t>(k - 1)];
        if (source) {
            const engine::Vector2 cell = ActorObject::CellAhead(source, source->Body.GetDirection(), k, false);
            part.Request.CellX = static_cast<int32_t>(cell.x);
            part.Request.CellY = static_cast<int32_t>(cell.y);
        }
        part.Load();
    }
}

void LinePatternAction::Begin() {
    Centre->Begin();
    Running = true;
}

void LinePatternAction::Update() {
    Centre->Step();
    for (auto& part : LineParts) part->Step();
}

void LinePatternAction::Release() {
    Centre->Release();
    for (auto& part : LineParts) part->Release();
    EntityActionKind::Release();
}

// ---- Cross pattern (409)

void CrossPatternAction::Init(const EffectRequest& request) {
    Request = request;
    Centre->Init(request, 1);
    // Cleared first, so a repeated Init does not add to the parts of an earlier one.
    CrossParts.clear();
    for (int32_t i = 0; i < 5; ++i) {
        // Each of the five low bits stands for one cell. A mask of 19 (binary 10011) makes parts
        // for the indices 0, 1 and 4, so PartCount is 3. CellIndex keeps the bit's number, since a
        // part's place in the list no longer tells it.
        if ((request.TargetId & (1u << i)) == 0) continue;  // the target id carries the cell mask here
        auto part = std::make_shared<CrossCellEffect>();
        part->RegisterDisplay = false;  // shown through its effect object's driver
        part->Init(request, 2);
        part->LoopsLeft = CrossLoops;
        part->CellIndex = i;
        CrossParts.push_back(part);
    }
    PartCount = static_cast<int32_t>(CrossParts.size());
}

void CrossPatternAction::Launch() {
    std::weak_ptr<CrossPatternAction> weak = Self<CrossPatternAction>();
    // The first part speaks for all of them: they begin together with the same loop count, so its
    // completion finishes the action and drops the rest. An empty mask leaves no part to do this,
    // and OnCentreDone finishes instead.
    if (!CrossParts.empty()) {
        CrossParts.front()->Completed = [weak] {
            auto s = weak.lock();
            if (!s) return;
            s->Finish(s->Centre->Display.get());
            s->DropCrossParts();
        };
    }
    Centre->Completed = Call(Self<CrossPatternAction>(), &CrossPatternAction::OnCentreDone);
    Centre->Load();
    if (DisplayPixesObject* hero = WorldState::Hero.get()) Centre->Display = hero->Parts[0];
    CrossObjects.clear();
    for (auto& part : CrossParts) {
        const auto i = static_cast<size_t>(part->CellIndex);
        // The cell offset is looked up by bit number and added before scaling to pixels. With
        // request cell (10, 20) and an offset of (1, 0), the part stands at (528, -640).
        const engine::Vector3 at{static_cast<float>((Request.CellX + CrossOffsetX[i]) * CellW),
                                 static_cast<float>(-(Request.CellY + CrossOffsetY[i]) * CellH), -200};
        engine::Ref<tk2dBaseSprite> sprite;
        engine::Ref<EffectObjectDriver> driver;
        CrossObjects.push_back(Place(at, sprite, driver));
        if (EffectObjectDriver* d = driver.get()) {
            // The driver holds the single part here, not the whole action, and shows it at the
            // position saved beside it.
            d->CrossPart = part;
            d->SavedPosition = at;
        }
        part->Display = sprite;
        part->Load();
    }
}

void CrossPatternAction::OnCentreDone() {
    if (CrossParts.empty()) {
        Finish(Centre->Display.get());
        return;
    }
    for (auto& part : CrossParts) part->Begin();
}

// Runs both from the first part's completion and from Release, so it must bear being called twice.
// The list is swapped out before the parts are released: CrossParts is already empty if a release
// leads back here, and the local list keeps the parts alive until the loop ends.
void CrossPatternAction::DropCrossParts() {
    for (auto& object : CrossObjects) Return(object);
    CrossObjects.clear();
    std::vector<std::shared_ptr<CrossCellEffect>> parts;
    parts.swap(CrossParts);
    for (auto& part : parts) part->Release();
}

void CrossPatternAction::Begin() {
    Centre->Begin();
    Running = true;
}

void CrossPatternAction::Update() {
    Centre->Step();
    // Loops over a copy, because a part that completes during its step can empty CrossParts. The
    // copy also keeps that part alive until its Step returns.
    for (auto& part : std::vector(CrossParts)) part->Step();
}

void CrossPatternAction::Release() {
    Centre->Release();
    DropCrossParts();
    EntityActionKind::Release();
}

// ---- Flying part (600)

void FlyingPartAction::Init(const EffectRequest& request) { Flight->Init(request, 2); }
// Init and Launch use Flight unchecked, so it has to exist from construction on. Update and
// Release accept an empty one.
void FlyingPartAction::Launch() { Flight->Load(); }
void FlyingPartAction::Update() {
    if (Flight) Flight->Step();
}
void FlyingPartAction::Release() {
    if (Flight) Flight->Release();
    EntityActionKind::Release();
}

// ---- The factory

namespace {

// Tells the interface about an effect only when the hero is its source; those of other characters
// pass silently.
void HeroNotice(const EffectRequest& request) {
    DisplayPixesObject* hero = WorldState::Hero.get();
    if (!hero || hero->Id != request.SourceId) return;
    GameGlobals::SendToUi(
        std::make_shared<MessageEnvelope>(0x0D04, Value::Int32(request.Kind), NoticeParameter(request.Kind)));
}

template <class T>
std::shared_ptr<T> Framed(const EffectRequest& request, int32_t part) {
    auto action = std::make_shared<T>();
    action->Init(request, part);
    action->Load();
    return action;
}

// The action must be owned by a shared pointer before Launch, as Launch hands out shared and weak
// pointers to the action itself. Begin is not called here and is left to whoever receives the
// action.
template <class T>
std::shared_ptr<EntityAction> Compound(const EffectRequest& request) {
    auto action = std::make_shared<T>();
    action->Init(request);
    action->Launch();
    return action;
}

}  // namespace

// Builds the action for a kind and gets it loaded. A null result does not mean that nothing was
// started: kinds 412 and 105 are created and loaded but not returned, while an unknown kind
// creates nothing. The request is taken by value, so filling in the effect code leaves the
// caller's copy alone; kind 403 with code 0 runs with code 403.
std::shared_ptr<EntityAction> EntityActionFactory::Create(EffectRequest request) {
    if (request.EffectCode < 1) request.EffectCode = request.Kind;
    const bool targeted = request.TargetId != 0;
    switch (request.Kind) {
        case 103: case 104: case 106: case 402: case 406: case 410: case 411: case 506: case 900: case 901:
        case 902: {
            auto action = Framed<ActorEffect>(request, 1);
            if (request.Kind == 402 || request.Kind == 406) HeroNotice(request);
            return action;
        }
        case 602:
        case 10000: {
            auto action = std::make_shared<TimedActorEffect>();
            // Kind 602 runs at 25 frames a second as stage 1; kind 10000 is faster, at 0.03
            // seconds a frame, as stage 0.
            action->FrameSeconds = request.Kind == 602 ? 0.04f : 0.03f;
            action->Init(request, request.Kind == 602 ? 1 : 0);
            action->Load();
            return action;
        }
        case 507: return Framed<CellEffect>(request, 1);
        case 412: Framed<ActorAuraEffect>(request, 1); return nullptr;
        case 105:
            Framed<MoveAndStrikeEffect>(request, 1);
            HeroNotice(request);
            return nullptr;
        case 401: case 407: case 504:
            return targeted ? Compound<ProjectileToTargetAction>(request) : Compound<ProjectileToCellAction>(request);
        case 405: return targeted ? Compound<CasterAndTargetAction>(request) : Compound<CasterAndCellAction>(request);
        case 403: case 408: case 414: case 510: case 512: return Compound<CasterAndCellAction>(request);
        case 501: case 503: return Compound<CasterAndTargetAction>(request);
        case 404: return Compound<LinePatternAction>(request);
        // The target id is a cell mask for this kind, so a non-zero value must not pick a targeted
        // variant.
        case 409: return Compound<CrossPatternAction>(request);
        case 508: case 509: case 514: return Compound<DelayedProjectileAction>(request);
        case 600: return targeted ? Compound<HomingFlyingPartAction>(request) : Compound<FlyingPartAction>(request);
        default: return nullptr;
    }
}
