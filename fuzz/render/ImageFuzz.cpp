// Image bytes from the content server (map tiles, bundle images, icons) into the decoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/render/backend/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    render::Image image;
    std::string error;
    // A small pixel budget keeps hostile sizes from spending the run on allocations.
    render::DecodeImage(std::span<const uint8_t>(data, size), image, &error, 1024u * 1024u);
    return 0;
}
