#pragma once
// What every request operation sends, as data: its opcode, operation name, how it is built and its
// fields in wire order. The local peer decodes and logs requests with it; tests and benchmarks walk
// it. The list itself is protocol/RequestTable.def.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

enum class RequestField : uint8_t {
    I32,
    U32,
    Text,
    Secret,   // a text that is never logged
    Entries,  // i32 count, then three i32 per entry
    Ints,     // i32 count, then that many i32
};

enum class RequestBuild : uint8_t { Plain, Special, Timer };

struct RequestInfo {
    uint16_t opcode;
    std::string_view operation;
    RequestBuild build;
    std::span<const RequestField> fields;
    std::string_view fieldNames;  // space separated, or empty

    // The name of field `index`, or empty when the fields have no names.
    std::string_view FieldName(size_t index) const;
};

class RequestTable {
public:
    RequestTable() = delete;
    static constexpr size_t OperationCount = 152;

    static std::span<const RequestInfo> All();
    // Every operation of the opcode (two for 0x3650, 0x3690 and 0x3F84), in table order.
    static std::vector<const RequestInfo*> Find(uint16_t opcode);
    static const RequestInfo* FindOperation(std::string_view operation);
};

std::string_view RequestFieldName(RequestField field);  // "i32", "u32", "text", ...
