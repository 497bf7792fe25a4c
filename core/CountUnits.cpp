#include "core/CountUnits.h"

namespace count_units {
namespace {

// Ten thousands as millions, with the hundredths kept: every ten thousand shows.
std::string Millions(int64_t tenThousands, std::string_view unit) {
    std::string text = std::to_string(tenThousands / 100);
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
    if (count <= 9999) return std::to_string(count);
    const int64_t hundredMillions = count > 99999999 ? count / 100000000 : 0;
    const int64_t tenThousands = count % 100000000 / 10000;
    if (!units.millions.empty()) {
        const int64_t all = hundredMillions * 10000 + tenThousands;
        return all < 100 ? std::to_string(all * 10) + std::string(units.thousands) : Millions(all, units.millions);
    }
    if (hundredMillions > 0)
        return std::to_string(hundredMillions) + std::string(units.hundredMillions) + std::to_string(tenThousands) + std::string(units.tenThousands);
    return std::to_string(tenThousands) + std::string(units.tenThousands);
}

}  // namespace count_units
