// What the interface manager's queue hands the role windows: a removed role to the role list (32), the
// outcome of a creation to the creation panel (33). Code 100 is the server's success. A lost connection
// (0x0007) on the map puts the account check up unless the banner (37) stands; before the map it reports
// to the log-in flow, unless its message window (31) already shows, or closes the creation panel (33).
#include <cstdint>
#include <memory>

#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "startup/StartupPanels.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
// The payload integer is cut to 32 bits before it is compared with 100.
bool Succeeded(const MessageEnvelope& e) { return static_cast<int32_t>(e.Data.AsValue().AsInteger()) == 100; }
// The exact complement of Succeeded, so every 0x0006 message matches one of its two routes below
// and never both.
bool Failed(const MessageEnvelope& e) { return !Succeeded(e); }
// WorldState::Hero decides which half runs: with a hero the function returns inside the first
// block, and without one FlowStage chooses what happens to the report.
void OnConnectionLost(MainUiManager& manager, const MessageEnvelope& envelope) {
    if (WorldState::Hero) {
        if (manager.HudObject) manager.HudObject->SendMessage("Rebuild");  // the HUD bar collapses and locks again
        if (!manager.WindowExists(37)) {
            // Stage and recheck change together, and only while window 37 is absent; with the
            // banner up, FlowStage keeps its value.
            WorldState::FlowStage = 5;
            manager.RequestAccountRecheck();
        }
        return;
    }
    // The envelope arrives as a const reference, so its kind is rewritten on a copy. The log-in
    // flow gets the same data under 0x2000 while the received message stays 0x0007.
    auto report = std::make_shared<MessageEnvelope>(envelope);
    report->Kind = 0x2000;
    // Only stages 0 and 4 pass the report on. At stage 2, for example, neither branch matches and
    // the message ends here.
    if (WorldState::FlowStage == 0) {
        if (!manager.WindowExists(31)) manager.OnMessage(report);
    } else if (WorldState::FlowStage == 4) {
        // The creation panel goes before the unload, because assets it still holds would not count
        // as unused. The report follows last, once the panel has been told to go.
        manager.DestroyWindow(33, false);
        engine::Resources::UnloadUnusedAssets();
        manager.OnMessage(report);
    }
}
}  // namespace

// Fills three tables under the one owner name "startup". The window numbers in the routes and the
// request must agree with the ids in the window rows.
void DeclareStartupRoutes() {
    using namespace queue_routes;
    // Kind 0x0006 has two rows told apart by their predicates: payload 100 reaches OnCreated,
    // while 101 reaches OnCreateFailed, which also takes the number as its argument. The 0x0007
    // row names no window or method because its hook does the work.
    Declare("startup", {
        {.kind = 0x0005, .step = 10, .window = 32, .method = "OnRoleRemoved", .when = Succeeded, .payload = Payload::Number},
        {.kind = 0x0006, .step = 10, .window = 33, .method = "OnCreated", .when = Succeeded, .payload = Payload::Number},
        {.kind = 0x0006, .step = 10, .window = 33, .method = "OnCreateFailed", .arg = Number, .when = Failed, .payload = Payload::Number},
        {.kind = 0x0007, .step = OwnStep, .window = 0, .method = "", .to = To::Hook, .hook = OnConnectionLost},
    });
    using namespace window_table;
    // The name and behaviour texts are separate and may differ: row 36 is "ServerEntryWindow" but
    // runs ServerListPanel, and row 48 runs ConnectFailedPanel. Rows 31, 49, 50, 54 and the return
    // dialog name no behaviour. Row 50 is the only one with a guard and without a dialog opener.
    DeclareWindows("startup", {
        {.id = 31, .name = "LoginMessageWindow", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -100}, .opener = O::Dialog, .destroy = D::Slot},
        {.id = 32, .name = "RoleSelectPanel", .behaviour = "RoleSelectPanel", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -100}, .opener = O::Dialog, .destroy = D::Slot, .destroyMessage = "ReleaseFonts"},
        {.id = 33, .name = "CharacterCreatePanel", .behaviour = "CharacterCreatePanel", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -100}, .opener = O::Dialog, .destroy = D::Slot},
        {.id = 36, .name = "ServerEntryWindow", .behaviour = "ServerListPanel", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -100}, .opener = O::Dialog, .destroy = D::Slot, .indicatorHome = true},
        {.id = 37, .name = "InfoBanner", .behaviour = "InfoBanner", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -10}, .opener = O::Dialog, .destroy = D::Slot, .destroyMessage = "Release"},
        {.id = 48, .name = "ConnectionFailurePanel", .behaviour = "ConnectFailedPanel", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -200}, .opener = O::Dialog, .destroy = D::Slot},
        {.id = 49, .name = "EntryWaitWindow", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -200}, .opener = O::Dialog, .destroy = D::Slot, .destroyMessage = "Release"},
        {.id = 50, .name = "WelcomeScreen", .load = L::CurrentNoFlag, .parent = P::LoginRoot, .position = {-123, 0, -200}, .guard = G::Current},
        {.id = 54, .name = "LoginBaseWindow", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, -40}, .opener = O::Dialog, .destroy = D::Slot},
        {.id = window_ids::ReturnDialog, .name = "ReturnDialog", .load = L::None, .parent = P::LoginRoot, .position = {0, 0, 0}, .opener = O::Dialog},
    });
    // Ties request 0x3100 to window 50, the row above that has no opener of its own.
    DeclareRequests("startup", {
        {0x3100, 50, "ABWCIKO", NoLayout, 0, false, false, false, Carry::None, 0x3101, 'C', Special::ClearNewRole},
    });
}
