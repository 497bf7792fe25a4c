/*
 * Plays effect animations by moving a sheet frame counter on one step at a time and drawing the
 * current frame on a sprite. Load finds the sheet and ties the effect to an actor, a pooled object
 * or a display of its own; after that, Step moves the counter and ShowFrame places the sprite.
 * When the last pass or flight step is over, Finish stops the effect and runs Completed, which the
 * aura uses to go from its start part to its loop. Release undoes the ties and clears the request,
 * so overrides that look up actors do so before calling the base version.
 */
#include "scene/EntityActions.h"

#include <cmath>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "data/FrameSheet.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "scene/ActorObject.h"
#include "scene/MapObjects.h"
#include "scene/SceneController.h"
#include "scene/SheetCollections.h"
#include "scene/WorldLookup.h"

namespace {

constexpr int32_t kEntityCellW = DisplayPixesObject::CellWidth;
constexpr int32_t kEntityCellH = DisplayPixesObject::CellHeight;

// The effect layer of an actor (its first sprite layer).
tk2dBaseSprite* EffectLayer(DisplayPixesObject* owner) { return owner ? owner->Parts[0].get() : nullptr; }

// Cuts toward zero, so 3.7 gives 3 and -3.7 gives -3; sheet offsets larger than the cell centre
// make the scaled values negative.
int32_t Trunc(float v) { return static_cast<int32_t>(v); }

// The sheet's image once loaded; the first call starts the load.
tk2dSpriteCollection* ImageOf(FrameSheetHandle& handle, bool packaged) {
    if (!handle.Sheet) {
        if (packaged) {
            handle.GetPackagedImage();
        } else {
            handle.GetImage();
        }
    }
    return SheetCollections::For(handle.Sheet);
}

void ShowEntityPart(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Takes a pooled effect object under the world root at a local position; its sprite and driver.
struct PlacedObject {
    // All three stay empty when the pool hands out nothing, so callers test them before use.
    engine::Ref<engine::GameObject> Object;
    engine::Ref<tk2dBaseSprite> Sprite;
    engine::Ref<EffectObjectDriver> Driver;
};
PlacedObject PlaceEffectObject(engine::Vector3 at) {
    PlacedObject placed;
    placed.Object = SceneController::TakeEffectObject();
    engine::GameObject* object = placed.Object.get();
    if (!object) return placed;
    if (engine::GameObject* root = GameGlobals::WorldRoot.get()) object->transform()->SetParent(root->transform(), false);
    object->transform()->SetLocalPosition(at);
    placed.Sprite = object->GetComponent<tk2dBaseSprite>();
    placed.Driver = EffectObjectDriver::Of(object);
    return placed;
}

// Hides the object before it goes back to the pool. The caller's reference is cleared as well, so
// a second call with it does nothing.
void ReturnObject(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(false);
        SceneController::ReturnEffectObject(o);
    }
    object = nullptr;
}

template <class T>
void ReleasePart(std::shared_ptr<T>& part) {
    if (part) part->Release();
}

// Rows of kind, unused, notice parameter, ...; 29 rows are searched.
constexpr int32_t NoticeRows = 29;
// Only three rows are filled; the other 26 are zero-initialised and would match kind 0, which is
// why the search excludes that kind. For example, 402 gives 4 and 403 gives 0.
constexpr std::array<std::array<int32_t, 7>, NoticeRows> NoticeTable{{
    {105, 0, 2, 0, 0, 0, 0},
    {402, 0, 4, 0, 0, 0, 0},
    {406, 0, 3, 0, 0, 0, 0},
}};

}  // namespace

int32_t NoticeParameter(int32_t kind) {
    for (const auto& row : NoticeTable) {
        if (row[0] == kind && kind != 0) return row[2];
    }
    return 0;
}

// ---- EntityActionKind

void EntityActionKind::Follow(ActorObject& actor) { ShowFrame(&actor, 0, 0); }

// Does not run Completed: a released action ends silently, while Finish reports its end. The actor
// and cell ids are gone after this call.
void EntityActionKind::Release() {
    Request = EffectRequest{};
    Running = false;
}

// Moves the due time to the first interval mark that is not before now; zero means the timer has
// not started. With 40 ms, a first call at 1000 sets 1000, and a call at 1090 passes 1040 and 1080
// and stops at 1120.
void EntityActionKind::AdvanceTimer(int32_t nowMs) {
    if (NextDueMs == 0) NextDueMs = nowMs;
    if (IntervalMs <= 0) return;
    while (NextDueMs < nowMs) NextDueMs += IntervalMs;
}

void EntityActionKind::Finish(tk2dBaseSprite* display) {
    // Cleared before the callback, so Completed sees a stopped action. The callback runs even when
    // there is no texture or display to blank.
    Running = false;
    std::shared_ptr<engine::Texture2D> texture = GameGlobals::GetFallbackTexture();
    if (texture && display) {
        if (auto renderer = display->gameObject()->GetComponent<engine::Renderer>()) {
            if (std::shared_ptr<engine::Material> material = renderer->material()) material->SetMainTexture(texture);
        }
    }
    // A copy: the callback may replace or clear Completed.
    if (std::function<void()> completed = Completed) completed();
}

// ---- FrameAction

void FrameAction::Init(const EffectRequest& request, int32_t part) {
    Part = part;
    LoopsLeft = 1;
    Request = request;
}

std::string FrameAction::SheetName(int32_t code, int32_t part) {
    return std::string(SheetPrefix) + std::to_string(code) + std::string(SheetSeparator) + std::to_string(part);
}

// Without a sheet cache Sheet stays empty, and Step and ShowFrame then return at once. Codes 602
// and 10000 are also the ones for which ShowFrame asks for the packaged image, so the two tests
// must agree.
void FrameAction::Load() {
    const int32_t code = Request.EffectCode;
    const std::string name = SheetName(code, Part);
    if (WorldState::SheetCache) Sheet = WorldState::SheetCache->GetOrCreate(name, code == 602 || code == 10000);
}

int32_t FrameAction::SheetFrames() const { return Sheet ? Sheet->FrameCount : 0; }

// With 8 frames and one loop left, seven steps move through frames 1 to 7 and the eighth finishes.
// With two loops left, the eighth step goes back to frame 0 and the sixteenth finishes.
void FrameAction::Step() {
    if (!Running || !Sheet) return;
    ++FrameCounter;
    if (FrameCounter < Sheet->FrameCount) return;
    // An endless effect keeps its remaining loop count, so clearing LoopForever lets the current
    // pass play out before the effect ends.
    if (!LoopForever) --LoopsLeft;
    if (LoopsLeft > 0) {
        FrameCounter = 0;
    } else {
        Finish(Display.get());
    }
}

void FrameAction::ShowFrame(DisplayPixesObject* owner, int32_t x, int32_t y) {
    if (!Running || !Sheet) return;
    // The owner's layer is taken only once, when no display was set earlier. Effects on a pooled
    // object already have one and may pass a null owner.
    if (!Display) {
        tk2dBaseSprite* layer = EffectLayer(owner);
        if (!layer) return;
        Display = layer;
    }
    tk2dBaseSprite* display = Display.get();
    if (!display) return;
    const int32_t frame = Sheet->FrameFor(Direction, FrameCounter);
    if (frame < 0) return;
    tk2dSpriteCollection* image = ImageOf(*Sheet, Request.EffectCode == 602 || Request.EffectCode == 10000);
    // No image yet means nothing is drawn this time; Step still counts frames meanwhile.
    if (!image) return;
    const FrameSheet* sheet = Sheet->Sheet.get();
    const int32_t ox = sheet ? sheet->GetOffsetX(frame) : 0;
    const int32_t oy = sheet ? sheet->GetOffsetY(frame) : 0;
    // Scales the frame offset to 0.8 around the point (24, 16). An ox of 4 gives 24 - 16 = 8, and
    // the mirrored case below adds 32 to reach 40, the same distance on the other side of 24.
    int32_t ax = 24 - Trunc(static_cast<float>(24 - ox) * 0.8f);
    const int32_t ay = 16 - Trunc(static_cast<float>(16 - oy) * 0.8f);
    engine::Transform* t = display->transform();
    // Directions above 4 are drawn by turning the sprite half round its vertical axis. The other
    // branch must reset the angles, because the sprite keeps its last rotation.
    if (Direction > 4 || Request.EffectCode == 10000) {
        t->SetLocalEulerAngles({0, 180, 0});
        ax += Trunc(static_cast<float>(24 - ox) * 1.6f);
    } else {
        t->SetLocalEulerAngles({0, 0, 0});
    }
    // The object bears this name only once the aura's start part is done, so just the loop part
    // repeats with the status. The offsets are set on every show, so mounting or dismounting takes
    // effect at once.
    if (auto* actor = dynamic_cast<ActorObject*>(owner); actor && display->gameObject()->name() == AuraObjectName) {
        LoopForever = actor->StatusGroup0;
        const bool riding = actor->Body.Action == ActorObject::RideIdleAnimation ||
                            actor->Body.Action == ActorObject::RideWalkAnimation;
        ShowOffsetX = 0;
        ShowOffsetY = riding ? 13.0f : 0.0f;
    }
    const float z = (Request.EffectCode == 409 || Request.EffectCode == 412) ? -0.15f : -50.0f;
    t->SetLocalPosition({static_cast<float>(x + ax) + ShowOffsetX, static_cast<float>(y - ay) + ShowOffsetY, z});
    ShowImage(image, frame, display);
}

// The scale is set only when the collection changes. A frame id the collection lacks leaves the
// previous picture in place, yet the object is still made active.
void FrameAction::ShowImage(tk2dSpriteCollection* image, int32_t frame, tk2dBaseSprite* sprite) {
    if (!image || !sprite) return;
    if (sprite->Collection() != image) {
        sprite->SetCollection(image);
        sprite->transform()->SetLocalScale({100, 100, 1});
    }
    if (image->IsValidSpriteId(frame)) sprite->SetSpriteByName(std::to_string(frame));
    if (!sprite->gameObject()->activeSelf()) sprite->gameObject()->SetActive(true);
}

void FrameAction::Release() { EntityActionKind::Release(); }

// ---- Actor-bound effects

void ActorEffect::Load() {
    FrameAction::Load();
    if (!AttachToActor) return;
    // The facing is read once here, so a later turn of the actor does not change the direction of
    // a running effect.
    if (ActorObject* actor = FindActor(ActorId())) {
        Direction = actor->Body.GetDirection();
        actor->AttachAction(Self<EntityAction>());
    }
}

// Detaching comes first because ActorId reads the request, which the base Release clears.
void ActorEffect::Release() {
    if (ActorObject* actor = FindActor(ActorId())) actor->DetachAction(Self<EntityAction>());
    FrameAction::Release();
}

// The base Load attaches to the target through the overridden ActorId and copies its facing, so
// the direction is set to 0 only afterwards.
void TargetActorEffect::Load() {
    ActorEffect::Load();
    Direction = 0;
}

// Catches up after a slow frame: with 0.04 s per frame, a first delta of 0.1 s steps three times,
// for 0, 0.04 and 0.08. A frame time of zero would never let the loop end, hence the early return.
void TimedActorEffect::Step() {
    Elapsed += engine::Time::deltaTime();
    if (FrameSeconds <= 0) return;
    while (Elapsed > NextFrameAt && Running) {
        NextFrameAt += FrameSeconds;
        FrameAction::Step();
    }
}

// ---- Cell effect

void CellEffect::Load() {
    FrameAction::Load();
    if (!UsesEffectObject) return;
    // The row is kept pointing down here; ShowFrame negates it when Step passes it back.
    CellPosition = {static_cast<float>(Request.CellX * kEntityCellW), static_cast<float>(Request.CellY * kEntityCellH), -200};
    PlacedObject placed = PlaceEffectObject(CellPosition);
    EffectObject = placed.Object;
    Display = placed.Sprite;
    Driver = placed.Driver;
    // The driver now shares ownership of this part, so the part must itself be held by a
    // shared_ptr when it is loaded.
    if (EffectObjectDriver* driver = Driver.get()) driver->CellPart = Self<CellEffect>();
    Running = true;
}

void CellEffect::ShowFrame(DisplayPixesObject* owner, int32_t x, int32_t y) {
    // Its own object stands at the cell: y arrives as the cell's pixel row, pointing down.
    FrameAction::ShowFrame(owner, x, UsesEffectObject ? -y : y);
}

void CellEffect::Step() {
    if (UsesEffectObject) {
        ShowFrame(nullptr, static_cast<int32_t>(CellPosition.x), static_cast<int32_t>(CellPosition.y));
        // Foretells that the base Step below will finish, for example at counter 7 of 8 frames on
        // the last loop. The object is thus back in the pool before Completed runs.
        const bool last = Running && Sheet && FrameCounter + 1 >= Sheet->FrameCount && !LoopForever && LoopsLeft < 2;
        if (last) {
            if (EffectObjectDriver* driver = Driver.get()) driver->ResetRoles();
            ReturnObject(EffectObject);
        }
    }
    FrameAction::Step();
}

void CellEffect::Release() {
    // EffectObject is empty once Step has returned it, which prevents a second return. A part
    // shown by a compound leaves the object alone.
    if (UsesEffectObject && EffectObject) {
        if (EffectObjectDriver* driver = Driver.get()) driver->ResetRoles();
        ReturnObject(EffectObject);
    }
    FrameAction::Release();
}

// ---- Cross cell

void CrossCellEffect::Load() {
    FrameAction::Load();
    // A part shown by a compound needs only its sheet and stops here.
    if (!RegisterDisplay || !WorldState::Registry) return;
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("CrossCell");
    if (engine::GameObject* root = GameGlobals::WorldRoot.get()) object->transform()->SetParent(root->transform(), false);
    OwnDisplay = object->AddComponent<EffectDisplayObject>();
    engine::Ref<engine::GameObject> sprite = engine::GameObject::Create("Sprite");
    sprite->transform()->SetParent(object->transform(), false);
    // The first part is the layer ShowFrame draws on while Display is empty.
    OwnDisplay->Parts[0] = sprite->AddComponent<tk2dSprite>();
    OwnDisplay->AttachRegistry(WorldState::Registry);
    OwnDisplay->SetCell(Request.CellX, Request.CellY);
    OwnDisplay->DrivingAction = Self<EntityAction>();
    WorldState::Registry->Add(OwnDisplay.get());
}

void CrossCellEffect::Step() {
    FrameAction::Step();
    // The action list drops finished actions without releasing them: the display goes with the last pass.
    if (!Running) DropDisplay();
}

// Reached from both Step and Release; once OwnDisplay is empty the removal is skipped. The display
// leaves the registry before it is released.
void CrossCellEffect::DropDisplay() {
    if (EffectDisplayObject* display = OwnDisplay.get()) {
        if (WorldState::Registry) WorldState::Registry->Remove(display);
        display->Release(true);
    }
    OwnDisplay = nullptr;
    if (RegisterDisplay) Display = nullptr;
}

void CrossCellEffect::Release() {
    DropDisplay();
    FrameAction::Release();
}

// ---- Projectiles

void ProjectileEffect::Load() {
    StepsDone = 0;
    StepCount = 10;
    if (ActorObject* source = FindActor(Request.SourceId)) {
        FromX = source->CellX * kEntityCellW;
        // The flight starts 30 pixels above the source's row, as y grows downward here. Without a
        // source it starts at the origin.
        FromY = source->CellY * kEntityCellH - 30;
    } else {
        FromX = FromY = 0;
    }
    ToX = Request.CellX * kEntityCellW;
    ToY = Request.CellY * kEntityCellH;
    FrameAction::Load();
}

// The flight ends by its step count, not by its frames, so it takes ten steps however long the
// sheet is.
void ProjectileEffect::Step() {
    if (!Running) return;
    ++FrameCounter;
    const int32_t frames = SheetFrames();
    if (frames > 0 && FrameCounter >= frames) FrameCounter = 0;  // flights loop their frames
    ++StepsDone;
    if (StepsDone >= StepCount) Finish(Display.get());
}

void ProjectileEffect::ShowFrame(DisplayPixesObject* owner, int32_t, int32_t) {
    if (!Running) return;
    const int32_t n = std::max(StepCount, 1);
    // Multiplying before dividing keeps the integer fraction: from 100 to 148 at step 3 of 10 this
    // gives 100 + 144 / 10 = 114.
    const int32_t px = FromX + (ToX - FromX) * StepsDone / n;
    const int32_t py = FromY + (ToY - FromY) * StepsDone / n;
    // The added quarter turn makes a flight straight up 0 and one to the right 90 degrees.
    Angle = std::atan2(static_cast<float>(ToY - FromY), static_cast<float>(ToX - FromX)) + 1.5707964f;
    FrameAction::ShowFrame(owner, px, -py);
    if (tk2dBaseSprite* display = Display.get()) {
        // The base ShowFrame has just reset all angles, so the tilt comes after it and keeps the
        // mirroring in y.
        engine::Vector3 e = display->transform()->localEulerAngles();
        display->transform()->SetLocalEulerAngles({e.x, e.y, -Angle * 57.29578f});
    }
}

void HomingProjectileEffect::Load() {
    ProjectileEffect::Load();
    if (ActorObject* target = FindActor(Request.TargetId)) {
        ToX = target->GetCellX() * kEntityCellW;
        ToY = target->GetCellY() * kEntityCellH;
    }
    if (ActorObject* source = FindActor(Request.SourceId)) Direction = source->Body.GetDirection();
}

// Aims again before each step. The position is always worked out from the fixed start, so the last
// step ends at the newest aim point; if the target is gone, the last known one stays.
void HomingProjectileEffect::Step() {
    if (!Running) return;
    if (ActorObject* target = FindActor(Request.TargetId)) {
        ToX = target->GetCellX() * kEntityCellW;
        ToY = target->GetCellY() * kEntityCellH - 30;
    }
    ProjectileEffect::Step();
}

// ---- Aura (412)

void ActorAuraEffect::Init(const EffectRequest& request, int32_t part) {
    FrameAction::Init(request, part);
    // The loop part shares the request but plays sheet part 2; it is loaded only when the start
    // part has finished.
    LoopPart->Init(request, 2);
}

void ActorAuraEffect::Load() {
    FrameAction::Load();
    ActorObject* actor = FindActor(Request.SourceId);
    if (!actor) return;
    Actor = actor;
    Direction = actor->Body.GetDirection();
    actor->AttachAction(Self<EntityAction>());
    EffectObject = SceneController::TakeEffectObject();
    engine::GameObject* object = EffectObject.get();
    if (object) {
        object->transform()->SetParent(actor->transform(), false);
        object->transform()->SetLocalPosition({0, 0, -100});
        Display = object->GetComponent<tk2dBaseSprite>();
        LoopPart->Display = Display;
    }
    // The callback is stored in this very object, so a shared pointer in it would keep the effect
    // alive for good.
    std::weak_ptr<ActorAuraEffect> weak = Self<ActorAuraEffect>();
    Completed = [weak] {
        if (auto self = weak.lock()) self->OnStartDone();
    };
    // A new aura replaces the one the actor already shows: its object goes back to the pool and
    // its loop part is released before the fields are overwritten.
    if (engine::GameObject* old = actor->AuraObject.get(); old && old != object) {
        old->SetActive(false);
        SceneController::ReturnEffectObject(old);
    }
    if (actor->AuraAction) actor->AuraAction->Release();
    actor->AuraAction = LoopPart;
    actor->AuraObject = EffectObject;
    // The object starts hidden when the actor's marker or all overlays are hidden, except for the
    // hero.
    if (object && (actor->MarkerHidden || WorldState::OverlaysHidden) && actor->IsHero != 1) object->SetActive(false);
    Running = true;
}

void ActorAuraEffect::OnStartDone() {
    engine::GameObject* object = EffectObject.get();
    if (!object) {
        Release();
        return;
    }
    // The name switches ShowFrame to its aura handling, so it must be set before the loop part is
    // first shown.
    object->SetName(std::string(AuraObjectName));
    LoopPart->Begin();
    LoopPart->Load();
    std::weak_ptr<ActorAuraEffect> weak = Self<ActorAuraEffect>();
    // Runs when the loop part ends by itself after the status is over, and then takes down the
    // whole aura.
    LoopPart->Completed = [weak] {
        if (auto self = weak.lock()) self->Release();
    };
}

void ActorAuraEffect::Release() {
    ActorObject* actor = Actor.get();
    if (actor) {
        actor->DetachAction(Self<EntityAction>());
        // The actor may already carry a newer aura, whose fields must stay, so they are cleared
        // only while they still hold this loop part.
        if (actor->AuraAction == LoopPart) {
            actor->AuraAction.reset();
            actor->AuraObject = nullptr;
        }
    }
    if (LoopPart->Running) LoopPart->Release();
    ReturnObject(EffectObject);
    FrameAction::Release();
}

// ---- Move and strike (105)

void MoveAndStrikeEffect::SetLayersShown(ActorObject& actor, bool shown) {
    // Starts at 1 because layer 0 is the effect layer, which has to stay visible while the body is
    // hidden.
    for (size_t i = 1; i < actor.Parts.size(); ++i) {
        if (tk2dBaseSprite* part = actor.Parts[i].get()) part->gameObject()->SetActive(shown);
    }
    if (ActorMarker* marker = actor.Marker.get()) ShowEntityPart(marker->gameObject(), shown);
}

void MoveAndStrikeEffect::Load() {
    FrameAction::Load();
    if (ActorObject* actor = FindActor(Request.SourceId)) {
        actor->AttachAction(Self<EntityAction>());
        // The run to the request's cell is queued now, with the body layers hidden until frame 10
        // brings them back.
        actor->QueueRunStep(Request.Direction, Request.CellX, Request.CellY);
        SetLayersShown(*actor, false);
    }
    Direction = Request.Direction;
    Running = true;
}

void MoveAndStrikeEffect::Step() {
    Elapsed += engine::Time::deltaTime();
    while (Elapsed > NextFrameAt && Running) {
        NextFrameAt += FrameSeconds;
        FrameAction::Step();
        // The counter reaches 10 on the tenth step, a little after 0.36 s at 0.04 s per frame. A
        // sheet with fewer than ten frames ends before the strike.
        if (FrameCounter != 10) continue;
        ActorObject* actor = FindActor(Request.SourceId);
        if (!actor) continue;
        actor->QueueFace(Direction);
        actor->Body.SetDirection(Direction);
        // The layers stay hidden if overlays or this actor's marker are hidden; the hero's are
        // shown regardless.
        if ((!WorldState::OverlaysHidden && !actor->MarkerHidden) || actor->IsHero == 1) SetLayersShown(*actor, true);
        EffectRequest strike;
        // The follow kind serves as both kind and effect code, so the strike is a new request
        // aimed at the same cell with no target id.
        strike.Kind = strike.EffectCode = Request.FollowKind;
        strike.SourceId = Request.SourceId;
        strike.CellX = Request.CellX;
        strike.CellY = Request.CellY;
        actor->QueueAttack(strike);
    }
}

void MoveAndStrikeEffect::Release() {
    engine::Debug::Log(std::string(ReleaseLogText) + std::to_string(Request.Kind));
}
