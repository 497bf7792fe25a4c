/*
 * Keeps text-keyed integers in a plain vector searched from the front. Keys stay unique because
 * Set looks for a match before it appends. The monitor is re-entrant, so a caller holding
 * Monitor() can make several of these calls as one step.
 */
#include "protocol/IntegerTable.h"

#include <algorithm>

void IntegerTable::Set(std::string_view key, int32_t value) {
    std::lock_guard lock(monitor_);
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries_.emplace_back(std::string(key), value);
}

std::optional<int32_t> IntegerTable::Find(std::string_view key) const {
    std::lock_guard lock(monitor_);
    for (const auto& entry : entries_) {
        if (entry.first == key) return entry.second;
    }
    return std::nullopt;
}

bool IntegerTable::Remove(std::string_view key) {
    std::lock_guard lock(monitor_);
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

void IntegerTable::Clear() {
    std::lock_guard lock(monitor_);
    entries_.clear();
}

size_t IntegerTable::Size() const {
    std::lock_guard lock(monitor_);
    return entries_.size();
}

// Returns a copy, so the caller can walk it after the lock is released while other threads change
// the table.
std::vector<IntegerTable::Entry> IntegerTable::Entries() const {
    std::lock_guard lock(monitor_);
    return entries_;
}
