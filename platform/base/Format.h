#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number texts in the invariant form (dot decimal separator, no grouping).
namespace base {

std::string FormatFixed(double value, int decimals);  // "3.50"; decimals clamped to 0..15; NaN → "NaN"
std::string ZeroPad(int64_t value, int width);        // "007"; a negative value keeps its sign: "-007"

// Whole text (surrounding ASCII white space allowed) or the fallback; non-finite values are refused.
double ParseDouble(std::string_view text, double fallback);
// Decimal with optional sign, within 64 bits, or the fallback.
int64_t ParseInt(std::string_view text, int64_t fallback);

}  // namespace base
