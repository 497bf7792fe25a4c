/*
 * Reads the input as a bundle with its checksum unchecked, probes the audio entries found, then
 * reads it again without passing options.
 */
#include <cstddef>
#include <cstdint>

#include "platform/media/audio/AudioClipInfo.h"
#include "platform/media/bundle/BundleReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    media::BundleReadOptions options;
    // Mutated bytes seldom match their checksum, so verifying it here would stop most inputs
    // early.
    options.verifyChecksum = false;
    media::BundleReadResult result = media::ReadBundle(data, size, options);
    for (const media::BundleEntry& entry : result.entries) {
        if (entry.kind == media::BundleEntryKind::Audio) media::ProbeAudio(entry.data.data(), entry.data.size());
    }
    media::ReadBundle(data, size);
    return 0;
}
