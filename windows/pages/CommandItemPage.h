#pragma once
// Window 72: a row of item cells, a price, an information line and one confirm command, all from the
// server's text (panel 36). Confirming sends the command and, when the player can pay the price,
// hands over to the corner map's feature (local event 0x3516).
#include <string>

#include "windows/widgets/CommandItems.h"

class UILabel;

class CommandItemPage : public CommandItemHost {
public:
    static constexpr int WindowId = 72;
    static constexpr int32_t Code = 1049;
    static constexpr float RowSpacing = 120;
    static constexpr int32_t PaidEvent = 0x3516;
    static std::string_view Channel();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> RowPrefab;
    engine::Ref<engine::Transform> RowRoot;
    engine::Ref<UILabel> PriceLabel;
    engine::Ref<UILabel> InfoLabel;
    std::string Command;

    int32_t NoticeCode() const override { return Code; }
    void BuildRows(std::string text);
    void Confirm();
};
