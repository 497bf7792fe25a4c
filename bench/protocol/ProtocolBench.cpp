#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/Timer.h"
#include "protocol/FrameFormat.h"
#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

constexpr size_t BodySize = 16 * 1024;

std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

// A body and the buffer it goes to, each on pages of its own as an allocator places buffers of this
// size (at the same offset in a page). Two vectors made one after the other put the destination 16 bytes
// past the source modulo 4 KiB, where each load seems to depend on the store just made, and a plain copy
// ran at a few GB/s: a baseline far below what the copy does anywhere else.
struct BodyBuffers {
    static constexpr size_t Page = 4096;
    BodyBuffers() : in(Allocate()), out(Allocate()) {
        const auto bytes = Pattern(BodySize);
        std::memcpy(in.get(), bytes.data(), BodySize);
        std::memset(out.get(), 0, BodySize);
    }
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    static std::unique_ptr<uint8_t, Free> Allocate() {
        return std::unique_ptr<uint8_t, Free>(static_cast<uint8_t*>(std::aligned_alloc(Page, BodySize)));
    }
    std::unique_ptr<uint8_t, Free> in, out;
};

void Unscramble16KiB(benchmark::State& state) {
    const auto keys = ScrambleKeys::Defaults();
    BodyBuffers buffers;
    for (auto _ : state) {
        FrameFormat::TransformBody(buffers.in.get(), BodySize, keys, buffers.out.get());
        benchmark::DoNotOptimize(buffers.out.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BodySize));
}
BENCHMARK(Unscramble16KiB);

void Unscramble16KiBSimpleLoop(benchmark::State& state) {
    const auto keys = ScrambleKeys::Defaults();
    BodyBuffers buffers;
    for (auto _ : state) {
        FrameFormat::TransformBodySimple(buffers.in.get(), BodySize, keys, buffers.out.get());
        benchmark::DoNotOptimize(buffers.out.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BodySize));
}
BENCHMARK(Unscramble16KiBSimpleLoop);

// The baseline of the two above: the same bytes copied between the same buffers.
void Memcpy16KiB(benchmark::State& state) {
    BodyBuffers buffers;
    for (auto _ : state) {
        std::memcpy(buffers.out.get(), buffers.in.get(), BodySize);
        benchmark::DoNotOptimize(buffers.out.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * BodySize));
}
BENCHMARK(Memcpy16KiB);

// A 64-byte request body (opcode and fields) into a whole frame, as the send path does it.
void Frame64ByteRequest(benchmark::State& state) {
    const auto keys = ScrambleKeys::Defaults();
    auto packet = GameSession::NewPacket(0x3200);
    for (int i = 0; i < 15; ++i) packet.WriteInt32(i);
    packet.WriteInt16(7);
    std::vector<uint8_t> frame;
    for (auto _ : state) {
        frame.clear();
        frame.reserve(68);
        FrameFormat::AppendClientFrame(packet.Bytes(), keys, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(Frame64ByteRequest);

// The same with building the request and a fresh frame buffer each time.
void BuildAndFrame64ByteRequest(benchmark::State& state) {
    const auto keys = ScrambleKeys::Defaults();
    for (auto _ : state) {
        auto packet = GameSession::NewPacket(0x3200);
        for (int i = 0; i < 15; ++i) packet.WriteInt32(i);
        packet.WriteInt16(7);
        std::vector<uint8_t> frame;
        frame.reserve(static_cast<size_t>(packet.Length()) + 4);
        FrameFormat::AppendClientFrame(packet.Bytes(), keys, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BuildAndFrame64ByteRequest);

// Frames of small messages through the frame reader, the message loop and trivial handlers.
void DecodeAndDispatchSmallMessages(benchmark::State& state) {
    const int perFrame = static_cast<int>(state.range(0));
    constexpr int frames = 64;
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    int64_t sum = 0;
    session.SetMessageHandler(0x3001, [&sum](GameSession&, PacketBuffer& m) { sum += m.ReadInt32(); });
    testsupport::ServerFraming framing;
    testsupport::MemorySource source;
    for (int f = 0; f < frames; ++f) {
        testsupport::Bytes body;
        for (int i = 0; i < perFrame; ++i) {
            testsupport::MessageWriter message(0x3001);
            message.I32(i).End();
            body.insert(body.end(), message.Body().begin(), message.Body().end());
        }
        source.Push(framing.Frame(body));
    }
    for (auto _ : state) {
        source.Rewind();
        session.ReceiveFrom(source);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * frames * perFrame);
}
BENCHMARK(DecodeAndDispatchSmallMessages)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
