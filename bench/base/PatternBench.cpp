#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/Pattern.h"

namespace {

// The worst case of each shape of the client's patterns: an opening mark repeated without its close,
// so that every position starts a match that runs to the end of the text (the standard library's
// matcher took 1.9 s of CPU for 8,191 "[" in this build; linear now).
struct Shape {
    const char* pattern;
    const char* repeated;
};
constexpr Shape Shapes[] = {
    {R"(\[[^\]]*\])", "["}, {R"(\{[^}]*\})", "{"}, {R"(\[link=[^\]]*\])", "[link="}, {R"(^\[.*?\])", "["},
};

void BM_PatternWorstCase(benchmark::State& state) {
    const Shape& shape = Shapes[state.range(0)];
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(1))) text += shape.repeated;
    text.resize(static_cast<size_t>(state.range(1)));
    const base::Pattern pattern(shape.pattern);
    for (auto _ : state) benchmark::DoNotOptimize(pattern.Find(text));
    state.SetLabel(shape.pattern);
}
BENCHMARK(BM_PatternWorstCase)->ArgsProduct({{0, 1, 2, 3}, {1024, 8191}})->Unit(benchmark::kMillisecond);

}  // namespace
