// Hints, tips, the counter notice with its gauge, cue sounds and the small panel events.
#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTexts.h"
#include "tween/TweenEngine.h"
#include "core/SoundCues.h"

namespace T = task_texts;

// The first call builds the panel and later calls only switch it on again. If the prefab fails to
// load, hintPanel stays empty, so the next call tries once more.
void TaskManager::ShowHintPrefab(int32_t state) {
    if (!hintPanel) {
        auto prefab = engine::Resources::Load<engine::Prefab>(T::HintPanelPath);
        if (!prefab) return;
        engine::Ref<engine::GameObject> instance = engine::Object::Instantiate(prefab);
        if (!instance) return;
        hintPanel = instance;
        if (hintParent) hintPanel->transform()->SetParent(hintParent->transform(), false);
        // Set after the parenting, so the position and scale are relative to hintParent when there
        // is one.
        hintPanel->transform()->SetLocalPosition({0, 0, -250});
        hintPanel->transform()->SetLocalScale({1, 1, 1});
    } else {
        hintPanel->SetActive(true);
    }
    // The panel's LinkHintPanel takes the state; a panel without one shows as it is.
    hintPanel->SendMessage(HintStateMessage, state);
}

void TaskManager::PutHintAside() {
    // Hidden rather than destroyed, so that ShowHintPrefab can reuse the same instance.
    if (hintPanel) hintPanel->SetActive(false);
}

void TaskManager::ShowTip(const std::string& itemName) {
    if (Seams.ShowItemTip) Seams.ShowItemTip(itemName);
}

// Maps the counter linearly to the y of the gauge's clip range: 0 gives -80, 110 gives -40 and 220
// gives 0. Nothing is clamped here; StepGaugeScroll does its own capping at 0.
float TaskManager::GaugeTarget(int32_t counterValue) { return static_cast<float>(counterValue) / 220.0f * 80.0f - 80.0f; }

// A positive amount plays the notice, and the gauge scrolls once that has landed. With zero or
// less there is no notice, and the gauge jumps straight to its place.
void TaskManager::ApplyCounter(const EnvelopePtr& envelope) {
    if (!envelope) return;
    auto table = envelope->Data.AsValue().AsTable();
    if (!table) {
        engine::Debug::LogWarning("counter message without its table");
        return;
    }
    // Stored before the notice starts, because ShowCounterNotice works out its gauge target from
    // this value and not from an argument.
    WorldState::CounterValue = table->GetInt32(PayloadKey::Feature3FE0A);
    const int32_t amount = table->GetInt32(PayloadKey::Feature3FE0B);
    if (amount > 0) {
        ShowCounterNotice(amount);
        return;
    }
    if (gaugePanel) {
        // The range is a local copy, so it has to be written back; only y changes, and the other
        // three components keep what the panel had.
        engine::Vector4 range = gaugePanel->clipRange();
        range.y = GaugeTarget(WorldState::CounterValue);
        gaugePanel->SetClipRange(range);
    }
}

void TaskManager::ShowCounterNotice(int32_t amount) {
    if (noticeLabel) noticeLabel->SetText(std::string(T::NoticePrefix) + std::to_string(amount));
    if (noticeFlyer) {
        noticeFlyer->transform()->SetLocalPosition({-300, 0, -1});
        noticeFlyer->SetActive(true);
        // The tween moves the flyer, but the method it calls on finishing belongs to this
        // component, so the receiver entry names this game object.
        TweenEngine::MoveTo(noticeFlyer, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, 0, -1},
                                                                 std::string(TweenKeys::InLocalSpaceKey), true,
                                                                 std::string(TweenKeys::DurationKey), 0.5f,
                                                                 std::string(TweenKeys::EasingKey), static_cast<TweenEase>(25),
                                                                 std::string(TweenKeys::OnFinishKey), std::string(NoticeArrivedName),
                                                                 std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                                 TweenObjectRef(gameObject())}));
    }
    // Only the target is set here; NoticeLanded switches the scrolling on. A scroll still running
    // from an earlier notice reads the new target on its next step and carries on to it.
    gaugeTarget = GaugeTarget(WorldState::CounterValue);
}

void TaskManager::NoticeArrived() {
    if (noticeLabel) {
        noticeLabel->gameObject()->SetActive(true);
        // NoticeFly left the label at the end of its path last time, so it is put back. This is
        // also the first point of that path, which lets the flight start without a jump.
        noticeLabel->transform()->SetLocalPosition({-22, 10, -3});
    }
    if (noticeGlow) noticeGlow->SetActive(true);
    // Drops a flight still waiting from an earlier notice, so that two arrivals within 0.7 s lead
    // to one flight, timed from the later one.
    CancelInvoke(NoticeFlyName);
    Invoke(NoticeFlyName, 0.7f);
}

void TaskManager::NoticeFly() {
    if (!noticeLabel) return;
    std::vector<engine::Vector3> path{{-22, 10, -3}, {39, 100, -3}, {100, 24, -3}};
    TweenEngine::MoveTo(engine::Ref<engine::GameObject>(noticeLabel->gameObject()),
                        TweenEngine::BuildArgs({std::string(TweenKeys::RouteKey), path, std::string(TweenKeys::InLocalSpaceKey), true,
                                                std::string(TweenKeys::DurationKey), 0.7f, std::string(TweenKeys::EasingKey),
                                                static_cast<TweenEase>(21), std::string(TweenKeys::OnFinishKey),
                                                std::string(NoticeLandedName),
                                                std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                TweenObjectRef(gameObject())}));
}

void TaskManager::NoticeLanded() {
    // The label, flyer and glow go dark together, ready for the next notice to switch them on
    // again.
    if (noticeLabel) noticeLabel->gameObject()->SetActive(false);
    if (noticeFlyer) noticeFlyer->SetActive(false);
    if (noticeGlow) noticeGlow->SetActive(false);
    gaugeScrolling = true;
    if (noticeBadge) noticeBadge->SetActive(true);
    // A second landing within the 2 s restarts the wait; otherwise the older call would hide the
    // badge too early.
    CancelInvoke(NoticeDoneName);
    Invoke(NoticeDoneName, 2.0f);
}

void TaskManager::NoticeDone() {
    if (noticeBadge) noticeBadge->SetActive(false);
}

// Moves the gauge up by one unit per call until it reaches the target, so its speed follows the
// call rate and not the clock. From -80 to -40 takes 40 calls. It never moves down: a target at or
// below the present y just ends the scroll.
void TaskManager::StepGaugeScroll() {
    if (!gaugeScrolling) return;
    if (!gaugePanel) {
        gaugeScrolling = false;
        return;
    }
    engine::Vector4 range = gaugePanel->clipRange();
    // Tested with >= because targets are often fractions: a counter of 1 gives about -79.64, so
    // one step from -80 to -79 passes it and the next call stops.
    if (range.y >= gaugeTarget) {
        gaugeScrolling = false;
        return;
    }
    range.y += 1;
    // Zero is the full gauge, reached at a counter of 220. A larger counter has a target above 0
    // that the first test would not meet here, so the scroll is ended at the cap.
    if (range.y > 0) {
        range.y = 0;
        gaugeScrolling = false;
    }
    gaugePanel->SetClipRange(range);
}

void TaskManager::PlayCueSound(const std::string& name, float x, float y, float z) {
    // Done before the name is looked up, so even an unknown name moves the player.
    if (cuePlayer) cuePlayer->transform()->SetPosition({x, y, z});
    // Stays -1 when no entry has the name, which keeps a bad index out of the Cues table below.
    int cue = -1;
    for (const auto& entry : T::CueNames)
        if (name == entry.name) cue = entry.cue;
    if (cue < 0 || !cuePlayer) return;
    const auto& sound = T::Cues[static_cast<size_t>(cue)];
    cuePlayer->SetVolume(1.0f);
    // The named player plays the cue by its first name and leaves a cue that already sounds alone.
    if (cuePlayer->gameObject() == sound_cues::Find(sound_cues::NamedPlayer).get()) {
        for (const auto& entry : T::CueNames) {
            if (entry.cue != cue) continue;
            cuePlayer->gameObject()->SendMessage("Play", std::string(entry.name));
            return;
        }
    }
    // A path that loads no clip leaves the source silent; it is played all the same.
    cuePlayer->SetClip(engine::Resources::Load<engine::AudioClip>(sound.clipPath));
    cuePlayer->Play();
}

// Handles the stored link again only if it equals an entry of ReopenLinks exactly; any other
// source is ignored. It stops at the first match, so the link is handled at most once per call.
void TaskManager::ReopenLinkSource() {
    const std::string& source = WorldState::LinkSource;
    if (source.empty()) return;
    for (std::string_view link : T::ReopenLinks) {
        if (source == link) {
            HandleLink(source, "", false, 0);
            return;
        }
    }
}

void TaskManager::PostPanelEvent() { Post(PanelEventKind); }
