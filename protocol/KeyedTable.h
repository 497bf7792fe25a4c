#pragma once
// Keyed object table: keys and values are boxed values; a payload table is one with text keys.
// Enumeration follows insertion order (replacing a value keeps its place; a removal keeps the order
// of the rest), because several readers take "the first entry". Each table carries its own
// re-entrant monitor: hold it across a lookup sequence or a walk.
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/Value.h"

class KeyedTable {
public:
    using Entry = std::pair<Value, Value>;

    KeyedTable() = default;
    KeyedTable(const KeyedTable&) = delete;
    KeyedTable& operator=(const KeyedTable&) = delete;

    std::recursive_mutex& Monitor() const { return monitor_; }

    void Set(const Value& key, Value value);
    void Set(std::string_view key, Value value) { Set(Value::Text(std::string(key)), std::move(value)); }
    // Adds only when the key is absent; returns false (and changes nothing) when it is present.
    bool Add(const Value& key, Value value);

    Value Get(const Value& key) const;  // null when absent
    Value Get(std::string_view key) const { return Get(Value::Text(std::string(key))); }
    bool Contains(const Value& key) const;
    bool Contains(std::string_view key) const { return Contains(Value::Text(std::string(key))); }
    bool Remove(const Value& key);
    bool Remove(std::string_view key) { return Remove(Value::Text(std::string(key))); }
    void Clear();

    size_t Size() const;
    bool Empty() const { return Size() == 0; }
    std::vector<Entry> Entries() const;  // a copy, in order
    std::vector<Value> Keys() const;

    // Runs fn(key, value) for each entry in order, holding the monitor.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        std::lock_guard lock(monitor_);
        for (const auto& entry : entries_) fn(entry.first, entry.second);
    }

    int32_t GetInt32(std::string_view key, int32_t fallback = 0) const { return Get(key).AsInt32(fallback); }
    uint32_t GetUInt32(std::string_view key, uint32_t fallback = 0) const { return Get(key).AsUInt32(fallback); }
    std::string GetText(std::string_view key) const { return Get(key).AsText(); }

private:
    mutable std::recursive_mutex monitor_;
    std::vector<Entry> entries_;
    std::unordered_map<Value, size_t, ValueHash> index_;
};
