/*
 * Applies queued scene messages about movement, health, actions, fights, looks and tasks to the
 * displayed entities. Handle picks a handler by message kind, and the handler looks up its actor
 * and record by id and gives up quietly when one it needs is gone. Actions become an EffectRequest
 * that goes either to the caster's own queue or, through EntityActionFactory, to
 * WorldState::ActionQueue. Target selection, automatic play and automatic walking are flags in
 * WorldState that several handlers read and change, so their meaning must stay the same across
 * them. HandleLocal serves direction input. The interface is reached through the hooks of Seams
 * and Tasks, which may be unset and are tested before use.
 */
#include "scene/SceneEvents.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "scene/CharacterValues.h"
#include "scene/EntityAction.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "scene/SceneEventKeys.h"
#include "scene/SheetCollections.h"
#include "scene/StatusEffects.h"
#include "core/SoundCues.h"
#include "scene/WorldLookup.h"

namespace scene_events {
namespace {

namespace keys = scene_keys;

using session_view::Session;
using session_view::CurrentMap;
using session_view::Player;
using session_view::FindCharacter;

// False while there is no player record, so callers need no null test of their own before
// comparing ids.
bool IsPlayerId(uint32_t id) {
    std::shared_ptr<InterPlayer> player = Player();
    return player && player->Id.Get() == id;
}
// Ids are unsigned 32-bit values: the cast keeps the low 32 bits, so an id held as -1 comes back
// as 4294967295 and compares equal to the unsigned id of an entity.
uint32_t Unsigned(const KeyedTable& t, std::string_view key) { return static_cast<uint32_t>(t.Get(key).AsInteger()); }
int32_t Int(const KeyedTable& t, std::string_view key) { return static_cast<int32_t>(t.Get(key).AsInteger()); }

void PostToUi(int32_t kind, Value data = {}, int32_t param = -1) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, std::move(data), param));
}
// The scene's sound players are reached by name: 3001 the action player, 150-153 the effect player,
// the others the scene player.
void PlaySound(int32_t id, float volume) { sound_cues::Play(sound_cues::PlayerForSceneSound(id), id, volume); }
// The factory may give no action for a request, and the world may have no queue; in both cases the
// request is dropped.
void AddAction(const EffectRequest& request) {
    std::shared_ptr<EntityAction> action = EntityActionFactory::Create(request);
    if (action && WorldState::ActionQueue) WorldState::ActionQueue->Add(std::move(action));
}
// True only while a riding animation is playing. The fight handlers test it together with
// IsMounted before they play the dismount effect.
bool RidingAnimation(const ActorObject& actor) {
    return actor.Body.Action == ActorObject::RideIdleAnimation || actor.Body.Action == ActorObject::RideWalkAnimation;
}
void ShowStatusObject(ActorObject& actor) {
    if (engine::GameObject* status = actor.StatusObject.get()) status->SetActive(true);
}

// One reader serves both action messages; the key set tells it where each value lies. Direction
// and FollowKind are not in these payloads and keep the defaults of EffectRequest.
EffectRequest ActionRequestFrom(const KeyedTable& t, const keys::ActionKeys& k) {
    EffectRequest request;
    request.Kind = Int(t, k.SkillId);
    request.Text = t.GetText(k.Text);
    request.CellX = Int(t, k.X);
    request.CellY = Int(t, k.Y);
    request.TargetId = Unsigned(t, k.TargetId);
    request.SourceId = Unsigned(t, k.Caster);
    request.EffectCode = Int(t, k.Value);
    return request;
}

// Sorts a request into the caster's cast or attack queue by its kind: 400 and above are casts,
// except 901, which is an attack like the kinds below 400. Kind 105 is queued nowhere here. For
// example 406 is cast, 106 is an attack.
void QueueAction(ActorObject& caster, const EffectRequest& request) {
    // Kind 412 is queued once: OnActionWithGains sets AuraRequested after queueing it, and further
    // requests end here while the flag stands.
    if (request.Kind == 412 && caster.AuraRequested) return;
    if (request.Kind >= 400 && request.Kind != 901) {
        caster.QueueCast(request);
    } else if (request.Kind != 105) {
        caster.QueueAttack(request);
    }
}

// After a level-up: the bag's usable goods that the player's level and profession now allow.
void SuggestUsableGoods(InterPlayer& player) {
    // Without a session, its templates or a listener there is nothing to report, so the bag's lock
    // is not even taken.
    std::shared_ptr<GameSession> session = Session();
    std::shared_ptr<GoodsTemplateTable> templates = session ? session->GetGoodsTemplates() : nullptr;
    if (!templates || !Seams().SuggestGoods) return;
    const int32_t level = player.Level.Get();
    const int32_t profession = player.PlayerClassCode.Get();
    const int32_t grade = keys::Grade(player);
    std::vector<std::pair<int32_t, int32_t>> found;  // goods id, bag position
    {
        // The bag's lock is taken first and the templates' lock inside it, for one lookup at a
        // time. Code that needs both must take them in this order, or two threads could wait for
        // each other.
        std::lock_guard lock(player.Monitor());
        for (const auto& [position, item] : player.BagItems) {
            if (!item) continue;
            const int32_t goods = item->GoodsId.Get();
            // Only four families of goods go on. The division selects the ids 120000 to 129999,
            // since 129999 / 10000 is 12 and 130000 / 10000 is 13.
            if (!InterGoodsTemplate::IsItemId(goods) && !InterGoodsTemplate::IsIdFrom310001(goods) &&
                goods / 10000 != 12 && !InterGoodsTemplate::IsRegisteredId(goods)) {
                continue;
            }
            std::shared_ptr<InterGoodsTemplate> definition;
            {
                std::lock_guard templatesLock(templates->Monitor());
                // The shared pointer keeps the definition alive after the templates' lock is
                // released, so the checks below can read it outside that lock.
                definition = templates->Get(goods);
            }
            if (!definition || level < definition->LevelRequirement.Get()) continue;
            const int32_t needs = definition->ClassRequirement.Get();
            // A class requirement of 0 fits every profession.
            if (needs != 0 && needs != profession) continue;
            if (InterGoodsTemplate::IsIdFrom30001(goods)) {
                const int32_t use = keys::UseValue(*definition);
                // Goods of this family are split by grade at 1000. A use value of 500 fits grade
                // 200 only and 1500 fits the other grades only; 0 and exactly 1000 fit neither.
                const bool fits = grade == 200 ? (use != 0 && use < 1000) : use > 1000;
                if (!fits) continue;
            }
            found.emplace_back(goods, item->Position.Get());
        }
    }
    // The interface is told outside the bag's lock.
    for (const auto& [goods, position] : found) Seams().SuggestGoods(goods, position);
}

// ---- Steps, placements, turns, health

void OnEntityStep(const KeyedTable& t) {
    // The step is queued on the actor and not applied at once, unlike a placement, which sets the
    // cell directly.
    ActorObject* actor = FindActor(Unsigned(t, keys::EntityId));
    if (!actor) return;
    const int32_t x = Int(t, keys::CellX);
    const int32_t y = Int(t, keys::CellY);
    // Judged by the cell the step leads to, before the step is queued. Without a current map the
    // flag keeps its last value.
    if (std::shared_ptr<InterMapInfo> map = CurrentMap()) actor->Unselectable = map->IsNearAnyZone(x, y);
    actor->QueueStep(Int(t, keys::Direction), x, y);
}

// Uses FindEntity and not FindActor, so entities that are not actors can be placed too.
void OnEntityPlaced(const KeyedTable& t) {
    const uint32_t id = Unsigned(t, keys::EntityId);
    DisplayPixesObject* entity = FindEntity(id);
    if (!entity) return;
    entity->SetCell(Int(t, keys::CellX), Int(t, keys::CellY));
    // Raised after SetCell, so that listeners see the hero's new cell; other entities raise
    // nothing.
    if (PlayerActor* hero = Hero(); hero && hero->Id == id) MessageCallbackTable::RaiseLocalStateEvent();
}

// The payload's id is not read: the message is applied to the hero, whoever it names. The step
// target is set along with the direction.
void OnHeroFacing(const KeyedTable& t) {
    PlayerActor* hero = Hero();
    if (!hero) return;
    hero->Body.SetDirection(Int(t, keys::Direction));
    hero->StepTargetX = Int(t, keys::CellX);
    hero->StepTargetY = Int(t, keys::CellY);
}

// A turn to the direction the actor already has is dropped, which keeps needless entries out of
// its queue.
void OnEntityTurn(const KeyedTable& t) {
    ActorObject* actor = FindActor(Unsigned(t, keys::EntityId));
    const int32_t direction = Int(t, keys::Direction);
    if (actor && actor->Body.GetDirection() != direction) actor->QueueFace(direction);
}

void OnHealthChanged(const KeyedTable& t) {
    const uint32_t id = Unsigned(t, keys::HealthId);
    if (!WorldState::Registry) return;
    std::shared_ptr<InterCharacter> record = FindCharacter(id);
    // Both the record and the actor are needed; the actor is looked up only when the record
    // exists, so one null test covers the two.
    ActorObject* actor = record ? FindActor(id) : nullptr;
    if (!actor) return;
    // A maximum of 0 goes with a character that shows no health bar; OnEntityHit follows the same
    // rule.
    if (keys::BarOff(*record) > 0) {
        actor->SetHealth(0, 0);
    } else {
        actor->SetHealth(record->BarACurrent.Get(), record->BarAMax.Get());
    }
    // What follows, the heal number and the player's own bar, concerns only the player's
    // character.
    if (!IsPlayerId(id)) return;
    // The heal amount is optional. A missing one counts as 0, and only a positive one is shown as
    // a number.
    const int32_t extra = t.Contains(keys::HealthExtra) ? Int(t, keys::HealthExtra) : 0;
    if (extra > 0) actor->ShowHealNumber(extra);
    if (Seams().RefreshPlayerBar) Seams().RefreshPlayerBar();
    // The receive thread writes the record too: its fields are atomics, and the store goes through them.
    record->BarACurrent = Int(t, keys::Health);
}

// ---- Actions

void OnTargetedEffect(const KeyedTable& t) {
    const auto& k = keys::Targeted;
    EffectRequest request;
    request.Kind = Int(t, k.Skill);
    request.EffectCode = request.Kind;
    request.FollowKind = Int(t, k.Level);
    request.CellX = Int(t, k.X);
    request.CellY = Int(t, k.Y);
    request.Direction = Int(t, k.Extra);
    request.TargetId = Unsigned(t, k.Target);
    request.SourceId = Unsigned(t, k.Source);
    std::shared_ptr<EntityAction> action = EntityActionFactory::Create(request);
    // Tied to the kind alone, so the sound plays even when the factory gave no action.
    if (request.Kind == 105) PlaySound(3001, 1.0f);
    if (action && WorldState::ActionQueue) WorldState::ActionQueue->Add(std::move(action));
}

void OnActionResult(const KeyedTable& t) {
    // Only result 0 goes on, and of those only skills 106 and 406 post a cue to the interface;
    // other skills end without effect.
    if (!Hero() || Int(t, keys::Result) != 0) return;
    const int32_t skill = Int(t, keys::ResultSkill);
    if (skill == 106) PostToUi(CueKind, Value::Int32(106), 10);
    if (skill == 406) PostToUi(CueKind, Value::Int32(406), 3);
}

// ---- Alive flag and area banner

void OnAliveFlag(const Value& value) {
    std::shared_ptr<IntegerTable> table = value.AsIntTable();
    if (!table) return;
    const uint32_t id = static_cast<uint32_t>(table->Get(keys::AliveId));
    // The payload carries a dead flag while the entity holds the opposite, so 0 means alive.
    if (DisplayPixesObject* entity = FindEntity(id)) entity->Alive = table->Get(keys::DeadFlag) == 0;
}

void OnAreaBanner(const KeyedTable& t) {
    const std::string name = t.GetText(keys::BannerName);
    SceneController::StatusEffectName = name;
    // An id of 0 stands for no owner found. The lock covers only the search and is released before
    // the banner is attached. If two records share the name, the first one met in the map's order
    // wins.
    uint32_t owner = 0;
    if (std::shared_ptr<InterMapInfo> map = CurrentMap()) {
        std::lock_guard lock(map->Monitor());
        for (const auto& [key, record] : map->CharactersByKey) {
            if (record && record->Name.Get() == name) {
                owner = record->Id.Get();
                break;
            }
        }
    }
    if (owner) {
        AttachAreaBanner(owner);
    } else if (engine::GameObject* banner = SceneController::StatusEffectObject.get()) {
        // The reference is cleared together with the object, since AttachAreaBanner creates a new
        // banner only when it is empty.
        engine::Object::Destroy(banner);
        SceneController::StatusEffectObject = nullptr;
    }
}

void OnWalkCommand(const Value& value) {
    // Cleared before any check, so that a stale or incomplete command resets the flag as well.
    WorldState::WalkCommandSeen = false;
    std::shared_ptr<IntegerTable> t = value.AsIntTable();
    PlayerActor* hero = Hero();
    if (!t || !hero) return;
    const auto& k = keys::Walk;
    // All three expected values must be present, or the command cannot be matched against the hero
    // and is ignored. A command for cell (12, 8) facing 2 is also dropped when the hero stands at
    // (12, 7).
    if (!t->Contains(k.ExpectedX) || !t->Contains(k.ExpectedY) || !t->Contains(k.ExpectedDirection)) return;
    // A command for a position the hero has left is stale.
    if (hero->CellX != t->Get(k.ExpectedX) || hero->CellY != t->Get(k.ExpectedY) ||
        hero->Body.GetDirection() != t->Get(k.ExpectedDirection)) {
        return;
    }
    if (t->Contains(k.TargetX) && t->Contains(k.TargetY)) hero->WalkToWithMode(t->Get(k.TargetX), t->Get(k.TargetY), 0);
}

uint32_t IdOf(const Value& value) { return static_cast<uint32_t>(value.AsInteger()); }

// Copies the changed record onto its actor: value, rank flags, four status looks and nameplate.
// The record is sought only when the actor exists, so the single test of the record also protects
// each use of the actor.
void OnLookChanged(const Value& value) {
    const uint32_t id = IdOf(value);
    ActorObject* actor = FindActor(id);
    std::shared_ptr<InterCharacter> record = actor ? FindCharacter(id) : nullptr;
    if (!record) return;
    actor->RecordValueA = character_values::ValueA(*record);
    // The rank is spread over two flags: 0 sets none, 1 the first, 2 both. Any other rank leaves
    // the flags as they were.
    switch (character_values::Rank(*record)) {
        case 0: actor->RankFlagA = actor->RankFlagB = false; break;
        case 1: actor->RankFlagA = true; actor->RankFlagB = false; break;
        case 2: actor->RankFlagA = actor->RankFlagB = true; break;
        default: break;
    }
    const auto looks = character_values::Looks(*record);
    for (int32_t type = 0; type < 4; ++type) actor->SetStatus(type, looks[static_cast<size_t>(type)]);
    // The text request goes out for other characters only, never for the hero.
    if (actor != Hero()) {
        if (std::shared_ptr<GameSession> session = Session()) session->SendCheckedTextRequest(actor->Name);
    }
    actor->RefreshSetEffectLater();
    status_effects::ShowStatusIcons(*actor);
    status_effects::ClearStatusIcons();
    WorldState::ApplyActorNameplate(record, actor);
    if (Seams().ClearBagCells) Seams().ClearBagCells();
}

void OnNameplateChanged(const Value& value) {
    const uint32_t id = IdOf(value);
    if (!WorldState::Registry) return;
    std::shared_ptr<InterCharacter> record = FindCharacter(id);
    if (!record) return;
    const int32_t kind = record->Kind.Get();
    // Only the hero's and other players' plates are refreshed by this message; other kinds are
    // left alone.
    if (kind != DisplayPixesObject::OtherPlayerKind && kind != DisplayPixesObject::HeroKind) return;
    if (ActorObject* actor = FindActor(id)) WorldState::ApplyActorNameplate(record, actor);
}

void OnPlayerModeChanged() {
    if (Seams().SetModeIndicator) {
        std::shared_ptr<InterPlayer> player = Player();
        // Without a player the mode is 0, for which ModeSecondSprite returns an empty name.
        const int32_t mode = player ? character_values::RelationMode(*player) : 0;
        Seams().SetModeIndicator(std::string(mode == 101 ? ModeFirstSpriteAlt : ModeFirstSprite), ModeSecondSprite(mode));
    }
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    if (!map) return;
    // The plates follow the new mode.
    std::lock_guard lock(map->Monitor());
    for (const auto& [key, record] : map->CharactersByKey) {
        if (!record) continue;
        if (ActorObject* actor = FindActor(record->Id.Get())) WorldState::ApplyActorNameplate(record, actor);
    }
}

// The payload is the character's record itself and not an id, so nothing is looked up in the
// current map.
void OnTaskMarker(const Value& value) {
    std::shared_ptr<InterCharacter> record = value.AsRecordOf<InterCharacter>();
    ActorObject* actor = record ? FindActor(record->Id.Get()) : nullptr;
    if (actor) SceneController::ShowTaskMarker(*actor, character_values::TaskMarker(*record));
}

// The target counts as chosen only when the hero has its HUD panel; the automatic attack is armed
// in either case.
void ArmAttack(PlayerActor& hero) {
    if (hero.HudPanel) WorldState::TargetChosen = true;
    WorldState::AutoFlagC = true;  // the automatic attack is armed
}

// Name, id and walking flag are dropped together. A leftover name or id would match a record again
// at the next arrival, because ArriveAt compares with both.
void ClearTaskTarget() {
    WorldState::ActionTargetName.clear();
    WorldState::SelectedId = 0;
    WorldState::AutoWalking = false;
}

// What the hero does on reaching the character of its automatic walk; true when the record decided.
bool ArriveAt(PlayerActor* hero, const InterCharacter& record) {
    const uint32_t id = record.Id.Get();
    const std::string name = record.Name.Get();
    const bool named = name == WorldState::ActionTargetName;
    // SelectedId is signed while entity ids are unsigned, hence the cast; 0 means nothing is
    // selected.
    const bool selected = static_cast<int32_t>(id) == WorldState::SelectedId;
    DisplayPixesObject* entity = FindEntity(id);
    switch (record.Kind.Get()) {
        case DisplayPixesObject::NpcKind:
            if (!named) return false;
            // When the hook takes the name, the walk is finished and no request is sent. Otherwise
            // the cue is played at the character's position and the arrival request goes out. If
            // the character is not displayed, the target is kept, yet the search still ends.
            if (Tasks().PanelTargets && Tasks().PanelTargets(name)) {
                ClearTaskTarget();
            } else if (entity) {
                if (Tasks().PlayCue) Tasks().PlayCue(name, entity->transform()->position());
                if (std::shared_ptr<GameSession> session = Session()) session->SendIdTextRequest(id, ArrivalText);
                ClearTaskTarget();
            }
            return true;
        case DisplayPixesObject::OtherPlayerKind: {
            // Any other player decides once the hero's chosen target is the one the skill waits for.
            DisplayPixesObject* target = hero ? hero->SelectedTarget.get() : nullptr;
            // PendingSkillId is compared with an entity's id here, whatever its name suggests. The
            // target must also still be displayed.
            if (!target || static_cast<int32_t>(target->Id) != WorldState::PendingSkillId ||
                !FindEntity(target->Id)) {
                return false;
            }
            ArmAttack(*hero);
            WorldState::AutoWalking = false;
            return true;
        }
        case DisplayPixesObject::MonsterKind: {
            // The two tests below are independent and may both apply to one monster: the first
            // goes by the target name, the second by the selected id.
            bool decided = false;
            // Mode 1 is left untouched. In any other mode, reaching the named monster switches to
            // mode 2 and lets the next attack start.
            if (WorldState::AutoPlayMode != 1 && named) {
                WorldState::LinkTargetPending = false;
                WorldState::AttackReady = true;
                WorldState::AutoPlayMode = 2;
                WorldState::AutoWalking = false;
                decided = true;
            }
            if (selected) {
                auto* actor = dynamic_cast<ActorObject*>(entity);
                // A selected monster that died during the walk only ends the walk. A living one
                // becomes the hero's target and the attack is armed.
                if (actor && actor->ActionState == ActorObject::Dead) {
                    WorldState::PendingSkillId = 0;
                    WorldState::AutoWalking = false;
                } else if (hero && entity) {
                    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(entity);
                    ArmAttack(*hero);
                }
                WorldState::PendingSkillId = 0;
                decided = true;
            }
            return decided;
        }
        // Only the selected object counts, not one that merely has the target's name. Its id is
        // kept in ReachedObjectId before the selection is cleared, and in mode 1 the next attack
        // may start.
        case DisplayPixesObject::GroundObjectKind:
            if (!selected) return false;
            if (std::shared_ptr<GameSession> session = Session()) session->SendTaskIdRequest(id);
            WorldState::ReachedObjectId = id;
            WorldState::ActionTargetName.clear();
            WorldState::SelectedId = 0;
            if (WorldState::AutoPlayMode == 1) WorldState::AttackReady = true;
            return true;
        case DisplayPixesObject::CreatureKindB:
            // A pending link target has precedence. It is used up here, so a second arrival at the
            // same character falls through to the plain selection below.
            if (WorldState::LinkTargetPending && named) {
                WorldState::LinkTargetPending = false;
                WorldState::LinkWalkActive = true;
                if (Tasks().SelectTargetMarker) Tasks().SelectTargetMarker();
                WorldState::AutoWalking = false;
                return true;
            }
            if (hero && selected) {
                PlayerActor::ShowTargetMarker(1.0f);
                WorldState::AutoWalking = false;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Tries the outcomes of an arrival in order: an armed task step in mode 1, then a chosen target
// with a requested skill, then the characters of the map. The first that applies ends the handler,
// so changing the order changes what the hero does.
void OnTaskArrival() {
    WorldState::ActionLatch = 0;
    if (Tasks().ClearModelRefresh) Tasks().ClearModelRefresh();
    if (WorldState::TaskStepArmed && WorldState::AutoPlayMode == 1) {
        WorldState::TaskStepArmed = false;
        WorldState::AttackReady = true;
        return;
    }
    PlayerActor* hero = Hero();
    if (!hero) return;
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    // Near enough is two cells on each axis, on the right map only. With a goal of (20, 20), cell
    // (18, 22) counts and (17, 20) does not. This ends the walk but not the handler.
    if (map && map->MapName.Get() == WorldState::TravelMapName && std::abs(hero->CellX - WorldState::AutoWalkX) <= 2 &&
        std::abs(hero->CellY - WorldState::AutoWalkY) <= 2) {
        WorldState::AutoWalking = false;
    }
    if (hero->SelectedTarget && WorldState::SkillRequested) {
        ArmAttack(*hero);
        return;
    }
    if (!map) return;
    std::lock_guard lock(map->Monitor());
    for (const auto& [key, record] : map->CharactersByKey) {
        if (record && ArriveAt(hero, *record)) return;
    }
}

void OnTalk(const KeyedTable& t) {
    if (Seams().ShowTalk) Seams().ShowTalk(t.GetText(keys::TalkText), Int(t, keys::TalkA), Int(t, keys::TalkB));
}

}  // namespace

// True means that the kind belongs here, not that the hero moved: without a hero the event is
// still taken.
bool HandleLocal(const MessageEnvelope& envelope) {
    if (envelope.Kind != RunTowardKind && envelope.Kind != StepTowardKind) return false;
    PlayerActor* hero = Hero();
    if (!hero) return true;
    const int32_t direction = envelope.Param;
    // The stick's release reports -1: a stop, not a step.
    if (direction < 0 || direction > 7) {
        WorldState::HeldDirection = -1;
        return true;
    }
    // A busy hero gets no second order. Only the direction is remembered, the latest replacing an
    // earlier one, and not whether it was a run or a step.
    if (hero->ActionState != ActorObject::Idle) {
        WorldState::HeldDirection = direction;  // repeated once the hero is idle
    } else if (envelope.Kind == RunTowardKind) {
        hero->RunToward(direction);
    } else {
        hero->StepToward(direction);
    }
    return true;
}

// A static inside the function is built on first use, so start-up code in other sources can set
// hooks without depending on the order in which globals are built.
InterfaceSeams& Seams() {
    static InterfaceSeams seams;
    return seams;
}

TaskSeams& Tasks() {
    static TaskSeams seams;
    return seams;
}

namespace {
// Made at start, so that their hooks are listed before anyone asks for them.
[[maybe_unused]] const InterfaceSeams& listedSeams = Seams();
[[maybe_unused]] const TaskSeams& listedTasks = Tasks();
}  // namespace

// An unknown mode gives an empty name, which the caller passes on as it is.
std::string ModeSecondSprite(int32_t mode) {
    switch (mode) {
        case 100: return "mode_all";
        case 101: return "mode_peace";
        case 102: return "mode_team";
        case 103: return "mode_group";
        case 104: return "mode_good";
        case 105: return "mode_camp";
        default: return {};
    }
}

// Limits damage numbers to fights that concern a player's side: the hero attacks or is hit, or
// either actor has a non-zero OwnedByPlayer. Both actors may be null; the ids still decide for the
// hero.
bool ShowsDamageNumber(const ActorObject* attacker, uint32_t attackerId, const ActorObject* target, uint32_t targetId) {
    const PlayerActor* hero = Hero();
    const uint32_t heroId = hero ? hero->Id : 0;
    // The test of hero matters: with no hero heroId is 0, and an id of 0 would otherwise match.
    if (hero && (attackerId == heroId || targetId == heroId)) return true;
    if (attacker && attacker->OwnedByPlayer != 0) return true;
    return target && target->OwnedByPlayer != 0;
}

// Dropped when the caster is not on the scene, since the action is queued on the caster itself.
void OnAction(const KeyedTable& payload) {
    const EffectRequest request = ActionRequestFrom(payload, keys::Action);
    if (ActorObject* caster = FindActor(request.SourceId)) QueueAction(*caster, request);
}

// The reverse of ActionRequestFrom with the same key set, so that OnActionWithGains reads the
// request back. A field added to one must be added to the other. Direction and FollowKind are not
// carried.
std::shared_ptr<KeyedTable> ActionWithGainsPayload(const EffectRequest& request) {
    const auto& k = keys::ActionWithGains;
    auto table = std::make_shared<KeyedTable>();
    table->Set(k.Caster, Value::UInt32(request.SourceId));
    table->Set(k.SkillId, Value::Int32(request.Kind));
    table->Set(k.Text, Value::Text(request.Text));
    table->Set(k.X, Value::Int32(request.CellX));
    table->Set(k.Y, Value::Int32(request.CellY));
    table->Set(k.TargetId, Value::UInt32(request.TargetId));
    table->Set(k.Value, Value::Int32(request.EffectCode));
    return table;
}

void OnActionWithGains(const KeyedTable& payload) {
    const EffectRequest request = ActionRequestFrom(payload, keys::ActionWithGains);
    ActorObject* caster = FindActor(request.SourceId);
    if (request.Kind == 412 && caster && !caster->AuraRequested) {
        QueueAction(*caster, request);
        // Set after queueing, because QueueAction refuses kind 412 once the flag stands. In the
        // other order the aura would never be queued.
        caster->AuraRequested = true;
    }
    PlayerActor* hero = Hero();
    // The test of caster is needed: without it, a missing caster and a missing hero would compare
    // as equal null pointers.
    const bool heroLevelsUp = request.Kind == 602 && caster && caster == hero;
    std::shared_ptr<InterPlayer> player = heroLevelsUp ? Player() : nullptr;
    if (heroLevelsUp) {
        PlaySound(10215, 1.0f);
        if (player && Seams().ShowLevel) Seams().ShowLevel(player->Level.Get());
    }
    // Every request goes to the world's queue, whether or not the caster was found and also after
    // the aura was queued above.
    AddAction(request);
    if (player) SuggestUsableGoods(*player);
}

void OnEntityHit(const KeyedTable& t) {
    PlayerActor* hero = Hero();
    if (!hero) return;
    const uint32_t targetId = Unsigned(t, keys::HitTarget);
    const uint32_t attackerId = Unsigned(t, keys::HitAttacker);
    const int32_t newHealth = Int(t, keys::HitNewHealth);
    std::shared_ptr<GameSession> session = Session();
    std::shared_ptr<InterPlayer> player = Player();
    // Automatic item use needs all of this: mode 1, the hero as target, health at half or less, a
    // map not on the exclusion list, the stored option set to 1, and an attacker that is another
    // player.
    if (WorldState::AutoPlayMode == 1 && targetId == hero->Id && player && session) {
        const int32_t max = player->BarAMax.Get();
        std::shared_ptr<InterMapInfo> map = session->MapInfo.Get();
        const std::string mapName = map ? map->MapName.Get() : std::string();
        bool listed = false;
        for (std::string_view name : NoAutoItemMaps) listed = listed || mapName == name;
        std::shared_ptr<InterCharacter> attacker = FindCharacter(attackerId);
        // At most half: 2 * health <= max, without a division by a maximum of 0.
        if (max > 0 && static_cast<int64_t>(newHealth) * 2 <= max && !listed &&
            engine::PlayerPrefs::HasKey(AutoUseItemsKey) && engine::PlayerPrefs::GetInt(AutoUseItemsKey) == 1 &&
            attacker && attacker->Kind.Get() == DisplayPixesObject::OtherPlayerKind && Seams().StartAutoItemUse) {
            Seams().StartAutoItemUse();
        }
    }
    ActorObject* target = FindActor(targetId);
    if (target) {
        // Without a record there is no maximum to show, so bar and Kick are skipped; the damage
        // number and the sound below do not depend on it.
        if (std::shared_ptr<InterCharacter> record = FindCharacter(targetId)) {
            if (keys::BarOff(*record) > 0) {
                target->SetHealth(0, 0);
            } else {
                target->SetHealth(newHealth, record->BarAMax.Get());
            }
            target->Kick();
        }
    }
    // The attacker may be off the scene and null. The damage number can still appear, because
    // ShowsDamageNumber also goes by the ids.
    ActorObject* attacker = FindActor(attackerId);
    if (target && ShowsDamageNumber(attacker, attackerId, target, targetId)) {
        target->ShowDamageNumber(Int(t, keys::HitDamage), attackerId, false, Int(t, keys::HitDamageKind));
    }
    if (target && target == hero && hero->IsMounted && RidingAnimation(*hero)) {
        PlayDismountEffect(targetId);
        ShowStatusObject(*hero);
    }
    if (IsPlayerId(targetId) && target && player) PlaySound(keys::Grade(*player) == 200 ? 150 : 151, 1.0f);
}

// Shows the blow, queues the death, then cleans up. The player's own death ends early with a
// notice or the interface's message; any other death goes on to release the hero's target and
// skill request.
void OnEntityDown(const KeyedTable& t) {
    PlayerActor* hero = Hero();
    if (!hero) return;
    const uint32_t targetId = Unsigned(t, keys::DownTarget);
    const uint32_t attackerId = Unsigned(t, keys::DownAttacker);
    ActorObject* target = FindActor(targetId);
    if (!target) return;
    ActorObject* attacker = FindActor(attackerId);
    const int32_t damage = Int(t, keys::DownDamage);
    // CreatureKindB gets no damage number, notice or dismount effect, but its health is emptied
    // and its death queued like the others.
    if (target->Kind != DisplayPixesObject::CreatureKindB) {
        if (damage != 0 && ShowsDamageNumber(attacker, attackerId, target, targetId)) {
            target->ShowDamageNumber(damage, targetId, true, 301);
        }
        if ((attackerId == hero->Id && target->Kind == DisplayPixesObject::OtherPlayerKind) || target == hero) {
            PostToUi(DownNoticeKind);
        }
        if (target == hero && hero->IsMounted && RidingAnimation(*hero)) {
            PlayDismountEffect(targetId);
            ShowStatusObject(*hero);
        }
    }
    target->SetHealth(0, 0);
    std::shared_ptr<InterPlayer> player = Player();
    const bool isPlayer = IsPlayerId(targetId);
    // Tested before QueueDeath below, so an actor already in the Dead state does not sound again.
    if (isPlayer && target->ActionState != ActorObject::Dead && player) {
        PlaySound(keys::Grade(*player) == 200 ? 152 : 153, 0.5f);
    }
    target->QueueDeath();
    if (isPlayer) {
        std::shared_ptr<InterMapInfo> map = CurrentMap();
        // On maps that revive on the spot the player only sees a notice and automatic play keeps
        // its mode. Elsewhere the interface is told and automatic play is switched off.
        if (map && keys::ReviveOnSpot(*map)) {
            GameGlobals::ShowNotice(DownNoticeText);
        } else {
            PostToUi(PlayerDownKind);
            WorldState::AutoPlayMode = 0;
        }
        hero->CancelActions();
        return;
    }
    if (DisplayPixesObject* selected = hero->SelectedTarget.get()) {
        // The selection is released only if it is the one that went down; another selected target
        // stays, and the attack on it stays armed.
        if (selected->Id == targetId) {
            WorldState::AutoAttackArmed = false;
            hero->SelectedTarget = nullptr;
            WorldState::SelectedId = 0;
            if (Seams().HideTargetPanel) Seams().HideTargetPanel();
            // After losing its target any automatic mode may attack again, while the branch
            // without a selection allows this for mode 1 only.
            if (WorldState::AutoPlayMode != 0) WorldState::AttackReady = true;
        }
    } else {
        WorldState::AutoAttackArmed = false;
        if (WorldState::AutoPlayMode == 1) WorldState::AttackReady = true;
    }
    if (WorldState::SkillRequested) {
        // Skill 100 is kept only for a player whose class code is 100; without a player record it
        // is cleared too.
        if (WorldState::AutoSkillId == 100 && (!player || player->PlayerClassCode.Get() != 100)) {
            WorldState::AutoSkillId = 0;
        }
        WorldState::SkillRequested = false;
    }
}

void OnEntityRecover(const KeyedTable& t) {
    PlayerActor* hero = Hero();
    if (!hero) return;
    const uint32_t id = Unsigned(t, keys::RecoverTarget);
    ActorObject* target = FindActor(id);
    if (!target) return;
    if (IsPlayerId(id)) {
        hero->CancelActions();
        PostToUi(PlayerUpKind);
    }
    // A monster that has not reached the Dead state is only marked, and its sprites are left alone
    // for now. An actor that does not meet this test is reset at once below.
    if (target->Kind == DisplayPixesObject::MonsterKind && target->ActionState != ActorObject::Dead) {
        target->RestorePoseAfterDeath = true;
        return;
    }
    engine::GameObject* holder = WorldState::ActorShared.get();
    tk2dSpriteCollection* idle = holder ? holder->GetComponent<tk2dSpriteCollection>().get() : nullptr;
    for (const auto& layer : target->Parts) {
        tk2dBaseSprite* sprite = layer.get();
        if (!sprite) continue;
        // The collection comes before the name, because a tk2d sprite name is looked up in the
        // sprite's current collection. Without the shared collection the sprite keeps its own.
        if (idle) sprite->SetCollection(idle);
        sprite->SetSpriteByName(SceneController::EffectIdleSprite);
        sprite->gameObject()->SetActive(false);
    }
    target->StopActing();
}

void PlayDismountEffect(uint32_t id) {
    std::shared_ptr<InterPlayer> player = Player();
    // Only the player's own character with a riding level of at least 3 gets the effect; callers
    // check beforehand that it is mounted and in a riding animation.
    if (!player || player->Id.Get() != id || keys::RidingLevel(*player) < 3) return;
    EffectRequest request;
    request.Text = std::string(DismountText);
    request.Kind = 10000;
    request.SourceId = id;
    request.TargetId = id;
    AddAction(request);
}

void AttachAreaBanner(uint32_t id) {
    if (!WorldState::Registry) return;
    // Stored before the actor is looked up, because RefreshAreaBanner at the end finds the owner
    // through this field. It keeps the new id even when the actor is missing.
    SceneController::StatusEffectOwner = static_cast<int32_t>(id);
    ActorObject* actor = FindActor(id);
    if (!actor) {
        if (engine::GameObject* banner = SceneController::StatusEffectObject.get()) engine::Object::Destroy(banner);
        SceneController::StatusEffectObject = nullptr;
        return;
    }
    // There is one banner at most: an existing one is moved to the new owner and not created
    // again.
    if (!SceneController::StatusEffectObject) {
        if (auto prefab = engine::Resources::Load<engine::Prefab>(std::string(BannerPrefabPath))) {
            SceneController::StatusEffectObject = engine::Object::Instantiate(*prefab);
        }
    }
    engine::GameObject* banner = SceneController::StatusEffectObject.get();
    if (!banner) return;
    banner->transform()->SetParent(actor->transform(), false);
    banner->transform()->SetLocalPosition({26.6f, 120, 0});
    banner->transform()->SetLocalScale({138, 40, 1});
    RefreshAreaBanner();
}

// Places the banner above whatever the owner shows over its head. Without overlay plates it sits
// at a fixed height; otherwise it starts from an active bar and is raised by the plates.
void RefreshAreaBanner() {
    ActorObject* owner = FindActor(static_cast<uint32_t>(SceneController::StatusEffectOwner));
    engine::GameObject* banner = SceneController::StatusEffectObject.get();
    if (!owner || !banner) return;
    // Its picture, once the scene's banner sheet has come (the prefab carries a bare sprite).
    if (tk2dBaseSprite* sprite = banner->GetComponent<tk2dBaseSprite>().get(); sprite && !sprite->Collection()) {
        if (tk2dSpriteCollection* sheet = SheetCollections::For(WorldState::AreaBannerSheet)) {
            sprite->SetCollection(sheet);
            sprite->SetSpriteByName("0");
        }
    }
    if (owner->OverlayEffects.empty()) {
        banner->transform()->SetLocalPosition({26.59f, 150, 0});
        return;
    }
    engine::Vector3 at = banner->transform()->localPosition();
    // Searched from the last bar backwards, and the first active one decides. If none is active,
    // the banner's present position is the starting point.
    for (auto it = owner->BarObjects.rbegin(); it != owner->BarObjects.rend(); ++it) {
        if (engine::GameObject* bar = it->get(); bar && bar->activeSelf()) {
            at = bar->transform()->localPosition();
            at.y += 25;
            break;
        }
    }
    for (const auto& [name, plate] : owner->OverlayEffects) {
        if (engine::GameObject* part = plate.get(); part && part->activeSelf()) {
            const engine::Vector3 p = part->transform()->localPosition();
            // The banner keeps 32 above the highest active plate. A bar at height 90 gives 115; a
            // plate at 100 raises that to 132, while one at 80 gives only 112 and changes nothing.
            // The x and z of the plate that raises it are taken as well.
            if (p.y + 32 > at.y) at = {p.x, p.y + 32, p.z};
        }
    }
    banner->transform()->SetLocalPosition(at);
}

// True means that the kind is known here, even if its payload was unusable or its actor gone;
// false leaves the message to the caller.
bool Handle(SceneController& scene, const MessageEnvelope& envelope) {
    (void)scene;
    const Value& value = envelope.Data.AsValue();
    const std::shared_ptr<KeyedTable> table = value.AsTable();
    auto with = [&](void (*handler)(const KeyedTable&)) {
        // A payload that is no table ends the handler without effect.
        if (table) handler(*table);
        return true;
    };
    switch (envelope.Kind) {
        case 0x8100:
        case 0x8101:
        case 0x8104: return with(OnEntityStep);
        case 0x8202: return with(OnEntityPlaced);
        case 0x8103: return with(OnHeroFacing);
        case 0x8108: return with(OnEntityTurn);
        case 0x8107: return with(OnHealthChanged);
        case 0x8102: return with(OnAction);
        case 0x8109: return with(OnActionWithGains);
        case 0x8117: return with(OnTargetedEffect);
        case 0x8118: return with(OnActionResult);
        case 0x8111: return with(OnEntityHit);
        case 0x8106: return with(OnEntityDown);
        case 0x8113: return with(OnEntityRecover);
        case 0x8110: return with(OnAreaBanner);
        case 0x8112: return with(status_effects::OnStatusChanged);
        // The handlers given the bare value read something other than a keyed table, such as an
        // integer table, an id or a record, so they do not go through the table test above.
        case 0x1700: OnAliveFlag(value); return true;
        case 0x1400: OnWalkCommand(value); return true;
        case 0x0D01: return with(OnTalk);
        case 0x8114: OnLookChanged(value); return true;
        case 0x8115: OnNameplateChanged(value); return true;
        case 0x8116: OnPlayerModeChanged(); return true;
        case 0x8105: OnTaskArrival(); return true;
        case 0x8203: OnTaskMarker(value); return true;
        default: return false;
    }
}

}  // namespace scene_events
