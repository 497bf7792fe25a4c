/*
 * Animates one short-lived text by adding frame time to Elapsed: scale and alpha are computed from
 * that total, while the position advances by each frame's delta. The first Update decides whether
 * the text grows at all, so its creator has to set the scale before then.
 */
#include "scene/FloatingText.h"

#include <algorithm>
#include <cmath>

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
    engine::Transform* t = transform();
    if (!started_) {
        started_ = true;
        // A text its creator scaled otherwise (a marked hit) keeps that size.
        growing_ = std::abs(t->localScale().x - MadeScale) < 1e-4f;
    }
    const float dt = engine::Time::deltaTime();
    Elapsed += dt;
    if (growing_) {
        const float k = std::min(1.0f, Elapsed / GrowSeconds);
        // Fast at first, slowing toward the end: at Elapsed 0.25, k is 0.5 and eased 0.75, so a
        // damage text stands at 0.1 + 10.3 * 0.75 = 7.825 of its full 10.4.
        const float eased = 1.0f - (1.0f - k) * (1.0f - k);
        const float s = MadeScale + (FullScale(Mode) - MadeScale) * eased;
        t->SetLocalScale({s, s, 1});
        if (k >= 1.0f) growing_ = false;
    }
    // Lanes drift apart sideways so that numbers in quick succession stay readable.
    static constexpr float Drift[4] = {-12.0f, 12.0f, -4.0f, 4.0f};
    engine::Vector3 p = t->localPosition();
    p.y += RiseSpeed * dt;
    // The mask keeps the index within the four entries whatever Lane holds.
    if (Mode == 1) p.x += Drift[Lane & 3] * dt;
    t->SetLocalPosition(p);
    // Fades once grown.
    const float fade = std::clamp((Elapsed - GrowSeconds) / (Lifetime - GrowSeconds), 0.0f, 1.0f);
    if (UILabel* label = Label()) label->SetAlpha(1.0f - fade);
    if (Elapsed >= Lifetime) engine::Object::Destroy(gameObject());
}
