#pragma once
// The engine's log would print every refused input; the fuzzers keep only their own output.
#include "platform/base/Log.h"
#include "platform/engine/Debug.h"

namespace fuzzing {

inline void Quiet() {
    static const bool once = [] {
        engine::Debug::SetSink([](engine::Debug::Level, std::string_view) {});
        base::log::SetMinimumLevel(base::log::Level::Error);
        return true;
    }();
    (void)once;
}

}  // namespace fuzzing
