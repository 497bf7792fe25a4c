/*
 * Converts between UTC calendar dates, the system clock and 100 ns ticks counted from 0001-01-01.
 * Both directions go through a day number relative to 1970-01-01, worked out in integer arithmetic
 * alone. The clock readers use system_clock, so their values can jump when the system time is set.
 */
#include "platform/base/Ticks.h"

#include <chrono>

namespace base {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end. For 0001-01-01 this gives y = 0, doy = 306 and a result of
    // -719162.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

}  // namespace

int64_t UtcTicksNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + sinceEpoch * 10;
}

int64_t TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth uses it as an array index; || stops at the first true
    // test.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return 0;
    }
    // Both day numbers are relative to 1970, so their difference counts from 0001-01-01:
    // 1970-01-01 gives 0 + 719162 days, which equals kUnixEpochTicks.
    const int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
    return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond;
}

int64_t UnixSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t UnixMillisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CivilTime CivilFromTicks(int64_t ticks) {
    if (ticks < 0) ticks = 0;
    // Moves the count to the March-based origin that DaysFromCivil works from. Tick 0 gives z =
    // 306, then mp = 10, d = 1, m = 1 and, as m <= 2 adds the year back, y = 1.
    const int64_t z = ticks / kTicksPerDay + DaysFromCivil(1, 1, 1) + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    const int64_t inDay = ticks % kTicksPerDay;
    CivilTime t{};
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(inDay / (3600 * kTicksPerSecond));
    t.minute = static_cast<int>(inDay / (60 * kTicksPerSecond) % 60);
    t.second = static_cast<int>(inDay / kTicksPerSecond % 60);
    t.millisecond = static_cast<int>(inDay / kTicksPerMillisecond % 1000);
    return t;
}

}  // namespace base
