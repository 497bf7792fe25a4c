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
bool Succeeded(const MessageEnvelope& e) { return static_cast<int32_t>(e.Data.AsValue().AsInteger()) == 100; }
bool Failed(const MessageEnvelope& e) { return !Succeeded(e); }
void OnConnectionLost(MainUiManager& manager, const MessageEnvelope& envelope) {
    if (WorldState::Hero) {
        if (manager.HudObject) manager.HudObject->SendMessage("Rebuild");  // the HUD bar collapses and locks again
        if (!manager.WindowExists(37)) {
            WorldState::FlowStage = 5;
            manager.RequestAccountRecheck();
        }
        return;
    }
    auto report = std::make_shared<MessageEnvelope>(envelope);
    report->Kind = 0x2000;
    if (WorldState::FlowStage == 0) {
        if (!manager.WindowExists(31)) manager.OnMessage(report);
    } else if (WorldState::FlowStage == 4) {
        manager.DestroyWindow(33, false);
        engine::Resources::UnloadUnusedAssets();
        manager.OnMessage(report);
    }
}
}  // namespace

void DeclareStartupRoutes() {
    using namespace queue_routes;
    Declare("startup", {
        {.kind = 0x0005, .step = 10, .window = 32, .method = "OnRoleRemoved", .when = Succeeded, .payload = Payload::Number},
        {.kind = 0x0006, .step = 10, .window = 33, .method = "OnCreated", .when = Succeeded, .payload = Payload::Number},
        {.kind = 0x0006, .step = 10, .window = 33, .method = "OnCreateFailed", .arg = Number, .when = Failed, .payload = Payload::Number},
        {.kind = 0x0007, .step = OwnStep, .window = 0, .method = "", .to = To::Hook, .hook = OnConnectionLost},
    });
    using namespace window_table;
    DeclareWindows("startup", {
        {31, "LoginMessageWindow", "", L::None, P::LoginRoot, {0, 0, -100}},
        {32, "RoleSelectPanel", "RoleSelectPanel", L::None, P::LoginRoot, {0, 0, -100}},
        {33, "CharacterCreatePanel", "CharacterCreatePanel", L::None, P::LoginRoot, {0, 0, -100}},
        {36, "ServerEntryWindow", "ServerListPanel", L::None, P::LoginRoot, {0, 0, -100}},
        {37, "InfoBanner", "InfoBanner", L::None, P::LoginRoot, {0, 0, -10}},
        {48, "ConnectionFailurePanel", "ConnectFailedPanel", L::None, P::LoginRoot, {0, 0, -200}},
        {49, "EntryWaitWindow", "", L::None, P::LoginRoot, {0, 0, -200}},
        {50, "WelcomeScreen", "", L::CurrentNoFlag, P::LoginRoot, {-123, 0, -200}, -1, false, false, 1, true, true, G::Current},
        {54, "LoginBaseWindow", "", L::None, P::LoginRoot, {0, 0, -40}},
        {window_ids::ReturnDialog, "ReturnDialog", "", L::None, P::LoginRoot, {0, 0, 0}},
    });
    DeclareRequests("startup", {
        {0x3100, 50, "ABWCIKO", NoLayout, 0, false, false, false, Carry::None, 0x3101, 'C', Special::ClearNewRole},
    });
}
