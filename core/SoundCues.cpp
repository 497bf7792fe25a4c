/*
 * Keeps a process-wide map from player name to game object and turns sound requests into messages
 * to those objects. A request goes through Ready, which looks the player up and sets the volume,
 * and then sends Play; if Ready finds no live object, the request ends there. Choosing a player
 * for a cue or a sound id is a separate step that plays nothing.
 */
#include "core/SoundCues.h"

#include <map>

#include "platform/base/Hook.h"
#include "platform/engine/Debug.h"
#include "platform/media/engine/AudioSource.h"

namespace sound_cues {

namespace {
// The transparent comparison lets find take a string_view without building a string.
std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>& Players() {
    static std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> players;
    return players;
}

engine::GameObject* Ready(std::string_view player, float volume) {
    engine::Ref<engine::GameObject> object = Find(player);
    if (!object) return nullptr;
    // Zero is a real volume and silences the source; only a negative value skips this step.
    if (volume >= 0)
        if (auto source = object->GetComponent<engine::AudioSource>()) source->SetVolume(volume);
    return object.get();
}
}  // namespace

void Register(std::string_view player, engine::Ref<engine::GameObject> object) {
    if (object)
        Players()[std::string(player)] = std::move(object);
    else if (auto found = Players().find(player); found != Players().end())
        Players().erase(found);
}

engine::Ref<engine::GameObject> Find(std::string_view player) {
    auto found = Players().find(player);
    return found == Players().end() ? engine::Ref<engine::GameObject>() : found->second;
}

void Play(std::string_view player, int id, float volume) {
    if (engine::GameObject* object = Ready(player, volume)) object->SendMessage("Play", id);
}

void PlayNamed(std::string_view player, const std::string& name, float volume) {
    if (engine::GameObject* object = Ready(player, volume)) object->SendMessage("Play", name);
}

std::string_view PlayerForCue(char cue) {
    switch (cue) {
        case 'A': return ActionPlayer;
        case 'E': return EffectPlayer;
        case 'C': return ActorPlayer;
        default: return {};
    }
}

std::string_view PlayerForSceneSound(int id) {
    if (id == 3001) return ActionPlayer;
    if (id >= 150 && id <= 153) return EffectPlayer;
    return ScenePlayer;
}

namespace {
::base::Hook<std::function<void(const std::string&)>> hookAreaEntry{"sound_cues", "AreaEntry"};  // listed from the start
}  // namespace

std::function<void(const std::string&)>& AreaEntry() {
    return hookAreaEntry;
}

void EnterArea(const std::string& mapName) {
    if (!AreaEntry()) return;
    // An exception from the area sound is logged and goes no further, so the caller entering the
    // map carries on.
    try {
        AreaEntry()(mapName);
    } catch (...) {
        engine::Debug::LogException("starting the area sound", std::current_exception());
    }
}

}  // namespace sound_cues
