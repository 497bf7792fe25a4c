/*
 * Supplies the parts that camera effects share: lazily made materials, support checks, pooled
 * textures and a few ready-made draws. EnsureMaterial fills an owning slot on first use through
 * MakeMaterial, and CameraEffectBase applies it to its one private slot. Start switches the
 * component off when the device or the shader is not up to the effect, and OnDisable empties the
 * slot.
 */
#include "effects/image/CameraEffectBase.h"

#include <algorithm>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "effects/image/ImageEffectShaders.h"

namespace image_effects {

std::shared_ptr<engine::Material> MakeMaterial(const std::shared_ptr<engine::Shader>& shader, int hideFlags) {
    if (!shader) return nullptr;
    auto material = engine::Material::Create(shader);
    material->hideFlags = hideFlags;
    return material;
}

// A filled slot is returned as it is, even if the shader passed now is another one; reset the slot
// to change shaders. The slot keeps ownership, so callers must not hold the raw pointer beyond its
// reset.
engine::Material* EnsureMaterial(std::shared_ptr<engine::Material>& slot, const std::shared_ptr<engine::Shader>& shader,
                                 int hideFlags) {
    if (!slot) slot = MakeMaterial(shader, hideFlags);
    return slot.get();
}

bool ShaderUsable(const std::shared_ptr<engine::Shader>& shader) { return shader && shader->isSupported(); }

// The caller has to hand the texture back with ReleaseTemporary. A 3-pixel side divided by 4
// arrives here as 0 and becomes 1.
engine::RenderTexture* Temporary(int width, int height) {
    return engine::RenderTexture::GetTemporary(std::max(width, 1), std::max(height, 1), 0);
}

}  // namespace image_effects

engine::Material* CameraEffectBase::GetMaterial() { return image_effects::EnsureMaterial(EffectMaterial, EffectShader); }

// The field's material goes with the component's enabled period; the next use makes a new one.
void CameraEffectBase::OnDisable() { EffectMaterial.reset(); }

void CameraEffectBase::Start() {
    if (!engine::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
        return;
    }
    if (!image_effects::ShaderUsable(EffectShader)) SetEnabled(false);
}

void CameraEffectHelpers::RotateDistort(engine::Material* material, engine::RenderTexture* source,
                                        engine::RenderTexture* destination, float angle, engine::Vector2 center,
                                        engine::Vector2 radius) {
    // A negative texel height marks a picture stored upside down. Mirroring the centre and
    // reversing the angle keeps the turn looking the same: a centre at 0.3 moves to 0.7 and 40
    // degrees become -40.
    if (source && source->texelSize().y < 0.0f) {
        center.y = 1.0f - center.y;
        angle = -angle;
    }
    if (material) {
        using namespace image_effects;
        material->SetMatrix(props::RotationMatrix,
                            engine::Matrix4x4::TRS({0, 0, 0}, engine::Quaternion::Euler(0, 0, angle), {1, 1, 1}));
        material->SetVector(props::CenterRadius, {center.x, center.y, radius.x, radius.y});
        // The matrix above takes its angle in degrees, while this property gets radians: 90
        // becomes about 1.5708.
        material->SetFloat(props::Angle, angle * 0.0174532924f);
    }
    engine::Graphics::Blit(source, destination, material, -1);
}

void CameraEffectHelpers::PlainCopy(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Graphics::Blit(source, destination);
}

void CameraEffectHelpers::MaterialCopy(engine::Material* material, engine::RenderTexture* source,
                                       engine::RenderTexture* destination) {
    engine::Graphics::Blit(source, destination, material, -1);
}
