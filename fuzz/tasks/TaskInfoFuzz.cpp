// The task information lists (downloaded or cached XML) and their reward entries.
#include <string>

#include "fuzz/Quiet.h"
#include "platform/base/Text.h"
#include "tasks/TabbedInfoPanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    const auto entries = TabbedInfoPanel::ParseList(std::string(reinterpret_cast<const char*>(data), size));
    if (!entries) return 0;
    for (const auto& entry : *entries) {
        for (const auto& text : entry) {
            for (const auto& part : base::Split(text, '_')) (void)TabbedInfoPanel::RewardEntry(part);
        }
    }
    return 0;
}
