#pragma once
// What each of the player's four currencies is called wherever a person reads it: the balances, the
// prices and costs, the gain notices and the shortfall notices all take their words from here, so one
// currency never shows under two names. In the player record's order: CurrencyA .. CurrencyD. The
// second is the bound balance: bound goods sell for it.
#include <array>
#include <string_view>

namespace currency_names {

// As a caption or at the head of a notice, and inside a sentence.
inline constexpr std::string_view GoldTitle = "Gold";
inline constexpr std::string_view Gold = "gold";
inline constexpr std::string_view BoundGoldTitle = "Bound gold";
inline constexpr std::string_view BoundGold = "bound gold";
inline constexpr std::string_view CouponsTitle = "Coupons";
inline constexpr std::string_view Coupons = "coupons";
inline constexpr std::string_view BoundCouponsTitle = "Bound coupons";
inline constexpr std::string_view BoundCoupons = "bound coupons";

// After an amount: "250 gold".
inline constexpr std::string_view GoldUnit = " gold";
inline constexpr std::string_view BoundGoldUnit = " bound gold";
inline constexpr std::string_view CouponsUnit = " coupons";
inline constexpr std::string_view BoundCouponsUnit = " bound coupons";

// Before a gain or a loss: "Gold +250", "Gold -30".
inline constexpr std::string_view GoldGain = "Gold +";
inline constexpr std::string_view GoldLoss = "Gold -";
inline constexpr std::string_view BoundGoldGain = "Bound gold +";
inline constexpr std::string_view BoundGoldLoss = "Bound gold -";
inline constexpr std::string_view CouponsGain = "Coupons +";
inline constexpr std::string_view CouponsLoss = "Coupons -";
inline constexpr std::string_view BoundCouponsGain = "Bound coupons +";
inline constexpr std::string_view BoundCouponsLoss = "Bound coupons -";

// A shortfall: "Not enough gold".
inline constexpr std::string_view NotEnoughGold = "Not enough gold";
inline constexpr std::string_view NotEnoughBoundGold = "Not enough bound gold";
inline constexpr std::string_view NotEnoughCoupons = "Not enough coupons";
inline constexpr std::string_view NotEnoughBoundCoupons = "Not enough bound coupons";
inline constexpr std::string_view NotEnoughGoldStop = "Not enough gold.";
inline constexpr std::string_view NotEnoughBoundGoldStop = "Not enough bound gold.";

// The captions by the record's order (CurrencyA .. CurrencyD).
inline constexpr std::array<std::string_view, 4> Titles{GoldTitle, BoundGoldTitle, CouponsTitle, BoundCouponsTitle};

}  // namespace currency_names
