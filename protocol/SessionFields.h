#pragma once
// Field holders of the session's data. A reference field is replaced whole (a reader that fetched
// the old object keeps working on it); texts are copied out under their own lock.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "protocol/AtomicShared.h"

template <class T>
class SharedField {
public:
    SharedField() = default;
    explicit SharedField(std::shared_ptr<T> value) : value_(std::move(value)) {}
    SharedField(const SharedField&) = delete;
    SharedField& operator=(const SharedField&) = delete;

    std::shared_ptr<T> Get() const { return value_.load(); }
    void Set(std::shared_ptr<T> value) { value_.store(std::move(value)); }

private:
    AtomicShared<T> value_;
};

class LockedText {
public:
    LockedText() = default;
    explicit LockedText(std::string text) : text_(std::move(text)) {}
    LockedText(const LockedText&) = delete;
    LockedText& operator=(const LockedText&) = delete;

    std::string Get() const {
        std::lock_guard lock(mutex_);
        return text_;
    }
    void Set(std::string_view text) {
        std::lock_guard lock(mutex_);
        text_.assign(text);
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};
