// The game service's manifest: version entries and the cache names to purge, as the start-up reads
// them before connecting.
#include <string>

#include "fuzz/Quiet.h"
#include "platform/base/Files.h"
#include "startup/StartupFlowController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* local : {"1.0.0", ""}) {
        const auto reading = StartupFlowController::ReadManifest(text, local);
        // Purge names go through the cache folder's guard before anything is deleted.
        for (const auto& name : reading.purge) (void)base::JoinUnder("/nonexistent/cache", name);
    }
    return 0;
}
