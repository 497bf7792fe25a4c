#include "effects/screen/EffectShaders.h"

#include "platform/render/Shader.h"

namespace effect_shaders {

std::string FragmentHeader() {
    return R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_uv2;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
out vec4 fragColor;
float Luminance(vec3 c) { return dot(c, vec3(0.22, 0.707, 0.071)); }
float SceneDepth01(vec2 uv) { return texture(_CameraDepthTexture, uv).r; }
)";
}

render::ShaderPass PassWithVertex(std::string vertex, std::string_view body, render::BlendMode blend) {
    render::ShaderPass pass;
    pass.vertex = std::move(vertex);
    pass.fragment = FragmentHeader() + std::string(body);
    pass.blend = blend;
    pass.depthTest = false;
    pass.depthWrite = false;
    return pass;
}

render::ShaderPass Pass(std::string_view body, render::BlendMode blend) {
    return PassWithVertex(std::string(render::StandardVertexProgram()), body, blend);
}

render::ShaderPass CopyPass() { return Pass("void main() { fragColor = texture(_MainTex, v_uv); }\n"); }

std::shared_ptr<engine::Shader> Get(std::string_view name, const std::function<std::vector<render::ShaderPass>()>& build) {
    if (auto found = engine::Shader::Find(name)) return found;
    render::ShaderDesc desc;
    desc.name = std::string(name);
    desc.queue = render::RenderQueue::Opaque;
    desc.passes = build();
    return engine::Shader::Register(desc);
}

}  // namespace effect_shaders
