#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/bundle/BundleFormat.h"

namespace media {

struct BundleReadResult {
    std::vector<BundleEntry> entries;  // empty on error
    std::string error;                 // empty on success

    bool ok() const { return error.empty(); }
};

struct BundleReadOptions {
    // The fuzz target turns the checksum off to reach the structure checks behind it.
    bool verifyChecksum = true;
};

// Checks every length and offset against the data before it copies anything out; a truncated or
// corrupt bundle gives an error, never a read outside the buffer.
BundleReadResult ReadBundle(const uint8_t* data, size_t size, const BundleReadOptions& options = {});
inline BundleReadResult ReadBundle(const std::vector<uint8_t>& bytes, const BundleReadOptions& options = {}) {
    return ReadBundle(bytes.data(), bytes.size(), options);
}

// Quick test whether bytes start like a bundle (the magic), used to tell a bundle response apart.
bool LooksLikeBundle(const uint8_t* data, size_t size);

}  // namespace media
