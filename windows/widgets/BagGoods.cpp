/*
 * Gives the bag's windows null-tolerant reads of the session's goods and works out slots, effect
 * names and tip texts from them. Table reads hold the owning monitor only for the lookup or copy
 * and hand back shared pointers, so callers use a record after the lock is released. A missing
 * session, player or table gives an empty result, null, false or 0.
 */
#include "windows/widgets/BagGoods.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "core/map/WorldState.h"
#include "platform/base/Text.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace bag {

std::shared_ptr<InterPlayer> Player() {
    auto session = GameGlobals::Session.Get();
    return session ? session->GetPlayer() : nullptr;
}

int32_t ExtraStorageSlots(const InterPlayer& player) {
    // The bag-reset message's first value carries the bought storage places.
    const int32_t extra = player.Value108;
    // Only 1 to 899 counts as bought places; 900 or a negative value gives 0.
    return extra > 0 && extra < 900 ? extra : 0;
}

// Copies the pointers, not the records: the list stays fixed, while the records are still shared
// with the session. Null entries are left out.
std::vector<std::shared_ptr<InterStatRecord>> GoodsRecords(const std::shared_ptr<GameSession>& session) {
    std::vector<std::shared_ptr<InterStatRecord>> out;
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return out;
    std::lock_guard lock(player->Monitor());
    out.reserve(player->BagItems.Size());
    for (const auto& [position, record] : player->BagItems)
        if (record) out.push_back(record);
    return out;
}

std::shared_ptr<InterStatRecord> RecordAt(const std::shared_ptr<GameSession>& session, int32_t position) {
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return nullptr;
    std::lock_guard lock(player->Monitor());
    return player->BagItems.Get(position);
}

bool HoldsPosition(const std::shared_ptr<GameSession>& session, int32_t position) {
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return false;
    std::lock_guard lock(player->Monitor());
    // Tests the position alone, without looking at the record stored there.
    return player->BagItems.Contains(position);
}

std::shared_ptr<InterGoodsTemplate> Template(const std::shared_ptr<GameSession>& session, int32_t goodsId) {
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(goodsId);
}

int32_t Quality(int32_t goodsId) {
    auto goods = Template(GameGlobals::Session.Get(), goodsId);
    return goods ? goods->Quality.Get() : 0;
}

std::string QualityEffectName(int32_t quality) {
    // Filled on every call, so a changed switch takes effect at the next one. The range test comes
    // before the index, which keeps grades outside 1 to 5 off the array.
    const bool shown[] = {WorldState::ShowQuality1, WorldState::ShowQuality2, WorldState::ShowQuality3, WorldState::ShowQuality4,
                          WorldState::ShowQuality5};
    if (quality < 1 || quality > 5 || !shown[quality - 1]) return {};
    return "qframe" + std::to_string(quality);
}

// The category is the id divided by 10000: 50103 gives 5, so slot -10 or -11, and 70001 gives 7,
// so slot -14. Categories 5 and 6 alone have a second slot.
int32_t WornSlot(int32_t goodsId, bool second) {
    const int k = goodsId / 10000;
    if (k == 5) return second ? -11 : -10;
    if (k == 6) return second ? -13 : -12;
    if (second) return 0;
    if ((k >= 2 && k <= 4) || (k >= 7 && k <= 12)) return -2 * k;
    if (k == 31) return -62;
    return 0;
}

std::string ConvertDescription(const std::string& text) {
    if (text.empty()) return text;
    // Three marks are dropped, two line marks become a line break, two spacing marks their spaces.
    static constexpr std::pair<std::string_view, std::string_view> Replacements[] = {
        {"[u]", ""}, {"[/u]", ""}, {"[sep]", ""}, {"\\n", "\n"}, {"<br>", "\n"}, {"[tab]", "  "}, {"&nbsp;", " "},
    };
    std::string out = text;
    // Applied in table order, each to the result of the one before. The "\\n" entry matches a
    // backslash followed by the letter n, not a real line break.
    for (const auto& [from, to] : Replacements) base::ReplaceAll(out, from, to);
    // Runs last, so these replacements see the text with its marks already converted.
    return DisplayOffsets::TextReplacements.Apply(std::move(out));
}

}  // namespace bag
