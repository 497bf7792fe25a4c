#pragma once
// Window 55, the new-player guide: a spoken introduction while its lines fade in, then a fixed run of
// stages, each pointing a hand and a pulsing ring at one element of the interface with a speech bubble
// and a voice line; two stages work in the tabbed window's option grid. It ends with local event 0x3301.
#include <array>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class MainUiManager;
class OptionGridShared;
class StageSoundPlayer;
class UILabel;
class UIPanel;
class UIWidget;
namespace engine {
class Behaviour;
}

class AudioStagePanel : public engine::MonoBehaviour {
public:
    // The voice object, the tabbed window's parts and the pointer placements' objects, found by name.
    static constexpr std::string_view VoiceObject = "GuideVoice";
    static constexpr std::string_view WindowObject = "TabbedPanelHost(Clone)/Content";
    static constexpr std::string_view WindowTargetName = "Tab1";
    static constexpr std::string_view MarkerObject = "OptionGridPanel(Clone)";
    static constexpr std::string_view MarkerTargetName = "Option0";
    // Clip field k (1 to 6) loads VoiceClips[k - 1] and plays the stage player's key k.
    static constexpr std::array<std::string_view, 6> VoiceClips{"Sounds/guide/welcome",  "Sounds/guide/forge_button",
                                                                "Sounds/guide/shortcuts", "Sounds/guide/forge_window",
                                                                "Sounds/guide/upgrade",   "Sounds/guide/well_done"};
    struct PointTarget {
        std::string_view object;
        std::string_view child;  // empty: the object itself, or its first child where `firstChild`
        bool firstChild;
    };
    static constexpr std::array<PointTarget, 6> PointTargets{{{"BarPanel/Bar", "BagsButton", true},
                                                              {"MainSlot", "", false},
                                                              {"BarPanel/Bar", "TaskButton", true},
                                                              {"ItemSlot", "", false},
                                                              {"BarPanel/Bar", "MapButton", true},
                                                              {"Wheel", "", true}}};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UIWidget>> IntroLines;
    engine::Ref<engine::GameObject> Pointer;
    engine::Ref<UIWidget> RisingWidget;
    engine::Ref<engine::GameObject> HighlightA;
    engine::Ref<engine::GameObject> HighlightB;
    engine::Ref<engine::GameObject> IntroButton;
    engine::Ref<engine::GameObject> IntroDecor;
    engine::Ref<engine::GameObject> FirstTargetRoot;
    engine::Ref<engine::GameObject> SecondTarget;
    engine::Ref<engine::GameObject> SlidePanel;
    engine::Ref<engine::GameObject> WindowMarker;
    engine::Ref<StageSoundPlayer> Voice;
    engine::Ref<engine::GameObject> Bubble;
    engine::Ref<UIPanel> MaskPanel;
    engine::Ref<engine::GameObject> StepObjectA;
    engine::Ref<engine::GameObject> StepObjectB;
    static constexpr const char* HookOwner = "AudioStagePanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::Behaviour> LateBehaviour;
    std::vector<engine::Ref<UILabel>> BubbleLabels;
    std::vector<engine::Ref<engine::GameObject>> MuteIcons;
    float IntroTimer = 2.5f;
    int IntroIndex = -1;
    bool IntroRunning = false;
    int StepIndex = 0;
    bool Waiting = false;
    bool WaitForWindow = false;
    int BarTries = 0;  // the first stage's attempts to unfold the function bar

    void SkipIntro();
    void OnNextClick() { NextStep(); }
    void OnContinue();
    void ShowPointer();
    void ToggleVoice();
    void CloseWindowAndFinish();
    void Finish();
    void PointAtA() { PointAt(0); }
    void PointAtB() { PointAt(1); }
    void PointAtC() { PointAt(2); }
    void PointAtD() { PointAt(3); }
    void PointAtE() { PointAt(4); }
    void PointAtF() { PointAt(5); }
    // The tabbed window's host, when it forwards the option grid's detail reply.
    void ShowUpgradeResult();
    void ShowUpgradeResultAt(int step);

    void NextStep();
    void ShowFirstTarget();
    void ShowSecondTarget();
    void ShowWindowTarget();
    void OpenTabbedWindow();
    void PulseHighlightB();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine WaitThenFirstTarget();
    // Clears clip field `previous`, loads field `next` and plays key `next` (1-based).
    void Speak(int previous, int next);
    void SetLabels(std::string_view first, std::string_view second, std::string_view third);
    // Puts the bubble at an anchor and gives its local position before the stage picks its x.
    engine::Vector3 BubbleAtAnchor(bool anchorB);
    void SlideBubble(float x, float dx, float dy);
    OptionGridShared* Grid() const;
    void PointAt(size_t which);
};
