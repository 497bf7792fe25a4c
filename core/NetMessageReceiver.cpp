/*
 * Expands one route table three times: into the list that Routes returns, into the subscriptions
 * and into their removal, so that the three cannot drift apart. When an event is raised, its
 * handler puts the payload into a fresh envelope and enqueues it; it needs nothing but its queue
 * and its kind. The queues are captured during Subscribe, so both destinations must be set before
 * it runs, and changing one later does not redirect handlers already attached.
 */
#include "core/NetMessageReceiver.h"

#include <array>

#include "core/EnvelopeQueue.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/LoadEvents.h"
#include "platform/engine/Debug.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "scene/SceneController.h"
#include "ui/MainUiManager.h"

namespace {

constexpr NetMessageReceiver::Queue Interface = NetMessageReceiver::Queue::Interface;
constexpr NetMessageReceiver::Queue Scene = NetMessageReceiver::Queue::Scene;

constexpr std::array routes = {
#define NET_ROUTE(source, event, kind, queue) NetMessageReceiver::Route{#source, #event, kind, queue},
#include "core/NetMessageRoutes.def"
#undef NET_ROUTE
};

// The connection result and the connection loss stay subscribed after the unsubscribe step. Their
// subscriptions are keyed by the interface queue they feed, so subscribing again for the same queue
// replaces them rather than doubling every connection envelope.
constexpr bool KeptAfterUnsubscribe(std::string_view source, std::string_view event) {
    return source == "MessageCallbackTable" && (event == "Connected" || event == "ConnectionLost");
}

template <class Event>
void Attach(Event& event, const void* owner, std::shared_ptr<EnvelopeQueue> queue, int32_t kind) {
    event.Add(owner, [queue = std::move(queue), kind](const auto& payload) {
        if (!queue) return;  // no destination was configured (logged at subscribe)
        auto envelope = std::make_shared<MessageEnvelope>();
        envelope->Kind = kind;
        envelope->Data = EnvelopeData(payload);
        queue->Enqueue(std::move(envelope));
    });
}

}  // namespace

std::span<const NetMessageReceiver::Route> NetMessageReceiver::Routes() { return routes; }

void NetMessageReceiver::Subscribe() {
    // A second call changes nothing until Unsubscribe has cleared the flag, so the ordinary
    // handlers are not attached twice.
    if (subscribed_) return;
    std::shared_ptr<EnvelopeQueue> interfaceQueue = UiManager ? UiManager->Queue : nullptr;
    std::shared_ptr<EnvelopeQueue> sceneQueue = SceneController ? SceneController->SceneQueue : nullptr;
    // A missing destination does not stop the subscription: its handlers are attached with a null
    // queue and return at their first line.
    if (!interfaceQueue) engine::Debug::LogError("NetMessageReceiver: no interface manager; its events are dropped");
    if (!sceneQueue) engine::Debug::LogError("NetMessageReceiver: no scene controller; its events are dropped");

    // Two owner keys: `this` lets Unsubscribe take out the ordinary handlers, while the queue's
    // address does not depend on this component, so a later receiver feeding the same queue can
    // find the kept handlers and replace them.
    const void* owner = this;
    const void* keptOwner = interfaceQueue.get();
// For a kept event, the loop removes whatever is still attached under the key before one handler
// is added, so subscribing again after Unsubscribe leaves a single handler.
#define NET_ROUTE(source, event, kind, queue)                                                   \
    {                                                                                           \
        auto& target = (queue == Interface) ? interfaceQueue : sceneQueue;                      \
        if (KeptAfterUnsubscribe(#source, #event)) {                                            \
            while (source::event.Remove(keptOwner)) {                                           \
            }                                                                                   \
            Attach(source::event, keptOwner, target, kind);                                     \
        } else {                                                                                \
            Attach(source::event, owner, target, kind);                                         \
        }                                                                                       \
    }
#include "core/NetMessageRoutes.def"
#undef NET_ROUTE
    subscribed_ = true;
}

void NetMessageReceiver::Unsubscribe() {
    if (!subscribed_) return;
    const void* owner = this;
#define NET_ROUTE(source, event, kind, queue) \
    if (!KeptAfterUnsubscribe(#source, #event)) source::event.Remove(owner);
#include "core/NetMessageRoutes.def"
#undef NET_ROUTE
    subscribed_ = false;
}

void NetMessageReceiver::CloseSession() {
    // The local shared pointer keeps the session alive until Disconnect returns, even if the
    // global lets go of it meanwhile.
    if (std::shared_ptr<GameSession> session = GameGlobals::Session.Get()) session->Disconnect();
}
