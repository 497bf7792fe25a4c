#include "scene/FloatingText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"

UILabel* FloatingText::Label() { return gameObject()->GetComponentInChildren<UILabel>().get(); }

void FloatingText::SetText(const std::string& text) {
    if (UILabel* label = Label()) label->SetText(text);
}

void FloatingText::Update() {
    const float dt = engine::Time::deltaTime();
    Elapsed += dt;
    // Lanes drift apart sideways so that numbers in quick succession stay readable.
    static constexpr float Drift[4] = {-12.0f, 12.0f, -4.0f, 4.0f};
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    p.y += RiseSpeed * dt;
    if (Mode == 1) p.x += Drift[Lane & 3] * dt;
    t->SetLocalPosition(p);
    if (UILabel* label = Label()) label->SetAlpha(Elapsed >= Lifetime ? 0.0f : 1.0f - Elapsed / Lifetime);
    if (Elapsed >= Lifetime) engine::Object::Destroy(gameObject());
}
