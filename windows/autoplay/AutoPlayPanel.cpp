#include "windows/autoplay/AutoPlayPanel.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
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

void AutoPlayPanel::Update() {
    NowMs = static_cast<int32_t>(GameGlobals::NowMilliseconds());
    DisplayPixesObject* hero = WorldState::Hero.get();
    if (!hero) return;
    auto* actor = dynamic_cast<ActorObject*>(hero);
    auto player = session_view::Player();
    if ((actor && actor->ActionState == ActorObject::Dead) || !player || player->BarACurrent.Get() <= 0) {
        ConsumablesDue = false;
    } else if (ConsumableClock < 0.2f) {
        ConsumableClock += engine::Time::unscaledDeltaTime();
        ConsumablesDue = false;
    } else {
        ConsumableClock = 0.0f;
        ConsumablesDue = true;
    }
    if (ConsumablesDue) RunConsumableRules();
}
