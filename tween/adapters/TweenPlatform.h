#pragma once
// Connects the tween seams to the render, media and physics components: colour tweens reach GUI
// textures, GUI texts, renderers' materials and lights; sound tweens reach audio sources; transform
// tweens on an object with a rigid body move the body; the fade overlay is a screen-wide GUI texture.
#include <memory>
#include <string_view>

#include "tween/TweenTargets.h"

namespace engine {
class AudioClip;
}

namespace TweenPlatform {

// Sets every seam of tween/TweenTargets.h. Call once after creating the engine; again is harmless.
void Install();
// Clears them again (tests that install fakes of their own).
void Uninstall();

// A clip for the sound tweens (TweenEngine::PlaySound, "soundClip"); null for a null clip.
std::shared_ptr<TweenAudioClip> Clip(std::shared_ptr<engine::AudioClip> clip);
// The engine clip behind a tween clip, null when it is none of ours.
std::shared_ptr<engine::AudioClip> EngineClip(const std::shared_ptr<TweenAudioClip>& clip);

// The material property a named colour drives: "_Color", "_SpecColor", "_Emission", "_ReflectColor".
std::string_view MaterialProperty(TweenNamedColour colour);

}  // namespace TweenPlatform
