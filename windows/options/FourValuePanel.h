#pragma once
// Tab 2 of the tabbed item-improvement window: combining goods of the 130000 family. The player picks
// one of 42 targets (six families of seven grades), the panel finds two materials of the grade below
// (or two base goods 139000 for grade 0) in the bag, shows the success rate, lets the player add a bonus
// goods (a bag item of class 201) that raises it, and sends the combination (0x3A12).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/TapAway.h"

class BonusListCell;
class InterGoodsTemplate;
class ItemTipPanel;
class TargetIconCell;
class UILabel;
class UIScrollBar;
class UITexture;
class UIWidget;
namespace engine {
class Material;
class Prefab;
class Shader;
class Transform;
}  // namespace engine

class FourValuePanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t TargetCount = 42;
    static constexpr int32_t GradesPerFamily = 7;
    static constexpr int32_t FirstTargetId = 130000;
    static constexpr int32_t BaseGoodsId = 139000;
    static constexpr std::array<float, 7> GradeRates{1.0f, 0.9f, 0.8f, 0.5f, 0.3f, 0.2f, 0.1f};
    static constexpr int32_t BonusItemClass = 201;
    static constexpr float CatalogueRowHeight = 85;
    static constexpr float BarWidth = 545;
    static constexpr int32_t CatalogueIconRequester = 1042;
    static constexpr int32_t BaseIconRequester = 1043;
    static constexpr int32_t BonusIconRequester = 1030;
    static constexpr std::string_view CellNamePrefix = "Target";
    static constexpr std::string_view RateSuffix = "%";
    static constexpr std::string_view MissingMaterialsNotice = "Not enough materials to combine.";
    static constexpr std::string_view EntryCaption = "Bonus goods";   // with a list entry's tip
    static constexpr std::string_view ChosenCaption = "In use";       // with the chosen bonus goods' tip
    static constexpr std::string_view TipAnchorName = "FourValueTipAnchor";
    static constexpr std::string_view TipPrefabPath = "Prefabs/Hud/ItemLinkTip";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Goods id of catalogue index n (0..41).
    static int32_t TargetIdOf(int32_t index);
    // The rate text: the percentage in general form (at most seven significant digits) and the suffix.
    static std::string RateText(float rate);

    void SelectTarget(int32_t index);
    void Combine();
    void ShowBonusItems();
    void SelectEntry(int32_t index);
    void UseBonus();
    void ClearBonus();
    void ClearBonusList();
    void KeepListOpen();
    void Reload();
    void Refresh();
    void OnIconReady(std::string key);
    void OnMaterialIconReady(std::string key);
    // Queue kind 0x0400 after the host's refresh: a change at the bonus goods' position that removed it
    // empties the bonus slot and the list.
    void OnBagPositionChanged(int32_t position);

    void BuildCatalogue();
    void ShowRecipe(int32_t index);
    void LoadBaseMaterialIcon(engine::Ref<UITexture> widget, int32_t goodsId);

    std::vector<engine::Ref<engine::GameObject>> BonusCellObjects;
    std::vector<engine::Ref<BonusListCell>> BonusCells;
    std::vector<engine::Ref<engine::GameObject>> TargetCellObjects;
    std::vector<engine::Ref<TargetIconCell>> TargetCells;
    engine::Ref<UIScrollBar> CatalogueScrollBar;
    engine::Ref<engine::GameObject> TargetCellPrefab;  // an inactive template in the panel, cloned per cell
    engine::Ref<engine::GameObject> CatalogueRoot;
    engine::Ref<engine::GameObject> TargetClickTarget;
    engine::Ref<engine::GameObject> BonusClickTarget;
    std::shared_ptr<engine::Shader> IconShader;
    std::array<int32_t, 12> MaterialPositions{};
    std::vector<engine::Ref<UITexture>> RecipeSlots;
    engine::Ref<UIWidget> RateBar;
    engine::Ref<UILabel> RateLabel;
    engine::Ref<engine::GameObject> CatalogueMarker;
    engine::Ref<UITexture> BonusIcon;
    engine::Ref<engine::GameObject> TipRoot;
    engine::Ref<engine::GameObject> BonusListPanel;
    engine::Ref<engine::GameObject> BonusListRoot;
    std::vector<engine::Ref<engine::GameObject>> TipButtons;
    engine::Ref<engine::GameObject> BonusCellPrefab;  // an inactive template in the panel, cloned per cell
    std::shared_ptr<engine::Prefab> TipPrefab;
    engine::Ref<engine::GameObject> TipObject;
    engine::Ref<ItemTipPanel> Tip;
    engine::Ref<engine::Transform> TipAnchor;
    engine::Ref<FourValuePanel> Self;
    engine::Ref<UILabel> TipCaption;
    std::shared_ptr<engine::Material> BaseMaterialMaterial;
    engine::Ref<UITexture> BaseMaterialIcon;
    int32_t TargetGoodsId = 0;
    int32_t TargetIconId = 0;
    int32_t TargetIndex = -1;
    bool TipOpen = false;
    bool ListOpen = false;
    TapAway TipAway;
    int32_t BonusGoodsId = -1;
    int32_t BonusPosition = -1;
    int32_t TippedIndex = 0;
    int32_t ListClicks = 0;
    float BaseRate = 0;
    float Rate = 0;
    float BonusRate = 0;
    bool DefinitionRequestAllowed = true;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowRate();
    void FillTip(const engine::Ref<UITexture>& icon, int32_t goodsId);
    void CloseTip();
    engine::Ref<BonusListCell> MakeBonusCell(int32_t index);
};
