/*
 * Drives a panel that combines two material goods into a chosen target, with an optional bonus
 * goods that raises the rate. Start builds the catalogue and selects its first target; ShowRecipe
 * then looks for the materials in the bag, works out the rate and fills the three slots.
 * ShowBonusItems opens the list, SelectEntry shows a cell's tip, UseBonus takes that cell as the
 * bonus, and Combine sends the bag positions and target id to the session. Update closes the tip
 * and the list on mouse releases. Cells are found by index in vectors that may hold null entries.
 */
#include "windows/options/FourValuePanel.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "windows/options/BonusListCell.h"
#include "windows/widgets/CleanDescription.h"
#include "windows/widgets/OptionPanelCommon.h"
#include "windows/options/TargetIconCell.h"
#include "windows/widgets/ItemTipPanel.h"
#include "windows/widgets/PopupCommon.h"
#include "core/loading/CachedIcon.h"

void FourValuePanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SelectTarget", &FourValuePanel::SelectTarget);
    table.Add("Combine", &FourValuePanel::Combine);
    table.Add("ShowBonusItems", &FourValuePanel::ShowBonusItems);
    table.Add("SelectEntry", &FourValuePanel::SelectEntry);
    table.Add("UseBonus", &FourValuePanel::UseBonus);
    table.Add("ClearBonus", &FourValuePanel::ClearBonus);
    table.Add("ClearBonusList", &FourValuePanel::ClearBonusList);
    table.Add("KeepListOpen", &FourValuePanel::KeepListOpen);
    table.Add("Reload", &FourValuePanel::Reload);
    table.Add("Refresh", &FourValuePanel::Refresh);
    table.Add("OnIconReady", &FourValuePanel::OnIconReady);
    table.Add("OnMaterialIconReady", &FourValuePanel::OnMaterialIconReady);
    table.Add("OnBagPositionChanged", &FourValuePanel::OnBagPositionChanged);
}

void FourValuePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<FourValuePanel>("FourValuePanel")
        .Field("catalogueScrollBar", &FourValuePanel::CatalogueScrollBar)
        .Field("targetCellPrefab", &FourValuePanel::TargetCellPrefab)
        .Field("catalogueRoot", &FourValuePanel::CatalogueRoot)
        .Field("targetClickTarget", &FourValuePanel::TargetClickTarget)
        .Field("bonusClickTarget", &FourValuePanel::BonusClickTarget)
        .Field("recipeSlots", &FourValuePanel::RecipeSlots)
        .Field("rateBar", &FourValuePanel::RateBar)
        .Field("rateLabel", &FourValuePanel::RateLabel)
        .Field("catalogueMarker", &FourValuePanel::CatalogueMarker)
        .Field("bonusIcon", &FourValuePanel::BonusIcon)
        .Field("tipRoot", &FourValuePanel::TipRoot)
        .Field("bonusListPanel", &FourValuePanel::BonusListPanel)
        .Field("bonusListRoot", &FourValuePanel::BonusListRoot)
        .Field("tipButtons", &FourValuePanel::TipButtons)
        .Field("bonusCellPrefab", &FourValuePanel::BonusCellPrefab)
        .Field("tipCaption", &FourValuePanel::TipCaption)
        .Field("baseMaterialIcon", &FourValuePanel::BaseMaterialIcon)
        .Requires({"Templates/TargetCell", "Templates/BonusCell"});
}

// Ids go up by 1 with each grade and by 10 with each family, so the first grade of the second
// family is FirstTargetId + 10. Families keep separate ids only while there are no more than ten
// grades.
int32_t FourValuePanel::TargetIdOf(int32_t index) {
    return FirstTargetId + 10 * (index / GradesPerFamily) + index % GradesPerFamily;
}

std::string FourValuePanel::RateText(float rate) {
    char text[32];
    // Seven significant digits hide float noise and drop trailing zeros: 0.125 reads 12.5 before
    // the suffix.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(rate * 100.0f));
    return text + std::string(RateSuffix);
}

void FourValuePanel::Start() {
    if (auto anchor = engine::GameObject::Find(TipAnchorName)) TipAnchor = engine::Ref<engine::Transform>(anchor->transform());
    TipPrefab = engine::Resources::Load<engine::Prefab>(std::string(TipPrefabPath));
    Self = engine::Ref<FourValuePanel>(this);
    if (!IconShader) IconShader = engine::Shader::Find("Sprites/Default");
    // -1 stands for no bonus; Combine sends the position in that form too.
    BonusGoodsId = BonusPosition = -1;
    ListOpen = false;
    DefinitionRequestAllowed = true;
    if (BonusIcon) BonusIcon->SetMaterial(nullptr);
    options::SetShown(BonusListPanel, false);
    options::SetShown(TipRoot, false);
    options::SetShown(CatalogueMarker, false);
    // The base icon comes before the catalogue, because building the catalogue selects target 0,
    // and its recipe puts this material in the first slot.
    LoadBaseMaterialIcon(BaseMaterialIcon, BaseGoodsId);
    BuildCatalogue();
}

void FourValuePanel::LoadBaseMaterialIcon(engine::Ref<UITexture> widget, int32_t goodsId) {
    auto goods = options::FindTemplate(goodsId);
    if (!goods) return;
    bool loaded = false;
    auto material = cached_icon::Material(IconShader, options::IconKey(goods->IconId), BaseIconRequester, &loaded);
    // An icon that is not loaded yet leaves everything as it was; OnMaterialIconReady calls this
    // again when it arrives.
    if (!loaded) return;
    // The material is kept apart from the widget because ShowRecipe uses it for grade 0 recipes,
    // even when there is no widget.
    BaseMaterialMaterial = material;
    if (widget) widget->SetMaterial(material);
}

void FourValuePanel::BuildCatalogue() {
    // The catalogue is built once; a call with cells already present does nothing.
    if (!CatalogueRoot || !TargetCellPrefab || !TargetCells.empty()) return;
    if (CatalogueRoot->GetComponentInChildren<TargetIconCell>(true)) return;
    std::vector<int32_t> missing;
    for (int32_t n = 0; n < TargetCount; ++n) {
        auto object = UILayoutClone(*TargetCellPrefab, CatalogueRoot->transform());
        if (!object) return;
        object->SetName(std::string(CellNamePrefix) + std::to_string(n));
        object->SetActive(true);
        object->transform()->SetLocalScale({1, 1, 1});
        // Rows run downwards, one row height apart, in index order.
        object->transform()->SetLocalPosition({0, -CatalogueRowHeight * static_cast<float>(n), 0});
        TargetCellObjects.push_back(object);
        auto cell = object->GetComponent<TargetIconCell>();
        if (cell) {
            // Clicks on a cell go to the shared target object, not to the cell.
            if (cell->ClickRelay) cell->ClickRelay->target = TargetClickTarget;
            cell->GoodsId = TargetIdOf(n);
            cell->Index = n;
            if (cell->Icon) cell->Icon->transform()->SetLocalScale({70, 70, 1});
            if (auto goods = options::FindTemplate(cell->GoodsId)) {
                cell->IconId = goods->IconId;
                if (cell->NameLabel) cell->NameLabel->SetText(goods->Name.Get());
                if (cell->Icon)
                    cell->Icon->SetMaterial(cached_icon::Material(IconShader, options::IconKey(cell->IconId), CatalogueIconRequester));
                // A template that is found allows the next missing one to be requested. Of three
                // missing in a row only the first is asked for, which keeps the number of requests
                // down.
                DefinitionRequestAllowed = true;
            } else if (DefinitionRequestAllowed) {
                missing.push_back(cell->GoodsId);
                DefinitionRequestAllowed = false;
            }
        }
        // A null cell is stored too, so that a position in the vector stays equal to the catalogue
        // index.
        TargetCells.push_back(cell);
        CatalogueRoot->transform()->SetLocalPosition({-345, 185, 0});
        if (auto clip = CatalogueRoot->GetComponent<UIPanel>()) clip->SetClipRange({-1, -224, 350, 528});
        if (CatalogueScrollBar) CatalogueScrollBar->SetValue(0.001f);
        // The first target is selected as soon as its cell is stored, since SelectTarget refuses
        // an index without a cell.
        if (n == 0) SelectTarget(0);
    }
    if (auto session = GameGlobals::Session.Get())
        for (int32_t id : missing) session->SendGoodsCommand(id, "");
}

void FourValuePanel::SelectTarget(int32_t index) {
    // Selecting the same target again does nothing; Refresh and Reload call ShowRecipe directly to
    // look at the bag again.
    if (index == TargetIndex) return;
    // This check comes before any change, so a bad index leaves the earlier target in place.
    if (index < 0 || index >= static_cast<int32_t>(TargetCells.size()) || !TargetCells[static_cast<size_t>(index)]) return;
    TargetIndex = index;
    const auto& cell = TargetCells[static_cast<size_t>(index)];
    TargetGoodsId = cell->GoodsId;
    TargetIconId = cell->IconId;
    ShowRecipe(index);
}

// Can be repeated for the same target whenever the bag, the bonus or an icon has changed: it works
// everything out again from the current state.
void FourValuePanel::ShowRecipe(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(TargetCells.size())) return;
    const auto& cell = TargetCells[static_cast<size_t>(index)];
    if (!cell) return;
    // A missing slot widget comes back as null, so each use has to test it.
    auto slot = [this](size_t i) { return i < RecipeSlots.size() ? RecipeSlots[i].get() : nullptr; };
    // Both material slots are emptied before the search. Combine takes their textures as the sign
    // that the materials are there, so a picture left from another recipe would let it send wrong
    // positions.
    for (size_t i : {size_t{1}, size_t{2}})
        if (auto* s = slot(i)) s->SetMaterial(nullptr);
    const int32_t grade = index % GradesPerFamily;
    if (CatalogueMarker) {
        // The reverse of TargetIdOf: an id 12 above the first belongs to family 1, so its row is
        // GradesPerFamily plus the grade.
        const int32_t row = GradesPerFamily * ((cell->GoodsId - FirstTargetId) / 10) + grade;
        CatalogueMarker->SetActive(true);
        CatalogueMarker->transform()->SetLocalPosition({0, -CatalogueRowHeight * static_cast<float>(row), -2});
    }
    BaseRate = GradeRates[static_cast<size_t>(grade)];

    // The lowest grade is made from the base goods, each higher one from the goods one id below,
    // which is the grade before it in the same family.
    const int32_t material = grade == 0 ? BaseGoodsId : cell->GoodsId - 1;
    int32_t found = 0;
    // Finds up to two bag positions. Single goods at 4 and 9 give 4 and 9, while a first stack of
    // three at 4 gives 4 twice. Further stacks only raise the count. Positions from an earlier
    // recipe are not cleared when too few are found, so the slots, not the positions, show whether
    // the recipe is complete.
    for (const auto& entry : options::BagSnapshot()) {
        if (!InterGoodsTemplate::IsIdFrom130000(entry.GoodsId) || entry.GoodsId != material) continue;
        if (found < 2) MaterialPositions[static_cast<size_t>(found)] = entry.Position;
        ++found;
        // One stack of two or more is both materials.
        if (found == 1 && entry.Count >= 2) {
            MaterialPositions[1] = entry.Position;
            found = 2;
        }
    }

    // The sum is capped, so a base of 0.9 with a bonus of 0.2 gives 1, not 1.1.
    Rate = std::min(1.0f, BaseRate + BonusRate);
    ShowRate();
    if (auto* s = slot(0)) s->SetMaterial(cell->Icon ? cell->Icon->material() : nullptr);
    if (found >= 1) {
        if (auto* first = slot(1)) {
            if (grade == 0) {
                first->SetMaterial(BaseMaterialMaterial);
            } else {
                // A grade above 0 means an index of at least 1, so index - 1 is in range. That
                // cell shows the goods needed here, and its icon is reused.
                const auto& below = TargetCells[static_cast<size_t>(index - 1)];
                first->SetMaterial(below && below->Icon ? below->Icon->material() : nullptr);
            }
        }
    }
    if (found >= 2)
        if (auto* second = slot(2)) second->SetMaterial(slot(1) ? slot(1)->material() : nullptr);
}

void FourValuePanel::ShowRate() {
    if (RateLabel) RateLabel->SetText(RateText(Rate));
    if (RateBar) {
        auto s = RateBar->transform()->localScale();
        // The bar's x scale follows the rate, so a rate of 0.5 draws it at half of BarWidth.
        RateBar->transform()->SetLocalScale({BarWidth * Rate, s.y, s.z});
    }
}

void FourValuePanel::Combine() {
    GameGlobals::PlayClickSound();
    // Readiness is read from the slot textures that ShowRecipe set up. A material whose icon has
    // no texture yet counts as missing as well.
    const bool ready = RecipeSlots.size() >= 3 && RecipeSlots[1] && RecipeSlots[2] && RecipeSlots[1]->mainTexture() &&
                       RecipeSlots[2]->mainTexture();
    if (!ready) {
        GameGlobals::ShowNotice(MissingMaterialsNotice);
        return;
    }
    if (auto session = GameGlobals::Session.Get())
        session->SendEquipWindowRequest2(MaterialPositions[0], MaterialPositions[1], TargetGoodsId, BonusPosition);
}

engine::Ref<BonusListCell> FourValuePanel::MakeBonusCell(int32_t index) {
    if (!BonusCellPrefab || !BonusListRoot) return {};
    auto object = UILayoutClone(*BonusCellPrefab, BonusListRoot->transform());
    if (!object) return {};
    object->SetActive(true);
    object->transform()->SetLocalScale({1, 1, 1});
    // Five cells to a row, 100 units apart: index 7 stands at x 200, y -100.
    object->transform()->SetLocalPosition({static_cast<float>(index % 5) * 100, -100.0f * static_cast<float>(index / 5), -1});
    auto cell = object->GetComponent<BonusListCell>();
    if (cell) {
        cell->Panel = Self;
        cell->Index = index;
        // One relay points at the cell's own object, whose OnClick selects the entry; the other
        // goes to the panel's shared click target.
        if (cell->ClickRelay) cell->ClickRelay->target = object;
        if (cell->PanelRelay) cell->PanelRelay->target = BonusClickTarget;
    }
    BonusCellObjects.push_back(object);
    // Stored even when null, so that BonusCells and BonusCellObjects keep the same indices.
    BonusCells.push_back(cell);
    return cell;
}

void FourValuePanel::ShowBonusItems() {
    ListOpen = true;
    // Starting from 0 lets the list survive the first mouse release after opening; see Update.
    ListClicks = 0;
    options::SetShown(BonusListPanel, true);
    if (BonusListRoot) {
        BonusListRoot->transform()->SetLocalPosition({-200, 50, 0});
        if (auto clip = BonusListRoot->GetComponent<UIPanel>()) clip->SetClipRange({200, -50, 511, 220});
    }
    // The bag is read only when there are no cells. Later openings show the same entries until
    // ClearBonusList removes them.
    if (BonusCellObjects.empty()) {
        // Ten cells, two full rows, are made even for an empty bag. Extra ones follow as needed:
        // with 12 bonus goods, cells 10 and 11 are added in the loop.
        for (int32_t i = 0; i < 10; ++i) MakeBonusCell(i);
        int32_t c = 0;
        for (const auto& entry : options::BagSnapshot()) {
            if (entry.ItemClass != BonusItemClass) continue;
            if (c > 9) MakeBonusCell(c);
            if (c < static_cast<int32_t>(BonusCells.size()) && BonusCells[static_cast<size_t>(c)]) {
                auto& cell = *BonusCells[static_cast<size_t>(c)];
                cell.BagPosition = entry.Position;
                cell.GoodsId = entry.GoodsId;
                auto goods = options::FindTemplate(entry.GoodsId);
                // Without a template the bonus stays 0 and no icon is set, but the position and
                // goods id are still recorded.
                cell.RateBonus = goods ? options::RateBonusOf(*goods) : 0;
                if (cell.Icon && goods)
                    cell.Icon->SetMaterial(cached_icon::Material(IconShader, options::IconKey(goods->IconId), BonusIconRequester));
            }
            ++c;
        }
    } else {
        for (const auto& cell : BonusCells) {
            if (!cell || !cell->Icon || cell->GoodsId <= 0) continue;
            // Only cells still lacking a material or texture ask for their icon again.
            if (cell->Icon->material() && cell->Icon->mainTexture()) continue;
            if (auto goods = options::FindTemplate(cell->GoodsId))
                cell->Icon->SetMaterial(cached_icon::Material(IconShader, options::IconKey(goods->IconId), BonusIconRequester));
        }
    }
    if (BonusIcon && BonusIcon->mainTexture() && BonusGoodsId > 0) {
        // The chosen bonus goods' tip comes up with the list, so it is shown and closes like any tip.
        TipOpen = true;
        TipAway.Disarm();
        options::SetShown(TipRoot, true);
        // The two buttons take turns: the first belongs to the tip of a list entry, the second to
        // the tip of the bonus already chosen.
        if (TipButtons.size() > 0) options::SetShown(TipButtons[0], false);
        if (TipButtons.size() > 1) options::SetShown(TipButtons[1], true);
        if (TipCaption) TipCaption->SetText(std::string(ChosenCaption));
        FillTip(BonusIcon, BonusGoodsId);
    }
}

void FourValuePanel::SelectEntry(int32_t index) {
    // These two lines come before the checks, so a click on an empty cell also keeps the list
    // open.
    ListOpen = true;
    ListClicks = 0;
    if (index < 0 || index >= static_cast<int32_t>(BonusCells.size())) return;
    const auto cell = BonusCells[static_cast<size_t>(index)];
    if (!cell || cell->GoodsId <= 0) return;
    TipOpen = true;
    TipAway.Disarm();
    // UseBonus has no argument and takes the cell remembered here.
    TippedIndex = index;
    options::SetShown(TipRoot, true);
    if (TipButtons.size() > 0) options::SetShown(TipButtons[0], true);
    if (TipButtons.size() > 1) options::SetShown(TipButtons[1], false);
    if (TipCaption) TipCaption->SetText(std::string(EntryCaption));
    FillTip(cell->Icon, cell->GoodsId);
}

void FourValuePanel::FillTip(const engine::Ref<UITexture>& icon, int32_t goodsId) {
    // One tip object serves every call until CloseTip destroys it; a change of goods only changes
    // its contents.
    if (!TipObject) {
        if (!TipPrefab) {
            engine::Debug::LogWarning("four value panel: no item tip prefab");
            return;
        }
        TipObject = engine::Object::Instantiate(*TipPrefab);
        if (!TipObject) return;
    }
    if (!Tip) Tip = TipObject->GetComponent<ItemTipPanel>();
    if (TipRoot) TipObject->transform()->SetParent(TipRoot->transform(), false);
    TipObject->transform()->SetLocalScale({1, 1, 1});
    const float a = TipAnchor ? TipAnchor->localPosition().y : 0.0f;
    const float b = Tip && Tip->Centre ? Tip->Centre->transform()->localPosition().y : 0.0f;
    engine::Ref<engine::Transform> rootParent = TipRoot ? TipRoot->transform()->parent() : engine::Ref<engine::Transform>();
    const float c = rootParent ? rootParent->localPosition().y : 0.0f;
    // Taking off the centre's own offset and that of the root's parent brings the tip's centre
    // level with the anchor. With an anchor at 100, a centre at 20 and a parent at 30, the tip is
    // placed at 50. Parts that are absent count as 0.
    TipObject->transform()->SetLocalPosition({0, a - b - c, 0});
    if (Tip && Tip->Picture && icon) {
        Tip->Picture->SetMaterial(icon->material());
        if (auto* picture = dynamic_cast<UITexture*>(Tip->Picture.get())) picture->SetMainTexture(icon->mainTexture());
    }
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return;
    std::string text;
    {
        // The goods entry belongs to the shared table, so the lock is held until the text has been
        // built from it. The label is set after the lock is released.
        std::lock_guard lock(table->Monitor());
        auto* goods = table->Find(goodsId);
        if (!goods || !*goods) return;
        text = CleanDescription(session->BuildGoodsDescription(nullptr, **goods, nullptr, nullptr, false, false, false, 0, -1, 0));
    }
    if (auto label = TipObject->GetComponentInChildren<UILabel>(true)) label->SetText(text);
}

void FourValuePanel::CloseTip() {
    TipOpen = false;
    TipAway.Disarm();
    if (TipObject) engine::Object::Destroy(TipObject);
    // Both references are dropped with the object, so the next FillTip makes a new tip and looks
    // up its component again. TippedIndex stays, so UseBonus still works after the tip has closed.
    TipObject.reset();
    Tip.reset();
    options::SetShown(TipRoot, false);
}

void FourValuePanel::UseBonus() {
    if (TippedIndex < 0 || TippedIndex >= static_cast<int32_t>(BonusCells.size())) return;
    const auto cell = BonusCells[static_cast<size_t>(TippedIndex)];
    if (!cell) return;
    BonusGoodsId = cell->GoodsId;
    BonusPosition = cell->BagPosition;
    // The cell holds a percentage and the rate is a fraction: 25 becomes 0.25, which takes a base
    // of 0.5 to 0.75.
    BonusRate = static_cast<float>(cell->RateBonus) / 100.0f;
    Rate = std::min(1.0f, BaseRate + BonusRate);
    ShowRate();
    if (BonusIcon) {
        BonusIcon->SetEnabled(true);
        BonusIcon->SetMaterial(cell->Icon ? cell->Icon->material() : nullptr);
        // ShowBonusItems tests this texture to decide whether the chosen bonus gets a tip.
        BonusIcon->SetMainTexture(cell->Icon ? cell->Icon->mainTexture() : nullptr);
    }
}

void FourValuePanel::ClearBonus() {
    BonusGoodsId = BonusPosition = -1;
    BonusRate = 0;
    Rate = BaseRate;
    ShowRate();
    if (BonusIcon) {
        // With the texture gone, reopening the list no longer brings up a tip for the old bonus.
        BonusIcon->SetMainTexture(nullptr);
        BonusIcon->SetEnabled(false);
    }
}

// Removes the cells as well as the choice, so the next ShowBonusItems reads the bag afresh. Rate
// and its label are not updated here; Reload and OnBagPositionChanged take care of that.
void FourValuePanel::ClearBonusList() {
    for (auto& object : BonusCellObjects)
        if (object) engine::Object::Destroy(object);
    BonusCellObjects.clear();
    BonusCells.clear();
    if (BonusIcon) {
        BonusIcon->SetEnabled(false);
        BonusIcon->SetMaterial(nullptr);
    }
    BonusGoodsId = BonusPosition = -1;
    BonusRate = 0;
}

void FourValuePanel::KeepListOpen() {
    ListOpen = true;
    ListClicks = 0;
}

void FourValuePanel::Reload() {
    ClearBonusList();
    // Runs after the bonus is cleared, so that the rate it works out no longer includes it.
    ShowRecipe(TargetIndex);
}

void FourValuePanel::Refresh() { ShowRecipe(TargetIndex); }

// Changes at other positions are ignored. The bonus is kept if the same goods still lie at its
// position, for example when only the count went down; if they are gone or replaced, the choice
// and the list are dropped.
void FourValuePanel::OnBagPositionChanged(int32_t position) {
    if (BonusPosition < 0 || BonusPosition != position) return;
    for (const auto& entry : options::BagSnapshot(false))
        if (entry.Position == BonusPosition && entry.GoodsId == BonusGoodsId) return;
    ClearBonus();
    ClearBonusList();
}

void FourValuePanel::Update() {
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (TipOpen && TipObject) {
        // With a tip component, its pressed and close flags take part in the decision; without one
        // only the mouse release does.
        if (Tip ? TipAway.DueUnlessHeld(released, Tip->Pressed, Tip->CloseRequested) : TipAway.Due(released)) CloseTip();
    }
    // Opening the list or picking an entry sets the count to 0, so the first release after it
    // makes 1 and the list stays. The second makes 2 and closes it, unless KeepListOpen has reset
    // the count in between.
    if (ListOpen && released && ++ListClicks > 1) {
        ListOpen = false;
        if (BonusListRoot) {
            BonusListRoot->transform()->SetLocalPosition({-200, 50, 0});
            if (auto clip = BonusListRoot->GetComponent<UIPanel>()) clip->SetClipRange({200, -50, 511, 220});
        }
        options::SetShown(BonusListPanel, false);
    }
}

void FourValuePanel::OnIconReady(std::string key) {
    for (const auto& cell : TargetCells) {
        // Icons are matched by key, so a key that no catalogue cell uses changes nothing.
        if (!cell || !cell->Icon || options::IconKey(cell->IconId) != key) continue;
        bool loaded = false;
        auto material = cached_icon::Material(IconShader, key, CatalogueIconRequester, &loaded);
        if (!loaded) continue;
        cell->Icon->SetMaterial(material);
        return;
    }
}

void FourValuePanel::OnMaterialIconReady(std::string key) {
    auto base = options::FindTemplate(BaseGoodsId);
    // Only the base goods' icon matters here; catalogue icons are handled by OnIconReady.
    if (!base || options::IconKey(base->IconId) != key) return;
    LoadBaseMaterialIcon(BaseMaterialIcon, BaseGoodsId);
    // A grade-0 recipe shown before the icon arrived gets its first material now.
    if (TargetIndex >= 0 && TargetIndex % GradesPerFamily == 0) ShowRecipe(TargetIndex);
}
