#pragma once
// Measures wall-clock intervals in milliseconds, for code that acts at most every so often.
#include <cstdint>

class IntervalTimer {
public:
    // The clock: ticks of 100 ns of the current date and time. Tests replace it.
    using Clock = int64_t (*)();
    static Clock NowTicks;

    IntervalTimer() : LapTicks(NowTicks()), StartTicks(LapTicks) {}

    // True, and the next lap starts now, once at least ms have passed since the lap began. A clock set
    // back makes the elapsed time negative, so it answers false until the clock has caught up.
    bool CheckElapsed(int32_t ms);
    void Restart() { LapTicks = NowTicks(); }
    // Milliseconds since construction.
    int64_t TotalElapsed() const { return (NowTicks() - StartTicks) / 10000; }

    int64_t LapTicks;
    int64_t StartTicks;
};
