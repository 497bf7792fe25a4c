#pragma once

// What the tweens drive besides transforms. The render and media layers attach components that implement
// these, so colour, fade and sound tweens reach their renderers, lights and audio sources.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/MessageArg.h"
#include "platform/engine/Quaternion.h"
#include "tween/TweenArgs.h"

// In the order a colour tween looks for them on an object.
enum class TweenColourKind { GuiTexture = 0, GuiText = 1, Renderer = 2, Light = 3 };

class TweenColourTarget : public engine::Component {
public:
    virtual TweenColourKind ColourKind() const = 0;
    // One colour for GUI textures, GUI texts and lights; one per material for renderers. A target that
    // reports none (an adapter whose component is gone) is passed over.
    virtual int ColourCount() const { return 1; }
    // The property matters only for renderers' materials.
    virtual Color GetColour(int index, TweenNamedColour property) const = 0;
    virtual void SetColour(int index, TweenNamedColour property, Color colour) = 0;
};

class TweenAudioClip {
public:
    virtual ~TweenAudioClip() = default;
    virtual float Length() const = 0;  // seconds
};

class TweenAudioTarget : public engine::Component {
public:
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual std::shared_ptr<TweenAudioClip> Clip() const = 0;
    virtual void SetClip(std::shared_ptr<TweenAudioClip> clip) = 0;
    virtual void SetPlayOnAwake(bool play) = 0;
    virtual void PlayOneShot(const std::shared_ptr<TweenAudioClip>& clip) = 0;
    // The component that actually plays: this one, or the audio source an adapter drives.
    virtual const engine::Component* Plays() const { return this; }
};

// A physics body: when an object carries one, transform tweens hand their moves to it.
class TweenRigidBody : public engine::Component {
public:
    virtual void MovePosition(Vector3 worldPosition) = 0;
    virtual void MoveRotation(Quaternion worldRotation) = 0;
};

namespace TweenTargets {
// Runs before every lookup below: gives the object the target components for what it carries (the
// render and media layers attach adapters for their renderers, lights, audio sources and bodies).
using TargetResolver = std::function<void(engine::GameObject&)>;
void SetTargetResolver(TargetResolver resolver);

// The first colour target of the object by kind order; none when it has none.
TweenColourTarget* FindColour(engine::GameObject& object);
TweenAudioTarget* FindAudio(engine::GameObject& object);
// The audio target for a component handed in by a caller: the component itself when it is one, else
// the target that drives it; none when there is neither.
TweenAudioTarget* AudioFor(engine::Component& component);
TweenRigidBody* FindBody(engine::GameObject& object);

// Adds an audio source to an object that has none (sound play tweens); set by the media layer.
using AudioSourceFactory = std::function<TweenAudioTarget*(engine::GameObject&)>;
void SetAudioSourceFactory(AudioSourceFactory factory);
TweenAudioTarget* AddAudioSource(engine::GameObject& object);

// Gives a new fade overlay object its screen-space textured quad (a GUI texture, as a colour target) showing
// the texture; an empty texture asks for an opaque black one of the screen's size. Set by the render layer.
using FadeOverlayBuilder =
    std::function<void(engine::GameObject& overlay, const engine::MessageArg& texture)>;
void SetFadeOverlayBuilder(FadeOverlayBuilder builder);
void BuildFadeOverlay(engine::GameObject& overlay, const engine::MessageArg& texture);
// Shows another texture on an existing overlay.
using FadeOverlayRetexturer =
    std::function<void(engine::GameObject& overlay, const engine::MessageArg& texture)>;
void SetFadeOverlayRetexturer(FadeOverlayRetexturer retexturer);
void RetextureFadeOverlay(engine::GameObject& overlay, const engine::MessageArg& texture);

// Debug line drawing of routes and lines; set by the render layer (the default draws nothing). Lines are
// drawn in the gizmo colour, which stays as it was last set (white at first), as the engine's does.
using LineSink = std::function<void(Vector3 from, Vector3 to, Color colour)>;
void SetLineSink(LineSink sink);
void SetGizmoColour(Color colour);
Color GizmoColour();
void DrawLine(Vector3 from, Vector3 to);
}  // namespace TweenTargets
