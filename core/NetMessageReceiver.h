#pragma once
// Carries server events onto the main thread: one handler per routed event wraps the payload, unchanged,
// into an envelope of the route's kind and appends it to the interface queue or the scene queue. The
// routes are listed once, in core/NetMessageRoutes.def.
//
// Life cycle: Awake subscribes (the scene's configuration has set both destinations by then, and the
// session connects later); OnDestroy unsubscribes every handler but those of the connection result and
// the connection loss, which keep reaching the interface queue; quitting the application closes the
// session. The handlers hold the destination queues themselves, never the components, so a handler
// running on the receive thread cannot reach a destroyed component.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class EnvelopeQueue;
class MainUiManager;
class SceneController;

class NetMessageReceiver : public engine::MonoBehaviour {
public:
    enum class Queue { Interface, Scene };
    struct Route {
        std::string_view source;  // "MessageCallbackTable" or "LoadEvents"
        std::string_view event;   // the event's name
        int32_t kind;
        Queue queue;
    };
    // Every route, in table order.
    static std::span<const Route> Routes();

    static constexpr const char* HookOwner = "NetMessageReceiver";
    CELLREALM_HOOK(UiManager, engine::Ref<MainUiManager>);  // destination of the interface queue's kinds
    engine::Ref<::SceneController> SceneController;    // destination of the scene queue's kinds

    // The three steps of the component (the engine runs them; tests may too).
    void Subscribe();
    void Unsubscribe();
    void CloseSession();

    bool IsSubscribed() const { return subscribed_; }

protected:
    void Awake() override { Subscribe(); }
    void OnDestroy() override { Unsubscribe(); }
    void OnApplicationQuit() override { CloseSession(); }

private:
    bool subscribed_ = false;
};
