#include "effects/screen/LookupColorEffect.h"

#include <cmath>
#include <vector>

#include "effects/screen/EffectShaders.h"
#include "platform/engine/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Texture3D.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {
std::string Program(bool linear) {
    // In linear space the colour is taken to gamma for the lookup and back afterwards.
    return std::string(R"(precision highp sampler3D;
uniform sampler3D _ClutTex;
uniform float _Scale;
uniform float _Offset;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 index = )") + (linear ? "pow(clamp(c.rgb, 0.0, 1.0), vec3(1.0 / 2.2))" : "clamp(c.rgb, 0.0, 1.0)") + R"(;
    vec3 graded = texture(_ClutTex, index * _Scale + _Offset).rgb;
    fragColor = vec4()" + (linear ? "pow(graded, vec3(2.2))" : "graded") + R"(, c.a);
}
)";
}
}  // namespace

void LookupColorEffect::AssignBuiltInShaders() {
    LookupShader = effect_shaders::Get("Hidden/Screen/LookupColor", [] {
        return std::vector<render::ShaderPass>{effect_shaders::Pass(Program(false)), effect_shaders::Pass(Program(true))};
    });
}

bool LookupColorEffect::ValidateResources() {
    VerifySupport(false);
    material_ = PrepareMaterial(LookupShader, material_);
    if (!Supported || !engine::SystemInfo::supports3DTextures()) ReportDisabled();
    return Supported;
}

void LookupColorEffect::SetIdentityLookup() {
    constexpr int n = 16;
    std::vector<engine::Color> colors(n * n * n);
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                colors[r + n * g + n * n * b] = engine::Color(r / 15.0f, g / 15.0f, b / 15.0f, 1.0f);
    Lookup3D = engine::Texture3D::Create(n, n, n);
    Lookup3D->SetPixels(colors);
    Lookup3D->Apply();
    SourceName.clear();
}

bool LookupColorEffect::IsValidLayout(const engine::Texture2D* strip) {
    if (!strip) return false;
    return strip->height() == static_cast<int>(std::floor(std::sqrt(static_cast<double>(strip->width()))));
}

void LookupColorEffect::ConvertLookup(const engine::Texture2D* strip, const std::string& name) {
    if (!strip) {
        engine::Debug::LogError("A lookup texture is needed to convert into a colour cube.");
        return;
    }
    if (!IsValidLayout(strip)) {
        engine::Debug::LogWarning("The texture " + strip->name() +
                                  " is not a colour lookup strip (its height must be the square root of its width).");
        SourceName.clear();
        return;
    }
    const int n = strip->height();
    const std::vector<engine::Color> c = strip->GetPixels();
    // The cube holds n^3 colours; a strip wider than n^2 carries columns the cube has no place for.
    std::vector<engine::Color> out(static_cast<std::size_t>(n) * n * n);
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b)
                out[r + n * g + n * n * b] = c[static_cast<std::size_t>(b * n + r + (n - 1 - g) * strip->width())];
    Lookup3D = engine::Texture3D::Create(n, n, n);
    Lookup3D->SetPixels(out);
    Lookup3D->Apply();
    SourceName = name;
}

void LookupColorEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !material_ || !engine::SystemInfo::supports3DTextures()) {
        Graphics::Blit(source, destination);
        return;
    }
    if (!Lookup3D) SetIdentityLookup();
    const float s = static_cast<float>(Lookup3D->width());
    Lookup3D->SetWrapMode(engine::TextureWrapMode::Clamp);
    material_->SetFloat("_Scale", (s - 1) / s);
    material_->SetFloat("_Offset", 1.0f / (2.0f * s));
    material_->SetTexture("_ClutTex", std::static_pointer_cast<engine::Texture>(Lookup3D));
    const int pass = engine::QualitySettings::activeColorSpace() == engine::ColorSpace::Linear ? 1 : 0;
    Graphics::Blit(source, destination, material_.get(), pass);
}
