#include "windows/cmdscene/LabelPairRelay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"

void LabelPairRelay::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Relay", &LabelPairRelay::Relay);
}

void LabelPairRelay::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<LabelPairRelay>("LabelPairRelay")
        .Field("firstLabel", &LabelPairRelay::FirstLabel)
        .Field("secondLabel", &LabelPairRelay::SecondLabel)
        .Field("target", &LabelPairRelay::Target);
}

void LabelPairRelay::Relay() {
    if (!Target) return;
    Target->SendMessage(FirstMethod, FirstLabel ? FirstLabel->text() : std::string());
    if (!Target) return;  // the first receiver may have destroyed it
    Target->SendMessage(SecondMethod, SecondLabel ? SecondLabel->text() : std::string());
    if (Target) Target->SendMessage(TriggerMethod);
}
