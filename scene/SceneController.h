#pragma once
// The map scene's controller: owner of the scene queue. The network intake appends envelopes from any
// thread; the per-frame step drains them on the main thread, oldest first, outside the lock.
#include <memory>

#include "core/EnvelopeQueue.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/MonoBehaviour.h"

class SceneController : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);

    // Any thread: appends at the tail under the queue's lock.
    void EnqueueMessage(EnvelopePtr envelope) { SceneQueue->Enqueue(std::move(envelope)); }
    // Main thread, once per frame: handles every queued envelope (and those appended meanwhile).
    void ProcessMessages();
    // Synchronous local events sent to the scene object by name (main thread).
    void OnMessage(EnvelopePtr envelope);
    // Empties the scene queue under its lock.
    void ClearMessageQueue();

    // The scene queue, created with the component and never replaced; also its own lock. Shared so that
    // producers on other threads never outlive it.
    const std::shared_ptr<EnvelopeQueue> SceneQueue = std::make_shared<EnvelopeQueue>();

protected:
    void Awake() override;
    void Update() override;

    // The switch over scene queue kinds. Kinds it does not handle are logged and dropped.
    virtual void HandleQueuedMessage(const MessageEnvelope& envelope);
    // The switch over local event kinds; others have no effect.
    virtual void HandleLocalMessage(const MessageEnvelope& envelope);
};
