/*
 * Eases a panel towards a target on each update, shifting the clip the opposite way and telling
 * the scroll panel's onMoved listener. Begin reuses the object's one spring, so a new target
 * replaces the old.
 */
#include "platform/ui/UISpringPanel.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"

UISpringPanel* UISpringPanel::Begin(engine::GameObject* object, engine::Vector3 target, float strength) {
    if (!object) return nullptr;
    auto spring = object->GetComponent<UISpringPanel>();
    if (!spring) spring = object->AddComponent<UISpringPanel>();
    spring->target = target;
    spring->strength = strength;
    spring->SetEnabled(true);
    return spring.get();
}

void UISpringPanel::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    const engine::Vector3 before = t->localPosition();
    // Framerate-independent easing: the same share of the distance goes each second.
    const float k = 1.0f - std::exp(-strength * dt);
    // At strength 13 and 60 frames a second k is about 0.19.
    engine::Vector3 after = engine::Vector3::LerpUnclamped(before, target, k);
    // Easing only closes in on the target, so the last hundredth of a unit is jumped.
    const bool arrived = (after - target).magnitude() < 0.01f;
    if (arrived) after = target;
    t->SetLocalPosition(after);
    if (auto panel = GetComponent<UIPanel>()) {
        // The clip is in the panel's own units: a scaled panel's moves shrink or grow by its scale.
        const engine::Vector3 moved = after - before, scale = t->localScale();
        auto clip = panel->clipRange();
        if (scale.x != 0) clip.x -= moved.x / scale.x;
        if (scale.y != 0) clip.y -= moved.y / scale.y;
        panel->SetClipRange(clip);
    }
    if (auto scroll = GetComponent<UIScrollPanel>(); scroll && scroll->onMoved) scroll->onMoved();
    if (arrived) {
        // Disabled before the callback, so that an onFinished which calls Begin again leaves the
        // spring running.
        SetEnabled(false);
        if (onFinished) onFinished();
    }
}
