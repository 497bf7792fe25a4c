/*
 * Drives sound requests from their callers to a recording audio device, and checks which clip
 * started and how loud its player was left. The fixture writes generated clips, builds the sound
 * players over them and publishes a hero and a session through globals. Callers such as the scene
 * controller, actors, popups and the task manager then reach a player by name, and the player
 * starts its source. Map sounds also depend on the session's map name and on stepped time, because
 * they repeat after an idle pause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "core/GameGlobals.h"
#include "core/SoundCues.h"
#include "core/MessageEnvelope.h"
#include "core/loading/FrameSheets.h"
#include "core/map/EntityRegistry.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/media/audio/RecordingAudioDevice.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/DisplayPixesObject.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "scene/ScenePrefabs.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTexts.h"
#include "tests/support/engine/EngineFixture.h"
#include "tools/contentgen/ContentGen.h"
#include "ui/MainUiManager.h"
#include "windows/guide/SoundPlayerObjects.h"
#include "windows/guide/SoundPlayers.h"
#include "windows/pages/EventNoticePanel.h"
#include "windows/pops/HudPopupController.h"

namespace {

using Kind = media::RecordingAudioDevice::EventKind;

// The game screen's players over the generated clips, with the hero on a map.
class SoundCallerTest : public engine::testing::EngineTest {
protected:
    // The order matters: the device and the asset types must be in place and the clip files
    // written before the players are built, because the first test expects their clips to be
    // loaded by then.
    SoundCallerTest() {
        media::SetAudioDevice(&audio);
        engine::RegisterAudioAssets();
        contentgen::WriteSoundClips(std::filesystem::path(engine::Application::dataPath()) / "Resources");
        players = sound_players::BuildSoundPlayers(nullptr);
        auto heroObject = engine::GameObject::Create("Hero");
        WorldState::Hero = heroObject->AddComponent<DisplayPixesObject>();
        session = std::make_shared<GameSession>();
        info = std::make_shared<InterMapInfo>();
        session->MapInfo.Set(info);
        GameGlobals::Session.Set(session);
    }
    // The device is a member and is destroyed after this body, so the global pointer to it has to
    // be cleared here. The hero, session and area entry are global too and would otherwise leak
    // into the next test.
    ~SoundCallerTest() override {
        sound_cues::AreaEntry() = nullptr;
        WorldState::Reset();
        GameGlobals::Session.Set(nullptr);
        media::SetAudioDevice(nullptr);
    }

    // Enters a map the way the scene controller does.
    void Enter(std::string_view name) {
        // The name is stored in the session's map before the entry call because the repeat rule
        // keeps comparing it on later frames.
        info->MapName = std::string(name);
        sound_cues::EnterArea(std::string(name));
    }
    // Compares the whole clip name, so counting "1" does not pick up "1201" or "150".
    size_t PlaysOf(std::string_view clip) const {
        size_t count = 0;
        for (const auto& event : audio.Events()) count += event.kind == Kind::Play && event.clip == clip;
        return count;
    }
    // Reads the source's present volume, not the volume at the time of a past play, so it must be
    // called before something else plays on the same player. The player must exist.
    float VolumeOf(std::string_view player) const {
        return sound_cues::Find(player)->GetComponent<engine::AudioSource>()->volume();
    }

    // The device takes its time from the engine clock, so a clip ends when the test has stepped
    // past its length, without real waiting.
    media::RecordingAudioDevice audio{[this] { return engine.time().realtimeSinceStartup; }};
    engine::Ref<engine::GameObject> players;
    std::shared_ptr<GameSession> session;
    std::shared_ptr<InterMapInfo> info;
};

TEST_F(SoundCallerTest, EveryClipThePlayersAndTheirCallersLoadIsGenerated) {
    auto check = [](const auto& clips, std::string_view player) {
        for (size_t i = 0; i < clips.size(); ++i) EXPECT_TRUE(clips[i]) << player << " Clip" << i + 1;
    };
    // The null pointer argument just carries the player type into the lambda and is never
    // dereferenced.
    auto component = [](std::string_view player, auto* type) {
        using Player = std::remove_pointer_t<decltype(type)>;
        return sound_cues::Find(player)->GetComponent<Player>();
    };
    check(component(sound_cues::ActorPlayer, static_cast<ActorSoundPlayer*>(nullptr))->Clips, "actor");
    check(component(sound_cues::ScenePlayer, static_cast<SceneSoundPlayer*>(nullptr))->Clips, "scene");
    check(component(sound_cues::NoticePlayer, static_cast<NoticeSoundPlayer*>(nullptr))->Clips, "notice");
    check(component(sound_cues::NamedPlayer, static_cast<NamedSoundPlayer*>(nullptr))->Clips, "named");
    check(component(sound_cues::SceneAudio, static_cast<SceneAudioPlayer*>(nullptr))->Clips, "scene audio");
    check(component(sound_cues::ActionPlayer, static_cast<ActionSoundPlayer*>(nullptr))->Clips, "action");
    check(component(sound_cues::StagePlayer, static_cast<StageSoundPlayer*>(nullptr))->Clips, "stage");
    check(component(sound_cues::EffectPlayer, static_cast<EffectSoundPlayer*>(nullptr))->Clips, "effect");
    // Area, stage and task clips are found by resource path instead of a Clips field, so the paths
    // themselves are loaded here.
    for (const auto& area : sound_players::AreaClips)
        EXPECT_TRUE(engine::Resources::Load<engine::AudioClip>(area.resource)) << area.resource;
    for (std::string_view path : sound_players::StageResources)
        EXPECT_TRUE(engine::Resources::Load<engine::AudioClip>(path)) << path;
    for (const auto& cue : task_texts::Cues) EXPECT_TRUE(engine::Resources::Load<engine::AudioClip>(cue.clipPath));
    // The repeat tests rely on these bounds: with a clip under one second, the arena's play plus
    // its one idle second fits into the 20 frames of 0.1 s they step.
    auto clip = engine::Resources::Load<engine::AudioClip>(sound_players::AreaClips[0].resource);
    EXPECT_GT(clip->length(), 0.1f);
    EXPECT_LT(clip->length(), 1.0f) << "short clips";
}

TEST_F(SoundCallerTest, TheSceneControllerStartsTheAreaClipOfTheMapItEnters) {
    scene_prefabs::Register();
    // The cache and the registry are put in place before the scene is built and the map entry is
    // handled.
    WorldState::SheetCache = std::make_shared<FrameSheetCache>();
    WorldState::Registry = std::make_shared<EntityRegistry>();
    scene_prefabs::MapScene scene = scene_prefabs::BuildMapScene();
    Step();
    session->GetPlayer()->Id = 1;
    info->MapName = std::string(sound_players::ForgeMap);
    // Cleared first, so the check below proves that handling the queued entry message made the
    // scene ready.
    WorldState::SceneReady = false;
    scene.controller->EnqueueMessage(
        std::make_shared<MessageEnvelope>(SceneController::MapEntryKind, Value::Record(info)));
    Step();
    EXPECT_TRUE(WorldState::SceneReady);
    EXPECT_EQ(PlaysOf("forge_anvils"), 1u);
    Frames(25, 0.1);
    EXPECT_EQ(PlaysOf("forge_anvils"), 2u) << "repeated while the hero stays on the map";
    WorldState::SheetCache.reset();
    WorldState::Registry.reset();
    WorldState::SceneReady = false;
    WorldState::SceneAnchor = nullptr;
    WorldState::MapView = nullptr;
}

TEST_F(SoundCallerTest, EnteringAMapPlaysItsAreaClipWhichRepeatsWhileTheHeroStays) {
    Enter(sound_players::HarbourMap);
    EXPECT_EQ(PlaysOf("harbour_gulls"), 1u);
    EXPECT_FLOAT_EQ(VolumeOf(sound_cues::AreaPlayer), 0.5f);
    // Thirteen seconds hold exactly one replay: the clip takes under 1 s and the pause 10 s, so
    // the first comes at about 11 s and a second would need more than 20 s.
    Frames(130, 0.1);  // the clip, then ten idle seconds
    EXPECT_EQ(PlaysOf("harbour_gulls"), 2u) << "replayed after ten idle seconds";

    Enter(sound_players::ArenaMap);
    EXPECT_EQ(PlaysOf("arena_crowd"), 1u);
    EXPECT_FLOAT_EQ(VolumeOf(sound_cues::AreaPlayer), 1.0f);
    // Two seconds cover the clip and one idle second, but a second replay would need two pauses
    // and two clips, which is longer.
    Frames(20, 0.1);
    EXPECT_EQ(PlaysOf("arena_crowd"), 2u) << "one idle second";
    EXPECT_EQ(PlaysOf("harbour_gulls"), 2u) << "the harbour's rule no longer holds";

    // The mark is taken before entering, so a clip started by the entry itself would be caught as
    // well as a later repeat.
    const size_t before = audio.Events().size();
    Enter("Meadow");
    Frames(100, 0.1);
    for (size_t i = before; i < audio.Events().size(); ++i)
        EXPECT_NE(audio.Events()[i].kind, Kind::Play) << "a map without a rule is silent: " << audio.Events()[i].clip;

    Enter(sound_players::BellSquareMap);
    EXPECT_EQ(PlaysOf("bell_tower"), 0u) << "the square rings only while the area state is 1";
    // The area state is read on entry, so the map is entered again after the change; the first
    // entry, with state 0, started nothing.
    session->Value3F53 = 1;
    Enter(sound_players::BellSquareMap);
    EXPECT_EQ(PlaysOf("bell_tower"), 1u);
}

TEST_F(SoundCallerTest, ActorsPlayTheirActionAndStepSoundsAtTheirVolumes) {
    auto hero = engine::GameObject::Create("Walker")->AddComponent<PlayerActor>();
    struct Case {
        bool cast;
        int skill;
        int appearance;
        const char* clip;
        std::string_view player;
    };
    // Each row leads to a different clip, so a count of one proves that this row's cue was the one
    // played. Skill 102 with appearance 201 ends at clip 1112 on the effect player, not on the
    // action player as skill 104 does.
    const Case cases[] = {{false, 100, 0, "1201", sound_cues::ActorPlayer},
                          {false, 104, 0, "56", sound_cues::ActionPlayer},
                          {true, 405, 0, "10105", sound_cues::ActionPlayer},
                          {false, 102, 201, "1112", sound_cues::EffectPlayer}};
    for (const Case& c : cases) {
        hero->EmitSoundCue(ActorObject::HeroSoundCue(c.cast, c.skill, c.appearance), 1.0f);
        EXPECT_EQ(PlaysOf(c.clip), 1u) << c.clip;
        EXPECT_FLOAT_EQ(VolumeOf(c.player), 1.0f) << c.clip;
    }
    // The step uses the effect player that the last row left at volume 1, and must bring its own
    // volume.
    hero->QueueStep(2, 3, 4);
    EXPECT_EQ(PlaysOf("4801"), 1u);
    EXPECT_FLOAT_EQ(VolumeOf(sound_cues::EffectPlayer), PlayerActor::StepVolume);
    hero->QueueRunStep(2, 4, 4);
    EXPECT_EQ(PlaysOf("4003"), 1u);
}

TEST_F(SoundCallerTest, SceneSoundsGoToTheirPlayers) {
    struct Case {
        int id;
        float volume;
        const char* clip;
    };
    for (const Case& c : {Case{10215, 1.0f, "10215"}, Case{3001, 1.0f, "3001"}, Case{152, 0.5f, "152"},
                          Case{150, 1.0f, "150"}}) {
        // The id alone chooses the player, and the volume is read back from that same player, so
        // the two halves of the routing are checked together.
        const std::string_view player = sound_cues::PlayerForSceneSound(c.id);
        sound_cues::Play(player, c.id, c.volume);
        EXPECT_EQ(PlaysOf(c.clip), 1u) << c.id;
        EXPECT_FLOAT_EQ(VolumeOf(player), c.volume) << c.id;
    }
}

TEST_F(SoundCallerTest, AGainNoticePlaysTheNoticeSoundAtMostOnceUntilReady) {
    auto popups = engine::GameObject::Create("Popups")->AddComponent<HudPopupController>();
    popups->NoticeSound = sound_cues::Find(sound_cues::NoticePlayer);
    // No frame is stepped between these calls, so the second gain notice arrives before the sound
    // is ready again. The last notice carries 0 instead of 1 and must not add a play either.
    popups->ShowNotices({"+1 gold", 1});
    popups->ShowNotices({"+1 gold", 1});
    popups->ShowNotices({"a plain line", 0});
    EXPECT_EQ(PlaysOf("1"), 1u);
}

TEST_F(SoundCallerTest, AnEventNoticePlaysTheSceneSoundAtHalfVolume) {
    auto panel = engine::GameObject::Create("EventNotice")->AddComponent<EventNoticePanel>();
    auto table = std::make_shared<KeyedTable>();
    // The number arrives as text: "19" selects scene sound 10216.
    table->Set(PayloadKey::Text, Value::Text("19"));
    panel->Show(table);
    EXPECT_EQ(PlaysOf("10216"), 1u);
    EXPECT_FLOAT_EQ(VolumeOf(sound_cues::ScenePlayer), 0.5f);
}

TEST_F(SoundCallerTest, TaskCuesPlayOnTheNamedPlayerWhichLetsASoundingCueRunOn) {
    auto tasks = engine::GameObject::Create("Tasks")->AddComponent<TaskManager>();
    // The task manager looks up its cue player by itself, which the step gives it the chance to
    // do.
    Step();
    ASSERT_TRUE(tasks->cuePlayer);
    EXPECT_EQ(tasks->cuePlayer->gameObject(), sound_cues::Find(sound_cues::NamedPlayer).get());
    // A low volume is set beforehand so that the later 1.0 can come only from the cue call.
    tasks->cuePlayer->SetVolume(0.2f);
    tasks->PlayCueSound("Guard", 1, 2, 3);  // a second name of the guard's cue
    EXPECT_EQ(PlaysOf("guard"), 1u);
    EXPECT_FLOAT_EQ(VolumeOf(sound_cues::NamedPlayer), 1.0f);
    // "Ward" names the same clip as "Guard", and no time has passed, so the call must leave it
    // running. "Smith" has another clip and replaces it at once.
    tasks->PlayCueSound("Ward", 1, 2, 3);
    EXPECT_EQ(PlaysOf("guard"), 1u) << "the cue still sounds";
    tasks->PlayCueSound("Smith", 1, 2, 3);
    EXPECT_EQ(PlaysOf("smith_hammer"), 1u);
}

TEST_F(SoundCallerTest, TheLoginMusicPlaysThroughTheSceneAudioPlayer) {
    auto manager = engine::GameObject::Create("Manager")->AddComponent<MainUiManager>();
    // The manager is handed the scene audio player's source directly; the second switch below
    // finds its music still sounding, since no frame is stepped.
    manager->LoginMusic = sound_cues::Find(sound_cues::SceneAudio)->GetComponent<engine::AudioSource>();
    manager->SwitchToLoginMusic();
    EXPECT_EQ(PlaysOf("login_theme"), 1u);
    manager->SwitchToLoginMusic();
    EXPECT_EQ(PlaysOf("login_theme"), 1u) << "the music already playing goes on";
}

TEST_F(SoundCallerTest, WithoutAnAudioDeviceOrPlayersNothingFails) {
    media::SetAudioDevice(nullptr);
    Enter(sound_players::ForgeMap);
    sound_cues::Play(sound_cues::ActionPlayer, 56, 1.0f);
    Frames(30, 0.1);
    // With the players destroyed, lookups by name find nothing, and each call below has to return
    // quietly. The earlier calls cover the other half, players without a device.
    engine::Object::DestroyImmediate(players.get());
    sound_cues::Play(sound_cues::ActionPlayer, 56, 1.0f);
    sound_cues::PlayNamed(sound_cues::NamedPlayer, "Elder");
    Enter(sound_players::ForgeMap);
    EXPECT_FALSE(sound_cues::Find(sound_cues::ActionPlayer));
}

}  // namespace
