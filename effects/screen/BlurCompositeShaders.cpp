/*
 * Supplies a symmetric seven-tap blur along one axis, as program text and as a registered shader,
 * so a full blur takes two draws with perpendicular offsets.
 */
#include "effects/screen/BlurCompositeShaders.h"

#include "effects/screen/EffectShaders.h"

namespace blur_composite_shaders {

// The weights add up to 0.9999 (0.2347 + 2 * 0.3826), so repeated passes barely change the
// brightness.
std::string SeparableBlurProgram() {
    return R"(uniform vec4 _Offsets;
void main() {
    vec2 o = _Offsets.xy;
    fragColor = 0.2347 * texture(_MainTex, v_uv) +
                0.2011 * (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) +
                0.1257 * (texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o)) +
                0.0558 * (texture(_MainTex, v_uv + 3.0 * o) + texture(_MainTex, v_uv - 3.0 * o));
}
)";
}

std::shared_ptr<engine::Shader> SeparableBlur() {
    return effect_shaders::Get("Hidden/Screen/SeparableBlur", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(SeparableBlurProgram())};
    });
}

}  // namespace blur_composite_shaders
