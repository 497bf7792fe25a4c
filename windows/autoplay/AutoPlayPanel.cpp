#include "windows/autoplay/AutoPlayPanel.h"

#include "platform/engine/MessageTable.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/autoplay/AutoPlayTexts.h"

AutoPlayPanel::AutoPlayPanel()
    : HpItemNames(autoplay_texts::DefaultHpItemNames), MpItemNames(autoplay_texts::DefaultMpItemNames) {}

std::vector<int32_t> AutoPlayPanel::DefaultRules() {
    std::vector<int32_t> rules(RuleCount, 1);
    rules[RuleEscape] = 0;
    rules[RuleEmergency] = 0;
    return rules;
}

void AutoPlayPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RunConsumableRules", &AutoPlayPanel::RunConsumableRules);
    table.Add("CheckConsumablesIfAlive", &AutoPlayPanel::CheckConsumablesIfAlive);
    table.Add("AutoUseItems", &AutoPlayPanel::AutoUseItems);
    table.Add("LoadSettings", &AutoPlayPanel::LoadSettings);
    table.Add("ApplyAndClose", &AutoPlayPanel::ApplyAndClose);
}

void AutoPlayPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<AutoPlayPanel>("AutoPlayPanel")
        .Field("hpItemNames", &AutoPlayPanel::HpItemNames)
        .Field("mpItemNames", &AutoPlayPanel::MpItemNames)
        .Field("hpItemNamesFallback", &AutoPlayPanel::HpItemNamesFallback)
        .Field("mpItemNamesFallback", &AutoPlayPanel::MpItemNamesFallback);
}

void AutoPlayPanel::Start() {
    Rules = DefaultRules();
    LoadSettings();
}
