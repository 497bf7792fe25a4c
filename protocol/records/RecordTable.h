#pragma once
// Keyed table of the protocol data. Entries enumerate in insertion order, because several readers
// take "the first entry" or walk a table in the order the server filled it. Storing under a present
// key replaces the value in place (the entry keeps its position); a removed key that is stored again
// goes to the end. The table has no lock of its own: the record or holder that owns it guards it with
// its monitor, and whoever reads, walks or changes it holds that monitor.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

template <class Key, class Value>
class RecordTable {
public:
    using Entry = std::pair<const Key, Value>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    RecordTable() = default;
    RecordTable(const RecordTable& other) {
        for (const auto& entry : other.entries_) Set(entry.first, entry.second);
    }
    RecordTable& operator=(const RecordTable& other) {
        if (this != &other) {
            RecordTable copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    RecordTable(RecordTable&&) noexcept = default;
    RecordTable& operator=(RecordTable&&) noexcept = default;

    // Stores value under key, replacing a present value.
    void Set(const Key& key, Value value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            found->second->second = std::move(value);
            return;
        }
        entries_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(entries_.end()));
    }

    // Stores value only when key is absent; returns whether it was stored.
    bool Add(const Key& key, Value value) {
        if (index_.count(key) != 0) return false;
        entries_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(entries_.end()));
        return true;
    }

    Value* Find(const Key& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    const Value* Find(const Key& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    // The stored value, or a default value (null for record references) when key is absent.
    Value Get(const Key& key) const {
        const Value* value = Find(key);
        return value ? *value : Value{};
    }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }

    bool Remove(const Key& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        entries_.erase(found->second);
        index_.erase(found);
        return true;
    }
    void Clear() {
        index_.clear();
        entries_.clear();
    }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const Entry* First() const { return entries_.empty() ? nullptr : &entries_.front(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::list<Entry> entries_;
    std::unordered_map<Key, iterator> index_;
};
