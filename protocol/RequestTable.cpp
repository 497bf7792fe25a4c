#include "protocol/RequestTable.h"

#include <array>

namespace {

using F = RequestField;

#define REQUEST_FIELDS_0()
#define REQUEST_FIELDS_1(a) F::a
#define REQUEST_FIELDS_2(a, b) F::a, F::b
#define REQUEST_FIELDS_3(a, b, c) F::a, F::b, F::c
#define REQUEST_FIELDS_4(a, b, c, d) F::a, F::b, F::c, F::d
#define REQUEST_FIELDS_5(a, b, c, d, e) F::a, F::b, F::c, F::d, F::e
#define REQUEST_FIELDS_6(a, b, c, d, e, f) F::a, F::b, F::c, F::d, F::e, F::f
#define REQUEST_FIELDS_7(a, b, c, d, e, f, g) F::a, F::b, F::c, F::d, F::e, F::f, F::g
#define REQUEST_FIELDS_8(a, b, c, d, e, f, g, h) F::a, F::b, F::c, F::d, F::e, F::f, F::g, F::h
#define REQUEST_FIELDS_9(a, b, c, d, e, f, g, h, i) F::a, F::b, F::c, F::d, F::e, F::f, F::g, F::h, F::i
#define REQUEST_FIELDS_10(a, b, c, d, e, f, g, h, i, j) \
    F::a, F::b, F::c, F::d, F::e, F::f, F::g, F::h, F::i, F::j

// One array of fields per row, named after its operation (0x3650 and 0x3F84 have two rows each,
// under different names).
#define REQUEST(hex, name, build, count, kinds, names) \
    constexpr std::array<RequestField, count> Fields##name{REQUEST_FIELDS_##count kinds};
#include "protocol/RequestTable.def"
#undef REQUEST

constexpr RequestInfo kRequests[] = {
#define REQUEST(hex, name, build, count, kinds, names) \
    RequestInfo{0x##hex, #name, RequestBuild::build, Fields##name, names},
#include "protocol/RequestTable.def"
#undef REQUEST
};

static_assert(std::size(kRequests) == RequestTable::OperationCount);

constexpr bool Ascending() {
    for (size_t i = 1; i < std::size(kRequests); ++i) {
        if (kRequests[i].opcode < kRequests[i - 1].opcode) return false;
    }
    return true;
}
static_assert(Ascending(), "request rows are listed by opcode");

}  // namespace

std::string_view RequestInfo::FieldName(size_t index) const {
    std::string_view rest = fieldNames;
    for (size_t i = 0;; ++i) {
        size_t space = rest.find(' ');
        std::string_view word = rest.substr(0, space);
        if (word.empty()) return {};
        if (i == index) return word;
        if (space == std::string_view::npos) return {};
        rest.remove_prefix(space + 1);
    }
}

std::span<const RequestInfo> RequestTable::All() { return kRequests; }

std::vector<const RequestInfo*> RequestTable::Find(uint16_t opcode) {
    std::vector<const RequestInfo*> found;
    for (const auto& info : kRequests) {
        if (info.opcode == opcode) found.push_back(&info);
    }
    return found;
}

const RequestInfo* RequestTable::FindOperation(std::string_view operation) {
    for (const auto& info : kRequests) {
        if (info.operation == operation) return &info;
    }
    return nullptr;
}

std::string_view RequestFieldName(RequestField field) {
    switch (field) {
        case RequestField::I32: return "i32";
        case RequestField::U32: return "u32";
        case RequestField::Text: return "text";
        case RequestField::Secret: return "text";
        case RequestField::Entries: return "entries";
        case RequestField::Ints: return "ints";
    }
    return "?";
}
