/*
 * Shows a number change as a short animated effect that destroys itself when it is over. Show
 * reads the two values, makes the object and hands it to SetRange, which prepares the labels and
 * starts a chain of coroutines: the difference slides in, then the count runs while the difference
 * fades, and two seconds after the count the panel fades out. Current is shared by all instances,
 * so a new effect can ask the one before to close through CloseRequest, which that one's Update
 * picks up.
 */
#include "windows/mount/NumberRollLabel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace {

constexpr engine::Vector3 kPlace{256.3f, -32.54f, -200};
constexpr engine::Vector3 kScale{1.3f, 1.3f, 1};

}  // namespace

// The names here must match the strings given to StartCoroutine further down, since the routines
// are started by name.
void NumberRollLabel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("StartCount", &NumberRollLabel::StartCount);
    table.Add("RollDeltaRoutine", &NumberRollLabel::RollDeltaRoutine);
    table.Add("RollCountRoutine", &NumberRollLabel::RollCountRoutine);
    table.Add("RollDeltaFadeRoutine", &NumberRollLabel::RollDeltaFadeRoutine);
    table.Add("RollCloseRoutine", &NumberRollLabel::RollCloseRoutine);
    table.Add("RollAppearRoutine", &NumberRollLabel::RollAppearRoutine);
}

void NumberRollLabel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<NumberRollLabel>("NumberRollLabel")
        .Field("panel", &NumberRollLabel::Panel)
        .Field("fill", &NumberRollLabel::FillSprite)
        .Field("value", &NumberRollLabel::ValueLabel)
        .Field("difference", &NumberRollLabel::DifferenceLabel)
        .Requires({"Value", "Difference"});
}

void NumberRollLabel::Show(MainUiManager& manager, const std::shared_ptr<KeyedTable>& table) {
    if (!table) return;
    const int32_t after = table->GetInt32(PayloadKey::Value77After);
    const int32_t before = table->GetInt32(PayloadKey::Value77Before);
    // A before value of 0 shows nothing, even when the after value differs.
    if (before == 0 || before == after) return;
    auto prefab = packaged_prefabs::Load(PrefabName);
    if (!prefab) return;
    // The earlier effect is asked to close only once the new prefab has loaded, so a failed load
    // leaves it running.
    if (Current) Current->CloseRequest = true;
    auto object = engine::Object::Instantiate(prefab);
    if (!object) return;
    if (manager.UpperWindowRoot) object->transform()->SetParent(manager.UpperWindowRoot->transform(), false);
    object->transform()->SetLocalPosition(kPlace);
    object->transform()->SetLocalScale(kScale);
    Current = object->GetComponent<NumberRollLabel>();
    if (Current) Current->SetRange(before, after);
}

void NumberRollLabel::SetRange(int32_t from, int32_t to) {
    CurrentValue = from;
    Target = to;
    // The subtraction is done in 64 bits because two int32 values can lie further apart than int32
    // holds: from -2000000000 to 2000000000 is 4000000000. Difference is clamped to 2147483647
    // then, while the label still shows the full number.
    const int64_t difference = static_cast<int64_t>(to) - from;
    Difference = static_cast<int32_t>(difference < INT32_MIN ? INT32_MIN : difference > INT32_MAX ? INT32_MAX : difference);
    const int64_t magnitude = difference < 0 ? -difference : difference;
    const int32_t divisor = Divisor > 0 ? Divisor : 1;
    // Larger changes get a larger step, so the count lasts about 135 frames with the default
    // Divisor of 5. From 1000 to 1700, 700 / 5 is 140 and 140 / 27 is cut to 5; small changes are
    // raised to 1.
    StepSize = static_cast<int32_t>(static_cast<double>(magnitude / divisor) / 27.0);
    if (StepSize < 1) StepSize = 1;
    RisingValue = difference > 0;
    if (ValueLabel) ValueLabel->SetText(std::to_string(from));
    if (DifferenceLabel) {
        if (RisingValue) {
            // A rise starts above and slides down, a fall starts below and slides up. Only the
            // rise needs a prefix, as a negative number brings its own minus sign.
            DifferenceLabel->transform()->SetLocalPosition({7, 100, 0});
            DifferenceLabel->SetText(std::string(RisePrefix) + std::to_string(difference));
        } else {
            DifferenceLabel->transform()->SetLocalPosition({7, -100, 0});
            DifferenceLabel->SetText(std::to_string(difference));
        }
    }
    StartCoroutine("RollDeltaRoutine");
}

void NumberRollLabel::Update() {
    if (!CloseRequest) return;
    CloseRequest = false;
    StartCoroutine("RollCloseRoutine");
}

void NumberRollLabel::StartCount() { StartCoroutine("RollCountRoutine"); }

// Leaves the loop only when the label is opaque and has also passed the end height. A rise from y
// 100 at 3.4 a frame drops below 40 on the 18th step. Without a label the loop is skipped and the
// count starts at once.
engine::Coroutine NumberRollLabel::RollDeltaRoutine() {
    while (DifferenceLabel) {
        if (DifferenceLabel->alpha() < 1) DifferenceLabel->SetAlpha(std::min(1.0f, DifferenceLabel->alpha() + AlphaStep));
        engine::Vector3 at = DifferenceLabel->transform()->localPosition();
        at.y += RisingValue ? -SlideStep : SlideStep;
        DifferenceLabel->transform()->SetLocalPosition(at);
        const bool passed = RisingValue ? at.y < SlideEnd : at.y > -SlideEnd;
        if (DifferenceLabel->alpha() >= 1 && passed) break;
        co_await engine::NextFrame{};
    }
    StartCount();
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine("RollDeltaFadeRoutine");
}

engine::Coroutine NumberRollLabel::RollCountRoutine() {
    const int32_t step = StepSize > 0 ? StepSize : 1;
    for (;;) {
        if (RisingValue) {
            if (CurrentValue >= Target) break;
            ++CurrentValue;
        } else {
            if (CurrentValue <= Target) break;
            --CurrentValue;
        }
        if (ValueLabel) ValueLabel->SetText(std::to_string(CurrentValue));
        // Each value is set on the label, but the routine waits a frame only at multiples of the
        // step. With step 5 and a start of 1002, the first number to stay for a frame is 1005. A
        // target between multiples is still shown, during the two second wait below.
        if (CurrentValue % step == 0) co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{2.0f};
    StartCoroutine("RollCloseRoutine");
}

engine::Coroutine NumberRollLabel::RollDeltaFadeRoutine() {
    while (DifferenceLabel) {
        DifferenceLabel->SetAlpha(DifferenceLabel->alpha() - AlphaStep);
        if (DifferenceLabel->alpha() <= 0) {
            DifferenceLabel->SetAlpha(0);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Coroutine NumberRollLabel::RollCloseRoutine() {
    while (Panel && Panel->alpha() > 0) {
        Panel->SetAlpha(Panel->alpha() - AlphaStep);
        co_await engine::NextFrame{};
    }
    // Without a panel there is nothing to fade and the object is destroyed at once.
    engine::Object::Destroy(gameObject());
}

engine::Coroutine NumberRollLabel::RollAppearRoutine() {
    while (FillSprite) {
        FillSprite->SetFillAmount(FillSprite->fillAmount() + 0.1f);
        if (ValueLabel) ValueLabel->SetAlpha(ValueLabel->alpha() + 0.1f);
        // The flag keeps the later frames, with the fill past 0.6, from starting the difference
        // again.
        if (FillSprite->fillAmount() >= 0.6f && !DifferenceStarted) {
            DifferenceStarted = true;
            StartCoroutine("RollDeltaRoutine");
        }
        if (FillSprite->fillAmount() >= 1) co_return;
        co_await engine::NextFrame{};
    }
}
