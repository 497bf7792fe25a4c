#pragma once
// A list cell that shows one item: its icon from the image cache, its name and count, and an animated
// frame for the item's quality when the player's display switch for it is on. Once set, the cell looks
// after itself: a missing icon or goods template is tried again every half second.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UILabel;
class UISprite;
class UITexture;

class ItemSlotCell : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FramePrefix = "qframe";  // qframe<quality>_<0..3>
    static constexpr std::string_view FrameSeparator = "_";
    static constexpr int MaxFetches = 10;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The count as the count label shows it: as every goods count, "40k", "123.45M".
    static std::string CountText(int32_t count);

    void Set(std::string iconKey, std::string displayName, std::string definitionName, std::string countText, int32_t itemId);
    void Retry();

    engine::Ref<UITexture> Icon;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<UISprite> QualityFrame;
    engine::Ref<MainUiManager> UiManager;
    engine::Ref<engine::GameObject> LoadingIndicator;
    std::string DefinitionName;
    std::string IconKey;
    std::string DisplayName;
    float FrameTimer = 0;
    float FrameInterval = 0.25f;
    bool FrameAnimating = false;
    int FetchCount = 0;
    int32_t ItemId = 0;
    int32_t Count = 0;

protected:
    void Start() override;
    void Update() override;
};
