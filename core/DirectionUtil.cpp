/*
 * Maps a cell delta to a direction code by its angle, and pads numbers for resource names.
 */
#include "core/DirectionUtil.h"

#include <cmath>

int32_t DirectionUtil::FromDelta(int32_t dx, int32_t dy) {
    // Single-precision angle as the engine's maths gives it; sector borders compared in double.
    float radians = static_cast<float>(std::atan2(static_cast<double>(static_cast<float>(dy)),
                                                  static_cast<double>(static_cast<float>(dx))));
    float degrees = radians * 180.0f / 3.1415927f;
    while (degrees < 0.0f) degrees += 360.0f;
    const double angle = degrees;
    // This sector spans the wrap at 360, hence the "or"; the later tests need only an upper bound
    // because smaller angles have already returned. (0, -1) is -90, raised to 270, and gives 0.
    if (angle >= 337.5 || angle < 22.5) return 2;
    if (angle < 67.5) return 3;
    if (angle < 112.5) return 4;
    if (angle < 157.5) return 5;
    if (angle < 202.5) return 6;
    if (angle < 247.5) return 7;
    if (angle < 292.5) return 0;
    return 1;
}

std::string NumberFormat::ZeroPad(int32_t n) {
    const char* prefix = n <= 9 ? "0000" : n <= 99 ? "000" : n <= 999 ? "00" : n <= 9999 ? "0" : "";
    return prefix + std::to_string(n);
}
