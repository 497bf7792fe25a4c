/*
 * Leads the player through a spoken guide with a pointing hand, highlights and a text bubble.
 * Start prepares the parts and speaks the introduction; Update fades in its lines and moves on to
 * ShowFirstTarget when the voice has ended. From there NextStep advances by StepIndex: second
 * target, forge window, option grid, upgrade, finish. Steps that need a delay are started by name
 * through Invoke, and Waiting holds NextStep back until they have run. A step generally replaces
 * the voice clip, sets MaskPanel's alpha to 0 so that Update fades it in again, and places hand
 * and bubble at the new target.
 */
#include "windows/guide/AudioStagePanel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GameGlobals.h"
#include "core/SoundCues.h"
#include "core/map/WorldState.h"
#include "platform/engine/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/HudOverlayPanel.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "ui/StartupFlowBase.h"
#include "windows/guide/GuideParts.h"
#include "windows/guide/SoundPlayers.h"
#include "windows/widgets/OptionGridShared.h"

namespace {

using guide_parts::PlaceAt;

// The bubble's texts of each stage.
constexpr std::string_view kFirstTargetTexts[2] = {"This is the forge.", "Tap it to make your gear stronger."};
constexpr std::string_view kSecondTargetText = "Your skills and items wait here.";
constexpr std::string_view kWindowTexts[2] = {"This is the forge window.", "Each tab improves your gear its own way."};
constexpr std::string_view kGridText = "Tap Upgrade to train this option.";
constexpr std::string_view kResultTexts[3] = {"Well done!", "The option has grown stronger.", "Tap Next to finish the guide."};

// The target's world position with its depth replaced, so that x and y alone come from the target.
engine::Vector3 WorldOf(const engine::Transform& t, float z) {
    engine::Vector3 p = t.position();
    p.z = z;
    return p;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null for a missing voice as well as for a voice without an audio source, so one test of the
// result covers both.
engine::AudioSource* SourceOf(const engine::Ref<StageSoundPlayer>& voice) {
    return voice ? voice->GetComponent<engine::AudioSource>().get() : nullptr;
}

}  // namespace

// Invoke and StartCoroutine name ShowFirstTarget, ShowSecondTarget, ShowWindowTarget,
// PulseHighlightB and WaitThenFirstTarget by these strings; a renamed entry needs the same change
// at those calls.
void AudioStagePanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SkipIntro", &AudioStagePanel::SkipIntro);
    table.Add("OnNextClick", &AudioStagePanel::OnNextClick);
    table.Add("OnContinue", &AudioStagePanel::OnContinue);
    table.Add("ShowPointer", &AudioStagePanel::ShowPointer);
    table.Add("ToggleVoice", &AudioStagePanel::ToggleVoice);
    table.Add("CloseWindowAndFinish", &AudioStagePanel::CloseWindowAndFinish);
    table.Add("Finish", &AudioStagePanel::Finish);
    table.Add("PointAtA", &AudioStagePanel::PointAtA);
    table.Add("PointAtB", &AudioStagePanel::PointAtB);
    table.Add("PointAtC", &AudioStagePanel::PointAtC);
    table.Add("PointAtD", &AudioStagePanel::PointAtD);
    table.Add("PointAtE", &AudioStagePanel::PointAtE);
    table.Add("PointAtF", &AudioStagePanel::PointAtF);
    table.Add("ShowUpgradeResult", &AudioStagePanel::ShowUpgradeResult);
    table.Add("ShowUpgradeResultAt", &AudioStagePanel::ShowUpgradeResultAt);
    table.Add("ShowFirstTarget", &AudioStagePanel::ShowFirstTarget);
    table.Add("ShowSecondTarget", &AudioStagePanel::ShowSecondTarget);
    table.Add("ShowWindowTarget", &AudioStagePanel::ShowWindowTarget);
    table.Add("PulseHighlightB", &AudioStagePanel::PulseHighlightB);
    table.Add("WaitThenFirstTarget", &AudioStagePanel::WaitThenFirstTarget);
}

// The layout names are not always the member names: "rising" fills RisingWidget, "mask" MaskPanel
// and "late" LateBehaviour.
void AudioStagePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<AudioStagePanel>("AudioStagePanel")
        .Field("introLines", &AudioStagePanel::IntroLines)
        .Field("pointer", &AudioStagePanel::Pointer)
        .Field("rising", &AudioStagePanel::RisingWidget)
        .Field("highlightA", &AudioStagePanel::HighlightA)
        .Field("highlightB", &AudioStagePanel::HighlightB)
        .Field("introDecor", &AudioStagePanel::IntroDecor)
        .Field("slidePanel", &AudioStagePanel::SlidePanel)
        .Field("windowMarker", &AudioStagePanel::WindowMarker)
        .Field("bubble", &AudioStagePanel::Bubble)
        .Field("mask", &AudioStagePanel::MaskPanel)
        .Field("stepA", &AudioStagePanel::StepObjectA)
        .Field("stepB", &AudioStagePanel::StepObjectB)
        .Field("late", &AudioStagePanel::LateBehaviour)
        .Field("bubbleLabels", &AudioStagePanel::BubbleLabels)
        .Field("muteIcons", &AudioStagePanel::MuteIcons);
}

void AudioStagePanel::Start() {
    // A changed interface zoom is ended first, so that the guide's positions are worked out with
    // the camera at its stored size.
    if (WorldState::UiZoomChanged) {
        StartupFlowBase::ZoomActive = false;
        if (engine::Camera* camera = UICamera::MainCamera()) camera->SetOrthographicSize(WorldState::CameraSize);
    }
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    Show(StepObjectA, true);
    Show(StepObjectB, false);
    // Stays off until ShowUpgradeResult enables it.
    if (LateBehaviour) LateBehaviour->SetEnabled(false);
    for (const auto* object : {&Pointer, &HighlightA, &HighlightB, &WindowMarker, &Bubble}) Show(*object, false);
    // A listener volume of 0 means all sound is off, and the icons start out showing that.
    const bool muted = engine::AudioListener::volume() == 0;
    for (auto& icon : MuteIcons) Show(icon, muted);
    guide_parts::PostTwice(0x1039, 3);
    // A voice object of its own (tests), else the game screen's stage player.
    if (auto voice = engine::GameObject::Find(VoiceObject)) Voice = voice->GetComponent<StageSoundPlayer>();
    if (!Voice)
        if (auto voice = sound_cues::Find(sound_cues::StagePlayer)) Voice = voice->GetComponent<StageSoundPlayer>();
    if (Voice) {
        // ToggleVoice mutes through this volume, so it is put back to full before the introduction
        // is spoken.
        if (auto* source = SourceOf(Voice)) source->SetVolume(1.0f);
        // Nothing was spoken before, hence 0 as the previous stage.
        Speak(0, 1);
    }
    IntroButton = guide_parts::MakeIntroButton(transform(), gameObject());
    guide_parts::PulseTo(HighlightA, 0.8f, 0.5f);
    guide_parts::PulseTo(HighlightB, 0.8f, 0.5f);
    IntroRunning = true;
    // Both targets are looked up once here. A missing one is tolerated: the method that shows it
    // returns early.
    FirstTargetRoot = engine::GameObject::Find(guide_parts::FirstTargetRoot);
    SecondTarget = engine::GameObject::Find(guide_parts::SecondTargetObject);
}

void AudioStagePanel::Update() {
    const float dt = engine::Time::deltaTime();
    if (RisingWidget) {
        // Fades with height: opaque at y = 0, 0.75 at y = 10 and fully transparent at y = 40.
        RisingWidget->SetAlpha((40.0f - RisingWidget->transform()->localPosition().y) / 40.0f);
        // The hint speaks of the hand: it comes once the introduction and its button are gone (it
        // would lie on that button).
        const bool shown = !IntroButton || !IntroButton->activeSelf();
        if (RisingWidget->gameObject()->activeSelf() != shown) RisingWidget->gameObject()->SetActive(shown);
    }
    // Brings the mask back to full over one second after a step has set its alpha to 0; min keeps
    // the last frame from overshooting.
    if (MaskPanel && MaskPanel->alpha() < 1) MaskPanel->SetAlpha(std::min(1.0f, MaskPanel->alpha() + dt));
    // When the clock reports a step, the next line fades in; once the lines are used up, the same
    // tick checks whether the voice has finished. Without an audio source that check never
    // succeeds, and the introduction stays until something else calls ShowFirstTarget.
    if (IntroRunning && guide_parts::StepClock(IntroTimer, IntroIndex, dt, 2.0f)) {
        if (IntroIndex < static_cast<int>(IntroLines.size())) {
            StartCoroutine(guide_parts::FadeIn(IntroLines[static_cast<size_t>(IntroIndex)], 0.12f, {}));
        } else if (engine::AudioSource* source = SourceOf(Voice); source && source->clip() == Voice->Clips[0] && !source->isPlaying()) {
            // The introduction has been spoken to its end.
            StartCoroutine("WaitThenFirstTarget");
            // Cleared so that a later tick can't start the coroutine a second time.
            IntroRunning = false;
        }
    }
    // ShowWindowTarget sets the flag when it comes before the window exists; the search then runs
    // per frame until the window is there.
    if (WaitForWindow && engine::GameObject::Find(WindowObject)) {
        // The flag is cleared before the call, since ShowWindowTarget may set it again.
        WaitForWindow = false;
        ShowWindowTarget();
    }
}

engine::Coroutine AudioStagePanel::WaitThenFirstTarget() {
    co_await engine::WaitForSeconds{0.5f};
    ShowFirstTarget();
}

// Stages count from 1, and 0 as previous means none. Speak(4, 5) drops the clip in slot 3, loads
// the fifth clip into slot 4 and plays the fifth stage name. Dropping the old reference keeps the
// panel from holding on to clips already heard. Without a voice the guide goes on silently.
void AudioStagePanel::Speak(int previous, int next) {
    if (!Voice) return;
    if (previous >= 1) Voice->Clips[static_cast<size_t>(previous - 1)] = nullptr;
    Voice->Clips[static_cast<size_t>(next - 1)] = engine::Resources::Load<engine::AudioClip>(VoiceClips[static_cast<size_t>(next - 1)]);
    Voice->Play(sound_players::StageNames[static_cast<size_t>(next - 1)]);
}

void AudioStagePanel::SetLabels(std::string_view first, std::string_view second, std::string_view third) {
    // Callers pass empty texts for lines they don't use, which wipes what an earlier step wrote
    // there.
    const std::string_view texts[3] = {first, second, third};
    // Bounded by both the labels in the layout and the three texts.
    for (size_t i = 0; i < BubbleLabels.size() && i < 3; ++i)
        if (BubbleLabels[i]) BubbleLabels[i]->SetText(std::string(texts[i]));
}

// Puts the bubble on one of the manager's two anchors and returns the place in the bubble's own
// parent space, which callers compare with the hand's local position. Without manager or anchor
// the bubble stays put and its present place is returned.
engine::Vector3 AudioStagePanel::BubbleAtAnchor(bool anchorB) {
    if (!Bubble) return {};
    const engine::Ref<engine::GameObject>* anchor = nullptr;
    if (Manager) anchor = anchorB ? &Manager->ItemPopupAnchorX : &Manager->SlideAnchor;
    if (anchor && *anchor) Bubble->transform()->SetPosition((*anchor)->transform()->position());
    return Bubble->transform()->localPosition();
}

// Lets the bubble glide to x from a start dx to the side, at the hand's height plus dy. The hand
// must already stand in its final place, because its y is read here.
void AudioStagePanel::SlideBubble(float x, float dx, float dy) {
    if (!Bubble || !Pointer) return;
    float y = Pointer->transform()->localPosition().y + dy;
    // The bubble stays whole on the screen, its Next with it, wherever the target lies.
    engine::Camera* camera = UICamera::MainCamera();
    if (const engine::Transform* parent = Bubble->transform()->parentPointer(); camera && parent) {
        // The bottom and top edges of the screen, converted to the space in which the bubble's
        // local y is measured.
        const float a = parent->InverseTransformPoint(camera->ScreenToWorldPoint({0, 0, 0})).y;
        const float b = parent->InverseTransformPoint(camera->ScreenToWorldPoint({0, camera->pixelHeight(), 0})).y;
        // Half the bubble and a margin; at the top also the guide's own title bar.
        constexpr float kHalfHeight = 80, kTitleBar = 64;
        // With edges at -360 and 360, y is held between -280 and 216. On a height of 224 or less
        // the lower limit would reach or pass the upper one, and std::clamp requires them in
        // order, so the limit is skipped.
        if (std::fabs(a - b) > 2 * kHalfHeight + kTitleBar)
            y = std::clamp(y, std::min(a, b) + kHalfHeight, std::max(a, b) - kHalfHeight - kTitleBar);
    }
    Bubble->transform()->SetLocalPosition({x + dx, y, -2});
    // A slide still running from the previous step would pull the bubble towards its old goal.
    TweenEngine::Stop(Bubble);
    guide_parts::MoveTo(Bubble, {x, y, -2}, 1.0f, true, false);
}

OptionGridShared* AudioStagePanel::Grid() const {
    // The window's existence is asked first, so WindowObject is called just for a window that is
    // there. Callers must expect null.
    if (!Manager || !Manager->WindowExists(6)) return nullptr;
    auto host = Manager->WindowObject(6)->GetComponent<OptionGridHostShared>();
    return host ? host->OptionGrid() : nullptr;
}

void AudioStagePanel::SkipIntro() {
    for (auto& line : IntroLines)
        if (line) engine::Object::Destroy(line->gameObject());
    if (IntroButton) engine::Object::Destroy(IntroButton);
    if (IntroDecor) engine::Object::Destroy(IntroDecor);
    // ShowFirstTarget begins by clearing IntroRunning, so Update won't try to fade in the lines
    // just destroyed.
    ShowFirstTarget();
}

void AudioStagePanel::ShowFirstTarget() {
    IntroRunning = false;
    if (!FirstTargetRoot) return;
    // The first target sits on the function bar, folded below the screen's edge: the bar comes up
    // first (it refuses while its background still slides: then again a moment later), and the hand
    // points once it has arrived (it slides for 0.6 s).
    if (BarTries < 6) {
        // At most six attempts are made to raise the bar; after that the target is shown wherever
        // it is. While the bar reports 0 the method toggles it, schedules itself again and returns
        // before any voice or hand appears.
        auto hud = FirstTargetRoot->GetComponentInParent<HudOverlayPanel>();
        if (hud && HudOverlayPanel::BarState == 0) {
            ++BarTries;
            hud->ToggleBar(false);
            // State 1 after the toggle means the bar has started up, and a second covers its
            // slide; otherwise the toggle was refused and half a second passes before the next
            // attempt.
            Invoke("ShowFirstTarget", HudOverlayPanel::BarState == 1 ? 1.0f : 0.5f);
            return;
        }
    }
    for (engine::Transform* child : FirstTargetRoot->transform()->children()) {
        if (!child || child->gameObject()->name() != guide_parts::FirstTargetName) continue;
        if (MaskPanel) MaskPanel->SetAlpha(0);
        Speak(1, 2);
        // Taken only now, after the bar has settled, because the position moves with the bar.
        const engine::Vector3 target = WorldOf(*child, -1);
        Show(IntroButton, false);
        Show(IntroDecor, false);
        Show(Pointer, true);
        SetLabels(kFirstTargetTexts[0], kFirstTargetTexts[1], "");
        Show(Bubble, true);
        if (HighlightA) {
            PlaceAt(*HighlightA, target, -2);
            HighlightA->SetActive(true);
        }
        if (!Pointer) continue;
        PlaceAt(*Pointer, target, -2);
        const engine::Vector3 p = Pointer->transform()->localPosition();
        // Below a target in the screen's lower half the hand and the bubble with its Next would fall
        // off the screen: there they stand above it, the hand turned to point down.
        const bool above = p.y < 0;
        // A target at y = -200 puts the hand at -80 and the bubble at 70, both above it; one at y
        // = 200 puts them at 80 and -30, below it. These are the values before SlideBubble limits
        // the height.
        Pointer->transform()->SetLocalPosition({p.x, above ? p.y + 120 : p.y - 120, -2});
        Pointer->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, above ? 180.0f : 0.0f));
        const engine::Vector3 b = BubbleAtAnchor(false);
        // A target at least 300 right of the anchor gets the bubble at its own x, otherwise the
        // bubble goes 320 right of the anchor. With the anchor at -400, a target at 0 gives 0 and
        // one at -200 gives -80.
        SlideBubble(p.x - b.x >= 300 ? p.x : b.x + 320, -50, above ? 150.0f : -110.0f);
    }
}

// Runs the step for the current StepIndex and then raises the index. Presses during a delayed step
// are ignored, as they would skip a stage that has not been shown yet.
void AudioStagePanel::NextStep() {
    if (Waiting) return;
    switch (StepIndex) {
        case 0:
            if (HudOverlayPanel::BarState == 0) guide_parts::Post(1, 0);
            // Set before the delayed call; ShowSecondTarget clears it on both of its ways out.
            Waiting = true;
            Invoke("ShowSecondTarget", 0.5f);
            break;
        case 1:
            // Stays set until ShowWindowTarget has found the window, however long that takes to
            // open.
            Waiting = true;
            OpenTabbedWindow();
            break;
        case 2:
            if (OptionGridShared* grid = Grid()) {
                if (MaskPanel) MaskPanel->SetAlpha(0);
                Speak(4, 5);
                // Without a guide target the hand falls back to the world origin.
                const engine::Vector3 target = grid->GuideTarget(false) ? WorldOf(*grid->GuideTarget(false)->transform(), 0) : engine::Vector3{};
                Show(HighlightA, false);
                if (HighlightB) {
                    HighlightB->SetActive(true);
                    PlaceAt(*HighlightB, target, -2);
                }
                if (Pointer) {
                    PlaceAt(*Pointer, target, -2);
                    const engine::Vector3 p = Pointer->transform()->localPosition();
                    // The hand stands above the option and is turned to point down, and the bubble
                    // goes 240 above the hand.
                    Pointer->transform()->SetLocalPosition({p.x, p.y + 120, -2});
                    Pointer->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
                    SetLabels(kGridText, "", "");
                    BubbleAtAnchor(false);
                    SlideBubble(Pointer->transform()->localPosition().x, -50, 240);
                }
            }
            break;
        case 3:
            if (OptionGridShared* grid = Grid()) {
                // The guide's parts are taken away while the upgrade runs; ShowUpgradeResult
                // brings hand, highlight and bubble back.
                for (const auto* object : {&Pointer, &HighlightB, &Bubble, &StepObjectA}) Show(*object, false);
                Show(StepObjectB, true);
                grid->Upgrade();
            }
            break;
        case 4: Finish(); break;
        default: break;
    }
    // Raised at once, also while a delayed step is pending, so StepIndex names the next step and
    // not the one on screen. It is 4 while the upgrade result is awaited.
    ++StepIndex;
}

void AudioStagePanel::ShowSecondTarget() {
    if (!SecondTarget) {
        // Released here too, or a missing target would block NextStep for good.
        Waiting = false;
        return;
    }
    if (MaskPanel) MaskPanel->SetAlpha(0);
    Speak(2, 3);
    const engine::Vector3 target = SecondTarget->transform()->position();
    if (HighlightA) PlaceAt(*HighlightA, target, -2);
    SetLabels(kSecondTargetText, "", "");
    if (Pointer) {
        Pointer->transform()->SetPosition(target);
        const engine::Vector3 p = Pointer->transform()->localPosition();
        Pointer->transform()->SetLocalPosition({p.x, p.y + 100, -2});
        Pointer->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
        BubbleAtAnchor(true);
        // Beside the hand, on the side with room, at its height: above it the bubble would reach into
        // the band where the notices come (under the guide's title bar).
        const float px = p.x;
        // A hand at x = 200 gets the bubble at -130, gliding in from -180; a hand at -200 gets it
        // at 130, coming from 180.
        SlideBubble(px > 0 ? px - 330 : px + 330, px > 0 ? -50 : 50, 0);
    }
    Waiting = false;
}

// Asks for the window and gives it half a second to open before the hand looks for it.
void AudioStagePanel::OpenTabbedWindow() {
    guide_parts::Post(0x0700);
    Invoke("ShowWindowTarget", 0.5f);
}

void AudioStagePanel::ShowWindowTarget() {
    auto window = engine::GameObject::Find(WindowObject);
    if (!window) {
        WaitForWindow = true;
        // Waiting is left set on this path; Update calls the method again when the window appears,
        // and that run clears it.
        return;
    }
    Speak(3, 4);
    for (engine::Transform* child : window->transform()->children()) {
        if (!child || child->gameObject()->name() != WindowTargetName) continue;
        if (MaskPanel) MaskPanel->SetAlpha(0);
        const engine::Vector3 target = child->position();
        if (HighlightA) PlaceAt(*HighlightA, target, -2);
        SetLabels(kWindowTexts[0], kWindowTexts[1], "");
        if (!Pointer) continue;
        PlaceAt(*Pointer, target, -2);
        const engine::Vector3 p = Pointer->transform()->localPosition();
        // The hand stands 120 below the tab in its unturned pose, and the turn from the step
        // before is undone. A target at y = 250 gives the hand 130 and the bubble 50.
        Pointer->transform()->SetLocalPosition({p.x, p.y - 120, -2});
        Pointer->transform()->SetLocalRotation(engine::Quaternion::identity());
        const engine::Vector3 b = BubbleAtAnchor(false);
        SlideBubble(p.x - b.x >= 300 ? p.x : b.x + 320, -50, -80);
    }
    // The marker is an extra: without its object or target child the step still completes.
    if (auto marked = engine::GameObject::Find(MarkerObject); marked && WindowMarker) {
        for (engine::Transform* child : marked->transform()->children()) {
            if (!child || child->gameObject()->name() != MarkerTargetName) continue;
            WindowMarker->SetActive(true);
            PlaceAt(*WindowMarker, child->position(), -2);
        }
    }
    Waiting = false;
}

// Lets a caller ask for the result on condition that the guide stands at the given step; at any
// other step the message has no effect.
void AudioStagePanel::ShowUpgradeResultAt(int step) {
    if (StepIndex == step) ShowUpgradeResult();
}

void AudioStagePanel::ShowUpgradeResult() {
    Speak(5, 6);
    // NextStep hid these before the upgrade, so they are switched on again before being placed.
    Show(Pointer, true);
    Show(HighlightB, true);
    if (OptionGridShared* grid = Grid()) {
        if (MaskPanel) MaskPanel->SetAlpha(0);
        const engine::Vector3 target = grid->GuideTarget(true) ? WorldOf(*grid->GuideTarget(true)->transform(), 0) : engine::Vector3{};
        if (HighlightB) {
            PlaceAt(*HighlightB, target, -2);
            const engine::Vector3 h = HighlightB->transform()->localPosition();
            HighlightB->transform()->SetLocalPosition({h.x + 90, h.y, -2});
            // The pulse begun in Start works on the same scale and must end before 1.8 is set.
            // PulseHighlightB starts a new one 0.3 s later, from the larger size.
            TweenEngine::Stop(HighlightB);
            HighlightB->transform()->SetLocalScale({1.8f, 1.8f, 1.8f});
            Invoke("PulseHighlightB", 0.3f);
        }
        if (Pointer) {
            PlaceAt(*Pointer, target, -2);
            const engine::Vector3 p = Pointer->transform()->localPosition();
            // Moved 90 to the right like the highlight, so that both mark the same spot, with the
            // hand 120 below it.
            Pointer->transform()->SetLocalPosition({p.x + 90, p.y - 120, -2});
            Pointer->transform()->SetLocalRotation(engine::Quaternion::identity());
            SetLabels(kResultTexts[0], kResultTexts[1], kResultTexts[2]);
            Show(Bubble, true);
            BubbleAtAnchor(false);
            SlideBubble(Pointer->transform()->localPosition().x, -50, -80);
        }
    }
    if (LateBehaviour) LateBehaviour->SetEnabled(true);
}

void AudioStagePanel::PulseHighlightB() { guide_parts::PulseTo(HighlightB, 1.5f, 0.5f); }

// At step 0 this shows the first target and leaves the panel in place. Later it slides the panel
// out to x = -1500, keeping its y and z.
void AudioStagePanel::OnContinue() {
    if (StepIndex == 0) {
        ShowFirstTarget();
        return;
    }
    if (SlidePanel) {
        const engine::Vector3 at = SlidePanel->transform()->localPosition();
        guide_parts::MoveTo(SlidePanel, {-1500, at.y, at.z}, 0.5f, true, false);
    }
    // StepIndex reaches 5 when NextStep has run its last case.
    if (StepIndex == 5) PointAtD();
}

// Points at an entry of PointTargets: the named object itself, or a child of it when the entry
// says so. A missing object, child or hand leaves everything as it was.
void AudioStagePanel::PointAt(size_t which) {
    const PointTarget& point = PointTargets[which];
    auto object = engine::GameObject::Find(point.object);
    if (!object || !Pointer) return;
    engine::Transform* target = point.firstChild ? guide_parts::Child(object->transform(), point.child) : object->transform();
    if (!target) return;
    PlaceAt(*Pointer, target->position(), -2);
    const engine::Vector3 p = Pointer->transform()->localPosition();
    // The hand stands 120 left of the target: a target at x = 300 gives 180.
    Pointer->transform()->SetLocalPosition({p.x - 120, p.y, p.z});
}

void AudioStagePanel::ShowPointer() { Show(Pointer, true); }

void AudioStagePanel::ToggleVoice() {
    // With the listener at 0 the icons already show mute and switching the voice would change
    // nothing to hear. The first icon is also needed below, as its visibility is the stored mute
    // state.
    if (engine::AudioListener::volume() == 0 || MuteIcons.empty() || !MuteIcons[0]) return;
    const bool mutedNow = !MuteIcons[0]->activeSelf();
    for (auto& icon : MuteIcons) Show(icon, mutedNow);
    // The voice's own source is changed and not the listener, so other sounds go on.
    if (auto* source = SourceOf(Voice)) source->SetVolume(mutedNow ? 0.0f : 1.0f);
}

void AudioStagePanel::Finish() {
    // Both task flags are cleared before the closing request goes out.
    WorldState::AutoTaskPending = false;
    WorldState::TaskAutoRun = false;
    guide_parts::Post(0x3301);
}

// Sends the request that Finish ends with, paired with 0x0701, and leaves the task flags as they
// are.
void AudioStagePanel::CloseWindowAndFinish() { guide_parts::PostTwice(0x0701, 0x3301); }
