/*
 * Runs the storage grid beside the bag: it lays out slots, fills them with cells for the player's
 * stored goods, and turns taps and drags into requests to the server. SlotTable holds each slot's
 * place and occupant, an index into ItemCells, so the two must change together. OpenStorage starts
 * the build, position events then patch single cells, and PutAway destroys the cells again. Moves
 * are sent through the session, and the grid follows the player's records when a position change
 * comes back. Item cells report touches to the window that made them.
 */
#include "windows/storage/StorageWindow.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <cmath>
#include <cstdlib>

#include "core/loading/CachedIcon.h"
#include "platform/base/Hook.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/ManagerParts.h"
#include "windows/widgets/StorageSeams.h"
#include "windows/widgets/TextFrame.h"
#include "windows/widgets/TipPlacement.h"

namespace {
// Looks the goods up under the table's lock and returns a shared pointer, which stays valid after
// the lock is released. Null means no table or an unknown id, and callers must test for it.
std::shared_ptr<InterGoodsTemplate> TemplateOf(GameSession& session, int32_t goodsId) {
    auto templates = session.GetGoodsTemplates();
    if (!templates) return nullptr;
    std::lock_guard lock(templates->Monitor());
    auto* found = templates->Find(goodsId);
    return found ? *found : nullptr;
}
// Both ends belong to the storage range.
bool IsStorage(int32_t position) { return position >= StorageWindow::FirstPosition && position <= StorageWindow::LastPosition; }

// The goods' tip as tall as what it holds, beside the pressed cell and whole on the screen off its
// edge, as the bag's tip stands; it takes presses only where it is drawn.
void SettleDetail(AvatarPreview& tip, engine::Vector3 cellWorld) {
    if (!tip.MainFrame || !tip.TopAnchor || !tip.BottomAnchor) return;
    TextFrame& frame = *tip.MainFrame;
    const float s = manager_parts::InterfaceCameraSize();
    // The tip may grow to the distance between the two anchors; max keeps it from going negative
    // when they are crossed.
    const int most = std::max(0, static_cast<int>(tip.TopAnchor->localPosition().y - tip.BottomAnchor->localPosition().y));
    // The pictures are placed before the frame is fitted, so the height is measured with them in,
    // and again after it, because the fit changes the frame they must lie in.
    tip.PlacePicturesInside();
    tip_place::FitFrame(frame, tip_place::FittedHeight(frame, most), -370 * (s - 1));
    tip.PlacePicturesInside();
    if (auto body = tip.GetComponent<engine::BoxCollider>())
        if (auto box = tip_place::FrameBox(frame, *tip.transform())) {
            // The collider takes the frame's middle and size in the tip's own space: edges at left
            // 10 and right 310 give centre 160 and width 300.
            body->SetCenter({(box->left + box->right) / 2, (box->bottom + box->top) / 2, 0});
            body->SetSize({box->right - box->left, box->top - box->bottom, 1});
        }
    engine::Transform* space = tip.transform()->parent().get();
    if (!space) return;
    const auto screen = tip_place::ScreenIn(*space, tip.gameObject()->layer());
    const auto drawn = tip_place::FrameBox(frame, *space);
    if (!screen || !drawn) return;
    // The cell, the screen and the drawn frame are all brought into the parent's space, so the
    // shift can be added straight to the tip's local position.
    const engine::Vector3 cell = space->InverseTransformPoint(cellWorld);
    const auto placed = tip_place::Beside(*drawn, {cell.x, cell.y}, *screen, tip_place::CloseBoxes(*space, tip.gameObject()));
    const engine::Vector3 p = tip.transform()->localPosition();
    tip.transform()->SetLocalPosition({p.x + placed.shift.x, p.y + placed.shift.y, p.z});
}
}  // namespace

// Returns the shared hook by reference, so assigning to the result installs the function. It can
// be empty, and callers test it before the call.
std::function<int32_t()>& StorageWindow::ExtraSlots() {
    return StorageSeams::ExtraSlots;
}

std::function<bool(float, float, int32_t, int32_t)>& StorageWindow::BagDrop() {
    return StorageSeams::BagDrop;
}

void StorageWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OpenStorage", &StorageWindow::OpenStorage);
    table.Add("OnPositionChanged", &StorageWindow::OnPositionChanged);
    table.Add("OnSizeChanged", &StorageWindow::OnSizeChanged);
    table.Add("OnIconReady", &StorageWindow::OnIconReady);
    table.Add("OnCellTapped", &StorageWindow::OnCellTapped);
    table.Add("OnCellDragEnd", &StorageWindow::OnCellDragEnd);
    table.Add("TakeOut", &StorageWindow::TakeOut);
    table.Add("OpenExpand", &StorageWindow::OpenExpand);
    table.Add("ConfirmExpand", &StorageWindow::ConfirmExpand);
    table.Add("CancelExpand", &StorageWindow::CancelExpand);
    table.Add("Refresh", &StorageWindow::Refresh);
    table.Add("Close", &StorageWindow::Close);
    table.Add("PutAway", &StorageWindow::PutAway);
    table.Add("OnDetailPressed", &StorageWindow::OnDetailPressed);
    // The next two coroutines are started and stopped by name, so these strings must match those
    // in OpenStorage, PutAway and OpenExpand.
    table.Add("BuildRoutine", &StorageWindow::BuildRoutine);
    table.Add("ExpandPriceRoutine", &StorageWindow::ExpandPriceRoutine);
}

void StorageWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<StorageWindow>("StorageWindow")
        .Field("content", &StorageWindow::Content)
        .Field("slotPrefab", &StorageWindow::SlotPrefab)
        .Field("expandPrefab", &StorageWindow::ExpandPrefab)
        .Field("itemCellPrefab", &StorageWindow::ItemCellPrefab)
        .Field("slotRoot", &StorageWindow::SlotRoot)
        .Field("itemRoot", &StorageWindow::ItemRoot)
        .Field("storageArea", &StorageWindow::StorageArea)
        .Field("detail", &StorageWindow::Detail)
        .Field("detailLabel", &StorageWindow::DetailLabel)
        .Field("expandDialog", &StorageWindow::ExpandDialog)
        .Field("expandInput", &StorageWindow::ExpandInput)
        .Field("expandPrice", &StorageWindow::ExpandPrice)
        .Field("expandScrollBar", &StorageWindow::ExpandScrollBar)
        .Field("iconShader", &StorageWindow::IconShader)
        .Field("rebuild", &StorageWindow::Rebuild);
    // The item cells are a behaviour of their own, and their prefab needs the class registered
    // too.
    StorageItemCell::RegisterLayout();
}

// Slots run left to right, then down. Slot Columns + 1 has remainder 1 and quotient 1, so it
// stands one pitch right of and one pitch below the origin.
engine::Vector3 StorageWindow::SlotPlace(int32_t slot, float depth) {
    return {OriginX + Pitch * static_cast<float>(slot % Columns), OriginY - Pitch * static_cast<float>(slot / Columns), depth};
}

// Turns a drag distance into whole cells with its sign kept. Under the threshold it gives 0, at
// the threshold 1, and each further full pitch adds one: minus (DragThreshold + 1.5 pitches)
// floors to 1, plus 1, and returns -2.
int32_t StorageWindow::DragSteps(float distance) {
    const float d = std::fabs(distance);
    // Written as a negated comparison so that a NaN distance also gives 0.
    if (!(d >= DragThreshold)) return 0;
    const auto steps = static_cast<int32_t>(std::floor((d - DragThreshold) / Pitch)) + 1;
    return distance < 0 ? -steps : steps;
}

void StorageWindow::Awake() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // The grid opens, closes and hears positions with the storage bag beside it.
    if (Manager) Manager->SetCompanion(StorageBagId, engine::Ref<engine::GameObject>(gameObject()));
}

void StorageWindow::Start() {
    if (ExpandDialog) ExpandDialog->SetActive(false);
    // The grid scrolls up and down only, by its bar: a drag on a cell moves the goods.
    if (SlotRoot)
        if (auto scroll = SlotRoot->GetComponentInParent<UIScrollPanel>()) scroll->scale = {0, 1, 0};
    if (Detail) {
        // Bind comes after the anchors and parent objects are set, and the tip is hidden only once
        // it is bound.
        if (auto parts = ManagerParts::Of(Manager)) {
            Detail->BottomAnchor = parts->BottomAnchor;
            Detail->TopAnchor = parts->TopAnchor;
            Detail->RightAnchor = parts->RightAnchor;
        }
        Detail->OwnObject = engine::Ref<engine::GameObject>(Detail->gameObject());
        Detail->TipParentObject = engine::Ref<engine::GameObject>(gameObject());
        Detail->Bind();
        Detail->gameObject()->SetActive(false);
    }
    // AcceptDrop refuses goods until this is set. OpenStorage may have run before Start, so the
    // content follows open_ instead of simply being hidden.
    started_ = true;
    if (Content) Content->SetActive(open_);
}

// ---- Build

void StorageWindow::OpenStorage() {
    // Opening is the owner's road: the contents are to be shown.
    Rebuild = true;
    open_ = true;
    if (Content) Content->SetActive(true);
    // Stopping first keeps a second open from running two builds side by side.
    StopCoroutine("BuildRoutine");
    StartCoroutine("BuildRoutine");
}

// Slots come before goods, because RebuildItemCells checks each position against the slot table
// and writes its occupants there. The scroll bar is fitted last, when the cells exist.
engine::Coroutine StorageWindow::BuildRoutine() {
    co_await engine::WaitForSeconds{0.01f};
    ComputeSlots();
    RebuildSlotCells();
    co_await engine::WaitForSeconds{0.01f};
    if (Rebuild) RebuildItemCells();
    FitBarToGrid();
}

// Sets the grid's size and resets the whole table, so every occupant is lost here.
// RebuildItemCells and Renumber write the occupants back after it has run.
void StorageWindow::ComputeSlots() {
    const int32_t extra = ExtraSlots() ? ExtraSlots()() : 0;
    // The table has 1000 rows whatever the server says.
    SlotCount = std::clamp(extra, 0, TableRows - BaseCells) + BaseCells;
    for (auto& slot : SlotTable) slot = Slot{};
    // The last cell of the grid is the expand button and holds no goods, so it gets no free row.
    // An occupant of -1 marks a free slot.
    for (int32_t i = 0; i < SlotCount - 1 && i < TableRows; ++i) {
        const auto place = SlotPlace(i, 0);
        SlotTable[static_cast<size_t>(i)] = {-1, place.x, place.y};
    }
    FitAreaToGrid();
}

void StorageWindow::FitAreaToGrid() {
    if (!StorageArea) return;
    auto* area = StorageArea->transform();
    // The layout's own centre and size are kept from the first call, because this method
    // overwrites both; measuring the changed area again would lose the original lower edge.
    if (!areaKnown_) {
        areaKnown_ = true;
        areaCentre_ = area->localPosition();
        areaSize_ = area->localScale();
    }
    // Bought slots add rows below the layout's: drops and drags there count as inside.
    const int32_t rows = (std::max(SlotCount, 1) + Columns - 1) / Columns;
    const float top = areaCentre_.y + areaSize_.y / 2;
    // The top edge stays fixed and the bottom takes the lower of the layout's edge and the last
    // row's. With top 100 and bottom -300 the centre becomes -100 and the height 400.
    const float bottom = std::min(areaCentre_.y - areaSize_.y / 2, OriginY - Pitch * static_cast<float>(rows - 1) - Pitch / 2);
    area->SetLocalPosition({areaCentre_.x, (top + bottom) / 2, areaCentre_.z});
    area->SetLocalScale({areaSize_.x, top - bottom, areaSize_.z});
}

// Keeps the ordinary slot cells and adds what is lacking. The expand cell is always rebuilt, since
// its place becomes an ordinary slot when the grid grows: from 21 cells to 26, cell 20 is dropped,
// 20 to 24 are made ordinary and 25 is the new expand cell.
void StorageWindow::RebuildSlotCells() {
    if (!SlotRoot) return;
    if (!SlotCells.empty() && SlotCells.back()) engine::Object::Destroy(SlotCells.back().get());  // the old expand cell
    if (!SlotCells.empty()) SlotCells.pop_back();
    while (static_cast<int32_t>(SlotCells.size()) > SlotCount) {
        if (SlotCells.back()) engine::Object::Destroy(SlotCells.back().get());
        SlotCells.pop_back();
    }
    for (auto i = static_cast<int32_t>(SlotCells.size()); i < SlotCount; ++i) {
        const bool last = i == SlotCount - 1;
        const auto& prefab = last ? ExpandPrefab : SlotPrefab;
        if (!prefab) break;
        auto cell = templates::Place(prefab, SlotRoot->transform(), SlotPlace(i, -1), {102, 102, 1});
        if (!cell) break;
        cell->SetName(std::string(SlotNamePrefix) + std::to_string(i));
        cell->SetActive(true);
        SlotCells.push_back(cell);
    }
}

// Reuses a pooled cell before making a new one, passing over pooled references whose object is
// gone. The result can be empty, when the prefab, the root or the cell component is lacking. A
// pooled cell comes back inactive, and FillCell switches it on.
engine::Ref<StorageItemCell> StorageWindow::TakeCell() {
    while (!CellPool.empty()) {
        auto cell = CellPool.back();
        CellPool.pop_back();
        if (cell) return cell;
    }
    if (!ItemCellPrefab || !ItemRoot) return {};
    auto object = templates::Place(ItemCellPrefab, ItemRoot->transform(), {0, 0, -2}, {96, 96, 1});
    if (!object) return {};
    auto cell = object->GetComponent<StorageItemCell>();
    if (!cell) {
        // An object without the component is of no use as a cell, so it is destroyed rather than
        // left in the scene.
        engine::Object::Destroy(object.get());
        return {};
    }
    // Set once at creation; ReturnCell leaves both alone, so they hold through reuse.
    cell->Window = engine::Ref<StorageWindow>(this);
    cell->DragTarget = ItemRoot;
    return cell;
}

// Hides the cell and lets go of its material and record, but does not take it out of ItemCells.
// The caller must do that, or the same cell would be both listed and free to hand out.
void StorageWindow::ReturnCell(const engine::Ref<StorageItemCell>& cell) {
    if (!cell) return;
    cell->gameObject()->SetActive(false);
    if (cell->Icon) cell->Icon->SetMaterial(nullptr);
    cell->Record = nullptr;
    CellPool.push_back(cell);
}

// Gives the cached material for an icon key, or builds one when fetch is true. Cells with the same
// key share one material.
std::shared_ptr<engine::Material> StorageWindow::IconMaterial(const std::string& key, bool fetch) {
    auto found = MaterialCache.find(key);
    if (found != MaterialCache.end()) return found->second;
    if (!fetch || !GameGlobals::Images) return nullptr;
    auto texture = cached_icon::Texture(key, IconRequester);
    // Nothing is cached while the texture is lacking, so the next call asks again; OnIconReady is
    // the call that fills in such cells.
    if (!texture) return nullptr;
        auto material = cached_icon::MaterialOf(texture, IconShader);
    MaterialCache[key] = material;
    return material;
}

// Dresses a cell for one record and switches it on. The record must not be null, and the caller
// places the cell and sets the slot's occupant.
void StorageWindow::FillCell(StorageItemCell& cell, std::shared_ptr<InterStatRecord> record, size_t index) {
    auto session = pops::Session();
    const int32_t goodsId = record->GoodsId.Get();
    auto goods = session ? TemplateOf(*session, goodsId) : nullptr;
    cell.IconKey = goods ? ItemInfoPopup::IconKeyOf(*goods) : std::string();
    if (cell.Icon) cell.Icon->SetMaterial(cell.IconKey.empty() ? nullptr : IconMaterial(cell.IconKey, true));
    const int32_t count = record->StackCount.Get();
    if (cell.CountLabel) {
        // A single item shows no number; the label appears from 2 up.
        cell.CountLabel->gameObject()->SetActive(count >= 2);
        if (count >= 2) cell.CountLabel->SetText(std::to_string(count));
    }
    // Only the lowest bit counts: flags 5 give bound, flags 4 do not.
    cell.Bound = (record->Flags.Get() & 1) != 0;
    // The record is moved away here, so its count and flags must be read above this line.
    cell.Record = std::move(record);
    cell.Index = static_cast<int32_t>(index);
    cell.gameObject()->SetName(std::string(CellNamePrefix) + std::to_string(index));
    cell.gameObject()->SetActive(true);
}

int32_t StorageWindow::SlotOf(const StorageItemCell& cell) const { return cell.Record ? cell.Record->Position.Get() - FirstPosition : -1; }

// Rebuilds the goods from the player's records after ComputeSlots has cleared the occupants. The
// old cells go to the pool first, so without a player the grid is left empty.
void StorageWindow::RebuildItemCells() {
    for (auto& cell : ItemCells) ReturnCell(cell);
    ItemCells.clear();
    auto session = pops::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    std::vector<std::shared_ptr<InterStatRecord>> records;
    {
        // The records are only collected under the lock; cells and icons are made after it is
        // released, so the player's data is not held during the slow part.
        std::lock_guard lock(player->Monitor());
        for (const auto& [position, record] : player->BagItems)
            if (record && IsStorage(position)) records.push_back(record);
    }
    for (auto& record : records) {
        const int32_t slot = record->Position.Get() - FirstPosition;
        if (!ValidSlot(slot)) continue;  // beyond the grid the server gave us
        auto cell = TakeCell();
        if (!cell) break;
        // The index is the cell's place in ItemCells, so it is read before push_back and must
        // equal the occupant written below.
        const size_t index = ItemCells.size();
        FillCell(*cell, record, index);
        cell->transform()->SetLocalPosition(SlotPlace(slot, -2));
        SlotTable[static_cast<size_t>(slot)].occupant = static_cast<int32_t>(index);
        ItemCells.push_back(cell);
    }
    // Called last, when the returned cells have let go of their materials and the new ones hold
    // theirs.
    engine::Resources::UnloadUnusedAssets();
}

// Brings one position up to date: its old cell is removed, then a new one is made if the player
// still has goods there. The same path thus serves goods that arrived, changed or left. While the
// window is closed the event is dropped, as opening reads everything afresh.
void StorageWindow::OnPositionChanged(int32_t position) {
    if (!IsStorage(position) || !open_) return;
    for (size_t i = 0; i < ItemCells.size(); ++i) {
        auto& cell = ItemCells[i];
        if (!cell || !cell->Record || cell->Record->Position.Get() != position) continue;
        // The pool takes its own copy of the reference before erase removes this entry; the loop
        // must then stop, since the entries after it have shifted.
        ReturnCell(cell);
        ItemCells.erase(ItemCells.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    auto session = pops::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    std::shared_ptr<InterStatRecord> record;
    if (player) {
        std::lock_guard lock(player->Monitor());
        if (auto* found = player->BagItems.Find(position)) record = *found;
    }
    if (record && record->GoodsId.Get() > 0 && ValidSlot(position - FirstPosition)) {
        if (auto cell = TakeCell()) {
            FillCell(*cell, record, ItemCells.size());
            if (cell->CountLabel) cell->CountLabel->transform()->SetLocalPosition({0.35f, -0.35f, -2});
            ItemCells.push_back(cell);
        }
    }
    // The erase moved later cells down by one, so their indexes and the table's occupants no
    // longer agree until this runs.
    Renumber();
}

// Makes the indexes, names and occupants agree again. If the middle of three cells was removed and
// a new one added, the old third becomes 1 and the new one 2. Each cell is also put back on the
// slot its record names, which settles cells that a drag had moved ahead of the server.
void StorageWindow::Renumber() {
    ComputeSlots();
    for (size_t i = 0; i < ItemCells.size(); ++i) {
        auto& cell = ItemCells[i];
        if (!cell) continue;
        cell->Index = static_cast<int32_t>(i);
        cell->gameObject()->SetName(std::string(CellNamePrefix) + std::to_string(i));
        const int32_t slot = SlotOf(*cell);
        if (!ValidSlot(slot)) continue;
        SlotTable[static_cast<size_t>(slot)].occupant = static_cast<int32_t>(i);
        cell->transform()->SetLocalPosition(SlotPlace(slot, -4));
    }
}

void StorageWindow::OnSizeChanged() {
    ComputeSlots();
    RebuildSlotCells();
    FitBarToGrid();
}

void StorageWindow::FitBarToGrid() {
    if (SlotRoot)
        if (auto scroll = SlotRoot->GetComponentInParent<UIScrollPanel>()) scroll->UpdateScrollbars();
}

// The old cache entry goes first, or IconMaterial would return it instead of building from the new
// texture. The material is built at the first cell that uses the key and shared with the rest.
void StorageWindow::OnIconReady(std::string iconKey) {
    MaterialCache.erase(iconKey);
    std::shared_ptr<engine::Material> material;
    for (auto& cell : ItemCells) {
        if (!cell || cell->IconKey != iconKey || !cell->Icon) continue;
        if (!material) material = IconMaterial(iconKey, true);
        if (material) cell->Icon->SetMaterial(material);
    }
}

// ---- Drags and drops

bool StorageWindow::InsideArea(engine::Vector3 at) const {
    if (!StorageArea) return false;
    const auto centre = StorageArea->transform()->localPosition();
    const auto size = StorageArea->transform()->localScale();
    return std::fabs(at.x - centre.x) <= size.x / 2 && std::fabs(at.y - centre.y) <= size.y / 2;
}

// Answers goods dropped from the bag. They go to the first free slot, not to the one under the
// finger. True means only that the request was sent; the table is left alone until the position
// change arrives.
bool StorageWindow::AcceptDrop(float x, float y, int32_t goodsId, int32_t sourcePosition) {
    if (!started_ || !open_ || !StorageArea) return false;
    // The bag hands the point in this window's space; the area lives in the scroll content's.
    const auto world = transform()->TransformPoint({x, y, 0});
    const auto* areaSpace = StorageArea->transform()->parent().get();
    if (!InsideArea(areaSpace ? areaSpace->InverseTransformPoint(world) : world)) return false;
    if (sourcePosition < 0 || sourcePosition >= BagPositions || goodsId <= 0) return false;
    // The expand cell at the end is left out of the search.
    for (int32_t i = 0; i < SlotCount - 1 && i < TableRows; ++i) {
        if (SlotTable[static_cast<size_t>(i)].occupant != -1) continue;
        auto session = pops::Session();
        if (!session) return false;
        session->SendEquipmentPanelAction2(sourcePosition, FirstPosition + i);
        return true;
    }
    return false;
}

// The values are the cell's index, the horizontal and the vertical distance, and a fourth that is
// required but not read. The index may be out of date by the time of the release, so it is checked
// against the list first.
void StorageWindow::OnCellDragEnd(std::shared_ptr<std::vector<float>> values) {
    if (!values || values->size() < 4) return;
    const float indexValue = (*values)[0];
    // The negated test also turns away NaN, which must not reach the conversion to an index.
    if (!(indexValue >= 0) || indexValue >= static_cast<float>(ItemCells.size())) return;
    auto& cell = ItemCells[static_cast<size_t>(indexValue)];
    if (!cell || !cell->Record) return;
    const float dx = (*values)[1], dy = (*values)[2];
    const engine::Vector3 start = cell->DragStart;
    const int32_t from = SlotOf(*cell);
    auto session = pops::Session();
    const auto at = cell->transform()->localPosition();
    if (!InsideArea(at)) {
        // Let go over the bag: the bag decides; the cell goes back at once either way.
        // The bag reads the point in the space both windows hang in (the window's parent).
        const auto world = cell->transform()->position();
        const auto parent = transform()->parent();
        const auto point = parent ? parent->InverseTransformPoint(world) : world;
        if (BagDrop()) BagDrop()(point.x, point.y, cell->Record->GoodsId.Get(), cell->Record->Position.Get());
        cell->transform()->SetLocalPosition(start);
        return;
    }
    // Local y grows upward while slot numbers grow downward, hence the minus. One step right and
    // one down give 1 and -1, so the target is from + 1 + Columns.
    const int32_t target = from + DragSteps(dx) - Columns * DragSteps(dy);
    // A drag too short for a step gives target == from, which the cell itself occupies, so it
    // falls through to the slide back along with taken and invalid slots.
    if (ValidSlot(from) && ValidSlot(target) && SlotTable[static_cast<size_t>(target)].occupant == -1 && session) {
        cell->transform()->SetLocalPosition(SlotPlace(target, -4));
        session->SendEquipmentPanelAction2(cell->Record->Position.Get(), FirstPosition + target);
        // The table is changed before the server answers, so the next drop already sees the new
        // slot as taken and the old one as free.
        SlotTable[static_cast<size_t>(target)].occupant = cell->Index;
        SlotTable[static_cast<size_t>(from)].occupant = -1;
        return;
    }
    TweenEngine::MoveTo(engine::Ref<engine::GameObject>(cell->gameObject()),
                        TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), start, std::string(TweenKeys::DurationKey),
                                                SlideBackSeconds, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                std::string(TweenKeys::InLocalSpaceKey), true}));
}

// ---- Detail panel and take-out

void StorageWindow::OnCellTapped(engine::Ref<engine::GameObject> cellObject) {
    if (!cellObject) return;
    auto cell = cellObject->GetComponent<StorageItemCell>();
    if (!cell || !cell->Record) return;
    pops::PostLocalEvent(TouchedEvent, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
    DetailAway.Disarm();
    auto session = pops::Session();
    auto goods = session ? TemplateOf(*session, cell->Record->GoodsId.Get()) : nullptr;
    if (!goods || !Detail) return;
    const std::string text = session->BuildGoodsDescription(cell->Record.get(), *goods, nullptr, nullptr, false, false, false, 0, -1, 0);
    if (DetailLabel) DetailLabel->SetText(ItemInfoPopup::ConvertDescriptionMarkup(text));
    // The position and goods id are remembered together, so TakeOut can tell whether the goods
    // shown are still there.
    DetailPosition = cell->Record->Position.Get();
    DetailGoodsId = cell->Record->GoodsId.Get();
    const auto world = cell->transform()->position();
    DetailCellAt = world;
    // The parts stay hidden while the tip stands at a rough place near the cell; DetailRoutine
    // builds and settles it a moment later.
    Detail->SetPartsVisible(false);
    Detail->gameObject()->SetActive(true);
    Detail->transform()->SetPosition({world.x + 0.5f, world.y - 0.3f, world.z - 0.15f});
    StopCoroutine("DetailRoutine");
    StartCoroutine(DetailRoutine(cell->IconKey));
}

// The wait gives the label time to take the new text, whose line count the view is built from. The
// tip may be gone afterwards, so it is tested again. Without an icon the view is built with a null
// texture.
engine::Coroutine StorageWindow::DetailRoutine(std::string iconKey) {
    co_await engine::WaitForSeconds{0.05f};
    if (!Detail) co_return;
    std::shared_ptr<engine::Texture> texture;
    if (GameGlobals::Images && !iconKey.empty())
        texture = cached_icon::Texture(iconKey, DetailIconRequester);
    Detail->BuildLayeredView(DetailLabel ? DetailLabel->lineCount() : 0, texture, nullptr, nullptr);
    SettleDetail(*Detail, DetailCellAt);
}

// A press on the tip itself sets this mark, and Update then skips one closing.
void StorageWindow::OnDetailPressed() { DetailKeepOnce = true; }

// Sends the goods shown in the tip to the first free bag position. The check of the goods and the
// search run under one lock, so both see the same contents; the request goes out after it is
// released.
void StorageWindow::TakeOut() {
    auto session = pops::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player || !IsStorage(DetailPosition)) return;
    int32_t free = -1;
    {
        std::lock_guard lock(player->Monitor());
        // The goods may have moved since the tap: take out only what is still at its place.
        auto* shown = player->BagItems.Find(DetailPosition);
        if (!shown || !*shown || (*shown)->GoodsId.Get() != DetailGoodsId) {
            engine::Debug::Log("storage: the goods shown have moved; nothing taken out");
            return;
        }
        for (int32_t p = 0; p < BagPositions && free < 0; ++p) {
            auto* found = player->BagItems.Find(p);
            // Both a missing entry and a null record count as free: with 0 and 1 taken and 2 null,
            // the goods go to 2.
            if (!found || !*found) free = p;
        }
    }
    if (free < 0) {
        GameGlobals::ShowNotice(BagFullNotice);
        return;
    }
    session->SendEquipmentPanelAction2(DetailPosition, free);
}

// ---- Expand dialog, refresh and close

void StorageWindow::OpenExpand() {
    if (!ExpandDialog) return;
    if (ExpandScrollBar) ExpandScrollBar->SetValue(1);
    if (ExpandInput) ExpandInput->SetText(std::string(DefaultExpandCount));
    // The dialog must be active before the price routine starts, because the routine ends as soon
    // as it finds it hidden. The stop below keeps a reopened dialog to one routine.
    ExpandDialog->SetActive(true);
    StopCoroutine("ExpandPriceRoutine");
    StartCoroutine("ExpandPriceRoutine");
}

namespace {
// The number typed into the dialog; nothing when it is not a whole number.
std::optional<int64_t> TypedCount(const UIInput* input) {
    if (!input) return std::nullopt;
    const std::string& text = input->text();
    int64_t n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be used up: "12" gives 12, while "12a", " 12", "+5", an empty field and
    // a number too large for 64 bits give nothing. "-3" does parse, so callers check the range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}
}  // namespace

// Reads the field again every 0.1 s rather than waiting for an input event. Text that is not a
// number is priced as 0.
engine::Coroutine StorageWindow::ExpandPriceRoutine() {
    while (ExpandDialog && ExpandDialog->activeSelf()) {
        const auto n = TypedCount(ExpandInput.get());
        if (ExpandPrice) ExpandPrice->SetText(std::to_string(n.value_or(0) * PricePerSlot));
        co_await engine::WaitForSeconds{0.1f};
    }
}

void StorageWindow::ConfirmExpand() {
    GameGlobals::PlayClickSound();
    const auto n = TypedCount(ExpandInput.get());
    auto session = pops::Session();
    // Only a positive count the request can carry is sent; the server prices and judges it.
    if (n && *n >= 1 && *n <= INT32_MAX && static_cast<int32_t>(SlotCells.size()) < MaxSlotCells && session)
        session->SendEquipmentPanelOpen(static_cast<int32_t>(*n));
    if (ExpandDialog) ExpandDialog->SetActive(false);
}

void StorageWindow::CancelExpand() {
    GameGlobals::PlayClickSound();
    if (ExpandDialog) ExpandDialog->SetActive(false);
}

void StorageWindow::Refresh() {
    if (auto session = pops::Session()) session->SendEquipmentPanelQuery(1);
}

// Puts the grid away and then tells the manager; PutAway alone does the same clearing without that
// event.
void StorageWindow::Close() {
    PutAway();
    if (Manager) Manager->OnMessage(ClosedEvent);
}

void StorageWindow::PutAway() {
    open_ = false;
    Rebuild = false;
    // A build still waiting would otherwise make new cells after the old ones are destroyed.
    StopCoroutine("BuildRoutine");
    for (auto& cell : ItemCells)
        if (cell) engine::Object::Destroy(cell->gameObject());
    for (auto& cell : CellPool)
        if (cell) engine::Object::Destroy(cell->gameObject());
    // The lists are emptied along with the objects, so the next OpenStorage starts from nothing
    // and RebuildSlotCells has no old expand cell to drop.
    CellPool.clear();
    MaterialCache.clear();
    ItemCells.clear();
    for (auto& slot : SlotCells)
        if (slot) engine::Object::Destroy(slot.get());
    SlotCells.clear();
    if (Detail) Detail->gameObject()->SetActive(false);
    if (ExpandDialog) ExpandDialog->SetActive(false);
    if (Content) Content->SetActive(false);
}

// Closes the tip on a release elsewhere. DetailAway is asked only while the tip is showing, as the
// earlier tests cut the condition short. A press on the tip uses up DetailKeepOnce and leaves it
// open once.
void StorageWindow::Update() {
    if (!Detail || !Detail->gameObject()->activeSelf() || !DetailAway.Due(engine::Input::GetMouseButtonUp(0))) return;
    if (DetailKeepOnce) {
        DetailKeepOnce = false;
        return;
    }
    Detail->SetPartsVisible(false);
    Detail->gameObject()->SetActive(false);
    DetailAway.Disarm();
}

// ---- Item cell

void StorageItemCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &StorageItemCell::OnClick);
    table.Add("OnPress", &StorageItemCell::OnPress);
    table.Add("OnDrag", &StorageItemCell::OnDrag);
}

void StorageItemCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<StorageItemCell>("StorageItemCell")
        .Field("icon", &StorageItemCell::Icon)
        .Field("countLabel", &StorageItemCell::CountLabel);
}

// Dragged stays set after the release until the next press, so a click that follows a drag does
// not open the tip.
void StorageItemCell::OnClick() {
    if (Window && !Dragged) Window->OnCellTapped(engine::Ref<engine::GameObject>(gameObject()));
}

// A press notes where the cell stands, and the release reports how far it has moved since. A
// release without a drag is left to OnClick.
void StorageItemCell::OnPress(bool pressed) {
    if (pressed) {
        DragStart = transform()->localPosition();
        Dragged = false;
        return;
    }
    if (!Dragged || !Window) return;
    const auto at = transform()->localPosition();
    // The closing 0 makes up the four values that OnCellDragEnd requires.
    Window->OnCellDragEnd(std::make_shared<std::vector<float>>(
        std::vector<float>{static_cast<float>(Index), at.x - DragStart.x, at.y - DragStart.y, 0}));
}

void StorageItemCell::OnDrag(engine::Vector2 delta) {
    // Screen pixels to the item root's units.
    float unitsPerPixel = 1;
    if (auto root = GetComponentInParent<UIRoot>()) unitsPerPixel = root->pixelSizeAdjustment();
    const auto p = transform()->localPosition();
    // The cell follows the finger by adding each delta to its place: at 1.5 units per pixel, 10
    // pixels move it 15 units. Without a UIRoot above it, one pixel counts as one unit.
    transform()->SetLocalPosition({p.x + delta.x * unitsPerPixel, p.y + delta.y * unitsPerPixel, -4});
    Dragged = true;
}
