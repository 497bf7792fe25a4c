#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace engine {

class MonoBehaviour;
struct TimeState;

namespace detail {

// One started coroutine: its frames, what it waits for, and who owns it.
struct CoroutineState {
    class CoroutineScheduler* scheduler = nullptr;
    MonoBehaviour* owner = nullptr;
    int nameId = -1;                // started by name
    Coroutine::Handle root;         // owned; destroyed when it ends
    std::coroutine_handle<> leaf;   // the innermost frame, where it resumes
    WaitKind wait = WaitKind::None;
    int frame = 0;                  // frame count when it began to wait
    double until = 0.0;
    std::function<bool()> keepWaiting;
    std::shared_ptr<CoroutineState> awaited;  // the started coroutine this one waits for
    std::vector<CoroutineState*> waiters;     // coroutines waiting for this one
    bool running = false;
    bool stopRequested = false;     // stopped while running: ends when it next suspends
    bool finished = false;
};

// Resumes coroutines at their points in the frame. States are owned by their behaviour (and by
// handles); the wait lists hold plain pointers, so a finished state is kept until the lists were swept.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const TimeState& time) : time_(time) {}
    ~CoroutineScheduler();

    CoroutineHandle Start(MonoBehaviour& owner, Coroutine routine, int nameId);
    void Stop(CoroutineState& state);
    void StopAll(MonoBehaviour& owner);
    void StopNamed(MonoBehaviour& owner, int nameId);

    // Called by the waits.
    bool Suspend(CoroutineState& state, std::coroutine_handle<> handle, WaitKind kind, double seconds,
                 std::function<bool()> keepWaiting);
    bool SuspendOn(CoroutineState& state, std::coroutine_handle<> handle, std::shared_ptr<CoroutineState> target);

    // Frame phases.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    // Drops finished states from the wait lists and releases them.
    void Sweep();
    size_t waitingCount() const { return waiting_.size(); }

private:
    void Resume(CoroutineState& state);
    void Finish(CoroutineState& state, bool logError);

    const TimeState& time_;
    std::vector<CoroutineState*> waiting_;
    std::vector<CoroutineState*> endOfFrame_;
    std::vector<CoroutineState*> scratch_;
    std::vector<std::shared_ptr<CoroutineState>> retired_;
};

}  // namespace detail
}  // namespace engine
