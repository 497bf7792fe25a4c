#pragma once
// What the small behaviours share: their material property names, the renderer's material looked up
// with a logged error when the object has none, random spreads, and one-shot sounds at a point.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Vector3.h"

namespace engine {
class AudioClip;
class Component;
class Material;
}  // namespace engine

namespace behaviours {

// Texture property that sheet animation and slot scrolling move.
inline constexpr std::string_view kTextureProperty = "_MainTex";
// Float of the float envelope.
inline constexpr std::string_view kEnvelopeProperty = "_Strength";
// Float of the fade envelope, the decay and the ping-pong.
inline constexpr std::string_view kFadeProperty = "_Fade";
// Colour of the alpha fades.
inline constexpr std::string_view kTintProperty = "_TintColor";

// The object's renderer's own material; null, with an error in the log naming who asked, without one.
std::shared_ptr<engine::Material> RendererMaterial(const engine::Component& who);

// Each axis drawn on its own from -range..range (both ends included).
engine::Vector3 RandomSpread(engine::Vector3 range);

// Plays a clip once at a world position at full volume. The client installs the audio device's player;
// without one (tests, tools) the request is dropped.
using OneShotPlayer = std::function<void(const std::shared_ptr<engine::AudioClip>&, engine::Vector3)>;
void SetOneShotPlayer(OneShotPlayer player);
void PlayOneShotAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position);

}  // namespace behaviours
