/*
 * Holds the panel's state in three groups: widgets bound by the layout, tables rebuilt from the
 * bag snapshot, and the player's current choice with its pending placements. Most tables are
 * indexed by kind, 0 to 11, while grid lists are indexed by cell and value arrays by position, 0
 * to 3. SelectedKind links the groups, since it picks the table column that the value positions
 * show and change.
 */
#pragma once
// Tab 3 of the tabbed window: the player's equipped items, one row a position, and for the chosen
// item its four value positions, each holding a goods of the 130000 family stored on the item or
// placed there from the bag and not yet confirmed. One request confirms every placed goods, another
// removes a stored one; three tier sprites animate when all four stored values are of a high grade.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/TapAway.h"

class MainUiManager;
class PickIconCell;
class UIButtonMessage;
class UILabel;
class UISprite;
class UITexture;

class OptionListPanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t CellIconCode = 288;
    static constexpr int32_t BagIconCode = 1044;
    // Cells made on every build, even for an empty bag.
    static constexpr int PresetBagCells = 10;
    // Upper limit on goods shown; further matching goods in the snapshot are left out.
    static constexpr int MaxBagCells = 51;
    // Request codes for removing a value, in the order of the four value positions.
    static constexpr std::array<int32_t, 4> ValueCodes{3200, 3300, 3400, 3500};
    static constexpr std::string_view TierOffSprite = "claim_off";
    static constexpr std::string_view TierFramePrefix = "digit_";
    static constexpr std::string_view PlaceCaption = "Place this goods";
    static constexpr std::string_view RemoveCaption = "Remove this goods";
    static constexpr std::array<std::string_view, 3> InfoTexts{
        "Place goods from your bag into the four sockets of an equipped item, then confirm.",
        "Each socket takes one goods; two goods of one kind may not share an item.",
        "When all four goods reach grade 4, 5 or 6, the item's tiers light up."};
    static constexpr std::string_view NoticeChoosePlace = "Choose an equipped item first.";
    static constexpr std::string_view NoticeChooseConfirm = "Choose an equipped item to confirm.";
    static constexpr std::string_view NoticeFull = "All four sockets are taken.";
    static constexpr std::string_view NoticeSameKind = "A goods of this kind is already placed.";
    static constexpr std::string_view NoticeNothing = "Nothing placed to confirm.";
    static constexpr std::string_view NoticeSameKindStored = "A goods of this kind is already stored on the item.";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The kind index of an equipment position shown here, or -1.
    static int KindOfPosition(int32_t position);

    // Pairs an equipment position with its row's icon widget, so that a late icon can find its
    // place.
    std::vector<std::pair<int32_t, engine::Ref<UITexture>>> CellByPosition;
    struct ShownRecord {
        int32_t Position = 0;
        int32_t GoodsId = 0;
        std::string IconKey;
    };
    std::vector<ShownRecord> ShownRecords;  // copies: the live records stay with the session
    std::vector<engine::Ref<engine::GameObject>> BagCellObjects;
    std::vector<engine::Ref<PickIconCell>> BagCells;
    std::string IconShader = "Unlit/Transparent Colored";
    // Indexed first by value position and then by kind: StoredValues[2][5] is the third value of
    // the item of kind 5. A value of 0 means nothing is stored there.
    std::array<std::array<int32_t, 12>, 4> StoredValues{};
    // Row in CellNames and CellIcons that shows the item of each kind.
    std::array<int32_t, 12> CellRowOfKind{};
    std::vector<engine::Ref<UITexture>> CellIcons;
    std::vector<engine::Ref<UILabel>> CellNames;
    std::vector<engine::Ref<UIButtonMessage>> CellButtons;
    std::vector<engine::Ref<UITexture>> ValueIcons;
    // Icon ids, not goods ids, of the stored values on show; -1 means none.
    std::array<int32_t, 4> ValueIconIds{-1, -1, -1, -1};
    engine::Ref<engine::GameObject> AuxiliaryBox;
    engine::Ref<engine::GameObject> BagCellPrefab;
    engine::Ref<engine::GameObject> BagGridParent;
    engine::Ref<engine::GameObject> BagClickTarget;
    engine::Ref<engine::GameObject> DetailBox;
    std::vector<engine::Ref<engine::GameObject>> DetailButtons;
    std::vector<engine::Ref<UISprite>> TierSprites;
    engine::Ref<engine::GameObject> InfoBox;
    engine::Ref<UILabel> InfoLabel;
    // Grid index of the bag cell placed in each value position, or -1. It refers to the current
    // BagCells, so a rebuilt grid makes old entries meaningless.
    std::array<int32_t, 4> PendingCells{-1, -1, -1, -1};
    // Bag position that matches each entry of PendingCells; the two are set and reset together.
    // ShowKindDetail fills it with -1 before anything can be placed for a kind.
    std::array<int32_t, 4> PendingPositions{};
    // Equipment position of each kind's item, which the requests send in place of the kind.
    std::array<int32_t, 12> PositionOfKind{};
    engine::Ref<UITexture> SelectedIcon;
    engine::Ref<engine::GameObject> HelpBox;
    engine::Ref<engine::GameObject> SelectionMarker;
    static constexpr const char* HookOwner = "OptionListPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<UILabel> DetailCaption;
    // Kind of the chosen item, or -1 before a choice; placing and confirming are refused while it
    // is -1.
    int32_t SelectedKind = -1;
    int32_t SelectedBagCell = 0;
    int32_t CellCount = 0;
    bool HelpShown = false;
    // Counted from 1, unlike the arrays it leads to; 0 means no position was chosen.
    int32_t SelectedValuePosition = 0;
    int32_t DetailGoodsId = 0;
    bool InfoShown = false;
    std::array<bool, 3> TierOn{};
    TapAway InfoAway;
    // True until the first row build has sent the opening selection.
    bool FirstBuild = true;
    // Last frame number of each tier, advanced by AnimateTiers when the matching TierTimer reaches
    // 0.2 seconds.
    std::array<int32_t, 3> TierFrame{};
    std::array<float, 3> TierTimer{};

    void Refresh();
    void ClearBagGrid();
    void OnCellIconReady(std::string key);
    void OnBagIconReady(std::string key);
    void SelectKind(int32_t kind);
    void SelectValue(int32_t position);
    void SelectBagCell(int32_t index);
    void AttachSelected();
    void RemoveValue();
    void ConfirmAttach();
    void ShowInfo(int n);
    void ToggleHelp();
    void CloseHelp();
    void HideAuxiliaryBox();
    void PlayClick();

protected:
    void Start() override;
    void Update() override;

private:
    void BuildEquippedCells();
    void BuildBagGrid();
    engine::Ref<PickIconCell> MakeBagCell(int n);
    void ShowKindDetail(int32_t kind);
    void ShowValueIcon(size_t position, int32_t value);
    void ShowItemDetail(bool fromBag, int32_t x);
    void CheckSameKind(int32_t bagPosition);
    void SendRemove();
    void AnimateTiers();
    void FollowTouches();
    bool SetIcon(const engine::Ref<UITexture>& widget, const std::string& key, int32_t code);
    static int32_t LastDigit(int32_t value);
};
