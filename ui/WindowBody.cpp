#include "ui/WindowBody.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

void WindowBody::Give(engine::GameObject& window) {
    for (engine::Transform* child : window.transform()->children())
        if (child->gameObject()->GetComponent<WindowBody>()) return;
    auto body = engine::GameObject::Create("Body");
    body->SetLayer(window.layer());
    body->transform()->SetParent(window.transform(), false);
    body->AddComponent<engine::BoxCollider>()->SetSize({0, 0, 0});
    body->AddComponent<WindowBody>();
}

namespace {

struct Frame {
    engine::Vector3 lo, hi;
    float area() const { return (hi.x - lo.x) * (hi.y - lo.y); }
    bool Holds(const Frame& o) const {
        constexpr float slack = 1;
        return lo.x - slack <= o.lo.x && o.hi.x <= hi.x + slack && lo.y - slack <= o.lo.y && o.hi.y <= hi.y + slack;
    }
};

void Place(engine::BoxCollider& box, const Frame& f, float back) {
    box.SetCenter({(f.lo.x + f.hi.x) / 2, (f.lo.y + f.hi.y) / 2, back});
    box.SetSize({f.hi.x - f.lo.x, f.hi.y - f.lo.y, 0});
}

}  // namespace

void WindowBody::LateUpdate() {
    engine::Transform* window = transform()->parentPointer();
    auto box = GetComponent<engine::BoxCollider>();
    if (!window || !box) return;
    // The pictures and boxes are found again only when the tree changed; the body is placed again only
    // when the tree, a transform below the window or what the pictures and the other boxes read changed
    // since it was placed.
    const std::uint64_t structure = engine::Engine::StructureVersion();
    if (foundAt_ != structure || foundUnder_ != window) {
        foundAt_ = structure;
        foundUnder_ = window;
        sprites_ = window->gameObject()->GetComponentsInChildren<UISprite>();
        boxes_ = window->gameObject()->GetComponentsInChildren<engine::BoxCollider>();
    }
    std::vector<float> from;
    from.reserve(sprites_.size() * 7 + boxes_.size() * 3);
    for (const auto& sprite : sprites_) {
        if (!sprite) {
            from.push_back(-1);
            continue;
        }
        engine::Vector2 min, max;
        sprite->LocalCorners(min, max);
        from.insert(from.end(), {sprite->isActiveAndEnabled() ? 1.0f : 0.0f, sprite->alpha(),
                                 static_cast<float>(sprite->type()), min.x, min.y, max.x, max.y});
    }
    for (const auto& other : boxes_) {
        if (!other) {
            from.push_back(-1);
        } else if (other.get() != box.get() && std::find(parts_.begin(), parts_.end(), other) == parts_.end()) {
            const engine::Vector3 c = other->center();
            from.insert(from.end(), {c.x, c.y, c.z});
        }
    }
    if (structure == placedAt_ && window->movedAt() == placedMoved_ && from == placedFrom_) return;
    Replace(*window, *box);
    // As of what was read before the placing; a part it made changed the tree, and is found next frame.
    placedAt_ = structure;
    placedMoved_ = window->movedAt();
    placedFrom_ = std::move(from);
}

void WindowBody::Replace(engine::Transform& windowTransform, engine::BoxCollider& ownBox) {
    engine::Transform* window = &windowTransform;
    auto* box = &ownBox;
    UIPanel* own = UIPanel::Find(window);
    // The framed pictures the window shows, in the window's own space: the largest is the backdrop; the
    // others of the window's own panel count where they stand outside it (the frames of a scrolled list
    // live in panels of their own and are left to their clip).
    std::vector<std::pair<Frame, bool>> frames;  // and whether it is drawn by the window's own panel
    for (const auto& sprite : sprites_) {
        if (!sprite || !sprite->isActiveAndEnabled() || sprite->alpha() < 0.02f) continue;
        if (sprite->type() != UISprite::Type::Sliced && sprite->type() != UISprite::Type::Tiled) continue;
        engine::Vector2 min, max;
        sprite->LocalCorners(min, max);
        const engine::Vector3 a = window->InverseTransformPoint(sprite->transform()->TransformPoint({min.x, min.y, 0}));
        const engine::Vector3 b = window->InverseTransformPoint(sprite->transform()->TransformPoint({max.x, max.y, 0}));
        const Frame f{{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z)}, {std::max(a.x, b.x), std::max(a.y, b.y), 0}};
        if (f.area() > 0) frames.emplace_back(f, UIPanel::Find(sprite->transform()) == own);
    }
    // Largest first: the first is the backdrop.
    std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first.area() > b.first.area(); });
    const Frame backdrop = frames.empty() ? Frame{} : frames.front().first;
    // Behind the window's own controls: farther along the view than any of them and than the backdrop.
    float back = backdrop.lo.z;
    for (const auto& other : boxes_)
        if (other && other.get() != box && std::find(parts_.begin(), parts_.end(), other) == parts_.end())
            back = std::max(back, window->InverseTransformPoint(other->transform()->TransformPoint(other->center())).z);
    Place(*box, backdrop, back + 1);

    // The frames outside the backdrop, largest first, each once.
    std::vector<Frame> taken{backdrop};
    size_t used = 0;
    for (size_t i = 1; i < frames.size() && used < MaxParts; ++i) {
        const Frame& f = frames[i].first;
        if (!frames[i].second) continue;  // not drawn by the window's own panel
        if (std::any_of(taken.begin(), taken.end(), [&](const Frame& t) { return t.Holds(f); })) continue;
        taken.push_back(f);
        if (used == parts_.size()) {
            auto part = engine::GameObject::Create("Body");  // the same name: a part of the body
            part->SetLayer(gameObject()->layer());
            part->transform()->SetParent(transform(), false);
            parts_.push_back(part->AddComponent<engine::BoxCollider>());
        }
        if (auto& part = parts_[used++]) {
            part->SetEnabled(true);
            Place(*part, f, back + 1);
        }
    }
    for (size_t i = used; i < parts_.size(); ++i)
        if (parts_[i]) parts_[i]->SetSize({0, 0, 0});
}
