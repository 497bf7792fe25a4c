/*
 * Tables of inputs and expected results for the number helpers: fixed decimals, zero padding, and
 * parsing that returns the caller's fallback when the text does not fit.
 */
#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Format, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Exact ties go to the even digit: -1.25 gives -1.2 and 0.5 gives 0. A value that rounds to
    // zero loses its minus sign, and negative decimals count as none.
    const Case cases[] = {
        {3.5, 2, "3.50"},
        {0.125, 1, "0.1"},
        {2.0, 0, "2"},
        {-1.25, 1, "-1.2"},
        {-0.001, 2, "0.00"},
        {1234567.891, 2, "1234567.89"},
        {0.5, 0, "0"},
        {1.0, -3, "1"},
        {std::nan(""), 2, "NaN"},
        {HUGE_VAL, 1, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::FormatFixed(c.value, c.decimals), c.expected) << c.value;
}

TEST(Format, ZeroPadding) {
    struct Case {
        int64_t value;
        int width;
        const char* expected;
    };
    // The width counts digits without the sign, and longer numbers are not cut. The smallest value
    // is here because its negation does not fit the type.
    const Case cases[] = {{7, 3, "007"},
                          {-7, 3, "-007"},
                          {1234, 2, "1234"},
                          {0, 2, "00"},
                          {5, 0, "5"},
                          {0, 0, "0"},
                          {std::numeric_limits<int64_t>::min(), 1, "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(base::ZeroPad(c.value, c.width), c.expected) << c.value;
}

TEST(Format, ParseWithFallback) {
    struct Case {
        const char* text;
        double asDouble;
        int64_t asInt;
    };
    // No text here means -1, so that result always shows the fallback. Integers are not made by
    // truncation: " -3.5 " falls back.
    const Case cases[] = {
        {"12", 12, 12},
        {" -3.5 ", -3.5, -1},
        {"+4", 4, 4},
        {"1e3", 1000, -1},
        {"", -1, -1},
        {"abc", -1, -1},
        {"12abc", -1, -1},
        {"1,5", -1, -1},
        {"nan", -1, -1},
        {"inf", -1, -1},
        {"1e999", -1, -1},
        {"+-2", -1, -1},
        {"9223372036854775807", 9223372036854775807.0, 9223372036854775807},
        {"9223372036854775808", 9223372036854775808.0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::ParseDouble(c.text, -1), c.asDouble) << c.text;
        EXPECT_EQ(base::ParseInt(c.text, -1), c.asInt) << c.text;
    }
}

}  // namespace
