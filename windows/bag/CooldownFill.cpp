/*
 * Drives a timed fill on a slider. Begin, which can also be reached by message name, zeroes the
 * clock and sets Running; Update then adds frame time, writes the fraction to the slider and
 * clears Running once the fraction reaches 0.99.
 */
#include "windows/bag/CooldownFill.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"

void CooldownFill::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Begin", &CooldownFill::Begin);
}

void CooldownFill::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CooldownFill>("CooldownFill")
        .Field("slider", &CooldownFill::Slider)
        .Field("buttonSprite", &CooldownFill::ButtonSprite)
        .Field("duration", &CooldownFill::Duration);
}

void CooldownFill::Begin() {
    if (Running) return;
    Elapsed = 0;
    Value = 0;
    Running = true;
    if (Slider) Slider->gameObject()->SetActive(true);
}

void CooldownFill::Start() {
    // Begin can run before Start, so a fill already under way keeps its slider visible.
    if (Slider && !Running) Slider->gameObject()->SetActive(false);
}

void CooldownFill::Update() {
    if (!Running) return;
    if (ButtonSprite) ButtonSprite->SetEnabled(false);
    Elapsed += engine::Time::deltaTime();
    // With a duration of 0.7, 0.35 elapsed gives 0.5; a duration of 0 or less ends the run on this
    // frame.
    Value = Duration > 0 ? std::clamp(Elapsed / Duration, 0.0f, 1.0f) : 1.0f;
    if (Slider) Slider->SetValue(Value);
    if (Value >= 0.99f) {
        if (ButtonSprite) ButtonSprite->SetEnabled(true);
        if (Slider) {
            Slider->SetValue(1);
            Slider->gameObject()->SetActive(false);
        }
        Running = false;
    }
}
