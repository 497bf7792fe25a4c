#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Per-user preferences: keyed ints, floats and texts in one JSON file, written atomically (a temporary
// file renamed over it) by Save and when the application quits. Keys are data, never paths. A value read
// as another kind than it was stored gives the default.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // The keys that begin with prefix, in key order.
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file when something changed; false when writing failed (logged).
    static bool Save();

    // The file (default: persistentDataPath/prefs.json); changing it drops what is loaded unsaved.
    static void SetFile(std::filesystem::path file);
    static std::filesystem::path file();
};

}  // namespace engine
