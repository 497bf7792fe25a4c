/*
 * Looks up the event code for a button's Kind in a fixed table and, on a click, sends it to the UI
 * root in a new envelope.
 */
#include "windows/hud/EventButton.h"

#include <array>
#include <memory>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"

namespace {
// The index is the button's Kind, so entries must keep their places: kind 2 gives 0x1013. Kinds 1
// and 6 hold -1, the same value EventKindFor returns for a kind outside the table.
constexpr std::array<int32_t, 22> kEvents = {0x3514, -1,     0x1013, 0x1011, 0x1017, 0x1019, -1,     0x3516,
                                             0x3511, 0x3503, 0x3509, 0x1042, 0x3801, 0x1048, 0x3520, 0x3A01,
                                             0x3505, 0x3522, 0x3C01, 0x3518, 0x3524, 0x3D01};
}  // namespace

void EventButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &EventButton::OnClick);
}

void EventButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<EventButton>("EventButton").Field("kind", &EventButton::Kind);
}

int32_t EventButton::EventKindFor(int32_t kind) {
    if (kind < 0 || kind >= static_cast<int32_t>(kEvents.size())) return -1;
    return kEvents[static_cast<size_t>(kind)];
}

void EventButton::OnClick() {
    auto envelope = std::make_shared<MessageEnvelope>();
    envelope->Kind = EventKindFor(Kind);
    // Closing comes before the message. CloseKind maps to -1, and that envelope is still sent
    // afterwards, so the receiver has to accept a kind of -1.
    if (Kind == CloseKind) {
        if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
        if (Manager) Manager->CloseCurrentWindow(true);
    }
    if (GameGlobals::UiRoot) GameGlobals::UiRoot->SendMessage(GameGlobals::LocalEventEntry, envelope);
}
