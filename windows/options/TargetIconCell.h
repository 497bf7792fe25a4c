#pragma once
// One catalogue cell of the four value panel: the target goods' icon and name, a loading mark that
// turns until the icon's texture arrives, and a click that reports the cell's index to the panel above.
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIButtonMessage;
class UILabel;
class UITexture;

class TargetIconCell : public engine::MonoBehaviour {
public:
    // Sent upwards with the cell's index; the four value panel answers it.
    static constexpr std::string_view ClickMethod = "SelectTarget";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void OnClick();
    void Set(int32_t index, int32_t iconId, int32_t goodsId);

    engine::Ref<UITexture> Icon;
    engine::Ref<engine::GameObject> LoadingMark;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UIButtonMessage> ClickRelay;
    int32_t IconId = 0;
    int32_t GoodsId = 0;
    int32_t Index = 0;
    float SpinTimer = 0;

protected:
    void Start() override {}
    void Update() override;
};
