#pragma once
// One bag goods cell of the option list panel: the goods' icon and count, a loading mark that turns
// until the icon's texture arrives (only for a cell that shows goods), and a click that reports the
// cell's index to the panel above. The panel switches the cell's collider.
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIButtonMessage;
class UILabel;
class UITexture;
namespace engine {
class Collider;
}

class PickIconCell : public engine::MonoBehaviour {
public:
    // Sent upwards with the cell's index; the option list panel answers it.
    static constexpr std::string_view ClickMethod = "SelectBagCell";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void OnClick();

    engine::Ref<UITexture> Icon;
    engine::Ref<engine::GameObject> LoadingMark;
    engine::Ref<UIButtonMessage> ClickRelay;
    engine::Ref<engine::Collider> CellCollider;
    engine::Ref<UILabel> CountLabel;
    int32_t GoodsId = 0;
    int32_t IconId = -1;  // -1: an empty cell, whose mark stays as the prefab left it
    int32_t BagPosition = 0;
    int32_t Index = 0;
    float SpinTimer = 0;

protected:
    void Update() override;
};
