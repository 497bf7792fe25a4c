#pragma once
// Calls any request operation of the table with sample arguments made from its field list, so that
// tests and benchmarks can walk all of them.
#include <cstdint>
#include <string>

#include "protocol/RequestTable.h"

class GameSession;

namespace testsupport {

// The sample argument of field `index`: integers 1000 + index (u32: 0x80000000 + index), texts
// "t<index>". Lists get two entries.
int32_t SampleInt(size_t index);
uint32_t SampleUInt(size_t index);
std::string SampleText(size_t index);

// Calls the operation; false when the table row has no caller here (a new row).
bool CallRequest(GameSession& session, const RequestInfo& info);

}  // namespace testsupport
