/*
 * Turns a click into one interface message whose kind comes from the layout, handed to the global
 * sender with default envelope data.
 */
#include "windows/widgets/KindButton.h"

#include <memory>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"

void KindButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &KindButton::OnClick);
}

void KindButton::RegisterLayout() { UILayoutRegistry::AddBehaviour<KindButton>("KindButton").Field("kind", &KindButton::Kind); }

void KindButton::OnClick() {
    // A kind of zero, the default, means nothing is sent.
    if (Kind != 0) GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(Kind, EnvelopeData{}, -1));
}
