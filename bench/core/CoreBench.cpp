// The intake's hot path: a raised event becomes an envelope on a queue, and the drain empties it.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/EnvelopeQueue.h"
#include "core/MessageEnvelope.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"

namespace {

// One raise through a subscribed event to the queue, then the drain of that envelope.
void BM_RaiseToQueueAndDrain(benchmark::State& state) {
    auto queue = std::make_shared<EnvelopeQueue>();
    int token = 0;
    MessageCallbackTable::Message3F87.Add(&token, [queue](const Value& payload) {
        auto envelope = std::make_shared<MessageEnvelope>();
        envelope->Kind = 0x0700;
        envelope->Data = EnvelopeData(payload);
        queue->Enqueue(std::move(envelope));
    });
    Value payload = Value::Table(std::make_shared<KeyedTable>());
    size_t handled = 0;
    for (auto _ : state) {
        MessageCallbackTable::RaiseMessage3F87(payload);
        handled += queue->Drain([](const EnvelopePtr&) {}, "bench");
    }
    benchmark::DoNotOptimize(handled);
    MessageCallbackTable::Message3F87.Remove(&token);
}
BENCHMARK(BM_RaiseToQueueAndDrain);

// A frame with a burst of 1,000 queued envelopes.
void BM_DrainBurst(benchmark::State& state) {
    EnvelopeQueue queue;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i) queue.Enqueue(std::make_shared<MessageEnvelope>(0x8100, Value::Int32(i)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(queue.Drain([](const EnvelopePtr&) {}, "bench"));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrainBurst);

// The per-frame cost of an empty queue.
void BM_DrainEmpty(benchmark::State& state) {
    EnvelopeQueue queue;
    for (auto _ : state) benchmark::DoNotOptimize(queue.Drain([](const EnvelopePtr&) {}, "bench"));
}
BENCHMARK(BM_DrainEmpty);

}  // namespace
