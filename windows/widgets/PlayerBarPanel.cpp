/*
 * Shows the player's two pools and animates the progress bar by scaling its fill object. Refresh
 * writes the pools at once, while RefreshBars compares the record with the values last shown in
 * PlayerBarState and starts a tween only when something changed. A new maximum takes two steps:
 * the bar fills to the end, then the tween's finish message calls RestartBar, which grows it from
 * the left to the stored target.
 */
#include "windows/widgets/PlayerBarPanel.h"

#include <string>

#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tween/TweenArgs.h"
#include "tween/TweenEngine.h"
#include "windows/widgets/PopupCommon.h"

void PlayerBarPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Refresh", &PlayerBarPanel::Refresh);
    table.Add("RefreshBars", &PlayerBarPanel::RefreshBars);
    // The tween engine calls this by name when the fill ends; without the entry the second step
    // would not run.
    table.Add(RestartMethod, &PlayerBarPanel::RestartBar);
}

void PlayerBarPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PlayerBarState>("PlayerBarState").Field("enabled", &PlayerBarState::Enabled);
    UILayoutRegistry::AddBehaviour<PlayerBarPanel>("PlayerBarPanel")
        .Field("barFill", &PlayerBarPanel::BarFill)
        .Field("progressLabel", &PlayerBarPanel::ProgressLabel)
        .Field("poolASlider", &PlayerBarPanel::PoolASlider)
        .Field("poolBSlider", &PlayerBarPanel::PoolBSlider)
        .Field("poolALabel", &PlayerBarPanel::PoolALabel)
        .Field("poolBLabel", &PlayerBarPanel::PoolBLabel)
        .Field("stateHolder", &PlayerBarPanel::StateHolder);
}

float PlayerBarPanel::RatioOf(uint32_t value, uint32_t maximum) {
    // Keeps 0 / 0 from giving NaN, which the clamp below would let through.
    if (maximum == 0) return 0;
    const float r = static_cast<float>(value) / static_cast<float>(maximum);
    return r < 0 ? 0 : r > 1 ? 1 : r;
}

void PlayerBarPanel::Refresh() {
    auto player = pops::Player();
    if (!player) return;
    auto pool = [](const engine::Ref<UILabel>& label, const engine::Ref<UISlider>& slider, int32_t value, int32_t maximum) {
        if (label) label->SetText(std::to_string(value) + std::string(Separator) + std::to_string(maximum));
        // A maximum of 0 or less (or a value below 0) shows an empty pool rather than NaN.
        const float ratio = maximum > 0 && value > 0 ? std::min(1.0f, static_cast<float>(value) / static_cast<float>(maximum)) : 0.0f;
        if (slider) slider->SetValue(ratio);
    };
    pool(PoolALabel, PoolASlider, player->BarACurrent.Get(), player->BarAMax.Get());
    pool(PoolBLabel, PoolBSlider, player->BarBCurrent.Get(), player->BarBMax.Get());
}

void PlayerBarPanel::TweenBar(float width, float seconds, bool restartAfter) {
    if (!BarFill) return;
    // Only x carries the progress; y and z repeat the fill's fixed scale, as in RestartBar.
    const engine::Vector3 to{width, 10, 1};
    // The tween runs on BarFill but RestartBar lives on this panel, so the finish message names
    // this object as its receiver.
    if (restartAfter)
        TweenEngine::ScaleTo(BarFill, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), to, std::string(TweenKeys::DurationKey), seconds,
                                                              std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                              std::string(TweenKeys::OnFinishKey), std::string(RestartMethod),
                                                              std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                              TweenObjectRef(gameObject())}));
    else
        TweenEngine::ScaleTo(BarFill, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), to, std::string(TweenKeys::DurationKey), seconds,
                                                              std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
}

void PlayerBarPanel::RefreshBars() {
    if (!StateHolder || !StateHolder->Enabled) return;
    // Without a hero the text is cleared, while the bar and the remembered values stay as they
    // are.
    if (!WorldState::Hero) {
        if (ProgressLabel) ProgressLabel->SetText({});
        return;
    }
    auto player = pops::Player();
    if (!player) return;
    const uint32_t value = player->BarCCurrent.Get();
    const uint32_t maximum = player->BarCMax.Get();
    // With an unchanged maximum, an equal value ends here, so repeated calls don't restart a
    // running tween. LastMax starts at 0, so the first non-zero maximum counts as a new range.
    if (StateHolder->LastMax == maximum) {
        if (StateHolder->LastValue == value) return;
        StateHolder->LastValue = value;
    }
    // Both are fields because RestartBar needs them after the fill has finished.
    Ratio = RatioOf(value, maximum);
    TargetWidth = Ratio * FullWidth;
    if (ProgressLabel) ProgressLabel->SetText(std::to_string(value) + std::string(Separator) + std::to_string(maximum));
    if (StateHolder->LastMax == maximum)
        TweenBar(TargetWidth, 1, false);
    else
        TweenBar(FullWidth, 1 - Ratio, true);
}

void PlayerBarPanel::RestartBar() {
    auto player = pops::Player();
    // The new maximum is recorded only now, after the fill; until then RefreshBars still sees a
    // new range.
    if (StateHolder && player) StateHolder->LastMax = player->BarCMax.Get();
    if (!BarFill) return;
    BarFill->transform()->SetLocalScale({0.01f, 10, 1});
    TweenBar(TargetWidth, Ratio, false);
}
