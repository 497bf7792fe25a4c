#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class MainThreadQueue;
class MonoBehaviour;
class Object;
class Prefab;
namespace detail {
class AssetRegistry;
class CoroutineScheduler;
class PreferenceStore;
struct CoroutineState;
}  // namespace detail

// The engine: owns the scene and runs the frame. One engine exists at a time (the client's, or a
// test's); the static facades (Time, Input, Resources, Application, ...) reach the current one.
// Everything here runs on the main thread; other threads use the MainThreadQueue.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();      // the engine must exist
    static Engine* TryCurrent();

    // Renewed whenever an object's set of components, its children or their order, an active flag or
    // a behaviour's enabled flag changes, in any engine: what is derived from the hierarchy alone
    // (a panel's widgets) stays valid while it does not. Main thread only.
    static std::uint64_t StructureVersion() { return structureVersion_; }
    static void StructureChanged() { ++structureVersion_; }

    // One frame, deltaSeconds of real time after the previous one. Tests step time by hand.
    void Step(double deltaSeconds);
    // Frames of frameSeconds each until seconds have passed.
    void Run(double seconds, double frameSeconds = 1.0 / 30.0);

    // Where the real-time loop reads the time and waits; the defaults are the steady clock and a sleep.
    struct FrameClock {
        std::function<double()> now;             // seconds
        std::function<void(double)> sleepFor;    // seconds
    };
    // The client's loop: frames from the clock until Application::Quit, held to the target frame rate;
    // then Shutdown.
    void RunUntilQuit(FrameClock clock = {});
    // OnApplicationPause to every behaviour.
    void SetPaused(bool paused);
    // OnApplicationQuit to every behaviour, preferences saved, the scene destroyed. Runs once; the
    // destructor calls it when nobody did.
    void Shutdown();
    bool inFrame() const { return inFrame_; }
    // Some Destroy waits for the end of the frame.
    bool destroysQueued() const { return !pendingDestroy_.empty(); }

    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }
    // Fills the input at the start of each frame, before it is latched (the window pumps its events).
    void SetInputSource(std::function<void(InputState&)> source) { inputSource_ = std::move(source); }
    // Called each frame between LateUpdate and the end-of-frame coroutines: the renderer draws here.
    int AddRenderHook(std::function<void()> hook);
    void RemoveRenderHook(int id);
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainThreadQueue_; }
    std::mt19937& randomEngine() { return random_; }

    // The stores behind the facades (engine-internal types).
    detail::AssetRegistry& assets() { return *assets_; }
    detail::PreferenceStore& prefs() { return *prefs_; }
    detail::CoroutineScheduler& coroutines() { return *coroutines_; }

    // Objects are appended and only compacted between frames: a mark finds what was created after it
    // (a failed prefab build is taken down this way).
    size_t CreatedObjectMark() const { return objects_.size(); }
    void DestroyCreatedSince(size_t mark);

    // Live objects in the scene.
    size_t objectCount() const;
    // Live behaviours (for tests and the benchmarks).
    size_t behaviourCount() const;
    // Behaviours the frame's walks visit as of the last one (those put away or disabled drop out then).
    size_t walkedCount() const;

private:
    static inline std::uint64_t structureVersion_ = 1;
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class MonoBehaviour;
    friend class Transform;
    friend struct Application;
    friend struct Scenes;
    friend struct Resources;
    friend struct PlayerPrefs;
    friend class detail::CoroutineScheduler;
    friend class ConstructionScope;

    struct Invocation {
        MonoBehaviour* owner;
        std::shared_ptr<detail::Anchor> anchor;
        int nameId;
        double due;
        double rate;  // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    // The frame, in order.
    void AdvanceClock(double deltaSeconds);
    void ReadInput();
    void DrainMainThreadQueue();
    void StartNewBehaviours();
    void RunFixedSteps();
    void SendUpdate();
    void RunDueInvokes();
    void ResumeCoroutines();
    void SendLateUpdate();
    void Render();
    void ResumeEndOfFrameCoroutines();
    void DestroyPending();
    void LoadPendingLevel();
    void ReleaseDestroyed();

    // Objects and components.
    GameObject* CreateObject(std::string name);
    Component* Attach(GameObject& owner, std::unique_ptr<Component> component);
    void Awaken(MonoBehaviour& behaviour);
    void SetActive(GameObject& object, bool active);
    void RefreshActive(GameObject& object);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void QueueDestroy(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void StopBehaviourWork(MonoBehaviour& behaviour);
    void BeginConstruction();
    void EndConstruction();

    void CollectTree(GameObject& root, std::vector<GameObject*>& out);

    // The frame's walks (FixedUpdate, Update, LateUpdate).
    enum class Walk { Fixed, Update, Late };
    void WalkBehaviours(Walk walk);
    // Lists a behaviour that may be walked now (started, enabled, on an active object, with a frame
    // method); one listed already, or not walkable, is left as it is.
    static bool Walkable(const MonoBehaviour& behaviour);
    void List(MonoBehaviour& behaviour);
    void Unlist(MonoBehaviour& behaviour);
    void JoinListed();

    // Invokes.
    void AddInvoke(MonoBehaviour& owner, std::string_view method, double delay, double rate);
    void CancelInvokes(const MonoBehaviour& owner, int nameId);  // -1: all
    bool HasInvoke(const MonoBehaviour& owner, int nameId) const;

    // Scenes.
    void RequestLevel(std::string_view name);
    void LoadLevelNow(const std::string& name);

    TimeState time_;
    InputState input_;
    ScreenState screen_;
    std::function<void(InputState&)> inputSource_;
    std::vector<std::pair<int, std::function<void()>>> renderHooks_;
    int nextHookId_ = 1;
    std::shared_ptr<MainThreadQueue> mainThreadQueue_;
    std::mt19937 random_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null slots until compaction
    size_t liveObjects_ = 0;
    std::vector<MonoBehaviour*> behaviours_;            // creation order; null slots until compaction
    size_t liveBehaviours_ = 0;
    std::vector<Ref<MonoBehaviour>> unstarted_;  // creation order; destroyed ones drop out when next looked at
    // Set when a waiting behaviour may have become ready to start (made, awoken, enabled, activated).
    bool startable_ = false;
    std::uint64_t made_ = 0;  // behaviours made so far
    // What the frame's walks visit: the behaviours that were walkable when listed, in creation order. A
    // walk checks each again as it reaches it, as it checked every behaviour, and drops one no longer
    // walkable (on a window put away, disabled, without frame methods); enabling or activating lists it
    // again. Slots of destroyed ones are null until the next walk begins.
    std::vector<MonoBehaviour*> walked_;
    bool compactWalked_ = false;
    // Listed since, behind the place of the walk running then (or with none running): they join at
    // the next walk's start.
    std::vector<Ref<MonoBehaviour>> joining_;
    // Listed during a walk, ahead of its place: the walk reaches them in their order (a heap, the
    // earliest made on top).
    std::vector<std::pair<std::uint64_t, Ref<MonoBehaviour>>> ahead_;
    bool walking_ = false;
    std::uint64_t walkedTo_ = 0;  // creation number of the behaviour the walk is at
    bool compactObjects_ = false;
    bool compactBehaviours_ = false;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    // Destroyed but not yet released: a callback may still be running inside one of them.
    std::vector<std::unique_ptr<GameObject>> releasedObjects_;
    std::vector<std::unique_ptr<Component>> releasedComponents_;
    int constructionDepth_ = 0;
    std::vector<Ref<MonoBehaviour>> builtDuringConstruction_;
    std::vector<Invocation> invokes_;

    std::unique_ptr<detail::CoroutineScheduler> coroutines_;
    std::unique_ptr<detail::AssetRegistry> assets_;
    std::unique_ptr<detail::PreferenceStore> prefs_;

    // Application state.
    int targetFrameRate_ = -1;
    std::string persistentDataPath_;
    std::string temporaryCachePath_;
    std::string dataPath_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quitRequested_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> scenes_;  // registration order = level index
    std::optional<std::string> levelToLoad_;
    std::string loadedLevelName_;
    int loadedLevel_ = -1;

    bool inFrame_ = false;
    bool shutDown_ = false;
};

// Holds Awake and OnEnable back while a tree is built; they run, in order, when the outermost scope
// ends. Prefab instantiation and scene loading use it; a hand-built tree may too.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Engine* engine_;
};

}  // namespace engine
