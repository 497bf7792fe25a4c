/*
 * Simulates playback by arithmetic on a supplied clock and logs the calls as events. A voice has
 * no timer: its position is computed when asked for, from the point where its current segment
 * began. Changes of pitch therefore close one segment and open another. Ended voices stay in the
 * map, where they can still be queried, until the next Play clears them out.
 */
#include "platform/media/audio/RecordingAudioDevice.h"

#include <cmath>

#include "platform/media/audio/AudioClipData.h"

namespace media {

RecordingAudioDevice::RecordingAudioDevice(Clock clock) : clock_(std::move(clock)) {
    // Calling an empty std::function throws, so a missing clock becomes one that stands still;
    // time then never moves a voice towards its end.
    if (!clock_) clock_ = [] { return 0.0; };
}

double RecordingAudioDevice::PositionNow(const Voice& voice) const {
    // With position 2, a segment begun at 10, the clock at 13 and pitch 2, the result is 2 + 3 * 2
    // = 8. The absolute value makes a negative pitch advance too.
    return voice.position + (clock_() - voice.segmentStart) * std::fabs(voice.pitch);
}

void RecordingAudioDevice::Record(EventKind kind, VoiceId id, const Voice& voice) {
    events_.push_back(Event{kind, id, voice.clip, voice.volume, voice.pitch, voice.loop, clock_()});
}

std::vector<std::string> RecordingAudioDevice::PlayingClips() const {
    std::vector<std::string> names;
    for (const auto& [id, voice] : voices_) {
        // The map can still hold voices that stopped or ran out.
        if (IsPlaying(id)) names.push_back(voice.clip);
    }
    return names;
}

float RecordingAudioDevice::VolumeOf(VoiceId id) const {
    auto found = voices_.find(id);
    return found == voices_.end() ? 0.0f : found->second.volume;
}

AudioDevice::VoiceId RecordingAudioDevice::Play(const AudioClipData& clip, float volume, float pitch, bool loop) {
    // Voices that ended are of no further interest.
    for (auto it = voices_.begin(); it != voices_.end();) {
        it = IsPlaying(it->first) ? std::next(it) : voices_.erase(it);
    }
    Voice voice;
    voice.clip = clip.Name();
    voice.clipSerial = clip.Serial();
    voice.length = clip.Length();
    voice.volume = volume;
    voice.pitch = pitch;
    voice.loop = loop;
    voice.segmentStart = clock_();
    VoiceId id = nextVoice_++;
    // Recorded before the voice is moved into the map, which would leave its clip name
    // unspecified.
    Record(EventKind::Play, id, voice);
    voices_.emplace(id, std::move(voice));
    return id;
}

void RecordingAudioDevice::Stop(VoiceId id) {
    auto found = voices_.find(id);
    // A repeated Stop leaves no second event. A voice that merely ran out is not marked stopped,
    // so stopping it is still recorded.
    if (found == voices_.end() || found->second.stopped) return;
    found->second.stopped = true;
    Record(EventKind::Stop, id, found->second);
}

bool RecordingAudioDevice::IsPlaying(VoiceId id) const {
    auto found = voices_.find(id);
    if (found == voices_.end() || found->second.stopped) return false;
    const Voice& voice = found->second;
    // A looping voice has no end to reach, but an empty clip has nothing to repeat and counts as
    // finished.
    if (voice.loop) return voice.length > 0;
    return PositionNow(voice) < voice.length;
}

void RecordingAudioDevice::SetVolume(VoiceId id, float volume) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    found->second.volume = volume;
    Record(EventKind::Volume, id, found->second);
}

void RecordingAudioDevice::SetPitch(VoiceId id, float pitch) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    Voice& voice = found->second;
    // The time so far must be settled at the old pitch before the new one is stored. After 1 s at
    // pitch 1 the position is 1; another 0.5 s at pitch 2 brings it to 2, not 3.
    voice.position = PositionNow(voice);
    voice.segmentStart = clock_();
    voice.pitch = pitch;
    Record(EventKind::Pitch, id, voice);
}

void RecordingAudioDevice::SetLoop(VoiceId id, bool loop) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    Voice& voice = found->second;
    // A looping voice that stops looping finishes the pass it is in.
    if (voice.loop && !loop && voice.length > 0) {
        // For a 2 s clip at position 5 this leaves 1, so one more second plays at pitch 1. Without
        // it the voice would already lie past its end and fall silent at once.
        voice.position = std::fmod(PositionNow(voice), voice.length);
        voice.segmentStart = clock_();
    }
    voice.loop = loop;
    Record(EventKind::Loop, id, voice);
}

void RecordingAudioDevice::SetMasterVolume(float volume) {
    master_ = volume;
    // Belongs to no voice, hence id 0 and an empty clip name.
    events_.push_back(Event{EventKind::MasterVolume, 0, {}, volume, 0, false, clock_()});
}

}  // namespace media

namespace media {

// A clip that goes away silences its voices, as the mixer does when its sound data is freed.
void RecordingAudioDevice::ForgetClip(uint64_t clipSerial) {
    for (auto& [id, voice] : voices_) {
        // Matching by serial keeps apart clips that share a name. Voices already stopped are
        // skipped so they do not log a second Stop.
        if (voice.clipSerial == clipSerial && !voice.stopped) {
            voice.stopped = true;
            Record(EventKind::Stop, id, voice);
        }
    }
}

}  // namespace media
