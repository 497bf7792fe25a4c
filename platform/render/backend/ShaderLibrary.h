#pragma once
// GLSL ES 3.00 programs by name. Each shader has one or more passes; every pass is a vertex and a fragment
// program with its blend and depth state. Programs see the attributes a_position (vec3), a_uv (vec2),
// a_color (vec4) and a_uv2 (vec2), the uniform u_viewProj (mat4), and take material properties as uniforms of the same
// name (_MainTex is texture unit 0; a texture property X also fills X_TexelSize when the program has it).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render {

enum class BlendMode {
    Off,            // opaque: source replaces
    Alpha,          // src * a + dst * (1 - a)
    Additive,       // src + dst
    AlphaAdditive,  // src * a + dst
    Premultiplied,  // src + dst * (1 - a)
    Multiply,       // src * dst
    Maximum,        // max(src, dst) per channel
};

// Draw order: opaque passes first (depth-tested and written), then transparent ones back to front.
enum class RenderQueue { Opaque, Transparent };

struct ShaderPass {
    std::string vertex;
    std::string fragment;
    BlendMode blend = BlendMode::Alpha;
    bool depthTest = true;
    bool depthWrite = false;
};

struct ShaderDesc {
    std::string name;
    RenderQueue queue = RenderQueue::Transparent;
    std::vector<ShaderPass> passes;
};

class ShaderLibrary {
public:
    // The process-wide library, holding the built-in shaders.
    static ShaderLibrary& Instance();

    // Adds or replaces a shader. A replaced shader's old entry stays valid (drawing code may hold it).
    const ShaderDesc* Register(ShaderDesc desc);
    const ShaderDesc* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    ShaderLibrary();

private:
    std::deque<ShaderDesc> shaders_;  // stable addresses
    std::vector<const ShaderDesc*> active_;
};

// Names of the built-in shaders.
namespace builtin {
inline constexpr std::string_view Sprite = "Sprites/Default";       // texture * vertex colour * _Color, blended
inline constexpr std::string_view UnlitTexture = "Unlit/Texture";   // texture only, opaque
inline constexpr std::string_view UnlitTransparent = "Unlit/Transparent";  // texture only, blended
inline constexpr std::string_view Colored = "Unlit/Color";          // vertex colour * _Color, blended
inline constexpr std::string_view BlitCopy = "Hidden/BlitCopy";     // full-screen copy of _MainTex
inline constexpr std::string_view FourTapBlur = "Hidden/FourTapBlur";  // mean of four taps at _TapOffsets01/23
inline constexpr std::string_view DepthOnly = "Hidden/DepthOnly";   // writes depth where a sprite shows
inline constexpr std::string_view DepthNormals = "Hidden/DepthNormals";  // depth in zw, a camera-facing normal in xy
}  // namespace builtin

// The shared vertex program of the built-ins, for shaders that only need their own fragment program; it
// hands the fragment program v_uv, v_color and v_uv2.
std::string_view StandardVertexProgram();
// Whether the pass runs the built-in sprite programs (what it draws is texture * vertex colour * _Color).
bool IsSpritePass(const ShaderPass& pass);

}  // namespace render
