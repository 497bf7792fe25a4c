/*
 * Holds the GLSL text of the seven antialiasing programs and runs the selected one over a rendered
 * frame. AssignBuiltInShaders turns the text into shaders, ValidateResources turns the shaders
 * into materials stored by mode number, and OnRenderImage fetches the current material and blits
 * the source through it. A mode that has no material by then falls back to a plain copy. Modes 0
 * to 5 draw once from source to destination, while mode 6 goes through a temporary texture because
 * its second step needs the edge marks of its first.
 */
#include "effects/screen/AntialiasModesEffect.h"

#include "effects/screen/EffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {
// Luminance edges of the 3 x 3 neighbourhood, shared by the programs.
const char* kEdges = R"(
float L(vec2 o) { return Luminance(texture(_MainTex, v_uv + o * _MainTex_TexelSize.xy).rgb); }
vec4 Neighbours(vec2 o) {
    return texture(_MainTex, v_uv + o * _MainTex_TexelSize.xy);
}
)";
// Rotated-grid supersampling: four taps a quarter texel off the centre.
const char* kMode0 = R"(void main() {
    fragColor = 0.25 * (Neighbours(vec2(0.375, 0.125)) + Neighbours(vec2(-0.125, 0.375)) +
                        Neighbours(vec2(-0.375, -0.125)) + Neighbours(vec2(0.125, -0.375)));
}
)";
// Luminance-edge blend: where the local contrast passes the thresholds, blend towards the neighbours
// across the edge; the sharpness keeps thin lines.
const char* kMode1 = R"(uniform float _EdgeThresholdMin;
uniform float _EdgeThreshold;
uniform float _EdgeSharpness;
void main() {
    float n = L(vec2(0.0, 1.0)), s = L(vec2(0.0, -1.0)), e = L(vec2(1.0, 0.0)), w = L(vec2(-1.0, 0.0)), m = L(vec2(0.0));
    float hi = max(max(max(n, s), max(e, w)), m), lo = min(min(min(n, s), min(e, w)), m);
    vec4 c = Neighbours(vec2(0.0));
    if (hi - lo < max(_EdgeThresholdMin, hi * _EdgeThreshold)) { fragColor = c; return; }
    vec2 dir = normalize(vec2(-((n + s) - 2.0 * m) + 1e-4, ((e + w) - 2.0 * m) + 1e-4));
    vec4 a = 0.5 * (Neighbours(dir * 0.5) + Neighbours(-dir * 0.5));
    vec4 b = 0.5 * (Neighbours(dir * 1.5) + Neighbours(-dir * 1.5));
    float keep = clamp(1.0 / max(_EdgeSharpness, 1.0), 0.0, 1.0);
    fragColor = mix(c, 0.5 * (a + b), 1.0 - keep * 0.5);
}
)";
// Cross of five taps where an edge shows.
const char* kMode2 = R"(void main() {
    vec4 c = Neighbours(vec2(0.0));
    float edge = abs(L(vec2(1.0, 0.0)) - L(vec2(-1.0, 0.0))) + abs(L(vec2(0.0, 1.0)) - L(vec2(0.0, -1.0)));
    vec4 cross = (c + Neighbours(vec2(1.0, 0.0)) + Neighbours(vec2(-1.0, 0.0)) + Neighbours(vec2(0.0, 1.0)) +
                  Neighbours(vec2(0.0, -1.0))) / 5.0;
    fragColor = mix(c, cross, clamp(edge * 4.0, 0.0, 1.0));
}
)";
// 3 x 3 tent where an edge shows.
const char* kMode3 = R"(void main() {
    vec4 c = Neighbours(vec2(0.0));
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            float w = (i == 0 ? 2.0 : 1.0) * (j == 0 ? 2.0 : 1.0);
            sum += Neighbours(vec2(float(i), float(j))) * w;
            total += w;
        }
    float edge = abs(L(vec2(1.0, 1.0)) - L(vec2(-1.0, -1.0))) + abs(L(vec2(1.0, -1.0)) - L(vec2(-1.0, 1.0)));
    fragColor = mix(c, sum / total, clamp(edge * 4.0, 0.0, 1.0));
}
)";
// Normal-filter: a normal from the luminance gradient, taps along the edge (pass 1 shows the normal).
const char* kMode4 = R"(uniform float _OffsetScale;
uniform float _BlurRadius;
vec2 EdgeNormal() {
    float n = L(vec2(0.0, 1.0)), s = L(vec2(0.0, -1.0)), e = L(vec2(1.0, 0.0)), w = L(vec2(-1.0, 0.0));
    return vec2(n - s, -(e - w)) * _OffsetScale * 4.0;
}
void main() {
#ifdef SHOW_NORMAL
    fragColor = vec4(EdgeNormal() * 0.5 + 0.5, 1.0, 1.0);
#else
    vec2 t = EdgeNormal() * min(_BlurRadius, 32.0) / 18.0;
    fragColor = (Neighbours(vec2(0.0)) * 2.0 + Neighbours(t) + Neighbours(-t) + Neighbours(t * 0.5) + Neighbours(-t * 0.5)) / 6.0;
#endif
}
)";
// A fixed preset of the luminance-edge blend.
const char* kMode5 = R"(void main() {
    float n = L(vec2(0.0, 1.0)), s = L(vec2(0.0, -1.0)), e = L(vec2(1.0, 0.0)), w = L(vec2(-1.0, 0.0)), m = L(vec2(0.0));
    float hi = max(max(max(n, s), max(e, w)), m), lo = min(min(min(n, s), min(e, w)), m);
    vec4 c = Neighbours(vec2(0.0));
    if (hi - lo < max(0.0625, hi * 0.125)) { fragColor = c; return; }
    vec2 dir = normalize(vec2(-((n + s) - 2.0 * m) + 1e-4, ((e + w) - 2.0 * m) + 1e-4));
    fragColor = 0.5 * (Neighbours(dir * 0.5) + Neighbours(-dir * 0.5));
}
)";
// Two steps: 0 marks edges in alpha, 1 blurs along them, 2 the same keeping more of the centre.
const char* kMode6Mark = R"(void main() {
    vec4 c = Neighbours(vec2(0.0));
    float edge = abs(4.0 * L(vec2(0.0)) - L(vec2(1.0, 0.0)) - L(vec2(-1.0, 0.0)) - L(vec2(0.0, 1.0)) - L(vec2(0.0, -1.0)));
    fragColor = vec4(c.rgb, clamp(edge * 4.0, 0.0, 1.0));
}
)";
// Builds the second step of mode 6, which reads the edge strength that the marking pass left in
// alpha. The argument is the share of its own colour that a pixel on a full edge keeps: 0.25 gives
// a quarter centre and three quarters neighbours. Where alpha is 0 the colour passes unchanged.
// std::to_string writes decimals even for whole numbers, so the value stays a float literal in
// GLSL.
std::string Mode6Blur(float centre) {
    return std::string(R"(void main() {
    vec4 c = Neighbours(vec2(0.0));
    vec4 around = 0.25 * (Neighbours(vec2(1.0, 0.0)) + Neighbours(vec2(-1.0, 0.0)) + Neighbours(vec2(0.0, 1.0)) + Neighbours(vec2(0.0, -1.0)));
    fragColor = vec4(mix(c.rgb, mix(around.rgb, c.rgb, )") + std::to_string(centre) + R"(), c.a), 1.0);
}
)";
}

// The shared helpers go in front of the program, so every program passed here can call L and
// Neighbours without declaring them. Text that must precede the program, such as a #define,
// belongs at the start of the argument.
render::ShaderPass P(const std::string& main) { return effect_shaders::Pass(std::string(kEdges) + main); }
// Suits the modes that need a single pass. The lambda keeps just the pointer, which stays valid
// whenever it runs because the programs passed in are string literals.
std::shared_ptr<engine::Shader> One(const char* name, const char* main) {
    return effect_shaders::Get(name, [main] { return std::vector<render::ShaderPass>{P(main)}; });
}
}  // namespace

void AntialiasModesEffect::AssignBuiltInShaders() {
    Mode0Shader = One("Hidden/Screen/Antialias0", kMode0);
    Mode1Shader = One("Hidden/Screen/Antialias1", kMode1);
    Mode2Shader = One("Hidden/Screen/Antialias2", kMode2);
    Mode3Shader = One("Hidden/Screen/Antialias3", kMode3);
    Mode4Shader = effect_shaders::Get("Hidden/Screen/Antialias4", [] {
        // Both passes compile the same text. The define switches the second one to output the edge
        // normal as a colour, where a flat area shows as (0.5, 0.5, 1).
        return std::vector<render::ShaderPass>{P(kMode4), P(std::string("#define SHOW_NORMAL\n") + kMode4)};
    });
    Mode5Shader = One("Hidden/Screen/Antialias5", kMode5);
    Mode6Shader = effect_shaders::Get("Hidden/Screen/Antialias6", [] {
        // The order is fixed by the pass numbers in OnRenderImage: 0 marks, 1 blurs with a quarter
        // of the centre, 2 blurs with 0.6 of it.
        return std::vector<render::ShaderPass>{P(kMode6Mark), P(Mode6Blur(0.25f)), P(Mode6Blur(0.6f))};
    });
}

bool AntialiasModesEffect::ValidateResources() {
    VerifySupport(false);
    // Each slot number has to equal the mode number, because CurrentMaterial indexes the array
    // with the mode. The old material is handed in along with its shader.
    materials_[2] = PrepareOptionalMaterial(Mode2Shader, materials_[2]);
    materials_[3] = PrepareOptionalMaterial(Mode3Shader, materials_[3]);
    materials_[0] = PrepareOptionalMaterial(Mode0Shader, materials_[0]);
    materials_[1] = PrepareOptionalMaterial(Mode1Shader, materials_[1]);
    materials_[4] = PrepareOptionalMaterial(Mode4Shader, materials_[4]);
    materials_[5] = PrepareOptionalMaterial(Mode5Shader, materials_[5]);
    materials_[6] = PrepareOptionalMaterial(Mode6Shader, materials_[6]);
    // An absent mode-5 shader counts as unsupported.
    if (!Mode5Shader || !Mode5Shader->isSupported()) {
        // This disables the effect whichever mode is selected, so mode 5 is needed even while
        // another mode draws. The other modes are not checked here.
        DisableUnsupported();
        ReportDisabled();
    }
    return Supported;
}

std::shared_ptr<engine::Material> AntialiasModesEffect::CurrentMaterial() const {
    const int mode = static_cast<int>(Mode);
    // An enum with an int base can hold a number outside its names, for example 7 from a cast. The
    // range test turns that into null instead of reading past the array.
    return mode >= 0 && mode <= 6 ? materials_[static_cast<std::size_t>(mode)] : nullptr;
}

void AntialiasModesEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw()) {
        Graphics::Blit(source, destination);
        return;
    }
    std::shared_ptr<engine::Material> material = CurrentMaterial();
    // With no material for the mode the frame is copied, so the destination is still written.
    if (!material) {
        Graphics::Blit(source, destination);
        return;
    }
    // No default branch is needed: CurrentMaterial has already returned null for a value outside 0
    // to 6, so each value that gets here has a case.
    switch (Mode) {
        case AntialiasMode::Mode1:
            material->SetFloat("_EdgeThresholdMin", EdgeThresholdMin);
            material->SetFloat("_EdgeThreshold", EdgeThreshold);
            material->SetFloat("_EdgeSharpness", EdgeSharpness);
            Graphics::Blit(source, destination, material.get(), -1);
            break;
        case AntialiasMode::Mode0:
        case AntialiasMode::Mode3:
        case AntialiasMode::Mode5: Graphics::Blit(source, destination, material.get(), -1); break;
        case AntialiasMode::Mode2:
            // The filtering level is raised for this one draw and set to 0 afterwards, whatever it
            // was before.
            source->SetAnisoLevel(4);
            Graphics::Blit(source, destination, material.get(), -1);
            source->SetAnisoLevel(0);
            break;
        case AntialiasMode::Mode6: {
            source->SetAnisoLevel(0);
            // The marked frame needs a texture of its own because the blur reads the neighbours
            // and alpha of finished pixels. Keeping the source's size keeps one texel step equal
            // to one pixel.
            RenderTexture* t = RenderTexture::GetTemporary(source->width(), source->height());
            Graphics::Blit(source, t, material.get(), 0);
            // The sharp variant mixes 0.4 of the neighbours into a full edge instead of 0.75. The
            // temporary can be released only after this read.
            Graphics::Blit(t, destination, material.get(), Mode6Sharp ? 2 : 1);
            RenderTexture::ReleaseTemporary(t);
            break;
        }
        case AntialiasMode::Mode4:
            source->SetAnisoLevel(0);
            material->SetFloat("_OffsetScale", OffsetScale);
            // The shader caps the radius at 32 and divides it by 18. With radius 18 and scale 0.2,
            // a luminance step of 1 between opposite neighbours puts the outer taps 0.8 texel from
            // the centre.
            material->SetFloat("_BlurRadius", BlurRadius);
            Graphics::Blit(source, destination, material.get(), Mode4ShowPass ? 1 : 0);
            break;
    }
}
