// Goods description texts from what the server sent: one frame body through every built-in handler
// fills the session's goods templates, the player's items, level tables and equipment windows, and
// then every item and every goods kind is described, alone and compared with the first item. The
// first byte holds the description's flags; the rest is the frame body.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

constexpr size_t MostDescriptions = 48;

std::vector<std::shared_ptr<InterStatRecord>> Items(const InterPlayer& player) {
    std::vector<std::shared_ptr<InterStatRecord>> items;
    std::lock_guard lock(player.Monitor());
    for (const auto* table : {&player.BagItems, &player.TableC, &player.TableE, &player.TableI, &player.TableJ})
        for (const auto& [key, item] : *table)
            if (item) items.push_back(item);
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        base::log::SetMinimumLevel(base::log::Level::Error);
        return true;
    }();
    (void)quiet;
    if (size < 2 || size > 60000) return 0;
    const uint8_t flags = data[0];
    static base::ManualTimerService clock;
    static const testsupport::ServerFraming framing;
    GameSession session(&clock, ScrambleKeys::Defaults());
    testsupport::MemorySource source;
    source.Push(framing.Frame(testsupport::Bytes(data + 1, data + size)));
    session.ReceiveFrom(source);

    std::vector<std::shared_ptr<InterGoodsTemplate>> templates;
    auto table = session.GetGoodsTemplates();
    if (table) {
        std::lock_guard lock(table->Monitor());
        for (const auto& [id, goods] : *table)
            if (goods) templates.push_back(goods);
    }
    auto player = session.GetPlayer();
    const auto items = player ? Items(*player) : std::vector<std::shared_ptr<InterStatRecord>>{};
    const bool compare = flags & 1, showPrice = flags & 2, spareFlag = flags & 4;
    const int32_t characterCode = (flags & 8) ? 100 + (flags >> 6) : -1;
    const int32_t ownerId = (flags & 16) ? 1 : 0;

    auto templateOf = [&](const InterStatRecord& item) -> std::shared_ptr<InterGoodsTemplate> {
        if (!table) return nullptr;
        std::lock_guard lock(table->Monitor());
        return table->Get(item.GoodsId);
    };
    // The item compared with: the first one whose goods kind is known (a window compares only those).
    std::shared_ptr<InterStatRecord> compared;
    std::shared_ptr<InterGoodsTemplate> comparedGoods;
    for (const auto& item : items)
        if ((comparedGoods = templateOf(*item))) {
            compared = item;
            break;
        }

    size_t made = 0;
    for (const auto& goods : templates) {
        if (made++ == MostDescriptions) return 0;
        (void)session.BuildGoodsDescription(nullptr, *goods, nullptr, nullptr, false, showPrice, spareFlag, 0,
                                            characterCode, ownerId);
    }
    for (const auto& item : items) {
        auto goods = templateOf(*item);
        if (!goods) continue;
        if (made++ == MostDescriptions) return 0;
        (void)session.BuildGoodsDescription(item.get(), *goods, compared.get(), comparedGoods.get(), compare,
                                            showPrice, spareFlag, flags >> 5, characterCode, ownerId);
    }
    return 0;
}
