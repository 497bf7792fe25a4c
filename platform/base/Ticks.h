#pragma once

#include <cstdint>

// Dates as ticks: 100 ns units since 0001-01-01 00:00:00 UTC (proleptic Gregorian calendar).
namespace base {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

int64_t UtcTicksNow();
// Ticks of a UTC date and time; 0 (the zero date) when a field is out of range
// (year 1..9999, month 1..12, a day of that month, hour 0..23, minute and second 0..59).
int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
int64_t UnixSecondsNow();
int64_t UnixMillisecondsNow();

struct CivilTime {
    int year, month, day, hour, minute, second, millisecond;
};
CivilTime CivilFromTicks(int64_t ticks);  // ticks below 0 give 0001-01-01 00:00:00

}  // namespace base
