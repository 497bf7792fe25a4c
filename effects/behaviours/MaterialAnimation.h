#pragma once
// Behaviours that animate what a renderer shows without moving anything: a flip-book over a texture
// sheet, texture scrolling, and time curves on a material's floats and colours.
#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Renderer;
}

// A sheet of Columns x Rows frames, read left to right and top row first.
class SpriteSheetAnimator : public engine::MonoBehaviour {
public:
    int Columns = 24;
    int Rows = 1;
    float FramesPerSecond = 10.0f;
    bool Loop = false;
    bool Playing = true;
    int FrameIndex = 0;
    float StartTime = 0.0f;
    bool DeactivateAtEnd = false;

protected:
    void Start() override;
    void Update() override;
};

// Scrolls the main texture along x and wraps the offset back into 0..1.
class TextureScrollWrap : public engine::MonoBehaviour {
public:
    float Speed = 0.5f;

protected:
    void Update() override;
};

// Scrolls the texture of one of the renderer's materials without wrapping.
class MaterialSlotScroll : public engine::MonoBehaviour {
public:
    int MaterialIndex = 0;
    float SpeedY = 0.5f;
    float SpeedX = 0.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;

protected:
    void Update() override;
};

// Fade in to Peak, hold, then fall by 1/FadeOut per second (and on below 0).
class EnvelopeBase : public engine::MonoBehaviour {
public:
    float Peak = 1.0f;
    float FadeIn = 1.0f;
    float Hold = 1.0f;
    float FadeOut = 1.0f;
    float Elapsed = 0.0f;
    float Value = 0.0f;

protected:
    explicit EnvelopeBase(std::string_view property) : property_(property) {}
    void Start() override;
    void Update() override;

private:
    std::string_view property_;
};

class MaterialFloatEnvelope : public EnvelopeBase {
public:
    MaterialFloatEnvelope();
};

class MaterialFadeEnvelope : public EnvelopeBase {
public:
    MaterialFadeEnvelope();
};

class MaterialFloatDecay : public engine::MonoBehaviour {
public:
    float Amplitude = 2.0f;
    float Rate = 3.0f;
    float Accumulated = 0.0f;
    float Value = 0.0f;

protected:
    void Update() override;
};

class MaterialFloatPingPong : public engine::MonoBehaviour {
public:
    float Max = 2.0f;
    float Min = 1.0f;
    float SpeedMin = 1.0f;
    float SpeedMax = 1.0f;
    float Speed = 0.0f;
    float Value = 0.0f;
    bool Rising = true;

    void PickSpeed();

protected:
    void Start() override;
    void Update() override;
};

class TintAlphaFade : public engine::MonoBehaviour {
public:
    float FadeSpeed = 1.0f;
    float Alpha = 0.5f;

protected:
    void Update() override;
};

// Fades Target's grey tint in, holds it, and fades it out once.
class RendererAlphaEnvelope : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Renderer> Target;
    float FadeIn = 0.1f;
    float Hold = 1.0f;
    float FadeOut = 0.7f;
    float Elapsed = 0.0f;
    float FadeOutElapsed = 0.0f;
    float Alpha = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

// The main colour flickers between ColorA and ColorB: channel by channel, or along one line (Uniform).
class ColorFlicker : public engine::MonoBehaviour {
public:
    engine::Color ColorA{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color ColorB{0.4f, 0.4f, 0.4f, 1.0f};
    bool Uniform = true;
    engine::Color Current{0.0f, 0.0f, 0.0f, 0.0f};

protected:
    void Update() override;
};
