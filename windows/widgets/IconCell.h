#pragma once
// One item cell of a window: an icon, a loading mark that turns while the icon has no texture, an
// animated quality effect over the icon and a click that reports the cell's item value by name. The
// owning window fills the cell; the cell only animates and forwards clicks.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UISprite;
class UITexture;

class IconCell : public engine::MonoBehaviour {
public:
    // Effect sprites are <base><FrameInfix><0..3>; the item tip view names its effects the same way.
    static constexpr std::string_view FrameInfix = "_fx_";
    static constexpr float LoadingTurnInterval = 0.04f;
    static constexpr float LoadingTurnDegrees = 25.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Hides the effect sprite and gives it the owner's shared atlas (when both are set).
    void ShowSprite();
    void OnClick();

    engine::Ref<MainUiManager> Owner;
    engine::Ref<engine::GameObject> ClickTarget;
    std::string ClickMethod;
    engine::Ref<UITexture> Icon;
    engine::Ref<UISprite> EffectSprite;
    std::string EffectBaseName;  // empty: no effect
    engine::Ref<engine::GameObject> LoadingMark;
    int32_t ItemId = 0;
    bool EffectOn = false;
    int32_t EffectFrame = 0;  // 0..3
    float EffectClock = 0;
    float EffectInterval = 0.25f;
    float LoadingClock = 0;
    bool AwaitingIcon = false;

protected:
    void Start() override;
    void Update() override;
};
