#pragma once
// A cell of the command item window: an icon, a label, and a click (or press, or release) that sends
// the cell's method to its target with the cell's data. The loading mark turns until the icon arrives.
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UITexture;

class IconRelayCell : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> Target;
    std::string MethodName;
    std::string Data;  // the goods id as text; empty sends no argument
    engine::Ref<UITexture> Icon;
    engine::Ref<UILabel> Label;
    std::string Name;
    std::string IconKey;
    engine::Ref<engine::GameObject> LoadingMark;
    int32_t Mode = 0;  // 0 relays on click, 1 on release, 2 on press
    int32_t GoodsId = 0;
    float SpinTimer = 0;

    void OnClick();
    void OnPress(bool pressed);
    void Send();

protected:
    void Update() override;
};
