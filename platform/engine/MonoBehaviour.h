#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MessageArg.h"

namespace engine {

namespace detail {
class CoroutineScheduler;
}

// The base of game scripts. The engine calls the life-cycle methods below:
//   Awake, then OnEnable   inside AddComponent/Instantiate when the object is active (else at its first
//                          activation); in a prefab or scene build, once the whole tree is built
//   Start                  just before the first Update, at the start of a frame
//   FixedUpdate, Update, LateUpdate   each frame while enabled and active
//   OnDisable              when disabled, deactivated or destroyed (after OnEnable)
//   OnDestroy              when destroyed (only if Awake ran)
//   OnApplicationPause(bool), OnApplicationQuit
// Coroutines and invokes stop when the behaviour is destroyed or its object deactivated.
class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    // Calls the named method of this behaviour after delay seconds of scaled time (then every
    // repeatRate seconds for InvokeRepeating).
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatRateSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Runs the coroutine at once until its first wait. Refused (empty handle, error logged) when the
    // object is inactive.
    CoroutineHandle StartCoroutine(Coroutine routine);
    // Starts the named coroutine method of this behaviour; StopCoroutine(name) stops those started so.
    CoroutineHandle StartCoroutine(std::string_view method, const MessageArg& arg = {});
    void StopCoroutine(std::string_view method);
    void StopCoroutine(const CoroutineHandle& routine);
    void StopAllCoroutines();
    // Coroutines running (waiting) on this behaviour.
    size_t runningCoroutineCount() const;

    // The life-cycle names are no named methods: a class's own "Start" operation must not be
    // confused with the life-cycle message.
    static void DescribeMessages(MessageTable&) {}

protected:
    MonoBehaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base's empty FixedUpdate, Update and LateUpdate tell the frame loop to skip them from then on:
    // an override does not call them.
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class Behaviour;
    friend class detail::CoroutineScheduler;

    bool awakened_ = false;
    bool started_ = false;
    bool enableSent_ = false;    // OnEnable ran and OnDisable is owed
    bool destroySent_ = false;
    // Cleared when the base's empty frame method runs, so that the frame loop skips it from then on.
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    size_t slot_ = 0;  // index in the engine's behaviour list
    std::uint64_t made_ = 0;  // creation number: the order of the frame's walks
    // Where the engine's list of walked behaviours holds it (see Engine::walked_).
    static constexpr size_t kUnlisted = static_cast<size_t>(-1);
    static constexpr size_t kJoining = static_cast<size_t>(-2);
    size_t walkSlot_ = kUnlisted;
    std::vector<std::shared_ptr<detail::CoroutineState>> coroutines_;
};

}  // namespace engine
