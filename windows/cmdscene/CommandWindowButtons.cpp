#include "windows/cmdscene/CommandWindowButtons.h"

#include "core/GameGlobals.h"
#include "platform/engine/MessageTable.h"

void CommandWindowButtons::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OpenFirst", &CommandWindowButtons::OpenFirst);
    table.Add("OpenSecond", &CommandWindowButtons::OpenSecond);
}

void CommandWindowButtons::OpenFirst() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(FirstKind, EnvelopeData())); }

void CommandWindowButtons::OpenSecond() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(SecondKind, EnvelopeData())); }
