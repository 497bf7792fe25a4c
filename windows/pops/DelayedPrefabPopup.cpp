/*
 * Turns request flags into work once a frame: the message handlers and coroutines mostly just set
 * a flag, and Update acts on it. A start request switches on the blur and the overlay,
 * ResetSequence later raises CloseRequested, and CloseSequence ends in Close, which puts the
 * cover's flags back. Started marks a standing cover, so a further start request made meanwhile is
 * not acted on and is dropped by Close. The camera shake runs beside this on its own flag and
 * timer.
 */
#include "windows/pops/DelayedPrefabPopup.h"

#include <string>

#include "core/map/WorldState.h"
#include "effects/image/ConeBlurEffects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "protocol/MessageCallbackTable.h"
#include "tween/TweenEngine.h"
#include "windows/pops/PopupPrefabs.h"

void DelayedPrefabPopup::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("StartReset", &DelayedPrefabPopup::StartReset);
    table.Add("Close", &DelayedPrefabPopup::Close);
    table.Add("RequestStart", &DelayedPrefabPopup::RequestStart);
    table.Add("RequestShake", &DelayedPrefabPopup::RequestShake);
}

// Looked up at each use, so the shake follows whichever camera is the main one at that moment. The
// result is empty when there is neither a set camera nor a main one.
engine::Ref<engine::GameObject> DelayedPrefabPopup::CameraObject() const {
    if (ShakeCamera) return ShakeCamera;
    engine::Camera* main = engine::Camera::main();
    return main ? engine::Ref<engine::GameObject>(main->gameObject()) : engine::Ref<engine::GameObject>();
}

void DelayedPrefabPopup::Update() {
    if (!BlurPrepared && Blur) {
        BlurPrepared = true;
        Blur->Prepare();
    }
    if (ShowRequest && !Started) {
        Started = true;
        if (Blur) Blur->SetEnabled(true);
        ShowRequest = false;
        StartCoroutine(StartSequence());
        if (!Overlay) {
            auto prefab = engine::Resources::Load<engine::Prefab>(popup_prefabs::OverlayPath);
            if (prefab) Overlay = engine::Object::Instantiate(*prefab);
            if (Overlay) {
                // Parent first, then scale and position, as both are local to it. Without a Parent
                // the overlay hangs under this object.
                Overlay->transform()->SetParent(Parent ? Parent.get() : transform(), false);
                Overlay->transform()->SetLocalScale({1, 1, 1});
                Overlay->transform()->SetLocalPosition({0, 37, -300});
            } else {
                // The cover then goes on with the blur alone.
                engine::Debug::LogWarning("map change cover: no overlay prefab");
            }
        }
    }
    if (CloseRequested) {
        // Cleared before the coroutine starts. Close runs only a frame later, and a flag still up
        // by then would start a second CloseSequence.
        CloseRequested = false;
        StartCoroutine(CloseSequence());
    }
    if (ShakeRequest) {
        auto camera = CameraObject();
        // A timer of zero marks the first frame of a shake, so the wobble is started once and not
        // in every frame.
        if (ShakeTimer == 0 && camera)
            TweenEngine::WobbleRotation(camera, TweenEngine::BuildArgs({std::string(WobbleAxisKey), 3, std::string(TweenKeys::DurationKey),
                                                                        0.3f, std::string(WobbleOptionKey), std::string(WobbleOptionValue)}));
        ShakeTimer += engine::Time::deltaTime();
        // At 0.25 s a frame the timer goes 0.25, 0.5, 0.75, 1.0, so the shake ends in the fourth
        // frame. A request made during a shake finds the flag already up and does not lengthen it.
        if (ShakeTimer >= 0.9f) {
            if (camera) TweenEngine::StopRecursive(camera, false);
            transform()->SetEulerAngles({0, 0, 0});
            ShakeTimer = 0;
            ShakeRequest = false;
        }
    }
}

// Brings the blur in over two frames: one more pass now, then the full three. Blur is tested again
// after the wait, since the reference may have emptied in between.
engine::Coroutine DelayedPrefabPopup::StartSequence() {
    if (Blur) Blur->Iterations += 1;
    co_await engine::NextFrame{};
    if (Blur) Blur->Iterations = 3;
}

// The way back from StartSequence: a full blur of 3 drops to 2 for one frame, and Close then sets
// 0 and switches it off.
engine::Coroutine DelayedPrefabPopup::CloseSequence() {
    if (Blur) Blur->Iterations -= 1;
    co_await engine::NextFrame{};
    Close();
}

void DelayedPrefabPopup::StartReset() { StartCoroutine(ResetSequence()); }

engine::Coroutine DelayedPrefabPopup::ResetSequence() {
    co_await engine::NextFrame{};
    engine::Resources::UnloadUnusedAssets();
    co_await engine::WaitForSeconds{2.0f};
    // Raises the flag instead of calling Close, so that Update runs CloseSequence and the blur
    // steps down first.
    CloseRequested = true;
}

// Can also be called directly, with no cover up: each part tests its own reference or flag before
// it acts.
void DelayedPrefabPopup::Close() {
    if (WorldState::LinkEventPending) {
        // Lowered before the event is raised, so a listener that comes back into Close does not
        // raise it again.
        WorldState::LinkEventPending = false;
        MessageCallbackTable::RaiseLocalStateEvent();
    }
    if (Blur) {
        Blur->Iterations = 0;
        Blur->SetEnabled(false);
    }
    if (Overlay) engine::Object::Destroy(Overlay);
    Overlay.reset();
    ShowRequest = Started = CloseRequested = false;
    WorldState::MapTransition = false;
    if (WorldState::TalkActive) {
        WorldState::TalkActive = false;
        WorldState::AutoPlayMode = 2;
        WorldState::AutoPlayTaskSeen = true;
    }
    // Travel is resumed last, when the cover is gone and MapTransition is already false. An empty
    // LastTargetName is passed on as no target at all, not as an empty name.
    if (WorldState::AutoFollowHold)
        WorldState::TravelTo(WorldState::TravelMapName, WorldState::AutoWalkX, WorldState::AutoWalkY,
                             WorldState::LastTargetName.empty() ? std::optional<std::string>() : std::optional<std::string>(WorldState::LastTargetName),
                             WorldState::TravelValue);
}
