// Decoding a map grid file, parsing sheet definitions and the display offset list.
#include <benchmark/benchmark.h>

#include <string>

#include "core/loading/DisplayOffsets.h"
#include "core/loading/FrameSheets.h"
#include "core/loading/MapGrid.h"
#include "tools/contentgen/ContentGen.h"

namespace {

void BM_MapGridParse(benchmark::State& state) {
    const int32_t side = static_cast<int32_t>(state.range(0));
    std::vector<contentgen::GridCell> cells(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].value2 = static_cast<uint16_t>((i % 7 == 0 ? 0x8000 : 0) | (i % 100));
        cells[i].mark = i % 13 == 0 ? 0x40 : 0;
    }
    const std::vector<uint8_t> file = contentgen::GridFile(side, side, cells);
    for (auto _ : state) {
        MapGrid grid;
        benchmark::DoNotOptimize(grid.Parse(file));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_MapGridParse)->Arg(64)->Arg(256);

void BM_SheetDefinitions(benchmark::State& state) {
    std::string text = "# definitions\r\n";
    for (int model = 0; model < 200; ++model) {
        for (int action = 0; action < 5; ++action) {
            text.append("|").append(std::to_string(model)).append(",").append(std::to_string(action)).append(",5,6,2,2,2,2,2,2");
        }
    }
    for (auto _ : state) {
        SheetDefinitionTable table;
        benchmark::DoNotOptimize(table.Parse("defs/1", text));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SheetDefinitions);

void BM_OffsetList(benchmark::State& state) {
    std::string text;
    for (int id = 0; id < 2000; ++id) {
        text.append(std::to_string(id)).append("#").append(std::to_string(id % 50)).append("#-").append(std::to_string(id % 30)).append(";");
    }
    for (auto _ : state) {
        DisplayOffsets::Offsets.clear();
        DisplayOffsets::ParseList(text);
        benchmark::DoNotOptimize(DisplayOffsets::Offsets.size());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_OffsetList);

}  // namespace
