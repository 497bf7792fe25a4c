// What the interface manager's queue hands the pop family's windows: the chat window (12) the server's
// echoes of the player's own lines (0x1500-0x1504); the timed event list (45) its records, entries and
// countdowns (0x1600 before the HUD controller counts the unread ones, 0x1603 after it).
#include <string>

#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/pops/PopRoutes.h"

namespace {
// The chat window opens on a private line, with a text, or as it was, as its asker set.
void WireChat(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData& extra) {
    const std::string text = extra.AsValue().GetKind() == Value::Kind::Text ? extra.AsValue().AsText() : std::string();
    if (manager.ChatOpensPrivate) {
        manager.ChatOpensPrivate = false;
        window.SendMessage("OpenPrivateTo", text);
    } else if (manager.ChatOpensWithText) {
        manager.ChatOpensWithText = false;
        window.SendMessage("OpenWithText", text);
    } else {
        window.SendMessage("OpenDefault");
    }
}
}  // namespace

void DeclarePopRoutes() {
    using namespace queue_routes;
    Declare("pops", {
        {.kind = 0x1500, .step = 10, .window = 12, .method = "AddEchoChannel1", .arg = Data, .when = HasText},
        {.kind = 0x1501, .step = 10, .window = 12, .method = "AddEchoChannel4", .arg = Data, .when = HasText},
        {.kind = 0x1502, .step = 10, .window = 12, .method = "AddEchoChannel2", .arg = Data, .when = HasText},
        {.kind = 0x1503, .step = 10, .window = 12, .method = "AddEchoChannel3", .arg = Data, .when = HasText},
        {.kind = 0x1504, .step = 10, .window = 12, .method = "AddPrivateEcho", .arg = Data, .when = HasTable},
        {.kind = 0x1600, .step = 10, .window = 45, .method = "SetRecords", .arg = Data, .payload = Payload::List},
        {.kind = 0x1603, .step = 60, .window = 45, .method = "ApplyListData", .arg = Data, .payload = Payload::Table},
        {.kind = 0x1601, .step = 10, .window = 45, .method = "ApplyEntryData", .arg = Data, .payload = Payload::Table},
        {.kind = 0x1602, .step = 10, .window = 45, .method = "BuildRewardCells", .arg = Data},
        {.kind = 0x1604, .step = 10, .window = 45, .method = "ApplyCountdownData", .arg = Data, .payload = Payload::Table},
        {.kind = 0x1605, .step = 10, .window = 45, .method = "ShowData", .arg = Data},
    });
    window_wiring::Declare("pops", {{12, &WireChat}});
}
