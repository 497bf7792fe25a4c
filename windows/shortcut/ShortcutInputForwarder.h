#pragma once
// The large slot's touch area: a tap uses the slot, a press held for one second lifts its icon, which
// follows the finger and drops the entry onto the bar where it is released. It also counts down the
// slot's cooldown overlay by its own length. Main thread only.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class ShortcutSlot;

class ShortcutInputForwarder : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<ShortcutSlot> Slot;
    float PressTime = 0;
    bool Dragging = false;
    bool Pressed = false;
    float CooldownLength = 10;

    void OnSlotClick();
    void OnSlotPress(bool pressed);
    void FollowTouch();

protected:
    void Update() override;
};
