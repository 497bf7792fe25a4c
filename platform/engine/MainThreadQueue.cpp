/*
 * Collects callables from any thread under a mutex and runs them in Drain, on whichever thread
 * calls it. Posting a named message only wraps the object lookup and the send in such a callable,
 * so both happen at drain time.
 */
#include "platform/engine/MainThreadQueue.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::PostSendMessage(std::string objectName, std::string method, std::string text) {
    Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        Ref<GameObject> target = GameObject::Find(objectName);
        if (!target) {
            Debug::LogWarning("SendMessage: no active object named '" + objectName + "' for " + method);
            return;
        }
        target->SendMessage(method, MessageArg(text), SendMessageOptions::RequireReceiver);
    });
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        // Taking the whole list and releasing the lock lets an item call Post itself without
        // deadlocking; what it adds waits for the next Drain.
        std::lock_guard lock(mutex_);
        work.swap(pending_);
    }
    for (auto& item : work) {
        try {
            item();
        } catch (...) {
            Debug::LogException("main-thread work", std::current_exception());
        }
    }
    return work.size();
}

}  // namespace engine
