/*
 * Keeps a mutex-guarded list of named observers and delivers each posted notification to those
 * with an equal name. Post copies the matching callbacks under the lock and runs them after
 * releasing it, on the caller's thread. Registration changes made during a delivery therefore take
 * effect from the next Post.
 */
#include "platform/native/NotificationCenter.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"

namespace native {

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter center;
    return center;
}

// Tokens count up from 1 and are not handed out again after a removal, so an old token cannot hit
// a newer registration.
int NotificationCenter::AddObserver(std::string name, Observer observer) {
    std::lock_guard lock(mutex_);
    const int token = nextToken_++;
    entries_.push_back(Entry{token, std::move(name), std::move(observer)});
    return token;
}

// An unknown token changes nothing. A Post that has already copied the observer can still call it
// after this returns, so what it captures must outlive that delivery.
void NotificationCenter::RemoveObserver(int token) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
}

void NotificationCenter::Post(const Notification& notification) {
    std::vector<Observer> observers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : entries_)
            if (entry.name == notification.name) observers.push_back(entry.observer);
    }
    // Outside the lock, so that an observer may add or remove observers.
    for (const auto& observer : observers) {
        // One try per observer, so a throw ends that observer's call and not the loop.
        try {
            observer(notification);
        } catch (const std::exception& e) {
            base::log::Error("notification " + notification.name + ": an observer failed: " + e.what());
        } catch (...) {
            base::log::Error("notification " + notification.name + ": an observer failed");
        }
    }
}

size_t NotificationCenter::ObserverCount(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

}  // namespace native
