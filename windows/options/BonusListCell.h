#pragma once
// One cell of the four value panel's bonus goods list. The panel makes the cells and fills their
// fields and icons; a click selects the panel's list entry of the cell's index.
#include <cstdint>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class FourValuePanel;
class UIButtonMessage;
class UITexture;

class BonusListCell : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void OnClick();

    engine::Ref<UITexture> Icon;
    engine::Ref<UIButtonMessage> ClickRelay;
    engine::Ref<UIButtonMessage> PanelRelay;
    engine::Ref<FourValuePanel> Panel;
    int32_t Index = 0;
    int32_t BagPosition = 0;
    int32_t GoodsId = 0;
    int32_t RateBonus = 0;  // percent
};
