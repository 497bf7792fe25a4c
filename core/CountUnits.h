#pragma once
// The units large counts and balances are shown in: ten thousands and hundred millions, as the server's
// numbers are grouped. Written so that a reader of this interface sees the amount: 12,345 in ten
// thousands reads "1×10k", 123,456,789 reads "1×100M 2345×10k".
#include <cstdint>
#include <string>
#include <string_view>

namespace count_units {

inline constexpr std::string_view TenThousands = "\xC3\x97" "10k";        // ×10k
inline constexpr std::string_view HundredMillions = "\xC3\x97" "100M";    // ×100M
// Between the hundred millions and the ten thousands of one count.
inline constexpr std::string_view HundredMillionsThen = "\xC3\x97" "100M ";

// The units one count is written in. What lies below ten thousand is dropped from a larger count.
struct Units {
    // Grouped as the server groups: after the hundred millions (the ten thousands follow), and after
    // the ten thousands.
    std::string_view hundredMillions;
    std::string_view tenThousands;
    // Where set, the same ten thousands written short, for one line of a goods cell: fewer than a
    // hundred as thousands ("40k"), more as millions with their hundredths ("123.45M").
    std::string_view thousands;
    std::string_view millions;
};
inline constexpr Units Grouped{HundredMillionsThen, TenThousands, {}, {}};
inline constexpr Units Short{{}, {}, "k", "M"};

// A count written in `units`: 123,456,789 reads "1×100M 2345×10k" grouped, "123.45M" short; 45,678
// "4×10k" or "40k"; below ten thousand, the count.
std::string Text(int64_t count, const Units& units);

}  // namespace count_units
