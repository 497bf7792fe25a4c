/*
 * Holds the GLSL ES sources of the built-in shaders and a registry that finds shader descriptions
 * by name. The constructor adds the built-ins through the same Register that later callers use, so
 * a later registration under the same name takes over from a built-in. The built-ins share one
 * vertex program and have a single pass; they differ in fragment program, queue, blending and
 * depth state.
 */
#include "platform/render/backend/ShaderLibrary.h"

#include <algorithm>

namespace render {

namespace {

// The fragment programs below take their inputs from these outputs, so the names and types of the
// v_ variables must agree or the program will not link.
constexpr const char* kVertex = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_uv2;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_uv2;
void main() {
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

// Uses neither v_color nor _Color, so tint and vertex alpha have no effect.
constexpr const char* kTextureFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv);
}
)";

constexpr const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = v_color * _Color;
}
)";

// Fragments whose combined alpha is under 0.1 are discarded and write neither colour nor depth, so
// a sprite's transparent parts leave no mark: 0.5 * 0.1 = 0.05 is dropped. The others store window
// depth in all four channels.
constexpr const char* kDepthFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    if (texture(_MainTex, v_uv).a * v_color.a < 0.1) discard;
    fragColor = vec4(gl_FragCoord.z);
}
)";

// Depth packed into two 8-bit channels; the normal of a flat sprite faces the camera, encoded as (0.5, 0.5).
constexpr const char* kDepthNormalsFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    if (texture(_MainTex, v_uv).a * v_color.a < 0.1) discard;
    float d = clamp(gl_FragCoord.z, 0.0, 1.0);
    vec2 enc = vec2(1.0, 255.0) * d;
    enc = fract(enc);
    enc.x -= enc.y / 255.0;
    fragColor = vec4(0.5, 0.5, enc);
}
)";

// Each vec4 packs two uv offsets, in xy and zw. The four weights of 0.25 sum to 1, so an evenly
// coloured area keeps its value.
constexpr const char* kFourTapFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _TapOffsets01;
uniform vec4 _TapOffsets23;
out vec4 fragColor;
void main() {
    fragColor = 0.25 * (texture(_MainTex, v_uv + _TapOffsets01.xy) + texture(_MainTex, v_uv + _TapOffsets01.zw) +
                        texture(_MainTex, v_uv + _TapOffsets23.xy) + texture(_MainTex, v_uv + _TapOffsets23.zw));
}
)";

ShaderDesc Make(std::string_view name, RenderQueue queue, const char* fragment, BlendMode blend, bool depthWrite,
                bool depthTest = true) {
    ShaderDesc d;
    d.name = std::string(name);
    d.queue = queue;
    d.passes.push_back({kVertex, fragment, blend, depthTest, depthWrite});
    return d;
}

}  // namespace

std::string_view StandardVertexProgram() { return kVertex; }

// Both programs must match: the UnlitTransparent pass has the same vertex program and blending but
// fails on its fragment program.
bool IsSpritePass(const ShaderPass& pass) { return pass.vertex == kVertex && pass.fragment == kSpriteFragment; }

ShaderLibrary& ShaderLibrary::Instance() {
    static ShaderLibrary library;
    return library;
}

ShaderLibrary::ShaderLibrary() {
    Register(Make(builtin::Sprite, RenderQueue::Transparent, kSpriteFragment, BlendMode::Alpha, false));
    Register(Make(builtin::UnlitTexture, RenderQueue::Opaque, kTextureFragment, BlendMode::Off, true));
    Register(Make(builtin::UnlitTransparent, RenderQueue::Transparent, kTextureFragment, BlendMode::Alpha, false));
    Register(Make(builtin::Colored, RenderQueue::Transparent, kColorFragment, BlendMode::Alpha, false));
    // The copy and blur passes neither test nor write depth, hence the two false values at the
    // end.
    Register(Make(builtin::BlitCopy, RenderQueue::Opaque, kTextureFragment, BlendMode::Off, false, false));
    Register(Make(builtin::FourTapBlur, RenderQueue::Opaque, kFourTapFragment, BlendMode::Off, false, false));
    Register(Make(builtin::DepthOnly, RenderQueue::Opaque, kDepthFragment, BlendMode::Off, true));
    Register(Make(builtin::DepthNormals, RenderQueue::Opaque, kDepthNormalsFragment, BlendMode::Off, true));
}

// Stores the description, then points its name at it. A replaced description stays in shaders_, so
// pointers returned earlier still refer to the old one. active_ holds addresses of stored
// elements, so shaders_ must be a container that does not move them as it grows.
const ShaderDesc* ShaderLibrary::Register(ShaderDesc desc) {
    shaders_.push_back(std::move(desc));
    const ShaderDesc* added = &shaders_.back();
    // The name is read through added because desc has already been moved from.
    auto same = [&](const ShaderDesc* s) { return s->name == added->name; };
    auto it = std::find_if(active_.begin(), active_.end(), same);
    if (it != active_.end())
        *it = added;
    else
        active_.push_back(added);
    return added;
}

const ShaderDesc* ShaderLibrary::Find(std::string_view name) const {
    for (const ShaderDesc* s : active_)
        if (s->name == name) return s;
    return nullptr;
}

// A replacement takes over the old slot, so names come in order of first registration, without
// duplicates.
std::vector<std::string> ShaderLibrary::Names() const {
    std::vector<std::string> names;
    for (const ShaderDesc* s : active_) names.push_back(s->name);
    return names;
}

}  // namespace render
