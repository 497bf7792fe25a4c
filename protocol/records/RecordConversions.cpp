/*
 * Formats numbers for display: 42 takes the three-zero fill and becomes 00042, while 10000 and
 * above get no fill.
 */
#include "protocol/records/RecordConversions.h"

std::string ZeroPad5(int32_t n) {
    const char* fill = "";
    if (n <= 9) {
        fill = "0000";
    } else if (n <= 99) {
        fill = "000";
    } else if (n <= 999) {
        fill = "00";
    } else if (n <= 9999) {
        fill = "0";
    }
    return fill + std::to_string(n);
}

int32_t TicksToSeconds(int32_t value) { return value / 10000000; }
