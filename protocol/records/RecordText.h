#pragma once
// A text field of a protocol record. Texts are replaced by the receive thread while the main thread
// reads them, so each carries its own small lock and is always read as a copy. A text can be unset
// (no text at all) as well as empty; reading an unset text gives the empty text.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class RecordText {
public:
    RecordText() = default;  // unset
    RecordText(std::string_view text) : value_(std::string(text)) {}  // NOLINT: implicit on purpose
    RecordText(const char* text) : value_(std::string(text)) {}       // NOLINT: implicit on purpose
    RecordText(const RecordText& other) : value_(other.Optional()) {}
    RecordText& operator=(const RecordText& other) {
        if (this != &other) {
            auto copy = other.Optional();
            std::lock_guard lock(mutex_);
            value_ = std::move(copy);
        }
        return *this;
    }
    RecordText& operator=(std::string text) {
        Set(std::move(text));
        return *this;
    }
    RecordText& operator=(const char* text) {
        Set(std::string(text));
        return *this;
    }

    std::string Get() const {
        std::lock_guard lock(mutex_);
        return value_ ? *value_ : std::string();
    }
    operator std::string() const { return Get(); }  // NOLINT: implicit on purpose
    std::optional<std::string> Optional() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    bool IsSet() const {
        std::lock_guard lock(mutex_);
        return value_.has_value();
    }
    void Set(std::string text) {
        std::lock_guard lock(mutex_);
        value_ = std::move(text);
    }
    void Unset() {
        std::lock_guard lock(mutex_);
        value_.reset();
    }
    friend bool operator==(const RecordText& text, std::string_view other) {
        std::lock_guard lock(text.mutex_);
        return text.value_ && *text.value_ == other;
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> value_;
};
