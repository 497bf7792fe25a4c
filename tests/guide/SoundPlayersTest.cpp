/*
 * Tests the sound players one at a time: how an id or a name selects a clip, when the source is
 * started and what happens to its volume. Each player sits beside an audio source on one object,
 * with silent clips named after their fields, so the clip name on the source tells which field was
 * chosen. Starts are counted from the recording device's events. The area tests add a hero, a
 * session and map names, and step time in tenths of a second to check when a clip repeats.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/media/audio/RecordingAudioDevice.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/media/SampleAudio.h"
#include "windows/guide/SoundPlayers.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Base for the tests that need neither hero nor map; Make supplies a player with its source.
class SoundPlayerTest : public engine::testing::EngineTest {
protected:
    SoundPlayerTest() {
        media::SetAudioDevice(&audio);
        engine::RegisterAudioAssets();
        RegisterSoundPlayers();
    }
    // The global device pointer refers to a member that is destroyed after this body, so it is
    // cleared here.
    ~SoundPlayerTest() override {
        WorldState::Reset();
        GameGlobals::Session.Set(nullptr);
        media::SetAudioDevice(nullptr);
    }

    // The length matters to tests that step time: a default clip stops sounding after one second.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds = 1.0) {
        return AudioClip::FromBytes(name, testsupport::SilentWav(seconds));
    }
    // A clip file under Resources/ that Resources::Load finds by its path without extension.
    static void WriteResource(std::string_view path, double seconds) {
        auto file = std::filesystem::path(engine::Application::dataPath()) / "Resources" / (std::string(path) + ".wav");
        std::filesystem::create_directories(file.parent_path());
        auto wav = testsupport::SilentWav(seconds);
        // The stream is a temporary, so the file is closed at the end of the statement and
        // complete before a test loads it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }

    template <class Player>
    std::pair<engine::Ref<Player>, engine::Ref<AudioSource>> Make() {
        auto object = engine::GameObject::Create("speaker");
        auto source = object->AddComponent<AudioSource>();
        // With play on awake turned off, the recorded plays come from the player under test alone.
        source->SetPlayOnAwake(false);
        auto player = object->AddComponent<Player>();
        // Field index 0 gets the name "Clip1", so names count from one where indices count from
        // zero.
        for (size_t i = 0; i < player->Clips.size(); ++i) player->Clips[i] = Clip("Clip" + std::to_string(i + 1));
        return {player, source};
    }

    std::string ClipName(const engine::Ref<AudioSource>& source) const {
        return source->clip() ? source->clip()->name() : std::string("none");
    }
    // Counts starts of all clips; tests compare it before and after a call because it never goes
    // back.
    size_t Plays() const {
        size_t count = 0;
        for (const auto& event : audio.Events()) count += event.kind == media::RecordingAudioDevice::EventKind::Play;
        return count;
    }

    media::RecordingAudioDevice audio{[this] { return engine.time().realtimeSinceStartup; }};
};

TEST_F(SoundPlayerTest, ActionAndEffectIdsSelectTheirClipsAndUnlistedIdsReplayTheLastOne) {
    struct Case {
        int id;
        const char* clip;  // what the source holds afterwards
    };
    auto [action, actionSource] = Make<ActionSoundPlayer>();
    // The order matters for the last row: 57 is not listed, so the source keeps Clip16 from 10214
    // and starts it again. Neighbouring ids can share a clip, as 2000 to 2002 do with Clip3.
    const Case actionCases[] = {{56, "Clip1"},      {1132, "Clip2"},   {2000, "Clip3"},   {2001, "Clip3"},
                                {2002, "Clip3"},    {2003, "Clip4"},   {3001, "Clip5"},   {10105, "Clip6"},
                                {10106, "Clip7"},   {10107, "Clip7"},  {10108, "Clip8"},  {10109, "Clip8"},
                                {10110, "Clip9"},   {10111, "Clip10"}, {10112, "Clip11"}, {10113, "Clip11"},
                                {10114, "Clip12"},  {10206, "Clip13"}, {10207, "Clip13"}, {10208, "Clip14"},
                                {10212, "Clip15"},  {10213, "Clip15"}, {10214, "Clip16"}, {57, "Clip16"}};
    for (const Case& c : actionCases) {
        size_t before = Plays();
        action->Play(c.id);
        EXPECT_EQ(ClipName(actionSource), c.clip) << c.id;
        EXPECT_EQ(Plays(), before + 1) << "every id starts the source: " << c.id;
    }

    auto [effect, effectSource] = Make<EffectSoundPlayer>();
    // The last row works the same way: 149 is unlisted and leaves Clip8 from 4801.
    const Case effectCases[] = {{150, "Clip1"},  {151, "Clip2"},  {152, "Clip3"}, {153, "Clip4"},  {154, "Clip4"},
                                {1111, "Clip5"}, {1112, "Clip6"}, {4003, "Clip7"}, {4801, "Clip8"}, {149, "Clip8"}};
    for (const Case& c : effectCases) {
        effect->Play(c.id);
        EXPECT_EQ(ClipName(effectSource), c.clip) << c.id;
    }
}

TEST_F(SoundPlayerTest, PlayingLeavesTheCallersVolumeAndTheSmallPlayersKeepTheirIds) {
    auto [scene, sceneSource] = Make<SceneSoundPlayer>();
    // Set before playing, to show that this player does not touch the volume its caller chose.
    sceneSource->SetVolume(0.5f);
    scene->Play(10216);
    EXPECT_EQ(ClipName(sceneSource), "Clip2");
    EXPECT_FLOAT_EQ(sceneSource->volume(), 0.5f);
    EXPECT_TRUE(sceneSource->isPlaying());
    scene->Play(10215);
    EXPECT_EQ(ClipName(sceneSource), "Clip1");

    auto [actor, actorSource] = Make<ActorSoundPlayer>();
    // Emptying the source makes the unlisted 1200 visible: nothing is selected, so there is no
    // earlier clip to replay.
    actorSource->SetClip(nullptr);
    actor->Play(1200);
    EXPECT_EQ(ClipName(actorSource), "none");
    EXPECT_FALSE(actorSource->isPlaying()) << "a source without a clip sounds nothing";
    actor->Play(1201);
    EXPECT_EQ(ClipName(actorSource), "Clip1");

    auto [notice, noticeSource] = Make<NoticeSoundPlayer>();
    // Sent by name with an integer argument, so the message route is checked as well as the direct
    // call.
    notice->gameObject()->SendMessage("Play", 1);
    EXPECT_EQ(ClipName(noticeSource), "Clip1");
    auto [audioPlayer, audioSource] = Make<SceneAudioPlayer>();
    audioPlayer->Play(10300);
    EXPECT_EQ(ClipName(audioSource), "Clip1");
}

TEST_F(SoundPlayerTest, NamedCueAlreadySoundingIsNotRestarted) {
    auto [named, source] = Make<NamedSoundPlayer>();
    const auto& cues = sound_players::CueNames();
    EXPECT_EQ(cues[0], "Elder");
    EXPECT_EQ(cues[9], "Scout");
    named->Play(cues[2]);
    EXPECT_EQ(ClipName(source), "Clip3");
    size_t plays = Plays();
    // Half a second into a one-second clip, so the cue is still sounding when it is asked for
    // again.
    Step(0.5);
    named->Play(cues[2]);
    EXPECT_EQ(Plays(), plays) << "the same cue still sounding";
    named->Play(cues[4]);
    EXPECT_EQ(ClipName(source), "Clip5");
    EXPECT_EQ(Plays(), plays + 1);
    // Unknown names select nothing but still start the source, even while Clip5 sounds. The count
    // goes from plays + 1 to plays + 3; the guard against restarting applies to a known cue
    // already playing.
    named->Play("");
    named->Play("Nobody");
    EXPECT_EQ(ClipName(source), "Clip5");
    EXPECT_EQ(Plays(), plays + 3);
    // More than the clip's one second, so the same cue is accepted again.
    Step(1.1);
    named->Play(cues[4]);
    EXPECT_EQ(Plays(), plays + 4) << "the cue ended, so it plays again";
}

TEST_F(SoundPlayerTest, StageNamesSetTheirFieldOrLoadTheirClipAtFullVolume) {
    // Only the first stage resource is written. The seventh name finds it, and the eighth finds no
    // file and leaves the source without a clip.
    WriteResource(sound_players::StageResources[0], 0.5);
    auto [stage, source] = Make<StageSoundPlayer>();
    for (size_t i = 0; i < 6; ++i) {
        stage->Play(sound_players::StageNames[i]);
        EXPECT_EQ(ClipName(source), "Clip" + std::to_string(i + 1));
    }
    // Lowered after the six field clips, so the 1.0 below must come from the branch that loads by
    // path.
    source->SetVolume(0.2f);
    stage->Play(sound_players::StageNames[6]);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(ClipName(source), "cheer");
    EXPECT_TRUE(source->isPlaying());
    stage->gameObject()->SendMessage("Play", std::string(sound_players::StageNames[7]));
    EXPECT_EQ(ClipName(source), "none") << "the eighth clip has no resource here";
}

// Adds what the repeat rules read: a hero, a session with a map, and area clips of two seconds
// each.
class AreaSoundTest : public SoundPlayerTest {
protected:
    AreaSoundTest() {
        for (const auto& area : sound_players::AreaClips) WriteResource(area.resource, 2.0);
        auto heroObject = engine::GameObject::Create("Hero");
        WorldState::Hero = heroObject->AddComponent<DisplayPixesObject>();
        session = std::make_shared<GameSession>();
        info = std::make_shared<InterMapInfo>();
        session->MapInfo.Set(info);
        GameGlobals::Session.Set(session);
        auto made = Make<AreaSoundPlayer>();
        player = made.first;
        source = made.second;
    }
    // The scene fills the rule's field with the same clip it then plays.
    void Start(int id) {
        // The play must come first, since it puts the clip on the source from which the field is
        // then filled. Fields are numbered from one, hence the minus one. An id without an area
        // entry does nothing.
        for (const auto& area : sound_players::AreaClips)
            if (area.id == id) player->PlayByName(id), player->Clips[static_cast<size_t>(area.field - 1)] = source->clip();
    }
    // The clip's plays so far.
    size_t PlaysOf(std::string_view clip) const {
        size_t count = 0;
        for (const auto& event : audio.Events())
            count += event.kind == media::RecordingAudioDevice::EventKind::Play && event.clip == clip;
        return count;
    }

    std::shared_ptr<GameSession> session;
    std::shared_ptr<InterMapInfo> info;
    engine::Ref<AreaSoundPlayer> player;
    engine::Ref<AudioSource> source;
};

TEST_F(AreaSoundTest, HarbourClipReplaysAfterTenIdleSecondsOnlyOnItsMaps) {
    info->MapName = std::string(sound_players::HarbourDocksMap);
    Start(10301);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(ClipName(source), "harbour_gulls");
    // After 1.9 s the clip still sounds, so the idle timer has not begun to count.
    Frames(19, 0.1);  // within the two seconds of the clip
    EXPECT_FLOAT_EQ(player->RepeatTimer, 0.0f) << "reset while the source plays";
    EXPECT_EQ(PlaysOf("harbour_gulls"), 1u);
    // Now 11.4 s have passed, about 9.4 s of them idle. Ten more frames bring the total to 12.4 s,
    // past the replay due at about 12 s.
    Frames(95, 0.1);
    EXPECT_EQ(PlaysOf("harbour_gulls"), 1u) << "idle below ten seconds";
    Frames(10, 0.1);
    EXPECT_EQ(PlaysOf("harbour_gulls"), 2u) << "the frame that finds the timer at ten replays it";
    EXPECT_FLOAT_EQ(player->RepeatTimer, 0.0f);

    info->MapName = std::string("Elsewhere");
    // Twenty seconds is longer than a clip and its pause together, so a repeat that was still
    // allowed would show.
    Frames(200, 0.1);
    EXPECT_EQ(PlaysOf("harbour_gulls"), 2u) << "leaving the map ends the repeats";
    // The hero is removed before the map name is restored; in the other order the rule would have
    // all it needs again.
    WorldState::Hero = nullptr;
    info->MapName = std::string(sound_players::HarbourMap);
    Frames(200, 0.1);
    EXPECT_EQ(PlaysOf("harbour_gulls"), 2u) << "no hero, no repeat";
}

TEST_F(AreaSoundTest, BellSquareRepeatsOnlyWhileTheAreaStateIsOne) {
    info->MapName = std::string(sound_players::BellSquareMap);
    Start(10303);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    // Ten seconds exceed the two of the clip and the six of the pause, so the area state alone
    // holds the repeat back.
    Frames(100, 0.1);
    EXPECT_EQ(PlaysOf("bell_tower"), 1u) << "area state 0";
    session->Value3F53 = 1;
    // Exactly one replay shows that the pause did not count while the state was 0. Had it counted,
    // the clip would replay at once and again about 8 s later, giving 3 plays.
    Frames(100, 0.1);
    EXPECT_EQ(PlaysOf("bell_tower"), 2u) << "replayed after six idle seconds";
    session->Value3F53 = 2;
    Frames(200, 0.1);
    EXPECT_EQ(PlaysOf("bell_tower"), 2u);
    // The area state is still 2 here, so this replay comes from the map name alone.
    info->MapName = std::string(sound_players::BellMap);
    Frames(100, 0.1);
    EXPECT_EQ(PlaysOf("bell_tower"), 3u) << "the tower itself needs no area state";
}

TEST_F(AreaSoundTest, UnlistedIdOrMissingResourceStillStartsTheSource) {
    info->MapName = std::string(sound_players::ArenaMap);
    player->PlayByName(8102);
    EXPECT_EQ(ClipName(source), "arena_crowd");
    // The clip ends after 2 s and only half a second of the arena's one-second pause passes, so
    // the second play comes from the call with 777 and not from a repeat.
    Frames(25, 0.1);
    player->PlayByName(777);
    EXPECT_EQ(ClipName(source), "arena_crowd") << "an unlisted id changes nothing";
    EXPECT_EQ(PlaysOf("arena_crowd"), 2u);
    // The file is removed before its clip is first asked for. The volume is then still set to 1,
    // but the source ends up with no clip.
    std::filesystem::remove(std::filesystem::path(engine::Application::dataPath()) / "Resources" / "Sounds" / "area" /
                            "forge_anvils.wav");
    source->SetVolume(0.3f);
    player->PlayByName(8901);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(ClipName(source), "none");
}

}  // namespace
