#pragma once
// A number or short text that rises from an actor and fades: heal numbers, damage numbers and effect
// texts. The actor hands it its mode (0 heal, 1 damage, 2 effect), flight lane (0-3) and mark. Made at a
// tenth of its size, it grows to full size first, as the pop-up texts of the interface do.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class UILabel;

class FloatingText : public engine::MonoBehaviour {
public:
    static constexpr float Lifetime = 1.2f;  // seconds until it destroys itself
    static constexpr float RiseSpeed = 40.0f;  // units a second
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float MadeScale = 0.1f;  // the scale its creator gives it
    static constexpr int Size = 4;
    // Full size: Size times 2.3 for effect texts, 2.6 for the others.
    static float FullScale(int mode) { return static_cast<float>(Size) * (mode == 2 ? 2.3f : 2.6f); }

    int Mode = 0;
    int Lane = 0;
    bool Marked = false;
    float Elapsed = 0.0f;

    // The label on this object or below it.
    UILabel* Label();
    void SetText(const std::string& text);

protected:
    void Update() override;

private:
    bool growing_ = false;
    bool started_ = false;
};
