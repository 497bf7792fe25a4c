#pragma once
// How game code reaches the game screen's sound players: each player's object is registered under its
// name, and callers set the volume they want and send the player's Play message. A player that is not
// there (no game screen, a destroyed object) makes a call do nothing.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace sound_cues {

inline constexpr std::string_view ActorPlayer = "ActorSoundPlayer";
inline constexpr std::string_view ScenePlayer = "SceneSoundPlayer";
inline constexpr std::string_view NoticePlayer = "NoticeSoundPlayer";
inline constexpr std::string_view NamedPlayer = "NamedSoundPlayer";
inline constexpr std::string_view SceneAudio = "SceneAudioPlayer";
inline constexpr std::string_view ActionPlayer = "ActionSoundPlayer";
inline constexpr std::string_view StagePlayer = "StageSoundPlayer";
inline constexpr std::string_view AreaPlayer = "AreaSoundPlayer";
inline constexpr std::string_view EffectPlayer = "EffectSoundPlayer";

// A volume below 0 leaves the source's volume as it is.
inline constexpr float KeepVolume = -1.0f;

// Main thread only. Registering none removes the player.
void Register(std::string_view player, engine::Ref<engine::GameObject> object);
engine::Ref<engine::GameObject> Find(std::string_view player);

// Sets the volume on the player's audio source, then sends Play with the id or name.
void Play(std::string_view player, int id, float volume = KeepVolume);
void PlayNamed(std::string_view player, const std::string& name, float volume = KeepVolume);

// The player for an actor's sound cue letter: 'A' action, 'E' effect, 'C' actor; empty for others.
std::string_view PlayerForCue(char cue);
// The player the scene controller's sound ids go to: 3001 action, 150-153 effect, others the scene's.
std::string_view PlayerForSceneSound(int id);

// The area ambience of a newly entered map, started by the area player's owner; empty until one is set.
std::function<void(const std::string& mapName)>& AreaEntry();
void EnterArea(const std::string& mapName);

}  // namespace sound_cues
