// The display offset files from the content server: the version text and the offset list.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/loading/DisplayOffsets.h"
#include "fuzz/Quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)DisplayOffsets::ParseVersion(text);
    DisplayOffsets::ParseList(text);
    DisplayOffsets::Offsets.clear();
    return 0;
}
