// Bytes from the server into the receive path: header check, unscrambling, the message loop with
// its end-marker check, and a few handlers that read strings, sub-buffers and compressed data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

void InstallHandlers(GameSession& session) {
    session.SetMessageHandler(0x3001, [](GameSession&, PacketBuffer& m) { m.ReadInt32(); });
    session.SetMessageHandler(0x3002, [](GameSession&, PacketBuffer& m) {
        GameSession::ReadString(m);
        m.ReadUInt16();
    });
    session.SetMessageHandler(0x3003, [](GameSession&, PacketBuffer& m) {
        int32_t count = m.ReadInt16();
        auto part = m.ReadBuffer(count);
        part.Decompress();
        part.ReadText(part.Length(), "utf-8");
    });
    session.SetMessageHandler(0x3F07, [](GameSession& s, PacketBuffer& m) { s.ParseMessage3F07(m); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        base::log::SetMinimumLevel(base::log::Level::Error);
        return true;
    }();
    (void)quiet;
    if (size < 2) return 0;
    static base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    InstallHandlers(session);

    // First byte: how the rest is used; second: the segment size the bytes arrive in.
    const uint8_t mode = data[0];
    const size_t segment = 1 + data[1];
    data += 2;
    size -= 2;

    std::vector<uint8_t> wire;
    if (mode & 1) {
        // The rest is plain frame bodies, each prefixed by a one-byte length, framed properly so
        // that the message loop sees the fuzzer's bytes.
        testsupport::ServerFraming framing;
        size_t at = 0;
        while (at < size) {
            size_t length = data[at++];
            size_t n = std::min(length, size - at);
            auto frame = framing.Frame(std::vector<uint8_t>(data + at, data + at + n));
            wire.insert(wire.end(), frame.begin(), frame.end());
            at += n;
        }
    } else {
        wire.assign(data, data + size);
    }

    testsupport::MemorySource source;
    for (size_t at = 0; at < wire.size(); at += segment) {
        size_t n = std::min(segment, wire.size() - at);
        source.Push(std::vector<uint8_t>(wire.begin() + static_cast<std::ptrdiff_t>(at),
                                         wire.begin() + static_cast<std::ptrdiff_t>(at + n)));
        if (!session.ReceiveFrom(source)) break;
    }
    return 0;
}
