/*
 * Maps ids and names to clip fields and plays them through the audio source on each player's own
 * object. Players with numbered clips turn an id into a field counted from 1, while the named and
 * stage players look a name up in a map built once. AreaSoundPlayer works from the AreaClips rules
 * instead, and its Update replays the area's clip after a pause for as long as the map still
 * matches.
 */
#include "windows/guide/SoundPlayers.h"

#include <map>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "tasks/TaskTexts.h"

namespace sound_players {

namespace {
// Links a sound id to a field counted from 1, which leaves 0 free to mean that no clip exists.
struct IdClip {
    int id;
    int field;
};
template <size_t N>
int Find(const std::array<IdClip, N>& table, int id) {
    for (const IdClip& entry : table)
        if (entry.id == id) return entry.field;
    return 0;
}
// Ids inside the listed ranges without a clip (10107, 10109, 10113, 2001, 2002, 10207, 10213) are absent.
constexpr std::array<IdClip, 16> ActionClips{{{56, 1},     {1132, 2},   {2000, 3},   {2003, 4},
                                              {3001, 5},   {10105, 6},  {10106, 7},  {10108, 8},
                                              {10110, 9},  {10111, 10}, {10112, 11}, {10114, 12},
                                              {10206, 13}, {10208, 14}, {10212, 15}, {10214, 16}}};
constexpr std::array<IdClip, 8> EffectClips{
    {{150, 1}, {151, 2}, {152, 3}, {153, 4}, {1111, 5}, {1112, 6}, {4003, 7}, {4801, 8}}};
}  // namespace

int ActorClipFor(int id) { return id == 1201 ? 1 : 0; }
int SceneClipFor(int id) { return id == 10215 ? 1 : id == 10216 ? 2 : 0; }
int NoticeClipFor(int id) { return id == 1 ? 1 : 0; }
int SceneAudioClipFor(int id) { return id == 10300 ? 1 : 0; }
int ActionClipFor(int id) { return Find(ActionClips, id); }
int EffectClipFor(int id) { return Find(EffectClips, id); }

// Gives the cue names indexed by cue value, so an index found here also selects the cue's clip.
// When several entries share a cue, the first one listed supplies the name; cues of 10 or more are
// dropped.
const std::array<std::string_view, 10>& CueNames() {
    static const std::array<std::string_view, 10> names = [] {
        std::array<std::string_view, 10> out{};
        for (const auto& entry : task_texts::CueNames) {
            auto cue = static_cast<size_t>(entry.cue);
            if (cue < out.size() && out[cue].empty()) out[cue] = entry.name;
        }
        return out;
    }();
    return names;
}

bool AreaMapMatches(int id, const std::string& name) {
    switch (id) {
        case 10301: return name == HarbourMap || name == HarbourDocksMap;
        // Matches any map whose name contains the text, unlike the exact comparisons in the other
        // cases.
        case 10302: return name.find(ForestText) != std::string::npos;
        case 8102: return name == ArenaMap;
        case 8901: return name == ForgeMap;
        case 10303: {
            if (name == BellMap) return true;
            auto session = session_view::Session();
            // For this map the answer depends on a session value as well as the name, so it can
            // change while the hero stays on the same map.
            return name == BellSquareMap && session && session->Value3F53.load(std::memory_order_relaxed) == 1;
        }
        default: return false;
    }
}

}  // namespace sound_players

namespace {

// Built on first use and kept for the life of the program, as the players' name lookups expect.
template <size_t N>
const std::map<std::string, int, std::less<>>& NameMap(const std::array<std::string_view, N>& keys) {
    // There is one map for each array length N, built from the first array passed in, so every key
    // array used here needs a length of its own.
    static const std::map<std::string, int, std::less<>> map = [&keys] {
        std::map<std::string, int, std::less<>> out;
        // emplace keeps the first index when a name occurs twice.
        for (size_t i = 0; i < N; ++i) out.emplace(std::string(keys[i]), static_cast<int>(i));
        return out;
    }();
    return map;
}

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& keys, std::string_view name) {
    const auto& map = NameMap(keys);
    // The transparent comparison of std::less<> lets a string_view be looked up without building a
    // string.
    auto found = map.find(name);
    return found == map.end() ? -1 : found->second;
}

// A path that loads nothing, or no sound clip, gives none.
std::shared_ptr<engine::AudioClip> LoadClip(std::string_view path) {
    return engine::Resources::Load<engine::AudioClip>(path);
}

}  // namespace

template <int N>
engine::AudioSource* ClipSoundPlayer<N>::Source() const {
    return gameObject()->template GetComponent<engine::AudioSource>().get();
}

template <int N>
void ClipSoundPlayer<N>::PlayField(int field) {
    engine::AudioSource* source = Source();
    if (!source) return;
    // A field outside 1 to N, such as the 0 of an unknown id, leaves the clip alone, so Play below
    // repeats whatever the source already holds.
    if (field >= 1 && field <= N) source->SetClip(Clips[static_cast<size_t>(field - 1)]);
    source->Play();
}

// The member templates are defined in this file, so each clip count a player uses must be
// instantiated here or it will not link.
template class ClipSoundPlayer<1>;
template class ClipSoundPlayer<2>;
template class ClipSoundPlayer<5>;
template class ClipSoundPlayer<6>;
template class ClipSoundPlayer<8>;
template class ClipSoundPlayer<10>;
template class ClipSoundPlayer<16>;

void ActorSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Play", &ActorSoundPlayer::Play);
}
void SceneSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Play", &SceneSoundPlayer::Play);
}
void NoticeSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Play", &NoticeSoundPlayer::Play);
}
void SceneAudioPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Play", &SceneAudioPlayer::Play);
}
void ActionSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Play", &ActionSoundPlayer::Play);
}
void EffectSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Play", &EffectSoundPlayer::Play);
}
void NamedSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The message goes to PlayMessage, not to the Play that takes a string_view.
    table.Add("Play", &NamedSoundPlayer::PlayMessage);
}
void StageSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Play", &StageSoundPlayer::PlayMessage);
}
void AreaSoundPlayer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("PlayByName", &AreaSoundPlayer::PlayByName);
}

void NamedSoundPlayer::Play(std::string_view name) {
    engine::AudioSource* source = Source();
    if (!source) return;
    int index = IndexOf(sound_players::CueNames(), name);
    // An unknown name gives -1 and starts the source's present clip again.
    if (index >= 0) {
        const auto& clip = Clips[static_cast<size_t>(index)];
        // The cue already sounding is neither restarted nor replaced.
        if (source->isPlaying() && source->clip() == clip) return;
        source->SetClip(clip);
    }
    source->Play();
}

void StageSoundPlayer::Play(std::string_view name) {
    engine::AudioSource* source = Source();
    if (!source) return;
    int index = IndexOf(sound_players::StageNames, name);
    // The leading names use the preloaded clips. The names after them are loaded on demand: an
    // index equal to Clips.size() takes StageResources[0], so the two lists together must cover
    // StageNames.
    if (index >= 0 && index < static_cast<int>(Clips.size())) {
        source->SetClip(Clips[static_cast<size_t>(index)]);
    } else if (index >= 0) {
        source->SetVolume(1.0f);
        source->SetClip(LoadClip(sound_players::StageResources[static_cast<size_t>(index) - Clips.size()]));
    }
    source->Play();
}

// Loads and starts the clip of the area rule with this id, at the rule's volume. An id without a
// rule changes neither and restarts the present clip.
void AreaSoundPlayer::PlayByName(int id) {
    engine::AudioSource* source = Source();
    if (!source) return;
    for (const auto& area : sound_players::AreaClips) {
        if (area.id != id) continue;
        source->SetVolume(area.volume);
        // The source drops its old clip before the next one is loaded.
        source->SetClip(nullptr);
        source->SetClip(LoadClip(area.resource));
        break;
    }
    source->Play();
}

void AreaSoundPlayer::Update() {
    engine::AudioSource* source = Source();
    // Without a hero no map is taken, which leads to the timer reset at the end.
    std::shared_ptr<InterMapInfo> map = WorldState::Hero ? session_view::CurrentMap() : nullptr;
    if (source && map && !source->isPlaying()) {
        const std::string name = map->MapName.Get();
        for (const auto& area : sound_players::AreaClips) {
            // The clip test ties the source to a rule, and the name test confirms that the hero's
            // map still fits it. The name matters when both clip and field are empty, since those
            // compare equal.
            if (source->clip() != Clips[static_cast<size_t>(area.field - 1)] || !sound_players::AreaMapMatches(area.id, name))
                continue;
            // The timer counts only silent time: with an idle wait of 10, the clip starts again
            // about ten seconds after it ended.
            if (RepeatTimer < area.idleWait) {
                RepeatTimer += engine::Time::deltaTime();
            } else {
                RepeatTimer = 0;
                PlayByName(area.id);
            }
            // Leaves before the reset below, which would otherwise wipe the time gathered so far.
            return;
        }
    }
    // Reached while a clip is playing or when no rule fits, so the next pause is counted from
    // zero.
    RepeatTimer = 0;
}

void RegisterSoundPlayers() {
    // This one name stands for the whole set, so a second call registers nothing.
    if (UILayoutRegistry::FindBehaviour("ActionSoundPlayer")) return;
    UILayoutRegistry::AddBehaviour<ActorSoundPlayer>("ActorSoundPlayer");
    UILayoutRegistry::AddBehaviour<SceneSoundPlayer>("SceneSoundPlayer");
    UILayoutRegistry::AddBehaviour<NoticeSoundPlayer>("NoticeSoundPlayer");
    UILayoutRegistry::AddBehaviour<NamedSoundPlayer>("NamedSoundPlayer");
    UILayoutRegistry::AddBehaviour<SceneAudioPlayer>("SceneAudioPlayer");
    UILayoutRegistry::AddBehaviour<ActionSoundPlayer>("ActionSoundPlayer");
    UILayoutRegistry::AddBehaviour<StageSoundPlayer>("StageSoundPlayer");
    UILayoutRegistry::AddBehaviour<AreaSoundPlayer>("AreaSoundPlayer");
    UILayoutRegistry::AddBehaviour<EffectSoundPlayer>("EffectSoundPlayer");
}
