#pragma once
// The units large counts and balances are shown in. The server's numbers are grouped in ten thousands:
// what lies below ten thousand is dropped from a larger count, and the ten thousands are written in
// units a reader of this interface knows: 45,678 reads "40k", 123,456,789 "123.45M".
#include <cstdint>
#include <string>
#include <string_view>

namespace count_units {

// The units one count is written in: fewer than a hundred ten thousands as thousands ("40k"), more as
// millions with their hundredths ("123.45M"), so every ten thousand shows.
struct Units {
    std::string_view thousands;
    std::string_view millions;
};
inline constexpr Units Short{"k", "M"};

// A count written in `units`; below ten thousand, the count itself.
std::string Text(int64_t count, const Units& units);

}  // namespace count_units
