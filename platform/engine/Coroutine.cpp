/*
 * Implements the awaiters that link coroutine frames to each other and to the scheduler. Awaiting
 * a child coroutine transfers control straight into it, and its end transfers control back. Timed,
 * polled and handle waits instead go to the scheduler through the shared CoroutineState.
 */
#include "platform/engine/Coroutine.h"

#include "platform/engine/CoroutineScheduler.h"
#include "platform/engine/Debug.h"

namespace engine {

bool CoroutineHandle::running() const { return state_ && !state_->finished; }

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    // A nested coroutine hands control to its awaiting frame without growing the stack; the
    // outermost one has no continuation, so control returns to whoever called resume().
    if (auto parent = handle.promise().continuation) return parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::ChildAwaiter::Start(detail::CoroutineState* state, std::coroutine_handle<> parent) {
    // The child shares the parent's state, so a wait inside it suspends the whole started
    // coroutine.
    child.promise().state = state;
    child.promise().continuation = parent;
    return child;
}

void Coroutine::ChildAwaiter::await_resume() {
    // The child's failure surfaces in the parent at its co_await, where the parent can catch it.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Coroutine::ChildAwaiter::~ChildAwaiter() {
    // Also runs when a suspended parent frame is destroyed, which is how a whole chain of nested
    // frames is released.
    if (child) child.destroy();
}

namespace detail {

bool WaitAwaiter::Suspend(CoroutineState* state, std::coroutine_handle<> handle) {
    if (!state) {
        Debug::LogError("a coroutine waited without being started by StartCoroutine; it goes on at once");
        // Returning false from await_suspend resumes the coroutine immediately.
        return false;
    }
    return state->scheduler->Suspend(*state, handle, kind, seconds, std::move(keepWaiting));
}

bool HandleAwaiter::await_ready() const noexcept { return !target || target->finished; }

bool HandleAwaiter::Suspend(CoroutineState* state, std::coroutine_handle<> handle) {
    if (!state) {
        Debug::LogError("a coroutine waited without being started by StartCoroutine; it goes on at once");
        return false;
    }
    return state->scheduler->SuspendOn(*state, handle, target);
}

}  // namespace detail
}  // namespace engine
