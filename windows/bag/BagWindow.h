#pragma once
// The bag window: the player's goods of one container as a grid of cells, with the actions on them
// (use, split, sell, discard, move, drag), the item tip that compares them with what is worn, and the
// dialogs of those actions. One class serves four windows, told apart by the mode the interface manager
// sets before the first frame:
//   0 the bag (positions 0..99, 49 places)          1 the bag opened to sell to a shop (as 0)
//   2 the storage (1000..1999, 49 + extra places)   3 a third container (2000..2359, 359 places)
// The window never changes the goods table: every action is a request, and the server's goods changes
// come back through Open(position).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"
#include "windows/widgets/BagCellDragHandle.h"

class AvatarPreview;
class CooldownFill;
class EquipSpr;
class GameSession;
class InterGoodsTemplate;
class InterStatRecord;
class MainUiManager;
class ShortcutBarBase;
class UIInput;
class UILabel;
class UIScrollPanel;
class UISlider;
class UISprite;
class UITexture;
class UIWidget;
namespace engine {
class BoxCollider;
class Material;
class Texture;
class Transform;
}  // namespace engine

// The goods the tip is open for, and whether they are bound.
struct BagSelection {
    std::shared_ptr<InterStatRecord> Record;
    bool Bound = false;
};

class BagWindow : public engine::MonoBehaviour, public BagCellOwner {
public:
    static constexpr int SlotRows = 1000;
    static constexpr int ShopGoodsEntryKind = 1027;  // the shortcut bar's kind for goods from the bag
    static constexpr float TipColumnX = -153.76f;
    static constexpr float BottomRowY = -276.0f;
    static constexpr std::array<float, 4> BottomRowX{-398.33f, -144.3f, 113.38f, 370.0f};
    static constexpr int PlaceCost = 200;          // cost of one more place, shown by the purchase panel
    static constexpr int MaxBackgroundPlaces = 999;

    // Fixed texts of the window.
    static constexpr std::string_view IconPrefix = "icons/";
    static constexpr std::string_view CellNamePrefix = "Cell";
    static constexpr std::string_view PurchaseDefaultText = "1";  // also the open text that shows the extra button
    static constexpr std::string_view BoundNotice = "Bound goods cannot be thrown away.";
    static constexpr std::string_view StorageFullNotice = "The storage is full.";
    static constexpr std::string_view BagFullNotice = "The bag is full.";
    static constexpr std::array<std::string_view, 3> CommandTexts{"bagsort", "bagrepair", "bagmerge"};
    static constexpr std::string_view LinkMarker = "|g";
    static constexpr std::string_view LinkSeparator = "|";
    static constexpr std::array<std::string_view, 4> TitleSprites{"row_selected", "row_selected", "row", "row"};
    static constexpr std::string_view StorageButtonSprite = "button_pressed";
    static constexpr std::array<std::string_view, 4> TitleTexts{"Bag", "Sell", "Storage", "Depot"};
    static constexpr std::string_view ItemKindSprite = "icon_1";
    static constexpr std::string_view OtherKindSprite = "icon_2";
    static constexpr std::string_view WornPrefix = "Worn now:\n";
    static constexpr std::string_view BoundFrameSprite = "quality_4";
    static constexpr std::string_view NormalFrameSprite = "quality_0";
    static constexpr float TipLayoutDelay = 0.05f;
    static constexpr std::string_view TipLayoutRoutine = "BagTipLayoutRoutine";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // ---- Set by the opener (before the first frame)
    static constexpr const char* HookOwner = "BagWindow";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<ShortcutBarBase> ShortcutBar;
    int Mode = 0;
    uint32_t ShopId = 0;
    bool ExtraButton = false;
    int CommandArgument = 0;

    // ---- Grid geometry
    engine::Vector3 Origin{-468, 203.4f, -4};
    int Columns = 10;
    int Rows = 0;
    int Capacity = 49;
    float CellWidth = 96;
    float CellHeight = 96;
    int PositionBase = 0;
    int Filter = 0;  // 0 all, 1 item ids, 2 the fixed list, 3 neither; a setting of the layout

    // Row i: {index of the live cell on place i or -1, local x, local y}.
    std::vector<std::array<float, 3>> SlotTable = std::vector<std::array<float, 3>>(SlotRows, {0, 0, 0});

    // ---- Cells
    std::vector<engine::Ref<EquipSpr>> LiveCells;
    std::vector<engine::Ref<EquipSpr>> Pool;
    std::map<int, engine::Ref<EquipSpr>> VisibleCells;
    std::map<std::string, std::shared_ptr<engine::Material>> MaterialCache;  // by padded icon number
    std::vector<engine::Ref<engine::GameObject>> Backgrounds;

    // ---- Templates and parents (in the layout)
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::GameObject> BackgroundTemplate;
    engine::Ref<engine::GameObject> LastPlaceTemplate;
    engine::Ref<engine::GameObject> GridParent;
    engine::Ref<engine::GameObject> BackgroundParent;
    std::string IconShader = "Sprites/Default";
    std::string IconSuffix = ".png";

    // ---- Widgets
    engine::Ref<UISprite> TitleSprite;
    engine::Ref<UILabel> TitleLabel;
    std::vector<engine::Ref<UILabel>> BalanceLabels;
    engine::Ref<engine::GameObject> BagArea;
    engine::Ref<engine::Transform> LeftMarker;
    engine::Ref<engine::Transform> RightMarker;
    std::vector<engine::Ref<engine::GameObject>> Optional;      // every mode-dependent object, hidden first
    std::vector<engine::Ref<engine::GameObject>> BottomRow0;    // the mode's bottom row, place by place
    std::vector<engine::Ref<engine::GameObject>> BottomRow1;
    std::vector<engine::Ref<engine::GameObject>> BottomRow2;
    std::vector<engine::Ref<engine::GameObject>> BottomRow3;
    std::vector<engine::Ref<engine::GameObject>> ModeShown0;    // further objects the mode shows
    std::vector<engine::Ref<engine::GameObject>> ModeShown1;
    std::vector<engine::Ref<engine::GameObject>> ModeShown2;
    std::vector<engine::Ref<engine::GameObject>> ModeShown3;
    engine::Ref<engine::GameObject> ExtraBottomButton;          // mode 0, second place when shown
    engine::Ref<UISprite> ContainerButtonSprite;
    std::vector<engine::Ref<engine::GameObject>> TipColumn;     // the tip's action buttons, in order
    engine::Ref<engine::GameObject> SplitButton;
    engine::Ref<AvatarPreview> Tip;
    engine::Ref<UISprite> KindSprite;
    std::vector<engine::Ref<UISprite>> TipFrames;  // the quality frames of the main, first and second part

    // ---- State
    bool Built = false;
    TapAway TipAway;
    bool KeepTipOnce = false;
    bool Modal = false;
    BagSelection Selection;

    // ---- Dialogs and confirmations
    std::shared_ptr<InterStatRecord> PendingDiscard;
    engine::Ref<engine::GameObject> DiscardConfirm;
    engine::Ref<engine::GameObject> ActionConfirm;
    engine::Ref<engine::GameObject> SplitDialog;
    engine::Ref<UITexture> SplitPicture;
    engine::Ref<UILabel> SplitNameLabel;
    engine::Ref<UISlider> SplitSlider;
    engine::Ref<UILabel> SplitQuantityLabel;
    int SplitQuantity = 0;
    engine::Ref<EquipSpr> SplitTarget;
    engine::Ref<engine::GameObject> SellDialog;
    engine::Ref<UISlider> SellSlider;
    engine::Ref<UILabel> SellQuantityLabel;
    int SellQuantity = 0;
    engine::Ref<EquipSpr> SellTarget;
    engine::Ref<UILabel> SellPriceLabel;
    engine::Ref<engine::GameObject> BoundBalanceIcon;
    engine::Ref<engine::GameObject> PurchasePanel;
    engine::Ref<UIInput> PurchaseInput;
    engine::Ref<UILabel> PurchaseCostLabel;
    float PurchaseTimer = 0;
    int PurchaseAmount = 0;
    engine::Ref<CooldownFill> ContainerCooldown;

    // ---- Called by the interface manager
    void Open(int position);
    void OnIconReady(const std::string& fileName);
    void ClearCells();
    void RefreshCellLabels();
    void CloseTopLayer();
    // The opener's wiring by message: the mode (also takes the manager and its shortcut bar), the
    // shop id (mode 1) and the open request's text (mode 0: the purchase default text shows the extra
    // button).
    void SetBagMode(int mode);
    void SetShopId(uint32_t id) { ShopId = id; }
    void SetOpenText(const std::string& text);

    // ---- Called by other windows
    void SelectSlot(int position) override;
    void SelectSlotWithCount(int position, int taken) override;
    void ScrollTo(float x, float y, int goodsId, int position);

    // ---- Actions (button handlers)
    void OnUseClicked();
    void OnSplitClicked();
    void SplitMore();
    void SplitLess();
    void OnSplitConfirmed();
    void CloseSplit();
    void OpenSell();
    void SellMore();
    void SellLess();
    void OnSellConfirmed();
    void CloseSell();
    void OnDiscardClicked();
    void OnDiscardConfirmed();
    void CloseDiscardConfirm();
    void OpenActionConfirm();
    void OnActionConfirmed();
    void CloseActionConfirm();
    void OnLinkClicked();
    void OnMoveToStorageClicked();
    void OnMoveToBagClicked();
    void OnContainerClicked();
    void OpenPurchase();
    void OnPurchaseConfirmed();
    void ClosePurchase();
    void OnCommandClicked(int which);
    void OnCommand0Clicked() { OnCommandClicked(0); }
    void OnCommand1Clicked() { OnCommandClicked(1); }
    void OnCommand2Clicked() { OnCommandClicked(2); }
    void OnSelectClicked();
    void OnQueryClicked();
    void PostEvent1702();
    void PostEvent1101();
    void PostEvent0400();
    void PlayClick();
    void DoNothing() {}

    // The cell drag handle's drop: {cell index, dx, dy, ignored}.
    void EndDrag(std::array<float, 4> drop) override;

    // ---- Tip and comparison
    void ShowItemTip(engine::GameObject* cell) override;
    void HideItemTip();
    void SetKeepTipOnce() { KeepTipOnce = true; }
    // The first (second = false) or second worn slot of a goods id's category; 0 when there is none.
    static int WornSlot(int goodsId, bool second);
    std::shared_ptr<InterGoodsTemplate> FindEquippedTemplate(int goodsId, bool second, std::shared_ptr<InterStatRecord>& worn) const;
    int FindEquippedGoodsId(int goodsId, bool second) const;
    int CompareWithEquipped(const InterStatRecord& record) const;
    void ApplyMarker(EquipSpr& cell) const;
    static std::string ConvertDescription(const std::string& text);
    void SetUpItemTip();
    void RefreshTipIcons(const std::string& fileName);
    void ApplyFrameTexture(const InterStatRecord& record, UISprite* frame) const;
    void ApplyTipQualityEffect(int goodsId, int part);
    // Waits for the labels to wrap, then lays the tip out with the three pictures.
    engine::Coroutine StartTipLayout(std::shared_ptr<engine::Texture> main, std::shared_ptr<engine::Texture> first,
                                     std::shared_ptr<engine::Texture> second);

    // ---- Shared steps
    void BuildSlotTable();
    void RebuildBackgrounds();
    void RebuildCells();
    void ApplyFilter();
    void ApplyQualityEffect(EquipSpr& cell) const;
    void ResetLabelColours();
    // Which positions the mode lists.
    bool Lists(int position) const;
    // The sale unit price of a record (a third of the definition's price, scaled for item ids).
    static int UnitPrice(const InterStatRecord& record, const InterGoodsTemplate& goods);
    // The icon file name of goods, and the padded icon number the materials are kept under.
    std::string IconFile(const InterGoodsTemplate& goods) const;
    static std::string IconKey(const InterGoodsTemplate& goods);
    // The cell whose object is given (null when it is none of ours).
    EquipSpr* CellOf(engine::GameObject* object) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // A cell for the record: from the pool or cloned from the template; icon, count label (at
    // labelY), marker, quality effect and material. Returns null when the template is missing.
    engine::Ref<EquipSpr> MakeCell(const std::shared_ptr<InterStatRecord>& record, int number, float labelY,
                                   const std::shared_ptr<GameSession>& session);
    void ReleaseCell(const engine::Ref<EquipSpr>& cell);
    void PlaceCell(EquipSpr& cell, int index, int place);
    std::shared_ptr<engine::Material> MakeMaterial(const std::shared_ptr<engine::Texture>& texture) const;
    void LayOutTipColumn();
    void SetCollidersEnabled(bool on);
    void OpenDiscardConfirmFor(const std::shared_ptr<InterStatRecord>& record);
    void SlideBack(EquipSpr& cell, engine::Vector3 to);
    void UpdateDialogs();
    void UpdateSellPrice();
    // The tip's closing: the release that ends the opening tap arms it, the next one closes it.
    void UpdateTip();
    // Fills a tip part (0 main, 1 first worn, 2 second worn) with the goods' icon and effect; returns the
    // picture when it is cached.
    std::shared_ptr<engine::Texture> FillTipPart(int part, int goodsId);
    // The first free position from first while below end, holding the goods table's monitor; -1 when full.
    int FreePosition(int first, int end) const;
    std::vector<engine::Ref<engine::GameObject>>& BottomRow(int mode);
    std::vector<engine::Ref<engine::GameObject>>& ModeShown(int mode);
};
