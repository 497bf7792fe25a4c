// What the interface manager's queue hands the character window (1): a worn goods position changed
// (0x0400, negative positions), the hero's values (0x0301, and 0x8504 after the tabbed window).
#include "ui/QueueRoutes.h"
#include "windows/character/CharacterLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

void DeclareCharacterRoutes() {
    using namespace queue_routes;
    Declare("character", {
        {.kind = 0x0400, .step = 25, .window = 1, .method = "BuildItemIcons", .arg = ItemPosition,
         .when = [](const MessageEnvelope& e) { return ItemPositionOf(e) < 0; }, .payload = Payload::IntTable},
        {.kind = 0x0301, .step = 10, .window = 1, .method = "RefreshStats"},
        {.kind = 0x8504, .step = 20, .window = 1, .method = "RefreshStats"},
    });
    using namespace window_table;
    DeclareWindows("character", {
        {1, "CharacterWindow", "CharacterWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    });
    DeclareRequests("character", {
        {0x0300, 1, "ABWCGFIKO", {0, -5, 1113, 675, 108, -532, 215, 1065, 548}, 0, false, false, false, Carry::None, 0x0301, 'C'},
    });
}
