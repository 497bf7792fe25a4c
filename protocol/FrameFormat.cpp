/*
 * Frames message bodies for the wire and undoes that, keeping no state between calls.
 * AppendClientFrame makes room, then writes the header and the transformed body; a receiver calls
 * DecodeHeader first and transforms once the length is known. TransformBody starts with the widest
 * vector path available and hands leftover words to narrower ones, so each path must produce the
 * same bytes as TransformBodySimple. TransformTail finishes the last 0-3 bytes for both.
 */
#include "protocol/FrameFormat.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The length fills the low half and its complement the high half: 6 gives 0xFFF90006 before
// masking. Higher bits of frameLength are dropped, so callers must respect MaxFrameLength.
void FrameFormat::EncodeHeader(uint32_t frameLength, const ScrambleKeys& keys, uint8_t out[4]) {
    uint32_t length = frameLength & 0xFFFFu;
    uint32_t plain = length | ((~length & 0xFFFFu) << 16);
    uint32_t x = plain ^ keys.headerMask;
    // Wire order x3 x0 x1 x2 of the little-endian bytes.
    out[0] = static_cast<uint8_t>(x >> 24);
    out[1] = static_cast<uint8_t>(x);
    out[2] = static_cast<uint8_t>(x >> 8);
    out[3] = static_cast<uint8_t>(x >> 16);
}

// Reverses EncodeHeader without judging the result: callers must ask Valid() and check the sign,
// since lengths from 0x8000 up come out negative.
FrameFormat::Header FrameFormat::DecodeHeader(const uint8_t in[4], const ScrambleKeys& keys) {
    // Bytes w1 w2 w3 w0 read little-endian.
    uint32_t x = static_cast<uint32_t>(in[1]) | (static_cast<uint32_t>(in[2]) << 8) |
                 (static_cast<uint32_t>(in[3]) << 16) | (static_cast<uint32_t>(in[0]) << 24);
    uint32_t plain = x ^ keys.headerMask;
    return Header{static_cast<int16_t>(plain & 0xFFFFu), static_cast<int16_t>(plain >> 16)};
}

namespace {

inline uint32_t LoadWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

inline void StoreWord(uint8_t* p, uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

void TransformTail(const uint8_t* in, size_t size, const ScrambleKeys& keys, uint8_t* out) {
    size_t words = size / 4;
    size_t tail = size % 4;
    for (size_t t = 0; t < tail; ++t) {
        size_t at = words * 4 + t;
        // The index counts down from the tail length: three tail bytes use masks 0, 2, 1, two use
        // 2, 1, and a single one uses 1.
        out[at] = in[at] ^ keys.byteMasks[(tail - t) % 3];
    }
}

}  // namespace

void FrameFormat::TransformBodySimple(const uint8_t* in, size_t size, const ScrambleKeys& keys, uint8_t* out) {
    size_t words = size / 4;
    for (size_t m = 0; m < words; ++m) {
        StoreWord(out + 4 * (words - 1 - m), LoadWord(in + 4 * m) ^ keys.wordMasks[m % 4]);
    }
    TransformTail(in, size, keys, out);
}

#if defined(__SSE2__)
namespace {

// Eight words at a time, two blocks an iteration: 64 bytes an iteration keep up with a plain copy,
// where 16 bytes an iteration ran at under half its speed.
__attribute__((target("avx2"))) size_t TransformWordsAvx2(const uint8_t* in, size_t words, const ScrambleKeys& keys,
                                                          uint8_t* out) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys.wordMasks.data()));
    // Both halves carry the same four masks, which fits only because m is a multiple of 4 at each
    // load.
    const __m256i masks = _mm256_broadcastsi128_si256(four);
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    size_t m = 0;
    for (; m + 16 <= words; m += 16) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * m));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * m + 32));
        a = _mm256_permutevar8x32_epi32(_mm256_xor_si256(a, masks), reverse);
        b = _mm256_permutevar8x32_epi32(_mm256_xor_si256(b, masks), reverse);
        // The front of the input lands at the back: with 20 words, words 0-7 go to 12-19, words
        // 8-15 to 4-11, and four remain for the caller.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * (words - 8 - m)), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * (words - 16 - m)), b);
    }
    for (; m + 8 <= words; m += 8) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * m));
        a = _mm256_permutevar8x32_epi32(_mm256_xor_si256(a, masks), reverse);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * (words - 8 - m)), a);
    }
    return m;
}

// Read at start-up, perhaps before the compiler's own start-up code has looked at the processor.
const bool HasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

}  // namespace
#endif

void FrameFormat::TransformBody(const uint8_t* in, size_t size, const ScrambleKeys& keys, uint8_t* out) {
    size_t words = size / 4;
    size_t m = 0;
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        // The test must come first: TransformWordsAvx2 uses instructions that a processor without
        // AVX2 cannot run.
        if (HasAvx2) m = TransformWordsAvx2(in, words, keys, out);
        // Four words at a time: the masks repeat every four words, and a block lands reversed.
        const __m128i masks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys.wordMasks.data()));
        for (; m + 4 <= words; m += 4) {
            __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * m));
            block = _mm_xor_si128(block, masks);
            block = _mm_shuffle_epi32(block, _MM_SHUFFLE(0, 1, 2, 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * (words - 4 - m)), block);
        }
    }
#endif
    // After the vector loops at most three words remain and m is a multiple of 4, so m % 4 still
    // selects the right mask.
    for (; m < words; ++m) {
        StoreWord(out + 4 * (words - 1 - m), LoadWord(in + 4 * m) ^ keys.wordMasks[m % 4]);
    }
    TransformTail(in, size, keys, out);
}

void FrameFormat::AppendClientFrame(std::span<const uint8_t> body, const ScrambleKeys& keys,
                                    std::vector<uint8_t>& out) {
    size_t start = out.size();
    out.resize(start + HeaderSize + body.size());
    // Pointers are taken after the resize, which may move the storage; body must not point into
    // out.
    EncodeHeader(static_cast<uint32_t>(body.size() + HeaderSize), keys, out.data() + start);
    TransformBody(body.data(), body.size(), keys, out.data() + start + HeaderSize);
}
