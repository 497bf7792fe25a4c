/*
 * Bridges the tween seams to engine components through adapter components placed on the same
 * object as the GUI texture, text, renderer, light, audio source or rigid body they drive. Install
 * hands TweenTargets the callbacks; its resolver then runs before the lookups and lets Attach
 * create or re-point the adapters, so a tween meets the object's present components. Adapters test
 * their engine::Ref before using it, so one that points at nothing reads neutral values and
 * ignores writes. Clips cross the seam wrapped in WrappedClip and are unwrapped again by
 * EngineClip.
 */
#include "tween/adapters/TweenPlatform.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/GUIText.h"
#include "platform/render/GUITexture.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "tween/TweenEngine.h"

namespace TweenPlatform {

namespace {

// Carries an engine clip through tween code that knows just the TweenAudioClip interface.
// EngineClip recognises this type to get the engine clip back. An empty wrapper counts as zero
// seconds long.
class WrappedClip final : public TweenAudioClip {
public:
    explicit WrappedClip(std::shared_ptr<engine::AudioClip> clip) : clip_(std::move(clip)) {}
    float Length() const override { return clip_ ? clip_->length() : 0.0f; }
    const std::shared_ptr<engine::AudioClip>& clip() const { return clip_; }

private:
    std::shared_ptr<engine::AudioClip> clip_;
};

// ---- Colours

// Drives the colour of one component of type T on the same object; reports no colours once the
// component is gone, so the lookup passes it over.
template <class T, TweenColourKind Kind>
class ColourAdapter : public TweenColourTarget {
public:
    TweenColourKind ColourKind() const override { return Kind; }
    // Public because Attach sets and clears it through a member pointer.
    engine::Ref<T> target;
};

class GuiTextureColour final : public ColourAdapter<engine::GUITexture, TweenColourKind::GuiTexture> {
public:
    int ColourCount() const override { return target ? 1 : 0; }
    Color GetColour(int, TweenNamedColour) const override {
        return target ? target->color : Color::clear();
    }
    void SetColour(int, TweenNamedColour, Color colour) override {
        if (target) target->color = colour;
    }
};

class GuiTextColour final : public ColourAdapter<engine::GUIText, TweenColourKind::GuiText> {
public:
    int ColourCount() const override { return target ? 1 : 0; }
    Color GetColour(int, TweenNamedColour) const override {
        // A GUI text's colour is kept in its material, so both reading and writing go through
        // material() instead of a field of the component.
        return target ? target->material()->color() : Color::clear();
    }
    void SetColour(int, TweenNamedColour, Color colour) override {
        if (target) target->material()->SetColor(colour);
    }
};

class RendererColour final : public ColourAdapter<engine::Renderer, TweenColourKind::Renderer> {
public:
    // Three shared materials report 3. None reports 1, which matches the single index MaterialAt
    // serves through material().
    int ColourCount() const override {
        if (!target) return 0;
        // A renderer without materials gets its own sprite material on first use.
        return std::max<int>(1, static_cast<int>(target->sharedMaterials().size()));
    }
    Color GetColour(int index, TweenNamedColour property) const override {
        const std::shared_ptr<engine::Material> material = MaterialAt(index);
        return material ? material->GetColor(MaterialProperty(property)) : Color::clear();
    }
    // An index without a material is ignored, so a tween may go on safely after the renderer's
    // material list has shrunk.
    void SetColour(int index, TweenNamedColour property, Color colour) override {
        if (const std::shared_ptr<engine::Material> material = MaterialAt(index))
            material->SetColor(MaterialProperty(property), colour);
    }

private:
    std::shared_ptr<engine::Material> MaterialAt(int index) const {
        // A null result becomes a clear colour in GetColour and no action in SetColour. With two
        // materials, indices 0 and 1 resolve while -1 and 2 give null.
        if (!target || index < 0) return nullptr;
        // The shared list is tested first so that an empty renderer takes the material() path, and
        // then just for index 0, the one index ColourCount reports for it.
        if (target->sharedMaterials().empty()) return index == 0 ? target->material() : nullptr;
        // The renderer's own copies, so a tween never recolours every user of a shared material.
        std::vector<std::shared_ptr<engine::Material>> materials = target->materials();
        return static_cast<size_t>(index) < materials.size() ? materials[static_cast<size_t>(index)] : nullptr;
    }
};

class LightColour final : public ColourAdapter<engine::Light, TweenColourKind::Light> {
public:
    int ColourCount() const override { return target ? 1 : 0; }
    Color GetColour(int, TweenNamedColour) const override {
        return target ? target->color : Color::clear();
    }
    void SetColour(int, TweenNamedColour, Color colour) override {
        if (target) target->color = colour;
    }
};

// ---- Sound

class AudioSourceAdapter final : public TweenAudioTarget {
public:
    float Volume() const override { return source ? source->volume() : 0.0f; }
    void SetVolume(float volume) override {
        if (source) source->SetVolume(volume);
    }
    // The fallback is 1, normal playing speed, whereas a missing source has volume 0.
    float Pitch() const override { return source ? source->pitch() : 1.0f; }
    void SetPitch(float pitch) override {
        if (source) source->SetPitch(pitch);
    }
    std::shared_ptr<TweenAudioClip> Clip() const override {
        if (!source || !source->clip()) return nullptr;
        // The same wrapper while the source keeps its clip.
        if (!clip_ || clip_->clip() != source->clip()) clip_ = std::make_shared<WrappedClip>(source->clip());
        return clip_;
    }
    // A null clip, or one that is not a WrappedClip, reaches the source as null and so clears its
    // clip. PlayOneShot differs: it skips such a clip.
    void SetClip(std::shared_ptr<TweenAudioClip> clip) override {
        if (!source) return;
        source->SetClip(TweenPlatform::EngineClip(clip));
    }
    void SetPlayOnAwake(bool play) override {
        if (source) source->SetPlayOnAwake(play);
    }
    void PlayOneShot(const std::shared_ptr<TweenAudioClip>& clip) override {
        if (!source) return;
        if (std::shared_ptr<engine::AudioClip> engineClip = TweenPlatform::EngineClip(clip))
            source->PlayOneShot(std::move(engineClip));
    }
    const engine::Component* Plays() const override { return source.get(); }

    engine::Ref<engine::AudioSource> source;

private:
    // Mutable because the const getter Clip refreshes it. When the source changes from one clip to
    // another, the engine clips no longer match and a new wrapper is made; holders of the old
    // wrapper still keep the old clip alive.
    mutable std::shared_ptr<WrappedClip> clip_;
};

// ---- Physics

class BodyAdapter final : public TweenRigidBody {
public:
    void MovePosition(Vector3 worldPosition) override {
        if (body) body->MovePosition(worldPosition);
    }
    void MoveRotation(Quaternion worldRotation) override {
        if (body) body->MoveRotation(worldRotation);
    }
    engine::Ref<engine::Rigidbody> body;
};

// Points the object's adapter of type A at its first component of type T, adding the adapter the
// first time. Without such a component an existing adapter is left pointing at nothing.
template <class A, class T>
void Attach(engine::GameObject& object, engine::Ref<T> A::*field) {
    engine::Ref<T> wrapped = object.GetComponent<T>();
    engine::Ref<A> adapter = object.GetComponent<A>();
    if (!wrapped) {
        // The adapter is emptied, not removed, so it can be reused if the object gains such a
        // component again.
        if (adapter) (adapter.get()->*field).reset();
        return;
    }
    if (!adapter) adapter = object.AddComponent<A>();
    // Assigned on each resolve and not just after creation, so an adapter follows along when the
    // object's first component of type T has been replaced.
    if (adapter) adapter.get()->*field = wrapped;
}

void Resolve(engine::GameObject& object) {
    // The template arguments are spelled out because target belongs to the ColourAdapter base: the
    // member pointer has the base's type, which converts to the parameter type but would not let A
    // be deduced as the derived adapter.
    Attach<GuiTextureColour, engine::GUITexture>(object, &GuiTextureColour::target);
    Attach<GuiTextColour, engine::GUIText>(object, &GuiTextColour::target);
    Attach<RendererColour, engine::Renderer>(object, &RendererColour::target);
    Attach<LightColour, engine::Light>(object, &LightColour::target);
    Attach<AudioSourceAdapter, engine::AudioSource>(object, &AudioSourceAdapter::source);
    Attach<BodyAdapter, engine::Rigidbody>(object, &BodyAdapter::body);
}

// Returns the adapter, not the new source. FindAudio runs the resolver first, which wraps the
// source just added, so this depends on Resolve being installed.
TweenAudioTarget* AddAudioSource(engine::GameObject& object) {
    if (!object.AddComponent<engine::AudioSource>()) return nullptr;
    return TweenTargets::FindAudio(object);
}

// ---- Fade overlay

// The texture a message argument carries, whichever texture type it was boxed as.
std::shared_ptr<engine::Texture> TextureOf(const engine::MessageArg& arg) {
    if (auto t = arg.GetObject<engine::Texture>()) return t;
    if (auto t = arg.GetObject<engine::Texture2D>()) return t;
    if (auto t = arg.GetObject<engine::RenderTexture>()) return t;
    return nullptr;
}

std::shared_ptr<engine::Texture> BlackScreenTexture() { return TweenEngine::MakeScreenTexture(Color(0, 0, 0, 1)); }

void BuildOverlay(engine::GameObject& overlay, const engine::MessageArg& texture) {
    std::shared_ptr<engine::Texture> shown = TextureOf(texture);
    // An argument of none is a plain request for black and stays silent; a value that is present
    // but holds no texture is logged before black is used.
    if (!shown && !texture.isNone())
        engine::Debug::LogWarning("fade overlay: " + texture.Describe() + " is no texture; showing black");
    if (!shown) shown = BlackScreenTexture();
    engine::Ref<engine::GUITexture> quad = overlay.AddComponent<engine::GUITexture>();
    quad->texture = std::move(shown);
    // A GUI texture's rectangle starts at its position; the overlay sits at the screen's centre, so it
    // reaches back half a screen to cover all of it.
    const float width = static_cast<float>(engine::RenderSystem::ScreenWidth());
    const float height = static_cast<float>(engine::RenderSystem::ScreenHeight());
    // On an 800 by 600 screen this is {-400, -300, 0, 0}. It is worked out once, from the screen
    // size at the time of building.
    quad->pixelInset = {-width / 2.0f, -height / 2.0f, 0.0f, 0.0f};
}

// Unlike BuildOverlay, this never falls back to black: without a usable texture, even for an
// argument of none, the overlay keeps what it shows. An object without a GUI texture is left
// alone.
void RetextureOverlay(engine::GameObject& overlay, const engine::MessageArg& texture) {
    engine::Ref<engine::GUITexture> quad = overlay.GetComponent<engine::GUITexture>();
    if (!quad) return;
    std::shared_ptr<engine::Texture> shown = TextureOf(texture);
    if (!shown) {
        engine::Debug::LogWarning("fade overlay: " + texture.Describe() + " is no texture; texture kept");
        return;
    }
    quad->texture = std::move(shown);
}

}  // namespace

void Install() {
    TweenTargets::SetTargetResolver(Resolve);
    TweenTargets::SetAudioSourceFactory(AddAudioSource);
    TweenTargets::SetFadeOverlayBuilder(BuildOverlay);
    TweenTargets::SetFadeOverlayRetexturer(RetextureOverlay);
    // Gizmo lines: a player build draws none, like the engine's debug lines.
    TweenTargets::SetLineSink([](Vector3 from, Vector3 to, Color colour) { engine::Debug::DrawLine(from, to, colour); });
}

// Clears just the callbacks. Adapters already added stay on their objects.
void Uninstall() {
    TweenTargets::SetTargetResolver(nullptr);
    TweenTargets::SetAudioSourceFactory(nullptr);
    TweenTargets::SetFadeOverlayBuilder(nullptr);
    TweenTargets::SetFadeOverlayRetexturer(nullptr);
    TweenTargets::SetLineSink(nullptr);
}

std::shared_ptr<TweenAudioClip> Clip(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return nullptr;
    return std::make_shared<WrappedClip>(std::move(clip));
}

// A dynamic_cast of a null pointer gives null, so a null clip and a foreign TweenAudioClip both
// end in the null return.
std::shared_ptr<engine::AudioClip> EngineClip(const std::shared_ptr<TweenAudioClip>& clip) {
    if (const auto* ours = dynamic_cast<const WrappedClip*>(clip.get())) return ours->clip();
    return nullptr;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view MaterialProperty(TweenNamedColour colour) {
    switch (colour) {
        case TweenNamedColour::Colour: return "_Color";
        case TweenNamedColour::SpecularColour: return "_SpecColor";
        case TweenNamedColour::EmissionColour: return "_Emission";
        case TweenNamedColour::ReflectColour: return "_ReflectColor";
    }
    // Reached for a value outside the four cases, which then drives the main colour.
    return "_Color";
}

}  // namespace TweenPlatform
