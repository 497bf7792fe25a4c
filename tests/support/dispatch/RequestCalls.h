#pragma once
// Calls any request operation of the table with sample arguments made from its field list, so that
// tests and benchmarks can walk all of them.
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/RequestTable.h"

class GameSession;

namespace testsupport {

// The sample argument of field `index`: integers 1000 + index (u32: 0x80000000 + index), texts
// "t<index>". Lists get two entries.
int32_t SampleInt(size_t index);
uint32_t SampleUInt(size_t index);
std::string SampleText(size_t index);

// A call of the operation with the sample arguments; empty when the row has no caller here (a new
// row). Look it up once and call it many times.
using RequestCall = std::function<void(GameSession& session)>;
RequestCall RequestCaller(const RequestInfo& info);

// Calls the operation once; false when the row has no caller.
bool CallRequest(GameSession& session, const RequestInfo& info);

}  // namespace testsupport
