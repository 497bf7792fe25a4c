/*
 * Runs the frame loop and owns the game objects, their components and the work scheduled on them.
 * Step advances the clock and then goes through a fixed sequence of phases, and failures of script
 * messages are logged so that the other scripts still run. Destroying happens in two stages: an
 * object gets its last messages and is marked destroyed, while its memory stays until
 * ReleaseDestroyed. In between, its place in the engine's lists is null, so loops by index
 * tolerate changes made by the scripts they call. Scripts that want frame messages sit in a
 * separate list ordered by creation number.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/AssetRegistry.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/CoroutineScheduler.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// Not an owner: the constructor sets it and the destructor clears it, unless a later engine has
// taken its place by then.
Engine* g_current = nullptr;

// Guards CurrentQueue. Both are function-local statics, so they are built on first use, whichever
// thread comes first.
std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<MainThreadQueue>& CurrentQueue() {
    static std::shared_ptr<MainThreadQueue> queue;
    return queue;
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// Runs one life-cycle message; a failure is logged and the frame goes on.
template <class F>
void Guarded(const Component& component, const char* message, F&& call) {
    try {
        call();
    } catch (...) {
        // Within a frame, a component that destroyed itself in the call can still be named here,
        // because its memory is held until ReleaseDestroyed.
        Debug::LogException(std::string(message) + " of " + component.classInfo().name + " on '" +
                                component.name() + "'",
                            std::current_exception());
    }
}

}  // namespace

// Returns a shared pointer copied under the lock, so a caller can go on holding the queue after
// the engine has gone; without an engine the result is null.
std::shared_ptr<MainThreadQueue> MainThreadQueue::Current() {
    std::lock_guard lock(QueueMutex());
    return CurrentQueue();
}

Engine::Engine()
    : mainThreadQueue_(std::make_shared<MainThreadQueue>()),
      random_(std::random_device{}()),
      coroutines_(std::make_unique<detail::CoroutineScheduler>(time_)),
      assets_(std::make_unique<detail::AssetRegistry>()),
      prefs_(std::make_unique<detail::PreferenceStore>()) {
    if (g_current) Debug::LogError("a second engine was created; it replaces the current one");
    g_current = this;
    StructureChanged();
    {
        std::lock_guard lock(QueueMutex());
        CurrentQueue() = mainThreadQueue_;
    }
    // With HOME=/h and XDG_DATA_HOME unset, the persistent path lies under /h/.local/share; with
    // XDG_DATA_HOME=/d it lies directly under /d.
    std::string home = EnvironmentOr("HOME", ".");
    persistentDataPath_ = EnvironmentOr("XDG_DATA_HOME", home + "/.local/share") + "/cellrealm";
    temporaryCachePath_ = EnvironmentOr("XDG_CACHE_HOME", home + "/.cache") + "/cellrealm";
    dataPath_ = EnvironmentOr("CELLREALM_DATA_DIR", "assets");
    assets_->AddBuiltInKinds();
}

// Shutdown returns at once if it already ran, so the loop below has to deal with later objects
// itself. The current engine and queue are reset just when they are still this engine's, which
// leaves those of a replacement in place.
Engine::~Engine() {
    Shutdown();
    // objects made after Shutdown go too, with their coroutines
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->alive()) DestroyObjectNow(*o);
    }
    ReleaseDestroyed();
    if (g_current == this) g_current = nullptr;
    std::lock_guard lock(QueueMutex());
    if (CurrentQueue() == mainThreadQueue_) CurrentQueue().reset();
}

// Aborts when there is no engine; TryCurrent returns null instead, for callers that can do without
// one.
Engine& Engine::Current() {
    if (!g_current) {
        Debug::LogError("the engine was used before it was created");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// ---------------------------------------------------------------------------------------------------
// The frame.

void Engine::Step(double deltaSeconds) {
    // A nested Step would start a second walk over lists that the outer one is using, so it is
    // refused with an error. After Shutdown the call does nothing, without a message.
    if (inFrame_ || shutDown_) {
        if (inFrame_) Debug::LogError("Engine::Step was called inside a frame; ignored");
        return;
    }
    // The flag covers all phases: meanwhile RequestLevel postpones its load and Shutdown returns
    // without effect. The clock goes first so that the phases share one time, and the release goes
    // last because it frees memory and renumbers slots that earlier phases use.
    inFrame_ = true;
    AdvanceClock(deltaSeconds);
    ReadInput();
    DrainMainThreadQueue();
    StartNewBehaviours();
    RunFixedSteps();
    SendUpdate();
    RunDueInvokes();
    ResumeCoroutines();
    SendLateUpdate();
    Render();
    ResumeEndOfFrameCoroutines();
    DestroyPending();
    LoadPendingLevel();
    ReleaseDestroyed();
    inFrame_ = false;
}

void Engine::Run(double seconds, double frameSeconds) {
    // Written as a negation so that NaN, like zero or a negative value, falls back to thirty
    // frames a second.
    if (!(frameSeconds > 0.0)) frameSeconds = 1.0 / 30.0;
    double end = time_.realtimeSinceStartup + seconds;
    // The clock here is the engine's own, moved by Step and not by real time, so this loop does
    // not wait. Run(0.1, 0.04) makes steps of 0.04, 0.04 and 0.02; the small tolerance prevents
    // one more tiny step left over from rounding.
    while (time_.realtimeSinceStartup + 1e-9 < end && !shutDown_) {
        Step(std::min(frameSeconds, end - time_.realtimeSinceStartup));
    }
}

// Either function of the clock may be empty and is then replaced by the steady clock or a thread
// sleep. The loop ends on a quit request or a shutdown, and Shutdown is called after it because it
// has no effect inside a frame.
void Engine::RunUntilQuit(FrameClock clock) {
    if (!clock.now) {
        clock.now = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    if (!clock.sleepFor) {
        clock.sleepFor = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    }
    // Read just before the loop, so the first frame gets a delta near zero.
    double last = clock.now();
    while (!quitRequested_ && !shutDown_) {
        double frameStart = clock.now();
        Step(frameStart - last);
        last = frameStart;
        if (targetFrameRate_ > 0) {
            // The wait counts from the start of the frame, so work already done is taken off: at
            // 50 frames a second, a frame that used 5 ms sleeps 15 ms. A frame that ran over does
            // not sleep.
            double left = frameStart + 1.0 / targetFrameRate_ - clock.now();
            if (left > 0.0) clock.sleepFor(left);
        }
    }
    Shutdown();
}

void Engine::AdvanceClock(double deltaSeconds) {
    // Time must not run backwards or become NaN, which would spread into each sum below, so such a
    // delta counts as zero.
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0) deltaSeconds = 0.0;
    // A negative or NaN scale freezes scaled time. With a delta of 0.02 and a scale of 0.5,
    // deltaTime is 0.01 while the unscaled clocks advance by 0.02.
    float scale = time_.timeScale > 0.0f ? time_.timeScale : 0.0f;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(deltaSeconds);
    time_.deltaTime = static_cast<float>(deltaSeconds * scale);
    time_.time += deltaSeconds * scale;
    time_.unscaledTime += deltaSeconds;
    time_.realtimeSinceStartup += deltaSeconds;
}

void Engine::ReadInput() {
    if (inputSource_) {
        try {
            inputSource_(input_);
        } catch (...) {
            Debug::LogException("input source", std::current_exception());
        }
    }
    // Runs even when the source failed, so the input state is latched once in each frame.
    input_.Latch();
}

void Engine::DrainMainThreadQueue() { mainThreadQueue_->Drain(); }

void Engine::StartNewBehaviours() {
    // Those that wait (on inactive windows, most of them, for good) are looked at again only after
    // something that could let one start.
    if (unstarted_.empty() || !startable_) return;
    // Cleared before the loop, not after it: a Start that creates, enables or activates something
    // sets it again, and that must survive for the next pass.
    startable_ = false;
    // Only the behaviours not started yet, in creation order (most of a client's behaviours started long
    // ago, and some wait on inactive windows for good); those made by a Start wait for the next pass.
    const size_t count = unstarted_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // Moved out of the vector because Start may add behaviours and reallocate it. Entries that
        // must wait are packed to the front; kept does not pass i, so no unread entry is
        // overwritten.
        Ref<MonoBehaviour> ref = std::move(unstarted_[i]);
        MonoBehaviour* b = ref.get();
        if (!b || b->started_) continue;  // destroyed meanwhile
        if (!b->awakened_ || !b->enabled_ || !b->gameObject()->activeInHierarchy_) {
            unstarted_[kept++] = std::move(ref);
            continue;
        }
        // Set before the call, so a Start that throws is not repeated and the behaviour still gets
        // its frame messages.
        b->started_ = true;
        Guarded(*b, "Start", [b] { b->Start(); });
        if (b->alive()) List(*b);
    }
    // Closes the gap before those added during the pass. With a count of 3, one kept and two
    // added, the added ones move from places 3 and 4 to 1 and 2, and the size becomes 3.
    for (size_t i = count; i < unstarted_.size(); ++i) unstarted_[kept++] = std::move(unstarted_[i]);
    unstarted_.resize(kept);
}

void Engine::RunFixedSteps() {
    float step = time_.fixedDeltaTime;
    // A zero, negative or NaN step would keep the loop below from advancing, so it turns fixed
    // updates off.
    if (!(step > 0.0f)) return;
    // At least one step is allowed. With a step of 0.25 and a maximum of 1.0 the limit is 4: a lag
    // of 3 seconds runs four steps, then fixedTime jumps to the current time.
    int maxSteps = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / step)));
    for (int steps = 0; time_.fixedTime + step <= time_.time + 1e-9; ++steps) {
        if (steps == maxSteps) {
            // Too far behind: drop the rest rather than spiral.
            time_.fixedTime = time_.time;
            break;
        }
        time_.fixedTime += step;
        time_.inFixedTimeStep = true;
        WalkBehaviours(Walk::Fixed);
        time_.inFixedTimeStep = false;
    }
}

void Engine::SendUpdate() { WalkBehaviours(Walk::Update); }

// Each checked only once those before it hold: one not attached yet (switched in its constructor)
// has no object.
bool Engine::Walkable(const MonoBehaviour& b) {
    // A behaviour that wants none of the three messages stays out of the walk, so it costs nothing
    // per frame.
    return b.alive() && b.started_ && b.enabled_ && b.gameObject()->activeInHierarchy_ &&
           (b.wantsUpdate_ || b.wantsLateUpdate_ || b.wantsFixedUpdate_);
}

// Puts a walkable behaviour in line for the walks; one already listed or joining is left alone. If
// a walk has reached number 7, a behaviour numbered 9 goes to ahead_ and is visited in this same
// walk, while number 5 goes to joining_ and waits for the next.
void Engine::List(MonoBehaviour& b) {
    if (b.walkSlot_ != MonoBehaviour::kUnlisted) return;
    if (!Walkable(b)) return;
    b.walkSlot_ = MonoBehaviour::kJoining;
    if (walking_ && b.made_ > walkedTo_) {
        ahead_.emplace_back(b.made_, Ref<MonoBehaviour>(&b));
        // The greater-than comparison turns the standard heap round, so the lowest creation number
        // is at the front.
        std::push_heap(ahead_.begin(), ahead_.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    } else {
        joining_.emplace_back(&b);
    }
}

// Clears the slot instead of erasing it, because a walk may be going through walked_ by index;
// JoinListed closes the gap later. The range and pointer tests tell a real slot from a marker
// value.
void Engine::Unlist(MonoBehaviour& b) {
    if (b.walkSlot_ < walked_.size() && walked_[b.walkSlot_] == &b) {
        walked_[b.walkSlot_] = nullptr;
        compactWalked_ = true;
    }
    // One joining stays in its list and is passed over when it joins.
    b.walkSlot_ = MonoBehaviour::kUnlisted;
}

// Brings walked_ up to date before a walk: new behaviours are sorted by creation number and merged
// with the list, which is already in that order. Numbers 2, 5, 8 joined by 3 and 9 become 2, 3, 5,
// 8, 9. It replaces walked_ and renumbers its slots, so it must not run during a walk.
void Engine::JoinListed() {
    if (joining_.empty() && !compactWalked_) return;
    std::vector<MonoBehaviour*> joining;
    joining.reserve(joining_.size());
    for (auto& ref : joining_)
        if (MonoBehaviour* b = ref.get(); b && b->walkSlot_ == MonoBehaviour::kJoining) joining.push_back(b);
    joining_.clear();
    std::sort(joining.begin(), joining.end(), [](const MonoBehaviour* a, const MonoBehaviour* b) { return a->made_ < b->made_; });
    // A behaviour unlisted and listed again before joining has two entries here. Creation numbers
    // are unique, so after the sort its entries are neighbours.
    joining.erase(std::unique(joining.begin(), joining.end()), joining.end());
    std::vector<MonoBehaviour*> merged;
    merged.reserve(walked_.size() + joining.size());
    size_t j = 0;
    for (MonoBehaviour* b : walked_) {
        if (!b) continue;
        while (j < joining.size() && joining[j]->made_ < b->made_) merged.push_back(joining[j++]);
        merged.push_back(b);
    }
    while (j < joining.size()) merged.push_back(joining[j++]);
    // Each walkSlot_ must equal the position in walked_, because Unlist clears by that index.
    for (size_t i = 0; i < merged.size(); ++i) merged[i]->walkSlot_ = i;
    walked_ = std::move(merged);
    compactWalked_ = false;
}

// Visits the walkable behaviours in creation order, each checked as it is reached, as a walk over every
// behaviour made before the walk began would: one activated or enabled meanwhile is visited when made
// after the one being visited, one deactivated, disabled or destroyed meanwhile is not.
void Engine::WalkBehaviours(Walk walk) {
    JoinListed();
    walking_ = true;
    walkedTo_ = 0;
    const auto later = [](const auto& x, const auto& y) { return x.first > y.first; };
    // Two ordered sources are merged as the walk goes: walked_ by index and the heap ahead_. Each
    // turn takes the one with the lower creation number, and the walk ends when both are used up,
    // so ahead_ is empty afterwards.
    size_t i = 0;
    for (;;) {
        while (i < walked_.size() && !walked_[i]) ++i;
        MonoBehaviour* b = i < walked_.size() ? walked_[i] : nullptr;
        // Entries whose behaviour was destroyed while waiting are dropped first, so that the front
        // of the heap can be compared.
        while (!ahead_.empty() && !ahead_.front().second) {
            std::pop_heap(ahead_.begin(), ahead_.end(), later);
            ahead_.pop_back();
        }
        if (!ahead_.empty() && (!b || ahead_.front().first < b->made_)) {
            std::pop_heap(ahead_.begin(), ahead_.end(), later);
            Ref<MonoBehaviour> ref = std::move(ahead_.back().second);
            ahead_.pop_back();
            b = ref.get();
            // Unlisted meanwhile, or listed twice (unlisted and listed again) and visited already.
            if (b->walkSlot_ != MonoBehaviour::kJoining || b->made_ <= walkedTo_) continue;
            // It is visited now but has no slot in walked_ yet; it keeps its joining mark, and the
            // next JoinListed gives it one.
            joining_.push_back(std::move(ref));
        } else if (b) {
            ++i;
        } else {
            break;
        }
        // Raised before the message is sent, since List compares against it to decide whether a
        // behaviour switched on by that message still gets its turn.
        walkedTo_ = b->made_;
        // Disabling or deactivating does not unlist by itself; the behaviour leaves the list here,
        // when a walk next reaches it. Enabling it again before then finds it still listed.
        if (!Walkable(*b)) {
            Unlist(*b);
            continue;
        }
        switch (walk) {
            case Walk::Fixed:
                if (b->wantsFixedUpdate_) Guarded(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
                break;
            case Walk::Update:
                if (b->wantsUpdate_) Guarded(*b, "Update", [b] { b->Update(); });
                break;
            case Walk::Late:
                if (b->wantsLateUpdate_) Guarded(*b, "LateUpdate", [b] { b->LateUpdate(); });
                break;
        }
    }
    walking_ = false;
}

void Engine::RunDueInvokes() {
    // Fixed at the start, so an invoke added by one of the calls is looked at next frame at the
    // earliest, even with no delay.
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        Invocation& invocation = invokes_[i];
        // The anchor is tested before the owner is used, as an entry can outlast its owner.
        if (invocation.cancelled || !invocation.anchor->alive || invocation.due > time_.time) continue;
        MonoBehaviour* owner = invocation.owner;
        int nameId = invocation.nameId;
        // A negative rate means a single call. A repeating one runs at most once per frame: due at
        // 2.0 with a rate of 0.5, at time 3.2 it is called once and moves to 2.5, then catches up
        // over the following frames. Both changes precede the call, so a CancelInvokes made inside
        // it holds.
        if (invocation.rate >= 0.0)
            invocation.due += invocation.rate;  // a rate of 0 repeats every frame
        else
            invocation.cancelled = true;
        // invokes_ may grow inside the call: nothing above is used after it
        if (const auto* entry = owner->classInfo().messages.Find(nameId)) detail::Deliver(*owner, *entry, {}, "Invoke");
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled || !i.anchor->alive; });
}

void Engine::ResumeCoroutines() { coroutines_->ResumeFrameWaits(); }

void Engine::SendLateUpdate() { WalkBehaviours(Walk::Late); }

void Engine::Render() {
    if (renderHooks_.empty()) return;
    // A copy, because a hook may add or remove hooks while it runs; one removed this way still
    // runs in the current frame.
    auto hooks = renderHooks_;
    for (auto& [id, hook] : hooks) {
        try {
            hook();
        } catch (...) {
            Debug::LogException("render", std::current_exception());
        }
    }
}

void Engine::ResumeEndOfFrameCoroutines() { coroutines_->ResumeEndOfFrame(); }

void Engine::DestroyPending() {
    // Targets that are due join this frame's list. The erase then drops those just moved, together
    // with entries whose target was destroyed earlier by other means.
    if (!delayedDestroy_.empty()) {
        for (auto& d : delayedDestroy_)
            if (d.due <= time_.time && d.target) pendingDestroy_.push_back(d.target);
        std::erase_if(delayedDestroy_, [this](const DelayedDestroy& d) { return !d.target || d.due <= time_.time; });
    }
    // OnDestroy may destroy more; a chain that never ends is cut and goes on next frame.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        // Taken out of the member first, so that objects queued by an OnDestroy land in a fresh
        // list and form the next round.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& target : batch)
            if (Object* o = target.get()) DestroyNow(o);
    }
}

void Engine::LoadPendingLevel() {
    if (!levelToLoad_) return;
    // The request is cleared before the load, so one made by a script or the scene's build during
    // the load is kept for the next frame instead of being wiped.
    std::string name = std::move(*levelToLoad_);
    levelToLoad_.reset();
    LoadLevelNow(name);
}

// Frees what was destroyed and closes the null places in the lists, giving each survivor its new
// slot. Indices shift here, so it must not run while a loop over objects_ or behaviours_ is under
// way.
void Engine::ReleaseDestroyed() {
    coroutines_->Sweep();
    releasedComponents_.clear();
    releasedObjects_.clear();
    if (compactObjects_) {
        size_t kept = 0;
        for (auto& o : objects_) {
            if (!o) continue;
            o->slot_ = kept;
            // Looked at just when compactObjects_ is set, which is why DestroyComponentNow sets
            // both flags.
            if (o->compactComponents_) {
                std::erase_if(o->components_, [](const auto& c) { return !c; });
                o->compactComponents_ = false;
            }
            objects_[kept++] = std::move(o);
        }
        objects_.resize(kept);
        compactObjects_ = false;
    }
    if (compactBehaviours_) {
        size_t kept = 0;
        for (MonoBehaviour* b : behaviours_) {
            if (!b) continue;
            b->slot_ = kept;
            behaviours_[kept++] = b;
        }
        behaviours_.resize(kept);
        compactBehaviours_ = false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Hooks and application events.

int Engine::AddRenderHook(std::function<void()> hook) {
    int id = nextHookId_++;
    renderHooks_.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveRenderHook(int id) {
    std::erase_if(renderHooks_, [id](const auto& h) { return h.first == id; });
}

// Reaches disabled behaviours too, as long as they are awake and on an active object. Those
// attached during the loop lie beyond count and are not told.
void Engine::SetPaused(bool paused) {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = behaviours_[i];
        if (b && b->awakened_ && b->gameObject()->activeInHierarchy_)
            Guarded(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    }
}

// Works once, and not inside a frame. The quit message goes out while all objects still exist;
// after that they are destroyed.
void Engine::Shutdown() {
    if (shutDown_ || inFrame_) return;
    shutDown_ = true;
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = behaviours_[i];
        if (b && b->awakened_ && b->gameObject()->activeInHierarchy_)
            Guarded(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    }
    // Roots go first and take their subtrees with them; the second loop picks up whatever is left.
    // Both read the size again on each turn, so objects created by an OnDestroy are reached as
    // well.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->alive() && !o->transform_->parent_) DestroyObjectNow(*o);
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->alive()) DestroyObjectNow(*o);
    }
    ReleaseDestroyed();
    // last, so that what OnDestroy wrote is kept
    prefs_->Save();
}

// Kept as a counter because objects_ also holds null places until the next release.
size_t Engine::objectCount() const { return liveObjects_; }
size_t Engine::behaviourCount() const { return liveBehaviours_; }
size_t Engine::walkedCount() const {
    size_t count = 0;
    for (const MonoBehaviour* b : walked_) count += b ? 1 : 0;
    for (const auto& ref : joining_) count += ref && ref.get()->walkSlot_ == MonoBehaviour::kJoining ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------------------------------------------
// Objects and components.

GameObject* Engine::CreateObject(std::string name) {
    // The Transform is put in directly rather than through Attach, so each object has one as its
    // first component from the start. The engine owns the object, and the returned pointer does
    // not.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object.get();
    transform->class_ = &ClassInfo::Of<Transform>();
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    object->slot_ = objects_.size();
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    ++liveObjects_;
    StructureChanged();
    return raw;
}

// Takes ownership of the component; when the owner is destroyed or being destroyed, the component
// is freed and the result is null. A script outside construction on an active object gets Awake
// and OnEnable before this returns, while its Start waits for StartNewBehaviours.
Component* Engine::Attach(GameObject& owner, std::unique_ptr<Component> component) {
    if (!owner.alive() || owner.destroying_) {
        Debug::LogError("AddComponent on a destroyed object '" + owner.name() + "'");
        return nullptr;
    }
    Component* raw = component.get();
    raw->gameObject_ = &owner;
    owner.components_.push_back(std::move(component));
    StructureChanged();
    if (!raw->isScript_) return raw;
    auto* b = static_cast<MonoBehaviour*>(raw);
    b->slot_ = behaviours_.size();
    // The increasing number gives the order of the walks. It stays with the behaviour, unlike
    // slot_, which changes when the list is compacted.
    b->made_ = ++made_;
    behaviours_.push_back(b);
    ++liveBehaviours_;
    unstarted_.emplace_back(b);
    startable_ = true;
    if (constructionDepth_ > 0)
        builtDuringConstruction_.emplace_back(b);
    else if (owner.activeInHierarchy_)
        Awaken(*b);
    return raw;
}

// Can be called repeatedly: the flags are set before the messages, so Awake is sent once and
// OnEnable once per enabling.
void Engine::Awaken(MonoBehaviour& b) {
    if (!b.awakened_) {
        b.awakened_ = true;
        startable_ = true;
        Guarded(b, "Awake", [&b] { b.Awake(); });
    }
    // Awake may have destroyed, disabled or deactivated the behaviour, so its state is tested
    // again. enableSent_ pairs the messages: OnDisable is sent just to those whose OnEnable was.
    if (b.alive() && !b.destroying_ && !b.gameObject()->destroying_ && b.enabled_ && !b.enableSent_ &&
        b.gameObject()->activeInHierarchy_) {
        b.enableSent_ = true;
        Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
    }
}

void Engine::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    // Set on the whole changed subtree while its messages go out, so a script cannot flip an
    // object back halfway through them.
    if (object.activating_) {
        Debug::LogError("'" + object.name() + "' is already being activated or deactivated");
        return;
    }
    object.activeSelf_ = active;
    RefreshActive(object);
}

void Engine::RefreshActive(GameObject& object) {
    if (!object.alive()) return;
    Transform* parent = object.transform_->parent_;
    // An object is active when its own flag and its parent's combined state both are: a child with
    // its flag on under an inactive parent stays inactive, and switching the child changes nothing
    // visible.
    bool now = object.activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == object.activeInHierarchy_) return;
    // Flags first, for the whole subtree; then the messages, to objects that are still there.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&object};
    // A parent's state is written before its children are popped, as they read it. Pushing the
    // children in reverse makes them come off in their own order.
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        Transform* p = g->transform_->parent_;
        bool state = g->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        // Nothing changes for this object, so nothing changes below it; a child switched off by
        // its own flag keeps its subtree out of the messages.
        if (g != &object && state == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = state;
        StructureChanged();
        changed.push_back(g);
        auto& children = g->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // Messages can destroy objects of the list, so it is gone through by references that turn
    // null.
    std::vector<Ref<GameObject>> targets(changed.begin(), changed.end());
    if (now) startable_ = true;
    for (GameObject* g : changed) g->activating_ = true;
    for (auto& ref : targets) {
        GameObject* g = ref.get();
        if (!g || (now && g->destroying_)) continue;
        // By index, since a message may add components and reallocate the vector.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c || !c->isScript_ || !c->alive()) continue;
            auto* b = static_cast<MonoBehaviour*>(c);
            if (!now) {
                if (b->enableSent_) {
                    b->enableSent_ = false;
                    Guarded(*b, "OnDisable", [b] { b->OnDisable(); });
                }
                // Deactivating ends coroutines and invokes, also for disabled behaviours;
                // disabling alone, in SetEnabled, leaves them running.
                StopBehaviourWork(*b);
            } else if (g->activeInHierarchy_) {
                // Walked from now on, in this frame's walks too when made after the one being walked.
                List(*b);
                // During construction the first Awake is put off until EndConstruction, as in
                // Attach.
                if (constructionDepth_ > 0 && !b->awakened_)
                    builtDuringConstruction_.emplace_back(b);
                else
                    Awaken(*b);
            }
        }
    }
    for (auto& ref : targets)
        if (GameObject* g = ref.get()) g->activating_ = false;
}

// The first OnEnable of a behaviour not awake yet is left to Awaken, so it cannot come before
// Awake.
void Engine::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    StructureChanged();
    if (!behaviour.isScript_) return;
    auto& b = static_cast<MonoBehaviour&>(behaviour);
    if (enabled) {
        startable_ = true;
        List(b);
        if (b.awakened_ && b.alive() && !b.destroying_ && !b.gameObject()->destroying_ && !b.enableSent_ &&
            b.gameObject()->activeInHierarchy_) {
            b.enableSent_ = true;
            Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
        }
    } else if (b.enableSent_) {
        b.enableSent_ = false;
        Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

void Engine::StopBehaviourWork(MonoBehaviour& b) {
    coroutines_->StopAll(b);
    CancelInvokes(b, -1);
}

// Marks the object for DestroyPending, near the end of the frame, so scripts can use it until
// then. The pending flag keeps a second request from queueing it again.
void Engine::QueueDestroy(Object* object, float delaySeconds) {
    if (!object || !object->alive()) return;
    // A delayed request sets no pending flag, so an immediate one may still overtake it; the entry
    // is then dropped because its target is gone.
    if (delaySeconds > 0.0f) {
        delayedDestroy_.push_back({Ref<Object>(object), time_.time + delaySeconds});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->destroyPending_) return;
        g->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("a Transform goes with its object: destroy the game object '" + c->name() + "' instead");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    pendingDestroy_.emplace_back(object);
}

void Engine::DestroyNow(Object* object) {
    if (!object || !object->alive()) return;
    if (auto* g = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(*g);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
}

// Lists parents before their children, the order in which the messages of DestroyObjectNow go out.
void Engine::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.transform_->children_.size(); ++i)
        CollectTree(*root.transform_->children_[i]->gameObject(), out);
}

// Destroys the object with its subtree in separate passes: OnDisable throughout the tree, then
// OnDestroy throughout, then late children, then unlinking and release. A script's OnDestroy
// therefore runs while the other objects of the tree still exist and have been disabled.
void Engine::DestroyObjectNow(GameObject& object) {
    if (!object.alive() || object.destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Marked before any message is sent: a nested destroy of the same object returns at once, and
    // Attach refuses new components.
    for (GameObject* g : tree) g->destroying_ = true;
    // OnDisable to what was enabled, then OnDestroy to what was awake; coroutines and invokes end.
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c || !c->isScript_ || !c->alive()) continue;
            auto* b = static_cast<MonoBehaviour*>(c);
            if (b->enableSent_) {
                b->enableSent_ = false;
                Guarded(*b, "OnDisable", [b] { b->OnDisable(); });
            }
            StopBehaviourWork(*b);
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c || !c->isScript_ || !c->alive()) continue;
            auto* b = static_cast<MonoBehaviour*>(c);
            if (b->awakened_ && !b->destroySent_) {
                b->destroySent_ = true;
                Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
            }
            // Repeated after OnDestroy, which may have started coroutines or invokes of its own.
            StopBehaviourWork(*b);
        }
    }
    // Children added by those messages go too, with their own messages.
    for (GameObject* g : tree) {
        auto& children = g->transform_->children_;
        for (size_t i = 0; i < children.size();) {
            Transform* child = children[i];
            if (!child->gameObject()->destroying_) DestroyObjectNow(*child->gameObject());
            // The nested destroy removes a late child from this list, so the next one moves into
            // place i and the index must stay. A child of the collected tree is still there and is
            // stepped over.
            if (i < children.size() && children[i] == child) ++i;  // else it left the list
        }
    }
    for (GameObject* g : tree) {
        Transform* t = g->transform_;
        // Links inside the tree stay, since both ends go. The root must leave its parent's child
        // list, as that parent may live on.
        if (t->parent_ && (g == &object || !t->parent_->gameObject()->destroying_)) {
            t->parent_->RemoveChild(t);
            t->parent_ = nullptr;
        }
        for (auto& c : g->components_) {
            if (!c || !c->alive()) continue;
            c->MarkDestroyed();
            if (c->isScript_) {
                auto* b = static_cast<MonoBehaviour*>(c.get());
                Unlist(*b);
                behaviours_[b->slot_] = nullptr;
                --liveBehaviours_;
                compactBehaviours_ = true;
            }
        }
        g->MarkDestroyed();
        StructureChanged();
        // Ownership moves to the release list and leaves null behind, so the object's memory stays
        // valid for callers further up that still hold a pointer to it.
        releasedObjects_.push_back(std::move(objects_[g->slot_]));
        --liveObjects_;
        compactObjects_ = true;
    }
}

// Follows the order of DestroyObjectNow for a single component: disable, stop its work, OnDestroy,
// stop again, then mark and release.
void Engine::DestroyComponentNow(Component& component) {
    if (!component.alive() || component.destroying_) return;
    if (dynamic_cast<Transform*>(&component)) {
        Debug::LogError("a Transform goes with its object: destroy the game object '" + component.name() + "' instead");
        return;
    }
    component.destroying_ = true;
    if (component.isScript_) {
        auto& b = static_cast<MonoBehaviour&>(component);
        if (b.enableSent_) {
            b.enableSent_ = false;
            Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
        }
        StopBehaviourWork(b);
        if (b.awakened_ && !b.destroySent_) {
            b.destroySent_ = true;
            Guarded(b, "OnDestroy", [&b] { b.OnDestroy(); });
        }
        StopBehaviourWork(b);
        Unlist(b);
        behaviours_[b.slot_] = nullptr;
        --liveBehaviours_;
        compactBehaviours_ = true;
    }
    component.MarkDestroyed();
    StructureChanged();
    GameObject& owner = *component.gameObject_;
    // Moved out, leaving null, because a caller may be going through this vector by index; the
    // component itself is freed by ReleaseDestroyed.
    for (auto& slot : owner.components_) {
        if (slot.get() == &component) {
            releasedComponents_.push_back(std::move(slot));
            break;
        }
    }
    owner.compactComponents_ = true;
    compactObjects_ = true;
}

// Scopes may nest; the postponed Awakes run when the outermost one ends.
void Engine::BeginConstruction() { ++constructionDepth_; }

// The mark is a position in objects_, so it holds good until ReleaseDestroyed next compacts the
// list. The objects are collected first, as destroying one can take others with it.
void Engine::DestroyCreatedSince(size_t mark) {
    std::vector<Ref<GameObject>> created;
    for (size_t i = mark; i < objects_.size(); ++i)
        if (objects_[i] && objects_[i]->alive()) created.emplace_back(objects_[i].get());
    for (auto& r : created)
        if (GameObject* g = r.get()) DestroyObjectNow(*g);
}

void Engine::EndConstruction() {
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Moved out before the loop, because an Awake may open a construction of its own and fill the
    // member again. Behaviours on inactive objects are passed over and get Awake when
    // RefreshActive activates them.
    auto built = std::move(builtDuringConstruction_);
    builtDuringConstruction_.clear();
    for (auto& ref : built)
        if (MonoBehaviour* b = ref.get())
            if (b->gameObject()->activeInHierarchy_) Awaken(*b);
}

// Pairs begin and end through its lifetime, so an exception during construction cannot leave the
// depth raised.
ConstructionScope::ConstructionScope() : engine_(&Engine::Current()) { engine_->BeginConstruction(); }
ConstructionScope::~ConstructionScope() { engine_->EndConstruction(); }

// ---------------------------------------------------------------------------------------------------
// Invokes.

void Engine::AddInvoke(MonoBehaviour& owner, std::string_view method, double delay, double rate) {
    // The name is resolved now, so an unknown method is reported to the caller's log at once
    // instead of when it falls due.
    int id = MessageTable::IdOf(method);
    const auto* entry = id >= 0 ? owner.classInfo().messages.Find(id) : nullptr;
    if (!entry) {
        Debug::LogError("Trying to Invoke method: " + owner.classInfo().name + "." + std::string(method) +
                        " couldn't be called.");
        return;
    }
    if (!owner.alive() || !owner.gameObject()->activeInHierarchy_) {
        Debug::LogWarning("Invoke of " + std::string(method) + " on the inactive object '" + owner.name() +
                          "' is ignored");
        return;
    }
    if (!(delay > 0.0)) delay = 0.0;
    // At time 10, a delay of 2 and a rate of 0.5 give calls due at 12, 12.5 and so on; a negative
    // rate gives the first alone.
    invokes_.push_back({&owner, owner.anchor(), id, time_.time + delay, rate});
}

// Marks entries instead of erasing them, because RunDueInvokes may be going through the list when
// a script cancels. A negative nameId matches all of the owner's invokes.
void Engine::CancelInvokes(const MonoBehaviour& owner, int nameId) {
    for (auto& i : invokes_)
        if (i.owner == &owner && (nameId < 0 || i.nameId == nameId)) i.cancelled = true;
}

bool Engine::HasInvoke(const MonoBehaviour& owner, int nameId) const {
    for (const auto& i : invokes_)
        if (!i.cancelled && i.owner == &owner && i.anchor->alive && (nameId < 0 || i.nameId == nameId)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Scenes.

void Engine::RequestLevel(std::string_view name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [name](const auto& s) { return s.first == name; });
    if (it == scenes_.end()) {
        Debug::LogError("Level '" + std::string(name) + "' couldn't be loaded: no scene of that name is registered");
        return;
    }
    // Inside a frame the load waits for LoadPendingLevel, so the calling script and its objects
    // last until then; a later request in the same frame replaces an earlier one. Outside a frame
    // the scene is loaded before this returns.
    if (inFrame_)
        levelToLoad_ = std::string(name);
    else
        LoadLevelNow(std::string(name));
}

void Engine::LoadLevelNow(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&name](const auto& s) { return s.first == name; });
    if (it == scenes_.end()) return;
    // Collected before anything is destroyed, since the OnDestroy messages can change objects_.
    // Roots marked dontDestroyOnLoad_ are left out and survive with their subtrees.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && o->alive() && !o->transform_->parent_ && !o->dontDestroyOnLoad_) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) DestroyObjectNow(*g);
    // The level number is the scene's position in scenes_: the third one registered is level 2.
    loadedLevel_ = static_cast<int>(it - scenes_.begin());
    loadedLevelName_ = name;
    time_.levelLoadTime = time_.time;
    // A copy, so the function being run stays alive even if scenes_ changes during the build.
    auto build = it->second;
    {
        // Holds back Awake until the scene is complete, so scripts find all its objects. The scope
        // ends before the broadcast below, so active scripts are awake by then. A build that
        // throws keeps what it had made.
        ConstructionScope scope;
        try {
            if (build) build();
        } catch (...) {
            Debug::LogException("building scene '" + name + "'", std::current_exception());
        }
    }
    std::vector<Ref<GameObject>> loaded;
    // Includes roots that survived from the previous level, so they too learn of the new one.
    for (auto& o : objects_)
        if (o && o->alive() && !o->transform_->parent_) loaded.emplace_back(o.get());
    for (auto& r : loaded)
        if (GameObject* g = r.get()) g->BroadcastMessage("OnLevelWasLoaded", MessageArg(loadedLevel_));
}

}  // namespace engine
