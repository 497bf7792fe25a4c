// The task panel's frame: HUD bar, countdown, following the tracked task, target ring, walk marker,
// automatic pickup and touches on the map with the entity picker.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "core/GameGlobals.h"
#include "protocol/PayloadKeys.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
#include "scene/MapObjects.h"
#include "scene/MapTouch.h"
#include "scene/PlayerActor.h"
#include "scene/SceneEvents.h"
#include "scene/WorldLookup.h"
#include "tasks/GroundItemValues.h"
#include "tasks/PlayerContext.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskMarkup.h"
#include "tasks/TaskPanelComponents.h"
#include "tasks/TaskTexts.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "core/SoundCues.h"

namespace T = task_texts;
using task_markup::Contains;

namespace {

using session_view::Session;
using session_view::CurrentMap;
using session_view::Player;
using session_view::FindCharacter;


// Id 100 survives only for a player whose PlayerClassCode is also 100. A missing player counts as
// another class, so the id is reset to 0 then too; other skill ids are left as they are.
void ResetAutoSkillUnlessProfession100() {
    if (WorldState::AutoSkillId != 100) return;
    auto player = Player();
    if (!player || player->PlayerClassCode.Get() != 100) WorldState::AutoSkillId = 0;
}

// Hit box of an entity against a map point (x, y; y counts down from 0): actors by their body frame,
// goods on the ground by a fixed square; other objects are never hit.
bool HitsEntity(DisplayPixesObject& entity, float x, float y) {
    // PixelY grows downwards while the touch y is negative, so PixelY is negated first. An actor
    // at pixel (480, 320) becomes (480, -320): its box is centred on x 504 and dy is measured
    // upwards from y -346.
    const float ex = static_cast<float>(entity.PixelX);
    const float ey = -static_cast<float>(entity.PixelY);
    float width = 0, height = 0, dx = 0, dy = 0;
    if (dynamic_cast<ActorObject*>(&entity)) {
        width = TaskManager::ActorHitWidth;
        height = TaskManager::ActorHitHeight;
        dx = std::fabs(x - (ex + 24));
        dy = y - (ey - 26);
    } else if (dynamic_cast<AnimatedMapObject*>(&entity)) {
        width = height = 45;
        dx = std::fabs(x - (ex + 23));
        dy = y - (ey - 45);
    } else {
        return false;
    }
    // The width is cut to a whole number before halving, so goods 45 wide are hit up to 22 pixels
    // either side of the centre. Vertically the base line itself misses (dy must exceed 0) and the
    // top gets 10 pixels of slack, 55 for goods.
    return dx <= static_cast<float>(static_cast<int32_t>(width) / 2) && dy <= height + 10 && dy > 0;
}

}  // namespace

// ---------------------------------------------------------------- start and modes

void TaskManager::Start() { Init(); }

// The cue player and the ring are created only when still unset, so running this again keeps the
// existing ones, while the scene callbacks are simply assigned anew.
void TaskManager::Init() {
    PlayerContext::FillLabelMap();
    // The cues play on the game screen's named sound player, else on a source of the panel's own; it
    // moves to the entity it sounds for, so it is an object of its own.
    if (!cuePlayer)
        if (auto named = sound_cues::Find(sound_cues::NamedPlayer)) cuePlayer = named->GetComponent<engine::AudioSource>();
    if (!cuePlayer) {
        auto cueObject = engine::GameObject::Create("CueSound");
        cueObject->transform()->SetParent(transform(), false);
        cuePlayer = cueObject->AddComponent<engine::AudioSource>();
        cuePlayer->SetPlayOnAwake(false);
    }
    // The scene's dialogues (scene kind 0x0D01) open through this panel's talk state.
    scene_events::Seams().ShowTalk = [self = engine::Ref<TaskManager>(this)](const std::string& text, int32_t a, int32_t b) {
        // The callback is stored outside the panel, so it holds a Ref and tests it on each call
        // instead of capturing a bare this; with an empty Ref the call is dropped.
        if (self) self->ShowTalkDialog(text, a, b);
    };
    // An automatic walk's arrival plays this panel's cue and ends the body-model refresh it waits for.
    scene_events::Tasks().PlayCue = [self = engine::Ref<TaskManager>(this)](const std::string& name, engine::Vector3 at) {
        if (self) self->PlayCueSound(name, at.x, at.y, at.z);
    };
    scene_events::Tasks().ClearModelRefresh = [] { ModelRefreshFlag = false; };
    // Taking the current state as the remembered one keeps StepHud from sliding the bar on the
    // first frame; it moves at the first real change.
    if (Seams.HudBarState) rememberedBarState = Seams.HudBarState();
    if (!targetRing) {
        if (auto prefab = engine::Resources::Load<engine::Prefab>(T::TargetRingPath)) {
            targetRing = engine::Object::Instantiate(prefab);
            if (targetRing) {
                if (panel) targetRing->transform()->SetParent(panel->transform(), false);
                targetRing->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
                // The ring starts hidden; Update places it and shows it once the hero has a
                // selected target.
                targetRing->SetActive(false);
            }
        }
    }
    SetPanelMode(0, 0);
}

// Asking for the current mode does nothing, so a second request for mode 1 neither restarts the
// countdown nor changes its length. Callers that need the countdown fields cleared even in mode 0
// use Collapse.
void TaskManager::SetPanelMode(float seconds, int32_t mode) {
    if (mode == panelMode) return;
    if (mode == 0) {
        if (countdownBar && countdownAnchor) {
            // The resting place is relative to the anchor: an anchor at local (100, 50) puts the
            // bar at (135, 44).
            const engine::Vector3 anchor = countdownAnchor->transform()->localPosition();
            countdownBar->transform()->SetLocalPosition({anchor.x + 35, anchor.y - 6, -15});
        }
        // Leaving the countdown must also drop the pending ContinueAutoTask call, or it would fire
        // later and act on mode 0 instead of the countdown it was scheduled for.
        CancelInvoke(ContinueAutoTaskName);
        countdownRunning = false;
        if (countdownSlider) countdownSlider->SetValue(0);
        if (countdownLabel) countdownLabel->gameObject()->SetActive(false);
    } else if (mode == 1) {
        if (countdownBar) {
            const float anchorY = countdownAnchor ? countdownAnchor->transform()->position().y : 0;
            // The bar is first placed in world coordinates, at x 0 and the anchor's height, and
            // then read back as a local position. The 72 units are added in local space, so the
            // two steps can't be swapped.
            countdownBar->transform()->SetPosition({0, anchorY, countdownBar->transform()->position().z});
            const engine::Vector3 at = countdownBar->transform()->localPosition();
            countdownBar->transform()->SetLocalPosition({at.x, at.y + 72, -200});
            countdownBar->SetActive(true);
        }
        countdownElapsed = 0;
        if (countdownSlider) countdownSlider->SetValue(0);
        countdownDuration = seconds;
        if (countdownLabel) countdownLabel->gameObject()->SetActive(true);
        countdownRunning = true;
        // Cancelling first leaves a single pending call, timed with the same seconds that
        // StepCountdown counts for the display.
        CancelInvoke(ContinueAutoTaskName);
        Invoke(ContinueAutoTaskName, seconds);
    }
    panelMode = mode;
}

// The fields are reset here as well as in SetPanelMode, because that method returns at once when
// the mode is already 0, for example after RestartAutoTask has written it directly.
void TaskManager::Collapse() {
    countdownRunning = false;
    SetPanelMode(0, 0);
    if (countdownSlider) countdownSlider->SetValue(0);
    countdownElapsed = 0;
}

// Reached from the countdown's timer and from AutoTaskRoutine, and it acts on the mode it finds:
// mode 0 opens a tracked link, mode 1 prepares a delayed travel request and closes the countdown.
// A suspended hero stops it before any state changes.
void TaskManager::ContinueAutoTask() {
    PlayerActor* hero = Hero();
    if (hero && hero->Suspended) return;
    WorldState::AutoFollowHold = false;
    CancelInvoke(ContinueAutoTaskName);
    if (panelMode == 0) {
        if (MainUiManager::PrivilegeSeconds <= 0) {
            ShowHintPrefab(0);
            return;
        }
        WorldState::AutoTaskResume = true;
        WorldState::AutoTaskPending = true;
        // Only the first tracked link containing KeyTravel is opened. When none matches, the two
        // automatic task flags set above stay on.
        for (const std::string& link : TrackedLinks()) {
            if (!Contains(link, T::KeyTravel)) continue;
            HandleLink(link, "", true, 0);
            break;
        }
    } else if (panelMode == 1) {
        if (MainUiManager::PrivilegeSeconds <= 0) {
            ShowHintPrefab(0);
        } else {
            if (hero) hero->ClearMoveTarget();
            // The destination is copied into the panel before the 0.7 s delay, so a change to the
            // WorldState values during that time doesn't alter these copies.
            travelMap = WorldState::TravelMapName;
            travelX = WorldState::AutoWalkX;
            travelY = WorldState::AutoWalkY;
            WorldState::AutoTaskResume = false;
            WorldState::AutoTaskPending = false;
            WorldState::AutoFollowHold = false;
            WorldState::ActionTargetName.clear();
            WorldState::SelectedId = 0;
            CancelInvoke(SendTravelRequestName);
            Invoke(SendTravelRequestName, 0.7f);
        }
        // Both outcomes end here, so the countdown also closes when no privilege time is left and
        // just the hint is shown.
        Collapse();
    }
}

// Stopping the routine before starting it means a repeated call begins the one-second wait again
// rather than running two waits. followSuspended makes the next StepFollow that gets through its
// wait skip following once; when StepFollow itself is the caller, it clears the flag before it
// returns.
void TaskManager::RestartAutoTask() {
    if (PlayerActor* hero = Hero()) hero->ClearMoveTarget();
    followSuspended = true;
    panelMode = 0;
    StopCoroutine(AutoTaskRoutineName);
    StartCoroutine(AutoTaskRoutineName);
}

engine::Coroutine TaskManager::AutoTaskRoutine() {
    co_await engine::WaitForSeconds{1.0f};
    // Both flags are set before the call because ContinueAutoTask sets them itself only in mode 0
    // with privilege time left.
    WorldState::AutoTaskResume = true;
    WorldState::AutoTaskPending = true;
    ContinueAutoTask();
}

// ---------------------------------------------------------------- the frame

void TaskManager::Update() {
    // The panel belongs to the game screen: hidden, and deaf to touches, until a map is entered.
    const bool shown = WorldState::SceneReady;
    if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
    if (!shown) {
        if (autoTaskButton) autoTaskButton->SetActive(false);
        return;
    }
    StepHud();
    StepGaugeScroll();
    StepCountdown();
    // This runs before StepFollow, so a follow request that meets AutoFlagC is dropped in the same
    // frame and can't start the tracked task.
    if (FollowRequested && WorldState::AutoFlagC) {
        FollowRequested = false;
        WorldState::AutoTaskPending = false;
    }
    if (WorldState::AutoFollowHold && WorldState::AutoFlagC) WorldState::AutoFollowHold = false;
    // A manual pickup run ignores the pickup switches and lasts as long as AutoPickupStep answers
    // true; the first false ends it. MoveOrSelect also ends it.
    if (PickupActive) PickupActive = AutoPickupStep(true);

    PlayerActor* hero = Hero();
    if (targetRing) {
        // Without a hero there is no target, and the ring is hidden. Otherwise it follows the
        // target every frame: a target at (480, -320) puts it at (504, -338).
        DisplayPixesObject* target = hero ? hero->SelectedTarget.get() : nullptr;
        if (target) {
            const engine::Vector3 at = target->transform()->localPosition();
            targetRing->transform()->SetLocalPosition({at.x + 24, at.y - 18, -0.105f});
            targetRing->SetActive(true);
        } else {
            targetRing->SetActive(false);
        }
    }
    // With no player record the level stays 0, which is below 36, so the button shows unless an
    // automatic task is pending.
    int32_t level = 0;
    if (auto player = Player()) level = player->Level.Get();
    if (autoTaskButton) autoTaskButton->SetActive(level < 36 && !WorldState::AutoTaskPending);
    if (autoTaskMark) autoTaskMark->SetActive(WorldState::AutoTaskPending);
    if (walkMarker) {
        if (WalkMarkerShown) {
            walkMarker->SetActive(true);
        } else {
            walkMarker->SetActive(false);
            // The marker may be hanging under another parent, so hiding it also moves it back to
            // the parking object. Passing false keeps its local position values.
            if (walkMarkerParking) walkMarker->transform()->SetParent(walkMarkerParking->transform(), false);
        }
    }
    // Following comes before touches, so a touch that cancels the automatic task takes effect
    // after this frame's follow step.
    StepFollow();
    StepTouches();
}

// The bar is tweened only when the state differs from the remembered one; repeating the tween each
// frame would keep restarting it. State 1 slides it to y -245 and other values to -311, with x and
// z unchanged.
void TaskManager::StepHud() {
    if (!Seams.HudBarState) return;
    const int32_t state = Seams.HudBarState();
    if (state == rememberedBarState) return;
    rememberedBarState = state;
    if (!hudBar) return;
    const engine::Vector3 at = hudBar->transform()->localPosition();
    const bool shown = state == 1;
    TweenEngine::MoveTo(hudBar, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{at.x, shown ? -245.0f : -311.0f, at.z},
                                                        std::string(TweenKeys::DurationKey), 0.5f,
                                                        std::string(TweenKeys::InLocalSpaceKey), true,
                                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(shown ? 27 : 26)}));
}

void TaskManager::StepCountdown() {
    // The bar belongs to the countdown of mode 1: once the mode is 0 again, by any road (a collapse, or
    // a restart of the automatic task setting the mode directly), an empty bar would stay on the map.
    if (countdownBar && countdownBar->activeSelf() != (panelMode == 1)) countdownBar->SetActive(panelMode == 1);
    if (!countdownRunning || countdownDuration <= 0) return;
    // A full slider stops the counting here and leaves the ending to the ContinueAutoTask call
    // scheduled by SetPanelMode. The last branch below, which cancels that call and collapses, is
    // for a countdown whose slider is missing or not full.
    if (countdownSlider && countdownSlider->value() >= 1) return;
    if (countdownElapsed < countdownDuration) {
        if (countdownLabel)
            countdownLabel->SetText(std::to_string(static_cast<int32_t>(countdownDuration) - static_cast<int32_t>(countdownElapsed)));
        countdownElapsed += engine::Time::deltaTime();
        if (countdownSlider) countdownSlider->SetValue(countdownElapsed / countdownDuration);
    } else {
        if (countdownLabel) countdownLabel->SetText(std::string(T::CountdownDoneText));
        CancelInvoke(ContinueAutoTaskName);
        Collapse();
    }
}

// Works off one follow request over several frames: drop it on excluded maps, pause while held,
// wait 0.8 s, let pickup go first, then continue the task. An early return that leaves
// FollowRequested set means the next frame tries again.
void TaskManager::StepFollow() {
    if (!FollowRequested) return;
    std::string mapName;
    if (auto map = CurrentMap()) mapName = map->MapName.Get();
    for (std::string_view text : T::NoFollowMaps) {
        if (Contains(mapName, text)) {
            followTimer = 0;
            FollowRequested = false;
            followSuspended = false;
            return;
        }
    }
    // The timer isn't reset by this pause, so the wait goes on from where it stopped.
    if (WorldState::AutoFollowHold || WorldState::AutoPlayMode == 1) return;
    if (followTimer < 0.8f) {
        followTimer += engine::Time::deltaTime();
        return;
    }
    // While pickup is busy the request and the full timer both stay, so the task continues in the
    // first frame with nothing left to collect.
    if (AutoPickupStep(false)) return;
    WorldState::AutoPlayMode = 0;
    followTimer = 0;
    FollowRequested = false;
    if (!followSuspended && WorldState::AutoTaskPending) {
        int32_t level = 0;
        if (auto player = Player()) level = player->Level.Get();
        // Privilege time and level 10 are both needed for the automatic restart; otherwise the
        // tracked task is followed the ordinary way. A missing player has level 0 and takes the
        // second path.
        if (MainUiManager::PrivilegeSeconds > 0 && level >= 10) {
            RestartAutoTask();
        } else {
            FollowTrackedTask();
        }
    }
    // A suspension is used up by one completed request, whether or not there was a task to follow.
    followSuspended = false;
}

// ---------------------------------------------------------------- touches

bool TaskManager::StepTouches() {
    if (TouchBlocked || !engine::Input::GetMouseButtonDown(0)) return false;
    const engine::Vector3 at = engine::Input::mousePosition();
    if (UICamera::IsOverInterface({at.x, at.y})) return false;  // the touch belongs to the interface
    if (UICamera::PressSpentAt({at.x, at.y})) return false;     // it only puts a tip over the map away
    // ActOnEntity sets this flag to tell HandleMapTouch that the touch is used up, so it has to be
    // cleared before each new touch.
    touchHandled = false;
    const engine::Vector2 map = map_touch::MapPixelAt(at);
    // The y is negated because HandleMapTouch and HitsEntity count it down from 0: map pixel 320
    // is passed as -320.
    HandleMapTouch(map.x, -map.y);
    return true;
}

// A touch has one of four outcomes, tried in order: casting a skill at the point, opening the
// picker for overlapping entities, acting on the first entity hit, or walking there.
void TaskManager::HandleMapTouch(float x, float y) {
    if (Seams.CastAtPointActive && Seams.CastAtPointActive()) {
        // Cells are 48 pixels wide and 32 high, so x 100 and y -70 give cell (2, 2). The touch
        // ends here even if no cast callback is set.
        if (Seams.CastCurrentSkillAt) Seams.CastCurrentSkillAt(static_cast<int32_t>(x / 48), static_cast<int32_t>(-y / 32));
        return;
    }
    std::shared_ptr<EntityRegistry> registry = WorldState::Registry;
    if (registry) {
        // Candidates left over mean an earlier picker still has its rows; they are removed first
        // so that old and new entries don't mix.
        if (!pickerCandidates.empty()) ClearEntries(false);
        PlayerActor* hero = Hero();
        if (!hero) return;
        const std::vector<EntityRegistry::Entry> entities = registry->All;  // a snapshot: acting may change the list
        std::string ownName;
        if (auto player = Player()) ownName = player->Name.Get();

        for (const auto& entry : entities) {
            DisplayPixesObject* entity = entry.get();
            if (!entity || entity == hero || !HitsEntity(*entity, x, y)) continue;
            auto record = FindCharacter(entity->Id);
            if (!record) continue;
            const int32_t kind = record->Kind.Get();
            // Other kinds are never offered in the picker but can still be acted on by the second
            // loop. Collecting stops at six, the number of places PickerCellPosition lays out in
            // its two rows of three.
            if (kind == 500 || kind == 501 || kind == 502 || kind == 504) pickerCandidates.push_back(record);
            if (pickerCandidates.size() >= 6) break;
        }
        if (pickerCandidates.size() >= 2) {
            for (const auto& candidate : pickerCandidates) {
                const int32_t kind = candidate->Kind.Get();
                // One candidate of kind 500 or 501 with a name other than the player's is enough
                // to open the picker. Two of kind 502 alone don't open it, and the touch goes to
                // the first entity hit.
                if ((kind == 501 || kind == 500) && candidate->Name.Get() != ownName) {
                    OpenEntityPicker(x, y, 0);
                    return;
                }
            }
        }
        // Must be emptied when no picker opens, since the next touch takes a filled list as a sign
        // of open rows.
        pickerCandidates.clear();

        for (const auto& entry : entities) {
            DisplayPixesObject* entity = entry.get();
            if (!entity || entity == hero || !HitsEntity(*entity, x, y)) continue;
            auto record = FindCharacter(entity->Id);
            if (!record) continue;
            ActOnEntity(entity, *record, x, y);
            break;
        }
    }
    // Also reached when there is no registry. The id 1 has no effect, because MoveOrSelect doesn't
    // read entityId when walking.
    if (!touchHandled) MoveOrSelect(true, x, y, 1);
}

void TaskManager::WalkNextTo(const InterCharacter& record) {
    PlayerActor* hero = Hero();
    if (!hero) return;
    // The walk goes to the cell ApproachCell returns for the record's position, not directly to
    // the record's own cell.
    const engine::Vector2 cell = WorldState::ApproachCell(record.CellX.Get(), record.CellY.Get());
    hero->WalkTo(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y));
}

void TaskManager::ActOnEntity(DisplayPixesObject* entity, const InterCharacter& record, float x, float y) {
    PlayerActor* hero = Hero();
    if (!hero) return;
    const uint32_t id = record.Id.Get();
    const std::string name = record.Name.Get();
    // Nearness is measured from the touched point, not from the record's cell. With the hero in
    // column 10, a touch at x 720 is column 15 and near; x 768 is column 16 and far. Both axes
    // must be within five cells.
    const bool near = std::abs(hero->CellX - static_cast<int32_t>(x / 48)) <= 5 &&
                      std::abs(hero->CellY - static_cast<int32_t>(std::fabs(y) / 32)) <= 5;
    if (!near) {
        if (Seams.TargetMarkerShown && Seams.TargetMarkerShown()) {
            if (Seams.HideTargetMarker) Seams.HideTargetMarker();
            WorldState::LinkWalkActive = false;
        }
    }
    ActorObject* actor = dynamic_cast<ActorObject*>(entity);
    auto target = [&] { if (actor) hero->SelectedTarget = engine::Ref<DisplayPixesObject>(entity); };
    // The old target loses its highlight before it is replaced. MoveOrSelect, called later, clears
    // the highlight of whatever SelectedTarget holds by then, which is already the new entity.
    auto retarget = [&] {
        if (!actor) return;
        SetEntityHighlight(false, hero->SelectedTarget.get());
        hero->SelectedTarget = engine::Ref<DisplayPixesObject>(entity);
    };
    switch (record.Kind.Get()) {
        case 500:
            // For a distant entity the name and id stay set during the walk. Nearby the talk
            // request is sent at once and both are cleared again.
            WorldState::ActionTargetName = name;
            WorldState::SelectedId = static_cast<int32_t>(id);
            if (Contains(name, T::NpcNameMark)) {
                TalkCode = name;
                talkId = static_cast<int32_t>(id);
            }
            if (near) {
                const engine::Vector3 at = entity->transform()->position();
                PlayCueSound(name, at.x, at.y, at.z);
                if (auto session = Session()) session->SendIdTextRequest(id, T::TalkOpenText);
                target();
                WorldState::ActionTargetName.clear();
                WorldState::SelectedId = 0;
            } else {
                WalkNextTo(record);
                target();
            }
            break;
        case 501:
            Post(NpcSelectKind, Value::UInt32(id));
            retarget();
            break;
        case 502:
        case 505:
            retarget();
            break;
        case 503:
            GoToItem(record);
            break;
        case 504:
            if (actor) {
                if (ground_item_values::StateValue(record) == 1) {
                    if (auto session = Session()) session->SendTaskPanelQuery();
                } else {
                    target();
                }
            }
            break;
        case 507:
            WorldState::ActionTargetName = name;
            WorldState::SelectedId = static_cast<int32_t>(id);
            if (near) {
                target();
                // Being near isn't enough here: the hero must be within one cell's size in pixels
                // on both axes. Hero pixel x 480 and touch x 520 give 40 / 48, which passes; touch
                // x 540 gives 60 / 48, so the hero walks closer first.
                if (std::fabs(static_cast<float>(hero->PixelX) - x) / 48 <= 1 &&
                    std::fabs(static_cast<float>(hero->PixelY) - std::fabs(y)) / 32 <= 1) {
                    PlayerActor::ShowTargetMarker(1.0f);
                } else {
                    if (Seams.TargetMarkerShown && Seams.TargetMarkerShown()) {
                        if (Seams.HideTargetMarker) Seams.HideTargetMarker();
                        WorldState::LinkWalkActive = false;
                    }
                    WorldState::AutoTaskResume = false;
                    WalkNextTo(record);
                }
            } else {
                WorldState::AutoTaskResume = false;
                WalkNextTo(record);
            }
            break;
        default:
            break;
    }
    touchHandled = true;
    // Set again after the switch because some branches clear it, such as kind 500 nearby.
    WorldState::SelectedId = static_cast<int32_t>(id);
    MoveOrSelect(false, x, y, static_cast<int32_t>(id));
    // Must follow MoveOrSelect, which turns the marker on. Swapping the two would show it for near
    // entities as well.
    WalkMarkerShown = !near;
    if (!near && walkMarker) walkMarker->transform()->SetLocalPosition({-24, -13, 1});
}

// Accepts a null entity, for which the cast gives null, so callers pass SelectedTarget without
// checking it. Kinds other than 501 and 502 are left unchanged.
void TaskManager::SetEntityHighlight(bool on, DisplayPixesObject* entity) {
    ActorObject* actor = dynamic_cast<ActorObject*>(entity);
    if (!actor || (actor->Kind != 501 && actor->Kind != 502)) return;
    actor->SetHighlight(on);
    // The selected one shows its name and bar even at full health (a monster's plate hides then).
    actor->AlwaysShowBars = on;
    // The health values are the same as before; the call is repeated so that SetHealth works with
    // the changed AlwaysShowBars. The flag therefore has to be set first.
    actor->SetHealth(actor->HealthCurrent, actor->HealthMax);
}

// With walk true only the point counts, and with walk false only the entity id. Both stop
// automatic attack and pickup first, so a manual choice overrides them, and a suspended hero
// blocks both.
void TaskManager::MoveOrSelect(bool walk, float x, float y, int32_t entityId) {
    PlayerActor* hero = Hero();
    if (hero && hero->Suspended) return;
    WorldState::AutoFlagC = false;
    WorldState::AttackReady = false;
    WorldState::AutoAttackArmed = false;
    ResetAutoSkillUnlessProfession100();
    WalkMarkerShown = true;
    PickupActive = false;
    if (walk) {
        if (Seams.TargetMarkerShown && Seams.TargetMarkerShown()) {
            if (Seams.HideTargetMarker) Seams.HideTargetMarker();
            WorldState::LinkWalkActive = false;
        }
        if (hero) hero->ClearMoveTarget();
        // A manual walk ends the automatic task as well as the follow request; leaving either set
        // would let a later frame pull the hero off the chosen route.
        FollowRequested = false;
        WorldState::AutoPlayMode = 0;
        WorldState::AutoTaskPending = false;
        WorldState::ActionTargetName.clear();
        WorldState::SelectedId = 0;
        WorldState::AutoFollowHold = false;
        const int32_t cx = static_cast<int32_t>(x / 48);
        const int32_t cy = static_cast<int32_t>(-y / 32);
        const int32_t value = WorldState::GetCellValue(cx, cy);
        const bool canPass = hero && hero->Unselectable;
        // Cell values above 100 stop everyone. Values from 1 to 100 stop a hero unless its
        // Unselectable flag is set, and 0 or less is open. With no hero, values from 1 up are
        // refused.
        if (value > 100 || (value > 0 && !canPass)) {
            GameGlobals::ShowNotice(T::BlockedCellNotice);
            WalkMarkerShown = false;
        } else {
            if (walkMarker) {
                // The local position below is meant relative to the parking object, so the marker
                // has to be moved under it first.
                if (walkMarkerParking) walkMarker->transform()->SetParent(walkMarkerParking->transform(), false);
                walkMarker->transform()->SetLocalPosition({x, y, -10});
            }
            if (hero) {
                hero->CancelActions();
                hero->WalkTo(cx, static_cast<int32_t>(std::fabs(y) / 32));
                SetEntityHighlight(false, hero->SelectedTarget.get());
            }
        }
        WorldState::SelectedId = 0;
        return;
    }
    std::shared_ptr<EntityRegistry> registry = WorldState::Registry;
    if (!registry) return;
    auto record = FindCharacter(static_cast<uint32_t>(entityId));
    // Items of kind 503 can't be selected; they are handled by GoToItem, and this return keeps the
    // ring and highlights as they were.
    if (!record || record->Kind.Get() == 503) return;
    if (hero) SetEntityHighlight(false, hero->SelectedTarget.get());
    DisplayPixesObject* entity = registry->FindById(static_cast<uint32_t>(entityId));
    if (!entity) return;
    if (targetRing) targetRing->SetActive(true);
    SetEntityHighlight(true, entity);
    if (record->Kind.Get() == 502 && hero) {
        // AutoFlagC was cleared at the top and is set again just for kind 502; on the next frame
        // Update uses it to drop a follow request and the follow hold.
        WorldState::AutoFlagC = true;
        hero->AttackNearest(false);
    }
}

void TaskManager::GoToItem(const InterCharacter& record) {
    PlayerActor* hero = Hero();
    WorldState::ActionTargetName.clear();
    WorldState::SelectedId = 0;
    if (!hero) return;
    // An item is requested only from its own cell. From elsewhere its id is kept in SelectedId and
    // the hero walks onto that exact cell, unlike WalkNextTo.
    if (hero->CellX == record.CellX.Get() && hero->CellY == record.CellY.Get()) {
        if (auto session = Session()) session->SendTaskIdRequest(record.Id.Get());
        return;
    }
    WorldState::SelectedId = static_cast<int32_t>(record.Id.Get());
    hero->WalkToWithMode(record.CellX.Get(), record.CellY.Get(), 0);
}

// ---------------------------------------------------------------- automatic pickup

bool TaskManager::AutoPickupStep(bool ignoreSwitches) {
    // True means that pickup is busy and the caller should wait; false means there is nothing to
    // do. PickupWait gives that answer without a new search while the hero is on the way.
    if (WorldState::PickupWait == 1) return true;
    PlayerActor* hero = Hero();
    if (!hero) return false;
    auto map = CurrentMap();
    if (!map) return false;
    auto player = Player();
    const uint32_t playerId = player ? player->Id.Get() : 0;

    // The lock is held to the end so that counting and choosing see the same table. The player's
    // monitor is taken inside it; code needing both must keep this order, map first, to avoid a
    // deadlock.
    std::lock_guard mapLock(map->Monitor());
    groundItemCount = 0;
    for (const auto& [key, record] : map->CharactersByKey) {
        if (!record || record->Kind.Get() != 503) continue;
        const uint32_t owner = static_cast<uint32_t>(ground_item_values::OwnerId(*record));
        // Owner 0 means the item is free to take. This count covers the whole map, while the
        // choice below is limited by distance.
        if (owner == 0 || owner == playerId) ++groundItemCount;
    }
    int32_t bagCount = 0;
    if (player) {
        std::lock_guard itemLock(player->Monitor());
        for (const auto& [position, item] : player->BagItems)
            if (item && InterGoodsTemplate::IsBagPosition(position)) ++bagCount;
    }

    std::shared_ptr<InterCharacter> candidate;
    double best = 0;
    for (const auto& [key, record] : map->CharactersByKey) {
        if (!record || record->Kind.Get() != 503) continue;
        const double distance = std::hypot(record->CellX.Get() - hero->CellX, record->CellY.Get() - hero->CellY);
        // Distance is a straight line in cells: an offset of (5, 6) is about 7.8 and is accepted,
        // (6, 6) is about 8.5 and is skipped.
        if (distance >= 8) continue;
        const uint32_t owner = static_cast<uint32_t>(ground_item_values::OwnerId(*record));
        if (owner != 0 && owner != playerId) continue;
        const int32_t goods = ground_item_values::GoodsId(*record);
        const bool always = goods == 19000 || goods == 19007 || goods == 10037 || goods == 10038;
        // Once 49 bag places are filled, only the four listed goods ids are still considered.
        if (!always && bagCount >= 49) continue;
        if (!ignoreSwitches) {
            // Goods that match none of the three groups keep -1 and are picked up whatever the
            // switches say. The four listed ids are tested first, so switch 0 decides for them
            // even if another group also contains them.
            int32_t pickupSwitch = -1;
            if (always) {
                pickupSwitch = 0;
            } else if (InterGoodsTemplate::IsItemId(goods)) {
                pickupSwitch = 1;
            } else if (InterGoodsTemplate::IsIdInFixedList(goods)) {
                pickupSwitch = 2;
            }
            if (pickupSwitch >= 0 && !PickupSwitches[static_cast<size_t>(pickupSwitch)]) continue;
        }
        if (record->Id.Get() == WorldState::ReachedObjectId) {
            // Clearing the id uses up the arrival, so it is handled once. With other takeable
            // items on the map the search moves on; with just this one, PickUpHere is scheduled
            // after 1 s, and PickupScheduled prevents a second timer.
            WorldState::ReachedObjectId = 0;
            if (groundItemCount > 1) continue;
            pickupItemId = static_cast<int32_t>(record->Id.Get());
            if (!WorldState::PickupScheduled) {
                CancelInvoke(PickUpHereName);
                Invoke(PickUpHereName, 1.0f);
                WorldState::PickupScheduled = true;
            }
            return true;
        }
        // The comparison is strict, so of two items equally far away the first one in the table is
        // kept.
        if (!candidate || distance < best) {
            candidate = record;
            best = distance;
        }
    }
    if (!candidate) return false;
    WorldState::ActionTargetName = candidate->Name.Get();
    WorldState::SelectedId = static_cast<int32_t>(candidate->Id.Get());
    // For the next 3 s further calls return true at once, until ClearPickupWait runs. Cancelling
    // the older timer stops it from ending this new wait too early.
    WorldState::PickupWait = 1;
    CancelInvoke(ClearPickupWaitName);
    Invoke(ClearPickupWaitName, 3.0f);
    hero->WalkToWithMode(candidate->CellX.Get(), candidate->CellY.Get(), 0);
    return true;
}

void TaskManager::ClearPickupWait() { WorldState::PickupWait = 0; }

void TaskManager::PickUpHere() {
    auto map = CurrentMap();
    if (!map) return;
    {
        std::lock_guard lock(map->Monitor());
        // The item may have gone during the one-second delay, so it is looked up again by its id
        // in decimal text. The lock covers just this check and is released before the request is
        // sent.
        if (!map->CharactersByKey.Contains(std::to_string(pickupItemId))) return;
    }
    WorldState::SelectedId = 0;
    WorldState::ActionTargetName.clear();
    WorldState::ReachedObjectId = 0;
    PlayerActor* hero = Hero();
    auto player = Player();
    if (auto session = Session(); session && hero)
        session->SendProgressRequest(hero->CellX, hero->CellY, player ? static_cast<int32_t>(player->Id.Get()) : 0);
}

// ---------------------------------------------------------------- entity picker

engine::Vector3 TaskManager::PickerCellPosition(int32_t index, int32_t count) {
    // Up to two rows share one line at x -120 and 120, three or four form two columns, and more
    // form three. With six rows, index 4 gives column 1 and the second line, so (0, -64).
    if (count < 3) return {-120.0f + static_cast<float>(index % 2) * 240, 0, -100};
    if (count <= 4) return {-120.0f + static_cast<float>(index % 2) * 240, index / 2 == 0 ? 64.0f : -64.0f, -100};
    return {-240.0f + static_cast<float>(index % 3) * 240, index / 3 == 0 ? 64.0f : -64.0f, -100};
}

void TaskManager::OpenEntityPicker(float x, float y, float z) {
    WorldState::ActionTargetName.clear();
    WorldState::SelectedId = 0;
    if (PlayerActor* hero = Hero()) hero->ClearMoveTarget();
    const int32_t count = static_cast<int32_t>(pickerCandidates.size());
    pickerRowRecords.clear();
    for (int32_t i = 0; i < count; ++i) {
        const auto& record = pickerCandidates[static_cast<size_t>(i)];
        const int32_t kind = record->Kind.Get();
        auto prefab = engine::Resources::Load<engine::Prefab>(kind == 500 ? T::ObjectRowPath : T::NpcRowPath);
        // A row that can't be created leaves a gap, because positions come from the candidate's
        // index and the full count.
        if (!prefab) continue;
        engine::Ref<engine::GameObject> row = engine::Object::Instantiate(prefab);
        if (!row) continue;
        if (pickerRows) row->transform()->SetParent(pickerRows->transform(), false);
        row->transform()->SetLocalPosition(PickerCellPosition(i, count));
        row->transform()->SetLocalScale({1, 1, 1});
        // The row's click comes back to the panel with the row object.
        for (auto& button : row->GetComponents<UIButtonMessage>()) button->target = engine::Ref<engine::GameObject>(gameObject());
        const uint32_t id = record->Id.Get();
        if (kind == 500) {
            if (auto fields = row->GetComponent<TaskPanelRow>()) fields->Set(record->Name.Get(), static_cast<int32_t>(id), kind, 0, 0);
        } else if (auto fields = row->GetComponent<TaskPanelTextRow>()) {
            fields->Set(std::string(T::RowLevelPrefix) + std::to_string(record->Level.Get()), record->Name.Get(), record->Name.Get(),
                        static_cast<int32_t>(id), kind);
        }
        // This pairing is how RowRecord finds the record when a click brings back just the row
        // object.
        pickerRowRecords.push_back({row, record});
    }
    if (picker) {
        float px = x, py = y;
        if (uiManager) {
            const float halfWidth = static_cast<float>(WorldState::ScreenWidth) / 2, halfHeight = static_cast<float>(WorldState::ScreenHeight) / 2;
            // The touch point as the screen shows it, from the screen's middle.
            const engine::Vector2 at = map_touch::PointerAt({x, -y});
            // The margins keep the picker's centre on screen: at 960 by 640, x stays within -300
            // to 300 and y within -256 to 256. std::clamp needs its low bound no higher than its
            // high one, which holds from 360 by 128 upwards.
            px = std::clamp(at.x - halfWidth, -halfWidth + 180, halfWidth - 180);
            py = std::clamp(at.y - halfHeight, -halfHeight + 64, halfHeight - 64);
        }
        picker->transform()->SetLocalPosition({px, py, z});
        picker->SetActive(true);
    }
}

void TaskManager::ClearEntries(bool unload) {
    if (pickerRows) {
        engine::Transform* parent = pickerRows->transform();
        // Going from the last child to the first keeps the remaining indices valid even if a
        // destroyed child leaves the list at once.
        for (int i = parent->childCount(); i-- > 0;)
            if (auto child = parent->GetChild(i)) engine::Object::Destroy(engine::Ref<engine::GameObject>(child->gameObject()));
    }
    pickerCandidates.clear();
    pickerRowRecords.clear();
    // Unloading comes after the rows are destroyed and their references dropped, so that their
    // assets can count as unused. The row clicks ask for it; a new map touch doesn't.
    if (unload) engine::Resources::UnloadUnusedAssets();
}

std::shared_ptr<InterCharacter> TaskManager::RowRecord(const engine::Ref<engine::GameObject>& row) const {
    // Rows are matched by object identity. After ClearEntries nothing matches, so a late click on
    // an old row gets null and is ignored by both row handlers.
    for (const auto& [object, record] : pickerRowRecords)
        if (object && object.get() == row.get()) return record;
    return nullptr;
}

void TaskManager::PickNpcRow(engine::Ref<engine::GameObject> row) {
    auto record = RowRecord(row);
    if (!record) return;
    const uint32_t id = record->Id.Get();
    if (record->Kind.Get() == 501) Post(NpcSelectKind, Value::UInt32(id));
    WorldState::SelectedId = static_cast<int32_t>(id);
    // Selection runs before SelectedTarget changes, because MoveOrSelect takes the highlight off
    // the old target through that field. The point (0, 0) is ignored in this mode.
    MoveOrSelect(false, 0, 0, static_cast<int32_t>(id));
    PlayerActor* hero = Hero();
    if (hero && WorldState::Registry)
        if (DisplayPixesObject* entity = WorldState::Registry->FindById(id)) hero->SelectedTarget = engine::Ref<DisplayPixesObject>(entity);
    ClearEntries(true);
}

void TaskManager::PickRow(engine::Ref<engine::GameObject> row) {
    auto record = RowRecord(row);
    if (!record) return;
    const uint32_t id = record->Id.Get();
    PlayerActor* hero = Hero();
    DisplayPixesObject* entity = WorldState::Registry ? WorldState::Registry->FindById(id) : nullptr;
    // Here nearness uses the record's own cell, since a row click has no map point; both tests
    // allow five cells. Without a hero the other branch runs, where WalkNextTo does nothing.
    if (hero && std::abs(record->CellX.Get() - hero->CellX) <= 5 && std::abs(record->CellY.Get() - hero->CellY) < 6) {
        if (entity) {
            hero->SelectedTarget = engine::Ref<DisplayPixesObject>(entity);
            const engine::Vector3 at = entity->transform()->position();
            PlayCueSound(record->Name.Get(), at.x, at.y, at.z);
        }
        if (auto session = Session()) session->SendIdTextRequest(id, T::TalkOpenText);
        WorldState::SelectedId = static_cast<int32_t>(id);
        MoveOrSelect(false, 0, 0, static_cast<int32_t>(id));
    } else {
        // Name and id are stored before walking, as ActOnEntity does for a distant entity of kind
        // 500, and no talk request is sent yet.
        WorldState::ActionTargetName = record->Name.Get();
        WorldState::SelectedId = static_cast<int32_t>(id);
        WalkNextTo(*record);
        if (hero && dynamic_cast<ActorObject*>(entity)) hero->SelectedTarget = engine::Ref<DisplayPixesObject>(entity);
    }
    // The local shared pointer keeps the record alive, so the picker's lists can be emptied here
    // at the end.
    ClearEntries(true);
}

void TaskManager::PostTaskListEvent() { Post(TaskListKind); }
