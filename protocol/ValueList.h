#pragma once
// Ordered list of boxed values with its own re-entrant monitor (lists of payload tables, of
// integers, of integer tables, the pending entries).
#include <mutex>
#include <vector>

#include "protocol/Value.h"

class ValueList {
public:
    ValueList() = default;
    ValueList(const ValueList&) = delete;
    ValueList& operator=(const ValueList&) = delete;

    std::recursive_mutex& Monitor() const { return monitor_; }

    void Add(Value value);
    Value At(size_t index) const;  // null past the end
    bool RemoveAt(size_t index);
    void Clear();
    size_t Size() const;
    bool Empty() const { return Size() == 0; }
    std::vector<Value> Items() const;  // a copy, in order

    template <class Fn>
    void ForEach(Fn&& fn) const {
        std::lock_guard lock(monitor_);
        for (const auto& item : items_) fn(item);
    }

private:
    mutable std::recursive_mutex monitor_;
    std::vector<Value> items_;
};
