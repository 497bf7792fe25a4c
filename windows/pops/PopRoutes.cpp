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
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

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
    using namespace window_table;
    DeclareWindows("pops", {
        {12, "ChatWindow", "ChatWindow", L::CurrentHiding, P::Popups, {0, 0, -200}},
        {.id = 26, .name = "EffectPrefabPopup", .behaviour = "EffectPrefabPopup", .load = L::Overlay, .parent = P::UpperRoot, .position = {0, 270, -300}, .opener = O::Overlay, .destroy = D::Slot, .restacks = true},
        {.id = 27, .name = "PicturePopup", .behaviour = "PicturePopup", .load = L::Overlay, .parent = P::UpperRoot, .position = {200, 40.44f, -130}, .opener = O::Overlay, .destroy = D::Slot, .restacks = true},
        {.id = 28, .name = "NewItemPopup", .behaviour = "NewItemPopup", .load = L::Overlay, .parent = P::UpperRoot, .opener = O::Overlay, .destroy = D::Slot, .restacks = true},
        {.id = 29, .name = "TimedNoticeLabel", .behaviour = "TimedNoticeLabel", .load = L::Overlay, .parent = P::UpperRoot, .position = {0, -175, -140}, .opener = O::Overlay, .destroy = D::Slot, .restacks = true},
        {.id = 30, .name = "ToastLabel", .behaviour = "ToastLabel", .load = L::Overlay, .parent = P::UpperRoot, .position = {0, -224, -310}, .opener = O::Toast, .destroy = D::StackFront, .restacks = true},
        {.id = 45, .name = "TimedEventListWindow", .behaviour = "TimedEventListWindow", .load = L::Current, .parent = P::WindowRoot, .position = {0, 317, 0}, .guard = G::Flagged},
    });
    DeclareRequests("pops", {
        {0x0C00, 12, "ABWCIKO", NoLayout, 0, false, false, false, Carry::Data, 0, 0},
        // The frame as wide as the list's body (575 left the body standing 68 px past it on each side).
        {0x3900, 45, "ABWCGYFIKO", {0, 0, 770, 668, 62, -360, 267, 720, 593}, 0, false, false, false, Carry::None, 0x3901, 'C', Special::SlideFromLeft, 2},
    });
}
