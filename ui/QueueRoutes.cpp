/*
 * Holds one process-wide list of routes grouped by family and answers which of them apply to a
 * message kind. Declare sets a family's whole group and For copies the matches out, both under the
 * same lock, so the caller runs its copy without holding it. The other functions read an
 * envelope's payload; those returning a MessageArg or a bool fit Route's arg and when pointers.
 */
#include "ui/QueueRoutes.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/Value.h"

namespace queue_routes {

namespace {

struct Family {
    std::string name;
    std::vector<Route> routes;
};

// Families in the order they first declared; declarations happen at start-up, reads on the main thread.
std::mutex& Lock() {
    // Built on the first call, so it is ready even for a Declare made during static
    // initialisation.
    static std::mutex lock;
    return lock;
}
std::vector<Family>& Families() {
    static std::vector<Family> families;
    return families;
}

}  // namespace

void Declare(std::string_view family, std::vector<Route> routes) {
    std::lock_guard guard(Lock());
    auto& families = Families();
    auto it = std::find_if(families.begin(), families.end(), [&](const Family& f) { return f.name == family; });
    if (it == families.end()) {
        families.push_back({std::string(family), std::move(routes)});
    } else {
        // Replacing in place keeps the family's rank in the list, which decides ties between equal
        // steps.
        it->routes = std::move(routes);
    }
}

std::vector<Route> For(int32_t kind) {
    std::vector<Route> out;
    {
        std::lock_guard guard(Lock());
        for (const Family& f : Families())
            for (const Route& r : f.routes)
                if (r.kind == kind) out.push_back(r);
    }
    // Stability keeps declaration order for ties: steps 60, 40a, 40b come out as 40a, 40b, 60.
    std::stable_sort(out.begin(), out.end(), [](const Route& a, const Route& b) { return a.step < b.step; });
    return out;
}

engine::MessageArg Data(const MessageEnvelope& e) {
    const Value& v = e.Data.AsValue();
    switch (v.GetKind()) {
        case Value::Kind::Table: return engine::MessageArg(v.AsTable());
        case Value::Kind::IntTable: return engine::MessageArg(v.AsIntTable());
        case Value::Kind::List: return engine::MessageArg(v.AsList());
        case Value::Kind::Text: return engine::MessageArg(v.AsText());
        case Value::Kind::Int32: return engine::MessageArg(v.AsInt32());
        case Value::Kind::UInt32: return engine::MessageArg(v.AsUInt32());
        default: return {};
    }
}

engine::MessageArg Number(const MessageEnvelope& e) { return static_cast<int32_t>(e.Data.AsValue().AsInteger()); }

int32_t ItemPositionOf(const MessageEnvelope& e) {
    auto table = e.Data.AsValue().AsIntTable();
    // The 0 for a missing table looks like a stored 0; HasIntTable tells them apart.
    return table ? table->Get(PayloadKey::ItemPosition) : 0;
}

engine::MessageArg ItemPosition(const MessageEnvelope& e) { return ItemPositionOf(e); }

bool HasTable(const MessageEnvelope& e) { return e.Data.AsValue().AsTable() != nullptr; }
bool HasIntTable(const MessageEnvelope& e) { return e.Data.AsValue().AsIntTable() != nullptr; }
bool HasText(const MessageEnvelope& e) {
    const Value& v = e.Data.AsValue();
    return v.GetKind() == Value::Kind::Text && !v.AsText().empty();
}

}  // namespace queue_routes
