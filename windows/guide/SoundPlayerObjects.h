#pragma once
// The game screen's sound players: one object a player, each with its audio source and its clip fields
// filled from the generated clips, registered by name for the game code that plays them (core/SoundCues.h).
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace sound_players {

// The clip resource of each assigned field, by player: "Sounds/action/<id>" and so on.
std::string FieldClipPath(std::string_view player, int id);

// Builds the players under `parent` and registers them; also starts the area ambience when a map is
// entered. Returns the objects' common parent.
engine::Ref<engine::GameObject> BuildSoundPlayers(engine::Transform* parent);

// The area ambience of a map just entered: stops the area and cue sounds, clears the area clip fields,
// then loads and plays the clip of the first area rule the map's name matches (none: silence).
void StartAreaSound(const std::string& mapName);

}  // namespace sound_players
