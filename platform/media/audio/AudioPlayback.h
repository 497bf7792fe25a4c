#pragma once

#include <memory>
#include <vector>

#include "platform/media/audio/AudioDevice.h"

namespace media {

class AudioClipData;

// The playing state of one audio source: its clip and settings, the voice Play started and the
// one-shot voices beside it. Main thread only.
class AudioPlayback {
public:
    AudioPlayback() = default;
    ~AudioPlayback();  // stops every voice it started
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    const std::shared_ptr<AudioClipData>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClipData> clip);  // a playing clip keeps playing until Play or Stop
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; applies to playing voices at once
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    // Starts the clip from its beginning, cutting off what Play started before. Without a clip, nothing.
    void Play();
    // Plays a clip once beside the main one, at volume × volumeScale; Play does not cut it off.
    void PlayOneShot(std::shared_ptr<AudioClipData> clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    // Whether the clip Play started still sounds.
    bool IsPlaying() const;

private:
    struct OneShot {
        AudioDevice::VoiceId voice;
        float volumeScale;
        std::shared_ptr<AudioClipData> clip;  // kept while it plays
    };
    AudioDevice* LiveDevice() const;  // the device the voices were started on, if still current
    void PruneOneShots();

    std::shared_ptr<AudioClipData> clip_;
    std::shared_ptr<AudioClipData> playingClip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    AudioDevice* device_ = nullptr;
    AudioDevice::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace media
