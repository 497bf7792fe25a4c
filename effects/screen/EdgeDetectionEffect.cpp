#include "effects/screen/EdgeDetectionEffect.h"

#include "effects/screen/EffectShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::Graphics;
using engine::RenderTexture;

namespace {
const char* kCommon = R"(uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _Sensitivity;
uniform float _BgFade;
uniform float _SampleDistance;
uniform vec4 _BgColor;
uniform float _Exponent;
uniform float _Threshold;
float DecodeDepth(vec4 enc) { return dot(enc.zw, vec2(1.0, 1.0 / 255.0)); }
// 1 where two samples of depth and normals differ by less than the sensitivity allows.
float Same(vec4 a, vec4 b) {
    vec2 dn = abs(a.xy - b.xy) * _Sensitivity.y;
    float n = (dn.x + dn.y) < 0.1 ? 1.0 : 0.0;
    float da = DecodeDepth(a), db = DecodeDepth(b);
    float d = abs(da - db) * _Sensitivity.x < 0.09 * max(da, 0.001) ? 1.0 : 0.0;
    return n * d;
}
vec4 Shade(float edge) {
    vec4 c = texture(_MainTex, v_uv);
    vec4 bg = mix(c, _BgColor, _BgFade);
    return vec4(bg.rgb * (1.0 - clamp(edge, 0.0, 1.0)), c.a);
}
)";
std::string Program(const char* main) { return std::string(kCommon) + main; }

const char* kNormalsTriangle = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * _SampleDistance;
    vec4 c = texture(_CameraDepthNormalsTexture, v_uv);
    float same = Same(c, texture(_CameraDepthNormalsTexture, v_uv + vec2(t.x, 0.0))) *
                 Same(c, texture(_CameraDepthNormalsTexture, v_uv + vec2(0.0, t.y)));
    fragColor = Shade(1.0 - same);
}
)";
const char* kNormalsRoberts = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * _SampleDistance;
    vec4 a = texture(_CameraDepthNormalsTexture, v_uv + t);
    vec4 b = texture(_CameraDepthNormalsTexture, v_uv - t);
    vec4 c = texture(_CameraDepthNormalsTexture, v_uv + vec2(t.x, -t.y));
    vec4 d = texture(_CameraDepthNormalsTexture, v_uv + vec2(-t.x, t.y));
    fragColor = Shade(1.0 - Same(a, b) * Same(c, d));
}
)";
const char* kSobel = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * _SampleDistance;
    float tl = SceneDepth01(v_uv + vec2(-t.x, t.y)), tc = SceneDepth01(v_uv + vec2(0.0, t.y)), tr = SceneDepth01(v_uv + t);
    float ml = SceneDepth01(v_uv - vec2(t.x, 0.0)), mr = SceneDepth01(v_uv + vec2(t.x, 0.0));
    float bl = SceneDepth01(v_uv - t), bc = SceneDepth01(v_uv - vec2(0.0, t.y)), br = SceneDepth01(v_uv + vec2(t.x, -t.y));
    float gx = (tr + 2.0 * mr + br) - (tl + 2.0 * ml + bl);
    float gy = (tl + 2.0 * tc + tr) - (bl + 2.0 * bc + br);
    float edge = pow(clamp(sqrt(gx * gx + gy * gy) * _Sensitivity.x * 10.0, 0.0, 1.0), _Exponent);
    fragColor = Shade(edge);
}
)";
const char* kSobelThin = R"(void main() {
    vec2 t = _MainTex_TexelSize.xy * _SampleDistance;
    float c = SceneDepth01(v_uv);
    float gx = SceneDepth01(v_uv + vec2(t.x, 0.0)) - c;
    float gy = SceneDepth01(v_uv + vec2(0.0, t.y)) - c;
    float edge = pow(clamp(sqrt(gx * gx + gy * gy) * _Sensitivity.x * 20.0, 0.0, 1.0), _Exponent);
    fragColor = Shade(edge);
}
)";
}  // namespace

void EdgeDetectionEffect::AssignBuiltInShaders() {
    EdgeShader = effect_shaders::Get("Hidden/Screen/EdgeDetection", [] {
        using effect_shaders::Pass;
        return std::vector<render::ShaderPass>{Pass(Program(kNormalsTriangle)), Pass(Program(kNormalsRoberts)),
                                               Pass(Program(kSobel)), Pass(Program(kSobelThin))};
    });
}

void EdgeDetectionEffect::SetCameraFlag() {
    RequestDepthTextureMode(static_cast<int>(Mode) > 1 ? engine::DepthTextureDepth : engine::DepthTextureDepthNormals);
}

bool EdgeDetectionEffect::ValidateResources() {
    VerifySupport(true);
    material_ = PrepareMaterial(EdgeShader, material_);
    if (Mode != PreviousMode) SetCameraFlag();
    PreviousMode = Mode;
    if (!Supported) ReportDisabled();
    return Supported;
}

void EdgeDetectionEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!ReadyToDraw() || !material_) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Material& m = *material_;
    m.SetVector("_Sensitivity", {DepthSensitivity, NormalSensitivity, 1.0f, NormalSensitivity});
    m.SetFloat("_BgFade", EdgesOnly);
    m.SetFloat("_SampleDistance", SampleDistance);
    m.SetVector("_BgColor", {EdgesOnlyColor.r, EdgesOnlyColor.g, EdgesOnlyColor.b, EdgesOnlyColor.a});
    m.SetFloat("_Exponent", EdgeExponent);
    m.SetFloat("_Threshold", LuminanceThreshold);
    // A mode past the shader's passes draws nothing there: copy instead.
    const int pass = static_cast<int>(Mode);
    if (pass < 0 || pass >= m.passCount()) {
        Graphics::Blit(source, destination);
        return;
    }
    Graphics::Blit(source, destination, &m, pass);
}
