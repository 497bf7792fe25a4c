#pragma once
// The effect preview as a scene of its own: a floor that the pointer ray hits, a marker, the preview
// controller with prefabs that carry the small behaviours, and a camera with a chain of three image
// effects (a swirl, light shafts, and lens vignetting with colour split).
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class EffectPreviewController;
class LensVignetteEffect;
class RadialLightShaftEffect;
class SwirlEffect;

struct EffectPreviewScene {
    engine::Ref<engine::Camera> camera;
    engine::Ref<EffectPreviewController> controller;
    engine::Ref<engine::GameObject> marker;
    engine::Ref<SwirlEffect> swirl;
    engine::Ref<RadialLightShaftEffect> lightShafts;
    engine::Ref<LensVignetteEffect> vignette;
};

// Builds the scene for a camera that sees height world units (one unit a logical pixel at 480).
EffectPreviewScene BuildEffectPreviewScene(float height = 480.0f);
