#pragma once

#include <cstdint>

namespace media {
class AudioDevice;
}

namespace media::audio_detail {
// Tells the installed and the SDL device, where they exist, that a clip is gone. Opens nothing.
void ForgetClipEverywhere(uint64_t clipSerial);
// The device sound goes to now, or null when none was installed or opened yet. Opens nothing.
AudioDevice* CurrentDeviceIfOpen();
}  // namespace media::audio_detail
