/*
 * Shortens a count by integer division alone, so it rounds down; counts up to 9999, negative ones
 * included, are written in full.
 */
#include "windows/littlemap/ShortCount.h"

namespace short_count {

namespace {

// Ten-thousands as millions, with the hundredths kept: every ten thousand shows.
std::string Millions(int64_t tenThousands) {
    std::string text = std::to_string(tenThousands / 100);
    const int64_t hundredths = tenThousands % 100;
    if (hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        // A trailing zero is dropped: 120 gives "1.2M", 105 gives "1.05M".
        if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    }
    return text + "M";
}

}  // namespace

std::string Text(int64_t count) {
    if (count > 99999999) return Millions(count / 100000000 * 10000 + count % 100000000 / 10000);
    if (count > 9999) {
        const int64_t tenThousands = count / 10000;
        // 999,999 gives 99 and reads "990k"; 1,000,000 gives 100 and reads "1M".
        return tenThousands < 100 ? std::to_string(tenThousands * 10) + "k" : Millions(tenThousands);
    }
    return std::to_string(count);
}

}  // namespace short_count
