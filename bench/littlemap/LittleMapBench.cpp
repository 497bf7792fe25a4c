// The item windows' hot paths: a frame of many spinner cells animating (mark and quality frame), and a
// step text building the item list opener's seven rows of cells.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/LayoutArt.h"
#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "tests/support/protocol/SessionRecords.h"
#include "windows/littlemap/ItemListOpener.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/littlemap/SpinnerCellListPanel.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

namespace {

using benchsupport::Layout;
using benchsupport::UseArt;

// One frame of 200 cells: each turns its loading mark and steps its quality frame.
void BM_SpinnerCellsFrame(benchmark::State& state) {
    engine::Engine engine;
    UseArt();
    RegisterLittleMapLayouts();
    auto window = UILayout::Parse(Layout("ItemListOpener"), "ItemListOpener.json")->Build();
    auto opener = window->GetComponent<ItemListOpener>();
    auto cell = window->transform()->Find("Content/Templates/Cell");
    for (int i = 0; i < 200; ++i) {
        auto copy = templates::Place(engine::Ref<engine::GameObject>(cell->gameObject()), window->transform(), {0, 0, 0});
        auto c = copy->GetComponent<SpinnerIconCell>();
        c->SpinEnabled = true;
        c->FrameEnabled = true;
        c->FramePrefix = "qframe3";
    }
    engine.Step(1.0 / 30);
    for (auto _ : state) engine.Step(0.26);  // every cell steps both animations
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_SpinnerCellsFrame);

// A step text of seven rows of five cells whose definitions are in the session.
void BM_ItemListOpenerBuild(benchmark::State& state) {
    engine::Engine engine;
    UseArt();
    RegisterLittleMapLayouts();
    // The icons are in the image cache, so that every fill applies one.
    const auto cache = std::filesystem::temp_directory_path() / "cellrealm_bench_littlemap";
    ResourceLoader::CacheDirectory = cache.string();
    for (int id = 1001; id <= 1005; ++id) sessiontest::WriteIcon(cache, id, 0xC8783CFF);
    auto session = std::make_shared<GameSession>();
    for (int id = 1001; id <= 1005; ++id)
        sessiontest::PutGoods(*session, id, [&](InterGoodsTemplate& goods) {
            goods.IconId = id;
            goods.Quality = 3;
        });
    GameGlobals::Session.Set(session);
    auto window = UILayout::Parse(Layout("ItemListOpener"), "ItemListOpener.json")->Build();
    auto opener = window->GetComponent<ItemListOpener>();
    std::string text;
    for (int row = 0; row < 7; ++row) {
        if (row) text += "#";
        for (int i = 0; i < 5; ++i) {
            if (i) text += ',';
            text += std::to_string(1001 + i);
            text += "*x";
            text += std::to_string(i + 1);
        }
    }
    text += "?3_1|x";
    for (auto _ : state) {
        opener->ApplyText(text);
        engine.Step(1.0 / 30);
    }
    GameGlobals::Session.Set(nullptr);
    ResourceLoader::CacheDirectory.clear();
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_ItemListOpenerBuild);

}  // namespace
