#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/audio/AudioClipInfo.h"

namespace media {

// The sound of one clip: its encoded bytes and what its header says. Devices decode it on first use
// and keep the decoded form under Serial() until the clip goes away.
class AudioClipData {
public:
    // nullptr and a reason in *error when the bytes are not a clip we can play.
    static std::shared_ptr<AudioClipData> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                    std::string* error = nullptr);
    // A clip of a known length with no sound, for tests and placeholders.
    static std::shared_ptr<AudioClipData> Silent(std::string name, double seconds, int frequency = 44100);

    ~AudioClipData();
    AudioClipData(const AudioClipData&) = delete;
    AudioClipData& operator=(const AudioClipData&) = delete;

    const std::string& Name() const { return name_; }
    const AudioClipInfo& Info() const { return info_; }
    double Length() const { return info_.LengthSeconds(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    uint64_t Serial() const { return serial_; }

private:
    AudioClipData(std::string name, std::vector<uint8_t> bytes, AudioClipInfo info);

    std::string name_;
    std::vector<uint8_t> bytes_;
    AudioClipInfo info_;
    uint64_t serial_;
};

}  // namespace media
