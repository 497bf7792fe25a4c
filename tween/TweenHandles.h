#pragma once

// Engine objects as argument tables hold them.
#include <memory>

#include "platform/engine/MessageArg.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
class Component;
}  // namespace engine

class TweenAudioClip;

using TweenObjectRef = engine::Ref<engine::GameObject>;
using TweenTransformRef = engine::Ref<engine::Transform>;
using TweenComponentRef = engine::Ref<engine::Component>;
using TweenAudioClipRef = std::shared_ptr<TweenAudioClip>;

// Any shared object carried as a callback payload (an envelope, a record); equal when it is the same object.
struct TweenSharedObject {
    const void* identity = nullptr;
    engine::MessageArg arg;

    template <class T>
    static TweenSharedObject Of(std::shared_ptr<T> object) {
        const void* id = object.get();
        return {id, engine::MessageArg(std::move(object))};
    }
    friend bool operator==(const TweenSharedObject& a, const TweenSharedObject& b) {
        return a.identity == b.identity;
    }
};
