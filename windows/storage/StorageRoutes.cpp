// What the interface manager's queue hands the storage grid, which lives beside the storage bag (46):
// a storage position changed (0x0400, after the bag opened its tab).
#include "ui/QueueRoutes.h"
#include "windows/storage/StorageLayouts.h"

void DeclareStorageRoutes() {
    using namespace queue_routes;
    Declare("storage", {
        {.kind = 0x0400, .step = 35, .window = 46, .method = "OnPositionChanged", .arg = ItemPosition,
         .when = [](const MessageEnvelope& e) { const int32_t c = ItemPositionOf(e); return c >= 1000 && c < 2000; },
         .to = To::Companion, .payload = Payload::IntTable},
    });
}
