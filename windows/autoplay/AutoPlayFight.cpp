// Automatic fighting of AutoPlayPanel: the button and its looks, the target, skill and self-skill steps,
// ground item pick-ups, the leash to the anchor cell and the status indicator.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "core/GameGlobals.h"
#include "core/IntervalTimer.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/ActionKindRules.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "scene/MapInfoValues.h"
#include "scene/PlayerActor.h"
#include "scene/SceneEvents.h"
#include "tasks/GroundItemValues.h"
#include "tasks/TaskManager.h"
#include "windows/autoplay/AutoPlayPanel.h"
#include "windows/autoplay/AutoPlayTexts.h"

// The shared automatic state, by what it means here:
//   WorldState::AutoPlayMode     0 off, 1 fighting from the button (leashed), 2 from the task flow
//   WorldState::AttackReady      the next target step looks for a new target
//   WorldState::AutoFlagC        a target was found and the attack loop runs
//   WorldState::AutoFlagB        the hero walks back to the anchor
//   WorldState::AutoFlagA        the next skill step runs at once
//   WorldState::AutoFlagF        a full-screen pop-up holds automatic play
//   WorldState::AutoFlagH        the hero fights a task target it walked to
//   WorldState::TalkActive       a dialogue or task talk holds automatic play
//   WorldState::AutoPanelPoint   the anchor cell of mode 1
//   WorldState::AutoActionValueB the skill automatic attacks use when none is queued
//   WorldState::AutoSkillId, QueuedSkillMode  the shortcut bar's queued skill and where it goes
//   WorldState::PickupWait, PickupScheduled, ReachedObjectId  the pick-up walk, the pending area
//                                pick-up and the ground item the hero has just reached

namespace {

// These are values of a map record's Kind field. PickupStep looks only at ground items, and
// FightBack answers only the other three.
constexpr int32_t MonsterKind = 502;
constexpr int32_t GroundItemKind = 503;
constexpr int32_t OtherPlayerKind = 501;
constexpr int32_t CompanionKind = 504;
// The area pick-up counts as answered after this long; the server's answer is not tracked.
constexpr float PickupAnswerSeconds = 2.0f;

// An object that is no ActorObject has no body to ask, so the pick-up request then carries
// direction 0.
int32_t Facing(DisplayPixesObject& hero) {
    if (auto* actor = dynamic_cast<ActorObject*>(&hero)) return actor->Body.GetDirection();
    return 0;
}

// PickupStep puts these four ids under RulePickupSpecial alone, and they are picked up even when
// the bag counts as full.
bool ListedGoods(int32_t goodsId) { return goodsId == 19000 || goodsId == 19007 || goodsId == 10037 || goodsId == 10038; }

}  // namespace

// ---- Skills and mana

int32_t AutoPlayPanel::DefaultSkill() {
    // Zero stands for no skill chosen, so callers get a skill id to act with even before one is
    // set.
    return WorldState::AutoActionValueB != 0 ? WorldState::AutoActionValueB : BasicAttack;
}

// Without a player this reads 0, so a skill with a known positive cost then counts as too
// expensive.
int32_t AutoPlayPanel::CurrentMana() const {
    auto player = session_view::Player();
    return player ? player->BarBCurrent.Get() : 0;
}

// An empty result means the cost cannot be worked out: no session, a skill the player has no entry
// for, or no definition. Callers read that differently. HasEnoughMp lets the skill through, while
// the opening skill and the self skill are left out.
std::optional<int32_t> AutoPlayPanel::KnownSkillCost(int32_t skill) const {
    auto session = session_view::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    auto definitions = session ? session->GetProgressCounters() : nullptr;
    if (!player || !definitions) return std::nullopt;
    int32_t level = 0;
    {
        // The level is copied out and the player's lock released before the definitions are
        // locked, so the two locks are never held together here.
        std::lock_guard lock(player->Monitor());
        const auto* entry = player->Skills.Find(skill);
        if (!entry || !*entry) return std::nullopt;
        level = (*entry)->ValueA.Get();
    }
    std::lock_guard lock(definitions->Monitor());
    const auto* definition = definitions->Find(skill);
    if (!definition || !*definition) return std::nullopt;
    // The product is formed before the integer division, in 64 bits so that it cannot overflow.
    // With Value5 10, Value6 6 and level 2 the cost is 10 + 6 * 3 / 4 = 10 + 4 = 14.
    const int64_t cost = int64_t{(*definition)->Value5.Get()} + int64_t{(*definition)->Value6.Get()} * (int64_t{level} + 1) / 4;
    return static_cast<int32_t>(cost);
}

bool AutoPlayPanel::HasEnoughMp(int32_t skill) const {
    const std::optional<int32_t> cost = KnownSkillCost(skill);
    return !cost || CurrentMana() >= *cost;
}

// ---- The button

bool AutoPlayPanel::ShowsLookB() const {
    // The sprite decides while there is a button, because the look changes some frames after the
    // click and may differ from the mode meanwhile. The mode answers only when there is no button.
    if (const UISprite* button = Button.get()) return button->spriteName() == autoplay_texts::ButtonLookB;
    return WorldState::AutoPlayMode == 1;
}

// Switching on does not set the mode here. PauseAndResume schedules StartAuto for half a second
// later, and the StopAuto that follows leaves that call pending. Switching off needs StopAuto
// alone.
void AutoPlayPanel::OnToggleClick() {
    GameGlobals::PlayClickSound();
    const bool on = ShowsLookB();
    BlinkActive = true;
    if (!on) PauseAndResume();
    StopAuto();
}

void AutoPlayPanel::StepLookChange() {
    UISprite* button = Button.get();
    // Without a sprite the change could never finish, and the collider below would stay disabled,
    // so the request is dropped.
    if (BlinkActive && !button) BlinkActive = false;
    if (BlinkActive) StepLookFrame(*button);
    // No clicks while the look changes.
    if (engine::Collider* collider = ButtonCollider.get()) collider->SetEnabled(!BlinkActive);
}

// One call is one frame of the change, and BlinkFadingIn and BlinkDone hold the phase between
// calls. From alpha 1.0 the steps are 0.8, 0.6, 0.4, 0.2 and 0, where the sprite switches, then
// 0.2 up to 1.0. One more call resets the phase and ends the change.
void AutoPlayPanel::StepLookFrame(UISprite& button) {
    // Five frames out, the look switches, five frames back.
    if (BlinkDone == 0 && BlinkFadingIn == 0 && button.alpha() > 0.0f) {
        const float alpha = button.alpha() - 0.2f;
        // Repeated steps of 0.2 do not land exactly on 0 in floating point. The small tolerance
        // ends the fade on the fifth step instead of adding a sixth, and the test against 0.999
        // does the same on the way back.
        if (alpha <= 0.001f) {
            button.SetAlpha(0.0f);
            BlinkFadingIn = 1;
            button.SetSpriteName(std::string(button.spriteName() == autoplay_texts::ButtonLookA ? autoplay_texts::ButtonLookB
                                                                                                : autoplay_texts::ButtonLookA));
        } else {
            button.SetAlpha(alpha);
        }
    } else if (BlinkDone == 0) {
        const float alpha = button.alpha() + 0.2f;
        if (alpha >= 0.999f) {
            button.SetAlpha(1.0f);
            BlinkFadingIn = 0;
            BlinkDone = 1;
        } else {
            button.SetAlpha(alpha);
        }
    } else {
        // Both phase fields are 0 again at this point, so the next change starts with a fade out.
        // StepLookChange enables the collider in this same call.
        BlinkDone = 0;
        BlinkActive = false;
    }
}

// ---- Modes

void AutoPlayPanel::StartAuto() {
    // Target and mode are reset only on entering mode 1, but the anchor is set on every call. A
    // call while mode 1 already runs therefore keeps the current target and moves the leash to the
    // hero's present cell.
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    if (WorldState::AutoPlayMode != 1) {
        WorldState::ActionTargetName.clear();
        WorldState::SelectedId = 0;
        if (hero) hero->SelectedTarget = nullptr;
        // This makes the next TargetStep search at once instead of waiting for the re-arming at
        // its end.
        WorldState::AttackReady = true;
        WorldState::AutoPlayMode = 1;
    }
    if (DisplayPixesObject* heroObject = WorldState::Hero.get())
        WorldState::AutoPanelPoint = {static_cast<float>(heroObject->CellX), static_cast<float>(heroObject->CellY)};
}

void AutoPlayPanel::StopAuto() {
    // Mode 2 belongs to the task flow, so neither the button nor the escape handler ends it
    // through this method.
    if (WorldState::AutoPlayMode != 1) return;
    if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) hero->CancelActions();
    WorldState::AutoPlayMode = 0;
}

void AutoPlayPanel::PauseAndResume() {
    if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) hero->CancelActions();
    WorldState::AutoWalking = false;
    // Dropping an earlier pending start keeps one at most, counted from the latest call.
    // UpdateStatus also looks for this pending call to decide whether look B may stay.
    CancelInvoke(autoplay_texts::StartAutoMethod);
    Invoke(autoplay_texts::StartAutoMethod, 0.5f);
}

void AutoPlayPanel::ServeSceneEscape(engine::Ref<AutoPlayPanel> panel) {
    // The handler outlives this call and holds its own reference to the panel, so it tests that
    // reference each time it runs. Mode 1 is stopped before the escape item is requested. The
    // resume comes one second later and adds its own half second, so StartAuto runs about 1.5
    // seconds after the escape.
    scene_events::Seams().StartAutoItemUse = [panel] {
        if (!panel) return;
        panel->StopAuto();
        panel->AutoUseItems(false);
        panel->CancelInvoke(autoplay_texts::PauseAndResumeMethod);
        panel->Invoke(autoplay_texts::PauseAndResumeMethod, 1.0f);
    };
}

void AutoPlayPanel::ResetDefaultSkill() { WorldState::AutoActionValueB = ResetSkill; }

// PickupStep schedules this three seconds after it starts a walk, so an item the hero cannot reach
// does not hold TargetStep for good.
void AutoPlayPanel::EndPickupWalk() { WorldState::PickupWait = 0; }

// SendAreaPickup schedules this. Until it runs, StandingStill sends no further area pick-up.
void AutoPlayPanel::ClearPickupPending() { WorldState::PickupScheduled = false; }

// ---- Standing still and the area pick-up

void AutoPlayPanel::SendAreaPickup(DisplayPixesObject& hero) {
    // The timer below starts even when there is no session to send through, so PickupScheduled is
    // released in that case too. Cancelling first makes the wait count from the latest request.
    if (auto session = session_view::Session()) session->SendProgressRequest(hero.CellX, hero.CellY, Facing(hero));
    CancelInvoke(autoplay_texts::ClearPickupPendingMethod);
    Invoke(autoplay_texts::ClearPickupPendingMethod, PickupAnswerSeconds);
}

// The caller owns the clock, and the check runs on the first call that finds the period already
// full. With a period of 1.0 and steps of 0.4 the clock goes 0.4, 0.8, 1.2, and the fourth call
// checks.
void AutoPlayPanel::StandingStill(float& clock, float period, int32_t mode, DisplayPixesObject* hero, float dt) {
    if (clock < period) {
        clock += dt;
        return;
    }
    clock = 0.0f;
    if (!hero || WorldState::AutoPlayMode != mode) return;
    // Still means the same cell as the one stored by an earlier check, so a hero who has just
    // stopped needs one check to store the cell and another to trigger the pick-up.
    const bool still = static_cast<int32_t>(LastCell.x) == hero->CellX && static_cast<int32_t>(LastCell.y) == hero->CellY;
    if (!WorldState::PickupScheduled && still) {
        // The flag is set before sending, and the timer in SendAreaPickup clears it again.
        WorldState::PickupScheduled = true;
        SendAreaPickup(*hero);
    } else {
        LastCell = {static_cast<float>(hero->CellX), static_cast<float>(hero->CellY)};
    }
}

void AutoPlayPanel::PickupAtHero() {
    auto map = session_view::CurrentMap();
    DisplayPixesObject* hero = WorldState::Hero.get();
    if (!map || !hero) return;
    {
        // A second has passed since PickupStep chose the item, so it may be gone from the map.
        // Records are keyed by their id as decimal text.
        std::lock_guard lock(map->Monitor());
        if (!map->CharactersByKey.Contains(std::to_string(PickupItemId))) return;
    }
    // The item stops being the hero's target before the request goes out.
    WorldState::SelectedId = 0;
    WorldState::ActionTargetName.clear();
    WorldState::ReachedObjectId = 0;
    SendAreaPickup(*hero);
}

// ---- Skill steps

bool AutoPlayPanel::SkillStep(PlayerActor& hero) {
    // The queued skill goes before the default. ChosenSkill is read before the queue is cleared
    // below, so it still names the queued skill if that one cannot be sent directly.
    ChosenSkill = WorldState::AutoSkillId != 0 ? WorldState::AutoSkillId : DefaultSkill();
    const int32_t interval = ActionKindRules::IsGroupOneKind(ChosenSkill) ? 300 : 600;
    // AutoFlagA skips the wait once. The timer is then restarted, so the step after it waits a
    // full interval again.
    const bool elapsed = ActionTimer->CheckElapsed(interval);
    if (!elapsed && !WorldState::AutoFlagA) return false;
    if (WorldState::AutoFlagA) ActionTimer->Restart();
    WorldState::AutoFlagA = false;

    // Mode 1 aims the queued skill at the selected target and mode 2 at the hero, yet both need a
    // selected target. The queue is emptied before sending, so one tap gives one request. True is
    // returned only on this path, even if there was no session to send through.
    const int32_t aim = WorldState::QueuedSkillMode;
    if (aim == 1 || aim == 2) {
        WorldState::QueuedSkillMode = 0;
        const int32_t queued = WorldState::AutoSkillId;
        WorldState::AutoSkillId = 0;
        if (DisplayPixesObject* target = hero.SelectedTarget.get()) {
            if (auto session = session_view::Session()) {
                if (aim == 1)
                    session->SendActionRequest(queued, target->GetCellX(), target->GetCellY(), target->Id, 0);
                else
                    session->SendActionRequest(queued, hero.GetCellX(), hero.GetCellY(), hero.Id, 0);
            }
            return true;
        }
    }
    // With too little mana the step still attacks, using the basic attack. A skill of unknown cost
    // does not end up here.
    if (!HasEnoughMp(ChosenSkill)) {
        hero.ActOnTarget(BasicAttack);
        return false;
    }
    // The opening skill goes ahead of the chosen one within the same step, and only when its cost
    // is known and covered. It does not replace the chosen skill.
    if (ActionKindRules::IsGroupOneKind(ChosenSkill) && RuleOn(RuleOpeningSkill)) {
        const std::optional<int32_t> cost = KnownSkillCost(OpeningSkill);
        if (cost && CurrentMana() >= *cost) hero.ActOnTarget(OpeningSkill);
    }
    hero.ActOnTarget(ChosenSkill);
    return false;
}

void AutoPlayPanel::SelfSkill(PlayerActor& hero) {
    if (hero.StateFlag != 0 || !RuleOn(RuleSelfSkill)) return;
    // Here an unknown cost blocks the skill, the reverse of HasEnoughMp, so a self skill the
    // player has not learned is never requested.
    const std::optional<int32_t> cost = KnownSkillCost(SelfSkillId);
    if (!cost || CurrentMana() < *cost) return;
    if (auto session = session_view::Session()) session->SendActionRequest(SelfSkillId, hero.GetCellX(), hero.GetCellY(), hero.Id, 0);
}

void AutoPlayPanel::FightBack(int32_t entityId) {
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    auto map = session_view::CurrentMap();
    if (!hero || !map) return;
    int32_t kind = 0;
    {
        // Only the kind is copied out, so the lock is free again before the registry and the hero
        // are used.
        std::lock_guard lock(map->Monitor());
        const auto* record = map->CharactersByKey.Find(std::to_string(entityId));
        if (!record || !*record) return;
        kind = (*record)->Kind.Get();
    }
    // Monsters are answered while the attack loop runs, whatever the rule says. Other players and
    // companions are answered only with RuleFightBack on, even outside the loop. Any other kind is
    // ignored.
    const bool answer = (kind == MonsterKind && WorldState::AutoFlagC) ||
                        ((kind == OtherPlayerKind || kind == CompanionKind) && RuleOn(RuleFightBack));
    if (!answer) return;
    DisplayPixesObject* attacker = WorldState::Registry ? WorldState::Registry->FindById(static_cast<uint32_t>(entityId)) : nullptr;
    hero->SelectedTarget = attacker;
    hero->RequestSkillOnTarget(DefaultSkill());
}

// ---- Targets, pick-ups and the leash

void AutoPlayPanel::TargetStep() {
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    if (TaskManager::PickupActive || (hero && hero->Suspended)) return;
    const int32_t mode = WorldState::AutoPlayMode;
    // The order in this block matters: pick-ups come first, then the leash, then the attack.
    // AttackReady is cleared only after an attack was asked for, so each early return leaves it
    // set and the next call tries again.
    if (WorldState::AttackReady && hero) {
        WorldState::AutoFlagC = false;
        // A requested skill goes ahead of pick-ups. When PickupStep returns true, it holds the
        // rest of the step, leash and attack included.
        if (!WorldState::SkillRequested && PickupStep(*hero)) return;
        // Back at the anchor (or stopped on the way): the leash lets go, and pulls again if still far.
        if (WorldState::AutoFlagB && !hero->Moving) WorldState::AutoFlagB = false;
        if (mode == 1 && !WorldState::AutoFlagB) {
            const engine::Vector2 anchor = WorldState::AutoPanelPoint;
            // The leash is a square, not a circle, because each axis is compared on its own. A
            // hero exactly LeashCells away on both axes is still inside.
            if (std::fabs(static_cast<float>(hero->CellX) - anchor.x) > LeashCells ||
                std::fabs(static_cast<float>(hero->CellY) - anchor.y) > LeashCells) {
                hero->WalkTo(static_cast<int32_t>(anchor.x), static_cast<int32_t>(anchor.y));
                WorldState::AutoFlagB = true;
                WorldState::AutoFlagC = false;
                // The old target is dropped, or the hero would come back with a target that lies
                // outside the leash.
                WorldState::ActionTargetName.clear();
                WorldState::SelectedId = 0;
                hero->SelectedTarget = nullptr;
            }
        }
        if (WorldState::AutoFlagB) return;
        // With the attack rule off, mode 1 still collects items and keeps the leash. Mode 2 does
        // not ask this rule.
        if (mode == 1 && !RuleOn(RuleAttack)) return;
        // The hero attacks with the skill step's choice; it picks the nearest live monster when it has none.
        hero->AttackNearest(true);
        WorldState::AttackReady = false;
    }
    // A search that found nothing, or a target that is gone, arms the next search here. On the map
    // named by AutoFightMapName this does not happen.
    if (!hero || mode == 0 || hero->SelectedTarget || WorldState::AutoFlagB) return;
    auto map = session_view::CurrentMap();
    if (map && map_info_values::SecondName(*map) != PlayerActor::AutoFightMapName) WorldState::AttackReady = true;
}

bool AutoPlayPanel::PickupStep(PlayerActor& hero) {
    // This comes before the mode test, so a walk already under way holds the target step even if
    // the mode has gone to 0 meanwhile.
    if (WorldState::PickupWait == 1) return true;
    if (WorldState::AutoPlayMode == 0) return false;
    auto map = session_view::CurrentMap();
    auto player = session_view::Player();
    if (!map) return false;
    const int32_t playerId = player ? static_cast<int32_t>(player->Id.Get()) : 0;
    // Owner 0 means the item belongs to nobody. Without a player the id is 0 as well, so only
    // unowned items pass.
    auto free = [playerId](const InterCharacter& item) {
        const int32_t owner = ground_item_values::OwnerId(item);
        return owner == 0 || owner == playerId;
    };

    struct Candidate {
        std::string name;
        uint32_t id = 0;
        int32_t x = 0;
        int32_t y = 0;
        double distance = 0;
    };
    std::optional<Candidate> best;
    {
        // The player's lock is taken while the map's is held. Code that needs both must nest them
        // in the same order, or two threads can block each other.
        std::lock_guard mapLock(map->Monitor());
        int32_t usedSlots = 0;
        if (player) {
            std::lock_guard bagLock(player->Monitor());
            for (const auto& [position, item] : player->BagItems)
                if (item && InterGoodsTemplate::IsBagPosition(item->Position.Get())) ++usedSlots;
        }
        // This counts every free ground item on the map, without regard to range or rules. The
        // loop below needs the total before it can judge the item just reached, hence the separate
        // pass.
        GroundItemCount = 0;
        for (const auto& [key, item] : map->CharactersByKey)
            if (item && item->Kind.Get() == GroundItemKind && free(*item)) ++GroundItemCount;

        for (const auto& [key, item] : map->CharactersByKey) {
            if (!item || item->Kind.Get() != GroundItemKind) continue;
            // The range is a circle in cells: an item 3 across and 4 down is 5 away.
            const double distance = std::hypot(item->CellX.Get() - hero.CellX, item->CellY.Get() - hero.CellY);
            if (distance > PickupRangeCells) continue;
            const int32_t goods = ground_item_values::GoodsId(*item);
            if (ListedGoods(goods)) {
                if (!RuleOn(RulePickupSpecial)) continue;
            } else {
                if (usedSlots >= FullBag) continue;
                // Item ids need RulePickupItems and ids in the fixed list need RulePickupListed.
                // Ids in neither group are picked up without a rule, as long as the bag has room.
                if (InterGoodsTemplate::IsItemId(goods)) {
                    if (!RuleOn(RulePickupItems)) continue;
                } else if (InterGoodsTemplate::IsIdInFixedList(goods) && !RuleOn(RulePickupListed)) {
                    continue;
                }
            }
            if (!free(*item)) continue;
            const uint32_t id = item->Id.Get();
            // The hero stands at this item. If other free items remain on the map, it is passed
            // over for now and the nearest other candidate becomes the goal. If it is the last
            // one, PickupAtHero is scheduled for one second later.
            if (id == WorldState::ReachedObjectId) {
                WorldState::ReachedObjectId = 0;
                if (GroundItemCount > 1) continue;
                PickupItemId = static_cast<int32_t>(id);
                // An area pick-up that is already pending is not doubled, but the step still
                // counts as busy.
                if (!WorldState::PickupScheduled) {
                    Invoke(autoplay_texts::PickupAtHeroMethod, 1.0f);
                    WorldState::PickupScheduled = true;
                }
                return true;
            }
            // The values are copied because the record may be read only under the lock, which ends
            // before the walk starts. Of two items equally far away, the first one met stays.
            if (!best || distance < best->distance) best = Candidate{item->Name.Get(), id, item->CellX.Get(), item->CellY.Get(), distance};
        }
    }
    if (!best) return false;
    WorldState::ActionTargetName = best->name;
    WorldState::SelectedId = static_cast<int32_t>(best->id);
    // From here each call returns at the top until PickupWait changes. The timeout is restarted so
    // that one left from an earlier walk cannot cut this one short.
    WorldState::PickupWait = 1;
    CancelInvoke(autoplay_texts::EndPickupWalkMethod);
    Invoke(autoplay_texts::EndPickupWalkMethod, 3.0f);
    if (WorldState::GetCellValue(best->x, best->y) > 0) {
        // The item lies on a closed cell: the first open cell from it toward the hero.
        const engine::Vector2 open = WorldState::FindOpenCellNear(best->x, best->y);
        hero.WalkToWithMode(static_cast<int32_t>(open.x), static_cast<int32_t>(open.y), 0);
    } else {
        hero.WalkToWithMode(best->x, best->y, 0);
    }
    return true;
}

// ---- Status

void AutoPlayPanel::ShowStatus(std::string_view sprite) {
    // An empty name hides the indicator and leaves its last sprite in place.
    if (engine::GameObject* indicator = StatusIndicator.get()) indicator->SetActive(!sprite.empty());
    if (UISprite* status = StatusSprite.get(); status && !sprite.empty()) status->SetSpriteName(std::string(sprite));
}

void AutoPlayPanel::UpdateStatus() {
    bool lookB = ShowsLookB();
    // During talk or a full-screen pop-up the button fades back to look A although the mode is
    // kept. Once the hold ends, the branch for mode 1 fades it to look B again.
    if (WorldState::TalkActive || WorldState::AutoFlagF) {
        ShowStatus({});
        if (lookB) BlinkActive = true;
        return;
    }
    const int32_t mode = WorldState::AutoPlayMode;
    // The button shows look B exactly while mode 1 runs.
    if (mode == 1) {
        ShowStatus(autoplay_texts::StatusModeOne);
        // Repeating this while a change runs does no harm, because the look agrees with the mode
        // as soon as the sprite has switched.
        if (!lookB) BlinkActive = true;
        return;
    }
    // A click has asked for mode 1 half a second from now: the button keeps its new look meanwhile.
    if (IsInvoking(autoplay_texts::StartAutoMethod)) lookB = false;
    // The order sets which text wins when several states hold: mode 2, then a task fight, then a
    // task walk.
    if (mode == 2) {
        ShowStatus(autoplay_texts::StatusModeTwo);
    } else if (WorldState::AutoFlagH) {
        ShowStatus(autoplay_texts::StatusTaskFight);
    } else if (WorldState::AutoWalking) {
        ShowStatus(autoplay_texts::StatusTaskWalk);
    } else {
        ShowStatus({});
    }
    if (lookB) BlinkActive = true;
}
