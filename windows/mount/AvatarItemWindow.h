#pragma once
// Window 64: the player and one partner exchange goods and two currency amounts. The player's bag in a
// grid of 49 places, the two offer rows of up to five goods, the amounts each side put in, the
// partner's name and the ready mark. Goods are offered by dragging a cell onto a box of the own row or
// from the item tip; every change is a request, and the window is rebuilt from the player record.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"
#include "windows/widgets/BagCellDragHandle.h"

class AvatarPreview;
class EquipSpr;
class InterGoodsTemplate;
class InterStatRecord;
class MainUiManager;
class UILabel;
class UISlider;
class UISprite;
namespace engine {
class Material;
class Texture;
}  // namespace engine

class AvatarItemWindow : public engine::MonoBehaviour, public AvatarCellOwner {
public:
    static constexpr int WindowId = 64;
    static constexpr int32_t IconNoticeCode = 3841;
    static constexpr int Places = 49;
    static constexpr int OfferBoxes = 5;
    static constexpr float BoxReach = 50.0f;
    // The caption names the window and whom it is with: "Exchange with Aldo (level 12)".
    static constexpr std::string_view TitleStart = "Exchange with ";
    static constexpr std::string_view TitleMiddle = " (level ";
    static constexpr std::string_view TitleEnd = ")";
    static constexpr std::string_view ReadyText = "Ready";
    static constexpr std::string_view BoundNotice = "Bound goods cannot be exchanged.";
    static constexpr std::string_view RowFullNotice = "No more than five goods can be offered.";
    static constexpr std::string_view ComparePrefix = "Worn now:\n";
    static constexpr std::string_view IconPrefix = "icons/";
    static constexpr std::string_view CellNamePrefix = "Offer";
    static constexpr int32_t CloseKind = 0x0F05;
    static constexpr int32_t TouchedKind = 0x3000;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Where a grid place and an offer box lie.
    static engine::Vector3 PlacePosition(int place, float z);
    static engine::Vector3 OfferPosition(int index, bool own);
    // The worn places a goods kind compares with (0 for none), first and second.
    static std::pair<int, int> ComparePlaces(int32_t goodsId);

    // ---- From the layout
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::GameObject> BackgroundTemplate;
    engine::Ref<engine::GameObject> GridRoot;
    engine::Ref<engine::GameObject> OfferRoot;
    engine::Ref<AvatarPreview> Tip;
    engine::Ref<engine::GameObject> OfferButton;
    std::vector<engine::Ref<engine::GameObject>> ActionButtons;
    std::vector<engine::Ref<UISprite>> Marks;  // the item's, the first and the second comparison's
    std::string BoundMark = "quality_4";
    std::string PlainMark = "quality_0";
    std::string IconShader = "Sprites/Default";
    std::string IconSuffix = ".png";
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<UILabel> PartnerAmountALabel, PartnerAmountBLabel, OwnAmountALabel, OwnAmountBLabel;
    engine::Ref<UILabel> ReadyLabel;
    engine::Ref<engine::GameObject> AmountPanel;
    engine::Ref<UISlider> AmountSlider;
    engine::Ref<UILabel> AmountLabel;

    // ---- State
    std::map<int32_t, engine::Ref<EquipSpr>> GridCells;
    std::map<int32_t, engine::Ref<engine::GameObject>> OwnOffers, PartnerOffers;
    std::map<int32_t, int32_t> OwnOfferGoods, PartnerOfferGoods;
    std::map<std::string, std::shared_ptr<engine::Material>> Materials;
    std::shared_ptr<InterStatRecord> Tipped;
    bool TippedFromPartner = false;
    int32_t PartnerId = -1;
    int32_t OwnAmountA = 0, OwnAmountB = 0;
    int AmountMode = 0;
    bool GridBuilt = false, KeepTipOnceFlag = false, Updating = false;
    TapAway TipArmed;

    void Refresh();
    void OnIconReady(std::string key);
    void PostTouched();
    void ShowItemTip(engine::GameObject* cell) override;
    bool PlaceTip(float x, float y, int32_t goodsId, int32_t position, engine::GameObject* cell) override;
    void ShowItemTipOf(engine::Ref<engine::GameObject> cell) { ShowItemTip(cell.get()); }
    void OfferTippedItem();
    void OnQueryButton();
    void OnQuery2Button();
    void StepAmountUp();
    void StepAmountDown();
    void ConfirmAmount();
    void CancelAmount();
    void KeepTipOnce() { KeepTipOnceFlag = true; }
    void PlayClick();
    void ApplySlider();
    void SyncAmount();
    void HideTip();
    void ClearOfferCells(bool both);
    // The layout's buttons send it with their number.
    void OpenAmountPanel(int mode);

protected:
    void Start() override;
    void Update() override;

private:
    void BuildBagGrid();
    void AddOfferCell(const std::shared_ptr<InterStatRecord>& record, bool own);
    void LayoutOffers();
    void FillCell(EquipSpr& cell, const std::shared_ptr<InterStatRecord>& record, bool gridCell);
    std::string IconKey(int32_t iconId) const;
    void ApplyIcon(EquipSpr& cell, const std::string& key, int32_t iconId);
    void SetTipQualityMark(int32_t goodsId, int part);
    void ShowBindMark(const InterStatRecord& record, int mark);
    std::shared_ptr<engine::Texture> TipPicture(int part, int32_t goodsId);
    void DisableActions();
    engine::Coroutine TipLayoutRoutine(std::shared_ptr<engine::Texture> main, std::shared_ptr<engine::Texture> first,
                                       std::shared_ptr<engine::Texture> second, engine::Ref<engine::Transform> pressed);
    int32_t BalanceOf(int mode) const;
    engine::Ref<MainUiManager> Manager() const;
};

// The slider of the amount panel: its presses and changes recompute the amount.
class AmountSliderRelay : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    engine::Ref<AvatarItemWindow> Window;
    void OnPress(bool pressed);
    void Recalculate();
};
