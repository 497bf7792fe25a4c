#pragma once

#include <cstdint>

namespace engine {

// The engine's random numbers; tests seed them with InitState.
struct Random {
    // In [min, max); min when max <= min.
    static int Range(int min, int max);
    // In [min, max].
    static float Range(float min, float max);
    // In [0, 1].
    static float value();
    static void InitState(uint32_t seed);
};

}  // namespace engine
