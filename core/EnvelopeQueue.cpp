/*
 * Passes envelopes from producers to one draining owner through a deque guarded by a mutex. Drain
 * takes the lock anew for each head through TryDequeue and runs the handler without it, so a
 * handler may call Enqueue on the same queue without deadlock.
 */
#include "core/EnvelopeQueue.h"

#include <exception>
#include <string>

#include "platform/engine/Debug.h"

void EnvelopeQueue::Enqueue(EnvelopePtr envelope) {
    if (!envelope) return;  // nothing to handle; a null head would end a drain early
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(envelope));
}

size_t EnvelopeQueue::Count() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

EnvelopePtr EnvelopeQueue::TryDequeue() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return nullptr;
    EnvelopePtr head = std::move(queue_.front());
    queue_.pop_front();
    return head;
}

void EnvelopeQueue::Clear() {
    // Declared outside the locked block so that it outlives the lock.
    std::deque<EnvelopePtr> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    // Payloads are released here, outside the lock.
}

size_t EnvelopeQueue::Drain(const Handler& handler, std::string_view owner) {
    size_t handled = 0;
    while (EnvelopePtr envelope = TryDequeue()) {
        // Counted before the handler runs, so an envelope whose handler throws is included in the
        // result.
        ++handled;
        try {
            handler(envelope);
        } catch (...) {
            engine::Debug::LogException(std::string(owner) + " kind " + KindText(envelope->Kind),
                                        std::current_exception());
        }
    }
    return handled;
}
