/*
 * Gives each method name one small id shared by all tables, and keeps every table's entries sorted
 * by that id. MakeEntry registers the name and Insert places the entry, while a lookup by name
 * first turns it into an id without registering it.
 */
#include "platform/engine/MessageTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Names are registered when tables are built (main thread, first use of a class) and read by lookups.
std::unordered_map<std::string, int, NameHash, std::equal_to<>>& Names() {
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> names;
    return names;
}

}  // namespace

namespace detail {

void ThrowArgumentMismatch(std::string_view expected, const MessageArg& got) {
    throw std::invalid_argument("invalid cast: the method takes " + std::string(expected) + " but was given " +
                                got.Describe());
}

}  // namespace detail

int MessageTable::IdOf(std::string_view name) {
    auto& names = Names();
    auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
}

int MessageTable::Intern(std::string_view name) {
    auto& names = Names();
    auto it = names.find(name);
    if (it != names.end()) return it->second;
    // Names are never removed, so the current size is always an unused id: the first name gets 0,
    // the next 1.
    int id = static_cast<int>(names.size());
    names.emplace(std::string(name), id);
    return id;
}

MessageTable::Entry MessageTable::MakeEntry(std::string_view name, bool takesArgument, bool isCoroutine) {
    Entry e;
    e.id = Intern(name);
    e.name = std::string(name);
    e.takesArgument = takesArgument;
    e.isCoroutine = isCoroutine;
    return e;
}

void MessageTable::Insert(Entry entry) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), entry.id,
                               [](const Entry& e, int id) { return e.id < id; });
    // An equal id means the same name, so the new entry overwrites the old one and ids stay unique
    // within the table.
    if (it != entries_.end() && it->id == entry.id)
        *it = std::move(entry);
    else
        entries_.insert(it, std::move(entry));
}

// The result points into the entries vector, so a later Insert can invalidate it.
const MessageTable::Entry* MessageTable::Find(int nameId) const {
    if (nameId < 0) return nullptr;
    if (entries_.size() <= 8) {
        for (const Entry& e : entries_)
            if (e.id == nameId) return &e;
        return nullptr;
    }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), nameId,
                               [](const Entry& e, int id) { return e.id < id; });
    // lower_bound stops at the first id not below the one sought, so a search for 6 may land on 9;
    // the equality test turns that into null.
    return it != entries_.end() && it->id == nameId ? &*it : nullptr;
}

const MessageTable::Entry* MessageTable::Find(std::string_view name) const { return Find(IdOf(name)); }

}  // namespace engine
