#pragma once

// Engine-internal: delivering a named method to one component.

#include <string_view>

#include "platform/engine/MessageTable.h"

namespace engine::detail {

// Runs the entry on the component (a coroutine entry starts a coroutine on it, remembered under its
// name); a failure is logged with where it happened and goes no further.
void Deliver(Component& component, const MessageTable::Entry& entry, const MessageArg& arg, std::string_view how);

}  // namespace engine::detail
