#pragma once
// One reward row of the cell list panel: its requirement, its item cells and a claim button.
#include <string>

#include "platform/engine/Ref.h"
#include "windows/widgets/SpinnerCellHost.h"

class UILabel;
class UISprite;

class CellListRow : public SpinnerCellHost {
public:
    static constexpr int32_t Code = 1047;
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> RequirementLabel;
    engine::Ref<UISprite> ButtonSprite;
    engine::Ref<engine::GameObject> DoneMark;
    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<engine::GameObject> CellParent;
    std::string ClaimArgument;
    engine::Ref<engine::GameObject> CellPrefab;

    int32_t NoticeCode() const override { return Code; }
    void Setup(const std::string& items);
    void OnClaim();
};
