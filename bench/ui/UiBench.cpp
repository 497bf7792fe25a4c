// Label layout, rich-text compile and layout, and the touch camera's hit test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtCompiler.h"
#include "platform/htmltext/HtDevice.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

namespace {

// Built on the first call and kept for the process, so that labels and BenchFont share one font
// and later calls only copy the pointer.
std::shared_ptr<UIFont> Font() {
    static auto font = UIFont::CreateDefault(32);
    return font;
}

// Labels of 40 characters (100, 1,000 or 5,000 of them) laid out again (their texts change every
// round); items are labels, so the time a label shows whether the cost grows faster than the count.
void BM_LayoutLabels(benchmark::State& state) {
    engine::Engine engine;
    auto font = Font();
    std::vector<UILabel*> labels;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto l = engine::GameObject::Create("label")->AddComponent<UILabel>();
        l->SetFont(font);
        l->SetLineWidth(200);
        l->transform()->SetLocalScale({18, 18, 1});
        // The raw pointers stay usable only while the engine holds the objects, so nothing may
        // touch the list after engine.Shutdown().
        labels.push_back(l.get());
    }
    // Rounds alternate between plain text and text with colour codes, so each SetText differs from
    // the one before and markup is measured too.
    const std::string texts[2] = {"The quick brown fox jumps over a lazy dog",
                                  "[ffcc00]Gold[-] pieces: 1234, silver: 56789 ok"};
    int round = 0;
    for (auto _ : state) {
        const std::string& text = texts[round++ & 1];
        for (UILabel* l : labels) {
            l->SetText(text);
            // Reading the size inside the timed loop brings in any layout that SetText put off.
            benchmark::DoNotOptimize(l->relativeSize());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The rate divides by the run's seconds and the inversion turns it over, leaving microseconds
    // for one label: 10 rounds of 1,000 labels give 0.01, over 0.05 s that is 0.2, inverted 5.
    state.counters["us_a_label"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.Shutdown();
}
BENCHMARK(BM_LayoutLabels)->ArgName("labels")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One frame of labels of 40 characters (100, 1,000 or 5,000) under one panel, drawn to the recording
// device; with changing:1, one label's text changes every frame (a counter in a long list).
void BM_DrawLabels(benchmark::State& state) {
    // Declared before the engine so that it outlives it; the current-device pointer is cleared
    // only after Shutdown, while the device still exists.
    render::RecordingDevice device(800, 480);
    // One frame kept, as a GL driver holds one vertex buffer: the panel's cost, not the device's history.
    device.SetKeptFrames(1);
    render::SetCurrentDevice(&device);
    engine::Engine engine;
    engine::Screen::SetResolution(800, 480);
    auto cameraObject = engine::GameObject::Create("camera");
    cameraObject->transform()->SetPosition({0, 0, -100});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    // Half the 480-pixel height, so one world unit covers one pixel and the positions below can be
    // read as pixels from the screen's centre.
    camera->SetOrthographicSize(240);
    auto panel = engine::GameObject::Create("panel");
    auto font = Font();
    UILabel* changing = nullptr;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto g = engine::GameObject::Create("label");
        g->transform()->SetParent(panel->transform(), false);
        // Four columns 200 apart and 40 rows 12 apart make 160 places, then labels start again on
        // top of earlier ones: label 165 lands at x -100, y -228, as label 5 does. Larger counts
        // therefore stay within the view instead of running out of it.
        g->transform()->SetLocalPosition({static_cast<float>(i % 4) * 200 - 300, static_cast<float>(i / 4 % 40) * 12 - 240, 0});
        g->transform()->SetLocalScale({12, 12, 1});
        auto l = g->AddComponent<UILabel>();
        l->SetFont(font);
        l->SetText("The quick brown fox jumps over a lazy dog");
        if (i == count / 2) changing = l.get();
    }
    // One step before timing, so the new objects' first-frame work is not charged to the measured
    // frames.
    engine.Step(1.0 / 30);
    // The two texts differ only in their last digit, so the amount of text to draw stays equal
    // from round to round.
    const std::string counts[2] = {"The quick brown fox jumps over a lazy 12", "The quick brown fox jumps over a lazy 13"};
    int round = 0;
    // Each round is one recorded frame, as the game's frame loop opens and closes them.
    for (auto _ : state) {
        if (state.range(1) == 1) changing->SetText(counts[round++ & 1]);
        device.BeginFrame();
        camera->Render();
        device.EndFrame();
    }
    // Read after the loop, so the quads and draw calls describe the last frame, not a sum over the
    // rounds.
    state.counters["quads"] = camera->lastDrawnQuads();
    state.counters["draw_calls"] = device.LastFrame() ? device.LastFrame()->drawCalls : 0;
    state.counters["us_a_label"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine.Shutdown();
    render::SetCurrentDevice(nullptr);
}
// The product gives six runs, each label count with and without the changing label.
BENCHMARK(BM_DrawLabels)
    ->ArgNames({"labels", "changing"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A device whose fonts measure with the interface font, as the game's device does.
class BenchFont : public HtFont {
public:
    BenchFont(std::string face, int size, bool bold, bool italic, std::shared_ptr<UIFont> font)
        : HtFont(std::move(face), size, bold, italic), font_(std::move(font)) {}
    int LineSpacing() override { return font_->lineSpacing() + 30; }
    int SpaceWidth() override { return static_cast<int>(font_->CalculatePrintedSize(" ", false).x * size()); }
    // The printed size is relative to a font size of 1, so it is scaled by the size and cut to
    // whole pixels; the extra is added to the width afterwards, unscaled. A width of 7.48 at size
    // 20 with extra 2 gives 149 + 2 = 151.
    HtSize Measure(std::string_view text, int extra, int, int size, bool) override {
        const engine::Vector2 s = font_->CalculatePrintedSize(text, false);
        return {static_cast<int>(s.x * size) + extra, static_cast<int>(s.y * size)};
    }
    void Draw(std::string_view, int, int, int, int, engine::Color, std::string_view, bool, int, engine::Color, int,
              std::string_view, HtContext) override {}

private:
    std::shared_ptr<UIFont> font_;
};

// A fixed 60 by 60 picture, so image tags take up room in the layout without any file being
// loaded.
class BenchImage : public HtImage {
public:
    int Width() override { return 60; }
    int Height() override { return 60; }
    void Draw(int, int, int, int, std::string_view, HtContext, float) override {}
};

class BenchDevice : public HtDevice {
public:
    // One font is kept for each face, size, bold and italic combination. The device lives through
    // the whole benchmark, so repeated compiles find their fonts by this short search instead of
    // making them again.
    std::shared_ptr<HtFont> LoadFont(std::string_view face, int size, bool bold, bool italic) override {
        for (auto& f : fonts_)
            if (f->face() == face && f->size() == size && f->bold() == bold && f->italic() == italic) return f;
        fonts_.push_back(std::make_shared<BenchFont>(std::string(face), size, bold, italic, Font()));
        return fonts_.back();
    }
    std::shared_ptr<HtImage> LoadImage(std::string_view, int) override { return std::make_shared<BenchImage>(); }
    void FillRect(int, int, int, int, engine::Color, HtContext) override {}
    void Release() override {}

private:
    std::vector<std::shared_ptr<HtFont>> fonts_;
};

// Times compilation alone, with nothing drawn, which is why the Draw methods above can be empty.
// The device must be set before the first Compile, since fonts and images come from it.
void BM_CompileRichTextLine(benchmark::State& state) {
    HtEngine::SetDevice(std::make_shared<BenchDevice>());
    std::string text;
    while (text.size() < 500) {
        text += "[World] <font color=\"#ffcc00\">Hero</font>: selling <a href=\"item:1,2,3\">"
                "<font color=\"#66ccff\">[Blue Sword]</font></a> cheap, <b>whisper</b> me <img src=\"7\"/> ";
    }
    // Each copy is 158 characters, so the loop stops at four (632) and the cut leaves three whole
    // ones and 26 characters of the fourth. The text thus ends inside an opening font tag.
    text.resize(500);
    HtCompiler compiler;
    for (auto _ : state) {
        compiler.Compile(text, 510);
        benchmark::DoNotOptimize(compiler.parts().size());
    }
    state.counters["rows"] = compiler.rowCount();
    HtEngine::SetDevice(nullptr);
}
BENCHMARK(BM_CompileRichTextLine)->Unit(benchmark::kMicrosecond);

// Times only the ray cast against a fixed set of colliders: no frame is stepped or drawn in the
// loop.
void BM_HitTestTwoThousandColliders(benchmark::State& state) {
    render::RecordingDevice device(800, 480);
    render::SetCurrentDevice(&device);
    engine::Engine engine;
    engine::Screen::SetResolution(800, 480);
    auto cameraObject = engine::GameObject::Create("camera");
    cameraObject->transform()->SetPosition({0, 0, -100});
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(240);
    cameraObject->AddComponent<UICamera>();
    auto parent = engine::GameObject::Create("cells");
    for (int i = 0; i < 2000; ++i) {
        auto cell = engine::GameObject::Create("cell");
        cell->transform()->SetParent(parent->transform(), false);
        // Fifty columns by forty rows fill the 800 by 480 view, and the depth cycles through seven
        // values from 0 to -0.6, so the cells do not share one plane.
        cell->transform()->SetLocalPosition({static_cast<float>(i % 50) * 16 - 400, static_cast<float>(i / 50) * 12 - 240,
                                             static_cast<float>(i % 7) * -0.1f});
        // Smaller than the 16 by 12 spacing, which leaves gaps of 2 units: neighbours never
        // overlap, and a ray can pass between them.
        cell->AddComponent<engine::BoxCollider>()->SetSize({14, 10, 0});
    }
    UICamera::Hit hit;
    float x = 0;
    for (auto _ : state) {
        // The point sweeps right along mid-height, where row 20 is centred (20 * 12 - 240 = 0),
        // and returns to 3 once past 790. It stays below 797.3, so within the screen, and the
        // uneven step meets cells at varying offsets.
        x = x > 790 ? 3 : x + 7.3f;
        benchmark::DoNotOptimize(UICamera::Raycast({x, 240}, hit));
    }
    engine.Shutdown();
    render::SetCurrentDevice(nullptr);
}
BENCHMARK(BM_HitTestTwoThousandColliders)->Unit(benchmark::kMicrosecond);

}  // namespace
