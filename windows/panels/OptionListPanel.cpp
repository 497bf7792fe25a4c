/*
 * Builds two linked views, a row for each equipped item and a grid of matching bag goods, and lets
 * the player move goods between the grid and four value positions. BuildEquippedCells fills tables
 * indexed by kind, and the selection, placing, removing and confirming methods read them through
 * SelectedKind. A placed goods stays local until ConfirmAttach sends the bag positions; a stored
 * one is removed by its own request. Icons that are not cached yet are filled in later by the two
 * icon-ready messages. The bag grid must be built before the equipped rows, because clearing the
 * grid also empties the rows' icon lookup lists.
 */
#include "windows/panels/OptionListPanel.h"

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/OptionPanelCommon.h"
#include "windows/widgets/PickIconCell.h"

namespace {

// Wraps the text in message 0x1308 for the UI. ConfirmAttach and CheckSameKind report this way,
// while AttachSelected reports through GameGlobals::ShowNotice.
void PostToast(std::string_view text) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1308, EnvelopeData(Value::Text(std::string(text)))));
}

// The collider decides whether a bag cell can be clicked, so switching it off reserves a cell
// without hiding it.
void SetCollider(engine::GameObject* object, bool enabled) {
    if (!object) return;
    if (auto collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

// Dropping the material also frees a value position, because HasMaterial is the test for whether a
// position is occupied.
void ClearTexture(const engine::Ref<UITexture>& widget) {
    if (widget) widget->SetMaterial(nullptr);
}

bool HasMaterial(const engine::Ref<UITexture>& widget) { return widget && widget->material(); }

}  // namespace

// These strings are the names SendMessage looks up, so renaming one breaks every sender that uses
// it, even though the code still compiles. The base entries are added first.
void OptionListPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Refresh", &OptionListPanel::Refresh);
    table.Add("ClearBagGrid", &OptionListPanel::ClearBagGrid);
    table.Add("OnCellIconReady", &OptionListPanel::OnCellIconReady);
    table.Add("OnBagIconReady", &OptionListPanel::OnBagIconReady);
    table.Add("SelectKind", &OptionListPanel::SelectKind);
    table.Add("SelectValue", &OptionListPanel::SelectValue);
    table.Add("SelectBagCell", &OptionListPanel::SelectBagCell);
    table.Add("AttachSelected", &OptionListPanel::AttachSelected);
    table.Add("RemoveValue", &OptionListPanel::RemoveValue);
    table.Add("ConfirmAttach", &OptionListPanel::ConfirmAttach);
    table.Add("ShowInfo", &OptionListPanel::ShowInfo);
    table.Add("ToggleHelp", &OptionListPanel::ToggleHelp);
    table.Add("CloseHelp", &OptionListPanel::CloseHelp);
    table.Add("HideAuxiliaryBox", &OptionListPanel::HideAuxiliaryBox);
    table.Add("PlayClick", &OptionListPanel::PlayClick);
}

// The quoted keys are the names layout data uses for these fields; keep them unchanged when a
// member is renamed.
void OptionListPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<OptionListPanel>("OptionListPanel")
        .Field("cellIcons", &OptionListPanel::CellIcons)
        .Field("cellNames", &OptionListPanel::CellNames)
        .Field("cellButtons", &OptionListPanel::CellButtons)
        .Field("valueIcons", &OptionListPanel::ValueIcons)
        .Field("auxiliaryBox", &OptionListPanel::AuxiliaryBox)
        .Field("bagCellPrefab", &OptionListPanel::BagCellPrefab)
        .Field("bagGridParent", &OptionListPanel::BagGridParent)
        .Field("bagClickTarget", &OptionListPanel::BagClickTarget)
        .Field("detailBox", &OptionListPanel::DetailBox)
        .Field("detailButtons", &OptionListPanel::DetailButtons)
        .Field("tierSprites", &OptionListPanel::TierSprites)
        .Field("infoBox", &OptionListPanel::InfoBox)
        .Field("infoLabel", &OptionListPanel::InfoLabel)
        .Field("selectedIcon", &OptionListPanel::SelectedIcon)
        .Field("helpBox", &OptionListPanel::HelpBox)
        .Field("selectionMarker", &OptionListPanel::SelectionMarker)
        .Field("detailCaption", &OptionListPanel::DetailCaption);
}

// The option row panel's table of positions and kinds holds here too.
int OptionListPanel::KindOfPosition(int32_t position) { return options::KindOfPosition(position); }

// Takes the grade from a goods id by its final decimal digit, for example 130025 gives 5. Working
// on the text keeps the result non-negative for a negative value too.
int32_t OptionListPanel::LastDigit(int32_t value) {
    const std::string text = std::to_string(value);
    return text.empty() ? 0 : text.back() - '0';
}

void OptionListPanel::PlayClick() { GameGlobals::PlayClickSound(); }

// Returns false and leaves the widget as it was when the cache has no texture for the key. Each
// success creates a separate material, so changing one widget's material does not affect another
// built here.
bool OptionListPanel::SetIcon(const engine::Ref<UITexture>& widget, const std::string& key, int32_t code) {
    if (!widget) return false;
    auto texture = cached_icon::Texture(key, code);
    if (!texture) return false;
    auto material = std::make_shared<engine::Material>(std::string_view(IconShader));
    material->SetMainTexture(texture);
    widget->SetMaterial(material);
    return true;
}

// ---- Start and builds

void OptionListPanel::Start() {
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    options::SetShown(InfoBox, false);
    TierOn = {};
    HelpShown = InfoShown = false;
    // The boxes are hidden before the builds because the first build sends a row button's message,
    // which can select a kind and show SelectionMarker again.
    for (auto* box : {&HelpBox, &SelectionMarker, &AuxiliaryBox, &DetailBox}) options::SetShown(*box, false);
    BuildBagGrid();
    BuildEquippedCells();
}

// The order matters: the grid build empties CellByPosition and ShownRecords, which the row build
// then refills. ShowKindDetail comes last because it reads the new tables and drops pending
// placements whose cell indexes belonged to the old grid.
void OptionListPanel::Refresh() {
    BuildBagGrid();
    BuildEquippedCells();
    if (SelectedKind != -1) ShowKindDetail(SelectedKind);
}

// Fills rows from the top without gaps, in snapshot order, and records for each kind its row,
// equipment position and four stored values. If two records give the same kind, the later one
// overwrites these entries.
void OptionListPanel::BuildEquippedCells() {
    CellByPosition.clear();
    ShownRecords.clear();
    StoredValues = {};
    ClearTexture(SelectedIcon);
    for (size_t i = 0; i < CellNames.size(); ++i) {
        if (CellNames[i]) {
            // Rows hidden by the previous build must be active again before they are filled, since
            // the end of this method hides every row whose name is empty.
            if (auto parent = CellNames[i]->transform()->parent()) parent->gameObject()->SetActive(true);
            CellNames[i]->SetText("");
        }
        if (i < CellIcons.size()) ClearTexture(CellIcons[i]);
    }
    // Records first, definitions after: the two tables' locks are never held together.
    CellCount = 0;
    for (const options::BagEntry& e : options::BagSnapshot(false)) {
        const int s = KindOfPosition(e.Position);
        // Positions that have no kind take no row, so CellCount rises only for shown items and the
        // row number can differ from the snapshot index.
        if (s < 0) continue;
        const auto k = static_cast<size_t>(CellCount);
        // Stops when either the name or the icon widgets run out, which keeps the later
        // CellIcons[k] accesses in range.
        if (k >= CellNames.size() || k >= CellIcons.size()) break;
        auto goods = options::FindTemplate(e.GoodsId);
        std::string name = goods ? goods->Name.Get() : std::string();
        if ((e.Position == -4 || e.Position == -6) && name.find(options::NameFixFrom) != std::string::npos)
            for (size_t at = name.find(options::NameFixFrom); at != std::string::npos; at = name.find(options::NameFixFrom, at + 1))
                name.replace(at, options::NameFixFrom.size(), options::NameFixTo);
        if (CellNames[k]) CellNames[k]->SetText(name);
        // The button is aimed at the kind and not at the row, because the selection methods index
        // their tables by kind.
        if (k < CellButtons.size() && CellButtons[k]) options::AimAtKind(*CellButtons[k], s);
        for (size_t v = 0; v < 4; ++v) StoredValues[v][static_cast<size_t>(s)] = e.Stored[v];
        CellRowOfKind[static_cast<size_t>(s)] = CellCount;
        PositionOfKind[static_cast<size_t>(s)] = e.Position;
        ++CellCount;
        const std::string key = goods ? options::IconKey(goods->IconId) : std::string();
        // When the texture is not cached, the row keeps an empty icon; the key saved in
        // ShownRecords below lets OnCellIconReady fill it later.
        if (!key.empty()) SetIcon(CellIcons[k], key, CellIconCode);
        if (CellIcons[k]) CellIcons[k]->gameObject()->SetActive(true);
        ShownRecords.push_back({e.Position, e.GoodsId, key});
        CellByPosition.emplace_back(e.Position, CellIcons[k]);
    }
    // An empty name marks an unused row. An item whose template is not found also has an empty
    // name, so its row is hidden as well.
    for (auto& label : CellNames)
        if (label && label->text().empty())
            if (auto parent = label->transform()->parent()) parent->gameObject()->SetActive(false);
    // Only the first build presses a button for the player, so a later Refresh keeps the current
    // choice. The loop stops at the first button that has a function name, whether or not it has a
    // target.
    if (FirstBuild) {
        FirstBuild = false;
        for (auto& button : CellButtons) {
            if (!button || button->functionName.empty()) continue;
            if (button->target)
                button->target->SendMessage(button->functionName,
                                            button->argument ? engine::MessageArg(*button->argument) : engine::MessageArg());
            break;
        }
    }
}

// Lays cells out five to a row, 109 apart across and 90 apart downward. For n = 7 the column is 2
// and the row is 1, giving x = 218 and y = -90. The cell and its object are appended together, so
// both lists share one index.
engine::Ref<PickIconCell> OptionListPanel::MakeBagCell(int n) {
    auto object = templates::Place(BagCellPrefab, BagGridParent ? BagGridParent->transform() : transform(),
                                   {static_cast<float>(n % 5) * 109, -90.0f * static_cast<float>(n / 5), -1});
    auto cell = object ? object->GetComponent<PickIconCell>() : engine::Ref<PickIconCell>();
    if (!cell) return cell;
    if (cell->ClickRelay) cell->ClickRelay->target = BagClickTarget;
    cell->Index = n;
    BagCells.push_back(cell);
    BagCellObjects.push_back(object);
    return cell;
}

// Starts with PresetBagCells empty cells so that a small bag still shows two full rows, then fills
// them in order and makes further cells only as needed.
void OptionListPanel::BuildBagGrid() {
    ClearBagGrid();
    for (int n = 0; n < PresetBagCells; ++n) MakeBagCell(n);
    int n = 0;
    for (const options::BagEntry& e : options::BagSnapshot(false)) {
        // Keeps bag places 0 to 99 and goods of the 130000 family except 139000. Equipped items
        // have negative positions and are skipped here.
        if (e.Position < 0 || e.Position > 99 || !InterGoodsTemplate::IsIdFrom130000(e.GoodsId) || e.GoodsId == 139000) continue;
        if (n >= MaxBagCells) break;
        engine::Ref<PickIconCell> cell = n < PresetBagCells ? BagCells[static_cast<size_t>(n)] : MakeBagCell(n);
        if (!cell) break;
        auto goods = options::FindTemplate(e.GoodsId);
        cell->GoodsId = e.GoodsId;
        cell->IconId = goods ? goods->IconId.Get() : 0;
        // Index is the place in the grid, while BagPosition is the place in the bag. Selection
        // uses the first and the confirm request uses the second.
        cell->BagPosition = e.Position;
        cell->Index = n;
        if (cell->CountLabel) cell->CountLabel->SetText(std::to_string(e.Count));
        if (goods) SetIcon(cell->Icon, options::IconKey(cell->IconId), BagIconCode);
        ++n;
    }
    // Preset cells left without goods stay visible but take no clicks.
    for (int k = n; k < PresetBagCells && k < static_cast<int>(BagCells.size()); ++k)
        if (BagCells[static_cast<size_t>(k)]) SetCollider(BagCells[static_cast<size_t>(k)]->gameObject(), false);
}

// Destroys the cell objects at once, so that old cells do not remain beside the new ones made in
// the same call. It also empties the equipped rows' lookup lists; until BuildEquippedCells runs
// again, OnCellIconReady finds nothing to update.
void OptionListPanel::ClearBagGrid() {
    for (auto& object : BagCellObjects) engine::Object::DestroyImmediate(object);
    BagCellObjects.clear();
    BagCells.clear();
    CellByPosition.clear();
    ShownRecords.clear();
}

// ---- The chosen item

void OptionListPanel::ShowKindDetail(int32_t kind) {
    if (kind < 0 || kind >= 12) return;
    const auto s = static_cast<size_t>(kind);
    PendingPositions = {-1, -1, -1, -1};
    PendingCells = {-1, -1, -1, -1};
    TierOn = {};
    for (auto& sprite : TierSprites)
        if (sprite) sprite->SetSpriteName(std::string(TierOffSprite));
    const std::array<int32_t, 4> v{StoredValues[0][s], StoredValues[1][s], StoredValues[2][s], StoredValues[3][s]};
    // All four values must be goods ids of at least 130000, so one empty position keeps every tier
    // off. Tier t then needs each last digit to be at least 4 + t: digits 5, 6, 5, 7 light tiers 0
    // and 1, but the two 5s keep tier 2 off.
    if (std::all_of(v.begin(), v.end(), [](int32_t x) { return x >= 130000; })) {
        for (int t = 0; t < 3; ++t)
            TierOn[static_cast<size_t>(t)] = std::all_of(v.begin(), v.end(), [t](int32_t x) { return LastDigit(x) >= 4 + t; });
    }
    const auto row = static_cast<size_t>(CellRowOfKind[s]);
    if (SelectedIcon && row < CellIcons.size() && CellIcons[row]) SelectedIcon->SetMaterial(CellIcons[row]->material());
    // Pending placements were just dropped, so the cells they had reserved become clickable again.
    // Cells without a goods id or an icon id stay as they are.
    for (auto& cell : BagCells)
        if (cell && cell->GoodsId != 0 && cell->IconId != 0) SetCollider(cell->gameObject(), true);
    // Every position is emptied before any is filled, so a value of 0 leaves no icon or id from
    // the previously chosen item.
    for (size_t i = 0; i < 4; ++i) {
        if (i < ValueIcons.size()) ClearTexture(ValueIcons[i]);
        ValueIconIds[i] = -1;
    }
    for (size_t i = 0; i < 4; ++i)
        if (v[i] > 0) ShowValueIcon(i, v[i]);
}

void OptionListPanel::ShowValueIcon(size_t position, int32_t value) {
    if (position >= ValueIcons.size()) return;
    auto goods = options::FindTemplate(value);
    if (!goods) return;
    // The id is stored before the icon is tried, because OnBagIconReady uses it to find this
    // position when the texture arrives later.
    ValueIconIds[position] = goods->IconId;
    SetIcon(ValueIcons[position], options::IconKey(goods->IconId), BagIconCode);
}

// Remembers the kind for the later place, remove and confirm steps, then moves the marker to the
// height of the item's row. If the row has no name label, the marker stays where it was.
void OptionListPanel::SelectKind(int32_t kind) {
    SelectedKind = kind;
    ShowKindDetail(kind);
    const auto row = static_cast<size_t>(CellRowOfKind[static_cast<size_t>(kind)]);
    if (!SelectionMarker || row >= CellNames.size() || !CellNames[row]) return;
    auto parent = CellNames[row]->transform()->parent();
    const float y = parent ? parent->localPosition().y : 0;
    SelectionMarker->transform()->SetLocalPosition({0, y, -2});
    SelectionMarker->SetActive(true);
}

// Takes a position counted from 1, so k = 2 reads index 1 of the arrays. A stored goods is shown
// first; otherwise the goods of the bag cell pending there is shown. An empty position opens
// nothing.
void OptionListPanel::SelectValue(int32_t k) {
    if (ValueIcons.empty()) return;
    SelectedValuePosition = k;
    if (SelectedKind < 0 || k < 1 || k > 4 || static_cast<size_t>(k) > ValueIcons.size() || !HasMaterial(ValueIcons[static_cast<size_t>(k - 1)])) return;
    const int32_t v = StoredValues[static_cast<size_t>(k - 1)][static_cast<size_t>(SelectedKind)];
    if (v > 10000) {
        ShowItemDetail(false, v);
        return;
    }
    const int32_t cell = PendingCells[static_cast<size_t>(k - 1)];
    if (cell >= 0 && static_cast<size_t>(cell) < BagCells.size() && BagCells[static_cast<size_t>(cell)])
        ShowItemDetail(false, BagCells[static_cast<size_t>(cell)]->GoodsId);
}

void OptionListPanel::SelectBagCell(int32_t index) {
    SelectedBagCell = index;
    ShowItemDetail(true, index);
}

// The meaning of x depends on fromBag: a grid index when true, a goods id when false. Ids below
// 10000 are ignored, and the last shown item stays in place.
void OptionListPanel::ShowItemDetail(bool fromBag, int32_t x) {
    int32_t goodsId = x;
    if (fromBag) {
        if (x < 0 || static_cast<size_t>(x) >= BagCells.size() || !BagCells[static_cast<size_t>(x)]) return;
        goodsId = BagCells[static_cast<size_t>(x)]->GoodsId;
    }
    if (goodsId < 10000) return;
    options::SetShown(DetailBox, true);
    // Button 0 belongs to a bag goods and button 1 to a goods already in a value position, so at
    // most one of the two is shown.
    if (DetailButtons.size() > 0) options::SetShown(DetailButtons[0], fromBag);
    if (DetailButtons.size() > 1) options::SetShown(DetailButtons[1], !fromBag);
    if (DetailCaption) DetailCaption->SetText(std::string(fromBag ? PlaceCaption : RemoveCaption));
    DetailGoodsId = goodsId;
    auto goods = options::FindTemplate(goodsId);
    if (goods && Manager && Manager->Tasks) Manager->Tasks->gameObject()->SendMessage("ShowTip", goods->Name.Get());
}

// Places the selected bag goods in the first free value position on screen only; nothing is sent
// until ConfirmAttach.
void OptionListPanel::AttachSelected() {
    if (Manager && Manager->WindowExists(55)) options::SetShown(DetailBox, false);
    if (SelectedKind < 0) {
        GameGlobals::ShowNotice(NoticeChoosePlace);
        return;
    }
    const bool validCell = SelectedBagCell >= 0 && static_cast<size_t>(SelectedBagCell) < BagCells.size() && BagCells[static_cast<size_t>(SelectedBagCell)];
    const int32_t cellIcon = validCell ? BagCells[static_cast<size_t>(SelectedBagCell)]->IconId : 0;
    int j = 0;
    bool sameKind = false;
    for (size_t i = 0; i < 4 && i < ValueIcons.size(); ++i) {
        if (!HasMaterial(ValueIcons[i]) || ValueIconIds[i] < 1) continue;
        ++j;
        // Two icons count as one kind when their ids match after dropping the last two digits:
        // 4512 and 4530 both give 45, while 4610 gives 46.
        if (ValueIconIds[i] / 100 == cellIcon / 100) sameKind = true;
    }
    if (j == 4) {
        GameGlobals::ShowNotice(NoticeFull);
        return;
    }
    if (sameKind) {
        GameGlobals::ShowNotice(NoticeSameKind);
        return;
    }
    if (!validCell) return;
    PickIconCell& cell = *BagCells[static_cast<size_t>(SelectedBagCell)];
    for (size_t k = 0; k < 4 && k < ValueIcons.size(); ++k) {
        if (HasMaterial(ValueIcons[k])) continue;
        if (ValueIcons[k] && cell.Icon) ValueIcons[k]->SetMaterial(cell.Icon->material());
        // The used cell stops taking clicks until RemoveValue or ShowKindDetail releases it.
        SetCollider(cell.gameObject(), false);
        // The grid index is kept to release the cell or show its details, and the bag position is
        // kept for the request.
        PendingCells[k] = SelectedBagCell;
        PendingPositions[k] = cell.BagPosition;
        return;
    }
}

// A position with no stored value only loses its local icon. For a stored value the request goes
// out and the icon is left alone here; ShowKindDetail redraws it from StoredValues.
void OptionListPanel::RemoveValue() {
    const int32_t k = SelectedValuePosition;
    if (SelectedKind < 0 || k < 1 || k > 4) return;
    const auto i = static_cast<size_t>(k - 1);
    if (StoredValues[i][static_cast<size_t>(SelectedKind)] < 1) {
        if (i < ValueIcons.size()) ClearTexture(ValueIcons[i]);
    } else {
        SendRemove();
    }
    const int32_t cell = PendingCells[i];
    // Releases the bag cell that was reserved for this position and resets both pending entries
    // together, so a later confirm does not send its bag position.
    if (cell >= 0) {
        if (static_cast<size_t>(cell) < BagCells.size() && BagCells[static_cast<size_t>(cell)])
            SetCollider(BagCells[static_cast<size_t>(cell)]->gameObject(), true);
        PendingCells[i] = -1;
        PendingPositions[i] = -1;
    }
}

// Identifies the value by the item's equipment position and the code of the selected value
// position; position 2, for example, sends 3300.
void OptionListPanel::SendRemove() {
    const int32_t k = SelectedValuePosition;
    const int32_t code = k >= 1 && k <= 4 ? ValueCodes[static_cast<size_t>(k - 1)] : 0;
    if (auto session = GameGlobals::Session.Get()) session->SendEquipWindowPairRequest(PositionOfKind[static_cast<size_t>(SelectedKind)], code);
}

// Sends all four bag positions in one request, with -1 where nothing is pending. A goods from bag
// place 12 in the second position gives -1, 12, -1, -1, followed by the item's equipment position.
void OptionListPanel::ConfirmAttach() {
    if (SelectedKind == -1) {
        PostToast(NoticeChooseConfirm);
        return;
    }
    bool placed = false;
    // A position counts as newly placed when it shows an icon while its stored value is 0; stored
    // goods alone do not justify a request.
    for (size_t k = 0; k < 4 && k < ValueIcons.size(); ++k)
        if (HasMaterial(ValueIcons[k]) && StoredValues[k][static_cast<size_t>(SelectedKind)] == 0) placed = true;
    if (!placed) {
        PostToast(NoticeNothing);
        return;
    }
    // This step only posts notices; its outcome does not change the request below.
    for (int32_t p : PendingPositions) CheckSameKind(p);
    if (auto session = GameGlobals::Session.Get())
        session->SendEquipWindowRequest3(PendingPositions[0], PendingPositions[1], PendingPositions[2], PendingPositions[3],
                                         PositionOfKind[static_cast<size_t>(SelectedKind)]);
}

// Compares ids without their last digit: 130014 and 130016 both give 1 and match, while 130024
// gives 2. An empty stored value of 0 gives -13000 and cannot match a goods of the family. At most
// one notice is posted for each bag position.
void OptionListPanel::CheckSameKind(int32_t bagPosition) {
    if (bagPosition < 0 || bagPosition > 99) return;
    for (const options::BagEntry& e : options::BagSnapshot(false)) {
        if (e.Position != bagPosition) continue;
        for (size_t v = 0; v < 4; ++v) {
            const int32_t stored = StoredValues[v][static_cast<size_t>(SelectedKind)];
            if ((e.GoodsId - 130000) / 10 == (stored - 130000) / 10) {
                PostToast(NoticeSameKindStored);
                return;
            }
        }
        return;
    }
}

// ---- Icons

void OptionListPanel::OnCellIconReady(std::string key) {
    for (const ShownRecord& r : ShownRecords) {
        if (r.IconKey != key) continue;
        for (auto& [position, widget] : CellByPosition)
            if (position == r.Position) SetIcon(widget, key, CellIconCode);
    }
}

// One arriving icon may be needed in both the grid and the value positions, so both are searched
// by icon id.
void OptionListPanel::OnBagIconReady(std::string key) {
    for (auto& cell : BagCells)
        if (cell && cell->IconId > 0 && options::IconKey(cell->IconId) == key) SetIcon(cell->Icon, key, BagIconCode);
    for (size_t i = 0; i < 4 && i < ValueIcons.size(); ++i)
        if (ValueIconIds[i] > 0 && options::IconKey(ValueIconIds[i]) == key) SetIcon(ValueIcons[i], key, BagIconCode);
}

// ---- Information, help, frames

void OptionListPanel::ShowInfo(int n) {
    InfoShown = true;
    InfoAway.Disarm();
    options::SetShown(InfoBox, true);
    if (InfoLabel && n >= 1 && n <= 3) InfoLabel->SetText(std::string(InfoTexts[static_cast<size_t>(n - 1)]));
}

void OptionListPanel::ToggleHelp() {
    HelpShown = !HelpShown;
    options::SetShown(HelpBox, HelpShown);
}

void OptionListPanel::CloseHelp() {
    HelpShown = false;
    options::SetShown(HelpBox, false);
}

void OptionListPanel::HideAuxiliaryBox() { options::SetShown(AuxiliaryBox, false); }

void OptionListPanel::Update() {
    AnimateTiers();
    FollowTouches();
}

// Each lit tier runs on its own timer and changes sprite after at least 0.2 seconds. The frame is
// raised before it is shown and reset after 3, so the sprites run digit_1, digit_2, digit_3 and
// start over.
void OptionListPanel::AnimateTiers() {
    for (size_t t = 0; t < 3; ++t) {
        if (!TierOn[t]) continue;
        TierTimer[t] += engine::Time::deltaTime();
        if (TierTimer[t] < 0.2f) continue;
        TierTimer[t] = 0;
        TierFrame[t] += 1;
        if (t < TierSprites.size() && TierSprites[t]) TierSprites[t]->SetSpriteName(std::string(TierFramePrefix) + std::to_string(TierFrame[t]));
        if (TierFrame[t] > 2) TierFrame[t] = 0;
    }
}

// DetailBox follows the visibility of ItemInfoPopup every frame, so a direct show or hide
// elsewhere lasts only until this runs. SetActive is called only on a change.
void OptionListPanel::FollowTouches() {
    engine::Ref<engine::GameObject> popup = engine::GameObject::Find("ItemInfoPopup");
    if (DetailBox) {
        const bool shown = popup && popup->activeInHierarchy();
        if (DetailBox->activeSelf() != shown) DetailBox->SetActive(shown);
    }
    if (InfoShown && InfoAway.Due(engine::Input::GetMouseButtonUp(0))) {
        InfoShown = false;
        options::SetShown(InfoBox, false);
        InfoAway.Disarm();
    }
}
