#pragma once

#include <cstdint>

namespace media {

class AudioClipData;

// Where sound goes: SDL2_mixer in the client, a recording device in tests. Main thread only.
class AudioDevice {
public:
    using VoiceId = uint64_t;  // 0 = no voice

    virtual ~AudioDevice() = default;

    // Starts the clip; 0 when it cannot be played (its error is logged once by the device).
    virtual VoiceId Play(const AudioClipData& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once the voice was stopped or reached the end of a clip that does not loop.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // The listener's volume over every voice, 0 to 1.
    virtual void SetMasterVolume(float volume) = 0;
    // The clip is gone: drop whatever was decoded for it.
    virtual void ForgetClip(uint64_t clipSerial) = 0;
};

// The device sound goes to. The first call opens the SDL2_mixer device (falling back to SDL's dummy
// driver where there is no sound device).
AudioDevice& CurrentAudioDevice();
// Tests install their own device; nullptr returns to the SDL2_mixer device. The listener volume
// carries over. The caller keeps ownership and must reset it before the device dies.
void SetAudioDevice(AudioDevice* device);

float ListenerVolume();
void SetListenerVolume(float volume);  // clamped to 0..1

}  // namespace media
