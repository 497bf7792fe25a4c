// A player's preference file (JSON) as the preference store reads it back.
#include <string>

#include "fuzz/Quiet.h"
#include "fuzz/TempFile.h"
#include "platform/engine/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    // Copied into a static because TempFile returns a reference to a per-thread path that its next
    // call overwrites.
    static const std::filesystem::path path = fuzzing::TempFile("prefs.json");
    fuzzing::WriteFile(path, data, size);
    engine::detail::PreferenceStore store;
    store.SetFile(path);
    // Each key is read as all three types, so a stored value also meets requests for a type it
    // does not have.
    for (const char* key : {"a", "volume", "name", ""}) {
        int i = 0;
        float f = 0;
        std::string s;
        (void)store.Get(key, i);
        (void)store.Get(key, f);
        (void)store.Get(key, s);
    }
    store.Set("a", 1);
    return 0;
}
