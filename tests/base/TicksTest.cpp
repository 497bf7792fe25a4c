/*
 * Checks the conversion between calendar dates and 64-bit ticks in both directions, the rejection
 * of impossible dates, and the agreement of the three clock functions. Ticks count from the start
 * of year 1, with 10,000,000 to a second.
 */
#include "platform/base/Ticks.h"

#include <gtest/gtest.h>

namespace {

TEST(Ticks, KnownDates) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t ticks;
    };
    // One day is 86,400 s times 10,000,000, or 864,000,000,000 ticks. The March 2000 row lies 60
    // days after January 1, 31 + 29, and would be a day off if 2000 were treated as a common year.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, 864'000'000'000},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2000, 3, 1, 0, 0, 0, 630'822'816'000'000'000 + 60LL * 864'000'000'000},  // 2000 is a leap year
        {2024, 2, 29, 12, 30, 15, 638'448'066'150'000'000},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks) << c.year;
        const auto civil = base::CivilFromTicks(c.ticks);
        EXPECT_EQ(civil.year, c.year);
        EXPECT_EQ(civil.month, c.month);
        EXPECT_EQ(civil.day, c.day);
        EXPECT_EQ(civil.hour, c.hour);
        EXPECT_EQ(civil.minute, c.minute);
        EXPECT_EQ(civil.second, c.second);
    }
}

// Zero is also the valid result for January 1 of year 1, so a caller can't tell that date from a
// rejected one.
TEST(Ticks, DatesOutOfRangeGiveTheZeroDate) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // 1900 is no leap year, being divisible by 100 but not by 400. The other rows each put one
    // field just outside its range.
    const Case cases[] = {{2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                          {2024, 4, 31, 0, 0, 0}, {0, 1, 1, 0, 0, 0},     {2024, 1, 1, 24, 0, 0},
                          {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(base::TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), 0)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Ticks, NowAgreesWithUnixTime) {
    const int64_t seconds = base::UnixSecondsNow();
    const int64_t ticks = base::UtcTicksNow();
    const int64_t millis = base::UnixMillisecondsNow();
    EXPECT_GT(seconds, 1'600'000'000);  // after September 2020
    // The clocks are read one after another, so a second may turn over between the reads. The
    // tolerance of 2 s allows for that.
    EXPECT_NEAR(static_cast<double>((ticks - base::kUnixEpochTicks) / base::kTicksPerSecond),
                static_cast<double>(seconds), 2.0);
    EXPECT_NEAR(static_cast<double>(millis / 1000), static_cast<double>(seconds), 2.0);
}

}  // namespace
