// The deployment settings file (JSON): members by name and nested objects by dotted path.
#include <cstdlib>

#include "fuzz/Quiet.h"
#include "fuzz/TempFile.h"
#include "platform/base/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    // The initialiser runs once, so the variable names the file before the first lookup; later
    // runs only rewrite the contents.
    static const std::filesystem::path path = [] {
        std::filesystem::path file = fuzzing::TempFile("settings.json");
        setenv("CELLREALM_SETTINGS", file.c_str(), 1);
        return file;
    }();
    fuzzing::WriteFile(path, data, size);
    // Placed between the write and the lookups, so that they start from a reset after the new
    // contents are on disk.
    base::settings::ResetForTest();
    for (const char* key : {"a", "a.b", "a.b.c", "session.headerMask", "", "."}) {
        (void)base::settings::Find(key);
        (void)base::settings::GetInt(key, -1);
        (void)base::settings::GetString(key, "x");
    }
    return 0;
}
