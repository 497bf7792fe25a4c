#pragma once
// Integer table: 32-bit signed integers under fixed key texts, insertion-ordered, own monitor.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IntegerTable {
public:
    using Entry = std::pair<std::string, int32_t>;

    IntegerTable() = default;
    IntegerTable(const IntegerTable&) = delete;
    IntegerTable& operator=(const IntegerTable&) = delete;

    std::recursive_mutex& Monitor() const { return monitor_; }

    void Set(std::string_view key, int32_t value);
    std::optional<int32_t> Find(std::string_view key) const;
    int32_t Get(std::string_view key, int32_t fallback = 0) const { return Find(key).value_or(fallback); }
    bool Contains(std::string_view key) const { return Find(key).has_value(); }
    bool Remove(std::string_view key);
    void Clear();
    size_t Size() const;
    std::vector<Entry> Entries() const;

private:
    mutable std::recursive_mutex monitor_;
    std::vector<Entry> entries_;  // few keys per table: a linear search beats hashing here
};
