/*
 * Darkens creases and corners of the picture using the camera's depth and normals. OnEnable asks
 * the camera for that texture, and Start accepts the device only if the material has the five
 * passes expected. OnRenderImage then limits the settings, draws the occlusion into a small image,
 * blurs it along one axis after the other if wanted, and combines it with the source. Its steps
 * hand images on through the OcclusionTexture property, which must be set anew before each pass
 * that reads it.
 */
#include "effects/image/DepthOcclusionEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/image/CameraEffectBase.h"
#include "effects/image/ImageEffectShaders.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"

using engine::Graphics;
using engine::RenderTexture;
namespace props = image_effects::props;

namespace {
// These indices follow the pass order in the shader, directly after the three quality levels;
// Start checks the total of 5.
constexpr int kBlurPass = 3;
constexpr int kCompositePass = 4;
}  // namespace

std::shared_ptr<engine::Material> DepthOcclusionEffect::CreateEffectMaterial(const std::shared_ptr<engine::Shader>& shader) {
    return image_effects::MakeMaterial(shader);
}

void DepthOcclusionEffect::DestroyEffectMaterial(std::shared_ptr<engine::Material>& material) { material.reset(); }

void DepthOcclusionEffect::OnDisable() { DestroyEffectMaterial(OcclusionMaterial); }

void DepthOcclusionEffect::OnEnable() {
    if (auto camera = GetComponent<engine::Camera>())
        camera->SetDepthTextureMode(camera->depthTextureMode() | engine::DepthTextureDepthNormals);
}

void DepthOcclusionEffect::EnsureMaterial() {
    // The shader test also guards the lines below, as MakeMaterial returns null for an absent
    // shader.
    if (OcclusionMaterial || !image_effects::ShaderUsable(OcclusionShader)) return;
    OcclusionMaterial = CreateEffectMaterial(OcclusionShader);
    // The noise pattern is bound only when the material is made, so one assigned later takes
    // effect once the material has been reset and made again.
    OcclusionMaterial->SetTexture(props::NoiseTexture, NoiseTexture);
}

void DepthOcclusionEffect::Start() {
    if (!engine::SystemInfo::supportsImageEffects() ||
        !engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::Depth)) {
        Supported = false;
        SetEnabled(false);
        return;
    }
    EnsureMaterial();
    if (!OcclusionMaterial || OcclusionMaterial->passCount() != 5) {
        Supported = false;
        SetEnabled(false);
        return;
    }
    Supported = true;
}

void DepthOcclusionEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!Supported || !image_effects::ShaderUsable(OcclusionShader)) {
        // The frame goes on unshaded rather than blank.
        Graphics::Blit(source, destination);
        SetEnabled(false);
        return;
    }
    EnsureMaterial();
    // These limits also protect the arithmetic below: Downscale divides the image size, and a
    // Falloff of at least 0.2 keeps its reciprocal at 5 or less.
    Downscale = std::clamp(Downscale, 1, 6);
    Radius = std::clamp(Radius, 0.05f, 1.0f);
    MinDepth = std::clamp(MinDepth, 0.00001f, 0.5f);
    Strength = std::clamp(Strength, 0.5f, 4.0f);
    Falloff = std::clamp(Falloff, 0.2f, 2.0f);
    BlurWidth = std::clamp(BlurWidth, 0, 4);

    // Only passes 0 to 2 compute occlusion; any other quality would run the blur or the composite
    // into the reduced image (or a pass that does not exist), so the frame goes through unchanged.
    const int quality = static_cast<int>(Quality);
    if (quality < 0 || quality > 2) {
        Graphics::Blit(source, destination);
        return;
    }
    engine::Material* m = OcclusionMaterial.get();
    RenderTexture* ao = image_effects::Temporary(source->width() / Downscale, source->height() / Downscale);
    float far = 1000.0f, fov = 60.0f, aspect = 1.0f;
    if (auto camera = GetComponent<engine::Camera>()) {
        far = camera->farClipPlane();
        fov = camera->fieldOfView();
        aspect = camera->aspect();
    }
    // Half the height of the view at the far plane. A field of view of 60 degrees and a far plane
    // at 1000 give tan(30) * 1000, about 577; the aspect ratio turns that into half the width.
    const float y = std::tan(fov * 0.0174532924f * 0.5f) * far;
    m->SetVector(props::FarCorner, {y * aspect, y, far, 0});
    float nw = 1, nh = 1;
    if (NoiseTexture) {
        nw = static_cast<float>(NoiseTexture->width());
        nh = static_cast<float>(NoiseTexture->height());
    }
    // Occlusion pixels per noise pixel: a 1920-wide source at Downscale 2 with a 64-wide pattern
    // gives 960 / 64 = 15. Without a pattern the divisor is 1.
    m->SetVector(props::NoiseScale, {static_cast<float>(ao->width()) / nw, static_cast<float>(ao->height()) / nh, 0, 0});
    m->SetVector(props::OcclusionParams, {Radius, MinDepth, 1.0f / Falloff, Strength});

    const bool blur = BlurWidth > 0;
    Graphics::Blit(blur ? nullptr : source, ao, m, quality);
    if (blur) {
        RenderTexture* bx = image_effects::Temporary(source->width(), source->height());
        // The offset is BlurWidth pixels in texture units along one axis only, here 2 / 1920 for a
        // width of 2. The second pass does the same vertically on the first one's result.
        m->SetVector(props::BlurOffset, {static_cast<float>(BlurWidth) / static_cast<float>(source->width()), 0, 0, 0});
        m->SetTexture(props::OcclusionTexture, ao);
        Graphics::Blit(nullptr, bx, m, kBlurPass);
        RenderTexture::ReleaseTemporary(ao);

        RenderTexture* by = image_effects::Temporary(source->width(), source->height());
        m->SetVector(props::BlurOffset, {0, static_cast<float>(BlurWidth) / static_cast<float>(source->height()), 0, 0});
        m->SetTexture(props::OcclusionTexture, bx);
        Graphics::Blit(source, by, m, kBlurPass);
        RenderTexture::ReleaseTemporary(bx);
        // From here on ao names the full-size blurred image, so the composite and the final
        // release serve both paths.
        ao = by;
    }
    // After a blur the property still points at bx, which has already been released.
    m->SetTexture(props::OcclusionTexture, ao);
    Graphics::Blit(source, destination, m, kCompositePass);
    RenderTexture::ReleaseTemporary(ao);
}
