#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace media {
class AudioClipData;
}

namespace engine {

// A sound asset from WAV or Ogg Vorbis bytes: Resources::Load<AudioClip>("Sounds/click") finds
// "Resources/Sounds/click.wav" (or .ogg) once RegisterAudioAssets() ran; bundles carry them too.
class AudioClip : public Asset {
public:
    explicit AudioClip(std::shared_ptr<media::AudioClipData> data);
    // Null, with the reason in *error, for bytes that are not a clip.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                std::string* error = nullptr);

    float length() const;  // seconds
    int frequency() const;
    int channels() const;
    int samples() const;
    const std::shared_ptr<media::AudioClipData>& data() const { return data_; }

    // Empties the clip (what unloading its bundle with its objects does): it stops where it plays and
    // plays nothing from then on.
    void Release();

private:
    std::shared_ptr<media::AudioClipData> data_;
};

// Adds the audio clip kind to the current engine's Resources. Safe to call more than once.
void RegisterAudioAssets();

}  // namespace engine
