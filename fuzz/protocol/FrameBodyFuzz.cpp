// One frame body from the server, framed properly, through the session's dispatcher with every
// built-in message handler: the opcode table, each handler's field reads and the end-marker check.
#include <cstddef>
#include <cstdint>

#include "platform/base/Log.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tests/support/protocol/SessionHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        base::log::SetMinimumLevel(base::log::Level::Error);
        return true;
    }();
    (void)quiet;
    if (size == 0 || size > 60000) return 0;
    static base::ManualTimerService clock;
    static const testsupport::ServerFraming framing;
    GameSession session(&clock, ScrambleKeys::Defaults());
    testsupport::MemorySource source;
    source.Push(framing.Frame(testsupport::Bytes(data, data + size)));
    session.ReceiveFrom(source);
    return 0;
}
