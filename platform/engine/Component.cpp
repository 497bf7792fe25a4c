/*
 * Implements the parts of Component and Behaviour that need the full GameObject, Transform and
 * Engine types, plus the delivery of a named message to one component. Lookups and message sends
 * are forwarded to the owning game object. Enabling goes through the current engine when there is
 * one. Deliver is where a message entry becomes either a plain call or a started coroutine.
 */
#include "platform/engine/Component.h"

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::goingAway() const {
    // The component's own alive() is tested first, so gameObject_ is not followed for a destroyed
    // component.
    if (!alive() || destroying_ || destroyPending_ || !gameObject_->alive() || gameObject_->destroying_) return true;
    // Destroy marks only the object it was given; the walk up is needed only while some wait.
    if (Engine* e = Engine::TryCurrent(); e && !e->destroysQueued()) return false;
    // Starts at the component's own object, so a pending destroy on that object counts as well as
    // one on a parent.
    for (const Transform* t = gameObject_->transform(); t; t = t->parentPointer())
        if (t->gameObject()->destroyPending_) return true;
    return false;
}

void Component::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    gameObject_->SendMessage(method, arg, options);
}
void Component::SendMessageUpwards(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    gameObject_->SendMessageUpwards(method, arg, options);
}
void Component::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) const {
    gameObject_->BroadcastMessage(method, arg, options);
}

void Behaviour::SetEnabled(bool enabled) {
    if (Engine* e = Engine::TryCurrent())
        e->SetEnabled(*this, enabled);
    else if (enabled_ != enabled) {
        // With no current engine only the flag changes, and no message is sent from here.
        enabled_ = enabled;
        Engine::StructureChanged();
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

namespace detail {

// Exceptions end here as log entries, so a throwing handler does not unwind into the sender. A
// failure inside a coroutine body does not reach this catch: its promise keeps the error and the
// scheduler logs it.
void Deliver(Component& component, const MessageTable::Entry& entry, const MessageArg& arg, std::string_view how) {
    try {
        if (entry.isCoroutine) {
            // Coroutines are owned by a MonoBehaviour, so the component has to be one to start the
            // entry.
            if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&component))
                behaviour->StartCoroutine(entry.name, arg);
        } else {
            entry.call(component, arg);
        }
    } catch (...) {
        Debug::LogException(std::string(how) + " " + entry.name + " of " + component.classInfo().name + " on '" +
                                component.name() + "'",
                            std::current_exception());
    }
}

}  // namespace detail
}  // namespace engine
