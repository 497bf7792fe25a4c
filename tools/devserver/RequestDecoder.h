#pragma once
// Decodes a request message (opcode and fields, as the client sent it) by the request table, for the
// local server's log and for tests. Secret fields are kept for tests but never printed.
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/RequestTable.h"
#include "tests/support/protocol/ServerFraming.h"

namespace devserver {

struct DecodedField {
    std::string name;  // the table's field name, or f1, f2, ...
    RequestField kind = RequestField::I32;
    int64_t number = 0;          // i32 and u32 fields, and the count of a list
    std::string text;            // text fields
    std::vector<int32_t> items;  // list fields, in order
};

struct DecodedRequest {
    uint16_t opcode = 0;
    std::string operation;  // empty for an opcode the table does not know
    bool exact = false;     // the fields used every byte of the message, and no more
    std::vector<DecodedField> fields;
    testsupport::Bytes raw;  // opcode and fields

    const DecodedField* Field(std::string_view name) const;
    int64_t Number(size_t index) const { return index < fields.size() ? fields[index].number : 0; }
    std::string Text(size_t index) const { return index < fields.size() ? fields[index].text : std::string(); }
    // One log line: "request 0x3200 SendMoveRequest cellY=4 cellX=3 clock=1200 ...".
    std::string Describe() const;
};

// Of an opcode's layouts, the first that reads the message exactly; otherwise the first.
DecodedRequest DecodeRequest(const testsupport::Bytes& message);

}  // namespace devserver
