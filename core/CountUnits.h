#pragma once
// The units large counts and balances are shown in: ten thousands and hundred millions, as the server's
// numbers are grouped. Written so that a reader of this interface sees the amount: 12,345 in ten
// thousands reads "1×10k", 123,456,789 reads "1×100M 2345×10k".
#include <string_view>

namespace count_units {

inline constexpr std::string_view TenThousands = "\xC3\x97" "10k";        // ×10k
inline constexpr std::string_view HundredMillions = "\xC3\x97" "100M";    // ×100M
// Between the hundred millions and the ten thousands of one count.
inline constexpr std::string_view HundredMillionsThen = "\xC3\x97" "100M ";

}  // namespace count_units
