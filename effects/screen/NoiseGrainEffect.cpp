/*
 * Lays random grain over the frame by drawing a grid of small quads, each showing a different
 * patch of a noise tile. With no softness the grid is drawn straight over the frame; otherwise the
 * noise goes into a smaller texture first and a second pass stretches it over the frame and
 * combines the two. Two materials offer the same choice of routes, one with tiling per channel and
 * one shifted by the frame number. In both, SetParameters binds the noise tile before the grid is
 * drawn, and the soft route then puts the reduced texture in its place.
 */
#include "effects/screen/NoiseGrainEffect.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "effects/common/EffectMath.h"
#include "effects/screen/EffectShaders.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

using engine::GL;
using engine::Graphics;
using engine::RenderTexture;

namespace {
// Grain around mid grey: dark pixels take the black intensity, bright ones the white one, all the
// general one. _MidGrey = (mid, 1 / (1 - mid), -1 / mid), _IntensityParams = (general, black, white).
const char* kGrain = R"(uniform sampler2D _NoiseTex;
uniform vec4 _NoisePerChannel;
uniform vec4 _NoiseTilingPerChannel;
uniform vec4 _MidGrey;
uniform vec4 _NoiseAmount;
uniform float _FrameNumber;
vec3 Grain(vec3 c, vec3 noise) {
    float lum = Luminance(c);
    float dark = clamp(1.0 + lum * _MidGrey.z, 0.0, 1.0);
    float bright = clamp((lum - _MidGrey.x) * _MidGrey.y, 0.0, 1.0);
    float amount = _NoiseAmount.x + _NoiseAmount.y * dark + _NoiseAmount.z * bright;
    return c + (noise - 0.5) * amount * _NoisePerChannel.rgb;
}
)";
// Puts the shared uniforms and Grain in front of a body that calls it. Grain subtracts 0.5 from
// the noise, so a noise value of 0.5 leaves the colour as it is.
std::string Program(const char* body) { return std::string(kGrain) + body; }

// Each grid cell starts on a random whole texel of the tile (unit 0) and walks across it by its own
// corner coordinates (unit 1), the tiling giving the texels per cell; per channel or one for all.
// Monochrome grain takes one channel for all three, or the channels' separate tiles would still
// tint it.
const char* kColourNoise = R"(uniform vec4 _NoiseTex_TexelSize;
uniform float _NoiseMonochrome;
vec3 Noise() {
    vec2 cell = v_uv2 * _NoiseTex_TexelSize.xy;
    float r = texture(_NoiseTex, v_uv + cell * _NoiseTilingPerChannel.r).r;
    if (_NoiseMonochrome > 0.5) return vec3(r);
    return vec3(r,
                texture(_NoiseTex, v_uv + cell * _NoiseTilingPerChannel.g + 0.31).g,
                texture(_NoiseTex, v_uv + cell * _NoiseTilingPerChannel.b + 0.67).b);
}
)";
// A cell spans 64 texels, and the frame number shifts the whole pattern: frame 1 by (0.618,
// 0.382), frame 2 by (0.236, 0.764). The offsets 0.31 and 0.67 make green and blue read elsewhere
// in the tile.
const char* kFrameNoise = R"(uniform vec4 _NoiseTex_TexelSize;
vec3 Noise() {
    vec2 uv = v_uv + v_uv2 * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameNumber * 0.618), fract(_FrameNumber * 0.382));
    return vec3(texture(_NoiseTex, uv).r, texture(_NoiseTex, uv + 0.31).g, texture(_NoiseTex, uv + 0.67).b);
}
)";
// Gives one read to all three channels. This route picks monochrome by pass number, where the
// colour noise above tests a uniform.
const char* kFrameMonoNoise = R"(uniform vec4 _NoiseTex_TexelSize;
vec3 Noise() {
    vec2 uv = v_uv + v_uv2 * _NoiseTex_TexelSize.xy * 64.0 + vec2(fract(_FrameNumber * 0.618), fract(_FrameNumber * 0.382));
    return vec3(texture(_NoiseTex, uv).r);
}
)";
// The grid's vertices are in 0..1 across the target: they also place the frame's pixels.
const char* kGridVertex = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_uv2;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_uv2;
out vec2 v_screen;
void main() {
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_color = a_color;
    v_screen = a_position.xy;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";
// Grid drawn straight over the frame (the frame's coordinates on unit 1).
const char* kApply = R"(in vec2 v_screen;
void main() {
    vec4 c = texture(_MainTex, v_screen);
    fragColor = vec4(Grain(c.rgb, Noise()), c.a);
}
)";
// Grid drawn into the reduced texture: only the noise.
const char* kNoiseOnly = R"(void main() { fragColor = vec4(Noise(), 1.0); }
)";
// The frame combined with the reduced noise texture.
const char* kCombine = R"(void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(Grain(c.rgb, texture(_NoiseTex, v_uv).rgb), c.a);
}
)";
// The order matters: the noise function uses uniforms declared in kGrain, and main calls Noise.
std::string Grid(const char* noise, const char* main) { return std::string(kGrain) + noise + main; }
render::ShaderPass GridPass(const char* noise, const char* main) {
    return effect_shaders::PassWithVertex(kGridVertex, Grid(noise, main));
}

engine::Vector4 V(engine::Vector3 v) { return {v.x, v.y, v.z, 0}; }

}  // namespace

void NoiseGrainEffect::AssignBuiltInShaders() {
    using effect_shaders::Pass;
    // Pass 0 draws the grid over the frame, 1 combines the frame with reduced noise, 2 draws noise
    // alone.
    NoiseShader = effect_shaders::Get("Hidden/Screen/NoiseGrain", [] {
        return std::vector<render::ShaderPass>{GridPass(kColourNoise, kApply), Pass(Program(kCombine)),
                                               GridPass(kColourNoise, kNoiseOnly)};
    });
    ComputeGrainShader = effect_shaders::Get("Hidden/Screen/NoiseGrainFrame", [] {
        // Colour and monochrome alternate: 0 and 1 draw over the frame, 2 and 3 draw noise alone,
        // 4 combines.
        return std::vector<render::ShaderPass>{GridPass(kFrameNoise, kApply), GridPass(kFrameMonoNoise, kApply),
                                               GridPass(kFrameNoise, kNoiseOnly), GridPass(kFrameMonoNoise, kNoiseOnly),
                                               Pass(Program(kCombine))};
    });
}

// The generator starts from the given seed, so a repeated call in the same build fills the same
// tile. The braces fix the order of the three draws as red, green, blue, and Apply comes after the
// last SetPixel.
std::shared_ptr<engine::Texture2D> NoiseGrainEffect::MakeNoiseTile(int side, unsigned seed) {
    auto tile = engine::Texture2D::Create(side, side);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) tile->SetPixel(x, y, {unit(random), unit(random), unit(random), 1});
    tile->Apply();
    tile->SetName("noise");
    return tile;
}

// The second material is prepared just for the compute setting. OnRenderImage falls back to noise_
// when it is null, and needs noise_ on both routes.
bool NoiseGrainEffect::ValidateResources() {
    VerifySupport(false);
    noise_ = PrepareMaterial(NoiseShader, noise_);
    if (UseComputeGrain && ComputeCapable) computeGrain_ = PrepareMaterial(ComputeGrainShader, computeGrain_);
    if (!Supported) ReportDisabled();
    return Supported;
}

// The flag is false for the frame-numbered programs, which have a fixed tiling and no monochrome
// uniform. Monochrome also sets the channel weights to 1 and ignores Intensities.
void NoiseGrainEffect::SetParameters(engine::Material& m, bool tiling) const {
    m.SetTexture("_NoiseTex", NoiseTexture);
    m.SetVector("_NoisePerChannel", Monochrome ? engine::Vector4{1, 1, 1, 0} : V(Intensities));
    if (tiling) {
        m.SetVector("_NoiseTilingPerChannel", Monochrome ? V(engine::Vector3::one() * MonochromeTiling) : V(Tiling));
        m.SetFloat("_NoiseMonochrome", Monochrome ? 1.0f : 0.0f);
    }
    // For a MidGrey of 0.2 this is (0.2, 1.25, -5): luminance 0.1 gives dark = 1 - 0.5 = 0.5, and
    // luminance 0.6 gives bright = 0.4 * 1.25 = 0.5.
    m.SetVector("_MidGrey", {MidGrey, effect_math::Reciprocal(1.0f - MidGrey), -effect_math::Reciprocal(MidGrey), 0});
    m.SetVector("_NoiseAmount", V(engine::Vector3{GeneralIntensity, BlackIntensity, WhiteIntensity} * IntensityMultiplier));
}

void NoiseGrainEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !NoiseTexture || !noise_) {
        Graphics::Blit(source, destination);
        if (!NoiseTexture) engine::Debug::LogWarning("Noise and grain effect: no noise texture set (" + Describe() + ")");
        return;
    }
    // Below 1, or the reduced size would be zero. A Softness of 0.5 turns 1920 by 1080 into 960 by
    // 540.
    Softness = std::clamp(Softness, 0.0f, 0.99f);
    const int reducedWidth = static_cast<int>(source->width() * (1.0f - Softness));
    const int reducedHeight = static_cast<int>(source->height() * (1.0f - Softness));
    if (UseComputeGrain && ComputeCapable && computeGrain_) {
        engine::Material& m = *computeGrain_;
        m.SetFloat("_FrameNumber", static_cast<float>(engine::Time::frameCount()));
        SetParameters(m, false);
        if (Softness > engine::Mathf::Epsilon) {
            RenderTexture* reduced = RenderTexture::GetTemporary(reducedWidth, reducedHeight);
            DrawNoiseQuadGrid(source, reduced, &m, NoiseTexture.get(), Monochrome ? 3 : 2);
            // The combine pass reads its noise from this slot, so the swap has to wait until the
            // grid has been drawn from the tile. The next call's SetParameters binds the tile
            // again.
            m.SetTexture("_NoiseTex", reduced);
            Graphics::Blit(source, destination, &m, 4);
            RenderTexture::ReleaseTemporary(reduced);
        } else {
            DrawNoiseQuadGrid(source, destination, &m, NoiseTexture.get(), Monochrome ? 1 : 0);
        }
        return;
    }
    // A patch can start near the tile's edge and run past 1, so the tile has to repeat.
    NoiseTexture->SetWrapMode(engine::TextureWrapMode::Repeat);
    NoiseTexture->SetFilterMode(NoiseFilterMode);
    engine::Material& m = *noise_;
    SetParameters(m, true);
    if (Softness > engine::Mathf::Epsilon) {
        RenderTexture* reduced = RenderTexture::GetTemporary(reducedWidth, reducedHeight);
        DrawNoiseQuadGrid(source, reduced, &m, NoiseTexture.get(), 2);
        m.SetTexture("_NoiseTex", reduced);
        Graphics::Blit(source, destination, &m, 1);
        RenderTexture::ReleaseTemporary(reduced);
    } else {
        DrawNoiseQuadGrid(source, destination, &m, NoiseTexture.get(), 0);
    }
}

void NoiseGrainEffect::DrawNoiseQuadGrid(RenderTexture* source, RenderTexture* dest, engine::Material* material,
                                         engine::Texture* noise, int pass) {
    if (!source || !material || !noise) return;
    RenderTexture::SetActive(dest);
    // The width serves both directions, so the noise tile is expected to be square.
    const float noiseSize = static_cast<float>(noise->width());
    // Cells are TileAmount source pixels wide, and the aspect factor below makes them equally
    // high. At 1920 by 1080 a 64-pixel cell gives steps of 0.0333 and 0.0593. A reduced target
    // gets the same number of cells.
    const float columns = static_cast<float>(source->width()) / TileAmount;
    material->SetTexture("_MainTex", source);
    GL::PushMatrix();
    GL::LoadOrtho();
    const float aspect = static_cast<float>(source->width()) / static_cast<float>(source->height());
    const float stepX = 1.0f / columns;
    const float stepY = stepX * aspect;
    const float tile = 1.0f / noiseSize;
    // Follows the texture assignments, so that the pass is set up with them before the quads are
    // issued.
    material->SetPass(pass);
    GL::Begin(GL::QUADS);
    // The last column and row may reach past 1; the target's edge cuts them off.
    for (float x = 0.0f; x < 1.0f; x += stepX) {
        for (float y = 0.0f; y < 1.0f; y += stepY) {
            const float r1 = engine::Random::Range(0.0f, 1.0f);
            const float r2 = engine::Random::Range(0.0f, 1.0f);
            // Rounds down to a whole texel: 0.3 in a tile of 64 gives 19.2, then 19 / 64 = 0.297.
            // New random numbers per cell and call keep the pattern from standing still.
            const float u = std::floor(r1 * noiseSize) / noiseSize;
            const float v = std::floor(r2 * noiseSize) / noiseSize;
            // Coordinates are set before the vertex that takes them, and the corners go round the
            // quad in order. Unit 0 advances one texel over the cell, while unit 1 runs from 0 to
            // 1 for the shader to scale.
            GL::MultiTexCoord2(0, u, v);
            GL::MultiTexCoord2(1, 0, 0);
            GL::Vertex3(x, y, 0.1f);
            GL::MultiTexCoord2(0, u + tile, v);
            GL::MultiTexCoord2(1, 1, 0);
            GL::Vertex3(x + stepX, y, 0.1f);
            GL::MultiTexCoord2(0, u + tile, v + tile);
            GL::MultiTexCoord2(1, 1, 1);
            GL::Vertex3(x + stepX, y + stepY, 0.1f);
            GL::MultiTexCoord2(0, u, v + tile);
            GL::MultiTexCoord2(1, 0, 1);
            GL::Vertex3(x, y + stepY, 0.1f);
        }
    }
    GL::End();
    GL::PopMatrix();
}
