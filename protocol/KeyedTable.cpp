/*
 * Pairs a vector, which holds the entries in order, with a hash index from key to vector position.
 * Both change together under the monitor, and each index slot must equal the position of its key's
 * entry.
 */
#include "protocol/KeyedTable.h"

void KeyedTable::Set(const Value& key, Value value) {
    std::lock_guard lock(monitor_);
    auto found = index_.find(key);
    if (found != index_.end()) {
        entries_[found->second].second = std::move(value);
        return;
    }
    // The size before the append is the position the new entry is about to get, so the index is
    // written first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

bool KeyedTable::Add(const Value& key, Value value) {
    std::lock_guard lock(monitor_);
    if (index_.count(key) != 0) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
}

Value KeyedTable::Get(const Value& key) const {
    std::lock_guard lock(monitor_);
    auto found = index_.find(key);
    return found == index_.end() ? Value() : entries_[found->second].second;
}

bool KeyedTable::Contains(const Value& key) const {
    std::lock_guard lock(monitor_);
    return index_.count(key) != 0;
}

bool KeyedTable::Remove(const Value& key) {
    std::lock_guard lock(monitor_);
    auto found = index_.find(key);
    if (found == index_.end()) return false;
    // Copied out because erasing from the index invalidates the iterator.
    size_t at = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Later entries moved down one place, so their slots must follow: removing position 1 of four
    // turns slots 2 and 3 into 1 and 2.
    for (auto& slot : index_) {
        if (slot.second > at) --slot.second;
    }
    return true;
}

void KeyedTable::Clear() {
    std::lock_guard lock(monitor_);
    entries_.clear();
    index_.clear();
}

size_t KeyedTable::Size() const {
    std::lock_guard lock(monitor_);
    return entries_.size();
}

std::vector<KeyedTable::Entry> KeyedTable::Entries() const {
    std::lock_guard lock(monitor_);
    return entries_;
}

std::vector<Value> KeyedTable::Keys() const {
    std::lock_guard lock(monitor_);
    std::vector<Value> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}
