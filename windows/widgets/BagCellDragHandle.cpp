/*
 * Turns press, drag and click messages into either a tap or a held lift of the cell. A press
 * starts the hold, Update counts it and calls Lift, and the release puts the cell back in its grid
 * and reports the drop to the bag or the avatar owner. The drag component's blocked flag doubles
 * as the record of whether the cell is lifted, so the steps that change it must keep their order.
 * Owners are reached through interfaces found by dynamic_cast, and an owner that lacks the
 * interface is skipped.
 */
#include "windows/widgets/BagCellDragHandle.h"

#include <cmath>

#include "platform/base/Hook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIDragObject.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"

void BagCellDragHandle::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &BagCellDragHandle::OnPress);
    table.Add("OnDrag", &BagCellDragHandle::OnDrag);
    table.Add("OnClick", &BagCellDragHandle::OnClick);
}

void BagCellDragHandle::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<BagCellDragHandle>("BagCellDragHandle")
        .Field("messageName", &BagCellDragHandle::MessageName)
        .Field("dragName", &BagCellDragHandle::DragName)
        .Field("ownerIsBag", &BagCellDragHandle::OwnerIsBag)
        .Field("messageMode", &BagCellDragHandle::MessageMode)
        .Field("dragAllowed", &BagCellDragHandle::DragAllowed)
        .Field("fourthValue", &BagCellDragHandle::FourthValue);
}

void BagCellDragHandle::Awake() {
    // The kit's drag component moves the lifted cell; it stays blocked while the cell rests.
    if (!Drag) Drag = gameObject()->GetComponent<UIDragObject>();
    if (!Drag) Drag = gameObject()->AddComponent<UIDragObject>();
    Drag->blocked = true;
}

engine::Transform* BagCellDragHandle::OwnerTransform() const {
    if (OwnerIsBag) return BagOwner ? BagOwner->transform() : nullptr;
    return AvatarOwner ? AvatarOwner->transform() : nullptr;
}

// The owner is held as a game object, so its components are searched and the first one
// implementing the interface is used; null when none does.
AvatarCellOwner* BagCellDragHandle::Avatar() const {
    if (!AvatarOwner) return nullptr;
    for (engine::Component* c : AvatarOwner->components())
        if (auto* owner = dynamic_cast<AvatarCellOwner*>(c)) return owner;
    return nullptr;
}

BagCellOwner* BagCellDragHandle::Bag() const { return dynamic_cast<BagCellOwner*>(BagOwner.get()); }

namespace {
::base::Hook<std::function<bool(uint32_t, engine::Vector3, std::shared_ptr<InterStatRecord>)>> hookSaleDrop{"BagWindow", "SaleDrop"};  // listed from the start
}  // namespace

std::function<bool(uint32_t, engine::Vector3, std::shared_ptr<InterStatRecord>)>& BagCellOwner::SaleDrop() { return hookSaleDrop; }

BagCellOwner* BagCellOwner::OpenBag(const MainUiManager& manager) {
    // The order decides: window 66 wins when both exist, and a window without a BagCellOwner
    // component falls through to the next id.
    for (int id : {66, 4})
        if (manager.WindowExists(id))
            for (engine::Component* c : manager.WindowObject(id)->components())
                if (auto* bag = dynamic_cast<BagCellOwner*>(c)) return bag;
    return nullptr;
}

bool BagCellDragHandle::Lifted() const { return Drag && !Drag->blocked; }

void BagCellDragHandle::OnPress(bool pressed) {
    if (pressed) {
        // A repeated press before the release keeps the first start point and does not restart the
        // hold.
        if (!Pressed) {
            Holding = true;
            PressStart = transform()->localPosition();
        }
        Pressed = true;
        return;
    }
    if (DragName.empty()) return;
    Pressed = false;
    HoldTimer = 0;
    Holding = false;
    Moved = false;
    // Read before the drag is blocked below, since Lifted() is derived from that same flag and
    // would then be false.
    const bool lifted = Lifted();
    if (Drag) {
        Drag->OnPress(false);
        Drag->blocked = true;
    }
    if (ScrollRelay) ScrollRelay->SetEnabled(true);
    // Back among the cells where it was dropped, at the cells' depth (in the grid's own terms).
    if (GridParent) transform()->SetParent(GridParent->transform(), true);
    engine::Vector3 at = transform()->localPosition();
    at.z = OwnerIsBag ? -4.0f : -1.0f;
    transform()->SetLocalPosition(at);
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    // A release without a lift still restores parent, depth and flags above, but reports no drop.
    if (!lifted) return;
    const engine::Vector3 now = transform()->localPosition();
    if (OwnerIsBag) {
        // The bag gets the move, not the place: pressed at (100, -50) and released at (180, -130)
        // gives 80 and -80. The avatar owner below gets the local place itself.
        if (BagCellOwner* bag = Bag()) bag->EndDrag({static_cast<float>(Index), now.x - PressStart.x, now.y - PressStart.y, FourthValue});
    } else if (AvatarCellOwner* avatar = Avatar()) {
        avatar->PlaceTip(now.x, now.y, Index, OwnerValue, gameObject());
    }
}

void BagCellDragHandle::OnDrag(engine::Vector2 delta) {
    // Each delta is judged alone, not summed: (1.5, 1.5) leaves the flag clear, (0, -2) sets it.
    // Once set it stays until the release, so the hold can no longer lift.
    if (std::fabs(delta.x) >= MoveThreshold || std::fabs(delta.y) >= MoveThreshold) Moved = true;
}

void BagCellDragHandle::Update() {
    if (Locked || !DragAllowed || !Holding) return;
    HoldTimer += engine::Time::deltaTime();
    if (HoldTimer > LiftSeconds && !Moved) Lift();
}

void BagCellDragHandle::Lift() {
    // Under the owner, above the clipped grid and everything else, where it was on the screen.
    if (engine::Transform* owner = OwnerTransform()) transform()->SetParent(owner, true);
    // Read after the change of parent, so x and y are in the owner's terms and only the depth
    // changes.
    const engine::Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition({at.x, at.y, LiftedZ});
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    // Unblocked before the press is handed on below, so that the drag component is free to take
    // it. The scroll relay is released and switched off in between, so that it stops following the
    // same finger.
    if (Drag) Drag->blocked = false;
    if (ScrollRelay) {
        ScrollRelay->OnPress(false);
        ScrollRelay->SetEnabled(false);
    }
    if (Drag) Drag->OnPress(true);
    // Ends the count, so Update does not lift the cell again during this press.
    Holding = false;
}

void BagCellDragHandle::OnClick() {
    // In message mode a click sends only the named message with Index, and no tip is shown.
    if (MessageMode) {
        engine::GameObject* owner = OwnerIsBag ? (BagOwner ? BagOwner->gameObject() : nullptr) : AvatarOwner.get();
        if (owner && !MessageName.empty()) owner->SendMessage(MessageName, Index);
        return;
    }
    if (OwnerIsBag) {
        if (BagCellOwner* bag = Bag()) bag->ShowItemTip(gameObject());
    } else if (AvatarCellOwner* avatar = Avatar()) {
        avatar->ShowItemTip(gameObject());
    }
}
