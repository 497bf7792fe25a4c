#pragma once
// The scene queue's entity state, fight and hero command kinds: steps, placements and turns, health,
// actions and their effects, hits, downs and recovery, the alive flag and the area banner. Each
// handler looks the entity up by id and treats a missing entity, or one of another class, as absent.
// Main thread only (the scene controller's drain).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Hook.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/Vector3.h"
#include "scene/EffectRequest.h"

class ActorObject;
class KeyedTable;
class SceneController;

namespace scene_events {

inline constexpr int32_t CueKind = 0x0D04;
inline constexpr int32_t DownNoticeKind = 0x3400;
inline constexpr int32_t PlayerDownKind = 0x1A00;
inline constexpr int32_t PlayerUpKind = 0x1A01;
inline constexpr std::string_view BannerPrefabPath = "Scene/AreaBanner";  // scene_prefabs::AreaBannerPath
inline constexpr std::string_view DownNoticeText = "You have fallen.";
inline constexpr std::string_view DismountText = "dismount";
inline constexpr std::string_view AutoUseItemsKey = "AutoUseItemsOn";
// Maps on which automatic item use never starts.
inline constexpr std::string_view NoAutoItemMaps[] = {"arena", "duel_ground", "trial_hall"};

inline constexpr int32_t RunTowardKind = 0x0104;
inline constexpr int32_t StepTowardKind = 0x0105;

// Handles a kind of this family; false when the kind is none of them.
bool Handle(SceneController& scene, const MessageEnvelope& envelope);
// The direction controls (local events 0x0104 run, 0x0105 step; Param the direction).
bool HandleLocal(const MessageEnvelope& envelope);

// The payload of an action with player gains (0x8109) as its handler reads it: whoever raises that kind
// locally builds it here, so writer and reader share one key list.
std::shared_ptr<KeyedTable> ActionWithGainsPayload(const EffectRequest& request);
// The effect request of an action payload under the given keys.
void OnAction(const KeyedTable& payload);
void OnActionWithGains(const KeyedTable& payload);
void OnEntityHit(const KeyedTable& payload);
void OnEntityDown(const KeyedTable& payload);
void OnEntityRecover(const KeyedTable& payload);
void AttachAreaBanner(uint32_t id);
void RefreshAreaBanner();
// The hero's mount effect (kind 10000), for the player's own id with a riding level of 3 or more.
void PlayDismountEffect(uint32_t id);
// Whether a damage number is shown for a hit of `attacker` on `target` (either may be none).
bool ShowsDamageNumber(const ActorObject* attacker, uint32_t attackerId, const ActorObject* target,
                       uint32_t targetId);

}  // namespace scene_events

namespace scene_events {
// What these handlers ask of the interface; the interface manager fills the seams it offers. An empty
// seam does nothing.
struct InterfaceSeams {
    static constexpr const char* HookOwner = "scene_events::InterfaceSeams";
    CELLREALM_HOOK(StartAutoItemUse, std::function<void()>);  // stop automatic play, use items, resume after a second
    CELLREALM_HOOK(RefreshPlayerBar, std::function<void()>);   // the two pools of the player bar
    CELLREALM_HOOK(RefreshPlayerProgress, std::function<void()>);  // the player bar's progress bar
    CELLREALM_HOOK(HideTargetPanel, std::function<void()>);
    CELLREALM_HOOK(ShowTalk, std::function<void(const std::string&, int32_t, int32_t)>);
    CELLREALM_HOOK(ShowLevel, std::function<void(int32_t)>);  // the level label
    // The mode indicator's two sprites; an empty second name leaves the second sprite as it is.
    CELLREALM_HOOK(SetModeIndicator, std::function<void(const std::string& first, const std::string& second)>);
    // Adds goods to the suggested-goods list and its bag position to the suggested positions, each only
    // when not there yet.
    CELLREALM_HOOK(SuggestGoods, std::function<void(int32_t goodsId, int32_t position)>);
    CELLREALM_HOOK(ResetCornerMap, std::function<void()>);  // a map change hides the corner map
    CELLREALM_HOOK(ShowCornerMap, std::function<void()>);   // the map is entered: the corner map shows again
    CELLREALM_HOOK(EnteredMap, std::function<void()>);      // the map is entered: the start screen's scenery goes
    // The map is left: the current window closes, the map banner hides, the per-map overlays and every
    // open window are destroyed, the map panel hides and the interface resumes after the next entry.
    CELLREALM_HOOK(LeaveMap, std::function<void()>);
    // The target panel shows an entity (a character of the remembered target's name arrived).
    CELLREALM_HOOK(ShowTargetPanel, std::function<void(uint32_t id)>);
    // A look changed: the open bag's cells are marked again (what is worn may have changed).
    CELLREALM_HOOK(ClearBagCells, std::function<void()>);
};
InterfaceSeams& Seams();

// What the arrival of an automatic task walk asks of the task manager and the target marker.
struct TaskSeams {
    static constexpr const char* HookOwner = "scene_events::TaskSeams";
    CELLREALM_HOOK(ClearModelRefresh, std::function<void()>);
    // Whether the task panel is open on a task whose target has this name.
    CELLREALM_HOOK(PanelTargets, std::function<bool(const std::string& name)>);
    // The task cue at an entity's position (world space).
    CELLREALM_HOOK(PlayCue, std::function<void(const std::string& name, engine::Vector3 position)>);
    CELLREALM_HOOK(SelectTargetMarker, std::function<void()>);
    // Hides the target marker when it is shown (a map change, the hero's cancel).
    CELLREALM_HOOK(HideTargetMarker, std::function<void()>);
    // Destroys the task panel's picker entries (a map change).
    CELLREALM_HOOK(ClearEntries, std::function<void()>);
    // The task panel's busy flag is cleared once the first entry's follow-ups are done.
    CELLREALM_HOOK(ClearBusy, std::function<void()>);
    // Folds the task panel (the hero stands on its automatic walk's goal).
    CELLREALM_HOOK(Collapse, std::function<void()>);
    // The target action panel for another player's character that the hero acts on with a skill kind.
    CELLREALM_HOOK(ShowTargetActions, std::function<void(int32_t skillKind)>);
};
TaskSeams& Tasks();

// The mode indicator's sprite names: the first sprite, the second by the player's mode value 100-105
// (101 also takes the first sprite's second name).
inline constexpr std::string_view ModeFirstSprite = "mode_frame";
inline constexpr std::string_view ModeFirstSpriteAlt = "mode_frame_peace";
std::string ModeSecondSprite(int32_t mode);  // empty for other values
// The request text sent when the hero reaches a task's character.
inline constexpr std::string_view ArrivalText = "arrive";
}  // namespace scene_events
