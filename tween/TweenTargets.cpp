/*
 * Connects the tween code to rendering, audio and physics through callbacks installed at run time.
 * Each callback sits in a single static slot, so installing one replaces the previous one, and an
 * empty slot makes its call do nothing or return null. The component lookups first run the
 * installed resolver on the object and then search its components.
 */
#include "tween/TweenTargets.h"

#include "platform/engine/GameObject.h"

namespace {
// A static inside a function is built on first use, so a callback can be installed even during
// another file's static initialisation.
TweenTargets::AudioSourceFactory& Factory() {
    static TweenTargets::AudioSourceFactory factory;
    return factory;
}
TweenTargets::LineSink& Lines() {
    static TweenTargets::LineSink sink;
    return sink;
}

Color& GizmoColourValue() {
    static Color colour = Color::white();
    return colour;
}
TweenTargets::FadeOverlayBuilder& Builder() {
    static TweenTargets::FadeOverlayBuilder builder;
    return builder;
}
TweenTargets::FadeOverlayRetexturer& Retexturer() {
    static TweenTargets::FadeOverlayRetexturer retexturer;
    return retexturer;
}
TweenTargets::TargetResolver& Resolver() {
    static TweenTargets::TargetResolver resolver;
    return resolver;
}
// Runs again on every lookup, so a resolver must cope with seeing the same object repeatedly.
void Resolve(engine::GameObject& object) {
    if (auto& resolver = Resolver()) resolver(object);
}
}  // namespace

namespace TweenTargets {

void SetTargetResolver(TargetResolver resolver) {
    Resolver() = std::move(resolver);
}

void SetFadeOverlayBuilder(FadeOverlayBuilder builder) {
    Builder() = std::move(builder);
}
void BuildFadeOverlay(engine::GameObject& overlay, const engine::MessageArg& texture) {
    if (auto& builder = Builder()) builder(overlay, texture);
}
void SetFadeOverlayRetexturer(FadeOverlayRetexturer retexturer) {
    Retexturer() = std::move(retexturer);
}
void RetextureFadeOverlay(engine::GameObject& overlay, const engine::MessageArg& texture) {
    if (auto& retexturer = Retexturer()) retexturer(overlay, texture);
}

// The lowest ColourKind value wins and a tie keeps the earlier component: kinds 2, 1, 1 give the
// second. Targets without colours are passed over, and the result may be null.
TweenColourTarget* FindColour(engine::GameObject& object) {
    Resolve(object);
    TweenColourTarget* best = nullptr;
    for (const auto& ref : object.GetComponents<TweenColourTarget>()) {
        TweenColourTarget* target = ref.get();
        if (target && target->ColourCount() > 0 &&
            (!best || static_cast<int>(target->ColourKind()) < static_cast<int>(best->ColourKind()))) {
            best = target;
        }
    }
    return best;
}

TweenAudioTarget* FindAudio(engine::GameObject& object) {
    Resolve(object);
    for (const auto& ref : object.GetComponents<TweenAudioTarget>())
        if (TweenAudioTarget* target = ref.get(); target && target->Plays()) return target;
    return nullptr;
}

// A component that is itself an audio target is returned at once, without asking Plays().
// Otherwise its object is searched for the target that plays this very component.
TweenAudioTarget* AudioFor(engine::Component& component) {
    if (auto* target = dynamic_cast<TweenAudioTarget*>(&component)) return target;
    engine::GameObject* object = component.gameObject();
    if (!object) return nullptr;
    Resolve(*object);
    for (const auto& ref : object->GetComponents<TweenAudioTarget>())
        if (TweenAudioTarget* target = ref.get(); target && target->Plays() == &component) return target;
    return nullptr;
}

TweenRigidBody* FindBody(engine::GameObject& object) {
    Resolve(object);
    return object.GetComponent<TweenRigidBody>().get();
}

void SetAudioSourceFactory(AudioSourceFactory factory) {
    Factory() = std::move(factory);
}

// Returns null when no factory is installed, so the result must be checked.
TweenAudioTarget* AddAudioSource(engine::GameObject& object) {
    auto& factory = Factory();
    return factory ? factory(object) : nullptr;
}

void SetLineSink(LineSink sink) {
    Lines() = std::move(sink);
}

// Stays in force for all later lines until set again.
void SetGizmoColour(Color colour) { GizmoColourValue() = colour; }

Color GizmoColour() { return GizmoColourValue(); }

// The colour is read at the time of drawing, so SetGizmoColour has to come first. Without a sink
// the line is dropped.
void DrawLine(Vector3 from, Vector3 to) {
    if (auto& sink = Lines()) sink(from, to, GizmoColourValue());
}

}  // namespace TweenTargets
