#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Coroutine;
namespace detail {
struct CoroutineState;
}

// What a coroutine can wait for, besides another coroutine:
//   co_await NextFrame{};          resumes next frame, after Update
//   co_await WaitForSeconds{0.5f}; scaled time (never while the time scale is 0)
//   co_await WaitForEndOfFrame{};  resumes after this frame's rendering
//   co_await SomeCoroutine();      runs it to its end inside this one
//   co_await StartCoroutine(...);  waits for a coroutine started on its own
//   co_await request;              any object with `bool keepWaiting() const` (or a pointer to one), polled
//                                  once a frame; this is how other libraries add their own waits.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Polled once a frame with the other waits.
struct WaitUntil {
    std::function<bool()> done;
};
struct WaitWhile {
    std::function<bool()> busy;
};

// Base for wait objects that decide themselves when the coroutine goes on.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

template <class T>
concept KeepWaitingObject = requires(const T& t) {
    { t.keepWaiting() } -> std::convertible_to<bool>;
};
template <class T>
concept KeepWaitingPointer = requires(const T& t) {
    { t->keepWaiting() } -> std::convertible_to<bool>;
};

// A started coroutine, as returned by StartCoroutine: it can be awaited and stopped. An empty handle
// (StartCoroutine refused) counts as finished.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<detail::CoroutineState> state) : state_(std::move(state)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    const std::shared_ptr<detail::CoroutineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::CoroutineState> state_;
};

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Poll, Handle };

// Suspends the current coroutine with a wait the scheduler understands.
struct WaitAwaiter {
    WaitAwaiter(WaitKind kind_, double seconds_ = 0.0, std::function<bool()> keepWaiting_ = {})
        : kind(kind_), seconds(seconds_), keepWaiting(std::move(keepWaiting_)) {}
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> keepWaiting;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        return Suspend(handle.promise().state, handle);
    }
    void await_resume() const noexcept {}
    bool Suspend(CoroutineState* state, std::coroutine_handle<> handle);
};

struct HandleAwaiter {
    std::shared_ptr<CoroutineState> target;
    bool await_ready() const noexcept;
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        return Suspend(handle.promise().state, handle);
    }
    void await_resume() const noexcept {}
    bool Suspend(CoroutineState* state, std::coroutine_handle<> handle);
};

}  // namespace detail

// The return type of a coroutine function: `Coroutine Fade(float seconds) { ...; co_await NextFrame{}; }`.
// It does nothing until StartCoroutine runs it (or another coroutine awaits it).
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
            return Start(parent.promise().state, parent);
        }
        void await_resume();
        ~ChildAwaiter();
        std::coroutine_handle<> Start(detail::CoroutineState* state, std::coroutine_handle<> parent);
    };

    struct promise_type {
        detail::CoroutineState* state = nullptr;  // the started coroutine this frame runs under
        std::coroutine_handle<> continuation;      // the awaiting frame, for a nested coroutine
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        detail::WaitAwaiter await_transform(NextFrame) { return {detail::WaitKind::NextFrame}; }
        detail::WaitAwaiter await_transform(WaitForEndOfFrame) { return {detail::WaitKind::EndOfFrame}; }
        detail::WaitAwaiter await_transform(WaitForSeconds w) {
            return {detail::WaitKind::Seconds, static_cast<double>(w.seconds)};
        }
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {detail::WaitKind::RealSeconds, static_cast<double>(w.seconds)};
        }
        detail::WaitAwaiter await_transform(WaitUntil w) {
            auto done = std::move(w.done);
            return {detail::WaitKind::Poll, 0.0, [done = std::move(done)] { return !done || !done(); }};
        }
        detail::WaitAwaiter await_transform(WaitWhile w) {
            return {detail::WaitKind::Poll, 0.0, std::move(w.busy)};
        }
        // The awaited object lives in the suspended frame until the wait ends, so a pointer to it is safe.
        template <class T>
            requires KeepWaitingObject<std::remove_cvref_t<T>>
        detail::WaitAwaiter await_transform(T&& wait) {
            return {detail::WaitKind::Poll, 0.0, [p = &wait] { return static_cast<bool>(p->keepWaiting()); }};
        }
        template <class T>
            requires KeepWaitingPointer<std::remove_cvref_t<T>>
        detail::WaitAwaiter await_transform(T&& wait) {
            return {detail::WaitKind::Poll, 0.0, [p = std::remove_cvref_t<T>(wait)] {
                        return p && static_cast<bool>(p->keepWaiting());
                    }};
        }
        ChildAwaiter await_transform(Coroutine&& child) { return {child.Release()}; }
        detail::HandleAwaiter await_transform(const CoroutineHandle& started) { return {started.state()}; }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
