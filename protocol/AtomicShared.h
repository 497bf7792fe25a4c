#pragma once
// A shared pointer that threads load and replace whole. A small mutex guards only the copy of the
// pointer (never a callback or a destructor), so readers see the old object or the new one.
#include <memory>
#include <mutex>

template <class T>
class AtomicShared {
public:
    constexpr AtomicShared() noexcept = default;
    explicit AtomicShared(std::shared_ptr<T> value) : value_(std::move(value)) {}
    AtomicShared(const AtomicShared&) = delete;
    AtomicShared& operator=(const AtomicShared&) = delete;

    std::shared_ptr<T> load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void store(std::shared_ptr<T> value) {
        {
            std::lock_guard lock(mutex_);
            value_.swap(value);
        }
        // The old object (now in `value`) is released here, outside the lock.
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};
