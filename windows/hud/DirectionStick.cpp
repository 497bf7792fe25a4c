/*
 * Turns touches into direction messages for the scene. OnPress moves the stick to the finger,
 * OnDrag places the knob and sets Held, and Update then reads the knob's offset each frame and
 * sends the matching code. The release resets the stick and sends the stop. One DirectionEvent
 * object is rewritten and sent again each time, so a receiver that keeps the pointer sees later
 * values in it.
 */
#include "windows/hud/DirectionStick.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/layout/UILayout.h"
#include "scene/PlayerActor.h"
#include "tasks/TaskManager.h"
#include "tween/TweenEngine.h"

void DirectionStick::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &DirectionStick::OnPress);
    table.Add("OnDrag", &DirectionStick::OnDrag);
    table.Add("SendDirection", &DirectionStick::SendDirection);
    table.Add("CentreOnTouch", &DirectionStick::CentreOnTouch);
}

void DirectionStick::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<DirectionStick>("DirectionStick")
        .Field("knob", &DirectionStick::Knob)
        .Field("base", &DirectionStick::Base)
        .Field("markerHolder", &DirectionStick::MarkerHolder)
        .Field("radius", &DirectionStick::Radius);
}

// The result is even and lies between 0 and 720. For a knob straight up at (0, 10), atan2 gives
// -90 degrees, doubled to -180, and the branch for positive y turns that into 720 - 180 = 540. A
// centred knob gives 0, the same as left.
int32_t DirectionStick::AngleValue(float x, float y) {
    // + 0.0 turns -0 into 0: a knob exactly on the axis (y 0) right of the centre is 180 degrees (360,
    // right), not -180 (-360, left).
    const double degrees = std::atan2(-static_cast<double>(y) + 0.0, -static_cast<double>(x) + 0.0) * 180.0 / 3.14159265358979323846;
    int32_t value = 2 * static_cast<int32_t>(degrees);  // truncated toward zero
    if (y > 0) value = 720 - std::abs(value);
    return value;
}

// Each code covers 90 doubled units, or 45 degrees, centred on a multiple of 90. Up, 540, falls in
// 496 to 585 and gives 0; 450 gives 1. Left lies across the wrap, so its test joins both ends of
// the range.
int32_t DirectionStick::DirectionFor(int32_t v) {
    if (v > 675 || v <= 45) return 6;
    if (v <= 135) return 5;
    if (v <= 225) return 4;
    if (v <= 315) return 3;
    if (v <= 405) return 2;
    if (v <= 495) return 1;
    if (v <= 585) return 0;
    return 7;
}

void DirectionStick::Update() {
    // The resting place is recorded on the first frame, for the release to return to.
    if (!Initialised) {
        OwnTransform = engine::Ref<engine::Transform>(transform());
        HomePosition = transform()->localPosition();
        Initialised = true;
    }
    // A release the kit never delivered (no finger left while the base still shows pressed).
    if (engine::Input::touchCount() < 1 && !engine::Input::GetMouseButton(0) && Base && Base->transform()->localScale().x > 175) {
        OnPress(false);
        return;
    }
    // Held is set by dragging, not by pressing, so a press without movement sends no direction.
    if (!Held || !Knob) return;
    const engine::Vector3 at = Knob->localPosition();
    Angle = AngleValue(at.x, at.y);
    // Set anew each frame because a release leaves StopKind in the shared envelope.
    DirectionEvent->Kind = DirectionKind;
    DirectionEvent->Param = DirectionFor(Angle);
    SendDirection();
}

void DirectionStick::OnPress(bool pressed) {
    if (pressed) {
        WorldState::AutoWalking = false;
        // A spring from the last release may still be running and would pull the knob back to the
        // centre against the finger.
        if (Knob) TweenEngine::Stop(engine::Ref<engine::GameObject>(Knob->gameObject()));
        if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) hero->CancelActions();
        WorldState::AutoPlayMode = 0;
        WorldState::AutoTaskPending = false;  // the automatic task and the travel it runs
        TaskManager::FollowRequested = false;
        PlayerActor::DirectionHeld = true;
        TaskManager::PickupActive = false;
        TaskManager::ModelRefreshFlag = false;
        WorldState::PickupWait = 0;
        CentreOnTouch();
        engine::GameObject* to = InterfaceTarget ? InterfaceTarget.get() : GameGlobals::UiRoot.get();
        if (to) to->SendMessage(GameGlobals::LocalEventEntry, std::make_shared<MessageEnvelope>(PressKind, EnvelopeData(), 1));
        return;
    }
    DirectionEvent->Param = -1;
    // This message passes the hero check in SendDirection and may be dropped; the stop at the end
    // of the release goes straight to the receiver, even while ControlLocked is set.
    SendDirection();
    PlayerActor::DirectionHeld = false;
    if (Base) Base->transform()->SetLocalScale({ReleasedScale, ReleasedScale, 1});
    Held = false;
    if (Knob) {
        Knob->SetLocalPosition({0, 0, 0});
        auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, 0, 0}, std::string(TweenKeys::DurationKey),
                                            SpringSeconds, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(27),
                                            std::string(TweenKeys::InLocalSpaceKey), true});
        if (args) TweenEngine::MoveTo(engine::Ref<engine::GameObject>(Knob->gameObject()), std::move(*args));
    }
    // Before the first Update, HomePosition has not been recorded, so the stick stays where it is.
    if (Initialised) transform()->SetLocalPosition(HomePosition);
    DirectionEvent->Kind = StopKind;
    if (engine::GameObject* to = SceneReceiver()) to->SendMessage(GameGlobals::LocalEventEntry, DirectionEvent);
}

void DirectionStick::OnDrag(engine::Vector2) {
    Held = true;
    if (MarkerHolder) {
        std::vector<engine::GameObject*> children;
        // The children are gathered first so that destroying them cannot disturb the walk over the
        // holder's list.
        for (engine::Transform* child : MarkerHolder->children()) children.push_back(child->gameObject());
        for (engine::GameObject* child : children) engine::Object::Destroy(child);
    }
    if (!Knob) return;
    // The knob follows the absolute touch position, not the drag delta, so errors do not add up
    // over many drag events.
    Knob->SetPosition(TouchPoint(Knob->position().z));
    engine::Vector3 at = Knob->localPosition();
    const float distance = std::sqrt(at.x * at.x + at.y * at.y);
    if (distance > Radius && distance > 0) {
        // Pulls the knob back to the rim without changing its direction. With Radius 40, an offset
        // of (60, 80) has length 100, so k is 0.4 and the knob ends at (24, 32).
        const float k = Radius / distance;
        at = {at.x * k, at.y * k, at.z};
        Knob->SetLocalPosition(at);
    }
}

void DirectionStick::SendDirection() {
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    // Covers a missing hero as well, since the cast of a null pointer gives null.
    if (!hero || hero->ControlLocked) return;
    if (engine::GameObject* to = SceneReceiver()) to->SendMessage(GameGlobals::LocalEventEntry, DirectionEvent);
}

void DirectionStick::CentreOnTouch() {
    transform()->SetPosition(TouchPoint(transform()->position().z));
    if (Base) Base->transform()->SetLocalScale({PressedScale, PressedScale, 1});
}

engine::GameObject* DirectionStick::SceneReceiver() const { return SceneTarget ? SceneTarget.get() : GameGlobals::WorldRoot.get(); }

engine::Vector3 DirectionStick::TouchPoint(float z) const {
    engine::Camera* camera = UICamera::CurrentCamera();
    if (!camera) camera = UICamera::MainCamera();
    // With no camera the stick's own position is returned: CentreOnTouch then leaves the stick in
    // place and a drag puts the knob at its centre.
    if (!camera) return transform()->position();
    const engine::Vector2 touch = UICamera::LastTouchPosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
    // The interface lies at its own depth: the stick keeps its plane.
    world.z = z;
    return world;
}
