// What the interface manager's queue hands the page family's windows: the ranking list (8) its page
// (0x0802); the four item category pages (21 to 24) the goods state and results (0x1003, 0x1005), after
// the goods showcase pages.
#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "protocol/GameSession.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowWiring.h"
#include "windows/pages/PageLayouts.h"

namespace {
void WireRankingList(MainUiManager&, int, engine::GameObject&, const EnvelopeData&) {
    if (auto session = session_view::Session()) session->SendPanelChoiceRequest(100, 0);
}
}  // namespace

void DeclarePageRoutes() {
    using namespace queue_routes;
    std::vector<Route> routes{{.kind = 0x0802, .step = 10, .window = 8, .method = "OnRankingPage", .arg = Data}};
    for (int page = 21; page <= 24; ++page) {
        routes.push_back({.kind = 0x1003, .step = page - 1, .window = page, .method = "ShowItems", .arg = Data, .payload = Payload::Table});
        routes.push_back({.kind = 0x1005, .step = page - 1, .window = page, .method = "ApplyResult", .arg = Data, .payload = Payload::Table});
    }
    Declare("pages", std::move(routes));
    window_wiring::Declare("pages", {{8, &WireRankingList}});
}
