/*
 * Builds the scene in which the guide panels run and gives the tests helpers to open window 55 and
 * to read positions, visibility and posted events. The constructor installs the audio device,
 * registers the small layouts, writes silent voice files and places the named objects before a
 * test opens a panel. A test then posts an event and steps frames, and compares the panel's
 * markers with the placed targets. The audio device, the listener's volume and
 * HudOverlayPanel::BarState outlive a single test, so the constructor sets them and the destructor
 * resets them.
 */
#pragma once
// The guide panels' test world: the interface manager with the tabbed window's panels, the recording
// audio device and the guide's voice object, and stand-ins for the heads-up display elements the
// guides point at (the function bar's forge and look buttons and the shortcut wheel).
#include <filesystem>
#include <fstream>
#include <string>

#include "core/map/WorldState.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/media/audio/RecordingAudioDevice.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/panels/PanelsFixture.h"
#include "tests/support/media/SampleAudio.h"
#include "windows/guide/AudioStagePanel.h"
#include "windows/guide/GuideParts.h"
#include "windows/guide/SoundPlayers.h"

namespace guidetest {

class GuideTest : public panelstest::PanelsTest {
protected:
    GuideTest() {
        media::SetAudioDevice(&audio);
        engine::RegisterAudioAssets();
        engine::AudioListener::SetVolume(1.0f);
        // The guides' small prefabs, as the packaged ones load.
        for (const char* name : {"GuideIntroButton", "GuideRing"})
            UILayout::Register(std::string("Layouts/") + name, uitest::ReadText(uitest::LayoutFolder() / (std::string(name) + ".json")), name);
        // Each clip is half a second longer than the one before: 1.0 s, 1.5 s, 2.0 s and so on.
        for (size_t i = 0; i < AudioStagePanel::VoiceClips.size(); ++i) WriteClip(AudioStagePanel::VoiceClips[i], 1.0 + 0.5 * static_cast<double>(i));
        auto voiceObject = engine::GameObject::Create(std::string(AudioStagePanel::VoiceObject));
        voiceSource = voiceObject->AddComponent<engine::AudioSource>();
        voiceSource->SetPlayOnAwake(false);
        voice = voiceObject->AddComponent<StageSoundPlayer>();
        // The manager and the tests share one source, so a volume the guide sets on it can be read
        // from voiceSource.
        manager->OverlaySound = voiceSource;

        auto barPanel = engine::GameObject::Create("BarPanel");
        auto bar = Place("Bar", barPanel->transform(), {0, 0, 0});
        forge = Place(std::string(guide_parts::FirstTargetName), bar->transform(), {-150, 110, 0});
        look = Place("LookButton", bar->transform(), {150, 110, 0});
        auto wheel = engine::GameObject::Create(std::string(guide_parts::SecondTargetObject));
        wheel->transform()->SetPosition({300, -120, 0});
        // The offset is local to the wheel, so the target's world position is (320, -110, 0), not
        // (20, 10, 0).
        wheelGroup = Place(std::string(guide_parts::SecondTargetChild), wheel->transform(), {20, 10, 0});
        // 0 is the collapsed bar, the state in which the guides post event 1.
        HudOverlayPanel::BarState = 0;
    }
    // The device is a member and is destroyed right after this body, so the global pointer to it
    // has to be cleared here.
    ~GuideTest() override {
        HudOverlayPanel::BarState = 0;
        engine::AudioListener::SetVolume(1.0f);
        media::SetAudioDevice(nullptr);
    }

    // Parenting comes first and keeps the local values, so the position set afterwards is measured
    // from the parent.
    static engine::Ref<engine::GameObject> Place(const std::string& name, engine::Transform* parent, engine::Vector3 local) {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetParent(parent, false);
        object->transform()->SetLocalPosition(local);
        return object;
    }
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        return engine::AudioClip::FromBytes(name, testsupport::SilentWav(seconds));
    }
    // The path is relative to Resources and has no extension. The folders are created first
    // because opening an output stream does not create them.
    static void WriteClip(std::string_view path, double seconds) {
        auto file = std::filesystem::path(engine::Application::dataPath()) / "Resources" / (std::string(path) + ".wav");
        std::filesystem::create_directories(file.parent_path());
        auto wav = testsupport::SilentWav(seconds);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    // Window 55 opened the manager's way.
    engine::Ref<AudioStagePanel> OpenGuide() {
        Post(0x3300);
        // An empty reference tells the caller that the window did not open; tests assert on it
        // before using the guide. After a success one more frame runs before the component is
        // fetched.
        if (!OpenWithin(55, 20)) return {};
        Step();
        return manager->WindowObject(55)->GetComponent<AudioStagePanel>();
    }
    // Defined in GuidePanelsTest.cpp.
    engine::Vector3 Bob(engine::GameObject& object);
    static engine::Vector3 World(const engine::Ref<engine::GameObject>& object) { return object->transform()->position(); }
    // Looks at the object's own flag, not at its parents'. A missing object counts as not shown,
    // so a false result does not prove that the object exists.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    // Tells a repeated event from an earlier one of the same kind, which a plain "was it posted"
    // cannot.
    int PostedCount(int32_t kind) const {
        int n = 0;
        for (auto& p : manager->posted) n += p.kind == kind;
        return n;
    }

    // The device asks the engine for the time, so how far a clip has played follows the engine's
    // clock. The engine belongs to the base class and so outlives this member.
    media::RecordingAudioDevice audio{[this] { return engine.time().realtimeSinceStartup; }};
    engine::Ref<engine::AudioSource> voiceSource;
    engine::Ref<StageSoundPlayer> voice;
    engine::Ref<engine::GameObject> forge, look, wheelGroup;
};

}  // namespace guidetest
