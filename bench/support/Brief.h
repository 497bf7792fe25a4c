#pragma once
// A brief pass (`scripts/bench --brief`, which sets CELLREALM_BENCH_BRIEF=1) only shows that every
// benchmark still runs: the whole-client benchmarks' fixed counts and set times shrink to a few, so that
// the pass costs seconds of the machine, not minutes. A full pass keeps every count as written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace benchdemo {

inline bool BriefPass() {
    const char* value = std::getenv("CELLREALM_BENCH_BRIEF");
    return value != nullptr && *value != '\0' && *value != '0';
}

// `full` in a full pass, at most `brief` in a brief one.
inline std::int64_t BriefOr(std::int64_t full, std::int64_t brief) {
    return BriefPass() ? std::min(full, brief) : full;
}

}  // namespace benchdemo
