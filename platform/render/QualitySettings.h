#pragma once
// Rendering settings of the player. Frames here are drawn and blended in gamma space.
namespace engine {

enum class ColorSpace { Gamma = 0, Linear = 1 };

struct QualitySettings {
    static ColorSpace activeColorSpace() { return ColorSpace::Gamma; }
};

}  // namespace engine
