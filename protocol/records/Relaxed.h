#pragma once
// An integer or flag field of a protocol record. The receive thread stores into record fields
// without taking a lock while the main thread reads them, so every such field is a relaxed atomic:
// single stores and loads stay tear-free, and a reader may still see a message half applied across
// several fields. Reads and writes look like those of a plain field.
#include <atomic>
#include <type_traits>

template <class T>
class Relaxed {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    constexpr Relaxed() noexcept : value_(T{}) {}
    constexpr Relaxed(T value) noexcept : value_(value) {}  // NOLINT: implicit on purpose
    Relaxed(const Relaxed& other) noexcept : value_(other.Get()) {}
    Relaxed& operator=(const Relaxed& other) noexcept {
        Set(other.Get());
        return *this;
    }
    Relaxed& operator=(T value) noexcept {
        Set(value);
        return *this;
    }

    operator T() const noexcept { return Get(); }  // NOLINT: implicit on purpose
    T Get() const noexcept { return value_.load(std::memory_order_relaxed); }
    void Set(T value) noexcept { value_.store(value, std::memory_order_relaxed); }

    Relaxed& operator+=(T delta) noexcept
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    {
        value_.fetch_add(delta, std::memory_order_relaxed);
        return *this;
    }
    Relaxed& operator-=(T delta) noexcept
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    {
        value_.fetch_sub(delta, std::memory_order_relaxed);
        return *this;
    }
    Relaxed& operator++() noexcept
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    {
        return *this += T{1};
    }
    Relaxed& operator--() noexcept
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    {
        return *this -= T{1};
    }

private:
    std::atomic<T> value_;
};
