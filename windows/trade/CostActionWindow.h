#pragma once
// Window 9: the goods of a trading counterpart in a scrollable two-column list, the player's balances,
// a description tip, a quantity dialog that buys, five list tabs and the repair box. Three modes, chosen
// by the interface manager in WorldState::CostWindowMode: 0 the tabbed list, 1 a character's list, 2 a
// list sent by a message (with remaining counts).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/TapAway.h"
#include "windows/trade/TradeCommon.h"

class GoodsEntryCell;
class IntegerTable;
class InterGoods;
class ItemTipPanel;
class KeyedTable;
class MainUiManager;
class TaskManager;
class UIInput;
class UILabel;
class UIPanel;
class UIScrollBar;
class UIScrollPanel;
class UISlider;
class UISprite;
class UITexture;
class UIWidget;
namespace engine {
class Material;
class Prefab;
class Transform;
}  // namespace engine

class CostActionWindow : public engine::MonoBehaviour {
public:
    static constexpr int TabCount = 5;
    static constexpr std::array<int32_t, TabCount> TabListCodes{0, 3, 5, 4, 1};
    static constexpr std::string_view SelectedTabSprite = "row_selected";
    static constexpr std::string_view NormalTabSprite = "row";
    static constexpr std::string_view TitleSpriteA = "claim_on";
    static constexpr std::string_view TitleSpriteB = "claim_off";
    // Mode 1's title by the talk's text: the first of these texts the text holds chooses the sprite.
    static constexpr std::array<std::string_view, 4> TalkTexts{"weapon", "armour", "potion", "badge"};
    static constexpr std::array<std::string_view, 4> TalkTitleSprites{"claim_on", "claim_off", "claim_done", "chip"};
    static constexpr std::array<std::string_view, 4> ShortNotices = trade::ShortNotices;
    static constexpr std::string_view RepairNotice = trade::RepairNotice;
    static constexpr std::string_view PlaceholderText = "Count";
    static constexpr std::string_view EmptyLookingText = " ";
    static constexpr std::string_view CellPrefix = "Cell";
    static constexpr std::string_view TipPath = "Prefabs/Hud/ItemLinkTip";
    static constexpr std::string_view ReferenceName = "CostTipReference";
    // The title's size over the narrow frame of modes 1 and 2, whose list leaves one line above it.
    static constexpr float NarrowTitleSize = 40;
    static constexpr std::string_view BuildRoutineName = "BuildCells";
    static constexpr std::string_view ShowListMethod = "ShowList";
    // Scheduled 0.8 s after start and after each tab change: the list arrives by then.
    static constexpr std::string_view SettleMethod = "ShowList";
    static constexpr std::string_view CurrencyIconC = "icon_4";
    static constexpr std::string_view CurrencyIconD = "icon_3";
    static constexpr int32_t SlotKeyDefault = 0;
    static constexpr int32_t ScrollThreshold = 6;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Whole part of slider × maximum, one more when the fraction exceeds 0.9, within [minimum, maximum].
    static int32_t SliderQuantity(float slider, int32_t minimum, int32_t maximum);

    void SetOwner(engine::Ref<MainUiManager> owner);
    void Layout();
    void OnResult(engine::MessageArg data);
    void OnResultTable(std::shared_ptr<KeyedTable> data);
    void ApplyValues(std::shared_ptr<IntegerTable> table);
    void OnIconReady(std::string key);
    // A goods definition arrived: the cells built before it get its name, text and picture.
    void FillNames();
    void ShowList();
    void SelectTab(int tab);
    void ShowEntryTip(engine::Ref<engine::GameObject> cell);
    void ShowNameTip(engine::Ref<engine::GameObject> cell);
    void BuyFromCell(engine::Ref<engine::GameObject> button);
    void OpenQuantity();
    void IncreaseQuantity();
    void DecreaseQuantity();
    void OnSliderChange();
    void Buy();
    void CloseQuantity();
    void ShowRepairCost();
    void RepairAll();
    void HideRepairCost();
    void ResetInput();
    void SendListQuery();
    void Close();
    void PostSwitchEvent();
    void PostSwitchEvent2();
    void PostWindowEvent();
    void PlayClick();
    static std::string CleanText(std::string text);
    engine::Coroutine BuildCells();

    int32_t Mode() const;
    // The quantity's bounds for the selected entry.
    int32_t MaximumQuantity() const;
    int32_t MinimumQuantity() const;

    // Entries
    std::vector<std::shared_ptr<InterGoods>> EntryList;
    std::vector<engine::Ref<engine::GameObject>> CellObjects;
    std::vector<engine::Ref<GoodsEntryCell>> Cells;
    std::vector<std::string> GoodsTexts;
    std::vector<int32_t> GoodsIds;
    std::vector<std::string> CollectedNames;
    // List area
    std::vector<engine::Ref<engine::GameObject>> ListRoots;
    engine::Ref<engine::GameObject> ActiveListRoot;
    engine::Ref<engine::GameObject> CellPrefab;
    engine::Ref<UIScrollBar> ScrollBar;
    engine::Ref<UIPanel> TopArrow;
    engine::Ref<UIPanel> BottomArrow;
    float ListOrigin = -114;
    // Header
    engine::Ref<UISprite> TitleSprite;
    std::vector<engine::Ref<UILabel>> BalanceLabels;  // four, then the two copies
    engine::Ref<UILabel> ExtraLabel;
    std::vector<engine::Ref<UISprite>> TabSprites;
    std::vector<engine::Ref<engine::GameObject>> MarkerObjects;
    std::vector<engine::Ref<engine::GameObject>> ModeObjects;
    // Tip
    std::vector<engine::Ref<engine::GameObject>> Layers;
    engine::Ref<engine::Transform> Reference;
    std::shared_ptr<engine::Prefab> TipPrefab;
    engine::Ref<engine::GameObject> TipInstance;
    engine::Ref<ItemTipPanel> Tip;
    // Quantity dialog
    std::vector<engine::Ref<UILabel>> DialogLabels;
    engine::Ref<UISlider> Slider;
    engine::Ref<UITexture> DialogIcon;
    engine::Ref<UISprite> CurrencyIcon;
    engine::Ref<engine::GameObject> BoundMarker;
    engine::Ref<UIInput> Input;
    engine::Ref<UILabel> InputLabel;
    // Repair box
    engine::Ref<engine::GameObject> RepairBox;
    engine::Ref<UILabel> CostLabel;
    // Frame
    engine::Ref<engine::Transform> Content;
    std::vector<engine::Ref<engine::Transform>> FrameA;
    std::vector<engine::Ref<engine::Transform>> FrameB;
    std::vector<engine::Ref<engine::Transform>> Ornaments;
    // Links
    static constexpr const char* HookOwner = "CostActionWindow";
    CELLREALM_HOOK(Owner, engine::Ref<MainUiManager>);
    engine::Ref<TaskManager> Tasks;
    // Selection
    int SelectedTabIndex = 0;
    int PreviousTab = 0;
    uint32_t OwnerId = 0;
    int32_t SelectedSlot = 0;
    int32_t SelectedSecond = 0;
    int32_t SelectedGoodsId = 0;
    int32_t SelectedPrice = 0;
    int32_t SelectedKind = 0;
    int32_t SelectedRemaining = 0;
    int32_t Quantity = 0;
    std::string SelectedName;
    std::shared_ptr<engine::Material> SelectedMaterial;
    // Layout values
    int FrameBWidth = 1120, FrameBHeight = 690, ContentY = 35, FrameAWidth = 1070, FrameAHeight = 500;
    int TopCornerOffset = 200, BottomCornerOffset = 200, OrnamentSwitch = 0;
    // State
    bool QuantityOpen = false;
    bool TipOpen = false;
    TapAway TipAway;
    int64_t RepairCostValue = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyMode();
    void Reset();
    void ApplyTabSelection();
    void RememberEntry(const std::string& name);
    void CloseTip();
    void ShowQuantityDialog();
    void ApplyQuantity(int32_t q);
    engine::Ref<UIScrollPanel> ScrollOf() const;
    float arrowTimer_ = 0;
};
