/*
 * Times UTF-8 decoding, zlib inflation and the manual timer, each with its input built before the
 * measured loop so that setup stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/base/Text.h"
#include "platform/base/Timer.h"
#include "platform/base/Zlib.h"

namespace {

// A typical message text: mixed ASCII and CJK.
std::string SampleText() {
    std::string text;
    // One repeat is 17 bytes, six of them the two CJK characters, so the text comes to 680 bytes.
    for (int i = 0; i < 40; ++i) text += "Player\xE7\x8E\xA9\xE5\xAE\xB6 #12 ";
    return text;
}

void BM_DecodeUtf8(benchmark::State& state) {
    const std::string text = SampleText();
    for (auto _ : state) benchmark::DoNotOptimize(base::DecodeUtf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeUtf8);

void BM_InflateDataFile(benchmark::State& state) {
    std::vector<uint8_t> plain(static_cast<size_t>(state.range(0)));
    // 31 and 97 share no factor, so the pattern repeats every 97 bytes and gives Deflate long
    // matches.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>((i * 31) % 97);
    const auto packed = base::Deflate(plain.data(), plain.size());
    for (auto _ : state) benchmark::DoNotOptimize(base::Inflate(packed.data(), packed.size(), plain.size()));
    // The rate counts inflated bytes, not packed ones.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_InflateDataFile)->Arg(4 << 10)->Arg(256 << 10);

// The session's 20 ms scan: one second of ticks on the manual clock.
void BM_ManualTimerSecondOfScanTicks(benchmark::State& state) {
    base::ManualTimerService clock;
    base::Timer timer(20, &clock);
    int ticks = 0;
    timer.SetElapsed([&] { ++ticks; });
    timer.Start();
    for (auto _ : state) clock.Advance(1000);
    benchmark::DoNotOptimize(ticks);
    // 1000 ms at 20 ms a tick makes 50 items an iteration, a fixed figure not read from ticks.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 50));
}
BENCHMARK(BM_ManualTimerSecondOfScanTicks);

}  // namespace
