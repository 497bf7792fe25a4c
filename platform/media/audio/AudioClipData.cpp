/*
 * Builds clips either from encoded bytes that ProbeAudio accepts or from a bare length, and
 * numbers each one from a shared atomic counter. Devices file decoded data under that number, so
 * the destructor announces it to them.
 */
#include "platform/media/audio/AudioClipData.h"

#include <atomic>

#include "platform/media/audio/AudioDeviceRegistry.h"

namespace media {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

std::shared_ptr<AudioClipData> AudioClipData::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                        std::string* error) {
    std::optional<AudioClipInfo> info = ProbeAudio(bytes.data(), bytes.size(), error);
    if (!info) return nullptr;
    return std::shared_ptr<AudioClipData>(new AudioClipData(std::move(name), std::move(bytes), *info));
}

std::shared_ptr<AudioClipData> AudioClipData::Silent(std::string name, double seconds, int frequency) {
    AudioClipInfo info;
    info.format = AudioFormat::Wav;
    info.channels = 1;
    info.frequency = frequency > 0 ? frequency : 44100;
    // Adding 0.5 rounds to the nearest frame: 0.25 s at 22050 Hz is 5512.5 frames, stored as 5513.
    // Zero or negative lengths give an empty clip.
    info.samples = seconds > 0 ? static_cast<uint64_t>(seconds * info.frequency + 0.5) : 0;
    return std::shared_ptr<AudioClipData>(new AudioClipData(std::move(name), {}, info));
}

AudioClipData::AudioClipData(std::string name, std::vector<uint8_t> bytes, AudioClipInfo info)
    : name_(std::move(name)), bytes_(std::move(bytes)), info_(info), serial_(nextSerial++) {}

AudioClipData::~AudioClipData() {
    audio_detail::ForgetClipEverywhere(serial_);
}

}  // namespace media
