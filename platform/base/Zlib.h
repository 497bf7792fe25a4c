#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Whole-buffer zlib streams (two-byte header, deflate data, Adler-32 trailer).
namespace base {

// nullopt when the data is not one complete zlib stream (corrupt, truncated, bad checksum)
// or when it would inflate to more than maxOutput bytes. Bytes after the stream's end are ignored.
std::optional<std::vector<uint8_t>> Inflate(const uint8_t* data, size_t size, size_t maxOutput);

// Deflate at zlib's default level.
std::vector<uint8_t> Deflate(const uint8_t* data, size_t size);

}  // namespace base
