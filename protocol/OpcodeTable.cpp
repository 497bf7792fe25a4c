/*
 * Builds the opcode rows into a compile-time array and finds them by binary search. The search
 * needs ascending opcodes, so the static_asserts stop the build when rows are duplicated, out of
 * order or wrong in number.
 */
#include "protocol/OpcodeTable.h"

#include <algorithm>

namespace {

constexpr OpcodeInfo kOpcodes[] = {
#define OPCODE(hex, kind, state, family, events) \
    OpcodeInfo{0x##hex, HandlerKind::kind, HandlerState::state, MessageFamily::family, events},
#include "protocol/OpcodeTable.def"
#undef OPCODE
};

constexpr bool StrictlyAscending() {
    for (size_t i = 1; i < std::size(kOpcodes); ++i) {
        if (kOpcodes[i].opcode <= kOpcodes[i - 1].opcode) return false;
    }
    return true;
}

static_assert(std::size(kOpcodes) == OpcodeTable::OpcodeCount, "every incoming opcode has one row");
static_assert(StrictlyAscending(), "opcode rows are listed once each, in ascending order");
static_assert(kOpcodes[0].opcode == 0x3001 && kOpcodes[std::size(kOpcodes) - 1].opcode == 0x3FFB);

}  // namespace

std::span<const OpcodeInfo> OpcodeTable::All() { return kOpcodes; }

const OpcodeInfo* OpcodeTable::Find(uint16_t opcode) {
    auto found = std::lower_bound(std::begin(kOpcodes), std::end(kOpcodes), opcode,
                                  [](const OpcodeInfo& info, uint16_t op) { return info.opcode < op; });
    // lower_bound stops at the first row not below the opcode, which can be a larger one: 0x3000
    // lands on 0x3001 and must give nullptr.
    return found != std::end(kOpcodes) && found->opcode == opcode ? &*found : nullptr;
}
