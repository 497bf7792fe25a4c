#pragma once
// One numbered row of the item list opener: item cells, a claim button and a done mark.
#include <string>

#include "platform/engine/Ref.h"
#include "windows/widgets/SpinnerCellHost.h"

class UISprite;

class SpinnerCellListPanel : public SpinnerCellHost {
public:
    static constexpr int32_t Code = 1046;
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UISprite> NumberSprite;
    engine::Ref<UISprite> ButtonSprite;
    engine::Ref<engine::GameObject> DoneMark;
    engine::Ref<engine::GameObject> ClaimButtonObject;
    engine::Ref<engine::GameObject> CellParent;
    engine::Ref<engine::GameObject> CellPrefab;

    int32_t NoticeCode() const override { return Code; }
    void BuildList(std::string items);
    void OnClaimClick();
};
