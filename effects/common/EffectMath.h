#pragma once
// Small numeric helpers the effects share when they turn settings into shader values.
#include "platform/engine/Color.h"
#include "platform/engine/Vector4.h"

namespace effect_math {

// 1 / d, or 0 for d = 0 (a setting of zero turns its term off instead of dividing by zero).
inline float Reciprocal(float d) {
    return d != 0 ? 1.0f / d : 0.0f;
}

// Every channel of c, alpha too, times k.
inline engine::Vector4 Scaled(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

}  // namespace effect_math
