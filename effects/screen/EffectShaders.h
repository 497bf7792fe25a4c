#pragma once
// Building the effects' GLSL programs: a shared beginning for the fragment programs (the blit's
// coordinates, _MainTex with its texel size, the camera depth texture, fragColor and a few helpers) and
// registration once per process under a fixed name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/backend/ShaderLibrary.h"

namespace engine {
class Shader;
}

namespace effect_shaders {

// A pass from a fragment program body (uniform declarations, functions and main), drawn with the
// standard vertex program, no depth test and the given blending.
render::ShaderPass Pass(std::string_view body, render::BlendMode blend = render::BlendMode::Off);
// The same with a vertex program of its own.
render::ShaderPass PassWithVertex(std::string vertex, std::string_view body,
                                  render::BlendMode blend = render::BlendMode::Off);
// The shared beginning of the fragment programs.
std::string FragmentHeader();

// The shader of that name, registered from build() on first use.
std::shared_ptr<engine::Shader> Get(std::string_view name, const std::function<std::vector<render::ShaderPass>()>& build);

// A plain copy of _MainTex, for pass numbers an effect never draws.
render::ShaderPass CopyPass();

}  // namespace effect_shaders
