/*
 * Turns one source's settings into device voices and keeps track of those voices. Voice ids mean
 * something only on the device that issued them, so device_ is stored beside them and LiveDevice
 * is asked before they are used. Clips are held by shared pointer while their voices are tracked,
 * because a clip's destructor makes the devices drop its sound.
 */
#include "platform/media/audio/AudioPlayback.h"

#include <algorithm>

#include "platform/media/audio/AudioClipData.h"
#include "platform/media/audio/AudioDeviceRegistry.h"

namespace media {

AudioPlayback::~AudioPlayback() { Stop(); }

AudioDevice* AudioPlayback::LiveDevice() const {
    // Voices started on a device that was swapped out since are gone with it; never touch that device.
    if (!device_ || device_ != audio_detail::CurrentDeviceIfOpen()) return nullptr;
    return device_;
}

void AudioPlayback::PruneOneShots() {
    AudioDevice* device = LiveDevice();
    // Without a live device every entry goes; otherwise just those that have finished. Erasing an
    // entry also releases its hold on the clip.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [device](const OneShot& s) { return !device || !device->IsPlaying(s.voice); }),
                    oneShots_.end());
}

void AudioPlayback::SetClip(std::shared_ptr<AudioClipData> clip) { clip_ = std::move(clip); }

void AudioPlayback::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = LiveDevice()) {
        if (voice_) device->SetVolume(voice_, volume_);
        // The scale is stored per one-shot so the product can be formed anew: volume 0.5 with
        // scale 0.4 plays at 0.2.
        for (const OneShot& s : oneShots_) device->SetVolume(s.voice, volume_ * s.volumeScale);
    }
}

void AudioPlayback::SetPitch(float pitch) {
    pitch_ = pitch;
    if (AudioDevice* device = LiveDevice()) {
        if (voice_) device->SetPitch(voice_, pitch_);
        for (const OneShot& s : oneShots_) device->SetPitch(s.voice, pitch_);
    }
}

void AudioPlayback::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* device = LiveDevice(); device && voice_) device->SetLoop(voice_, loop_);
}

void AudioPlayback::Play() {
    AudioDevice& device = CurrentAudioDevice();
    // Has to come before device_ changes, since LiveDevice compares device_ with the current
    // device to tell whether voice_ still belongs to it.
    if (AudioDevice* live = LiveDevice(); live && voice_) live->Stop(voice_);
    voice_ = 0;
    playingClip_.reset();
    if (!clip_) return;
    // These ids came from another device and could match unrelated voices on the new one.
    if (device_ != &device) oneShots_.clear();
    device_ = &device;
    voice_ = device.Play(*clip_, volume_, pitch_, loop_);
    // A second reference, so that SetClip can replace clip_ without destroying the sound being
    // played.
    if (voice_) playingClip_ = clip_;
}

void AudioPlayback::PlayOneShot(std::shared_ptr<AudioClipData> clip, float volumeScale) {
    if (!clip) return;
    AudioDevice& device = CurrentAudioDevice();
    if (device_ != &device) {
        // Moving to another device also gives up the main voice, whose id means nothing there.
        voice_ = 0;
        playingClip_.reset();
        oneShots_.clear();
        device_ = &device;
    }
    PruneOneShots();
    AudioDevice::VoiceId voice = device.Play(*clip, volume_ * volumeScale, pitch_, false);
    if (voice) oneShots_.push_back(OneShot{voice, volumeScale, std::move(clip)});
}

void AudioPlayback::Stop() {
    // The voices are stopped before the clips are released below, as releasing the last reference
    // makes the devices forget the clip.
    if (AudioDevice* device = LiveDevice()) {
        if (voice_) device->Stop(voice_);
        for (const OneShot& s : oneShots_) device->Stop(s.voice);
    }
    voice_ = 0;
    playingClip_.reset();
    oneShots_.clear();
}

bool AudioPlayback::IsPlaying() const {
    AudioDevice* device = LiveDevice();
    return device && voice_ && device->IsPlaying(voice_);
}

}  // namespace media
