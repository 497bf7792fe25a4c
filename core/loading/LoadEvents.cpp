/*
 * Subscribers sit in a list that Add and Remove copy, change and store whole under a lock, while
 * Raise walks the list it loaded without taking that lock. A callback may thus subscribe or
 * unsubscribe during a raise; the next raise sees the change.
 */
#include "core/loading/LoadEvents.h"

#include <algorithm>

void LoadEvent::Add(const void* owner, Callback callback) {
    std::lock_guard lock(writers_);
    auto current = subscribers_.load();
    auto next = std::make_shared<List>(current ? *current : List{});
    next->push_back({owner, std::move(callback)});
    subscribers_.store(std::move(next));
}

bool LoadEvent::Remove(const void* owner) {
    std::lock_guard lock(writers_);
    auto current = subscribers_.load();
    if (!current) return false;
    auto found = std::find_if(current->rbegin(), current->rend(), [owner](const Subscriber& s) { return s.owner == owner; });
    if (found == current->rend()) return false;
    auto next = std::make_shared<List>(*current);
    // The distance to rend is the forward index plus one: a match at index 1 of 3 gives 2, so
    // element 1 goes.
    next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
    subscribers_.store(std::move(next));
    return true;
}

void LoadEvent::Raise(const EnvelopeData& argument) const {
    auto list = subscribers_.load();
    if (!list) return;
    for (const auto& subscriber : *list) subscriber.callback(argument);
}

size_t LoadEvent::SubscriberCount() const {
    auto list = subscribers_.load();
    return list ? list->size() : 0;
}
