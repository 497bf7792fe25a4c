// What the interface manager's queue hands the character window (1): a worn goods position changed
// (0x0400, negative positions), the hero's values (0x0301, and 0x8504 after the tabbed window).
#include "ui/QueueRoutes.h"
#include "windows/character/CharacterLayouts.h"

void DeclareCharacterRoutes() {
    using namespace queue_routes;
    Declare("character", {
        {.kind = 0x0400, .step = 25, .window = 1, .method = "BuildItemIcons", .arg = ItemPosition,
         .when = [](const MessageEnvelope& e) { return ItemPositionOf(e) < 0; }, .payload = Payload::IntTable},
        {.kind = 0x0301, .step = 10, .window = 1, .method = "RefreshStats"},
        {.kind = 0x8504, .step = 20, .window = 1, .method = "RefreshStats"},
    });
}
