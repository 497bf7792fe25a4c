#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/media/audio/AudioDevice.h"

namespace media {

// SDL2_mixer output. Pitch is kept but not applied: the mixer plays every clip at its own rate.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the system's sound device; where there is none (servers, CI) SDL's dummy driver takes its
    // place and one line says so. nullptr when even that fails.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    bool UsesDummyDriver() const { return dummy_; }

    VoiceId Play(const AudioClipData& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override {}
    void SetLoop(VoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override;
    void ForgetClip(uint64_t clipSerial) override;

private:
    explicit SdlAudioDevice(bool dummy);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns its channel

    bool dummy_;
    std::unordered_map<uint64_t, void*> chunks_;  // clip serial → Mix_Chunk*, nullptr for undecodable
    std::vector<VoiceId> owners_;                 // per mixer channel
    uint64_t nextVoice_ = 1;
};

}  // namespace media
