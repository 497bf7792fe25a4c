/*
 * Plays clips through SDL2_mixer, decoding each one on its first Play and caching the result by
 * clip serial. Open tries the configured driver, then the dummy driver, and gives up with nullptr
 * if neither opens. The mixer reuses its channels, so a voice id combines a running number with a
 * channel, and owners_ records which voice last took each channel. Calls that carry a voice id
 * resolve it through ChannelOf, so an outdated id does nothing to the channel's new voice.
 */
#include "platform/media/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/media/audio/AudioClipData.h"

namespace media {

namespace {

// Must stay at 256 or below, since a voice id keeps its channel in 8 bits.
constexpr int kChannels = 32;

// The sound library SDL uses on Linux prints its own complaints for every device it probes; without a
// sound card that is a screenful before the fallback. While probing they are held back: the outcome is
// said once below.
extern "C" void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

// Swaps the library's error handler for the length of a scope. The library is looked up at run
// time, so where it or the symbol is missing the pointers stay null and nothing is changed.
class QuietProbe {
public:
    QuietProbe() {
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library_) set_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (set_) set_(&QuietSoundLibrary);
    }
    ~QuietProbe() {
        // The handler is reset while the library is still held open, because set_ points into it.
        if (set_) set_(nullptr);  // its default again, for whatever it reports later
        if (library_) dlclose(library_);
    }
    QuietProbe(const QuietProbe&) = delete;
    QuietProbe& operator=(const QuietProbe&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* library_ = nullptr;
    SetHandler set_ = nullptr;
};

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the initialisation above, so a failed attempt leaves nothing behind and OpenMixer
        // can be called again with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Rounds to the nearest mixer step: with a maximum of 128, a volume of 0.3 gives 38.4 and becomes
// 38.
int ToMixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    bool dummy = false;
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") dummy = true;
    bool opened = false;
    {
        // The inner scope ends the silencing right after the first attempt, before anything is
        // logged.
        QuietProbe quiet;
        opened = OpenMixer();
    }
    if (!opened) {
        // The dummy driver was already what failed, so there is nothing further to fall back to.
        if (dummy) {
            base::log::Error(std::string("audio: cannot open SDL's dummy driver: ") + SDL_GetError() + "; running silent");
            return nullptr;
        }
        // Copied now, because the second attempt can overwrite SDL's error text.
        std::string reason = SDL_GetError();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenMixer()) {
            base::log::Error("audio: no sound device (" + reason + ") and no dummy driver; running silent");
            return nullptr;
        }
        base::log::Info("audio: no sound device (" + reason + "); playing to SDL's dummy driver");
        dummy = true;
    }
    Mix_Init(MIX_INIT_OGG);
    // The same count sizes owners_, so each mixer channel has a slot there.
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(dummy));
}

SdlAudioDevice::SdlAudioDevice(bool dummy) : dummy_(dummy), owners_(kChannels, 0) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Channels are halted before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [serial, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    int channel = static_cast<int>(voice & 0xFF);
    // Voice 5 on channel 3 has the id 5 * 256 + 3 = 1283. Once another voice takes channel 3, the
    // slot holds that newer id and 1283 resolves to -1.
    if (channel >= static_cast<int>(owners_.size()) || owners_[static_cast<size_t>(channel)] != voice) return -1;
    return channel;
}

AudioDevice::VoiceId SdlAudioDevice::Play(const AudioClipData& clip, float volume, float pitch, bool loop) {
    auto found = chunks_.find(clip.Serial());
    if (found == chunks_.end()) {
        Mix_Chunk* chunk = nullptr;
        if (!clip.Bytes().empty()) {
            // The stream reads the clip's own bytes without copying them; the 1 passed below makes
            // the loader close the stream, also on failure.
            SDL_RWops* stream = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
            chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
            if (!chunk) base::log::Warn("audio: cannot decode clip \"" + clip.Name() + "\": " + Mix_GetError());
        }
        // A null result is cached as well, so a clip that cannot be decoded is tried and reported
        // once. Clips without bytes end up here too, with no warning.
        found = chunks_.emplace(clip.Serial(), chunk).first;
    }
    if (!found->second) return 0;
    // The first -1 asks for any free channel, and the call returns -1 when all are busy. As the
    // loop count, -1 repeats without end and 0 plays once.
    int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(found->second), loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(owners_.size())) return 0;
    // A channel keeps the volume of its previous voice, so it is set for each new one.
    Mix_Volume(channel, ToMixVolume(volume));
    // The number starts at 1, so an id cannot be 0, the value for no voice.
    VoiceId voice = (nextVoice_++ << 8) | static_cast<VoiceId>(channel);
    owners_[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owners_[static_cast<size_t>(channel)] = 0;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // Owning the channel is not enough: a voice that ran out keeps its slot until the channel is
    // reused.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

// The mixer fixes a channel's loop count when it starts; a change applies to the next Play.
void SdlAudioDevice::SetLoop(VoiceId, bool) {}

void SdlAudioDevice::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixVolume(volume)); }

void SdlAudioDevice::ForgetClip(uint64_t clipSerial) {
    auto found = chunks_.find(clipSerial);
    if (found == chunks_.end()) return;
    if (found->second) {
        Mix_Chunk* chunk = static_cast<Mix_Chunk*>(found->second);
        for (size_t channel = 0; channel < owners_.size(); ++channel) {
            // Done while the chunk still exists, since the channels are found by comparing chunk
            // pointers. Clearing the slot makes ids of voices that used this clip resolve to -1.
            if (Mix_GetChunk(static_cast<int>(channel)) == chunk) owners_[channel] = 0;
        }
        Mix_FreeChunk(chunk);  // halts the channels still playing it
    }
    chunks_.erase(found);
}

}  // namespace media
