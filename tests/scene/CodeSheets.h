#pragma once
// Frame sheets made in code, filed in a frame sheet cache: 50 frames (five rows of ten) with the given
// offsets, a strip image of 50 frames, and an eight-direction timeline whose frames hold for the given
// numbers of steps. For the scene's tests and benchmarks.
#include <memory>
#include <string>
#include <vector>

#include "core/loading/FrameSheets.h"
#include "data/FrameSheet.h"
#include "platform/render/Texture2D.h"

namespace scenetest {

inline std::shared_ptr<FrameSheetHandle> AddCodeSheet(FrameSheetCache& cache, const std::string& name,
                                                      const std::vector<int32_t>& holds, int16_t ox = 24,
                                                      int16_t oy = 16, int frameWidth = 4, int frameHeight = 4) {
    auto sheet = std::make_shared<FrameSheet>();
    sheet->OffsetX.assign(50, ox);
    sheet->OffsetY.assign(50, oy);
    sheet->ValueA.assign(50, 0);
    sheet->ValueB.assign(50, 0);
    sheet->Collection = std::make_shared<engine::Texture2D>(50 * frameWidth, frameHeight);
    sheet->IsLoaded = true;
    auto handle = std::make_shared<FrameSheetHandle>(nullptr, name, nullptr, false);
    handle->Sheet = sheet;
    handle->DirectionCount = 8;
    handle->FrameCount = static_cast<int32_t>(holds.size());
    std::vector<int32_t> timeline(SheetDefinitionTable::TimelineLength, 0);
    int32_t at = 0;
    for (size_t frame = 0; frame < holds.size(); ++frame) {
        for (int32_t k = 0; k < holds[frame]; ++k) timeline[static_cast<size_t>(at++)] = static_cast<int32_t>(frame);
    }
    handle->StepCount = at;
    handle->Timeline = timeline;
    (*cache.Handles)[name] = handle;
    return handle;
}

}  // namespace scenetest
