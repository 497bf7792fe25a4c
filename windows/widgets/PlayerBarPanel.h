#pragma once
// The main screen's strip of the player's two pools (text and slider each) and the wide progress bar,
// which grows to a new value in a second and, when a new range begins, first fills, then grows again
// from the left. The scene controller calls it when the player record changed.
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISlider;

// The bar's shared state: the value and maximum last shown, and whether the bar runs at all.
class PlayerBarState : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    uint32_t LastValue = 0;
    uint32_t LastMax = 0;
    bool Enabled = true;
};

class PlayerBarPanel : public engine::MonoBehaviour {
public:
    static constexpr float FullWidth = 950;
    static constexpr std::string_view Separator = "/";
    static constexpr std::string_view RestartMethod = "RestartBar";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // value ÷ maximum within 0..1; 0 for a maximum of 0.
    static float RatioOf(uint32_t value, uint32_t maximum);

    void Refresh();
    void RefreshBars();
    void RestartBar();

    engine::Ref<engine::GameObject> BarFill;
    engine::Ref<UILabel> ProgressLabel;
    engine::Ref<UISlider> PoolASlider;
    engine::Ref<UISlider> PoolBSlider;
    engine::Ref<UILabel> PoolALabel;
    engine::Ref<UILabel> PoolBLabel;
    engine::Ref<PlayerBarState> StateHolder;
    float Ratio = 0;
    float TargetWidth = 0;

private:
    void TweenBar(float width, float seconds, bool restartAfter);
};
