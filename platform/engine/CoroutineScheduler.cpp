/*
 * Runs started coroutines from one wait to the next. Start runs a coroutine up to its first wait;
 * the awaiters then call Suspend or SuspendOn to record what it waits for, and the frame phases or
 * the end of an awaited coroutine call Resume. Finish is the single exit for both ended and
 * stopped coroutines: it destroys the frames, moves the state to retired_ and resumes the waiters.
 * Sweep must run outside the two frame phases, because it does not clean the scratch_ list they
 * iterate.
 */
#include "platform/engine/CoroutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"

namespace engine::detail {

CoroutineScheduler::~CoroutineScheduler() = default;

CoroutineHandle CoroutineScheduler::Start(MonoBehaviour& owner, Coroutine routine, int nameId) {
    Coroutine::Handle handle = routine.Release();
    // An empty routine yields an empty handle, which counts as finished.
    if (!handle) return {};
    auto state = std::make_shared<CoroutineState>();
    state->scheduler = this;
    state->owner = &owner;
    state->nameId = nameId;
    state->root = handle;
    state->leaf = handle;
    handle.promise().state = state.get();
    // Registered with the owner before the first Resume, because the body may run to its end there
    // and Finish looks for the state in this list.
    owner.coroutines_.push_back(state);
    Resume(*state);
    return CoroutineHandle(std::move(state));
}

void CoroutineScheduler::Stop(CoroutineState& state) {
    if (state.finished) return;
    if (state.running) {
        // Its own code (or code it called) stopped it: end it once it suspends.
        state.stopRequested = true;
        return;
    }
    Finish(state, false);
}

void CoroutineScheduler::StopAll(MonoBehaviour& owner) {
    if (owner.coroutines_.empty()) return;
    // Works on a copy: Finish erases from the owner's list, and waiters it resumes may start new
    // coroutines there. The copy also keeps the states alive during the loop.
    auto states = owner.coroutines_;
    for (auto& s : states) Stop(*s);
}

void CoroutineScheduler::StopNamed(MonoBehaviour& owner, int nameId) {
    // Coroutines not started by name carry -1, so a negative id must match nothing.
    if (nameId < 0) return;
    auto states = owner.coroutines_;
    for (auto& s : states)
        if (s->nameId == nameId) Stop(*s);
}

bool CoroutineScheduler::Suspend(CoroutineState& state, std::coroutine_handle<> handle, WaitKind kind, double seconds,
                                 std::function<bool()> keepWaiting) {
    state.leaf = handle;
    // Stays suspended without joining a wait list; control returns to Resume, which sees the
    // request and finishes the coroutine.
    if (state.stopRequested) return true;
    state.wait = kind;
    state.frame = time_.frameCount;
    // At time 2.0 a wait of 0.5 gives 2.5, and the coroutine resumes in the first later frame
    // whose time has reached that.
    if (kind == WaitKind::Seconds) state.until = time_.time + seconds;
    if (kind == WaitKind::RealSeconds) state.until = time_.realtimeSinceStartup + seconds;
    if (kind == WaitKind::Poll) state.keepWaiting = std::move(keepWaiting);
    (kind == WaitKind::EndOfFrame ? endOfFrame_ : waiting_).push_back(&state);
    return true;
}

bool CoroutineScheduler::SuspendOn(CoroutineState& state, std::coroutine_handle<> handle,
                                   std::shared_ptr<CoroutineState> target) {
    // Nothing left to wait for: false lets the coroutine carry on without suspending.
    if (!target || target->finished) return false;
    if (target.get() == &state) {
        Debug::LogError("a coroutine cannot wait for itself; it goes on at once");
        return false;
    }
    state.leaf = handle;
    if (state.stopRequested) return true;
    state.wait = WaitKind::Handle;
    // Joins the target's waiters rather than a frame list, so it is resumed by the target's Finish
    // and not by polling.
    target->waiters.push_back(&state);
    state.awaited = std::move(target);
    return true;
}

void CoroutineScheduler::Resume(CoroutineState& state) {
    if (state.finished || !state.leaf) return;
    // Emptied while the code runs, so a nested Resume of the same state returns at once; the next
    // wait sets it again.
    std::coroutine_handle<> leaf = std::exchange(state.leaf, {});
    state.wait = WaitKind::None;
    state.keepWaiting = nullptr;
    // While this is set, Stop only records a request, since a frame must not be destroyed while it
    // executes.
    state.running = true;
    leaf.resume();  // failures are kept in the promise, never thrown out of resume()
    state.running = false;
    if (state.stopRequested)
        Finish(state, false);
    else if (state.root.done())
        Finish(state, true);
}

void CoroutineScheduler::Finish(CoroutineState& state, bool logError) {
    if (state.finished) return;
    // Set before the frames are destroyed: destructors of their locals may call Stop on this same
    // coroutine, which then returns early.
    state.finished = true;
    if (state.root) {
        if (logError && state.root.promise().error)
            Debug::LogException("coroutine of " + state.owner->classInfo().name, state.root.promise().error);
        // Destroying the outermost frame destroys the nested ones it awaits.
        std::exchange(state.root, {}).destroy();
    }
    // The leaf handle and a poll callback may point into the frames just destroyed.
    state.leaf = {};
    state.keepWaiting = nullptr;
    // Stopped while waiting for another coroutine: its plain pointer must leave that one's
    // waiters.
    if (state.awaited) {
        auto& w = state.awaited->waiters;
        w.erase(std::remove(w.begin(), w.end(), &state), w.end());
        state.awaited.reset();
    }
    auto& owned = state.owner->coroutines_;
    auto it = std::find_if(owned.begin(), owned.end(), [&state](const auto& s) { return s.get() == &state; });
    if (it != owned.end()) {
        // Takes over the owner's share, as the wait lists may still point to this state.
        retired_.push_back(std::move(*it));
        owned.erase(it);
    }
    // Whoever waited for it goes on, whether it ended or was stopped.
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (CoroutineState* w : waiters) {
        // A waiter resumed earlier in this loop may have stopped this one or moved it on to
        // another wait.
        if (w->finished || w->wait != WaitKind::Handle || w->awaited.get() != &state) continue;
        w->awaited.reset();
        Resume(*w);
    }
}

void CoroutineScheduler::ResumeFrameWaits() {
    scratch_.clear();
    // Coroutines that wait again during this pass go into the emptied waiting_, so they are not
    // visited twice.
    scratch_.swap(waiting_);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        CoroutineState* s = scratch_[i];
        if (s->finished) continue;
        bool ready = false;
        // A wait begun in frame 10 is not examined before frame 11, so even WaitForSeconds{0}
        // takes a frame.
        if (s->frame < time_.frameCount) {
            switch (s->wait) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Seconds: ready = time_.time >= s->until; break;
                case WaitKind::RealSeconds: ready = time_.realtimeSinceStartup >= s->until; break;
                case WaitKind::Poll:
                    try {
                        ready = !s->keepWaiting || !s->keepWaiting();
                    } catch (...) {
                        Debug::LogException("wait of a coroutine of " + s->owner->classInfo().name,
                                            std::current_exception());
                        // A throwing condition ends only its own coroutine; the exception is not
                        // passed into the coroutine's body.
                        Stop(*s);
                        continue;
                    }
                    break;
                default: continue;  // not waiting here any more
            }
        }
        if (ready)
            Resume(*s);
        else
            waiting_.push_back(s);
    }
    scratch_.clear();
}

void CoroutineScheduler::ResumeEndOfFrame() {
    scratch_.clear();
    // A coroutine that awaits the end of frame again lands in the emptied list and so resumes in
    // the next call, not in this one.
    scratch_.swap(endOfFrame_);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        CoroutineState* s = scratch_[i];
        if (!s->finished && s->wait == WaitKind::EndOfFrame) Resume(*s);
    }
    scratch_.clear();
}

void CoroutineScheduler::Sweep() {
    if (retired_.empty()) return;
    auto finished = [](const CoroutineState* s) { return s->finished; };
    // The pointers must go before retired_ is cleared, because clearing may free the states whose
    // finished flag is read here.
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), finished), waiting_.end());
    endOfFrame_.erase(std::remove_if(endOfFrame_.begin(), endOfFrame_.end(), finished), endOfFrame_.end());
    retired_.clear();
}

}  // namespace engine::detail
