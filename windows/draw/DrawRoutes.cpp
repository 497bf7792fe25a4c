// What the interface manager's queue hands the draw board (38): its list and data (0x0807, 0x0808);
// when its data changed on the server (0x0809) it asks again for its detail text (its open notice).
#include "ui/QueueRoutes.h"
#include "windows/draw/DrawLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

void DeclareDrawRoutes() {
    using namespace queue_routes;
    Declare("draw", {
        {.kind = 0x0807, .step = 10, .window = 38, .method = "ApplyListData", .arg = Data, .payload = Payload::Table},
        {.kind = 0x0808, .step = 10, .window = 38, .method = "ApplyData", .arg = Data, .payload = Payload::Table},
        {.kind = 0x0809, .step = 10, .window = 38, .method = nullptr, .to = To::Notice},
    });
    using namespace window_table;
    DeclareWindows("draw", {
        {38, "ActivityDetailWindow", "ActivityDetailWindow", L::CurrentHiding, P::WindowRoot, {}, 11, false, true},
    });
    DeclareRequests("draw", {
        {0x1041, 38, "ABWCGFIKO", {0, 0, 1111, 697, 63, -530, 285, 1061, 626}, 0, false, false, true, Carry::None, 0x1042, 'M'},
    });
}
