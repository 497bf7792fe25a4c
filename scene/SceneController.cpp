#include "scene/SceneController.h"

#include <exception>
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"

void SceneController::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("OnMessage", &SceneController::OnMessage);
}

void SceneController::Awake() { GameGlobals::WorldRoot = gameObject(); }

void SceneController::Update() { ProcessMessages(); }

void SceneController::ProcessMessages() {
    SceneQueue->Drain([this](const EnvelopePtr& envelope) { HandleQueuedMessage(*envelope); }, "scene queue");
}

void SceneController::OnMessage(EnvelopePtr envelope) {
    if (!envelope) {
        engine::Debug::LogWarning("scene local event without an envelope");
        return;
    }
    try {
        HandleLocalMessage(*envelope);
    } catch (...) {
        engine::Debug::LogException("scene local event " + KindText(envelope->Kind), std::current_exception());
    }
}

void SceneController::ClearMessageQueue() { SceneQueue->Clear(); }

void SceneController::HandleQueuedMessage(const MessageEnvelope& envelope) {
    switch (envelope.Kind) {
        default:
            engine::Debug::Log("scene queue: kind " + KindText(envelope.Kind) + " has no handler; dropped");
            break;
    }
}

void SceneController::HandleLocalMessage(const MessageEnvelope& envelope) {
    switch (envelope.Kind) {
        default:
            break;
    }
}
