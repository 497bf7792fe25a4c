#pragma once
// The trading panel of a non-player character: the goods it offers on a grid of cells, a tip for the
// selected goods, buying a quantity, the repair of the player's goods, and the sell dialog that bag
// goods are dropped onto. Character mode lists the character's goods (request 0x3430); list mode the
// player's own list (request 0x3FD5).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"
#include "ui/TapAway.h"
#include "windows/trade/TradeCommon.h"

class AvatarPreview;
class BagItemActionDialog;
class IntegerTable;
class InterGoods;
class InterStatRecord;
class KeyedTable;
class UIDragObject;
class UILabel;
class UIScrollPanelDragRelay;
class UITexture;
namespace engine {
class Texture;
class Transform;
}  // namespace engine

class CostActionPanel;

// One goods cell of the panel's grid.
class CostActionCell : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void OnClick();

    engine::Ref<CostActionPanel> Owner;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> PriceLabel;
    engine::Ref<UILabel> RequirementLabel;
    engine::Ref<UITexture> Icon;
    std::string Description;
    std::string SecondText;
    std::shared_ptr<InterGoods> Entry;
    std::string IconKey;
    bool Usable = true;
};

// A bag goods placed in the sell dialog: held a second it lifts for dragging; let go inside the drop
// area it stays, outside it goes back to the bag.
class CostActionEntryCell : public engine::MonoBehaviour {
public:
    static constexpr float LiftSeconds = 1.0f;
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);
    // Shows the count on the label and marks the bag cell.
    void Refresh();

    engine::Ref<UILabel> CountLabel;
    engine::Ref<UITexture> Icon;
    std::shared_ptr<InterStatRecord> Record;
    engine::Ref<CostActionPanel> Owner;
    engine::Ref<UIDragObject> Drag;
    engine::Ref<UIScrollPanelDragRelay> ScrollRelay;
    engine::Ref<engine::Transform> OwnTransform;
    int32_t Count = 1;
    bool Pressed = false;
    float PressTimer = 0;
    bool Moved = false;
    bool Lifted = false;

protected:
    void Start() override;
    void Update() override;
};

// The detail part of the panel: what the panel reaches through it.
class CostActionDetail : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<AvatarPreview> Tip;
    engine::Ref<engine::GameObject> RepairBox;
    engine::Ref<engine::GameObject> QuantityBox;
    engine::Ref<UILabel> QuantityName;
    engine::Ref<UILabel> QuantityInput;
    engine::Ref<UILabel> TotalLabel;
    engine::Ref<UILabel> RepairLabel;
    engine::Ref<engine::GameObject> BuyButton;
    engine::Ref<engine::GameObject> CellRoot;
    engine::Ref<engine::GameObject> FrameRoot;
    engine::Ref<CostActionPanel> Owner;
    int32_t StoredCount = 0;
};

class CostActionPanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t IconRequester = 0x0B02;  // routed back by the interface manager's image-ready fan-out
    static constexpr int32_t TipIconRequester = 1026;
    static constexpr std::string_view ObjectName = "CostActionPanel";
    static constexpr std::string_view CellPrefix = "Goods";
    static constexpr std::string_view FramePrefix = "Frame";
    static constexpr std::string_view SellDialogBundle = "BagItemActionDialog";
    static constexpr std::string_view DefaultQuantity = "1";
    static constexpr std::array<std::string_view, 4> CurrencyTexts{currency_names::GoldUnit, currency_names::CouponsUnit,
                                                                   currency_names::BoundCouponsUnit, currency_names::BoundGoldUnit};
    static constexpr std::array<std::string_view, 4> ShortNotices = trade::ShortNotices;
    static constexpr std::string_view RepairNotice = trade::RepairNotice;
    static constexpr std::string_view RequirementOpening = "Needs ";
    static constexpr std::string_view RequirementClosing = " points";
    static constexpr std::string_view PriceOpening = "Price ";
    static constexpr std::string_view PriceClosing = "";
    static constexpr std::string_view UnlimitedText = "Unlimited";
    static constexpr std::string_view SoldOutText = "Sold out";
    static constexpr std::string_view LimitOpening = "Left ";
    static constexpr std::string_view LimitClosing = "";
    static constexpr std::string_view PriceLineColour = "[f0c846]";
    static constexpr std::string_view PriceLineSeparator = ": ";
    // The tip's currency name of a kind 0..3 (the session's static texts), nothing for other kinds.
    static std::optional<std::string_view> CurrencyName(int32_t kind);
    enum class Mode { Character, List };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The grid place of a cell by its slot number and its column in the row.
    static engine::Vector3 CellPlace(int32_t slot, int column, Mode mode);
    static int FrameCount(int entries) { return entries < 15 ? 15 : entries + 2; }
    // The panel that is open (the last to wake), or null.
    static engine::Ref<CostActionPanel>& Current();
    // Opens the panel of that character with its sell dialog under the interface's upper window root
    // (or takes the open one) and hands it goods dragged out of the bag; false when there is no panel.
    static bool TakeFromBag(uint32_t characterId, std::shared_ptr<InterStatRecord> record);

    void OpenCharacterShop(uint32_t id);
    void OpenListShop(engine::MessageArg data);
    void OpenSellDialog(uint32_t id);
    void SelectGoods(engine::Ref<CostActionCell> cell);
    void OnIconReady(std::string key);
    void OnPurchaseReply(std::shared_ptr<IntegerTable> table);
    void OpenQuantity();
    void CloseQuantity();
    void ConfirmQuantity();
    void Buy();
    void ShowRepairCost();
    void RepairAll();
    void HideRepairCost();
    // A point in the panel's space: inside the sell dialog's drop area it takes the goods (with apply).
    bool AcceptDrop(float x, float y, std::shared_ptr<InterStatRecord> record, bool apply);
    void CloseAndNotify();
    void AfterSale();
    void Close();
    void PostPanelEvent(engine::Ref<engine::Component> component);
    void CloseTip();
    void KeepTip();
    void BuildFrames();
    void FillCharacterGoods(uint32_t id);
    void FillListGoods(std::shared_ptr<KeyedTable> data);
    static std::string CleanText(std::string text);
    static std::string CleanShortText(std::string text);

    // The selected offer's unit price and currency kind, for the quantity price panel.
    int32_t SelectedPrice() const;
    int32_t SelectedKind() const;

    engine::Ref<engine::GameObject> CellPrefab;
    engine::Ref<engine::GameObject> FramePrefab;
    engine::Ref<engine::GameObject> DetailTemplate;
    std::string IconShader;
    std::vector<std::shared_ptr<InterGoods>> EntryList;
    std::vector<engine::Ref<CostActionCell>> Cells;
    std::vector<engine::Ref<engine::GameObject>> Frames;
    std::vector<engine::Ref<CostActionCell>> Pool;
    engine::Ref<engine::GameObject> DetailObject;
    engine::Ref<CostActionDetail> Detail;
    engine::Ref<engine::GameObject> SellObject;
    engine::Ref<BagItemActionDialog> SellDialog;
    engine::Ref<engine::GameObject> DropArea;
    engine::Ref<CostActionCell> Selected;
    Mode PanelMode = Mode::Character;
    uint32_t CharacterId = 0;
    TapAway TipAway;
    bool KeepTipFlag = false;
    bool SingleCurrency = false;
    int64_t RepairCostValue = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void PrepareDetail(Mode mode);
    engine::Coroutine OpenRoutine(bool buildFrames, std::shared_ptr<KeyedTable> data);
    // `pressed` is the tapped cell: the laid-out tip stands beside it.
    engine::Coroutine TipRoutine(std::shared_ptr<engine::Texture> picture, engine::Ref<engine::Transform> pressed);
    void ApplyIcon(CostActionCell& cell, int32_t goodsId);
    void ApplyLimit(CostActionCell& cell);
    void PlaceCell(CostActionCell& cell, int32_t slot, int& column, int32_t& lastRow);
    engine::Ref<CostActionCell> NewCell();
    int32_t TypedCount() const;
};
