#include "ui/MainUiManager.h"

#include <exception>
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"

void MainUiManager::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add(GameGlobals::LocalEventEntry, &MainUiManager::OnMessage);
}

// From now on local events sent to the interface root reach OnMessage.
void MainUiManager::Awake() { GameGlobals::UiRoot = gameObject(); }

void MainUiManager::Update() { ProcessMessages(); }

void MainUiManager::ProcessMessages() {
    Queue->Drain([this](const EnvelopePtr& envelope) { HandleQueuedMessage(*envelope); }, "interface queue");
}

void MainUiManager::OnMessage(EnvelopePtr envelope) {
    if (!envelope) {
        engine::Debug::LogWarning("interface local event without an envelope");
        return;
    }
    try {
        HandleLocalMessage(*envelope);
    } catch (...) {
        engine::Debug::LogException("interface local event " + KindText(envelope->Kind), std::current_exception());
    }
}

void MainUiManager::HandleQueuedMessage(const MessageEnvelope& envelope) {
    switch (envelope.Kind) {
        default:
            engine::Debug::Log("interface queue: kind " + KindText(envelope.Kind) + " has no handler; dropped");
            break;
    }
}

void MainUiManager::HandleLocalMessage(const MessageEnvelope& envelope) {
    switch (envelope.Kind) {
        default:
            engine::Debug::Log("interface local event: kind " + KindText(envelope.Kind) + " has no handler; dropped");
            break;
    }
}
