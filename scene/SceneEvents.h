#pragma once
// The scene queue's entity state, fight and hero command kinds: steps, placements and turns, health,
// actions and their effects, hits, downs and recovery, the alive flag and the area banner. Each
// handler looks the entity up by id and treats a missing entity, or one of another class, as absent.
// Main thread only (the scene controller's drain).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/MessageEnvelope.h"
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
    std::function<void()> StartAutoItemUse;  // stop automatic play, use items, resume after a second
    std::function<void()> RefreshPlayerBar;
    std::function<void()> HideTargetPanel;
    std::function<void(int32_t, float)> PlaySound;  // sound id, volume
    std::function<void(const std::string&, int32_t, int32_t)> ShowTalk;
    std::function<void()> ResetCornerMap;  // a map change hides the corner map
    std::function<void()> ShowCornerMap;   // the map is entered: the corner map shows again
};
InterfaceSeams& Seams();
}  // namespace scene_events
