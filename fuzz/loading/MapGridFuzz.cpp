// A map grid file from the package: header, announced size, the compressed cell records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/loading/MapGrid.h"
#include "fuzz/Quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    MapGrid grid;
    if (grid.Parse(std::vector<uint8_t>(data, data + size)) && grid.Blocked && grid.Width > 0 && grid.Height > 0) {
        (void)grid.Blocked->At(grid.Width - 1, grid.Height - 1);
    }
    return 0;
}
