// What the interface manager needs of the bag windows (4 the bag, 66 the shop bag, 46 the storage bag,
// 15 the third container): a goods position changed (0x0400) opens its tab in the container that holds
// it; the storage's top layer closes (0x0402); the opener sets the container's mode and payload.
#include "platform/engine/GameObject.h"
#include "protocol/Value.h"
#include "ui/MainUiManager.h"
#include "ui/QueueRoutes.h"
#include "ui/WindowCloseButton.h"
#include "ui/WindowWiring.h"
#include "windows/bag/BagLayouts.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

namespace {
void WireBag(MainUiManager& manager, int id, engine::GameObject& window, const EnvelopeData& extra) {
    window.SendMessage("SetBagMode", int32_t{id == 4 ? 0 : id == 66 ? 1 : id == 46 ? 2 : 3});
    const Value& v = extra.AsValue();
    if (id == 4 && v.GetKind() == Value::Kind::Text) window.SendMessage("SetOpenText", v.AsText());
    if (id == 66 && v.IsInteger()) window.SendMessage("SetShopId", static_cast<uint32_t>(v.AsInteger()));
    if (id == 46)
        if (engine::GameObject* storage = manager.Companion(46)) {
            storage->SendMessage("OpenStorage");
            if (manager.CloseButton) manager.CloseButton->gameObject()->SetActive(false);
        }
}
}  // namespace

void DeclareBagRoutes() {
    using namespace queue_routes;
    Declare("bag", {
        {.kind = 0x0400, .step = 15, .window = 4, .method = "OpenBagTab", .arg = ItemPosition,
         .when = [](const MessageEnvelope& e) { const int32_t c = ItemPositionOf(e); return c >= 0 && c < 100; }, .payload = Payload::IntTable},
        {.kind = 0x0400, .step = 20, .window = 66, .method = "OpenBagTab", .arg = ItemPosition, .payload = Payload::IntTable},
        {.kind = 0x0400, .step = 30, .window = 46, .method = "OpenBagTab", .arg = ItemPosition,
         .when = [](const MessageEnvelope& e) { const int32_t c = ItemPositionOf(e); return c >= 1000 && c < 2000; }, .payload = Payload::IntTable},
        {.kind = 0x0400, .step = 40, .window = 15, .method = "OpenBagTab", .arg = ItemPosition,
         .when = [](const MessageEnvelope& e) { const int32_t c = ItemPositionOf(e); return c >= 2000 && c < 2360; }, .payload = Payload::IntTable},
        {.kind = 0x0402, .step = 10, .window = 46, .method = "CloseTopLayer"},
    });
    // One bag class, four containers: its mode first, then what the request carried. The storage bag
    // opens the storage grid that lives beside it; the grid's close control puts both away, so the
    // frame shows no second one.
    window_wiring::Declare("bag", {{4, &WireBag}, {15, &WireBag}, {46, &WireBag}, {66, &WireBag}});
    using namespace window_table;
    DeclareWindows("bag", {
        {4, "BagWindow", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
        {15, "BagWindowMode3", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
        {46, "BagWindowMode2", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
        {66, "BagWindowMode1", "BagWindow", L::CurrentHiding, P::WindowRoot, {}, -1, true},
    });
    DeclareRequests("bag", {
        {0x0400, 4, "ABWCGFTIKO", {0, -7, 1113, 680, 64, -531, 269, 1063, 608}, 0, false, false, false, Carry::Data, 0x0401, 'C'},
        {0x1043, 15, "ABWCGFTIKO", BagLayout, 0, false, false, false, Carry::None, 0x1044, 'C'},
        {0x1101, 46, "ABWCGFTIKO", BagLayout, 0, false, false, false, Carry::None, 0x1102, 'C'},
    });
}
