#pragma once
// Preference keys of the display and sound settings. The scene's start-up reads the quality and limit
// keys under the same texts, and the pop-up controller's start the mute-all key.
#include <array>
#include <string_view>

namespace settings_keys {

inline constexpr std::array<std::string_view, 5> Quality{"scene.quality1", "scene.quality2", "scene.quality3", "scene.quality4",
                                                         "scene.quality5"};
inline constexpr std::string_view VisibleLimit = "scene.visible_limit";
inline constexpr std::string_view MuteAll = "sound.mute_all";
inline constexpr std::string_view SoundOff = "sound.effects_off";
inline constexpr std::string_view ThirdOff = "sound.music_off";
inline constexpr int DefaultVisibleLimit = 50;

}  // namespace settings_keys
