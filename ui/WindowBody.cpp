#include "ui/WindowBody.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

void WindowBody::Give(engine::GameObject& window) {
    if (window.GetComponent<engine::BoxCollider>()) return;
    auto body = engine::GameObject::Create("Body");
    body->SetLayer(window.layer());
    body->transform()->SetParent(window.transform(), false);
    body->AddComponent<engine::BoxCollider>()->SetSize({0, 0, 0});
    body->AddComponent<WindowBody>();
}

void WindowBody::LateUpdate() {
    engine::Transform* window = transform()->parentPointer();
    auto box = GetComponent<engine::BoxCollider>();
    if (!window || !box) return;
    // The backdrop: the largest framed picture the window shows, in the window's own space.
    float bestArea = 0;
    engine::Vector3 lo{}, hi{};
    for (const auto& sprite : window->gameObject()->GetComponentsInChildren<UISprite>()) {
        if (!sprite || !sprite->isActiveAndEnabled() || sprite->alpha() < 0.02f) continue;
        if (sprite->type() != UISprite::Type::Sliced && sprite->type() != UISprite::Type::Tiled) continue;
        engine::Vector2 min, max;
        sprite->LocalCorners(min, max);
        const engine::Vector3 a = window->InverseTransformPoint(sprite->transform()->TransformPoint({min.x, min.y, 0}));
        const engine::Vector3 b = window->InverseTransformPoint(sprite->transform()->TransformPoint({max.x, max.y, 0}));
        const float area = std::abs((b.x - a.x) * (b.y - a.y));
        if (area <= bestArea) continue;
        bestArea = area;
        lo = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z)};
        hi = {std::max(a.x, b.x), std::max(a.y, b.y), 0};
    }
    // Behind the window's own controls: farther along the view than any of them and than the backdrop.
    float back = lo.z;
    for (const auto& other : window->gameObject()->GetComponentsInChildren<engine::BoxCollider>())
        if (other && other.get() != box.get())
            back = std::max(back, window->InverseTransformPoint(other->transform()->TransformPoint(other->center())).z);
    box->SetCenter({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, back + 1});
    box->SetSize({hi.x - lo.x, hi.y - lo.y, 0});
}
