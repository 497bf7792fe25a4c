/*
 * Runs the frame loop of automatic play and gives the engine the names by which it reaches the
 * component's methods and fields. Start loads the stored settings; after that Update goes through
 * the pick-ups, the button, the target, the skills and the item rules in a fixed order, and an
 * early return drops the later steps for that frame. The steps share the static flags of
 * WorldState, which the settings code changes too.
 */
#include "windows/autoplay/AutoPlayPanel.h"

#include "core/GameGlobals.h"
#include "core/IntervalTimer.h"
#include "core/map/WorldState.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "tasks/FunctionMenuBar.h"
#include "windows/autoplay/AutoPlayTexts.h"

AutoPlayPanel::AutoPlayPanel()
    : ActionTimer(std::make_shared<IntervalTimer>()),
      HpItemNames(autoplay_texts::DefaultHpItemNames),
      MpItemNames(autoplay_texts::DefaultMpItemNames) {}

AutoPlayPanel::~AutoPlayPanel() = default;

std::vector<int32_t> AutoPlayPanel::DefaultRules() {
    // The parentheses matter: they give thirteen ones, while braces would give the two elements 13
    // and 1.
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
    table.Add("OnToggleClick", &AutoPlayPanel::OnToggleClick);
    // Names taken from autoplay_texts are shared constants, so a delayed call by name and this
    // table cannot drift apart.
    table.Add(autoplay_texts::StartAutoMethod, &AutoPlayPanel::StartAuto);
    table.Add("StopAuto", &AutoPlayPanel::StopAuto);
    table.Add(autoplay_texts::PauseAndResumeMethod, &AutoPlayPanel::PauseAndResume);
    table.Add("FightBack", &AutoPlayPanel::FightBack);
    table.Add("ResetDefaultSkill", &AutoPlayPanel::ResetDefaultSkill);
    table.Add(autoplay_texts::EndPickupWalkMethod, &AutoPlayPanel::EndPickupWalk);
    table.Add(autoplay_texts::PickupAtHeroMethod, &AutoPlayPanel::PickupAtHero);
    table.Add(autoplay_texts::ClearPickupPendingMethod, &AutoPlayPanel::ClearPickupPending);
}

void AutoPlayPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<AutoPlayPanel>("AutoPlayPanel")
        .Field("statusIndicator", &AutoPlayPanel::StatusIndicator)
        .Field("statusSprite", &AutoPlayPanel::StatusSprite)
        .Field("button", &AutoPlayPanel::Button)
        .Field("buttonCollider", &AutoPlayPanel::ButtonCollider)
        .Field("hpItemNames", &AutoPlayPanel::HpItemNames)
        .Field("mpItemNames", &AutoPlayPanel::MpItemNames)
        .Field("hpItemNamesFallback", &AutoPlayPanel::HpItemNamesFallback)
        .Field("mpItemNamesFallback", &AutoPlayPanel::MpItemNamesFallback);
}

void AutoPlayPanel::Start() {
    ActionTimer->Restart();
    Rules = DefaultRules();
    LoadSettings();
}

void AutoPlayPanel::OnDisable() {
    // Nothing sends the shortcut bar's queued skills any more.
    WorldState::SkillQueueActive = false;
}

void AutoPlayPanel::Update() {
    // Real time: the clocks keep their pace whatever the time scale (and at scale 0).
    const float dt = engine::Time::unscaledDeltaTime();
    if (WorldState::AutoPlayMode != 1) WorldState::AutoFlagB = false;  // returning to the anchor
    DisplayPixesObject* heroObject = WorldState::Hero.get();
    // Each mode has its own clock and period: five seconds for mode 2, ten for mode 1.
    StandingStill(StillClockShort, 5.0f, 2, heroObject, dt);
    StandingStill(StillClockLong, 10.0f, 1, heroObject, dt);
    // The button (its touch area with its look) gives way to the target panel and the function banner.
    engine::Component* buttonPart = ButtonCollider ? static_cast<engine::Component*>(ButtonCollider.get()) : Button.get();
    // The object with the touch area is switched when there is one, otherwise the sprite's own
    // object; with neither, this step is skipped.
    if (engine::GameObject* object = buttonPart ? buttonPart->gameObject() : nullptr) {
        // TargetPanelHidden is a hook that may be unset; the panel then counts as hidden and does
        // not hold the button back.
        const int targetHidden = FunctionMenuBar::TargetPanelHidden ? FunctionMenuBar::TargetPanelHidden() : 1;
        object->SetActive(targetHidden != 0 && FunctionMenuBar::State != FunctionMenuBar::Shown);
    }
    StepLookChange();
    NowMs = static_cast<int32_t>(GameGlobals::NowMilliseconds());
    // A requested skill brings the target step in even when no automatic mode runs.
    if (WorldState::AutoPlayMode != 0 || WorldState::SkillRequested) {
        // Only frames that pass the test above add time. With frames of 0.25 s, two fill the clock
        // and the third is the first to run the target step.
        if (WarmUpClock < 0.5f) {
            WarmUpClock += dt;
        } else {
            TargetStep();
        }
    }
    // The hero is fetched again instead of keeping the pointer from before the target step.
    heroObject = WorldState::Hero.get();
    if (!heroObject) {
        WorldState::SkillQueueActive = false;
        return;
    }
    // A hero of another type gives null here, which skips both skill steps but not the item rules
    // below.
    auto* hero = dynamic_cast<PlayerActor*>(heroObject);
    // The shortcut bar queues its skills for the skill step while the attack loop runs.
    WorldState::SkillQueueActive = hero && WorldState::AutoFlagC && !WorldState::AutoFlagF;
    // A sent skill ends the frame before the clocks below, so they gain no time in it.
    if (hero && WorldState::AutoFlagC && !WorldState::AutoFlagF && SkillStep(*hero)) return;
    auto player = session_view::Player();
    if (hero && player && player->PlayerClassCode.Get() == SelfSkillProfession) {
        // The first self skill comes no sooner than ten seconds in, and the clock runs whether or
        // not an automatic mode does.
        if (SelfSkillClock < 10.0f) {
            SelfSkillClock += dt;
        } else {
            SelfSkill(*hero);
            SelfSkillClock = 0.0f;
        }
    }
    auto* actor = dynamic_cast<ActorObject*>(heroObject);
    // The order protects the last test, which needs a player. A dead character stops the item
    // clock without resetting it.
    if ((actor && actor->ActionState == ActorObject::Dead) || !player || player->BarACurrent.Get() <= 0) {
        ConsumablesDue = false;
    } else if (ConsumableClock < 0.2f) {
        // With frames of 0.1 s, two fill the clock and the third resets it and runs the rules.
        ConsumableClock += dt;
        ConsumablesDue = false;
    } else {
        ConsumableClock = 0.0f;
        ConsumablesDue = true;
    }
    if (ConsumablesDue) RunConsumableRules();
    UpdateStatus();
}
