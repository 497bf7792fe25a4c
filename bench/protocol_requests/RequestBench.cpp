// Building and framing each request operation: the operation builds its message, and the tap frames
// and scrambles it as the send path would (no socket). One benchmark per operation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/base/Timer.h"
#include "protocol/FrameFormat.h"
#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"
#include "protocol/RequestTable.h"
#include "tests/support/dispatch/RequestCalls.h"

namespace {

void BuildAndFrame(benchmark::State& state, const RequestInfo* info) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    const ScrambleKeys keys = ScrambleKeys::Defaults();
    std::vector<uint8_t> frame;
    frame.reserve(4096);
    size_t bytes = 0;
    session.SetPacketTap([&](const PacketBuffer& packet) {
        frame.clear();
        FrameFormat::AppendClientFrame(packet.Bytes(), keys, frame);
        bytes += frame.size();
    });
    const auto call = testsupport::RequestCaller(*info);
    if (!call) {
        state.SkipWithError("no caller for this operation");
        return;
    }
    for (auto _ : state) {
        call(session);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
        // The heartbeat counts missed beats; keep it below the loss.
        session.MissedBeats.store(0);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

const bool registered = [] {
    for (const auto& info : RequestTable::All()) {
        std::string name = "BuildAndFrame/" + std::string(info.operation);
        benchmark::RegisterBenchmark(name.c_str(), BuildAndFrame, &info);
    }
    return true;
}();

}  // namespace
