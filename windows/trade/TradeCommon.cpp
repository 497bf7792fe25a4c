/*
 * Stateless helpers that turn goods, player and definition records into the numbers and names the
 * trading windows show. For a repair, RepairItems gathers the records with their prices, and
 * RepairCost adds up RepairCostOf over the worn ones. The player's bag and the definitions are
 * each read under their own lock, one after the other and not nested.
 */
#include "windows/trade/TradeCommon.h"

#include <charconv>
#include <cmath>
#include <mutex>

#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace trade {

int32_t SlotNumber(const InterGoods& goods) { return goods.Id; }
int32_t SecondNumber(const InterGoods& goods) { return goods.Value2; }
int32_t GoodsId(const InterGoods& goods) { return goods.Value3; }
int32_t CurrencyKind(const InterGoods& goods) { return goods.Value4; }
int32_t Price(const InterGoods& goods) { return goods.Value5; }
int32_t RemainingCount(const InterGoods& goods) { return goods.Value6; }
void SetRemainingCount(InterGoods& goods, int32_t count) { goods.Value6 = count; }
bool Limited(const InterGoods& goods) { return goods.Value8.Get() != 0; }
int32_t RequiredValue(const InterGoods& goods) { return goods.Value9; }

int64_t Balance(const InterPlayer& player, int32_t kind) {
    // The kinds do not follow the field letters: kind 1 reads CurrencyC and kind 3 reads
    // CurrencyB. The order must stay in step with ShortNotices, which is indexed by the same
    // kinds.
    switch (kind) {
        case 0: return player.CurrencyA.Get();
        case 1: return player.CurrencyC.Get();
        case 2: return player.CurrencyD.Get();
        case 3: return player.CurrencyB.Get();
        default: return 0;
    }
}

int32_t RequirementValue(const InterPlayer& player) { return player.CurrencyF; }
int32_t ExtraBalance(const InterPlayer& player) { return player.CurrencyE; }

int64_t ParseWhole(std::string_view text) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: 12a, or 12 with a space after it, gives 0 and not 12.
    if (error != std::errc() || end != last || first == last) return 0;
    return value;
}

int32_t PurchaseCount(std::string_view text) {
    const int64_t n = ParseWhole(text);
    if (n < 1) return 0;
    return static_cast<int32_t>(n > MaxPurchase ? MaxPurchase : n);
}

bool IsRepairedPosition(int32_t position) {
    switch (position) {
        // The list has gaps: -5, -7, -9, -15, -17, -19 and -21 are not repaired. Position -62 is
        // left to the flag of RepairItems.
        case -4: case -6: case -8: case -10: case -11: case -12: case -13: case -14: case -16: case -18: case -20: case -22:
            return true;
        default: return position >= 0 && position <= 99;
    }
}

int64_t RepairCostOf(const InterStatRecord& record, int32_t price) {
    const int64_t unit = price / 3;
    const int64_t base = record.Capacity.Get();
    const int64_t value = record.Remaining.Get();
    // A record without a full scale cannot be worn down.
    if (base <= 0) return 0;
    // Price 300 with 50 of 100 remaining: unit 100, m 50, cost 50 * 50 / 50 = 50. With 1 of 1000
    // remaining m truncates to 0 and the whole unit of 100 is charged, as it is with nothing
    // remaining.
    const int64_t m = unit * value / base;
    if (m <= 0) return unit;
    if (value < 1) return 0;
    // Price 24 with 2 of 3 remaining gives m 5 and a cost of 2.5, which becomes 2 in the default
    // rounding mode.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(m) * static_cast<double>(base - value) / static_cast<double>(value)));
}

std::vector<RepairItem> RepairItems(GameSession& session, bool withPosition62) {
    std::vector<RepairItem> items;
    auto player = session.GetPlayer();
    if (!player) return items;
    {
        // The shared pointers copied under this lock keep the records alive after it is released.
        std::lock_guard lock(player->Monitor());
        for (const auto& [position, record] : player->BagItems)
            if (record && (IsRepairedPosition(position) || (withPosition62 && position == -62))) items.push_back({record, 0});
    }
    // Definitions are read after the player's lock is let go.
    auto templates = session.GetGoodsTemplates();
    if (!templates) return items;
    std::lock_guard lock(templates->Monitor());
    // An item without a definition keeps price 0, which RepairCostOf turns into a cost of 0.
    for (auto& item : items)
        if (auto* found = templates->Find(item.record->GoodsId.Get()); found && *found) item.price = (*found)->Price;
    return items;
}

// A full record would add 0 and one above its capacity a negative amount; the comparison leaves
// both out.
int64_t RepairCost(const std::vector<RepairItem>& items) {
    int64_t cost = 0;
    for (const auto& item : items)
        if (item.record->Remaining.Get() < item.record->Capacity.Get()) cost += RepairCostOf(*item.record, item.price);
    return cost;
}

std::shared_ptr<InterGoodsTemplate> TemplateNamed(GameSession* session, const std::string& name) {
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    if (!templates) return nullptr;
    // The table is keyed by id, so a name needs a walk through the entries, while TemplateOf looks
    // its id up directly.
    std::lock_guard lock(templates->Monitor());
    for (const auto& [id, goods] : *templates)
        if (goods && goods->Name.Get() == name) return goods;
    return nullptr;
}

std::shared_ptr<InterGoodsTemplate> TemplateOf(GameSession* session, int32_t goodsId) {
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    if (!templates) return nullptr;
    std::lock_guard lock(templates->Monitor());
    auto* found = templates->Find(goodsId);
    // A missing id and an entry holding null both come back as null.
    return found ? *found : nullptr;
}

std::string EffectName(int32_t quality) { return "qframe" + std::to_string(quality) + std::string(EffectSeparator) + "0"; }

std::string NextEffectName(const std::string& name) {
    const size_t cut = name.find('_');
    const std::string first = name.substr(0, cut);
    int64_t step = 0;
    // qframe3_1 becomes qframe3_2, and qframe3_3 becomes qframe3_0. A name without a separator
    // counts as frame 0, so qframe3 becomes qframe3_1.
    if (cut != std::string::npos) {
        const size_t next = name.find('_', cut + 1);
        step = ParseWhole(std::string_view(name).substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1));
    }
    step = step + 1;
    if (step > 3) step = 0;
    return first + std::string(EffectSeparator) + std::to_string(step);
}

}  // namespace trade
