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
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
// Asks for page 0 of category 100, the tab a new RankingListWindow starts on. The two must agree:
// ShowRows drops an answer whose category is not the window's own, and the list would stay empty.
// Without a session nothing is asked.
void WireRankingList(MainUiManager&, int, engine::GameObject&, const EnvelopeData&) {
    if (auto session = session_view::Session()) session->SendPanelChoiceRequest(100, 0);
}
}  // namespace

void DeclarePageRoutes() {
    using namespace queue_routes;
    // Methods are named as text, so a renamed method needs the same change here and in its class's
    // DescribeMessages; OnRankingPage is such a pair.
    std::vector<Route> routes{{.kind = 0x0802, .step = 10, .window = 8, .method = "OnRankingPage", .arg = Data},
                              // a goods definition that comes after the item list opened names its row
                              {.kind = 0x1004, .step = 30, .window = 74, .method = "Rebuild"}};
    // The step is the window number less one, so windows 21 to 24 take steps 20 to 23 for both
    // kinds.
    for (int page = 21; page <= 24; ++page) {
        routes.push_back({.kind = 0x1003, .step = page - 1, .window = page, .method = "ShowItems", .arg = Data, .payload = Payload::Table});
        routes.push_back({.kind = 0x1005, .step = page - 1, .window = page, .method = "ApplyResult", .arg = Data, .payload = Payload::Table});
    }
    Declare("pages", std::move(routes));
    window_wiring::Declare("pages", {{8, &WireRankingList}});
    using namespace window_table;
    // The window number does not follow the class name: 21 is CategoryPageThree, 22
    // CategoryPageOne, 23 CategoryPageTwo and 24 CategoryPageFour. Code that opens or routes to a
    // page must use the number in this table.
    DeclareWindows("pages", {
        {8, "RankingListWindow", "RankingListWindow", L::CurrentHiding, P::WindowRoot, {}},
        {21, "CategoryPageThree", "CategoryPageThree", L::Current, P::WindowRoot, {0, 0, -30}, 2, false, true},
        {22, "CategoryPageOne", "CategoryPageOne", L::Current, P::WindowRoot, {0, 0, -30}, 3, false, true},
        {23, "CategoryPageTwo", "CategoryPageTwo", L::Current, P::WindowRoot, {0, 0, -30}, 5, false, true},
        {24, "CategoryPageFour", "CategoryPageFour", L::Current, P::WindowRoot, {0, 0, -30}, 4, false, true},
        {71, "CommandItemListWindow", "CommandItemListWindow", L::CurrentHiding, P::WindowRoot, {}, 0, false, true},
        {72, "CommandItemPage", "CommandItemPage", L::CurrentHiding, P::WindowRoot, {}, 7, false, true},
        {74, "ItemListWindow", "ItemListWindow", L::CurrentHiding, P::WindowRoot, {}, 19},
        {76, "TripleCommandPanel", "TripleCommandPanel", L::CurrentHiding, P::WindowRoot, {}, 14, false, true},
    });
    // Each entry ties a message kind to a window number from the table above, and names a second
    // kind as well. For window 8 that second kind is 0x0801, which RankingListWindow::Close posts,
    // so the two places must change together. The category windows and 71, 72 and 74 share one
    // CategoryLayout, while 8 and 76 bring their own numbers.
    DeclareRequests("pages", {
        {0x0800, 8, "ABWCGFTIKO", {0, 0, 1113, 669, 104, -531, 230, 1063, 557}, 0, false, false, false, Carry::None, 0x0801, 'C', Special::LevelGate29},
        {0x1010, 22, "ABWCGYFTIKO", CategoryLayout, 0, false, true, false, Carry::None, 0x1011, 'M'},
        {0x1012, 21, "ABWCGYFTIKO", CategoryLayout, 0, false, true, false, Carry::None, 0x1013, 'M'},
        {0x1016, 24, "ABWCGYFTIKO", CategoryLayout, 0, false, true, false, Carry::None, 0x1017, 'M'},
        {0x1018, 23, "ABWCGYFTIKO", CategoryLayout, 0, false, true, false, Carry::None, 0x1019, 'M'},
        {0x3513, 71, "ABWCGYFTIKO", CategoryLayout, 0, false, true, false, Carry::None, 0x3514, 'M'},
        {0x3515, 72, "ABWCGYFTIKO", CategoryLayout, 0, false, true, false, Carry::None, 0x3516, 'M'},
        {0x3517, 74, "ABWCGYFIKO", CategoryLayout, 0, false, true, false, Carry::None, 0x3518, 'M'},
        {0x3519, 76, "ABWCGYFIKO", {0, 0, 1111, 697, 73, -530, 275, 1061, 616}, 10, false, true, false, Carry::None, 0x3520, 'M'},
    });
}
