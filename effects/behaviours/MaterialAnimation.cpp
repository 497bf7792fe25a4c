#include "effects/behaviours/MaterialAnimation.h"

#include <algorithm>
#include <cmath>

#include "effects/behaviours/BehaviourSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

using behaviours::RendererMaterial;
using engine::Time;

void SpriteSheetAnimator::Start() { StartTime = Time::time(); }

void SpriteSheetAnimator::Update() {
    FrameIndex = static_cast<int>((Time::time() - StartTime) * FramesPerSecond);
    const int frames = Columns * Rows;
    if (Playing) {
        // An empty sheet has no frame to show.
        if (Columns <= 0 || Rows <= 0) return;
        FrameIndex %= frames;
        const engine::Vector2 size{1.0f / static_cast<float>(Columns), 1.0f / static_cast<float>(Rows)};
        const int u = FrameIndex % Columns;
        const int v = FrameIndex / Columns;
        auto material = RendererMaterial(*this);
        if (!material) return;
        material->SetTextureOffset(behaviours::kTextureProperty,
                                   {static_cast<float>(u) * size.x, 1.0f - size.y - static_cast<float>(v) * size.y});
        material->SetTextureScale(behaviours::kTextureProperty, size);
    }
    if (!Loop && FrameIndex >= frames - 1) {
        Playing = false;
        if (DeactivateAtEnd)
            if (auto renderer = GetComponent<engine::Renderer>()) renderer->gameObject()->SetActive(false);
    }
}

void TextureScrollWrap::Update() {
    auto material = RendererMaterial(*this);
    if (!material) return;
    engine::Vector2 offset = material->mainTextureOffset();
    material->SetMainTextureOffset({offset.x + Speed * Time::deltaTime(), offset.y});
    offset = material->mainTextureOffset();
    if (offset.x > 1.0f) material->SetMainTextureOffset({0.0f, offset.y});
    if (offset.x < 0.0f) material->SetMainTextureOffset({1.0f, offset.y});
}

void MaterialSlotScroll::Update() {
    OffsetY += Time::deltaTime() * SpeedY;
    OffsetX += Time::deltaTime() * SpeedX;
    auto renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        RendererMaterial(*this);  // logs the missing renderer
        return;
    }
    auto materials = renderer->materials();
    if (MaterialIndex < 0 || MaterialIndex >= static_cast<int>(materials.size())) {
        engine::Debug::LogError("MaterialSlotScroll on \"" + gameObject()->name() + "\": no material " +
                                std::to_string(MaterialIndex));
        return;
    }
    materials[static_cast<size_t>(MaterialIndex)]->SetTextureOffset(behaviours::kTextureProperty, {OffsetX, OffsetY});
}

MaterialFloatEnvelope::MaterialFloatEnvelope() : EnvelopeBase(behaviours::kEnvelopeProperty) {}
MaterialFadeEnvelope::MaterialFadeEnvelope() : EnvelopeBase(behaviours::kFadeProperty) {}

void EnvelopeBase::Start() {
    if (auto material = RendererMaterial(*this)) material->SetFloat(property_, Value);
}

void EnvelopeBase::Update() {
    Elapsed += Time::deltaTime();
    // At exactly FadeIn or FadeIn + Hold no step applies and Value stays.
    if (Elapsed < FadeIn) Value = Elapsed * Peak * (1.0f / FadeIn);
    if (FadeIn < Elapsed && Elapsed < FadeIn + Hold) Value = Peak;
    if (FadeIn + Hold < Elapsed) Value = Peak - (Elapsed - (FadeIn + Hold)) * (1.0f / FadeOut);
    if (auto material = RendererMaterial(*this)) material->SetFloat(property_, Value);
}

void MaterialFloatDecay::Update() {
    Accumulated += Time::deltaTime() * Rate * Amplitude;
    Value = Amplitude - Accumulated;
    if (auto material = RendererMaterial(*this)) material->SetFloat(behaviours::kFadeProperty, Value);
}

void MaterialFloatPingPong::PickSpeed() { Speed = engine::Random::Between(SpeedMin, SpeedMax); }

void MaterialFloatPingPong::Start() {
    Value = Min;
    PickSpeed();
}

void MaterialFloatPingPong::Update() {
    if (Max < Value) {
        Rising = false;
        PickSpeed();
    }
    if (Value < Min) {
        Rising = true;
        PickSpeed();
    }
    Value += (Rising ? 1.0f : -1.0f) * Time::deltaTime() * Speed;
    if (auto material = RendererMaterial(*this)) material->SetFloat(behaviours::kFadeProperty, Value);
}

void TintAlphaFade::Update() {
    Alpha -= Time::deltaTime() * FadeSpeed;
    if (auto material = RendererMaterial(*this)) material->SetColor(behaviours::kTintProperty, {1, 1, 1, Alpha});
}

namespace {
std::shared_ptr<engine::Material> TargetMaterial(const RendererAlphaEnvelope& self,
                                                 const engine::Ref<engine::Renderer>& target) {
    if (!target) {
        engine::Debug::LogError("RendererAlphaEnvelope on \"" + self.gameObject()->name() + "\" has no target");
        return nullptr;
    }
    return target->material();
}
}  // namespace

void RendererAlphaEnvelope::Start() {
    if (auto material = TargetMaterial(*this, Target)) material->SetColor(behaviours::kTintProperty, {0.5f, 0.5f, 0.5f, 1});
    if (!(FadeIn >= 0.01f)) FadeIn = 0.01f;  // also a NaN
    Alpha = Elapsed / FadeIn;
}

void RendererAlphaEnvelope::Update() {
    Elapsed += Time::deltaTime();
    auto set = [&](float alpha) {
        if (auto material = TargetMaterial(*this, Target))
            material->SetColor(behaviours::kTintProperty, {0.5f, 0.5f, 0.5f, alpha});
    };
    if (Elapsed <= FadeIn) {
        Alpha = Elapsed / FadeIn;
        set(Alpha);
    }
    if (FadeIn < Elapsed && Elapsed < FadeIn + Hold) set(1.0f);
    if (FadeIn + Hold <= Elapsed && Elapsed < FadeIn + Hold + FadeOut) {
        FadeOutElapsed += Time::deltaTime();
        Alpha = 1.0f - FadeOutElapsed / FadeOut;
        set(Alpha);
    }
}

void ColorFlicker::Update() {
    if (!Uniform) {
        Current.r = engine::Random::Between(ColorA.r, ColorB.r);
        Current.g = engine::Random::Between(ColorA.g, ColorB.g);
        Current.b = engine::Random::Between(ColorA.b, ColorB.b);
        Current.a = engine::Random::Between(ColorA.a, ColorB.a);
    } else {
        const float t = engine::Random::value();
        Current.r = std::min(ColorA.r, ColorB.r) + std::fabs(ColorA.r - ColorB.r) * t;
        Current.g = std::min(ColorA.g, ColorB.g) + std::fabs(ColorA.g - ColorB.g) * t;
        Current.b = std::min(ColorA.b, ColorB.b) + std::fabs(ColorA.b - ColorB.b) * t;
    }
    if (auto material = RendererMaterial(*this)) material->SetColor(Current);
}
