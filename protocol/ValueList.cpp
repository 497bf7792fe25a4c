#include "protocol/ValueList.h"

void ValueList::Add(Value value) {
    std::lock_guard lock(monitor_);
    items_.push_back(std::move(value));
}

Value ValueList::At(size_t index) const {
    std::lock_guard lock(monitor_);
    return index < items_.size() ? items_[index] : Value();
}

bool ValueList::RemoveAt(size_t index) {
    std::lock_guard lock(monitor_);
    if (index >= items_.size()) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void ValueList::Clear() {
    std::lock_guard lock(monitor_);
    items_.clear();
}

size_t ValueList::Size() const {
    std::lock_guard lock(monitor_);
    return items_.size();
}

std::vector<Value> ValueList::Items() const {
    std::lock_guard lock(monitor_);
    return items_;
}
