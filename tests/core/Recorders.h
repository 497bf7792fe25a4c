#pragma once
// Queue owners that record what their drains and local-event entries hand to the kind switch.
#include <functional>
#include <vector>

#include "core/MessageEnvelope.h"
#include "scene/SceneController.h"
#include "ui/MainUiManager.h"

class RecordingUi : public MainUiManager {
public:
    std::vector<MessageEnvelope> queued;
    std::vector<MessageEnvelope> local;
    std::function<void(const MessageEnvelope&)> onQueued;  // runs before the envelope is recorded

protected:
    void HandleQueuedMessage(const MessageEnvelope& envelope) override {
        if (onQueued) onQueued(envelope);
        queued.push_back(envelope);
    }
    void HandleLocalMessage(const MessageEnvelope& envelope) override { local.push_back(envelope); }
};

class RecordingScene : public SceneController {
public:
    std::vector<MessageEnvelope> queued;

protected:
    void HandleQueuedMessage(const MessageEnvelope& envelope) override { queued.push_back(envelope); }
};
