#pragma once
// What the trading windows share: the fields of a goods entry, the balances by currency kind, typed
// counts, the repair cost, the short notices, the quality effect of a goods name and the effect's frame
// step.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "protocol/records/CurrencyNames.h"

class GameSession;
class InterGoods;
class InterGoodsTemplate;
class InterPlayer;
class InterStatRecord;

namespace trade {

// A goods entry of a list or of a trading character (0x3411 fills fields 1-7, 0x3FD2 fields 1, 3, 5, 6,
// 8, 9, 10): field 1 the slot number, 2 the number sent back with a purchase, 3 the goods id, 4 the
// currency kind, 5 the price, 6 the remaining count, 8 the limited flag, 9 the required value.
int32_t SlotNumber(const InterGoods& goods);
int32_t SecondNumber(const InterGoods& goods);
int32_t GoodsId(const InterGoods& goods);
int32_t CurrencyKind(const InterGoods& goods);
int32_t Price(const InterGoods& goods);
int32_t RemainingCount(const InterGoods& goods);
void SetRemainingCount(InterGoods& goods, int32_t count);
bool Limited(const InterGoods& goods);
int32_t RequiredValue(const InterGoods& goods);

// The player's balance compared for a currency kind 0..3 (0 outside).
int64_t Balance(const InterPlayer& player, int32_t kind);
// The value the player's record holds that list entries may require, and the extra balance.
int32_t RequirementValue(const InterPlayer& player);
int32_t ExtraBalance(const InterPlayer& player);

// A typed whole number; 0 when the text is not one (overflow included).
int64_t ParseWhole(std::string_view text);

// A purchase count from the typed text: nothing to send below 1, at most 99.
int32_t PurchaseCount(std::string_view text);
constexpr int32_t MaxPurchase = 99;

// The equipped positions whose goods are repaired.
bool IsRepairedPosition(int32_t position);
// The repair cost of one goods record of that definition price (integer halves to even).
int64_t RepairCostOf(const InterStatRecord& record, int32_t price);
// The goods records of the player the repair concerns (equipped or bag 0..99; with -62 when asked),
// copied out under the player's lock, each with its definition price (0 without a definition).
struct RepairItem {
    std::shared_ptr<InterStatRecord> record;
    int32_t price = 0;
};
std::vector<RepairItem> RepairItems(GameSession& session, bool withPosition62);
int64_t RepairCost(const std::vector<RepairItem>& items);

// The first definition with that name, read under the definitions' lock; null when there is none.
std::shared_ptr<InterGoodsTemplate> TemplateNamed(GameSession* session, const std::string& name);
std::shared_ptr<InterGoodsTemplate> TemplateOf(GameSession* session, int32_t goodsId);

// The notices of a purchase the balance of its currency kind 0..3 does not cover, and of a repair.
constexpr std::array<std::string_view, 4> ShortNotices{currency_names::NotEnoughGold, currency_names::NotEnoughCoupons,
                                                       currency_names::NotEnoughBoundCoupons, currency_names::NotEnoughBoundGold};
constexpr std::string_view RepairNotice = "Not enough gold to repair";

// The quality effect's sprite names (quality 1 to 5) and the frame separator.
constexpr std::string_view EffectSeparator = "_";
std::string EffectName(int32_t quality);
// The effect sprite of the next frame: frames 0 to 3, one step on, back to 0 after 3.
std::string NextEffectName(const std::string& name);

}  // namespace trade
