/*
 * Connects scene objects to audio playback. An AudioSource holds the clip it was given and hands
 * that clip's data to its own playback object, which does the sounding; enabling the component may
 * start the clip and disabling it stops playback. AudioListener only passes on one volume shared
 * by all sounds.
 */
#include "platform/media/engine/AudioSource.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/media/audio/AudioDevice.h"
#include "platform/media/engine/AudioClip.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    playback_.SetClip(clip_ ? clip_->data() : nullptr);
}

void AudioSource::SetVolume(float volume) { playback_.SetVolume(volume); }
void AudioSource::SetPitch(float pitch) { playback_.SetPitch(pitch); }
void AudioSource::SetLoop(bool loop) { playback_.SetLoop(loop); }
bool AudioSource::isPlaying() const { return playback_.IsPlaying(); }

void AudioSource::Play() {
    // The clip's sound may have been replaced since it was set (its bundle unloaded it).
    playback_.SetClip(clip_ ? clip_->data() : nullptr);
    playback_.Play();
}

// Uses the data the clip has at this moment and leaves clip_ as it is; a null clip is ignored.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (clip) playback_.PlayOneShot(clip->data(), volumeScale);
}

void AudioSource::Stop() { playback_.Stop(); }

void AudioSource::OnEnable() {
    // A clip set after this point does not start by itself: it waits for Play or for the next time
    // the source is enabled.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { playback_.Stop(); }

// The holder's lifetime is the clip length times the time scale: a 2 second clip at scale 0.5 gets
// 1 second of scaled time, which lasts 2 real seconds. The floor of 0.01 keeps the delay above
// zero when the scale is 0.
void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) return;
    Ref<GameObject> holder = GameObject::Create("One shot audio");
    if (!holder) return;
    holder->transform()->SetPosition(position);
    // The new source has no clip yet, so OnEnable cannot start it early; sound begins with the
    // Play below, after the volume is set.
    Ref<AudioSource> source = holder->AddComponent<AudioSource>();
    if (!source) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
    // Scaled time: the object must outlive the sound even while the game runs slowly.
    Object::Destroy(holder.get(), clip->length() * std::max(Time::timeScale(), 0.01f));
}

float AudioListener::volume() { return media::ListenerVolume(); }
void AudioListener::SetVolume(float volume) { media::SetListenerVolume(volume); }

}  // namespace engine
