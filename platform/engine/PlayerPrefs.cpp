/*
 * Keeps the preferences in a sorted map, filled from a JSON file on first use and written back by
 * Save when something changed. The PlayerPrefs calls pass straight to the current engine's
 * PreferenceStore, whose methods here take its mutex; EnsureLoaded takes no lock and relies on its
 * caller holding it. dirty_ records whether the map differs from what was loaded or last saved. A
 * damaged file is set aside and the entries before the damage are still used.
 */
#include "platform/engine/PlayerPrefs.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/base/Files.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"

namespace engine {

namespace detail {

void PreferenceStore::SetFile(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    // The new file is read at the next access. dirty_ must be cleared together with the map, or
    // the next Save would write an empty map over that file.
    loaded_ = false;
    dirty_ = false;
    values_.clear();
}

std::filesystem::path PreferenceStore::file() {
    std::lock_guard lock(mutex_);
    if (file_.empty()) file_ = std::filesystem::path(Application::persistentDataPath()) / "prefs.json";
    return file_;
}

namespace {

// The entries of a damaged file up to the last whole one before the damage. The file is written one entry
// after another, so a file cut short (a crash, a full disk) still holds every entry before the cut; a value
// that reaches the cut may itself be cut short and is dropped. Empty when the text is no object at all.
nlohmann::json EntriesBeforeDamage(const std::string& text, size_t damageAt) {
    // Walks the text with just enough JSON knowledge to find a cut point: nesting depth, and
    // whether it is inside a string, where brackets and commas do not count and an escaped quote
    // does not end it.
    size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos || text[i] != '{') return nlohmann::json::object();
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t lastComma = std::string::npos;
    std::string whole;
    for (; i < text.size() && i < damageAt; ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0) {
                whole = text.substr(0, i + 1);  // the object is whole; what follows it is the damage
                break;
            }
        } else if (c == ',' && depth == 1) {
            // A comma at depth 1 ends a whole entry. For {"a":1,"b":2,"c": the last one follows
            // the 2, so the text is cut there and closed to {"a":1,"b":2}.
            lastComma = i;
        }
    }
    if (whole.empty() && lastComma != std::string::npos) whole = text.substr(0, lastComma) + "}";
    // With exceptions off, a failed parse gives a discarded value, which is no object. This also
    // covers an empty text, when no entry was complete.
    nlohmann::json root = nlohmann::json::parse(whole, nullptr, false);
    return root.is_object() ? root : nlohmann::json::object();
}

}  // namespace

void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so that a missing or unreadable file is tried once and not at every
    // access.
    loaded_ = true;
    if (file_.empty()) file_ = std::filesystem::path(Application::persistentDataPath()) / "prefs.json";
    if (!base::files::Exists(file_)) return;
    // What cannot be read whole is kept beside the file, so that the next save replaces nothing of it.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    const std::optional<std::string> text = base::files::ReadAll(file_);
    if (!text) {
        // The contents cannot be read, so they cannot be copied; the file is moved instead. If
        // that fails too, the warning leaves out the new name.
        std::error_code error;
        std::filesystem::rename(file_, aside, error);
        Debug::LogWarning("the preferences file cannot be read; starting with none" +
                          (error ? std::string() : ", the file kept as " + aside.filename().string()));
        return;
    }
    nlohmann::json root;
    // Stays at the end for text that parses but is no object, such as an array.
    size_t damageAt = text->size();
    try {
        root = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser counts bytes from 1, and end of input is one past the last: a 20-byte file
        // cut short reports 21, giving 20, the text's size.
        damageAt = error.byte > 0 ? error.byte - 1 : 0;
    } catch (const nlohmann::json::exception&) {
        // Other errors carry no position, so 0 recovers nothing.
        damageAt = 0;
    }
    // Here the text was read, so a copy is written and the damaged file stays in place. Loading
    // leaves dirty_ false, so it is replaced only by a save after a change.
    if (!root.is_object()) {
        // Read as far as it is whole.
        const bool kept = base::files::WriteAtomic(aside, *text);
        root = EntriesBeforeDamage(*text, damageAt);
        Debug::LogWarning("the preferences file is unreadable; " + std::to_string(root.size()) +
                          " entries before the damage are kept" +
                          (kept ? ", the file itself as " + aside.filename().string() : std::string()));
    }
    for (auto& [key, value] : root.items()) {
        if (value.is_number_integer()) {
            auto v = value.get<int64_t>();
            // An integer outside the int range, such as 3000000000, is skipped rather than
            // wrapped. Booleans, nulls and nested values are skipped as well.
            if (v >= INT32_MIN && v <= INT32_MAX) values_[key] = static_cast<int>(v);
        } else if (value.is_number_float()) {
            values_[key] = value.get<float>();
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        }
    }
}

void PreferenceStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Equality includes the kind: storing float 1 over int 1 is a change, while storing the
        // same int again causes no write.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

bool PreferenceStore::Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

// With keys "a", "lvl1", "lvl2" and "z", the prefix "lvl" starts at "lvl1" and stops at "z". An
// empty prefix gives every key.
std::vector<std::string> PreferenceStore::KeysWithPrefix(std::string_view prefix) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    std::vector<std::string> keys;
    // Keys are sorted: those with the prefix form one run starting at the prefix itself.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && std::string_view(it->first).starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

void PreferenceStore::Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Without loading first, the map would look empty, nothing would be marked as changed, and the
    // file's entries would come back at the next load.
    EnsureLoaded();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    // Needs no EnsureLoaded: dirty_ is set only after loading, so by then file_ is known and the
    // map includes the file's entries.
    if (!dirty_) return true;
    nlohmann::json root = nlohmann::json::object();
    // A float is written with a decimal point even when whole (2.0, not 2), so it loads as a float
    // again and not as an int.
    for (auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            root[key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            root[key] = static_cast<double>(*f);
        else
            root[key] = std::get<std::string>(value);
    }
    // invalid UTF-8 in a key or text is replaced rather than failing the whole save
    std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // On failure dirty_ stays set, so a later Save tries again.
    if (!base::files::WriteAtomic(file_, text)) {
        Debug::LogError("the preferences could not be saved");
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace detail

namespace {

// Looked up at each call rather than kept, so the calls follow whichever engine is current.
detail::PreferenceStore& Store() { return Engine::Current().prefs(); }

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    int v = defaultValue;
    return Store().Get(key, v) ? v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    float v = defaultValue;
    return Store().Get(key, v) ? v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().Set(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string v;
    return Store().Get(key, v) ? v : std::string(defaultValue);
}
// The conversion must be spelled out: a string_view does not turn into the std::string that the
// store holds by itself.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }
std::vector<std::string> PlayerPrefs::KeysWithPrefix(std::string_view prefix) { return Store().KeysWithPrefix(prefix); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }
void PlayerPrefs::SetFile(std::filesystem::path file) { Store().SetFile(std::move(file)); }
std::filesystem::path PlayerPrefs::file() { return Store().file(); }

}  // namespace engine
