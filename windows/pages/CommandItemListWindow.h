#pragma once
// Window 71: up to three rows, each a title, a run of item cells, a command button and a done mark,
// built from the server's text (panel 34, mode 0); a carried-out command (mode 1) drops the done mark
// on every row that holds it.
#include <string>
#include <vector>

#include "windows/widgets/CommandItems.h"

class UILabel;
class UISprite;

class CommandItemListWindow : public CommandItemHost {
public:
    static constexpr int WindowId = 71;
    static constexpr int32_t Code = 1048;
    static constexpr float CellSpacing = 150;
    static constexpr size_t RowCount = 3;
    static constexpr std::string_view LockedSprite = "claim_off";
    static constexpr std::string_view OpenSprite = "claim_on";
    static std::string_view Channel();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UILabel>> RowTitles;
    std::vector<engine::Ref<engine::GameObject>> Buttons;
    std::vector<engine::Ref<engine::GameObject>> DoneMarkers;
    std::vector<engine::Ref<UISprite>> ButtonSprites;
    std::vector<engine::Ref<engine::Transform>> RowParents;
    engine::Ref<engine::GameObject> CellPrefab;
    std::vector<std::string> Commands;

    int32_t NoticeCode() const override { return Code; }
    void HidePanels();
    void BuildRows(std::string text);
    void ShowFromText(std::string text);
    // The layout's buttons send it with their number (from 0).
    void SendCommand(int32_t row);

protected:
    void Awake() override;
};
