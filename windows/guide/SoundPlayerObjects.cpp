/*
 * Builds the tree of sound player objects, loads their clips and starts a map's area sound.
 * BuildSoundPlayers registers the player types, then has Make create each object with its audio
 * source and player, while the clip fields are filled from ids, cue entries or step numbers. It
 * also installs StartAreaSound as the area entry hook, which later finds the players again by
 * their registered names.
 */
#include "windows/guide/SoundPlayerObjects.h"

#include "core/SoundCues.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "tasks/TaskTexts.h"
#include "ui/MainUiManager.h"
#include "windows/guide/SoundPlayers.h"

namespace sound_players {

namespace {

std::shared_ptr<engine::AudioClip> Load(std::string_view path) { return engine::Resources::Load<engine::AudioClip>(path); }

// Creates one child object holding an audio source and the player. Both sit on the same object
// because a player looks for its source there, and the object is registered under the name that
// sound_cues::Find is given later.
template <class Player>
engine::Ref<Player> Make(engine::GameObject& parent, std::string_view name) {
    auto object = engine::GameObject::Create(std::string(name));
    object->transform()->SetParent(parent.transform(), false);
    auto source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    sound_cues::Register(name, object);
    return object->AddComponent<Player>();
}

// Fills the field each id selects with that id's clip.
template <class Player, class Ids>
void FillById(Player& player, std::string_view name, int (*clipFor)(int), const Ids& ids) {
    // Fields are numbered from 1, and 0 means the id has no clip. Action id 10105 selects field 6,
    // so Clips[5] is loaded from "Sounds/action/10105".
    for (int id : ids)
        if (int field = clipFor(id); field >= 1) player.Clips[static_cast<size_t>(field - 1)] = Load(FieldClipPath(name, id));
}

}  // namespace

std::string FieldClipPath(std::string_view player, int id) {
    std::string folder = player == sound_cues::ActionPlayer  ? "action"
                         : player == sound_cues::EffectPlayer ? "effect"
                         : player == sound_cues::ActorPlayer  ? "actor"
                         : player == sound_cues::ScenePlayer  ? "scene"
                         : player == sound_cues::NoticePlayer ? "notice"
                         : player == sound_cues::StagePlayer  ? "stage/step"
                                                              : "other";
    // Stage clips join the number directly to their prefix: id 3 gives "Sounds/stage/step3", while
    // effect id 150 gives "Sounds/effect/150".
    return "Sounds/" + folder + (player == sound_cues::StagePlayer ? "" : "/") + std::to_string(id);
}

engine::Ref<engine::GameObject> BuildSoundPlayers(engine::Transform* parent) {
    RegisterSoundPlayers();
    auto root = engine::GameObject::Create("SoundPlayers");
    if (parent) root->transform()->SetParent(parent, false);

    auto actor = Make<ActorSoundPlayer>(*root, sound_cues::ActorPlayer);
    FillById(*actor, sound_cues::ActorPlayer, ActorClipFor, std::array{1201});
    auto scene = Make<SceneSoundPlayer>(*root, sound_cues::ScenePlayer);
    FillById(*scene, sound_cues::ScenePlayer, SceneClipFor, std::array{10215, 10216});
    auto notice = Make<NoticeSoundPlayer>(*root, sound_cues::NoticePlayer);
    FillById(*notice, sound_cues::NoticePlayer, NoticeClipFor, std::array{1});
    auto action = Make<ActionSoundPlayer>(*root, sound_cues::ActionPlayer);
    // These ids must agree with the table behind ActionClipFor: an id missing there is skipped,
    // and one missing here leaves its field empty.
    FillById(*action, sound_cues::ActionPlayer, ActionClipFor,
             std::array{56, 1132, 2000, 2003, 3001, 10105, 10106, 10108, 10110, 10111, 10112, 10114, 10206, 10208,
                        10212, 10214});
    auto effect = Make<EffectSoundPlayer>(*root, sound_cues::EffectPlayer);
    FillById(*effect, sound_cues::EffectPlayer, EffectClipFor, std::array{150, 151, 152, 153, 1111, 1112, 4003, 4801});

    // The cue fields follow the cue names' order, each with its cue's clip.
    auto named = Make<NamedSoundPlayer>(*root, sound_cues::NamedPlayer);
    // Bounded by both lengths, so a shorter cue list leaves the remaining fields empty.
    for (size_t i = 0; i < named->Clips.size() && i < task_texts::Cues.size(); ++i)
        named->Clips[i] = Load(task_texts::Cues[i].clipPath);
    auto stage = Make<StageSoundPlayer>(*root, sound_cues::StagePlayer);
    // Clip index 0 holds step 1, hence the added one.
    for (size_t i = 0; i < stage->Clips.size(); ++i)
        stage->Clips[i] = Load(FieldClipPath(sound_cues::StagePlayer, static_cast<int>(i) + 1));
    // The interface manager's login music: its stored clip is the one the manager loads.
    auto music = Make<SceneAudioPlayer>(*root, sound_cues::SceneAudio);
    music->Clips[0] = Load(MainUiManager::LoginMusicResource);
    // The area fields stay empty until a map is entered.
    Make<AreaSoundPlayer>(*root, sound_cues::AreaPlayer);
    sound_cues::AreaEntry() = StartAreaSound;
    return root;
}

void StartAreaSound(const std::string& mapName) {
    // The named cue is stopped even if the area player turns out to be missing below.
    if (auto cues = sound_cues::Find(sound_cues::NamedPlayer))
        if (auto source = cues->GetComponent<engine::AudioSource>()) source->Stop();
    auto object = sound_cues::Find(sound_cues::AreaPlayer);
    auto area = object ? object->GetComponent<AreaSoundPlayer>() : engine::Ref<AreaSoundPlayer>();
    auto source = object ? object->GetComponent<engine::AudioSource>() : engine::Ref<engine::AudioSource>();
    if (!area || !source) return;
    source->Stop();
    // The old clip and fields go before the rules are tried, so a map without a matching rule
    // keeps nothing of the previous area to repeat.
    source->SetClip(nullptr);
    area->Clips = {};
    for (const AreaClip& rule : AreaClips) {
        // Rules are tried in table order and the first match wins.
        if (!AreaMapMatches(rule.id, mapName)) continue;
        // The repeats compare the source's clip with the rule's field, so both hold the same clip.
        area->Clips[static_cast<size_t>(rule.field - 1)] = Load(rule.resource);
        // PlayByName sets the rule's volume along with its clip.
        area->PlayByName(rule.id);
        return;
    }
}

}  // namespace sound_players
