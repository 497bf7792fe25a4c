#pragma once
// How a benchmark of the demo client says that a run could not be made.
#include <benchmark/benchmark.h>

namespace benchdemo {

// A run that failed before its timed loop: the error is reported and the loop is entered once, so
// that the run counts its iterations as done. With repetitions, Google Benchmark's statistics need every
// repetition's count to agree, and a failed one counted as none aborts the whole binary.
inline void Fail(benchmark::State& state, const char* why) {
    state.SkipWithError(why);
    for (auto _ : state) {
    }
}

}  // namespace benchdemo
