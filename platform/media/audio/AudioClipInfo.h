#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace media {

enum class AudioFormat { Wav, OggVorbis };

// What a clip's header says about it; enough to know its length without decoding it.
struct AudioClipInfo {
    AudioFormat format = AudioFormat::Wav;
    int channels = 0;
    int frequency = 0;     // sample frames per second
    uint64_t samples = 0;  // sample frames

    double LengthSeconds() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }
};

// Reads a WAV (PCM or float) or Ogg Vorbis header. Bytes that are neither, or whose header does not fit
// the data, give nullopt and a reason in *error.
std::optional<AudioClipInfo> ProbeAudio(const uint8_t* data, size_t size, std::string* error = nullptr);

}  // namespace media
