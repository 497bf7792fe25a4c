/*
 * Runs a scene actor as a queue of action requests played out in ticks. The queueing methods fill
 * the current request or append to the pending ones, and call RunNextAction at once if the actor
 * is idle. StepIfDue paces Step, which moves the pixel position, advances the body and calls
 * RunNextAction when the body's sequence has ended. RunNextAction turns the current request into
 * animation, tick interval and ActionState, then pulls the next request forward. Health, status
 * and selection methods read or change the same state and sprite parts, and Release resets them
 * for another use.
 */
#include "scene/ActorObject.h"
#include "scene/SceneEvents.h"
#include "scene/SheetSprites.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/render/QuadRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "scene/EntityAction.h"
#include "scene/FloatingText.h"
#include "scene/SceneController.h"
#include "core/SoundCues.h"

namespace {

// Null is accepted, so callers can pass parts that have not been made. The state is compared
// first, so repeated calls with the same value do not reach SetActive.
void SetObjectActive(engine::Component* component, bool active) {
    if (!component) return;
    if (engine::GameObject* object = component->gameObject(); object && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

bool IsActive(engine::Component* component) {
    return component && component->gameObject() && component->gameObject()->activeSelf();
}

}  // namespace

ActorObject::ActorObject() = default;
ActorObject::~ActorObject() = default;

void ActorObject::Awake() {
    Body.TintTarget = this;
    // The lambda reads Suspended when it is called, not when it is set, so a later change takes
    // effect without setting it again.
    Body.SkipDraw = [this] { return Suspended; };
}

// ---- Requests

ActionRequest& ActorObject::NextRequest() {
    // The caller must set RequestKind, or the slot still counts as empty. The reference may point
    // into the pending vector, so it must not be kept past the next change of the queue.
    if (CurrentRequest.RequestKind == ActionRequest::None) return CurrentRequest;
    PendingRequests.emplace_back();
    return PendingRequests.back();
}

void ActorObject::TakeNextRequest() {
    // An occupied current slot is left alone, so calling this twice cannot lose a request. Pending
    // ones leave in the order they came.
    if (CurrentRequest.RequestKind != ActionRequest::None) return;
    if (PendingRequests.empty()) return;
    CurrentRequest = PendingRequests.front();
    PendingRequests.erase(PendingRequests.begin());
}

void ActorObject::ClearCurrentRequest(int32_t direction) {
    CurrentRequest = ActionRequest{};
    CurrentRequest.Direction = direction;
}

// The request is filled in completely before RunNextAction, which reads it at once. If the actor
// is busy it waits until Step finds the running sequence ended.
void ActorObject::QueueStep(int32_t direction, int32_t x, int32_t y) {
    ActionRequest& r = NextRequest();
    r.RequestKind = ActionRequest::StepKind;
    r.Direction = direction;
    r.X = x;
    r.Y = y;
    if (ActionState == Idle) RunNextAction();
}

void ActorObject::QueueRunStep(int32_t direction, int32_t x, int32_t y) {
    ActionRequest& r = NextRequest();
    r.RequestKind = ActionRequest::RunKind;
    r.Direction = direction;
    r.X = x;
    r.Y = y;
    if (ActionState == Idle) RunNextAction();
}

void ActorObject::QueueAttack(const EffectRequest& request) {
    ActionRequest& r = NextRequest();
    r.RequestKind = ActionRequest::AttackKind;
    r.Effect = request;
    // Without this flag RunNextAction would play the attack animation but create no effect action
    // and leave the skill id at 0.
    r.HasEffect = true;
    if (ActionState == Idle) RunNextAction();
}

void ActorObject::QueueCast(const EffectRequest& request) {
    ActionRequest& r = NextRequest();
    r.RequestKind = ActionRequest::CastKind;
    r.Effect = request;
    r.HasEffect = true;
    if (ActionState == Idle) RunNextAction();
}

// Death takes its place in the queue: requests already waiting are played before it.
void ActorObject::QueueDeath() {
    NextRequest().RequestKind = ActionRequest::DieKind;
    if (ActionState == Idle) RunNextAction();
}

void ActorObject::QueueFace(int32_t direction) {
    ActionRequest& r = NextRequest();
    r.RequestKind = ActionRequest::TurnKind;
    r.Direction = direction;
    if (ActionState == Idle) RunNextAction();
}

// Restarts a queue that no tick would advance. A dead actor is passed over unless the caller asks
// for it.
void ActorObject::Kick(bool evenWhenDead) {
    if (ActionState == Idle || (evenWhenDead && ActionState == Dead)) RunNextAction();
}

// ---- Movement and the per-tick step

void ActorObject::SetCell(int32_t x, int32_t y) { DisplayPixesObject::SetCell(x, y); }

void ActorObject::StartStep(int32_t ticks, int32_t x, int32_t y) {
    // A step still under way is completed by jumping to its target, so the new one starts from a
    // whole cell. -1 means that no step is running.
    if (StepTicksLeft >= 0) {
        SetCell(StepTargetX, StepTargetY);
        StepTicksLeft = -1;
    }
    StepTicksTotal = StepTicksLeft = ticks;
    StepTargetX = x;
    StepTargetY = y;
}

bool ActorObject::StepIfDue(int32_t now) {
    // Zero stands for no tick planned yet, so the first call is due at once.
    if (NextTickTime == 0) NextTickTime = now;
    if (now < NextTickTime) return false;
    // The next tick is counted from the planned time, not from `now`, so late calls catch up one
    // step at a time. With a plan of 1000, an interval of 50 and `now` at 1120, three calls step
    // and the fourth returns false.
    NextTickTime += TickInterval;
    Step();
    return true;
}

bool ActorObject::BodySequenceEnded() {
    if (Body.Finished) return true;
    // A body without frames for its action never finishes its sequence; the request ends with its
    // movement instead, so that the queue behind it still runs.
    std::shared_ptr<FrameSheetHandle> body = Body.BodyHandle();
    // The dead are left out, or a body without frames would start RunNextAction on every tick
    // after its death.
    return (!body || body->StepCount < 1) && StepTicksLeft < 0 && ActionState != Dead;
}

void ActorObject::Step() {
    if (StepTicksLeft > 0) {
        --StepTicksLeft;
        if (StepTicksLeft <= 0) {
            // The cell changes on the last tick alone; until then it is the origin of the
            // interpolation. The pixel position is set from the target cell, so no rounding
            // remains.
            CellX = StepTargetX;
            CellY = StepTargetY;
            PixelX = CellWidth * StepTargetX;
            PixelY = CellHeight * StepTargetY;
            StepTicksLeft = -1;
        } else if (StepTicksTotal > 0) {
            const int32_t elapsed = StepTicksTotal - StepTicksLeft;
            // Multiplies before dividing, because elapsed / StepTicksTotal would be 0 in integers.
            // After 3 of 12 ticks the actor stands a quarter of the way to the target.
            PixelX = CellWidth * CellX + (CellWidth * StepTargetX - CellWidth * CellX) * elapsed / StepTicksTotal;
            PixelY = CellHeight * CellY + (CellHeight * StepTargetY - CellHeight * CellY) * elapsed / StepTicksTotal;
        }
    }
    // The body advances after the movement, so a step that lands on this tick already counts as
    // ended in the test below.
    Body.AdvanceStep();
    if (BodySequenceEnded()) RunNextAction();
    // Runs backwards so that an erase does not shift entries still to be visited. The shared
    // pointer copy keeps an action alive while its own tick detaches it.
    for (size_t i = AttachedActions.size(); i-- > 0;) {
        if (i >= AttachedActions.size()) continue;  // an action's tick may detach others
        std::shared_ptr<EntityAction> action = AttachedActions[i];
        if (action && action->IsRunning()) {
            action->Tick();
        } else {
            AttachedActions.erase(AttachedActions.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Parts 0 and 1 are returned as they are; a missing higher part is made on first use if
// LayerPartsOnUse allows it. The made flag limits this to one attempt, so a part that is destroyed
// later is not made again.
tk2dBaseSprite* ActorObject::LayerPart(size_t i) {
    if (i >= Parts.size()) return nullptr;
    if (!Parts[i] && LayerPartsOnUse && i >= 2 && !layerPartMade_[i]) {
        layerPartMade_[i] = true;
        engine::Ref<engine::GameObject> part = engine::GameObject::Create("Part" + std::to_string(i));
        part->transform()->SetParent(transform(), false);
        // Where the prefab put the layers: after the body and the layers made before, ahead of the name.
        int at = 2;
        // Counts the layers that exist below this one: with part 2 made and part 3 not, part 4
        // goes to sibling index 3.
        for (size_t j = 2; j < i; ++j) at += Parts[j] ? 1 : 0;
        part->transform()->SetSiblingIndex(at);
        Parts[i] = part->AddComponent<tk2dSprite>();
        part->SetActive(false);
    }
    return Parts[i].get();
}

UISlider* ActorObject::HealthBarPart() {
    // Made once, on first need, so an actor that never shows a bar carries no objects for it. It
    // starts inactive; SetHealth switches it on.
    if (!HealthBar && HealthBarOnUse && !healthBarMade_) {
        healthBarMade_ = true;
        constexpr float BarWidth = 113;
        auto child = [](engine::Transform* parent, const char* name, engine::Vector3 at) {
            engine::Ref<engine::GameObject> made = engine::GameObject::Create(name);
            made->transform()->SetParent(parent, false);
            made->transform()->SetLocalPosition(at);
            return made;
        };
        engine::Ref<engine::GameObject> bar = child(transform(), std::string(HealthBarName).c_str(), {4, 28, -0.01f});
        bar->SetActive(false);
        // Where the prefab had it: right after the name.
        if (UILabel* name = NameLabel.get(); name && name->transform()->parentPointer() == transform())
            bar->transform()->SetSiblingIndex(name->transform()->GetSiblingIndex() + 1);
        // A dark groove behind the fill shows how much is missing.
        engine::Ref<engine::GameObject> groove = child(bar->transform(), "Groove", {0, 0, 0.001f});
        engine::Ref<engine::QuadRenderer> back = groove->AddComponent<engine::QuadRenderer>();
        // With the pivot on the left edge, the groove and the fill extend to the right from the
        // bar's origin and their left ends stay together.
        back->pivot = {0, 0.5f};
        back->color = {0.1f, 0.1f, 0.1f, 0.8f};
        groove->transform()->SetLocalScale({BarWidth, 5, 1});
        engine::Ref<engine::GameObject> fill = child(bar->transform(), "Fill", {0, 0, 0});
        engine::Ref<engine::QuadRenderer> quad = fill->AddComponent<engine::QuadRenderer>();
        quad->pivot = {0, 0.5f};
        quad->color = {0.85f, 0.1f, 0.1f, 1};
        // The layout puts the bar's left end at x -32.44: this width centres it over the body (x 24).
        fill->transform()->SetLocalScale({BarWidth, 5, 1});
        HealthBar = bar->AddComponent<UISlider>();
        HealthBar->foreground = fill->transform();
        HealthBar->SetFullSize({BarWidth, 5});
        OverlayParts[1] = HealthBar;
    }
    return HealthBar.get();
}

void ActorObject::SetMountPartShown(bool shown) {
    // Showing may create the part, while hiding takes what is there and creates nothing. The mount
    // also stays hidden while the body's own part is inactive.
    SetObjectActive(shown ? LayerPart(4) : Parts[4].get(), shown && IsActive(Parts[1].get()));
}

void ActorObject::ShowIdle() {
    // The riding check is made again at this moment, so the pose follows a mount gained or lost
    // during the last action.
    if (CheckRiding()) {
        SetAnimation(RideIdleAnimation);
        SetMountPartShown(true);
    } else {
        SetAnimation(IdleAnimation);
        SetObjectActive(Parts[4].get(), false);
    }
}

void ActorObject::StopActing() {
    ActionState = Idle;
    ShowIdle();
}

void ActorObject::RunNextAction() {
    // Interval and skill id are reset at each start, so a speed bonus or skill of the last request
    // does not carry over to one that sets none.
    TickInterval = BaseTickInterval;
    CurrentSkillId = 0;
    TakeNextRequest();
    // A reference, not a copy: clearing or taking a request below changes what `r` shows.
    ActionRequest& r = CurrentRequest;

    if (ActionState == Dead && r.RequestKind != ActionRequest::None) {
        // The dead ignore requests until the scene revives them.
        ClearCurrentRequest(0);
        TakeNextRequest();
        return;
    }
    // Nothing is waiting. A dead actor stays dead and at most gets its idle pose back once; the
    // others fall back to Idle.
    if (r.RequestKind == ActionRequest::None) {
        switch (ActionState) {
            case Dead:
                TakeNextRequest();
                if (RestorePoseAfterDeath) {
                    ShowIdle();
                    RestorePoseAfterDeath = false;
                }
                return;
            case Attacking:
            case Casting:
            case Stepping:
            case Running:
                ShowIdle();
                break;
            default:
                if (Body.Action == 3) {
                    ShowIdle();
                } else {
                    Body.ResetAnimation();
                    if (ActionState == Idle) ShowIdle();
                }
                break;
        }
        ActionState = Idle;
        return;
    }
    if (r.Direction >= 0) {
        Body.SetDirection(r.Direction);
        // The direction is used up here. A negative one means the actor keeps facing the way it
        // does.
        r.Direction = -1;
    }
    const int32_t bonus = HasSpeedBonus ? SpeedBonus : 0;
    switch (r.RequestKind) {
        case ActionRequest::TurnKind:
            // A turn takes no ticks, so the request behind it runs in this same call. The clearing
            // must come first, or the call would meet the same turn again; with an empty queue it
            // ends in the branch without a request.
            ClearCurrentRequest();
            TakeNextRequest();
            RunNextAction();
            return;
        case ActionRequest::StepKind:
        case ActionRequest::StepKindB: {
            // The bonus shortens the time between ticks, not their number: with a base of 50 and a
            // bonus of 10, a walk of 12 ticks takes 480 instead of 600. Riding cuts the ticks to
            // 8.
            TickInterval = BaseTickInterval - bonus;
            int32_t ticks = 12;
            if (Kind == MonsterKind || Kind == CompanionKind) {
                SetAnimation(MonsterWalkAnimation);
            } else if (CheckRiding()) {
                SetAnimation(RideWalkAnimation);
                SetMountPartShown(true);
                ticks = 8;
            } else {
                SetAnimation(WalkAnimation);
                SetObjectActive(Parts[4].get(), false);
            }
            StepTicks = ticks;
            StartStep(ticks, r.X, r.Y);
            ActionState = Stepping;
            break;
        }
        case ActionRequest::RunKind:
            TickInterval = BaseTickInterval - bonus;
            // A run takes 16 ticks whether or not the actor rides, and is sped up by the same
            // bonus.
            StartStep(16, r.X, r.Y);
            SetAnimation(AltWalkPose ? MonsterWalkAnimation : WalkAnimation);
            if (CheckRiding()) SetMountPartShown(true);
            ActionState = Running;
            break;
        case ActionRequest::AttackKind:
        case ActionRequest::CastKind: {
            const bool attack = r.RequestKind == ActionRequest::AttackKind;
            if (IsMounted) {
                // Riding is blocked for any mounted actor that acts; the steps below are for the
                // hero, and only while its body still shows a riding pose. They must come before
                // SetAnimation replaces that pose.
                BlockRiding();
                // The hero gets off to act: the dismount effect and the server's note of it.
                if (IsHero == 1 && (Body.Action == RideIdleAnimation || Body.Action == RideWalkAnimation)) {
                    scene_events::PlayDismountEffect(Id);
                    SetObjectActive(Parts[4].get(), false);
                    SetObjectActive(RideHiddenPart.get(), true);
                    if (Alive) SendRideRequest(2);
                    if (Marker) SetObjectActive(Marker.get(), true);
                }
            }
            if (r.HasEffect) {
                CurrentSkillId = r.Effect.Kind;
                if (IsHero == 1) {
                    // The first argument asks whether this is a cast, hence the negation. Sounds
                    // are played for the hero's own actions, not for those of others.
                    const SoundCue cue = HeroSoundCue(!attack, CurrentSkillId, AppearanceCode);
                    if (cue.Player != 0) EmitSoundCue(cue, 1.0f);
                }
                // The action goes to the shared queue, not to AttachedActions. If the factory
                // makes none, the animation below still plays.
                if (std::shared_ptr<EntityAction> action = EntityActionFactory::Create(r.Effect)) {
                    if (WorldState::ActionQueue) WorldState::ActionQueue->Add(action);
                }
            }
            SetAnimation(attack || AltCastPose ? AttackAnimation : CastAnimation);
            ActionState = attack ? Attacking : Casting;
            break;
        }
        case ActionRequest::DieKind:
            SetAnimation(DeathAnimation);
            // Set before the monster branch, which changes the pose but not the state: a dead
            // monster shows the idle animation and still refuses requests and selection.
            ActionState = Dead;
            if (Kind == MonsterKind) {
                SetAnimation(IdleAnimation);
                SceneController* scene = OwnerScene.get();
                if (scene && scene->DeathEffectPrefab) {
                    engine::Ref<engine::GameObject> effect =
                        engine::Object::Instantiate(*scene->DeathEffectPrefab, scene->transform());
                    if (effect) {
                        // The effect hangs under the scene, not under the actor, so it gets the
                        // actor's position plus the offset of the body part.
                        engine::Vector3 at = transform()->localPosition();
                        if (tk2dBaseSprite* part = Parts[1].get()) {
                            const engine::Vector3 p = part->transform()->localPosition();
                            at.x += p.x;
                            at.y += p.y;
                        }
                        at.z = -9;
                        effect->transform()->SetLocalPosition(at);
                        effect->transform()->SetLocalScale({80, 80, 80});
                        if (auto marker = effect->GetComponent<ActorMarker>()) marker->Owner = this;
                        if (auto frames = effect->GetComponent<ActorFrameEffect>()) frames->Actor = this;
                    }
                }
            }
            break;
        default:
            if (ActionState != Idle) ShowIdle();
            ActionState = Idle;
            break;
    }
    // The request is given up as soon as it has started; from here on ActionState tells what is
    // playing. The next one moves into the current slot and waits there for the sequence to end.
    ClearCurrentRequest();
    TakeNextRequest();
}

// ---- Health and floating texts

void ActorObject::SetHealth(int32_t current, int32_t max) {
    HealthCurrent = current;
    HealthMax = max;
    // Takes the bar if there is one and does not create it, so an actor at full health needs none.
    UISlider* bar = HealthBar.get();
    // Assigns `bar` as well, so the code further down works with a bar that was made just now.
    const auto showBar = [&] { SetObjectActive(bar = HealthBarPart(), true); };
    const bool playerKind = Kind == OtherPlayerKind || Kind == HeroKind;
    bool barShown = false;
    if (AlwaysShowBars) {
        SetObjectActive(NameLabel.get(), true);
        showBar();
        SetObjectActive(HealthText.get(), !playerKind);
        barShown = true;
    } else if (current == max) {
        // At full health the actor shows no bar or numbers, and a monster hides its name too.
        // Equal values end here, so 0 of 0 never reaches the ratio.
        if (Kind == MonsterKind) SetObjectActive(NameLabel.get(), false);
        SetObjectActive(bar, false);
        SetObjectActive(HealthText.get(), false);
        RefreshOverlays();
        return;
    }
    if (max <= 0 || current <= 0) {
        // Comes after the AlwaysShowBars branch and overrides it: an actor without health shows no
        // bar even when selected.
        SetObjectActive(bar, false);
        SetObjectActive(HealthText.get(), false);
        barShown = false;
    }
    // The test on max keeps a zero maximum from being divided by.
    const float ratio = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    if (max > 0 && current > 0) {
        if (current < max) {
            showBar();
            SetObjectActive(HealthText.get(), Kind != OtherPlayerKind);
            barShown = true;
        } else if (IsHero == 0 && !AlwaysShowBars) {
            // Equal values without AlwaysShowBars have returned above, so this is the case of more
            // health than the maximum, such as 120 of 100. The hero goes on and gets a full bar
            // value through the clamp.
            SetObjectActive(bar, false);
            SetObjectActive(HealthText.get(), false);
            return;
        }
    }
    if (bar) {
        bar->SetValue(std::clamp(ratio, 0.0f, 1.0f));
        engine::Ref<engine::GameObject> barObject(bar->gameObject());
        // Looked up first, since this runs with each health change and the bar must be listed
        // once.
        if (std::find(BarObjects.begin(), BarObjects.end(), barObject) == BarObjects.end()) BarObjects.push_back(barObject);
    }
    HealthString = std::to_string(current) + std::string(HealthSeparator) + std::to_string(max);
    if (engine::GameObject* text = HealthText.get()) {
        // An existing text object is refilled; otherwise one is made on first need, for kinds
        // other than players. Its visibility comes from barShown, because it did not exist when
        // the lines above set the others.
        if (auto label = text->GetComponentInChildren<UILabel>()) label->SetText(HealthString);
    } else if (!playerKind && HealthTextPrefab) {
        HealthText = engine::Object::Instantiate(*HealthTextPrefab, transform());
        if (engine::GameObject* made = HealthText.get()) {
            made->SetName(std::string(HealthTextName));
            BarObjects.push_back(HealthText);
            made->transform()->SetLocalScale({16, 16, 1});
            if (auto label = made->GetComponentInChildren<UILabel>()) {
                label->SetEffectStyle(UILabel::Effect::Outline);
                label->SetEffectDistance({2, 2});
                label->SetText(HealthString);
            }
            made->SetActive(barShown);
        }
    }
    // Follows the creation above, so a monster hurt for the first time gets its name together with
    // the numbers.
    if (Kind == MonsterKind && HealthText && HealthText->activeSelf()) SetObjectActive(NameLabel.get(), true);
    if (playerKind && HealthText && HealthText->activeSelf()) HealthText->SetActive(false);
    RefreshOverlays();
}

// Makes room for one more entry, so a caller that trims and then adds stays within the limit: at a
// limit of 5, five live texts become four. Both lists share their indexes and are erased at the
// same place. The limit must be at least 1, or an empty list would be indexed.
void ActorObject::Trim(std::vector<engine::Ref<engine::GameObject>>& list, std::vector<int32_t>& ages, size_t limit) {
    // Destroyed ones leave first; then one of the two oldest, chosen at random.
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i]) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < ages.size()) ages.erase(ages.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (list.size() < limit) return;
    const size_t victim = static_cast<size_t>(engine::Random::Range(0, std::min<int>(2, static_cast<int>(list.size()))));
    engine::Object::Destroy(list[victim].get());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(victim));
    if (victim < ages.size()) ages.erase(ages.begin() + static_cast<std::ptrdiff_t>(victim));
}

engine::Ref<engine::GameObject> ActorObject::SpawnText(const std::shared_ptr<engine::Prefab>& prefab,
                                                       engine::Transform* parent, engine::Vector3 position, int mode,
                                                       int lane, const std::string& text) {
    // Returns null without a prefab or an instance, and the callers then record nothing, which
    // keeps texts and ages in step.
    if (!prefab) return nullptr;
    engine::Ref<engine::GameObject> made = engine::Object::Instantiate(*prefab, parent);
    if (!made) return nullptr;
    made->transform()->SetLocalPosition(position);
    made->transform()->SetLocalScale({0.1f, 0.1f, 1});
    engine::Ref<FloatingText> motion = made->GetComponent<FloatingText>();
    // A prefab that brings its own motion component keeps it; another gets one added.
    if (!motion) motion = made->AddComponent<FloatingText>();
    motion->Mode = mode;
    motion->Lane = lane;
    motion->SetText(text);
    return made;
}

void ActorObject::ShowHealNumber(int32_t value) {
    if (value <= 0) return;
    Trim(EffectTexts, EffectTextAges, MaxFloatingTexts);
    // The text is a child of the actor and moves along with it, so its position is a plain offset.
    if (auto made = SpawnText(HealPrefab, transform(), {26.59f, 1, -40}, 0, 0, std::string(HealPrefix) + std::to_string(value))) {
        EffectTexts.push_back(made);
        EffectTextAges.push_back(0);
    }
}

void ActorObject::ShowFloatingEffect(int32_t value) {
    if (value < 1 || !EffectTextPrefab) return;
    engine::GameObject* root = GameGlobals::WorldRoot.get();
    Trim(EffectTexts, EffectTextAges, MaxFloatingTexts);
    const engine::Vector3 at = transform()->localPosition();
    // The parent is the world root, so the actor's position is added in; the text stays behind
    // where it appeared when the actor walks on.
    const engine::Vector3 place{at.x + 26.59f, at.y + 1, at.z - 40};
    const std::string text = std::string(EffectPrefix) + std::to_string(value);
    engine::Transform* parent = root ? root->transform() : nullptr;
    // A factory, if set, replaces SpawnText, though the prefab must exist in both cases. Heal and
    // effect texts share one list and so one limit.
    if (auto made = EffectTextFactory ? EffectTextFactory(parent, place, text) : SpawnText(EffectTextPrefab, parent, place, 2, 0, text)) {
        EffectTexts.push_back(made);
        EffectTextAges.push_back(0);
    }
}

void ActorObject::EmitSoundCue(const SoundCue& cue, float volume) {
    if (PlaySoundCue)
        PlaySoundCue(cue, volume);
    else
        sound_cues::Play(sound_cues::PlayerForCue(cue.Player), cue.Id, volume);
}

// Attacks without an entry return an empty cue, while casts without one fall back to {'A', 2000}.
// The appearance matters for attack 102 alone.
SoundCue ActorObject::HeroSoundCue(bool cast, int32_t skill, int32_t appearance) {
    if (!cast) {
        switch (skill) {
            case 100: return {'C', 1201};
            case 102:
                if (appearance == 200) return {'E', 1111};
                if (appearance == 201) return {'E', 1112};
                return {};
            case 103: return {'A', 1132};
            case 104: return {'A', 56};
            case 106: return {'A', 2003};
            default: return {};
        }
    }
    switch (skill) {
        case 401: case 408: case 504: return {'A', 10108};
        case 405: return {'A', 10105};
        case 406: return {'A', 10106};
        case 409: case 503: case 514: return {'A', 10214};
        case 410: return {'A', 10110};
        case 411: case 900: case 902: return {'A', 10111};
        case 412: return {'A', 10112};
        case 414: return {'A', 10114};
        case 501: case 512: return {'A', 10212};
        case 506: case 507: return {'A', 10206};
        case 508: case 509: return {'A', 10208};
        case 901: return {'A', 2003};
        default: return {'A', 2000};
    }
}

int32_t ActorObject::DamageLane(int32_t direction, bool flag) {
    // Directions facing each other get swapped lanes, and the flag swaps the two lanes of a pair:
    // 2 gives lane 1, or 0 with the flag, while 6 gives 0, or 1 with the flag.
    if (direction == 0) return flag ? 3 : 2;
    if (direction >= 1 && direction <= 3) return flag ? 0 : 1;
    if (direction == 4) return flag ? 2 : 3;
    return flag ? 1 : 0;
}

void ActorObject::ShowDamageNumber(int32_t value, uint32_t attackerId, bool flag, int32_t kind) {
    // Damage comes as a negative number and is shown with its sign, so a hit of -35 reads "-35".
    // Zero and positive values show nothing.
    if (value >= 0) return;
    DisplayPixesObject* hero = WorldState::Hero.get();
    const bool heroAttacks = hero && hero->Id == attackerId;
    std::shared_ptr<engine::Prefab> prefab = DamagePrefab;
    if (kind == 701 && heroAttacks) {
        prefab = HeroHitPrefabA;
    } else if (kind == 711 && heroAttacks) {
        prefab = HeroHitPrefabB;
    } else {
        // Hits of these kinds by someone other than the hero use the plain prefab, and the reset
        // also keeps them from the marking and scaling below.
        kind = 0;
    }
    if (!prefab) return;
    // The actor's own direction is the fallback. If the attacker is found and is an actor, its
    // facing picks the lane.
    int32_t direction = Body.Direction;
    if (std::shared_ptr<EntityRegistry> registry = WorldState::Registry) {
        if (auto* attacker = dynamic_cast<ActorObject*>(registry->FindById(attackerId))) direction = attacker->Body.Direction;
    }
    Trim(FloatingNumbers, FloatingNumberAges, MaxFloatingTexts);
    engine::GameObject* root = GameGlobals::WorldRoot.get();
    const engine::Vector3 at = transform()->localPosition();
    std::string text = std::to_string(value);
    if (kind == 703) text = std::string(CriticalPrefix) + text;
    if (kind == 704) text = std::string(MissText);
    engine::Ref<engine::GameObject> made = SpawnText(prefab, root ? root->transform() : nullptr,
                                                     {at.x + 26.59f, at.y + 1, at.z - 50}, 1, DamageLane(direction, flag), text);
    if (!made) return;
    if (kind == 704) {
        if (auto label = made->GetComponentInChildren<UILabel>()) label->SetColor({0.8f, 0.8f, 0.8f, 1});
    }
    if (kind == 711) {
        if (auto motion = made->GetComponent<FloatingText>()) motion->Marked = true;
        made->transform()->SetLocalScale({20, 20, 1});
    }
    FloatingNumbers.push_back(made);
    FloatingNumberAges.push_back(0);
}

void ActorObject::SetCompanion(engine::GameObject* companion, bool flag) {
    if (companion) {
        CompanionObject = companion;
        HasCompanion = flag;
    } else {
        // Without an object the flag is dropped whatever the caller passed.
        CompanionObject = nullptr;
        HasCompanion = false;
    }
}

void ActorObject::RefreshLabelBounds(int32_t value) {
    // Repairs the pair in both directions: a lowered flag drops the reference, and a reference
    // that is empty lowers the flag.
    if (!HasCompanion) CompanionObject = nullptr;
    if (!CompanionObject) HasCompanion = false;
    for (int32_t& age : FloatingNumberAges) {
        // Ages stop at 25 and do not grow without bound for texts that stay in the list.
        if (age < 25) ++age;
    }
    for (int32_t& age : EffectTextAges) {
        if (age < 25) ++age;
    }
    DisplayPixesObject::RefreshLabelBounds(value);
}

// ---- Status, appearance, selection

void ActorObject::SetStatus(int32_t type, int32_t value) {
    Body.SetLayerId(type, value);
    if (type == 3) {
        // Type 3 carries the mount, and a value above 0 means mounted. Idle and walk poses are
        // exchanged for their riding forms and back; another pose, such as an attack, is left to
        // finish.
        IsMounted = value > 0;
        RideEnabled = IsMounted;  // an actor with a mount rides when the riding check allows
        if (IsMounted) {
            SetObjectActive(RideHiddenPart.get(), false);
            if (Body.Action == IdleAnimation) Body.SetAction(RideIdleAnimation);
            if (Body.Action == WalkAnimation) Body.SetAction(RideWalkAnimation);
        } else {
            if (Kind == OtherPlayerKind || IsHero == 1) SetObjectActive(RideHiddenPart.get(), true);
            if (Body.Action == RideIdleAnimation) Body.SetAction(IdleAnimation);
            if (Body.Action == RideWalkAnimation) Body.SetAction(WalkAnimation);
            SetObjectActive(Parts[4].get(), false);
        }
    } else if (type == 0) {
        // Values outside both ranges, such as 0 or 1000, leave the class as it was.
        if (value >= 1 && value <= 999) AppearanceClass = 1;
        if (value >= 1001 && value <= 1999) AppearanceClass = 2;
    }
}

int32_t ActorObject::RenderMode() const {
    const bool covered = CellCover != 0;
    // The flags are ranked C, B, A: with A and C set, C decides. The cover of the cell then picks
    // one of two modes, for example 12 instead of 2 for A.
    if (RenderFlagC) return covered ? 16 : 6;
    if (RenderFlagB) return covered ? 15 : 5;
    if (RenderFlagA) return covered ? 12 : 2;
    return covered ? 15 : 0;
}

void ActorObject::UpdatePosition() {
    // Reset first, so an actor counts as uncovered while the scene or its marked map is not ready.
    CellCover = 0;
    if (WorldState::SceneReady && WorldState::MapMarked) CellCover = WorldState::MapMarked->At(CellX, CellY, 0);
    for (int32_t layer = ActorSprite::WeaponLayer; layer < ActorSprite::LayerCount; ++layer) {
        // Layer n is drawn by part n + 1, as part 1 is the body. The parts are made before Draw,
        // which receives the list as it stands.
        if (Body.LayerIds[static_cast<size_t>(layer)] > 0) LayerPart(static_cast<size_t>(layer) + 1);
    }
    Body.Draw(RenderMode(), {Parts[1], Parts[2], Parts[3], Parts[4]}, Kind);
    for (const auto& action : AttachedActions) {
        // Attached actions follow after the body has been drawn at its new place and before the
        // base class updates its position.
        if (action && action->IsRunning()) action->Follow(*this);
    }
    DisplayPixesObject::UpdatePosition();
}

bool ActorObject::CanBeSelected(bool, bool restrict) {
    if (ActionState == Dead) return false;
    // Under the restriction monsters and other players are refused. Companions and the dead are
    // refused in either case.
    if (restrict && (Kind == MonsterKind || Kind == OtherPlayerKind)) return false;
    if (Kind == CompanionKind) return false;
    return !Unselectable;
}

bool ActorObject::HitTest(int32_t x, int32_t y) {
    if (ActionState == Dead) return false;
    (void)y;
    // The point is made relative to the actor's pixel column before the body's frame is asked.
    return Body.HitFrame(x - PixelX);
}

void ActorObject::AttachRegistry(const std::shared_ptr<EntityRegistry>& owner) {
    Body.Bind(WorldState::SheetCache);
    DisplayPixesObject::AttachRegistry(owner);
}

void ActorObject::ResetAppearance() {
    // Clears the flags that RenderMode reads, lifts the suspension and removes the aura, then
    // shows the body part again.
    RenderFlagA = RenderFlagB = RenderFlagC = false;
    Suspended = false;
    StatusGroup0 = StatusGroup1 = StatusGroup5 = StatusGroup20A = StatusGroup20B = false;
    if (engine::GameObject* aura = AuraObject.get()) engine::Object::Destroy(aura);
    AuraObject = nullptr;
    SetObjectActive(Parts[1].get(), true);
}

void ActorObject::Prepare() {
    ActionState = Idle;
    ListedAsActor = true;
    ListedAsAnimated = true;
    if (UILabel* label = NameLabel.get()) {
        // A monster starts with its name hidden, since SetHealth shows it once the monster is
        // hurt.
        SetObjectActive(label, Kind != MonsterKind);
        if (Kind == MonsterKind) {
            engine::Vector3 p = label->transform()->localPosition();
            p.y = 97;
            label->transform()->SetLocalPosition(p);
        }
    }
    Body.TintTarget = this;
    Body.SkipDraw = [this] { return Suspended; };
    SetAnimation(IdleAnimation);
    if (tk2dBaseSprite* part = Parts[1].get()) part->SetColor(engine::Color::white());
}

void ActorObject::AttachAction(std::shared_ptr<EntityAction> action) {
    // An action listed twice would be ticked twice in a step, so a second attach is ignored.
    if (action && std::find(AttachedActions.begin(), AttachedActions.end(), action) == AttachedActions.end()) {
        AttachedActions.push_back(std::move(action));
    }
}

void ActorObject::DetachAction(const std::shared_ptr<EntityAction>& action) { std::erase(AttachedActions, action); }

void ActorObject::SetHighlight(bool on) {
    // Adds 64/255 to each colour channel and stops at 1: 0.5 becomes about 0.75, and 0.9 becomes
    // 1. Alpha is kept.
    const float v = on ? 64.0f / 255.0f : 0.0f;
    for (size_t i = 1; i <= 2; ++i) {
        if (tk2dBaseSprite* part = Parts[i].get()) {
            engine::Color c = part->color();
            part->SetColor({std::min(1.0f, c.r + v), std::min(1.0f, c.g + v), std::min(1.0f, c.b + v), c.a});
        }
    }
}

void ActorObject::Release(bool destroy) {
    Body.Release();
    // Destruction hands over to the base class and returns; the rest prepares the object for
    // another use, so a field added to the class may need its reset below.
    if (destroy) {
        OverlayEffects.clear();
        AttachedActions.clear();
        DisplayPixesObject::Release(true);
        return;
    }
    PendingRequests.clear();
    CurrentRequest = ActionRequest{};
    StepTicksLeft = -1;
    StepTargetX = StepTargetY = 0;
    ActionState = Idle;
    // Back to unset, so the next use starts from its own clock and does not run the ticks of the
    // time between.
    NextTickTime = 0;
    engine::GameObject* shared = WorldState::ActorShared.get();
    tk2dSpriteCollection* empty = shared ? shared->GetComponent<tk2dSpriteCollection>().get() : nullptr;
    for (auto& part : Parts) {
        if (tk2dBaseSprite* sprite = part.get()) {
            if (empty) {
                // The sprites are switched to the empty one before they are hidden, so the next
                // use does not begin with a frame of the last.
                sprite->SetCollection(empty);
                sprite->SetSpriteByName(EmptySprite);
            }
            SetObjectActive(sprite, false);
        }
    }
    if (engine::Component* marker = Marker.get()) engine::Object::Destroy(marker->gameObject());
    Marker = nullptr;
    MarkerHidden = false;
    Unselectable = false;
    AuraRequested = false;
    HasSpeedBonus = AltWalkPose = AltCastPose = PoseFlagC = PoseFlagD = false;
    CompanionOwned = false;
    OwnedByPlayer = 0;
    // A selected actor that leaves is not un-selected; its object's next life starts unselected.
    AlwaysShowBars = false;
    AttachedActions.clear();
    for (auto& [name, effect] : OverlayEffects) {
        if (engine::GameObject* object = effect.get()) engine::Object::Destroy(object);
    }
    OverlayEffects.clear();
    if (engine::GameObject* text = HealthText.get()) {
        // Taken out of the bar list first, while HealthText still refers to the object to be found
        // there.
        std::erase(BarObjects, HealthText);
        engine::Object::Destroy(text);
    }
    HealthText = nullptr;
    SetObjectActive(HealthBar.get(), false);
    if (UILabel* label = NameLabel.get()) label->SetText("");
    Registry.reset();
}
