#pragma once
// The list cell of the item slot rows: icon, name and count of one goods kind. It stands where the
// shared item slot cell of the pop-up windows goes, with the same fill operation and fields.
#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UITexture;

class ItemSlotEntry : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UITexture> Icon;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> CountLabel;
    int32_t GoodsId = 0;
    std::string ItemName;

    // Loads the icon from the image cache (when it is there) and fills the labels.
    void Set(const std::string& iconFile, const std::string& text, const std::string& name, const std::string& count, int32_t goodsId);
};
