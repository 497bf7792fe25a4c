/*
 * Works out channels, rate and frame count from a clip's container without decoding any sound.
 * ProbeAudio looks at the leading magic bytes and hands over to ProbeWav, which walks the chunks
 * forward, or to ProbeOgg, which reads the first page and then searches backwards for the last
 * one. Rejections go through Fail, which writes the reason only if the caller asked for one.
 */
#include "platform/media/audio/AudioClipInfo.h"

#include <cstring>

namespace media {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more would otherwise be
    // shifted into the sign bit of an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

std::optional<AudioClipInfo> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

bool ValidShape(int channels, int frequency) {
    return channels >= 1 && channels <= 8 && frequency >= 1 && frequency <= 384000;
}

std::optional<AudioClipInfo> ProbeWav(const uint8_t* data, size_t size, std::string* error) {
    size_t at = 12;
    bool haveFormat = false;
    AudioClipInfo info;
    info.format = AudioFormat::Wav;
    uint32_t blockAlign = 0;
    // Stops once fewer than 8 bytes remain, so a chunk's name and length can be read without a
    // further check.
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        uint32_t length = U32(chunk + 4);
        size_t bodyAt = at + 8;
        size_t available = size - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) return Fail(error, "WAV format chunk too short");
            uint16_t encoding = U16(data + bodyAt);
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) return Fail(error, "WAV encoding not supported");
            info.channels = U16(data + bodyAt + 2);
            // A rate too large for int comes out negative here and is then refused by ValidShape.
            info.frequency = static_cast<int>(U32(data + bodyAt + 4));
            blockAlign = U16(data + bodyAt + 12);
            if (!ValidShape(info.channels, info.frequency) || blockAlign == 0) return Fail(error, "WAV format invalid");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // blockAlign is the divisor below and is known to be nonzero only after a format chunk
            // was accepted.
            if (!haveFormat) return Fail(error, "WAV data before its format");
            // A stream cut short still plays what it has.
            uint64_t bytes = length < available ? length : available;
            // Whole frames only: 1002 bytes at 4 bytes per frame give 250 frames, and the 2 left
            // over are ignored.
            info.samples = bytes / blockAlign;
            return info;
        }
        // Checked before moving on, so the sum below cannot run far past the data or wrap.
        if (length > available) break;
        // Chunk bodies are padded to an even size: a length of 5 advances by 6.
        at = bodyAt + length + (length & 1);
    }
    return Fail(error, "WAV without data");
}

std::optional<AudioClipInfo> ProbeOgg(const uint8_t* data, size_t size, std::string* error) {
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (size < 28) return Fail(error, "Ogg stream truncated");
    size_t segments = data[26];
    size_t packetAt = 27 + segments;
    // The fields read below end at byte 15 of the packet, the last being the 4-byte rate at offset
    // 12.
    if (packetAt + 16 > size) return Fail(error, "Ogg stream truncated");
    const uint8_t* id = data + packetAt;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return Fail(error, "Ogg stream is not Vorbis");
    AudioClipInfo info;
    info.format = AudioFormat::OggVorbis;
    info.channels = id[11];
    info.frequency = static_cast<int>(U32(id + 12));
    if (!ValidShape(info.channels, info.frequency)) return Fail(error, "Vorbis header invalid");
    uint32_t serial = U32(data + 14);
    // The last page of the stream carries the total sample count as its granule position.
    for (size_t at = size >= 27 ? size - 27 : 0;; --at) {
        // The serial must match the first page's, so pages of another stream in the same file are
        // passed over.
        if (std::memcmp(data + at, "OggS", 4) == 0 && data[at + 4] == 0 && U32(data + at + 14) == serial) {
            uint64_t granule = U64(data + at + 6);
            // All bits set means that no packet ends on this page, so it has no position to offer
            // and the search goes on to an earlier one.
            if (granule != ~uint64_t{0}) {
                info.samples = granule;
                return info;
            }
        }
        if (at == 0) break;
    }
    return Fail(error, "Ogg stream without an end position");
}

}  // namespace

std::optional<AudioClipInfo> ProbeAudio(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size < 12) return Fail(error, "not a WAV or Ogg Vorbis clip");
    if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) return ProbeWav(data, size, error);
    if (std::memcmp(data, "OggS", 4) == 0) return ProbeOgg(data, size, error);
    return Fail(error, "not a WAV or Ogg Vorbis clip");
}

}  // namespace media
