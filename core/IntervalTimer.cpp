/*
 * Turns clock ticks into elapsed milliseconds; a check that answers false leaves the lap start
 * alone, so waiting time accumulates.
 */
#include "core/IntervalTimer.h"

#include "platform/base/Ticks.h"

IntervalTimer::Clock IntervalTimer::NowTicks = &base::UtcTicksNow;

bool IntervalTimer::CheckElapsed(int32_t ms) {
    const int64_t now = NowTicks();
    const int64_t elapsed = (now - LapTicks) / 10000;
    if (elapsed < static_cast<int64_t>(ms)) return false;
    LapTicks = now;
    return true;
}
