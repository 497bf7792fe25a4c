#pragma once
// The HUD's small prefabs, loaded by resource path: the notice toast, a message line, the item tip,
// the player menu, the map transition overlay and the two guide hints of the NPC dialogue. Each is a
// layout (data), registered under its path.
#include <string_view>

namespace popup_prefabs {
constexpr std::string_view OverlayPath = "Prefabs/Hud/MapChangeCover";
constexpr std::string_view GuideHintAPath = "Prefabs/Hud/GuideHintTalkConfirmFirst";
constexpr std::string_view GuideHintBPath = "Prefabs/Hud/GuideHintTalkConfirmSecond";
}  // namespace popup_prefabs

// Registers the prefabs under their paths (again on every call; the last registration holds).
void RegisterPopupPrefabs();
