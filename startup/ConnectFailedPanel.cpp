/*
 * Answers the window's messages by posting events to the interface and updating the login state
 * shared in WorldState. Retry picks its path by FlowStage, while SwitchAccount drops the pending
 * relogin and hands over to Recieve, which clears the account and opens the login again.
 */
#include "startup/ConnectFailedPanel.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"
#include "startup/Recieve.h"

void ConnectFailedPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Retry", &ConnectFailedPanel::Retry);
    table.Add("SwitchAccount", &ConnectFailedPanel::SwitchAccount);
    table.Add("PlayClick", &ConnectFailedPanel::PlayClick);
}

void ConnectFailedPanel::RegisterLayout() { UILayoutRegistry::AddBehaviour<ConnectFailedPanel>("ConnectFailedPanel"); }

void ConnectFailedPanel::Retry() {
    auto envelope = std::make_shared<MessageEnvelope>(CloseEvent, EnvelopeData());
    GameGlobals::SendToUi(envelope);
    // Stage 5 asks for a re-check and keeps FlowStage and ReloginPending. At another stage, such
    // as 3, both are reset before MessageWindowEvent goes out.
    if (WorldState::FlowStage == EnteringStage) {
        envelope->Kind = RecheckEvent;
        GameGlobals::SendToUi(envelope);
        return;
    }
    WorldState::ReloginPending = false;
    WorldState::FlowStage = 0;
    envelope->Kind = MessageWindowEvent;
    GameGlobals::SendToUi(envelope);
}

void ConnectFailedPanel::SwitchAccount() {
    WorldState::ReloginPending = false;
    auto envelope = std::make_shared<MessageEnvelope>(CloseEvent, EnvelopeData());
    GameGlobals::SendToUi(envelope);
    envelope->Kind = MessageWindowEvent;
    GameGlobals::SendToUi(envelope);
    // Without the bridge object or its component the events above have still gone out, but no
    // login opens from here.
    if (auto bridge = engine::GameObject::Find(Recieve::ObjectName))
        if (auto recieve = bridge->GetComponent<Recieve>()) recieve->Relogin();
}

void ConnectFailedPanel::PlayClick() { GameGlobals::PlayClickSound(); }
