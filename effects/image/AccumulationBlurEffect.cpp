/*
 * Draws each new frame into a history image that outlives the call, then shows that image, so
 * traces of older frames linger. OnRenderImage creates the history when there is none or the
 * source changes size, and may soften it before the new frame goes in. OnDisable drops it, so a
 * re-enabled effect starts from a fresh frame.
 */
#include "effects/image/AccumulationBlurEffect.h"

#include <algorithm>

#include "effects/image/ImageEffectShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SystemInfo.h"

using engine::Graphics;
using engine::RenderTexture;
namespace props = image_effects::props;

void AccumulationBlurEffect::Start() {
    if (!engine::SystemInfo::supportsRenderTextures()) {
        SetEnabled(false);
        return;
    }
    CameraEffectBase::Start();
}

void AccumulationBlurEffect::OnDisable() {
    CameraEffectBase::OnDisable();
    AccumulationTexture.reset();
}

void AccumulationBlurEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!AccumulationTexture || AccumulationTexture->width() != source->width() ||
        AccumulationTexture->height() != source->height()) {
        AccumulationTexture = RenderTexture::Create(source->width(), source->height(), 0);
        AccumulationTexture->hideFlags = image_effects::kHiddenNotSavedNotEditable;
        // Seeding with the current frame gives the first blend a defined past.
        Graphics::Blit(source, AccumulationTexture.get());
    }
    if (SmoothHistory) {
        // Going down to a quarter of each side and back up softens the history only; the new frame
        // is drawn afterwards.
        RenderTexture* t = image_effects::Temporary(source->width() / 4, source->height() / 4);
        AccumulationTexture->MarkRestoreExpected();
        Graphics::Blit(AccumulationTexture.get(), t);
        Graphics::Blit(t, AccumulationTexture.get());
        RenderTexture::ReleaseTemporary(t);
    }
    // The cap leaves the new frame a weight of at least 0.08; the default of 0.8 gives it 0.2.
    Persistence = std::clamp(Persistence, 0.0f, 0.92f);
    engine::Material* m = GetMaterial();
    if (m) {
        m->SetTexture(props::HistoryTexture, AccumulationTexture);
        m->SetFloat(props::NewFrameWeight, 1.0f - Persistence);
    }
    AccumulationTexture->MarkRestoreExpected();
    Graphics::Blit(source, AccumulationTexture.get(), m, -1);
    Graphics::Blit(AccumulationTexture.get(), destination);
}
