/*
 * Decides which device sound goes to: an installed one first, otherwise a fallback opened on first
 * demand. The listener volume lives here rather than in a device, so it survives a swap and
 * reaches devices opened later. The audio_detail functions look at the same two pointers but never
 * open a device, which lets clips be released without starting audio.
 */
#include "platform/media/audio/AudioDevice.h"

#include <algorithm>

#include "platform/media/audio/AudioDeviceRegistry.h"
#include "platform/media/audio/SdlAudioDevice.h"

namespace media {

namespace {

// Where even SDL's dummy driver cannot be opened: nothing plays.
class SilentAudioDevice : public AudioDevice {
public:
    // Returning 0 tells callers that no voice exists, so they have nothing to stop or query later.
    VoiceId Play(const AudioClipData&, float, float, bool) override { return 0; }
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    void SetMasterVolume(float) override {}
    void ForgetClip(uint64_t) override {}
};

AudioDevice* installed = nullptr;
// Opened once and kept to the end of the process: clips held by statics may still be released
// after main() returns.
AudioDevice* fallback = nullptr;
float listenerVolume = 1.0f;

}  // namespace

AudioDevice& CurrentAudioDevice() {
    if (installed) return *installed;
    if (!fallback) {
        std::unique_ptr<AudioDevice> opened = SdlAudioDevice::Open();
        fallback = opened ? opened.release() : new SilentAudioDevice();
        // Brings in a volume that was set before any device was open.
        fallback->SetMasterVolume(listenerVolume);
    }
    return *fallback;
}

void SetAudioDevice(AudioDevice* device) {
    installed = device;
    if (installed) {
        installed->SetMasterVolume(listenerVolume);
    } else if (fallback) {
        fallback->SetMasterVolume(listenerVolume);
    }
}

float ListenerVolume() { return listenerVolume; }

void SetListenerVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    if (installed) installed->SetMasterVolume(listenerVolume);
    // The fallback is kept in step even while another device is installed.
    if (fallback) fallback->SetMasterVolume(listenerVolume);
}

namespace audio_detail {
void ForgetClipEverywhere(uint64_t clipSerial) {
    if (installed) installed->ForgetClip(clipSerial);
    // A clip may have been decoded by both devices if they were swapped during its life, so both
    // are told.
    if (fallback) fallback->ForgetClip(clipSerial);
}
AudioDevice* CurrentDeviceIfOpen() { return installed ? installed : fallback; }
}  // namespace audio_detail

}  // namespace media
