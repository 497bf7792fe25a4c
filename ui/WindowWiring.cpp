/*
 * Stores each family's start functions by window id and finds them again for the opener. Declare
 * and For share one mutex, and For returns a plain function pointer, so the lock is no longer held
 * when the caller runs the wiring.
 */
#include "ui/WindowWiring.h"

#include <map>
#include <mutex>
#include <string>

#include "protocol/KeyedTable.h"
#include "protocol/Value.h"

namespace window_wiring {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
// Family -> its rows; a window has one family.
std::map<std::string, std::vector<std::pair<int, Wiring>>, std::less<>>& Families() {
    static std::map<std::string, std::vector<std::pair<int, Wiring>>, std::less<>> families;
    return families;
}

}  // namespace

void Declare(std::string_view family, std::vector<std::pair<int, Wiring>> rows) {
    std::lock_guard guard(Lock());
    // Replaces the family's whole list; rows are not merged with earlier ones.
    Families()[std::string(family)] = std::move(rows);
}

Wiring For(int id) {
    std::lock_guard guard(Lock());
    for (const auto& [family, rows] : Families())
        for (const auto& [window, wiring] : rows)
            if (window == id) return wiring;
    return nullptr;
}

engine::MessageArg ArgOf(const EnvelopeData& data) {
    const Value& v = data.AsValue();
    // The kind is tested first so that the matching accessor is used and the argument keeps its
    // type, with Int32 and UInt32 staying distinct.
    switch (v.GetKind()) {
        case Value::Kind::Text: return engine::MessageArg(v.AsText());
        case Value::Kind::Int32: return engine::MessageArg(v.AsInt32());
        case Value::Kind::UInt32: return engine::MessageArg(v.AsUInt32());
        case Value::Kind::Bool: return engine::MessageArg(v.AsBool());
        case Value::Kind::Table: return engine::MessageArg(v.AsTable());
        default: return {};
    }
}

}  // namespace window_wiring
