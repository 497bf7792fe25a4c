#pragma once
// The eight direction codes of the map: 0 up, then clockwise to 7 up-left. Cell y grows downwards.
#include <array>
#include <cstdint>
#include <string>

class DirectionUtil {
public:
    DirectionUtil() = delete;

    static constexpr std::array<int32_t, 8> StepsX{0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr std::array<int32_t, 8> StepsY{-1, -1, 0, 1, 1, 1, 0, -1};

    // The code whose 45-degree sector holds the delta's angle; (0, 0) gives 2 (right).
    static int32_t FromDelta(int32_t dx, int32_t dy);
    // One cell on in the direction; an unknown code leaves the coordinate as it is.
    static int32_t StepX(int32_t x, int32_t direction) { return Valid(direction) ? x + StepsX[direction] : x; }
    static int32_t StepY(int32_t y, int32_t direction) { return Valid(direction) ? y + StepsY[direction] : y; }
    // The direction from one cell to another; the same cell keeps `current`.
    static int32_t Toward(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t current) {
        return fromX == toX && fromY == toY ? current : FromDelta(toX - fromX, toY - fromY);
    }

private:
    static constexpr bool Valid(int32_t direction) { return direction >= 0 && direction < 8; }
};

class NumberFormat {
public:
    NumberFormat() = delete;

    // The number filled up to five characters with leading zeros, as resource names carry it:
    // 7 -> "00007", 1234 -> "01234", 12345 -> "12345". Negative numbers take the one-digit prefix.
    static std::string ZeroPad(int32_t n);
};
