// The report host document: the host the play reports go to.
#include <string>

#include "fuzz/Quiet.h"
#include "startup/StartupFlowController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    (void)StartupFlowController::ReadReportHost(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
