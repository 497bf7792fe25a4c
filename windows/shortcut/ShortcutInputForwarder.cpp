/*
 * Turns the click and press messages of a touch area into calls on the ShortcutSlot in Slot, and
 * advances that slot's cooldown. A press only sets Pressed; Update then adds up PressTime and,
 * from one second on, sets Dragging and moves the icon through FollowTouch each frame. The release
 * reads Dragging to decide whether to drop the entry, then resets all three fields so the next
 * press starts from zero. Cooling and CooldownElapsed live in the slot, whose own Update leaves
 * them alone unless NormalSize is set.
 */
#include "windows/shortcut/ShortcutInputForwarder.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/shortcut/ShortcutBar.h"
#include "windows/shortcut/ShortcutSlot.h"

void ShortcutInputForwarder::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The kit's click and press messages reach the slot's touch area under these names.
    table.Add("OnClick", &ShortcutInputForwarder::OnSlotClick);
    table.Add("OnPress", &ShortcutInputForwarder::OnSlotPress);
}

void ShortcutInputForwarder::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ShortcutInputForwarder>("ShortcutInputForwarder")
        .Field("slot", &ShortcutInputForwarder::Slot)
        .Field("cooldownLength", &ShortcutInputForwarder::CooldownLength);
}

void ShortcutInputForwarder::OnSlotClick() {
    if (Slot) Slot->Activate();
}

void ShortcutInputForwarder::OnSlotPress(bool pressed) {
    if (!Slot) return;
    if (pressed) {
        // A cooling slot leaves Pressed false, so holding it cannot start a drag.
        if (Slot->Cooling) {
            GameGlobals::ShowNotice(ShortcutBar::CooldownNotice);
            return;
        }
        Pressed = true;
        return;
    }
    if (Dragging) {
        // Entry and drop point are taken first, because SetEntry clears the one and moves the icon
        // back to the slot's origin.
        const ShortcutEntry kept = Slot->Entry();
        engine::GameObject* icon = Slot->IconObject();
        const engine::Vector3 drop = icon ? icon->transform()->position() : Slot->transform()->position();
        Slot->SetEntry(0, 0, 0, 0);
        if (Slot->Bar) {
            Slot->Bar->CastSkillAt(drop.x, drop.y, drop.z, kept.Id, kept.Kind, kept.Position);
            Slot->Bar->BuildLayoutXml();
        }
        if (icon) icon->transform()->SetLocalPosition({0, 0, -1});
    }
    Dragging = false;
    PressTime = 0;
    Pressed = false;
}

void ShortcutInputForwarder::Update() {
    if (Pressed) {
        PressTime += engine::Time::deltaTime();
        if (PressTime >= 1.0f) {
            Dragging = true;
            FollowTouch();
        }
    }
    if (Slot && Slot->Cooling) {
        Slot->CooldownElapsed += engine::Time::deltaTime();
        // With a length of 10 and 4 seconds elapsed this is 0.6; a length of zero or less gives 0,
        // which avoids the division and ends the cooldown in this frame.
        const float value = CooldownLength > 0 ? (CooldownLength - Slot->CooldownElapsed) / CooldownLength : 0;
        if (Slot->Cooldown) Slot->Cooldown->SetValue(value > 0 ? value : 0);
        if (value <= 0) Slot->Cooling = false;
    }
}

void ShortcutInputForwarder::FollowTouch() {
    engine::GameObject* icon = Slot ? Slot->IconObject() : nullptr;
    engine::Camera* camera = UICamera::CurrentCamera();
    if (!camera) camera = UICamera::MainCamera();
    if (!icon || !camera) return;
    const engine::Vector2 touch = UICamera::LastTouchPosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
    icon->transform()->SetPosition({world.x, world.y, -1});
}
