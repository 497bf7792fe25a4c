/*
 * Looks a key up among the test values, then in the environment, then in a JSON file that is
 * loaded when a lookup first gets that far. The first place that has the key wins. GetString and
 * GetInt both go through Find, which holds the one mutex during the lookup and the loading, and
 * they apply the fallback to its result.
 */
#include "platform/base/Settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace base::settings {
namespace {

struct State {
    std::mutex mutex;
    bool loaded = false;
    nlohmann::json file;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> testValues;
};

State& GetState() {
    static State* state = new State;  // never destroyed: read by threads that may outlive statics
    return *state;
}

// The caller must hold state.mutex.
void LoadLocked(State& state) {
    if (state.loaded) return;
    // Set before the file is read, so that an unreadable or malformed file is tried and warned
    // about once and not at every lookup.
    state.loaded = true;
    state.file = nlohmann::json::object();
    const char* path = std::getenv("CELLREALM_SETTINGS");
    if (path == nullptr || *path == '\0') return;
    const auto text = files::ReadAll(path);
    if (!text) {
        log::Warn(std::string("settings file not readable: ") + path);
        return;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log::Warn(std::string("settings file is not a JSON object: ") + path);
        return;
    }
    state.file = std::move(parsed);
}

std::optional<std::string> Text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return value.dump();
    // Null, arrays and objects have no text form and count as not set.
    return std::nullopt;
}

std::optional<std::string> FromFile(const nlohmann::json& file, std::string_view key) {
    const std::string name(key);
    // A member named by the whole key comes first: "net.port" as one name hides a "port" inside
    // "net".
    if (auto it = file.find(name); it != file.end()) return Text(*it);
    const nlohmann::json* node = &file;
    size_t start = 0;
    // Without such a member, "net.port" steps into "net" and then takes "port"; a missing part, or
    // a value on the way that is not an object, ends the search.
    for (;;) {
        const size_t dot = key.find('.', start);
        const std::string part(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (!node->is_object()) return std::nullopt;
        auto it = node->find(part);
        if (it == node->end()) return std::nullopt;
        node = &*it;
        if (dot == std::string_view::npos) return Text(*node);
        start = dot + 1;
    }
}

std::string EnvironmentName(std::string_view key) {
    std::string name = "CELLREALM_";
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        // "net.max-size" becomes CELLREALM_NET_MAX_SIZE, so keys that differ only in case, or in
        // dot against dash, share a variable.
        name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(c));
    }
    return name;
}

}  // namespace

std::optional<std::string> Find(std::string_view key) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (auto it = state.testValues.find(key); it != state.testValues.end()) return it->second;
    // A variable that is set but empty still counts as found and hides the file's value.
    if (const char* value = std::getenv(EnvironmentName(key).c_str())) return std::string(value);
    LoadLocked(state);
    return FromFile(state.file, key);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    auto value = Find(key);
    return value ? *value : std::string(fallback);
}

int64_t GetInt(std::string_view key, int64_t fallback) {
    const auto value = Find(key);
    if (!value) return fallback;
    std::string_view text = *value;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // A bare "0x" is too short for this branch and ends as the fallback in ParseInt.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint64_t bits = 0;
        const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
        if (error != std::errc() || end != text.data() + text.size()) return fallback;
        // Hex is read as 64 unsigned bits and then reinterpreted, so 0xFFFFFFFFFFFFFFFF gives -1.
        return static_cast<int64_t>(bits);
    }
    return ParseInt(text, fallback);
}

void SetForTest(std::string_view key, std::string_view value) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.testValues[std::string(key)] = std::string(value);
}

void ResetForTest() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.testValues.clear();
    // Makes the next lookup that reaches the file read CELLREALM_SETTINGS and load again.
    state.loaded = false;
}

}  // namespace base::settings
