#pragma once
// One numbered row of the item command button window: up to nine item slot cells and a status button
// that sends the row's claim while its status is claimable. Missing definitions are asked for again
// once a second while the row exists.
#include <array>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class ItemSlotEntry;
class UISprite;
namespace engine {
class Transform;
}

class ItemSlotListPanel : public engine::MonoBehaviour {
public:
    static constexpr std::array<std::string_view, 5> StatusTexts{"s0", "s1", "s2", "s3", "s4"};
    static constexpr std::string_view StatusSpriteA = "row";
    static constexpr std::string_view StatusSpriteB = "row_selected";
    static constexpr int MaxItems = 9;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::Transform> CellParent;
    engine::Ref<engine::GameObject> CellPrefab;
    engine::Ref<UISprite> NumberSpriteA;
    engine::Ref<UISprite> NumberSpriteB;
    engine::Ref<UISprite> StatusSprite;
    engine::Ref<engine::GameObject> StatusLabel;  // the button's word, shown while the status is not the claimed stamp
    std::string ClaimArgument;
    std::string RowText;
    std::string RowKey;
    int32_t RowIndex = 0;
    bool RetryPending = false;
    float RetryTimer = 0;

    void Setup(const std::string& rowText, int32_t number, const std::string& key);
    void Refill(const std::string& rowText);
    void OnCellClick(engine::Ref<engine::GameObject> cell);
    void OnClaimClick();
    void MarkClaimed();

protected:
    void Update() override;

private:
    // Fills the cell from its definition, or asks for the definition and schedules a retry.
    void FillFromDefinition(ItemSlotEntry& cell, int32_t goodsId, const std::string& countText);
    // The status sprite takes the name (at its own size); the stamp carries its own word, so the button's
    // word is hidden under it.
    void ShowStatus(std::string_view sprite);
};
