// Decoding a map grid file, parsing sheet definitions and the display offset list; a map tile read from
// its bundle (what the tile decoder's thread does) and made a texture from its pixels (what is left to
// the frame), for a flat tile as the demo content has and one of noise, as large as real ground.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/loading/DisplayOffsets.h"
#include "core/loading/FrameSheets.h"
#include "core/loading/MapGrid.h"
#include "core/loading/TileDecoder.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Image.h"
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

// A 512 x 512 tile bundle: one colour (range 0) or noise (range 1).
std::vector<uint8_t> TileBundle(bool noise) {
    if (!noise) return contentgen::ImageBundle("tile", 512, 512, 0x4a8a3aff);
    std::vector<render::Color32> pixels(512 * 512);
    std::mt19937 random(7);
    for (auto& p : pixels) {
        const auto v = static_cast<uint8_t>(random() & 0x3f);
        p = {static_cast<uint8_t>(60 + v), static_cast<uint8_t>(120 + v), static_cast<uint8_t>(50 + v / 2), 255};
    }
    return media::WriteBundle({media::BundleEntry{media::BundleEntryKind::Image, "tile", render::EncodePng(512, 512, pixels)}})
        .bytes;
}

void BM_TileDecode(benchmark::State& state) {
    const std::vector<uint8_t> bundle = TileBundle(state.range(0) != 0);
    for (auto _ : state) {
        TileDecoder::Ticket ticket;
        TileDecoder::Decode(bundle, ticket);
        benchmark::DoNotOptimize(ticket.pixels.data());
    }
    state.counters["bundle_kb"] = static_cast<double>(bundle.size()) / 1024.0;
}
BENCHMARK(BM_TileDecode)->Unit(benchmark::kMillisecond)->ArgName("noise")->Arg(0)->Arg(1);

// The frame's share without a device (the upload is bench_render's): the texture made from the pixels.
void BM_TileTexture(benchmark::State& state) {
    TileDecoder::Ticket decoded;
    TileDecoder::Decode(TileBundle(false), decoded);
    for (auto _ : state) {
        state.PauseTiming();
        TileDecoder::Ticket ticket;
        ticket.outcome = decoded.outcome;
        ticket.width = decoded.width;
        ticket.height = decoded.height;
        ticket.pixels = decoded.pixels;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ticket.MakeTexture());
    }
}
BENCHMARK(BM_TileTexture)->Unit(benchmark::kMillisecond);

}  // namespace
