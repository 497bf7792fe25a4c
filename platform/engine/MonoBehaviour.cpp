/*
 * Forwards a script's timed calls and coroutines to the current engine, passing itself as their
 * owner. Method names are turned into ids through MessageTable, and an unknown name makes
 * cancelling or stopping do nothing. Both ways of starting a coroutine require a live, active
 * owner, and a refused start yields an empty handle.
 */
#include "platform/engine/MonoBehaviour.h"

#include <string>

#include "platform/engine/ClassInfo.h"
#include "platform/engine/CoroutineScheduler.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

MonoBehaviour::MonoBehaviour() { isScript_ = true; }
MonoBehaviour::~MonoBehaviour() = default;

void MonoBehaviour::Invoke(std::string_view method, float delaySeconds) {
    Engine::Current().AddInvoke(*this, method, delaySeconds, -1.0);
}

void MonoBehaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatRateSeconds) {
    // A rate of zero or less is passed as 0, which keeps it distinct from the -1.0 that Invoke
    // passes for a call without a repeat rate.
    Engine::Current().AddInvoke(*this, method, delaySeconds, repeatRateSeconds > 0.0f ? repeatRateSeconds : 0.0);
}

void MonoBehaviour::CancelInvoke() { Engine::Current().CancelInvokes(*this, -1); }

void MonoBehaviour::CancelInvoke(std::string_view method) {
    int id = MessageTable::IdOf(method);
    // An unknown name gives -1, the same value CancelInvoke() passes to cover every method, so
    // passing it on would cancel everything.
    if (id >= 0) Engine::Current().CancelInvokes(*this, id);
}

bool MonoBehaviour::IsInvoking() const { return Engine::Current().HasInvoke(*this, -1); }

bool MonoBehaviour::IsInvoking(std::string_view method) const {
    int id = MessageTable::IdOf(method);
    return id >= 0 && Engine::Current().HasInvoke(*this, id);
}

CoroutineHandle MonoBehaviour::StartCoroutine(Coroutine routine) {
    if (!routine) return {};
    // The order matters: gameObject() is dereferenced only once alive() and destroying_ have been
    // checked.
    if (!alive() || destroying_ || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
        return {};
    }
    // A routine passed as an object has no method id, so -1 goes in its place; the overload by
    // name passes the real id.
    return Engine::Current().coroutines().Start(*this, std::move(routine), -1);
}

CoroutineHandle MonoBehaviour::StartCoroutine(std::string_view method, const MessageArg& arg) {
    int id = MessageTable::IdOf(method);
    const auto* entry = id >= 0 ? classInfo().messages.Find(id) : nullptr;
    // An ordinary method registered under this name is refused too, since its entry has no start
    // function to call.
    if (!entry || !entry->isCoroutine) {
        Debug::LogError("Coroutine '" + std::string(method) + "' couldn't be started: " + classInfo().name +
                        " has no such coroutine");
        return {};
    }
    if (!alive() || destroying_ || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
        return {};
    }
    Coroutine routine;
    try {
        // Converting the argument can throw, for example when text is given to a coroutine that
        // takes an int. The error is logged here and the caller gets an empty handle.
        routine = entry->start(*this, arg);
    } catch (...) {
        Debug::LogException("StartCoroutine " + entry->name + " of " + classInfo().name, std::current_exception());
        return {};
    }
    return Engine::Current().coroutines().Start(*this, std::move(routine), id);
}

void MonoBehaviour::StopCoroutine(std::string_view method) {
    int id = MessageTable::IdOf(method);
    if (id >= 0) Engine::Current().coroutines().StopNamed(*this, id);
}

void MonoBehaviour::StopCoroutine(const CoroutineHandle& routine) {
    // A handle without state, or one whose coroutine belongs to another behaviour, is ignored.
    if (auto& state = routine.state(); state && state->owner == this) Engine::Current().coroutines().Stop(*state);
}

void MonoBehaviour::StopAllCoroutines() { Engine::Current().coroutines().StopAll(*this); }

size_t MonoBehaviour::runningCoroutineCount() const { return coroutines_.size(); }

}  // namespace engine
