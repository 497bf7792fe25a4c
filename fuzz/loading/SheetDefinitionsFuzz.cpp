// A sheet definition text: entries of model, action, direction and frame counts and hold counts, then
// every frame number a handle built from an entry can give.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/loading/FrameSheets.h"
#include "fuzz/Quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    SheetDefinitionTable table;
    if (!table.Parse("defs/1", std::string(reinterpret_cast<const char*>(data), size))) return 0;
    constexpr int32_t extremes[] = {std::numeric_limits<int32_t>::min(), -1, 0, 4, 5, 8, 127, 128,
                                    std::numeric_limits<int32_t>::max()};
    for (const auto& [key, definition] : table.Sets["1"]) {
        const size_t separator = key.find(SheetDefinitionTable::KeySeparator);
        FrameSheetHandle handle(nullptr, "1/" + key.substr(0, separator) + "/" + key.substr(separator + 1), &table,
                                false);
        for (int32_t direction : extremes) {
            for (int32_t step : extremes) (void)handle.FrameFor(direction, step);
        }
        for (int32_t step = 0; step < handle.StepCount; ++step) (void)handle.FrameFor(3, step);
    }
    return 0;
}
