#pragma once
// One claimable row of the command tab window's lists: a name and icon (style 0) or a text (styles 1
// to 4), up to twelve reward cells, a claim button whose sprite is the claim state, and a stamp shown
// when the claim succeeds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}
class MainUiManager;
class UILabel;
class UISprite;

class CommandTabItem : public engine::MonoBehaviour {
public:
    static constexpr std::string_view IconSprites[5] = {"icon_1", "icon_2", "icon_3", "icon_4", "icon_5"};
    static constexpr std::string_view SpecialName = "#top";
    static constexpr std::string_view SpecialNameText = "Top reward";
    static constexpr int MaxCells = 12;
    static constexpr int MaxRetries = 5;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Cell i of n: local x, y and scale.
    static void CellPlace(int i, int n, float& x, float& y, float& scale);

    void Setup(int32_t style, std::string text, int32_t iconStyle, std::string name, std::string rewardText, int32_t state,
               std::string claimArgument);
    void MarkClaimed();
    void OnClaimClicked();
    void OnRewardCellClicked(engine::Ref<engine::GameObject> cell);
    void RetryRewardCells();

    engine::Ref<UISprite> IconSprite;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UISprite> StateSprite;
    engine::Ref<engine::GameObject> StampObject;
    std::string ClaimArgument;
    engine::Ref<engine::GameObject> RewardCellTemplate;
    engine::Ref<engine::Transform> RewardGrid;
    engine::Ref<MainUiManager> Manager;
    engine::Ref<engine::GameObject> Style0Object, Style1Object, Style2Object;
    engine::Ref<UILabel> TextLabel1;
    engine::Ref<UILabel> TextLabel2;
    std::string RewardText;
    int32_t RetryCounter = 0;
    int32_t Style = 0;

    // The three style objects in order.
    engine::Ref<engine::GameObject>* StyleObject(int i) { return i == 0 ? &Style0Object : i == 1 ? &Style1Object : &Style2Object; }

protected:
    void Awake() override;
    void Start() override;
};
