#pragma once

#include <cstdint>

#include "platform/engine/Quaternion.h"

namespace engine {

// The engine's random numbers; tests seed them with InitState.
struct Random {
    // In [min, max); min when max <= min.
    static int Range(int min, int max);
    // In [min, max].
    static float Range(float min, float max);
    // Between a and b in either order, both included (a + (b - a) x value()).
    static float Between(float a, float b);
    // In [0, 1].
    static float value();
    // A rotation drawn evenly over all orientations (unit length).
    static Quaternion rotation();
    static void InitState(uint32_t seed);
};

}  // namespace engine
