#pragma once
// An entry of the item entry list: a spinner icon cell with an amount, a taken overlay and stamp, a hot
// mark and the command its tap sends.
#include <string>

#include "windows/widgets/SpinnerIconCell.h"

class ItemEntryCell : public SpinnerIconCell {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> HotMark;
    engine::Ref<engine::GameObject> TakenOverlay;
    engine::Ref<UISprite> TakenStamp;
    std::string CommandArgument;
    engine::Ref<UILabel> CountLabel;
    bool Claimable = false;

    void OnClick() override;
};
