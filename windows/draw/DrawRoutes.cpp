// What the interface manager's queue hands the draw board (38): its list and data (0x0807, 0x0808);
// when its data changed on the server (0x0809) it asks again for its detail text (its open notice).
#include "ui/QueueRoutes.h"
#include "windows/draw/DrawLayouts.h"

void DeclareDrawRoutes() {
    using namespace queue_routes;
    Declare("draw", {
        {.kind = 0x0807, .step = 10, .window = 38, .method = "ApplyListData", .arg = Data, .payload = Payload::Table},
        {.kind = 0x0808, .step = 10, .window = 38, .method = "ApplyData", .arg = Data, .payload = Payload::Table},
        {.kind = 0x0809, .step = 10, .window = 38, .method = nullptr, .to = To::Notice},
    });
}
