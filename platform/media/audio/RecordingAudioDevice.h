#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/media/audio/AudioDevice.h"

namespace media {

// A device for tests: plays nothing, records every call, and knows each clip's length, so a voice
// stops playing when the clock passes its end (at the voice's pitch) unless it loops.
class RecordingAudioDevice : public AudioDevice {
public:
    using Clock = std::function<double()>;  // seconds; the engine's stepped clock in tests

    enum class EventKind { Play, Stop, Volume, Pitch, Loop, MasterVolume };
    struct Event {
        EventKind kind;
        VoiceId voice = 0;
        std::string clip;
        float volume = 0;
        float pitch = 0;
        bool loop = false;
        double time = 0;
    };

    explicit RecordingAudioDevice(Clock clock);

    const std::vector<Event>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Names of the clips playing now, oldest voice first.
    std::vector<std::string> PlayingClips() const;
    float MasterVolume() const { return master_; }
    float VolumeOf(VoiceId voice) const;

    VoiceId Play(const AudioClipData& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetMasterVolume(float volume) override;
    void ForgetClip(uint64_t clipSerial) override;

private:
    struct Voice {
        std::string clip;
        uint64_t clipSerial = 0;
        double length = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool stopped = false;
        double position = 0;  // clip seconds played up to segmentStart
        double segmentStart = 0;
    };
    double PositionNow(const Voice& voice) const;
    void Record(EventKind kind, VoiceId id, const Voice& voice);

    Clock clock_;
    std::map<VoiceId, Voice> voices_;
    std::vector<Event> events_;
    VoiceId nextVoice_ = 1;
    float master_ = 1;
};

}  // namespace media
