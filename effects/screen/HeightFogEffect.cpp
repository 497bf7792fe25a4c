#include "effects/screen/HeightFogEffect.h"

#include <cmath>

#include "effects/common/EffectMath.h"
#include "effects/screen/EffectShaders.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

using engine::GL;
using engine::Graphics;
using engine::RenderTexture;
using engine::Vector3;

namespace {
const char* kVertex = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_uv2;
uniform mat4 u_viewProj;
uniform mat4 _FrustumCornersWS;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_uv2;
out vec3 v_ray;
void main() {
    int row = int(a_position.z + 0.5);
    v_ray = vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position.xy, 0.1, 1.0);
}
)";

std::string Program(bool distance, bool height) {
    return std::string(R"(in vec3 v_ray;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float depth = clamp(SceneDepth01(v_uv), 0.0, 1.0);
    vec3 offset = depth * v_ray;
    vec3 world = _CameraWS.xyz + offset;
    float amount = 0.0;
)") + (distance ? R"(    float along = max(length(offset) - 1.0 / max(_StartDistance.x, 1e-6), 0.0);
)"
                 : "    float along = length(offset);\n") +
           (height ? R"(    float above = max(world.y - _Y.x, 0.0);
    float thickness = exp(-above * _Y.y);
)"
                   : "    float thickness = 1.0;\n") +
           R"(    amount = 1.0 - exp(-_GlobalDensity * along * thickness);
    fragColor = vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
)";
}

}  // namespace

void HeightFogEffect::AssignBuiltInShaders() {
    FogShader = effect_shaders::Get("Hidden/Screen/HeightFog", [] {
        using effect_shaders::PassWithVertex;
        return std::vector<render::ShaderPass>{PassWithVertex(kVertex, Program(true, true)),
                                               PassWithVertex(kVertex, Program(true, false)),
                                               PassWithVertex(kVertex, Program(false, true))};
    });
}

bool HeightFogEffect::ValidateResources() {
    VerifySupport(true);
    material_ = PrepareMaterial(FogShader, material_);
    if (!Supported) ReportDisabled();
    return Supported;
}

void HeightFogEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    engine::Camera* camera = OwnCamera();
    if (!ReadyToDraw() || !material_ || !camera) {
        Graphics::Blit(source, destination);
        return;
    }
    CameraNear = camera->nearClipPlane();
    CameraFar = camera->farClipPlane();
    CameraFov = camera->fieldOfView();
    CameraAspect = camera->aspect();

    engine::Matrix4x4 corners = engine::Matrix4x4::identity();
    const float t = std::tan(CameraFov * 0.5f * 0.017453292f);
    const engine::Transform* tr = transform();
    const Vector3 right = tr->right(), up = tr->up(), forward = tr->forward();
    const Vector3 toRight = right * (CameraNear * t * CameraAspect);
    const Vector3 toTop = up * (CameraNear * t);
    Vector3 topLeft = forward * CameraNear - toRight + toTop;
    // A near plane at 0 would make the rays infinite: they stay at the near-plane length then.
    const float scale = topLeft.magnitude() * (CameraNear != 0 ? CameraFar / CameraNear : 1.0f);
    topLeft = topLeft.normalized() * scale;
    const Vector3 topRight = (forward * CameraNear + toRight + toTop).normalized() * scale;
    const Vector3 bottomRight = (forward * CameraNear + toRight - toTop).normalized() * scale;
    const Vector3 bottomLeft = (forward * CameraNear - toRight - toTop).normalized() * scale;
    const Vector3 rows[4] = {topLeft, topRight, bottomRight, bottomLeft};
    for (int r = 0; r < 4; ++r) {
        corners(r, 0) = rows[r].x;
        corners(r, 1) = rows[r].y;
        corners(r, 2) = rows[r].z;
        corners(r, 3) = 0;
    }
    engine::Material& m = *material_;
    m.SetMatrix("_FrustumCornersWS", corners);
    const Vector3 position = tr->position();
    m.SetVector("_CameraWS", {position.x, position.y, position.z, 0});
    m.SetVector("_StartDistance", {effect_math::Reciprocal(StartDistance), scale - StartDistance, 0, 0});
    m.SetVector("_Y", {Height, effect_math::Reciprocal(HeightScale), 0, 0});
    m.SetFloat("_GlobalDensity", GlobalDensity * 0.01f);
    m.SetColor("_FogColor", FogColor);
    DrawFrustumQuad(source, destination, &m, static_cast<int>(FogMode));
}

void HeightFogEffect::DrawFrustumQuad(RenderTexture* source, RenderTexture* dest, engine::Material* material, int pass) {
    if (!material) return;
    RenderTexture::SetActive(dest);
    material->SetTexture("_MainTex", source);
    GL::PushMatrix();
    GL::LoadOrtho();
    // A mode past the shader's passes draws nothing: copy instead of leaving the frame blank.
    if (!material->SetPass(pass)) {
        GL::PopMatrix();
        Graphics::Blit(source, dest);
        return;
    }
    GL::Begin(GL::QUADS);
    GL::MultiTexCoord2(0, 0, 0);
    GL::Vertex3(0, 0, 3);
    GL::MultiTexCoord2(0, 1, 0);
    GL::Vertex3(1, 0, 2);
    GL::MultiTexCoord2(0, 1, 1);
    GL::Vertex3(1, 1, 1);
    GL::MultiTexCoord2(0, 0, 1);
    GL::Vertex3(0, 1, 0);
    GL::End();
    GL::PopMatrix();
}
