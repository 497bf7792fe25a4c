// What the interface manager's queue hands the player family's windows: the player list (2) builds its
// rows again (0x0200); the group panel (10) holds the group tabs, and each tab hears only its own names
// (0x0600-0x0603, after the manager recoloured the hero's name for 0x0603).
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/players/PlayerLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
engine::MessageArg GroupName(const MessageEnvelope&) {
    auto player = session_view::Player();
    return player ? player->GroupName.Get() : std::string();
}
// The player list asks for its rows; a player with a group starts the group panel on the group's own
// view. Both take the waiting overlay away.
void WirePlayerList(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData&) {
    if (manager.WaitingOverlay) manager.WaitingOverlay->SetActive(false);
    if (auto session = session_view::Session()) session->SendMainPanelQuery();
    window.SendMessage("Rebuild");
}
void WireGroupPanel(MainUiManager& manager, int, engine::GameObject& window, const EnvelopeData&) {
    if (manager.WaitingOverlay) manager.WaitingOverlay->SetActive(false);
    auto session = session_view::Session();
    if (session && session->Player.Get() && !session->Player.Get()->GroupName.Get().empty()) window.SendMessage("SetState");
}
}  // namespace

void DeclarePlayerRoutes() {
    using namespace queue_routes;
    Declare("players", {
        {.kind = 0x0200, .step = 10, .window = 2, .method = "ClearRows"},
        {.kind = 0x0200, .step = 11, .window = 2, .method = "Rebuild"},
        {.kind = 0x0600, .step = 60, .window = 10, .method = "OpenGroupList", .to = To::Broadcast},
        {.kind = 0x0601, .step = 60, .window = 10, .method = "RefreshGroup", .arg = GroupName, .to = To::Broadcast},
        {.kind = 0x0602, .step = 60, .window = 10, .method = "RebuildMembers", .arg = GroupName, .to = To::Broadcast},
        {.kind = 0x0602, .step = 61, .window = 10, .method = "OpenApplicants", .arg = GroupName, .to = To::Broadcast},
        {.kind = 0x0603, .step = 60, .window = 10, .method = "RefreshGroupLabels", .arg = GroupName, .to = To::Broadcast},
    });
    window_wiring::Declare("players", {{2, &WirePlayerList}, {10, &WireGroupPanel}});
    using namespace window_table;
    DeclareWindows("players", {
        {2, "PlayerListWindow", "PlayerListWindow", L::Current, P::WindowRoot, {}},
        {10, "GroupNameDialog", "GroupNameDialog", L::CurrentHiding, P::WindowRoot, {}},
    });
    DeclareRequests("players", {
        {0x0200, 2, "ABWCGYFIKO", {0, 0, 575, 668, 110, -262, 224, 525, 550}, 0, false, false, false, Carry::None, 0x0201, 'C', Special::SlideFromRight},
        {0x0600, 10, "ABWCGFIKO", {0, 0, 1115, 668, 110, -532, 224, 1065, 550}, 0, false, false, false, Carry::None, 0x0601, 'C', Special::LevelGate9},
    });
}
