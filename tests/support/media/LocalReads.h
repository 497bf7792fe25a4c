#pragma once
// Local files (window bundles, content) are read on the web pump's reader thread, on the disk's time
// rather than the frame's. A fixture that steps frames and then looks at the screen first lets the
// reads in flight land, as a disk that keeps up would; no engine time passes while it waits.
#include <chrono>

#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"

namespace testsupport {

// True once no file read is in flight; the real-time bound only keeps a broken build from hanging.
inline bool LetLocalReadsLand() {
    media::WebRequestPump& pump = engine::WWW::Pump();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pump.Poll();
    while (pump.ReadingFiles() > 0 && std::chrono::steady_clock::now() < giveUp) {
        pump.WaitForActivity(5);
        pump.Poll();
    }
    return pump.ReadingFiles() == 0;
}

}  // namespace testsupport
