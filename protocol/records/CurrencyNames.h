#pragma once
// What each of the player's four currencies is called wherever a person reads it: the balances, the
// prices and costs, the gain notices and the shortfall notices all take their words from here, so one
// currency never shows under two names. In the player record's order: CurrencyA .. CurrencyD. The
// second is the bound balance: bound goods sell for it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace currency_names {

// Joins fixed texts at compile time, for the windows' constant texts that carry a name.
template <const std::string_view&... Parts>
struct Joined {
    static constexpr auto Chars = [] {
        std::array<char, (Parts.size() + ... + 0) + 1> chars{};
        size_t at = 0;
        ((std::copy(Parts.begin(), Parts.end(), chars.begin() + at), at += Parts.size()), ...);
        return chars;
    }();
    static constexpr std::string_view Text{Chars.data(), Chars.size() - 1};
};
template <const std::string_view&... Parts>
inline constexpr std::string_view Join = Joined<Parts...>::Text;

// As a caption or at the head of a notice, and inside a sentence.
inline constexpr std::string_view GoldTitle = "Gold";
inline constexpr std::string_view Gold = "gold";
inline constexpr std::string_view BoundGoldTitle = "Bound gold";
inline constexpr std::string_view BoundGold = "bound gold";
inline constexpr std::string_view CouponsTitle = "Coupons";
inline constexpr std::string_view Coupons = "coupons";
inline constexpr std::string_view BoundCouponsTitle = "Bound coupons";
inline constexpr std::string_view BoundCoupons = "bound coupons";

namespace detail {
inline constexpr std::string_view Space = " ";
inline constexpr std::string_view Gain = " +";
inline constexpr std::string_view Loss = " -";
inline constexpr std::string_view Short = "Not enough ";
inline constexpr std::string_view Stop = ".";
}  // namespace detail

// After an amount: "250 gold".
inline constexpr std::string_view GoldUnit = Join<detail::Space, Gold>;
inline constexpr std::string_view BoundGoldUnit = Join<detail::Space, BoundGold>;
inline constexpr std::string_view CouponsUnit = Join<detail::Space, Coupons>;
inline constexpr std::string_view BoundCouponsUnit = Join<detail::Space, BoundCoupons>;

// Before a gain or a loss: "Gold +250", "Gold -30".
inline constexpr std::string_view GoldGain = Join<GoldTitle, detail::Gain>;
inline constexpr std::string_view GoldLoss = Join<GoldTitle, detail::Loss>;
inline constexpr std::string_view BoundGoldGain = Join<BoundGoldTitle, detail::Gain>;
inline constexpr std::string_view BoundGoldLoss = Join<BoundGoldTitle, detail::Loss>;
inline constexpr std::string_view CouponsGain = Join<CouponsTitle, detail::Gain>;
inline constexpr std::string_view CouponsLoss = Join<CouponsTitle, detail::Loss>;
inline constexpr std::string_view BoundCouponsGain = Join<BoundCouponsTitle, detail::Gain>;
inline constexpr std::string_view BoundCouponsLoss = Join<BoundCouponsTitle, detail::Loss>;

// A shortfall: "Not enough gold".
inline constexpr std::string_view NotEnoughGold = Join<detail::Short, Gold>;
inline constexpr std::string_view NotEnoughBoundGold = Join<detail::Short, BoundGold>;
inline constexpr std::string_view NotEnoughCoupons = Join<detail::Short, Coupons>;
inline constexpr std::string_view NotEnoughBoundCoupons = Join<detail::Short, BoundCoupons>;
inline constexpr std::string_view NotEnoughGoldStop = Join<NotEnoughGold, detail::Stop>;
inline constexpr std::string_view NotEnoughBoundGoldStop = Join<NotEnoughBoundGold, detail::Stop>;

// The captions by the record's order (CurrencyA .. CurrencyD).
inline constexpr std::array<std::string_view, 4> Titles{GoldTitle, BoundGoldTitle, CouponsTitle, BoundCouponsTitle};

}  // namespace currency_names
