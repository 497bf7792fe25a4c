/*
 * A press arms the drag; each drag message then turns the screen movement into an offset in the
 * space of the target's parent and adds it to the local position.
 */
#include "platform/ui/UIDragObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"

void UIDragObject::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnPress", &UIDragObject::OnPress);
    table.Add("OnDrag", &UIDragObject::OnDrag);
}

void UIDragObject::OnPress(bool down) { pressed_ = down && isActiveAndEnabled(); }

void UIDragObject::OnDrag(engine::Vector2 delta) {
    if (!pressed_ || blocked || !isActiveAndEnabled()) return;
    engine::Transform* t = target ? target.get() : transform();
    engine::Vector3 world{delta.x, delta.y, 0};
    // Subtracting the world point of the screen origin cancels the camera's position and leaves
    // only the movement.
    if (engine::Camera* cam = UICamera::CurrentCamera())
        world = cam->ScreenToWorldPoint({delta.x, delta.y, 0}) - cam->ScreenToWorldPoint({0, 0, 0});
    engine::Transform* parent = t->parentPointer();
    engine::Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    // The default z scale of 0 keeps the target's local depth unchanged.
    local = {local.x * scale.x, local.y * scale.y, local.z * scale.z};
    t->SetLocalPosition(t->localPosition() + local);
}
