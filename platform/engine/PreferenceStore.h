/*
 * Keeps typed preference values in a map sorted by key, next to the path of their file. A read
 * takes the lock, has the values loaded, then looks the key up.
 */
#pragma once

// Engine-internal: the store behind PlayerPrefs.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::detail {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    void SetFile(std::filesystem::path file);
    std::filesystem::path file();
    // The value under key, when it holds type T.
    template <class T>
    bool Get(std::string_view key, T& out) {
        std::lock_guard lock(mutex_);
        EnsureLoaded();
        auto it = values_.find(key);
        if (it == values_.end()) return false;
        // A value stored as another type counts as absent: an int 3 read as float returns false
        // and leaves out untouched.
        if (const T* v = std::get_if<T>(&it->second)) {
            out = *v;
            return true;
        }
        return false;
    }
    void Set(std::string_view key, Value value);
    bool Has(std::string_view key);
    std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    void Delete(std::string_view key);
    void DeleteAll();
    bool Save();

private:
    // Get calls this with mutex_ held, and std::mutex is not recursive, so it must not lock again.
    void EnsureLoaded();

    std::mutex mutex_;
    std::filesystem::path file_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine::detail
