#pragma once
// Tab 4 of the tabbed item-improvement window: the player's equipped items, one row per equipment
// position, and the add-on of the chosen one. Three buttons send 0x34B9 with the item's position and a
// mode (0, 1 or 2); the server's answer (a text and a value) fills the detail labels.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/OptionPanelCommon.h"

class KeyedTable;
class UIButtonMessage;
class UILabel;
class UITexture;
namespace engine {
class Shader;
}

class OptionRowPanel : public engine::MonoBehaviour {
public:
    // The equipment kinds (windows/widgets/OptionPanelCommon.h).
    static constexpr int KindCount = options::KindCount;
    static constexpr int32_t NoPosition = options::NoPosition;
    static constexpr std::array<int32_t, 12> KindPositions = options::KindPositions;
    static constexpr int32_t IconRequester = 288;
    static constexpr std::string_view NameFixFrom = options::NameFixFrom;
    static constexpr std::string_view NameFixTo = options::NameFixTo;
    static constexpr std::array<std::string_view, 11> AddOnNames{
        "Fire", "Frost", "Thunder", "Venom", "Radiance", "Shadow", "Gale", "Stone", "Vigour", "Focus", "Swiftness"};
    static constexpr std::array<std::string_view, 11> AddOnDescriptions{
        "Attacks burn the target.",       "Attacks slow the target.",      "Attacks may stun the target.",
        "Attacks poison the target.",     "Raises healing received.",      "Attacks drain a little health.",
        "Raises the chance to dodge.",    "Raises defence.",               "Raises maximum health.",
        "Raises maximum mana.",           "Raises attack speed."};
    static constexpr std::string_view NoticeChooseFirst = "Choose an equipped item first.";     // M1, M2
    static constexpr std::string_view NoticeNoAddOn = "This item has no add-on to improve yet.";  // M3

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The kind of an equipment position, or -1 when the position gets no row.
    static int KindOfPosition(int32_t position);
    // The row handler's method name of a kind.
    // A row's button sends SelectKind with the row's kind.
    static void AimAtKind(UIButtonMessage& button, int kind);

    void Build();
    void SelectKind(int k);
    void ShowSelected();
    void SendMode0();
    void SendMode1();
    void SendMode2();
    void ToggleHelp();
    void CloseHelp();
    void ShowReply(std::shared_ptr<KeyedTable> table);
    void OnSideReply(int32_t value);
    void OnIconReady(std::string key);

    std::map<int32_t, engine::Ref<UITexture>> IconsByPosition;
    // Copies of the entries shown, in row order (the live records change under the receive thread).
    std::vector<options::BagEntry> ShownEntries;
    std::vector<engine::Ref<UIButtonMessage>> RowButtons;
    std::vector<engine::Ref<UITexture>> RowIcons;
    std::shared_ptr<engine::Shader> IconShader;
    std::vector<engine::Ref<UILabel>> RowNames;
    std::array<int32_t, 12> RowOfKind{};
    std::array<int32_t, 12> PositionOfKind{};
    engine::Ref<engine::GameObject> HelpObject;
    std::vector<engine::Ref<UILabel>> DetailLabels;
    engine::Ref<UITexture> DetailIcon;
    engine::Ref<engine::GameObject> SelectionMarker;
    int32_t CurrentKind = -1;
    bool HelpShown = false;
    int32_t RowCount = 0;
    bool UpgradeReply = false;

protected:
    void Start() override;

private:
    void SetDetail(size_t index, const std::string& text);
    void SendMode(int32_t mode);
};
