#pragma once
// One mount of the mount window's list: its icon is named by the mount number, its label by the mount's
// name (by its number while the name is not known); a click selects it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MountWindow;
class UILabel;
class UISprite;

class MountListCell : public engine::MonoBehaviour {
public:
    static constexpr std::string_view LabelPrefix = "Mount ";
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<MountWindow> Window;
    engine::Ref<UISprite> Icon;
    engine::Ref<UILabel> Label;  // the mount's name, beside the icon
    int32_t Number = 0;

    // The window, the number and the icon named by it, and the mount's name.
    void Set(const engine::Ref<MountWindow>& window, int32_t number, const std::string& name = {});
    void OnClick();
};
