#pragma once
// The on-screen movement stick. A press centres the stick under the finger and ends every automatic
// movement of the hero; while held, each frame reports one of the eight direction codes (0 up, then
// clockwise) to the scene side as local event 261; the release reports -1 and then the stop (258).
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/MessageEnvelope.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Transform;
}

class DirectionStick : public engine::MonoBehaviour {
public:
    static constexpr int32_t DirectionKind = 0x0105;  // 261
    static constexpr int32_t StopKind = 0x0102;       // 258
    static constexpr int32_t PressKind = 1;
    static constexpr float PressedScale = 180.0f;
    static constexpr float ReleasedScale = 153.0f;
    static constexpr float SpringSeconds = 0.3f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The doubled angle of a knob offset (0 left, 180 down, 360 right, 540 up) and its direction code.
    static int32_t AngleValue(float x, float y);
    static int32_t DirectionFor(int32_t angleValue);

    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);
    void SendDirection();
    void CentreOnTouch();

    engine::Ref<engine::Transform> Knob;
    engine::Ref<engine::GameObject> Base;
    engine::Ref<engine::Transform> OwnTransform;
    engine::Ref<engine::Transform> MarkerHolder;
    // Receivers: the world root's local-event method and the interface manager's (the roots when unset).
    engine::Ref<engine::GameObject> SceneTarget;
    engine::Ref<engine::GameObject> InterfaceTarget;
    std::shared_ptr<MessageEnvelope> DirectionEvent = std::make_shared<MessageEnvelope>();
    float Radius = 40.0f;
    bool Held = false;
    bool Initialised = false;
    engine::Vector3 HomePosition;
    int32_t Angle = 0;

protected:
    void Update() override;

private:
    engine::GameObject* SceneReceiver() const;
    // The world point under the last touch, at the given world z.
    engine::Vector3 TouchPoint(float z) const;
};
