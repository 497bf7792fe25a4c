/*
 * Turns a count into a short text by whole-number division, so digits are cut off and never
 * rounded up: 19,999 gives "10k".
 */
#include "core/CountUnits.h"

namespace count_units {
namespace {

// Ten thousands as millions, with the hundredths kept: every ten thousand shows.
std::string Millions(int64_t tenThousands, std::string_view unit) {
    std::string text = std::to_string(tenThousands / 100);
    // A trailing zero is dropped but a leading one stays: 1,050,000 gives "1.05M" and 1,200,000
    // gives "1.2M".
    const int64_t hundredths = tenThousands % 100;
    if (hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    }
    return text + std::string(unit);
}

}  // namespace

std::string Text(int64_t count, const Units& units) {
    // Negative counts of any size leave here too, written in full.
    if (count <= 9999) return std::to_string(count);
    const int64_t tenThousands = count / 10000;
    return tenThousands < 100 ? std::to_string(tenThousands * 10) + std::string(units.thousands) : Millions(tenThousands, units.millions);
}

}  // namespace count_units
