#pragma once
// A field that refers to another record (or none) and that a message replaces whole. It carries its
// own small lock; readers get a shared reference that stays valid after a later replacement.
#include <memory>
#include <mutex>
#include <utility>

template <class T>
class RecordRef {
public:
    RecordRef() = default;
    RecordRef(const RecordRef&) = delete;
    RecordRef& operator=(const RecordRef&) = delete;

    std::shared_ptr<T> Get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};
