/*
 * Merges the rows that families declare into one array indexed by window id, which the lookups
 * then read directly. DeclareWindows rebuilds that array from all families under the lock, while
 * Window and WindowByName read it without locking, so declarations belong before the first lookup
 * from another thread. Notice texts come from a separate fixed list.
 */
#include "ui/WindowTable.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"

namespace {

using window_table::Row;

struct Declared {
    std::mutex lock;
    std::map<std::string, std::vector<Row>, std::less<>> families;
    std::array<WindowInfo, window_ids::SlotCount> table{};
};

Declared& State() {
    static Declared state;
    return state;
}

const std::array<WindowInfo, window_ids::SlotCount>& Table() { return State().table; }

// Command texts of the open notices: "ow" and the id; the same short text for all but 13, 38 and 79.
const std::vector<std::string>& Commands() {
    static const std::vector<std::string> commands = [] {
        std::vector<std::string> c(window_ids::SlotCount);
        // Ids below 10 are padded: 7 gives "ow07" and 13 gives "ow13".
        for (int i = 0; i < window_ids::SlotCount; ++i) c[static_cast<size_t>(i)] = (i < 10 ? "ow0" : "ow") + std::to_string(i);
        c[79] = "mnt1";
        return c;
    }();
    return commands;
}

}  // namespace

namespace window_table {

void DeclareWindows(std::string_view family, std::vector<Row> rows) {
    Declared& state = State();
    std::lock_guard guard(state.lock);
    state.families[std::string(family)] = std::move(rows);
    std::array<WindowInfo, window_ids::SlotCount> table{};
    // Starting from an empty table lets rows a family no longer declares disappear. Families come
    // in name order, so on a clash the alphabetically first keeps the slot and the other is only
    // logged.
    for (const auto& [name, declared] : state.families)
        for (const Row& r : declared)
            if (r.id <= 0 || r.id >= window_ids::SlotCount)
                engine::Debug::LogError("window table: " + name + " declares window " + std::to_string(r.id) + ", which has no slot");
            else if (table[static_cast<size_t>(r.id)].id != 0)
                engine::Debug::LogError("window table: " + name + " declares window " + std::to_string(r.id) + ", which another family declared");
            else
                table[static_cast<size_t>(r.id)] = r;
    // A registration that runs again writes nothing: the table is read without the lock.
    for (size_t i = 0; i < table.size(); ++i)
        if (!(state.table[i] == table[i])) state.table[i] = table[i];
}

}  // namespace window_table

const WindowInfo& Window(int id) {
    static const WindowInfo none{};
    if (id <= 0 || id >= window_ids::SlotCount) return none;
    return Table()[static_cast<size_t>(id)];
}

const WindowInfo* WindowByName(std::string_view name) {
    // The scan runs in id order, so a shared name yields its lowest id.
    for (const WindowInfo& w : Table())
        if (w.id != 0 && w.name == name) return &w;
    return nullptr;
}

std::string_view NoticeCommand(int id) {
    if (id <= 0 || id >= window_ids::SlotCount) return {};
    return Commands()[static_cast<size_t>(id)];
}

std::string_view NoticeShortText(int id) {
    switch (id) {
        case 13: return "wia";
        case 38: return "act";
        case 79: return "mnt";
        default: return "win";
    }
}
