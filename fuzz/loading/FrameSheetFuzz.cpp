// A frame sheet file (from the content server or the package): its header, frame count and frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/FrameSheet.h"
#include "data/ResourceLoader.h"
#include "fuzz/Quiet.h"
#include "protocol/PacketBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    if (size == 0) return 0;
    const bool fromAppData = data[0] & 1;
    auto sheet = std::make_shared<FrameSheet>();
    PacketBuffer buffer = PacketBuffer::Wrap(std::vector<uint8_t>(data + 1, data + size));
    sheet->Parse(buffer, "body/7", fromAppData);
    if (sheet->IsLoaded) {
        for (int32_t frame : {-1, 0, 1, FrameSheet::MaxFrames}) {
            (void)sheet->GetOffsetX(frame);
            (void)sheet->GetOffsetY(frame);
        }
    }
    sheet->Release();
    // The image load the parse queued goes nowhere here.
    ResourceLoader::ResetForTests();
    return 0;
}
