#include "tween/TweenTargets.h"

#include "platform/engine/GameObject.h"

namespace {
TweenTargets::AudioSourceFactory& Factory() {
    static TweenTargets::AudioSourceFactory factory;
    return factory;
}
TweenTargets::LineSink& Lines() {
    static TweenTargets::LineSink sink;
    return sink;
}
}  // namespace

namespace TweenTargets {

TweenColourTarget* FindColour(engine::GameObject& object) {
    TweenColourTarget* best = nullptr;
    for (const auto& ref : object.GetComponents<TweenColourTarget>()) {
        TweenColourTarget* target = ref.get();
        if (target && (!best || static_cast<int>(target->ColourKind()) < static_cast<int>(best->ColourKind()))) {
            best = target;
        }
    }
    return best;
}

TweenAudioTarget* FindAudio(engine::GameObject& object) { return object.GetComponent<TweenAudioTarget>().get(); }

TweenRigidBody* FindBody(engine::GameObject& object) { return object.GetComponent<TweenRigidBody>().get(); }

void SetAudioSourceFactory(AudioSourceFactory factory) { Factory() = std::move(factory); }

TweenAudioTarget* AddAudioSource(engine::GameObject& object) {
    auto& factory = Factory();
    return factory ? factory(object) : nullptr;
}

void SetLineSink(LineSink sink) { Lines() = std::move(sink); }

void DrawLine(Vector3 from, Vector3 to, Color colour) {
    if (auto& sink = Lines()) sink(from, to, colour);
}

}  // namespace TweenTargets
