/*
 * Checks three layers of audio: reading a clip's length from its header, the playback rules of a
 * source, and the SDL device. Small helpers build WAV and Ogg Vorbis files byte by byte in memory,
 * and those bytes go to the header probe and, for one clip, to the SDL device. The playback tests
 * attach a recording device to the process-wide device slot and move its clock by hand, so they
 * never wait for sound. The SDL tests choose their driver through an environment variable, which
 * has to be set before the device is opened.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/Log.h"
#include "platform/media/audio/AudioClipData.h"
#include "platform/media/audio/AudioClipInfo.h"
#include "platform/media/audio/AudioPlayback.h"
#include "platform/media/audio/RecordingAudioDevice.h"
#include "platform/media/audio/SdlAudioDevice.h"

namespace {

using media::AudioClipData;
using media::AudioPlayback;
using media::RecordingAudioDevice;

// Low byte first, as both RIFF and Ogg store their numbers: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<uint8_t>& b, uint64_t v) {
    Put32(b, static_cast<uint32_t>(v));
    Put32(b, static_cast<uint32_t>(v >> 32));
}
// Appends the characters without the terminating zero, since chunk and page tags have none.
void PutText(std::vector<uint8_t>& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

// 16-bit PCM; dataBytes may claim more than follows, as a cut-off file does.
std::vector<uint8_t> Wav(int channels, int frequency, uint32_t frames, uint32_t claimedFrames = 0) {
    // Bytes per frame at two bytes a sample: 2 for mono, 4 for stereo.
    uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    std::vector<uint8_t> b;
    PutText(b, "RIFF");
    Put32(b, 36 + frames * blockAlign);
    PutText(b, "WAVE");
    PutText(b, "LIST");  // a chunk the reader must step over
    Put32(b, 3);
    PutText(b, "abc");
    // RIFF chunks start at even offsets, and the pad byte is not counted in the chunk's size of 3.
    // Without it the next chunk would begin one byte too early for the reader.
    b.push_back(0);
    PutText(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(frequency));
    Put32(b, static_cast<uint32_t>(frequency) * blockAlign);
    Put16(b, static_cast<uint16_t>(blockAlign));
    Put16(b, 16);
    PutText(b, "data");
    // Zero for claimedFrames means an honest header. Wav(1, 8000, 4000, 8000) claims 16000 bytes
    // but carries 8000, and the probe is expected to report the 0.5 seconds that are there.
    Put32(b, (claimedFrames ? claimedFrames : frames) * blockAlign);
    b.insert(b.end(), frames * blockAlign, 0);
    return b;
}

// Works on its own copy. The length should not exceed the input's, as resize would then append
// zeros.
std::vector<uint8_t> Prefix(std::vector<uint8_t> bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

// Builds a page with one packet described by a single length byte. The packet must stay below 255
// bytes, because in Ogg a length byte of 255 means that the packet goes on.
std::vector<uint8_t> OggPage(uint32_t serial, uint64_t granule, const std::vector<uint8_t>& packet) {
    std::vector<uint8_t> b;
    PutText(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    Put64(b, granule);
    Put32(b, serial);
    Put32(b, 0);  // sequence
    Put32(b, 0);  // checksum, not checked here
    b.push_back(1);
    b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
    return b;
}

// Builds an identification header page followed by pages with filler packets. That suffices for
// reading the length, which needs the rate from the header and the last granule position, but
// there is no audio to decode.
std::vector<uint8_t> Vorbis(int channels, int frequency, uint64_t frames) {
    std::vector<uint8_t> id;
    id.push_back(1);
    PutText(id, "vorbis");
    Put32(id, 0);
    id.push_back(static_cast<uint8_t>(channels));
    Put32(id, static_cast<uint32_t>(frequency));
    Put32(id, 0);
    Put32(id, 0);
    Put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    std::vector<uint8_t> b = OggPage(7, 0, id);
    std::vector<uint8_t> middle = OggPage(7, frames / 2, std::vector<uint8_t>(20, 0x55));
    std::vector<uint8_t> other = OggPage(8, 999999, std::vector<uint8_t>(4, 0));  // another stream's page
    std::vector<uint8_t> last = OggPage(7, frames, std::vector<uint8_t>(10, 0x66));
    // The foreign page goes last on purpose of the length check: with 72000 frames at 48000 Hz the
    // answer is 1.5 seconds, while a reader that ignored serial numbers would take 999999 and get
    // about 20.8.
    for (auto* page : {&middle, &last, &other}) b.insert(b.end(), page->begin(), page->end());
    return b;
}

TEST(AudioClipInfoTest, ReadsLengthFromHeaders) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        int channels;
        int frequency;
        double seconds;
    };
    // Seconds are frames divided by frequency, so 22050 / 44100 gives 0.5. The header-only case
    // stops at byte 30, inside the size field of the "fmt " chunk, which starts at byte 24 after
    // the RIFF header and the LIST chunk.
    const Case cases[] = {
        {"mono wav", Wav(1, 44100, 22050), true, 1, 44100, 0.5},
        {"stereo wav", Wav(2, 22050, 44100), true, 2, 22050, 2.0},
        {"cut-off wav plays what it has", Wav(1, 8000, 4000, 8000), true, 1, 8000, 0.5},
        {"ogg vorbis", Vorbis(2, 48000, 72000), true, 2, 48000, 1.5},
        {"no channels", Wav(0, 44100, 10), false, 0, 0, 0},
        {"text", std::vector<uint8_t>(20, 'x'), false, 0, 0, 0},
        {"empty", {}, false, 0, 0, 0},
        {"wav header only", Prefix(Wav(1, 44100, 10), 30), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto info = media::ProbeAudio(c.bytes.data(), c.bytes.size(), &error);
        // Has to be fatal, because the lines below dereference the result.
        ASSERT_EQ(info.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->frequency, c.frequency);
        EXPECT_DOUBLE_EQ(info->LengthSeconds(), c.seconds);
    }
}

// A prefix may be accepted or refused, but an accepted one must not report more than the true
// 44100 samples. The cuts inside the closing foreign page matter here, as its position of 999999
// must not leak into the length.
TEST(AudioClipInfoTest, EveryTruncationOfAnOggHeaderIsHandled) {
    std::vector<uint8_t> bytes = Vorbis(1, 44100, 44100);
    for (size_t length = 0; length < bytes.size(); ++length) {
        auto info = media::ProbeAudio(bytes.data(), length);
        if (info) {
            EXPECT_LE(info->samples, 44100u);
        }
    }
}

// Shares one recording device and two silent clips of known length among the playback tests. The
// device is a member of the fixture, so it must be detached before the fixture is destroyed, or
// the process-wide slot would point at a dead object.
class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        media::SetAudioDevice(&device);
        // Cleared after attaching, so that a test can count events from zero.
        device.ClearEvents();
    }
    void TearDown() override {
        // The listener volume outlives a test, and one test sets it to 0, so it is put back here.
        media::SetListenerVolume(1.0f);
        media::SetAudioDevice(nullptr);
    }

    double now = 0;
    // The device asks for the time through this lambda, so assigning to now moves the clock at
    // once.
    RecordingAudioDevice device{[this] { return now; }};
    std::shared_ptr<AudioClipData> click = AudioClipData::Silent("click", 2.0);
    std::shared_ptr<AudioClipData> chime = AudioClipData::Silent("chime", 0.5);
};

TEST_F(AudioPlaybackTest, IsPlayingEndsWithTheClipAtItsPitch) {
    struct Case {
        float pitch;
        bool loop;
        double stillPlaying;
        double ended;  // < 0: never ends
    };
    // The end is the clip's 2 seconds divided by the pitch: 2 / 2.0 = 1 and 2 / 0.5 = 4. A looping
    // clip still plays after 1000 seconds.
    const Case cases[] = {{1.0f, false, 1.999, 2.0}, {2.0f, false, 0.999, 1.0}, {0.5f, false, 3.99, 4.0},
                          {1.0f, true, 1000.0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        // A start at 10 makes the end 10 plus the length, so a source that compared the bare clock
        // with the length would fail.
        now = 10;
        AudioPlayback source;
        source.SetClip(click);
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        EXPECT_FALSE(source.IsPlaying());
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        now = 10 + c.stillPlaying;
        EXPECT_TRUE(source.IsPlaying());
        if (c.ended >= 0) {
            now = 10 + c.ended;
            // The end itself no longer counts as playing: at exactly start plus 2.0 the source is
            // silent.
            EXPECT_FALSE(source.IsPlaying());
        }
    }
}

TEST_F(AudioPlaybackTest, PlayRestartsStopEndsAndOneShotsRunBeside) {
    AudioPlayback source;
    source.SetVolume(0.5f);
    source.Play();  // no clip: nothing
    EXPECT_TRUE(device.Events().empty());

    source.SetClip(click);
    source.Play();
    now = 1.5;
    source.Play();  // from the beginning again
    now = 3.0;
    // The first run would have ended at 2.0. The restart at 1.5 carries the clip on to 3.5.
    EXPECT_TRUE(source.IsPlaying());

    source.PlayOneShot(chime, 0.5f);
    EXPECT_EQ(device.PlayingClips(), (std::vector<std::string>{"click", "chime"}));
    // Both voices would end at 3.5, so at 3.4 neither has run out. The main voice is replaced and
    // moves behind the chime in the list.
    now = 3.4;
    source.Play();  // cuts off only the main voice
    EXPECT_EQ(device.PlayingClips(), (std::vector<std::string>{"chime", "click"}));
    // Unlike Play, Stop also ends the one-shots, hence the two Stop events that close the expected
    // list.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(device.PlayingClips().empty());

    using Kind = RecordingAudioDevice::EventKind;
    std::vector<std::pair<Kind, std::string>> seen;
    for (const auto& e : device.Events()) seen.emplace_back(e.kind, e.clip);
    EXPECT_EQ(seen, (std::vector<std::pair<Kind, std::string>>{{Kind::Play, "click"},
                                                              {Kind::Stop, "click"},
                                                              {Kind::Play, "click"},
                                                              {Kind::Play, "chime"},
                                                              {Kind::Stop, "click"},
                                                              {Kind::Play, "click"},
                                                              {Kind::Stop, "click"},
                                                              {Kind::Stop, "chime"}}));
    // Event 3 is the chime's start, at source volume 0.5 times one-shot volume 0.5.
    EXPECT_FLOAT_EQ(device.Events()[3].volume, 0.25f);
}

TEST_F(AudioPlaybackTest, VolumeReachesPlayingVoicesAndTheListener) {
    AudioPlayback source;
    source.SetClip(click);
    source.Play();
    source.PlayOneShot(chime, 0.5f);
    source.SetVolume(0.8f);
    source.SetVolume(3.0f);  // clamped
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    const auto& events = device.Events();
    ASSERT_GE(events.size(), 2u);
    // The last change reached both voices: the main one at the clamped 1.0, then the one-shot at
    // 1.0 x 0.5, which shows that a one-shot keeps its own factor.
    EXPECT_FLOAT_EQ(events[events.size() - 2].volume, 1.0f);
    EXPECT_FLOAT_EQ(events.back().volume, 0.5f);

    media::SetListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(media::ListenerVolume(), 0.0f);
}

TEST_F(AudioPlaybackTest, ClipSwappedWhilePlayingKeepsPlayingUntilPlay) {
    AudioPlayback source;
    source.SetClip(click);
    source.Play();
    source.SetClip(chime);
    now = 1.0;
    // The chime would have ended at 0.5, so it is still the 2-second click that is heard.
    EXPECT_TRUE(source.IsPlaying());
    source.Play();
    // The chime started at 1.0 and ended at 1.5, while the click would still be running.
    now = 1.6;
    EXPECT_FALSE(source.IsPlaying());
}

TEST(SdlAudioDeviceTest, PlaysAndStopsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = media::SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->UsesDummyDriver());
    // Thirty seconds of sound leave no chance that the voice ends by itself before the checks.
    auto clip = AudioClipData::FromBytes("tone", Wav(1, 22050, 22050 * 30));
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->Length(), 30.0);
    auto voice = device->Play(*clip, 1.0f, 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->SetVolume(voice, 0.3f);
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    device->ForgetClip(clip->Serial());
    // A silent clip has a length but gets no voice, which the device reports as 0.
    EXPECT_EQ(device->Play(*AudioClipData::Silent("nothing", 1.0), 1.0f, 1.0f, false), 0u);
}

}  // namespace

namespace {

TEST(SdlAudioDeviceTest, WithoutASoundDeviceFallsBackToTheDummyDriverWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    base::log::SetSink([&](base::log::Level, std::string_view text) { lines.emplace_back(text); });
    auto device = media::SdlAudioDevice::Open();
    // The sink holds a reference to the local lines, so it is removed before any assertion can
    // leave the test.
    base::log::SetSink(nullptr);
    // Puts a working driver back for tests that run later in the same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->UsesDummyDriver());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("dummy driver"), std::string::npos) << lines[0];
}

}  // namespace
