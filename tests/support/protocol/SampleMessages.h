#pragma once
// One valid message body for every incoming opcode, each written field by field in the layout its
// handler reads, so that a frame of sample + next message proves the handler read exactly its fields.
#include <cstdint>
#include <span>
#include <string_view>

#include "tests/support/protocol/ServerFraming.h"

namespace testsupport {

struct SampleMessage {
    uint16_t opcode;
    Bytes (*build)();  // the message body: opcode, fields, end marker
};

// Every sample, in ascending opcode order.
std::span<const SampleMessage> SampleMessages();

// The sample of one opcode; an empty body when the table has none.
Bytes SampleFor(uint16_t opcode);

// Writes a message from a field layout: i = i32, u = u32, s = i16, b = u8, t = text, n = a count
// of 1 (the next [group] is written once). Integers count up from 1, texts are "t1", "t2", ...
Bytes LayoutMessage(uint16_t opcode, std::string_view layout);

}  // namespace testsupport
