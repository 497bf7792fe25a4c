#pragma once
// A first-in first-out queue of envelopes, locked on itself. Producers append from any thread; the
// owner drains it once per frame on the main thread. The lock is held only to append, count, take the
// head or clear, never while an envelope is handled.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "core/MessageEnvelope.h"

class EnvelopeQueue {
public:
    using Handler = std::function<void(const EnvelopePtr&)>;

    void Enqueue(EnvelopePtr envelope);
    size_t Count() const;
    // Removes and returns the head; nullptr when the queue is empty.
    EnvelopePtr TryDequeue();
    void Clear();

    // Handles every queued envelope, oldest first, including those appended while it runs. The head is
    // removed before it is handled, so a failing handler never blocks the queue; a handler's exception
    // is logged (with `owner` and the kind) and the drain goes on. Returns the number handled.
    size_t Drain(const Handler& handler, std::string_view owner);

private:
    mutable std::mutex mutex_;
    std::deque<EnvelopePtr> queue_;
};
