#pragma once
// The sound players: small components on scene objects with an audio source. Each holds a fixed set of
// clip fields (Clip1 is Clips[0]) and plays the clip an id or a name selects on its own source. An
// unlisted id or name keeps the source's clip and starts the source all the same, which replays the
// last clip. Callers set the volume they want before playing.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace sound_players {
// The clip field (1-based) an id selects on each player; 0 for an unlisted id.
int ActorClipFor(int id);
int SceneClipFor(int id);
int NoticeClipFor(int id);
int SceneAudioClipFor(int id);
int ActionClipFor(int id);
int EffectClipFor(int id);

// The ten cue names of the named player (the task tracker's cue names, first name of each cue) and the
// eight stage names of the stage player, in map order.
const std::array<std::string_view, 10>& CueNames();
inline constexpr std::array<std::string_view, 8> StageNames{
    "GuideHello", "GuideBag", "GuideSkill", "GuideTask", "GuideMap", "GuideBye", "StageCheer", "StageFanfare"};
// Resources of the seventh and eighth stage names.
inline constexpr std::array<std::string_view, 2> StageResources{"Sounds/stage/cheer", "Sounds/stage/fanfare"};

// The area rules, in the order the repeat check tries them.
struct AreaClip {
    int id;
    float volume;
    std::string_view resource;
    int field;         // the clip field the scene fills with the same resource
    float idleWait;    // seconds the source stays idle before a repeat
};
inline constexpr std::array<AreaClip, 5> AreaClips{{{10301, 0.5f, "Sounds/area/harbour_gulls", 3, 10.0f},
                                                    {10302, 0.5f, "Sounds/area/forest_wind", 4, 10.0f},
                                                    {8102, 1.0f, "Sounds/area/arena_crowd", 1, 1.0f},
                                                    {8901, 1.0f, "Sounds/area/forge_anvils", 2, 1.0f},
                                                    {10303, 1.0f, "Sounds/area/bell_tower", 5, 6.0f}}};
// The map names of the area rules.
inline constexpr std::string_view HarbourMap = "Saltmere Harbour";      // 10301
inline constexpr std::string_view HarbourDocksMap = "Saltmere Docks";   // 10301
inline constexpr std::string_view ForestText = "Forest";                // 10302: contained in the name
inline constexpr std::string_view ArenaMap = "Arena";                   // 8102
inline constexpr std::string_view ForgeMap = "Ironforge";               // 8901
inline constexpr std::string_view BellMap = "Bell Tower";               // 10303
inline constexpr std::string_view BellSquareMap = "Bell Square";        // 10303 while the area state is 1
// Whether a map of this name belongs to the area rule `id`.
bool AreaMapMatches(int id, const std::string& name);
}  // namespace sound_players

// What every player shares: its clip fields and its own audio source.
template <int N>
class ClipSoundPlayer : public engine::MonoBehaviour {
public:
    std::array<std::shared_ptr<engine::AudioClip>, N> Clips{};

protected:
    engine::AudioSource* Source() const;
    // Puts clip field `field` (1-based; 0 keeps the clip) on the source and starts it.
    void PlayField(int field);
};

class ActorSoundPlayer : public ClipSoundPlayer<1> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void Play(int id) { PlayField(sound_players::ActorClipFor(id)); }
};

class SceneSoundPlayer : public ClipSoundPlayer<2> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void Play(int id) { PlayField(sound_players::SceneClipFor(id)); }
};

class NoticeSoundPlayer : public ClipSoundPlayer<1> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void Play(int id) { PlayField(sound_players::NoticeClipFor(id)); }
};

class SceneAudioPlayer : public ClipSoundPlayer<1> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void Play(int id) { PlayField(sound_players::SceneAudioClipFor(id)); }
};

class ActionSoundPlayer : public ClipSoundPlayer<16> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void Play(int id) { PlayField(sound_players::ActionClipFor(id)); }
};

class EffectSoundPlayer : public ClipSoundPlayer<8> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void Play(int id) { PlayField(sound_players::EffectClipFor(id)); }
};

// Keyed by the task tracker's cue names; a cue whose clip already plays is left alone.
class NamedSoundPlayer : public ClipSoundPlayer<10> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    // A name no key matches (an empty one too) keeps the clip and only starts the source.
    void Play(std::string_view name);

private:
    void PlayMessage(std::string name) { Play(name); }
};

// Keyed by the guide's stage names; the last two load their clip from resources at full volume.
class StageSoundPlayer : public ClipSoundPlayer<6> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void Play(std::string_view name);

private:
    void PlayMessage(std::string name) { Play(name); }
};

// Area ambience: plays one of five area clips by id and repeats the current one by itself after the
// source has been idle for the rule's wait, while the hero stays on a map of that rule.
class AreaSoundPlayer : public ClipSoundPlayer<5> {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void PlayByName(int id);
    float RepeatTimer = 0;

protected:
    void Update() override;
};

// Adds the players' message tables and layout names (once per run).
void RegisterSoundPlayers();
