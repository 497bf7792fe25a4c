/*
 * Picks the suffix by the last two digits first: 112 gives "112th", 122 "122nd".
 */
#include "windows/widgets/OrdinalText.h"

std::string OrdinalText(int32_t place) {
    const int32_t tens = place % 100, ones = place % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}
