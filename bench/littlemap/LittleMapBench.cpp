// The item windows' hot paths: a frame of many spinner cells animating (mark and quality frame), and a
// step text building the item list opener's seven rows of cells.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "platform/render/backend/Image.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "windows/littlemap/ItemListOpener.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/littlemap/SpinnerCellListPanel.h"
#include "windows/littlemap/SpinnerIconCell.h"
#include "windows/littlemap/Templates.h"

namespace {

std::string Layout(const char* name) {
    std::ifstream in(std::string(CELLREALM_SOURCE_DIR) + "/assets/layouts/" + name + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void UseArt() {
    static auto font = UIFont::CreateDefault(20);
    static auto atlas = std::make_shared<UIAtlas>();
    UILayoutRegistry::SetAtlasResolver([](std::string_view) { return atlas; });
    UILayoutRegistry::SetFontResolver([](std::string_view) { return font; });
}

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
    std::filesystem::create_directories(cache / "icons");
    ResourceLoader::CacheDirectory = cache.string();
    const std::vector<render::Color32> pixels(16 * 16, render::Color32{200, 120, 60, 255});
    const auto png = render::EncodePng(16, 16, pixels);
    for (int id = 1001; id <= 1005; ++id) {
        std::ofstream out(cache / ("icons/" + NumberFormat::ZeroPad(id) + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    auto session = std::make_shared<GameSession>();
    for (int id = 1001; id <= 1005; ++id) {
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->Id = id;
        goods->IconId = id;
        goods->Quality = 3;
        session->GetGoodsTemplates()->Set(id, goods);
    }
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
