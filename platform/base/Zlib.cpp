/*
 * Compresses and expands whole buffers through zlib's streaming interface. Both functions feed the
 * input in slices that fit zlib's uInt counter and collect the output through a 16384-byte chunk
 * until zlib reports the end of the stream. Bad input to Inflate is an ordinary result and gives
 * nullopt, while a failing Deflate throws.
 */
#include "platform/base/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace base {

std::optional<std::vector<uint8_t>> Inflate(const uint8_t* data, size_t size, size_t maxOutput) {
    if (data == nullptr || size == 0) return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;

    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    size_t consumed = 0;
    int status = Z_OK;
    bool failed = false;
    while (status != Z_STREAM_END && !failed) {
        if (stream.avail_in == 0) {
            if (consumed == size) {
                failed = true;  // input ended before the stream did
                break;
            }
            const size_t take = std::min<size_t>(size - consumed, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data + consumed);
            stream.avail_in = static_cast<uInt>(take);
            consumed += take;
        }
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR only says that this call could make no progress, so it is not fatal here.
        // Z_NEED_DICT counts as a failure, so streams that need a preset dictionary are refused.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            failed = true;
            break;
        }
        const size_t produced = sizeof chunk - stream.avail_out;
        // Written as a subtraction so that no sum can overflow; out.size() stays at or below
        // maxOutput because this test comes before each insert.
        if (produced > maxOutput - out.size()) {
            failed = true;  // over the cap: stop before holding more than allowed
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_BUF_ERROR && produced == 0 && stream.avail_in != 0) {
            failed = true;  // no progress possible
        }
    }
    inflateEnd(&stream);
    if (failed) return std::nullopt;
    return out;
}

std::vector<uint8_t> Deflate(const uint8_t* data, size_t size) {
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit failed");
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    size_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < size) {
            const size_t take = std::min<size_t>(size - consumed, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data + consumed);
            stream.avail_in = static_cast<uInt>(take);
            consumed += take;
        }
        // consumed counts bytes handed to zlib, not bytes compressed, so Z_FINISH starts with the
        // last slice and is repeated until the stream ends. For size 0 it applies at once and
        // yields a complete stream of no data.
        const int flush = consumed == size ? Z_FINISH : Z_NO_FLUSH;
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = deflate(&stream, flush);
        if (status == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw std::runtime_error("deflate failed");
        }
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    deflateEnd(&stream);
    return out;
}

}  // namespace base
