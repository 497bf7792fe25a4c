#pragma once
// What a window family asks of the interface queue: for each kind, the windows of the family that take
// it, the method each is sent and with what. A family declares its routes beside its code (its layout
// registration calls Declare); the manager runs a kind's routes, its own step among them, in step order.
// The manager's own step of a kind has step OwnStep (a few kinds have a second, LateOwnStep); a family's
// route before it has a smaller step.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/MessageEnvelope.h"
#include "platform/engine/MessageArg.h"

class MainUiManager;

namespace queue_routes {

// Where the manager's own step of a kind stands among the families' routes.
constexpr int OwnStep = 50;
// Where the manager's second own step stands, for the kinds whose own work a family's route stands
// inside (it runs only when the first did not stop the kind).
constexpr int LateOwnStep = 60;

// What the kind's payload must be; another payload is logged and the kind goes no further.
enum class Payload : uint8_t { Any, Number, Table, IntTable, List };

enum class To : uint8_t {
    Window,     // SendMessage on the window, while it is shown
    Broadcast,  // BroadcastMessage on the window and its children, while it is shown
    Companion,  // SendMessage on the object that lives beside the window (MainUiManager::SetCompanion), while both are
    Notice,     // the window's open notice again (no method), while it is shown
    Hook,       // the family's own step (hook), while the window is shown (window 0: always)
};

// The argument a route sends; null sends none.
using ArgOf = engine::MessageArg (*)(const MessageEnvelope&);
// Whether the route runs for this envelope; null always.
using When = bool (*)(const MessageEnvelope&);
// A family's own step of a kind: what its windows' work needs beyond a method on one window.
using Hook = void (*)(MainUiManager&, const MessageEnvelope&);

struct Route {
    int32_t kind;
    int step;
    int window;
    const char* method;
    ArgOf arg = nullptr;
    When when = nullptr;
    To to = To::Window;
    Payload payload = Payload::Any;
    Hook hook = nullptr;  // To::Hook's step
};

// The family's routes, in place of what it declared before (a registration may run again).
void Declare(std::string_view family, std::vector<Route> routes);
// The routes of the kind from every family, in step order (equal steps in declaration order).
std::vector<Route> For(int32_t kind);

// Common arguments and conditions.
engine::MessageArg Data(const MessageEnvelope& e);       // the payload as it is (table, list, text, number)
engine::MessageArg Number(const MessageEnvelope& e);     // the payload as a 32-bit int
engine::MessageArg ItemPosition(const MessageEnvelope& e);  // the goods position of an integer table
int32_t ItemPositionOf(const MessageEnvelope& e);        // the same as a value (0 without a table)
bool HasTable(const MessageEnvelope& e);
bool HasIntTable(const MessageEnvelope& e);
bool HasText(const MessageEnvelope& e);                  // a text that is not empty

}  // namespace queue_routes
