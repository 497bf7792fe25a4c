#pragma once
// What a window family's windows need of the standard opener once a window is placed, before its first
// frame: the messages and requests of its start. A family declares its rows beside its code (with its
// queue routes); the opener runs the row of the window it opened, then the window's open notice.
#include <string_view>
#include <utility>
#include <vector>

#include "core/MessageEnvelope.h"
#include "platform/engine/MessageArg.h"

class MainUiManager;
namespace engine {
class GameObject;
}

namespace window_wiring {

using Wiring = void (*)(MainUiManager& manager, int id, engine::GameObject& window, const EnvelopeData& extra);

// The family's rows (window id, wiring), in place of what it declared before.
void Declare(std::string_view family, std::vector<std::pair<int, Wiring>> rows);
// The wiring of the window, or null.
Wiring For(int id);

// A request's payload as a by-name argument: texts, numbers and tables pass; anything else goes as none.
engine::MessageArg ArgOf(const EnvelopeData& data);

}  // namespace window_wiring
