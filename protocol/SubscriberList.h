#pragma once
// The subscribers of one event. The list is immutable once published: Add and Remove publish a new
// list, and a raise reads the list once, so a raise that overlaps a change runs the old or the new
// list whole. `owner` names a subscription; the same owner may subscribe more than once.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "protocol/AtomicShared.h"

template <class Argument>
class SubscriberList {
public:
    using Callback = std::function<void(const Argument&)>;

    constexpr SubscriberList() noexcept = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    void Add(const void* owner, Callback callback) {
        std::lock_guard lock(writers_);
        auto current = subscribers_.load();
        auto next = std::make_shared<List>(current ? *current : List{});
        next->push_back(Subscriber{owner, std::move(callback)});
        subscribers_.store(std::move(next));
    }

    // Drops the owner's last subscription.
    bool Remove(const void* owner) {
        std::lock_guard lock(writers_);
        auto current = subscribers_.load();
        if (!current) return false;
        for (size_t i = current->size(); i-- > 0;) {
            if ((*current)[i].owner != owner) continue;
            if (current->size() == 1) {
                subscribers_.store(nullptr);
            } else {
                auto next = std::make_shared<List>(*current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                subscribers_.store(std::move(next));
            }
            return true;
        }
        return false;
    }

    void Raise(const Argument& argument) const {
        auto list = subscribers_.load();
        if (!list) return;
        for (const auto& subscriber : *list) subscriber.callback(argument);
    }

    size_t Count() const {
        auto list = subscribers_.load();
        return list ? list->size() : 0;
    }

private:
    struct Subscriber {
        const void* owner;
        Callback callback;
    };
    using List = std::vector<Subscriber>;

    std::mutex writers_;  // serialises publishers only; raises never take it
    AtomicShared<const List> subscribers_;
};
