// The bag window's grid: the slot table, the backgrounds, the cells of the mode's goods, one position
// rebuilt on a goods change, the filter, late icons and the balances.
#include "windows/bag/BagWindow.h"

#include <exception>
#include <mutex>

#include "core/loading/CachedIcon.h"
#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/widgets/BagGoods.h"
#include "windows/bag/CooldownFill.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/widgets/AvatarPreview.h"

namespace {

// Uniform scale given to each cell object in MakeCell. A pooled cell gets it again on reuse.
constexpr float CellScale = 90;
// A cell and the background of its place share x and y from SlotTable. Only the z of this constant
// and the next keeps them at different depths.
constexpr float CellZ = -4;
constexpr float BackgroundZ = -3;
// Gap added to both cell width and cell height. With the default 96 by 96 cells, neighbouring
// places are 104 apart in both directions.
constexpr float PlaceGap = 8;

}  // namespace

// Binds the names that other code passes to SendMessage to the methods here. A name has to match
// the sender's string exactly, and some differ from the method: OpenBagTab, which the goods-change
// routes send, runs Open, and KeepTipOnce runs SetKeepTipOnce because the plain name is already a
// field.
void BagWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OpenBagTab", &BagWindow::Open);
    table.Add("OnIconReady", &BagWindow::OnIconReady);
    table.Add("ClearCells", &BagWindow::ClearCells);
    table.Add("RefreshCellLabels", &BagWindow::RefreshCellLabels);
    table.Add("CloseTopLayer", &BagWindow::CloseTopLayer);
    table.Add("SetBagMode", &BagWindow::SetBagMode);
    table.Add("SetShopId", &BagWindow::SetShopId);
    table.Add("SetOpenText", &BagWindow::SetOpenText);
    table.Add("SelectSlot", &BagWindow::SelectSlot);
    table.Add("KeepTipOnce", &BagWindow::SetKeepTipOnce);
    table.Add("OnUseClicked", &BagWindow::OnUseClicked);
    table.Add("OnSplitClicked", &BagWindow::OnSplitClicked);
    table.Add("SplitMore", &BagWindow::SplitMore);
    table.Add("SplitLess", &BagWindow::SplitLess);
    table.Add("OnSplitConfirmed", &BagWindow::OnSplitConfirmed);
    table.Add("CloseSplit", &BagWindow::CloseSplit);
    table.Add("OpenSell", &BagWindow::OpenSell);
    table.Add("SellMore", &BagWindow::SellMore);
    table.Add("SellLess", &BagWindow::SellLess);
    table.Add("OnSellConfirmed", &BagWindow::OnSellConfirmed);
    table.Add("CloseSell", &BagWindow::CloseSell);
    table.Add("OnDiscardClicked", &BagWindow::OnDiscardClicked);
    table.Add("OnDiscardConfirmed", &BagWindow::OnDiscardConfirmed);
    table.Add("CloseDiscardConfirm", &BagWindow::CloseDiscardConfirm);
    table.Add("OpenActionConfirm", &BagWindow::OpenActionConfirm);
    table.Add("OnActionConfirmed", &BagWindow::OnActionConfirmed);
    table.Add("CloseActionConfirm", &BagWindow::CloseActionConfirm);
    table.Add("OnLinkClicked", &BagWindow::OnLinkClicked);
    table.Add("OnMoveToStorageClicked", &BagWindow::OnMoveToStorageClicked);
    table.Add("OnMoveToBagClicked", &BagWindow::OnMoveToBagClicked);
    table.Add("OnContainerClicked", &BagWindow::OnContainerClicked);
    table.Add("OpenPurchase", &BagWindow::OpenPurchase);
    table.Add("OnPurchaseConfirmed", &BagWindow::OnPurchaseConfirmed);
    table.Add("ClosePurchase", &BagWindow::ClosePurchase);
    table.Add("OnCommand0Clicked", &BagWindow::OnCommand0Clicked);
    table.Add("OnCommand1Clicked", &BagWindow::OnCommand1Clicked);
    table.Add("OnCommand2Clicked", &BagWindow::OnCommand2Clicked);
    table.Add("OnSelectClicked", &BagWindow::OnSelectClicked);
    table.Add("OnQueryClicked", &BagWindow::OnQueryClicked);
    table.Add("PostEvent1702", &BagWindow::PostEvent1702);
    table.Add("PostEvent1101", &BagWindow::PostEvent1101);
    table.Add("PostEvent0400", &BagWindow::PostEvent0400);
    table.Add("PlayClick", &BagWindow::PlayClick);
    table.Add("DoNothing", &BagWindow::DoNothing);
    table.Add("HideItemTip", &BagWindow::HideItemTip);
}

// Ties the layout's field names to members, so renaming a string here also means changing the
// layout. Grid origin, columns, cell size and filter can come from the layout. Capacity and
// PositionBase are not listed, because Start derives them from the mode.
void BagWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<BagWindow>("BagWindow")
        .Field("origin", &BagWindow::Origin)
        .Field("columns", &BagWindow::Columns)
        .Field("cellWidth", &BagWindow::CellWidth)
        .Field("cellHeight", &BagWindow::CellHeight)
        .Field("filter", &BagWindow::Filter)
        .Field("cellTemplate", &BagWindow::CellTemplate)
        .Field("backgroundTemplate", &BagWindow::BackgroundTemplate)
        .Field("lastPlaceTemplate", &BagWindow::LastPlaceTemplate)
        .Field("gridParent", &BagWindow::GridParent)
        .Field("backgroundParent", &BagWindow::BackgroundParent)
        .Field("iconShader", &BagWindow::IconShader)
        .Field("iconSuffix", &BagWindow::IconSuffix)
        .Field("title", &BagWindow::TitleSprite)
        .Field("titleText", &BagWindow::TitleLabel)
        .Field("balances", &BagWindow::BalanceLabels)
        .Field("bagArea", &BagWindow::BagArea)
        .Field("leftMarker", &BagWindow::LeftMarker)
        .Field("rightMarker", &BagWindow::RightMarker)
        .Field("optional", &BagWindow::Optional)
        .Field("bottomRow0", &BagWindow::BottomRow0)
        .Field("bottomRow1", &BagWindow::BottomRow1)
        .Field("bottomRow2", &BagWindow::BottomRow2)
        .Field("bottomRow3", &BagWindow::BottomRow3)
        .Field("modeShown0", &BagWindow::ModeShown0)
        .Field("modeShown1", &BagWindow::ModeShown1)
        .Field("modeShown2", &BagWindow::ModeShown2)
        .Field("modeShown3", &BagWindow::ModeShown3)
        .Field("extraButton", &BagWindow::ExtraBottomButton)
        .Field("containerSprite", &BagWindow::ContainerButtonSprite)
        .Field("tipColumn", &BagWindow::TipColumn)
        .Field("splitButton", &BagWindow::SplitButton)
        .Field("tip", &BagWindow::Tip)
        .Field("kindSprite", &BagWindow::KindSprite)
        .Field("tipFrames", &BagWindow::TipFrames)
        .Field("discardConfirm", &BagWindow::DiscardConfirm)
        .Field("actionConfirm", &BagWindow::ActionConfirm)
        .Field("splitDialog", &BagWindow::SplitDialog)
        .Field("splitPicture", &BagWindow::SplitPicture)
        .Field("splitName", &BagWindow::SplitNameLabel)
        .Field("splitSlider", &BagWindow::SplitSlider)
        .Field("splitQuantity", &BagWindow::SplitQuantityLabel)
        .Field("sellDialog", &BagWindow::SellDialog)
        .Field("sellSlider", &BagWindow::SellSlider)
        .Field("sellQuantity", &BagWindow::SellQuantityLabel)
        .Field("sellPrice", &BagWindow::SellPriceLabel)
        .Field("boundBalanceIcon", &BagWindow::BoundBalanceIcon)
        .Field("purchasePanel", &BagWindow::PurchasePanel)
        .Field("purchaseInput", &BagWindow::PurchaseInput)
        .Field("purchaseCost", &BagWindow::PurchaseCostLabel)
        .Requires({"Content/Grid", "Content/Grid/Backgrounds", "Content/Templates/Cell", "Content/Templates/Background",
                   "Content/Templates/LastPlace", "Content/Title", "Content/Area", "Content/LeftMarker", "Content/RightMarker",
                   "Content/Bottom", "Tip", "Content/SplitDialog", "Content/SellDialog", "Content/PurchasePanel",
                   "Content/DiscardConfirm", "Content/ActionConfirm"});
}

// ---- Wiring

void BagWindow::SetBagMode(int mode) {
    // A mode outside 0 to 3 falls back to the plain bag, which keeps the later array lookups by
    // Mode in range. Start reads Mode once for title, capacity and position base, so the mode has
    // to be set before Start runs.
    Mode = mode >= 0 && mode <= 3 ? mode : 0;
    // The manager is looked up only when none has been set, so one supplied earlier is kept. The
    // shortcut bar comes from the manager, hence the order of these two lines.
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (!ShortcutBar && Manager) ShortcutBar = Manager->ShortcutBarRef;
}

void BagWindow::SetOpenText(const std::string& text) {
    // Depends on Mode, so SetBagMode has to run first. Start is what reads ExtraButton, so a text
    // that arrives after it no longer changes the bottom row.
    if (Mode == 0 && text == PurchaseDefaultText) ExtraButton = true;
}

// Returns the member itself, not a copy. A caller that wants to insert or reorder buttons for one
// showing has to copy the list first, as Start does.
std::vector<engine::Ref<engine::GameObject>>& BagWindow::BottomRow(int mode) {
    switch (mode) {
        case 1: return BottomRow1;
        case 2: return BottomRow2;
        case 3: return BottomRow3;
        default: return BottomRow0;
    }
}

std::vector<engine::Ref<engine::GameObject>>& BagWindow::ModeShown(int mode) {
    switch (mode) {
        case 1: return ModeShown1;
        case 2: return ModeShown2;
        case 3: return ModeShown3;
        default: return ModeShown0;
    }
}

// Both ends of each range are included and the three ranges do not overlap, so a position belongs
// to one container: 1000 is listed in mode 2 and 2000 in mode 3. The lower bounds have to agree
// with PositionBase in Start, which turns a position into a place.
bool BagWindow::Lists(int position) const {
    switch (Mode) {
        case 2: return position >= 1000 && position <= 1999;
        case 3: return position >= 2000 && position <= 2359;
        default: return position >= 0 && position <= 99;
    }
}

// The key leaves out prefix and suffix, so MakeCell and OnIconReady reach the same MaterialCache
// entry for the same icon number.
std::string BagWindow::IconKey(const InterGoodsTemplate& goods) { return NumberFormat::ZeroPad(goods.IconId); }

std::string BagWindow::IconFile(const InterGoodsTemplate& goods) const { return std::string(IconPrefix) + IconKey(goods) + IconSuffix; }

// Compares object identity over the live cells only, so a cell that has gone back to the pool is
// not found. The result is a plain pointer into a cell the window still holds, so don't keep it
// across a rebuild, which may hand that cell to other goods.
EquipSpr* BagWindow::CellOf(engine::GameObject* object) const {
    if (!object) return nullptr;
    for (const auto& cell : LiveCells)
        if (cell && cell->gameObject() == object) return cell.get();
    return nullptr;
}

// ---- Life cycle

void BagWindow::Awake() {
    // The container button's cooldown lives on the first button of the bottom row.
    for (int mode = 0; mode < 4 && !ContainerCooldown; ++mode) {
        // The search does not look at Mode. It walks the rows from 0 to 3 and stops at the first
        // whose leading button carries a CooldownFill. Empty rows and null first entries are
        // passed over.
        auto& row = BottomRow(mode);
        if (!row.empty() && row.front()) ContainerCooldown = row.front()->GetComponent<CooldownFill>();
    }
    // Covers the case where SetBagMode has not supplied a manager by now.
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

// Turns the mode into a finished window. The order matters: the mode's settings come first, then
// the slot table, which needs Capacity, then the backgrounds and cells, which take their
// coordinates from that table.
void BagWindow::Start() {
    // Hiding comes before showing. An object that is listed here and also in the mode's own lists
    // must end up active.
    for (auto& g : Optional)
        if (g) g->SetActive(false);
    for (auto& g : ModeShown(Mode))
        if (g) g->SetActive(true);
    // One scale per mode, in the same order as TitleSprites and TitleTexts. A further mode needs
    // an entry in all of them.
    static constexpr engine::Vector3 TitleScales[] = {{69, 42, 1}, {69, 42, 1}, {71, 42, 1}, {144, 42, 1}};
    if (TitleSprite) {
        TitleSprite->SetSpriteName(std::string(TitleSprites[static_cast<size_t>(Mode)]));
        TitleSprite->transform()->SetLocalScale(TitleScales[Mode]);
    }
    if (TitleLabel) TitleLabel->SetText(std::string(TitleTexts[static_cast<size_t>(Mode)]));
    // The bottom row, place by place; mode 0's extra button takes the second place when it is shown.
    std::vector<engine::Ref<engine::GameObject>> row = BottomRow(Mode);
    // The list is a copy, so this insertion leaves the stored row alone. The min keeps the
    // insertion point valid for an empty row: with no buttons the extra one goes to index 0,
    // otherwise to index 1, and those behind it move one place right.
    if (Mode == 0 && (MainUiManager::PrivilegeSeconds > 0 || ExtraButton) && ExtraBottomButton)
        row.insert(row.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(row.size())), ExtraBottomButton);
    // There are four x positions, so a fifth button gets no place and is not activated here. A
    // null entry still uses up its position, which keeps the buttons after it where they belong.
    for (size_t i = 0; i < row.size() && i < BottomRowX.size(); ++i) {
        if (!row[i]) continue;
        const float x = Mode == 3 && i == 2 ? 113.0f : BottomRowX[i];
        row[i]->SetActive(true);
        row[i]->transform()->SetLocalPosition({x, BottomRowY, -1});
    }
    auto player = bag::Player();
    // Without a player the storage starts at 49; 10 extra slots would make it 59. Modes 0 and 1
    // keep the member's default of 49.
    if (Mode == 2) Capacity = 49 + (player ? bag::ExtraStorageSlots(*player) : 0);
    if (Mode == 3) Capacity = 359;
    if ((Mode == 2 || Mode == 3) && ContainerButtonSprite) ContainerButtonSprite->SetSpriteName(std::string(StorageButtonSprite));
    LayOutTipColumn();
    // Subtracted from a goods position to get the place in the grid: in mode 2, position 1005
    // lands on place 5.
    PositionBase = Mode == 2 ? 1000 : Mode == 3 ? 2000 : 0;
    SetUpItemTip();
    BuildSlotTable();
    RebuildBackgrounds();
    // RebuildCells returns at once while this is false, so it has to be set before the call. Open
    // checks it too and makes no cell for goods that change before the grid exists.
    Built = true;
    RebuildCells();
    ResetLabelColours();
}

void BagWindow::Update() {
    // The texts are written again each frame, so a changed balance needs no message. While there
    // is no player the labels keep their last text.
    if (auto player = bag::Player()) {
        const int32_t balances[] = {player->CurrencyA, player->CurrencyB, player->CurrencyC, player->CurrencyD};
        // The labels are matched to the balances by order, so the layout has to list them as
        // CurrencyA to CurrencyD. Fewer than four labels is fine, and labels beyond the fourth are
        // ignored.
        for (size_t i = 0; i < BalanceLabels.size() && i < 4; ++i)
            if (BalanceLabels[i]) BalanceLabels[i]->SetText(std::to_string(balances[i]));
    }
    UpdateDialogs();
    UpdateTip();
}

void BagWindow::ResetLabelColours() {
    for (auto& label : BalanceLabels)
        if (label) label->SetColor({1, 1, 1, 1});
}

// Hidden buttons leave no gap, because k counts only the active ones. With three active they sit
// at y -80, -160 and -240; if the second is hidden, the third moves up to -160. It has to run
// again whenever a button is shown or hidden.
void BagWindow::LayOutTipColumn() {
    int k = 0;
    for (auto& button : TipColumn) {
        if (!button || !button->activeSelf()) continue;
        button->transform()->SetLocalPosition({TipColumnX, -80.0f - 80.0f * static_cast<float>(k), 0});
        ++k;
    }
}

// ---- Slot table and backgrounds

void BagWindow::BuildSlotTable() {
    // Keeps the division below from dividing by zero when the layout gives no usable column count.
    const int columns = Columns > 0 ? Columns : 1;
    // Rounds up so that a partly filled row counts: 49 places in 10 columns give 5 rows and thus
    // 50 table entries, which also gives index 49, the extra last place, its coordinates.
    Rows = Capacity / columns + (Capacity % columns != 0 ? 1 : 0);
    int i = 0;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < columns && i < SlotRows; ++c, ++i) {
            // Each rebuilt entry is marked empty, so callers that need the cell indexes have to
            // place the cells again afterwards. Places run left to right and then down: with the
            // defaults, place 13 is column 3 of row 1, at x -468 + 3 * 104 = -156 and y 203.4 -
            // 104 = 99.4.
            SlotTable[static_cast<size_t>(i)] = {-1, Origin.x + static_cast<float>(c) * (CellWidth + PlaceGap),
                                                 Origin.y - static_cast<float>(r) * (CellHeight + PlaceGap)};
        }
    }
}

// Destroys and clones all backgrounds again, so it follows a change of Capacity. It reads the
// coordinates from SlotTable, which therefore has to be built first.
void BagWindow::RebuildBackgrounds() {
    for (auto& g : Backgrounds)
        if (g) engine::Object::Destroy(g);
    Backgrounds.clear();
    engine::Transform* parent = BackgroundParent ? BackgroundParent->transform() : transform();
    auto scroll = GridParent ? GridParent->GetComponent<UIScrollPanel>() : engine::Ref<UIScrollPanel>();
    // The bound is inclusive, so there is one background more than Capacity. With 49 these are
    // places 0 to 48 from the ordinary template and place 49 from the last-place template.
    for (int i = 0; i <= Capacity && i < SlotRows; ++i) {
        const bool last = i == Capacity;
        const auto& source = last ? LastPlaceTemplate : BackgroundTemplate;
        if (!source) continue;
        auto object = UILayoutClone(*source, parent);
        if (!object) continue;
        object->SetActive(true);
        // A button in a cloned last place has to send its message to this window, where the
        // message table resolves it.
        if (last)
            for (auto& button : object->GetComponents<UIButtonMessage>()) button->target = engine::Ref<engine::GameObject>(gameObject());
        // A template may already carry a relay, so one is added only when it is missing. The relay
        // is given the grid's scroll panel, so a drag that starts on a background can reach it.
        auto relay = object->GetComponent<UIScrollPanelDragRelay>();
        if (!relay) relay = object->AddComponent<UIScrollPanelDragRelay>();
        relay->draggablePanel = scroll;
        object->transform()->SetLocalScale({CellWidth + 2, CellHeight + 2, 1});
        const auto& row = SlotTable[static_cast<size_t>(i)];
        object->transform()->SetLocalPosition({row[1], row[2], BackgroundZ});
        Backgrounds.push_back(object);
    }
}

// Renews only the places and their backgrounds, from the current Capacity. The cells are neither
// rebuilt nor moved.
void BagWindow::CloseTopLayer() {
    BuildSlotTable();
    RebuildBackgrounds();
}

// ---- Cells

std::shared_ptr<engine::Material> BagWindow::MakeMaterial(const std::shared_ptr<engine::Texture>& texture) const {
    auto material = std::make_shared<engine::Material>(std::string_view(IconShader));
    material->SetMainTexture(texture);
    return material;
}

// Puts the cell away for reuse instead of destroying it. Dropping the material removes the old
// picture from the cell, while MaterialCache still holds the material for others. The caller has
// to take the cell out of LiveCells itself.
void BagWindow::ReleaseCell(const engine::Ref<EquipSpr>& cell) {
    if (!cell) return;
    cell->gameObject()->SetActive(false);
    if (cell->Icon) cell->Icon->SetMaterial(nullptr);
    Pool.push_back(cell);
}

// Reads the cell's Record, so MakeCell assigns that first. Only qualities 1 to 5 have an effect;
// 0, which also stands for a cell without a record, and anything above 5 switch it off. A reused
// cell may keep an old effect name, but EffectOn is then false.
void BagWindow::ApplyQualityEffect(EquipSpr& cell) const {
    cell.EffectOn = true;
    // A random first frame, so that cells filled in one pass need not all show the same one.
    cell.EffectFrame = engine::Random::Range(0, 4);
    const int quality = cell.Record ? bag::Quality(cell.Record->GoodsId) : 0;
    if (quality < 1 || quality > 5) {
        cell.EffectOn = false;
        return;
    }
    cell.EffectBaseName = bag::QualityEffectName(quality);
}

// The record must not be null. The cell is neither placed nor added to LiveCells here; the callers
// do both. Null also comes back when cloning fails or the clone has no EquipSpr.
engine::Ref<EquipSpr> BagWindow::MakeCell(const std::shared_ptr<InterStatRecord>& record, int number, float labelY,
                                          const std::shared_ptr<GameSession>& session) {
    engine::Ref<EquipSpr> cell;
    engine::Transform* grid = GridParent ? GridParent->transform() : transform();
    // Takes the cell that has waited longest and drops null entries on the way, so the loop ends
    // with a usable cell or an empty pool. Only then is a new one cloned.
    while (!cell && !Pool.empty()) {
        cell = Pool.front();
        Pool.erase(Pool.begin());
        if (cell) cell->gameObject()->SetActive(true);
    }
    if (!cell) {
        if (!CellTemplate) return {};
        auto object = UILayoutClone(*CellTemplate, grid);
        if (!object) return {};
        object->SetActive(true);
        cell = object->GetComponent<EquipSpr>();
        if (!cell) {
            // A clone without the cell component is of no use to the grid and would otherwise stay
            // in the scene, since nothing else refers to it.
            engine::Object::Destroy(object);
            return {};
        }
    }
    // From here on, new and pooled cells take the same path. Each property that depends on the
    // goods has to be set again, or a reused cell would show traces of its former record.
    cell->transform()->SetParent(grid, false);
    cell->transform()->SetLocalScale({CellScale, CellScale, 1});
    if (!cell->DragHandle) cell->DragHandle = cell->gameObject()->GetComponent<BagCellDragHandle>();
    if (auto& handle = cell->DragHandle) {
        handle->BagOwner = engine::Ref<BagWindow>(this);
        handle->OwnerIsBag = true;
        handle->GridParent = GridParent;
        // The index is the cell's place in LiveCells, not its grid place. Open writes it again
        // after removals shift the list.
        handle->Index = number;
    }
    cell->Manager = Manager;
    cell->Record = record;
    if (cell->Marker && TitleSprite) cell->Marker->SetAtlas(TitleSprite->atlas());
    ApplyMarker(*cell);
    std::shared_ptr<InterGoodsTemplate> goods = bag::Template(session, record->GoodsId);
    ApplyQualityEffect(*cell);
    const int32_t count = record->StackCount;
    if (cell->CountLabel) {
        // A single item shows no number: a stack of 1 hides the label and a stack of 2 shows it.
        // Hiding has to be explicit, because a pooled cell may come with the label switched on.
        cell->CountLabel->gameObject()->SetActive(count >= 2);
        if (count >= 2) {
            cell->CountLabel->SetText(std::to_string(count));
            cell->CountLabel->transform()->SetLocalPosition({0.48f, labelY, -2});
        }
    }
    // Cleared before the lookup, so goods without a template or without a loaded picture show none
    // instead of a wrong one.
    if (cell->Icon) cell->Icon->SetMaterial(nullptr);
    if (goods) {
        const std::string file = IconFile(*goods);
        auto texture = cached_icon::Texture(file, bag::IconNoticeCode);
        // When the picture is not there yet the cell stays blank, and OnIconReady fills it in once
        // the file has arrived.
        if (texture && cell->Icon) {
            const std::string key = IconKey(*goods);
            auto found = MaterialCache.find(key);
            // Cells with the same icon number share one material. An existing entry is used as it
            // is; OnIconReady is the place that replaces it.
            if (found == MaterialCache.end()) found = MaterialCache.emplace(key, MakeMaterial(texture)).first;
            cell->Icon->SetMaterial(found->second);
        }
    }
    cell->gameObject()->SetName(std::string(CellNamePrefix) + std::to_string(number));
    auto scroll = GridParent ? GridParent->GetComponent<UIScrollPanel>() : engine::Ref<UIScrollPanel>();
    // A reused cell normally still has its relay. It is first looked up on the object and added
    // only if absent, so repeated use does not pile up components.
    if (!cell->ScrollRelay) cell->ScrollRelay = cell->gameObject()->GetComponent<UIScrollPanelDragRelay>();
    if (!cell->ScrollRelay) cell->ScrollRelay = cell->gameObject()->AddComponent<UIScrollPanelDragRelay>();
    cell->ScrollRelay->draggablePanel = scroll;
    cell->ScrollRelay->SetEnabled(true);
    if (cell->DragHandle) cell->DragHandle->ScrollRelay = cell->ScrollRelay;
    // Only the lowest bit counts: flags of 3 mean bound, flags of 2 do not.
    cell->Bound = (record->Flags & 1) != 0;
    return cell;
}

// Here index is the position in LiveCells and place is the row of SlotTable. The table must be up
// to date, since the cell's coordinates come from it. A place outside the table leaves both the
// cell and the table unchanged.
void BagWindow::PlaceCell(EquipSpr& cell, int index, int place) {
    if (place < 0 || place >= SlotRows) return;
    auto& row = SlotTable[static_cast<size_t>(place)];
    cell.transform()->SetLocalPosition({row[1], row[2], CellZ});
    row[0] = static_cast<float>(index);
}

void BagWindow::RebuildCells() {
    if (!Built) return;
    // The old cells go to the pool first, so the loop below can use them again before it clones
    // new ones.
    for (auto& cell : LiveCells) ReleaseCell(cell);
    LiveCells.clear();
    BuildSlotTable();
    RebuildBackgrounds();
    auto session = GameGlobals::Session.Get();
    int n = 0;
    try {
        for (const auto& record : bag::GoodsRecords(session)) {
            // Goods of other containers do not advance n, so n stays equal to the index the cell
            // gets in LiveCells.
            if (!Lists(record->Position)) continue;
            auto cell = MakeCell(record, n, -0.38f, session);
            // A null cell ends the fill, not just this record: the causes lie in the template or
            // its cloning, so the next record would fare no better.
            if (!cell) break;
            // Index and place are separate things: the first storage record at position 1012 has
            // index 0 and goes to place 12.
            PlaceCell(*cell, n, record->Position - PositionBase);
            LiveCells.push_back(cell);
            ++n;
        }
    } catch (const std::exception& e) {
        // An exception ends the fill but not the window. Cells added before it stay in LiveCells
        // and on screen.
        engine::Debug::LogWarning(std::string("bag: the cell fill stopped: ") + e.what());
    }
}

// Brings one position in line with the goods table. The old cell is removed and a new one made if
// a record is there, so the same call serves added, changed and removed goods. A position the mode
// does not list yields no record, and the existing cells are just laid out again.
void BagWindow::Open(int position) {
    auto session = GameGlobals::Session.Get();
    std::shared_ptr<InterStatRecord> found;
    int count = 0;
    for (const auto& record : bag::GoodsRecords(session)) {
        if (!Lists(record->Position)) continue;
        ++count;
        if (record->Position == position) {
            found = record;
            break;
        }
    }
    // The index advances only when nothing was erased, because erasing moves the next cell into
    // slot i. The loop runs to the end, so several cells on the same position would all go.
    for (size_t i = 0; i < LiveCells.size();) {
        auto cell = LiveCells[i];
        if (cell && cell->Record && cell->Record->Position == position) {
            const int place = position - PositionBase;
            if (place >= 0 && place < SlotRows) SlotTable[static_cast<size_t>(place)][0] = -1;
            ReleaseCell(cell);
            LiveCells.erase(LiveCells.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (found && Built) {
        // The number passed here is provisional. The loop below gives the cell its final index and
        // name.
        if (auto cell = MakeCell(found, count, -0.35f, session)) LiveCells.push_back(cell);
    }
    BuildSlotTable();
    for (size_t i = 0; i < LiveCells.size(); ++i) {
        auto& cell = LiveCells[i];
        if (!cell || !cell->Record) continue;
        // Removing a cell shifts those behind it: after cell 1 of 0, 1, 2 is erased, the old 2
        // becomes 1 and a new cell is appended as 2. Handle, name and slot table all have to
        // follow.
        if (cell->DragHandle) cell->DragHandle->Index = static_cast<int>(i);
        cell->gameObject()->SetName(std::string(CellNamePrefix) + std::to_string(i));
        PlaceCell(*cell, static_cast<int>(i), cell->Record->Position - PositionBase);
    }
    // Comes last because MakeCell leaves its cell active, so the filter has to decide again
    // whether it is shown.
    ApplyFilter();
}

void BagWindow::ApplyFilter() {
    // Keyed by the index in LiveCells, so the map is valid only until that list changes and is
    // built afresh on each call.
    VisibleCells.clear();
    BuildSlotTable();
    for (size_t i = 0; i < LiveCells.size(); ++i) {
        auto& cell = LiveCells[i];
        if (!cell || !cell->Record) continue;
        const int id = cell->Record->GoodsId;
        const bool item = InterGoodsTemplate::IsItemId(id);
        const bool fixed = InterGoodsTemplate::IsIdInFixedList(id);
        // Filter 3 is whatever neither test accepts. An id that passes both tests appears under
        // filter 1 as well as filter 2.
        const bool shown = Filter == 0 || (Filter == 1 && item) || (Filter == 2 && fixed) || (Filter == 3 && !item && !fixed);
        cell->gameObject()->SetActive(shown);
        if (shown) VisibleCells[static_cast<int>(i)] = cell;
    }
    for (auto& [i, cell] : VisibleCells) {
        if (i >= Capacity) continue;
        if (Filter == 0) {
            // Unfiltered goods keep their own places, gaps included.
            PlaceCell(*cell, i, cell->Record->Position - PositionBase);
            continue;
        }
        // Filtered goods close up. A cell's place is the number of visible cells with a smaller
        // position, so positions 5, 12 and 30 go to places 0, 1 and 2.
        int k = 0;
        for (auto& [j, other] : VisibleCells)
            if (other->Record->Position < cell->Record->Position) ++k;
        PlaceCell(*cell, k, k);
        // The handle keeps the index in LiveCells, since k is only a rank among the visible cells.
        if (cell->DragHandle) cell->DragHandle->Index = i;
    }
}

void BagWindow::OnIconReady(const std::string& fileName) {
    auto session = GameGlobals::Session.Get();
    // One new material for the file, shared by every cell that shows it.
    std::shared_ptr<engine::Material> material;
    for (auto& cell : LiveCells) {
        if (!cell || !cell->Record) continue;
        auto goods = bag::Template(session, cell->Record->GoodsId);
        if (!goods || IconFile(*goods) != fileName) continue;
        if (!material) {
            auto texture = cached_icon::Texture(fileName, bag::IconNoticeCode);
            // Without a texture no cell can get this picture, so the search stops. The tip is
            // still refreshed below.
            if (!texture) break;
            material = MakeMaterial(texture);
            // Overwrites any earlier entry, so cells made later with this icon share the new
            // material too.
            MaterialCache[IconKey(*goods)] = material;
        }
        if (cell->Icon) cell->Icon->SetMaterial(material);
    }
    RefreshTipIcons(fileName);
}

// Despite the name no cell is removed or emptied. Each live cell gets its marker worked out again,
// which is needed when what the marker compares against has changed.
void BagWindow::ClearCells() {
    for (auto& cell : LiveCells)
        if (cell) ApplyMarker(*cell);
}

// Takes back what SelectSlotWithCount did, for all cells: hidden cells return and labels show the
// full stack again. The label object's own visibility is left alone, so a label hidden for a
// single item stays hidden.
void BagWindow::RefreshCellLabels() {
    for (auto& cell : LiveCells) {
        if (!cell || !cell->Record) continue;
        cell->gameObject()->SetActive(true);
        if (cell->CountLabel) cell->CountLabel->SetText(std::to_string(cell->Record->StackCount.Get()));
    }
}

// The same restoring for one position. It ends at the first match, and an unknown position does
// nothing.
void BagWindow::SelectSlot(int position) {
    for (auto& cell : LiveCells) {
        if (!cell || !cell->Record || cell->Record->Position != position) continue;
        cell->gameObject()->SetActive(true);
        if (cell->CountLabel) cell->CountLabel->SetText(std::to_string(cell->Record->StackCount.Get()));
        return;
    }
}

// Shows what would be left after taking some of a stack. Only the display changes; the record
// keeps its count, which is why SelectSlot can restore it.
void BagWindow::SelectSlotWithCount(int position, int taken) {
    for (auto& cell : LiveCells) {
        if (!cell || !cell->Record || cell->Record->Position != position) continue;
        const int count = cell->Record->StackCount;
        // From a stack of 10, taking 3 shows 7. Taking 10 or more leaves nothing to show, so the
        // whole cell is hidden.
        if (taken < count) {
            if (cell->CountLabel) cell->CountLabel->SetText(std::to_string(count - taken));
        } else {
            cell->gameObject()->SetActive(false);
        }
        return;
    }
}
