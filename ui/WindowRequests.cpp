/*
 * Keeps each family's request rows in one map behind one mutex. Both lookups go through Find,
 * which holds the lock during the search and hands back a copy of the row.
 */
#include "ui/WindowRequests.h"

#include <map>
#include <mutex>
#include <string>

namespace window_table {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::map<std::string, std::vector<Request>, std::less<>>& Families() {
    static std::map<std::string, std::vector<Request>, std::less<>> families;
    return families;
}

template <typename Match>
std::optional<Request> Find(Match match) {
    std::lock_guard guard(Lock());
    // The map is ordered by family name, so of two matching rows the one from the alphabetically
    // first family wins.
    for (const auto& [family, rows] : Families())
        for (const Request& r : rows)
            if (match(r)) return r;
    return std::nullopt;
}

}  // namespace

void DeclareRequests(std::string_view family, std::vector<Request> rows) {
    std::lock_guard guard(Lock());
    Families()[std::string(family)] = std::move(rows);
}

std::optional<Request> RequestFor(int32_t kind) {
    return Find([kind](const Request& r) { return r.kind == kind; });
}

std::optional<Request> RequestWithPartner(int32_t kind) {
    // A partner of 0 means none, so asking for kind 0 finds nothing.
    return Find([kind](const Request& r) { return r.partner != 0 && r.partner == kind; });
}

}  // namespace window_table
