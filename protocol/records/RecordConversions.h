#pragma once
// Small conversions the description texts and windows share.
#include <cstdint>
#include <string>

// n filled with leading zeros up to five characters (icon numbers in image markup). The fill is
// chosen by magnitude only, so 9 and anything below it, negative values included, get four zeros.
std::string ZeroPad5(int32_t n);
// 100-nanosecond ticks to whole seconds, truncating toward zero.
int32_t TicksToSeconds(int32_t value);
