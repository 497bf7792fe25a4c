/*
 * Turns numbers into text with fmt and text into numbers with std::from_chars. Both parsers trim
 * the text, drop one leading plus sign and accept the result only when from_chars has used every
 * remaining character.
 */
#include "platform/base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace base {
namespace {

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 15);
    // -0.001 with 2 decimals comes out as "-0.00" and is returned as "0.00"; "-0.01" keeps its
    // sign because of the 1.
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // A value that rounds to zero prints without a minus sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string ZeroPad(int64_t value, int width) {
    // Negates in unsigned arithmetic, because -value would overflow for the smallest int64_t.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = fmt::format("{}", magnitude);
    // The width counts digits only; the minus sign comes on top.
    if (width > 0 && digits.size() < static_cast<size_t>(width)) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

double ParseDouble(std::string_view text, double fallback) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars accepts a minus sign, so "+-5" would otherwise be read as -5.
        if (!text.empty() && text.front() == '-') return fallback;
    }
    if (text.empty()) return fallback;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" stops before the end and "1e999" is out of range; "inf" parses, so it takes the
    // isfinite test to refuse it.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return fallback;
    return value;
}

int64_t ParseInt(std::string_view text, int64_t fallback) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return fallback;
    }
    if (text.empty()) return fallback;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

}  // namespace base
