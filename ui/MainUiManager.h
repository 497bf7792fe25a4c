#pragma once
// The interface manager on the interface root: owner of the interface queue and the entry of local
// events. The network intake appends envelopes from any thread; the per-frame drain hands them to the
// kind switch on the main thread, outside the lock.
#include <memory>

#include "core/EnvelopeQueue.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/MonoBehaviour.h"

class MainUiManager : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);

    // Any thread: appends at the tail under the queue's lock; checks nothing about the envelope.
    void EnqueueMessage(EnvelopePtr envelope) { Queue->Enqueue(std::move(envelope)); }
    // Main thread, once per frame: handles every queued envelope (and those appended meanwhile).
    void ProcessMessages();
    // Local events, main thread: handles the envelope before it returns. Send-message on the interface
    // root reaches it by the name GameGlobals::LocalEventEntry; handlers may also call it directly.
    void OnMessage(EnvelopePtr envelope);

    // The interface queue, created with the component and never replaced; also its own lock. Shared so
    // that producers on other threads never outlive it.
    const std::shared_ptr<EnvelopeQueue> Queue = std::make_shared<EnvelopeQueue>();

protected:
    void Awake() override;
    void Update() override;

    // The switch over interface queue kinds. Kinds it does not handle are logged and dropped.
    virtual void HandleQueuedMessage(const MessageEnvelope& envelope);
    // The switch over local event kinds. Kinds it does not handle are logged and dropped.
    virtual void HandleLocalMessage(const MessageEnvelope& envelope);
};
