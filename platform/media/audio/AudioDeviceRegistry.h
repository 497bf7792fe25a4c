#pragma once

#include <cstdint>

namespace media::audio_detail {
// Tells the installed and the SDL device, where they exist, that a clip is gone. Opens nothing.
void ForgetClipEverywhere(uint64_t clipSerial);
}  // namespace media::audio_detail
