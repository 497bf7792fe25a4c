#pragma once
// A light's settings. Sprites here are drawn unlit, so a light only holds its values for the code that
// animates them (its colour above all).
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
};

}  // namespace engine
