#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/bundle/BundleFormat.h"

namespace media {

struct BundleWriteResult {
    std::vector<uint8_t> bytes;  // empty on error
    std::string error;

    bool ok() const { return error.empty(); }
};

// Packs the entries in order (the first becomes the main asset). Refuses what the reader would refuse:
// no entries, invalid or repeated names, an invalid prefab factory name, more than 4 GiB.
BundleWriteResult WriteBundle(const std::vector<BundleEntry>& entries);

}  // namespace media
