// What the interface manager's queue hands the role windows: a removed role to the role list (32), the
// outcome of a creation to the creation panel (33). Code 100 is the server's success.
#include <cstdint>

#include "startup/StartupPanels.h"
#include "ui/QueueRoutes.h"

namespace {
bool Succeeded(const MessageEnvelope& e) { return static_cast<int32_t>(e.Data.AsValue().AsInteger()) == 100; }
bool Failed(const MessageEnvelope& e) { return !Succeeded(e); }
}  // namespace

void DeclareStartupRoutes() {
    using namespace queue_routes;
    Declare("startup", {
        {.kind = 0x0005, .step = 10, .window = 32, .method = "OnRoleRemoved", .when = Succeeded, .payload = Payload::Number},
        {.kind = 0x0006, .step = 10, .window = 33, .method = "OnCreated", .when = Succeeded, .payload = Payload::Number},
        {.kind = 0x0006, .step = 10, .window = 33, .method = "OnCreateFailed", .arg = Number, .when = Failed, .payload = Payload::Number},
    });
}
