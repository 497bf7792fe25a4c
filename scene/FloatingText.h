#pragma once
// A number or short text that rises from an actor and fades: heal numbers, damage numbers and effect
// texts. The actor hands it its mode (0 heal, 1 damage, 2 effect), flight lane (0-3) and mark.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class FloatingText : public engine::MonoBehaviour {
public:
    static constexpr float Lifetime = 1.2f;  // seconds until it destroys itself
    static constexpr float RiseSpeed = 40.0f;  // units a second

    int Mode = 0;
    int Lane = 0;
    bool Marked = false;
    float Elapsed = 0.0f;

    // The label on this object or below it.
    UILabel* Label();
    void SetText(const std::string& text);

protected:
    void Update() override;
};
