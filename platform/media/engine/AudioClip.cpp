/*
 * Wraps sound data as an engine asset and teaches Resources to load it from .wav and .ogg files.
 * The constructor and Release put a silent clip of zero length where there would otherwise be no
 * sound, so the getters go through data_ without a null test.
 */
#include "platform/media/engine/AudioClip.h"

#include <limits>

#include "platform/base/Files.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Resources.h"
#include "platform/media/audio/AudioClipData.h"
#include "platform/media/audio/AudioDeviceRegistry.h"

namespace engine {

// The base class is initialised before data_, so the name is read before the pointer is moved
// from.
AudioClip::AudioClip(std::shared_ptr<media::AudioClipData> data)
    : Asset(data ? data->Name() : std::string()), data_(std::move(data)) {
    if (!data_) data_ = media::AudioClipData::Silent(name(), 0.0);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes, std::string* error) {
    std::shared_ptr<media::AudioClipData> data = media::AudioClipData::FromBytes(std::move(name), std::move(bytes), error);
    if (!data) return nullptr;
    return std::make_shared<AudioClip>(std::move(data));
}

float AudioClip::length() const { return static_cast<float>(data_->Length()); }
int AudioClip::frequency() const { return data_->Info().frequency; }
int AudioClip::channels() const { return data_->Info().channels; }
int AudioClip::samples() const {
    // A count above the int maximum, 2147483647, is reported as that maximum instead of being cut
    // down by the cast.
    uint64_t samples = data_->Info().samples;
    return samples > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(samples);
}

void AudioClip::Release() {
    // Must come before data_ is replaced, because the serial that playback is told to forget
    // belongs to the old data.
    media::audio_detail::ForgetClipEverywhere(data_->Serial());
    data_ = media::AudioClipData::Silent(name(), 0.0);
}

void RegisterAudioAssets() {
    // Each engine has its own asset store; register once per engine.
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    // Remembers the engine by its queue without keeping the queue alive. Once that queue is
    // destroyed lock() gives null, so a later engine is registered even if its queue lands at the
    // same address.
    static std::weak_ptr<MainThreadQueue> registeredWith;
    if (registeredWith.lock() == engine->mainThreadQueue()) return;
    registeredWith = engine->mainThreadQueue();
    Resources::RegisterKind<AudioClip>("audio clip", [](std::string_view path) -> std::shared_ptr<AudioClip> {
        std::optional<std::filesystem::path> file = Resources::FindFile(path, {".wav", ".ogg"});
        if (!file) return nullptr;
        std::optional<std::string> bytes = base::files::ReadAll(*file);
        if (!bytes) return nullptr;
        // Keeps what follows the last slash: "Sounds/click" gives "click", and a path without a
        // slash is used whole.
        std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
        return AudioClip::FromBytes(std::move(name), std::vector<uint8_t>(bytes->begin(), bytes->end()));
    });
}

}  // namespace engine
