#pragma once
// Audio data that tests build in memory instead of shipping files.
#include <cstdint>
#include <vector>

namespace testsupport {

// A 16-bit mono WAV file of silence, `seconds` long at `frequency` samples a second.
std::vector<uint8_t> SilentWav(double seconds, int frequency = 8000);

}  // namespace testsupport
