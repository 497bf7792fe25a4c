#pragma once
// Offers an item that has just arrived in the bag and beats what the player wears: its icon cell, name
// and stat number, and a six-second countdown after which the item is used by itself (request 0x3600),
// unless the player uses it earlier or closes the pop-up. Window 28; its close event is 0x1305, and its
// end clears HudPopupController::PopupBusy.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class InterGoodsTemplate;
class MainUiManager;
class UILabel;
class UISprite;
class UITexture;
namespace engine {
class Material;
class Shader;
}  // namespace engine

class NewItemPopup : public engine::MonoBehaviour {
public:
    static constexpr std::array<std::string_view, 6> CountdownTexts{"Using it in 5 s...  ", "Using it in 4 s...  ", "Using it in 3 s...  ",
                                                                    "Using it in 2 s...  ", "Using it in 1 s...  ", "Using it now...      "};
    // The number says what it is: the goods' rating, the value the item tips show by the same word.
    static constexpr std::string_view NumberPrefix = "Rating +";
    // Frame prefixes by quality 1 to 5 (an empty prefix shows no frame).
    static constexpr std::array<std::string_view, 5> QualityPrefixes{"1", "2", "3", "4", "5"};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(int32_t goodsId);
    void OnIconReady(std::string key);
    void UseItem();
    void OnCloseClicked();
    void OnCellClicked(int32_t goodsId);
    void OnCellTapped();
    void PostDone(bool unload);
    void PlayClick();

    engine::Ref<UILabel> NumberLabel;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> CountdownLabel;
    std::shared_ptr<engine::Shader> Shader;
    engine::Ref<MainUiManager> Manager;
    std::map<std::string, std::shared_ptr<engine::Material>> MaterialCache;
    // The item cell: its icon, frame and loading mark.
    engine::Ref<engine::GameObject> Cell;
    engine::Ref<UITexture> CellIcon;
    engine::Ref<UISprite> CellFrame;
    engine::Ref<engine::GameObject> CellLoading;
    int32_t CellItemId = 0;
    std::string CellFramePrefix;
    bool CellFrameAnimating = false;
    int CellStartFrame = 0;
    int32_t BagPosition = 0;
    int32_t GoodsId = 0;
    bool Closing = false;
    bool Growing = false;
    bool Shrinking = false;
    float Scale = 1;
    bool CountdownOn = false;
    float CountdownTimer = 0;
    int CountdownStep = 0;
    bool Used = false;

protected:
    void Start() override;
    void Update() override;

private:
    void FillCell(const InterGoodsTemplate& t);
    void ApplyIcon(const std::string& iconName);
    engine::Coroutine RetryFill();
};
