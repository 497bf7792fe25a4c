#pragma once
// The separable blur shared by the blur-and-combine effects (and the depth of field): seven taps along
// _Offsets, given in uv units.
#include <memory>
#include <string>

namespace engine {
class Shader;
}

namespace blur_composite_shaders {
std::shared_ptr<engine::Shader> SeparableBlur();
// The fragment program of that blur, for shaders that carry it as one of their passes.
std::string SeparableBlurProgram();
}  // namespace blur_composite_shaders
