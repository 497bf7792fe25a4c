#pragma once

#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/media/audio/AudioPlayback.h"

namespace engine {

class AudioClip;
struct Vector3;

// Plays audio clips on its object. With playOnAwake (the default) it starts its clip whenever it is
// enabled on an active object; disabling or deactivating it stops the sound.
class AudioSource : public MonoBehaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return playback_.Volume(); }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return playback_.Pitch(); }
    void SetPitch(float pitch);
    bool loop() const { return playback_.Loop(); }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // The clip started by Play still sounds (one-shots do not count).
    bool isPlaying() const;

    // Starts the clip from its beginning.
    void Play();
    // Plays a clip once beside the source's own clip, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();

    // Plays a clip once at a world position on a temporary object that goes away when it ends.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> clip_;
    media::AudioPlayback playback_;
    bool playOnAwake_ = true;
};

// The ears of the scene: one volume over every sound (0 silences everything).
class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
