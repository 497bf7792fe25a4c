/*
 * Gathers goods from the bag into a scrolling grid, shows what they would bring and sends them off
 * on confirmation. ShowQuantityDialog remembers a stack in Asked, ConfirmQuantity turns the typed
 * number into a count, and AddItem makes or enlarges the entry. ShowTotals adds up the worth and
 * brings up the confirm button; Confirm sends the units, then resets the totals and the list.
 * Entries and EntryObjects run in parallel, the same index meaning the same cell, so they must be
 * changed together.
 */
#include "windows/trade/BagItemActionDialog.h"

#include <algorithm>

#include "core/loading/CachedIcon.h"
#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "ui/GoodsIcons.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/trade/CostActionPanel.h"
#include "windows/trade/TradeCommon.h"

namespace {

// Null without a manager, and also when OpenBag finds no bag, so callers test the result before
// selecting a slot.
BagCellOwner* OpenBagOf(const engine::Ref<MainUiManager>& manager) { return manager ? BagCellOwner::OpenBag(*manager) : nullptr; }

}  // namespace

void BagItemActionDialog::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ConfirmQuantity", &BagItemActionDialog::ConfirmQuantity);
    table.Add("CancelQuantity", &BagItemActionDialog::CancelQuantity);
    table.Add("AttachBagRecords", &BagItemActionDialog::AttachBagRecords);
    table.Add("ShowTotals", &BagItemActionDialog::ShowTotals);
    table.Add("HideTotals", &BagItemActionDialog::HideTotals);
    table.Add("Confirm", &BagItemActionDialog::Confirm);
    table.Add("OnClick", &BagItemActionDialog::OnClick);
}

void BagItemActionDialog::RegisterLayout() {
    // The quoted names are the keys a layout uses to fill these members. Renaming one here without
    // the layout leaves the member empty, and most uses below then skip their work silently.
    UILayoutRegistry::AddBehaviour<BagItemActionDialog>("BagItemActionDialog")
        .Field("slotPrefab", &BagItemActionDialog::SlotPrefab)
        .Field("slotParent", &BagItemActionDialog::SlotParent)
        .Field("entryPrefab", &BagItemActionDialog::EntryPrefab)
        .Field("entryParent", &BagItemActionDialog::EntryParent)
        .Field("quantityDialog", &BagItemActionDialog::QuantityDialog)
        .Field("quantityName", &BagItemActionDialog::QuantityName)
        .Field("quantityLabel", &BagItemActionDialog::QuantityLabel)
        .Field("totalsLabel", &BagItemActionDialog::TotalsLabel)
        .Field("confirmObject", &BagItemActionDialog::ConfirmObject)
        .Field("dropArea", &BagItemActionDialog::DropArea)
        .Field("iconShader", &BagItemActionDialog::IconShader);
}

// Fills rows from left to right and goes downwards, as y falls with each row. If Columns were 4,
// index 9 would land in column 1 of row 2, both counted from 0.
engine::Vector3 BagItemActionDialog::GridPlace(int index, float z) {
    return {OriginX + static_cast<float>(index % Columns) * Spacing, OriginY - static_cast<float>(index / Columns) * Spacing, z};
}

void BagItemActionDialog::Start() {
    // Found before BuildSlots runs, because each slot's drag relay is given this panel there.
    if (EntryParent) ScrollPanel = EntryParent->GetComponentInParent<UIScrollPanel>();
    // Its ten rows scroll up and down under the view, by drags on the slots and the goods.
    if (ScrollPanel) ScrollPanel->scale = {0, 1, 0};
    BuildSlots();
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // Goods may have been handed over before the first frame.
    if (QuantityDialog && !Asked) QuantityDialog->SetActive(false);
    if (ConfirmObject) ConfirmObject->SetActive(false);
    started_ = true;
}

void BagItemActionDialog::Awake() {
    // The object makes itself known to the manager already in Awake, as the companion of the
    // window KeeperWindowId. Without a UI root or manager only the name is set.
    gameObject()->SetName(std::string(ObjectName));
    if (auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>())
        manager->SetCompanion(KeeperWindowId, engine::Ref<engine::GameObject>(gameObject()));
}

// Slots are the empty places behind the goods. Slot i and entry i share GridPlace(i), slots at
// depth 0 and entries at -2, so changing the grid moves both.
void BagItemActionDialog::BuildSlots() {
    if (!SlotPrefab || !SlotParent) return;
    for (int i = 0; i < SlotCount; ++i) {
        auto slot = templates::Place(SlotPrefab, SlotParent->transform(), GridPlace(i, 0), {102, 102, 1});
        if (!slot) break;
        if (auto relay = slot->GetComponent<UIScrollPanelDragRelay>()) relay->draggablePanel = ScrollPanel;
    }
}

void BagItemActionDialog::ShowQuantityDialog(std::shared_ptr<InterStatRecord> record) {
    if (!record) return;
    // Asked carries the stack from here to ConfirmQuantity or CancelQuantity, which do not receive
    // it themselves. It also tells Start not to hide a dialog that was opened before the first
    // frame.
    Asked = record;
    auto goods = trade::TemplateOf(pops::Session().get(), record->GoodsId.Get());
    if (QuantityName) QuantityName->SetText(goods ? goods->Name.Get() : std::string());
    if (QuantityLabel) QuantityLabel->SetText(std::string(DefaultQuantity));
    if (QuantityDialog) QuantityDialog->SetActive(true);
}

void BagItemActionDialog::ConfirmQuantity() {
    if (!Asked) return;
    int64_t n = QuantityLabel ? trade::ParseWhole(QuantityLabel->text()) : 0;
    // Capped by the stack first and raised to 1 afterwards: with a stack of 20, a typed 50 gives
    // 20 and a typed 0 gives 1. A missing label also gives 1.
    n = std::min<int64_t>(n, Asked->StackCount.Get());
    if (n <= 0) n = 1;
    auto record = Asked;
    AddItem(record, static_cast<int32_t>(n));
    if (QuantityDialog) QuantityDialog->SetActive(false);
    if (QuantityName) QuantityName->SetText("");
    if (QuantityLabel) QuantityLabel->SetText("");
}

void BagItemActionDialog::CancelQuantity() {
    if (QuantityDialog) QuantityDialog->SetActive(false);
    if (QuantityName) QuantityName->SetText("");
    if (QuantityLabel) QuantityLabel->SetText("");
    // Nothing was added to the entries, so only the open bag, if there is one, is told the
    // position of the stack that was asked about.
    if (Asked)
        if (BagCellOwner* bag = OpenBagOf(Manager)) bag->SelectSlot(Asked->Position);
}

// A stack is known by its bag position, not by its goods id: two stacks of the same goods make two
// entries, while the same stack added twice makes one.
void BagItemActionDialog::AddItem(std::shared_ptr<InterStatRecord> record, int32_t count) {
    if (!record) return;
    for (auto& entry : Entries) {
        if (!entry || !entry->Record || entry->Record->Position.Get() != record->Position.Get()) continue;
        // The number on the label is taken as the present count, ahead of the stored one. With 3
        // shown, 4 added and a stack of 5, the entry ends at 5.
        const int64_t shown = entry->CountLabel ? trade::ParseWhole(entry->CountLabel->text()) : entry->Count;
        entry->Count = static_cast<int32_t>(std::min<int64_t>(shown + count, record->StackCount.Get()));
        entry->Record = record;
        entry->Refresh();
        return;
    }
    if (!EntryPrefab || !EntryParent) return;
    auto object = templates::Place(EntryPrefab, EntryParent->transform(), {0, 0, -2});
    auto cell = object ? object->GetComponent<CostActionEntryCell>() : engine::Ref<CostActionEntryCell>();
    if (!cell) return;
    // A new entry takes the count as given, with no cap by the stack here; ConfirmQuantity has
    // already capped its own.
    cell->Count = count;
    if (cell->CountLabel) cell->CountLabel->SetText(std::to_string(count));
    cell->Record = record;
    cell->Owner = Owner;
    if (cell->ScrollRelay) cell->ScrollRelay->draggablePanel = ScrollPanel;
    auto goods = trade::TemplateOf(pops::Session().get(), record->GoodsId.Get());
    // Goods without a template or a texture still get their entry; the cell's icon is just left as
    // it was.
    if (goods && cell->Icon) {
        if (auto texture = cached_icon::Texture(goods_icons::FileName(*goods), IconRequester)) {
                        auto material = cached_icon::MaterialOf(texture, IconShader);
            cell->Icon->SetMaterial(material);
        }
    }
    // Both lists grow together, and only after the cell was found, so their indexes stay equal.
    // LayoutEntries then moves the cell from its first place at 0, 0 to its grid place.
    EntryObjects.push_back(object);
    Entries.push_back(cell);
    LayoutEntries();
}

// Takes the entry at this bag position out of both lists and closes the gap. It does not destroy
// the cell's object, and Clear no longer reaches it afterwards. An unknown position only lays the
// grid out again.
void BagItemActionDialog::RemoveEntry(int32_t position) {
    for (size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i] && Entries[i]->Record && Entries[i]->Record->Position.Get() == position) {
            Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < EntryObjects.size()) EntryObjects.erase(EntryObjects.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    LayoutEntries();
}

void BagItemActionDialog::LayoutEntries() {
    for (size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i]) Entries[i]->transform()->SetLocalPosition(GridPlace(static_cast<int>(i), -2));
}

void BagItemActionDialog::AttachBagRecords(int32_t position) {
    auto player = pops::Player();
    if (!player) return;
    std::shared_ptr<InterStatRecord> record;
    {
        // The lock covers the look-up alone. The shared pointer is copied out, so the record stays
        // alive after the lock is released and the bag is called without holding it.
        std::lock_guard lock(player->Monitor());
        if (auto* found = player->BagItems.Find(position)) record = *found;
    }
    if (!record) return;
    for (auto& entry : Entries) {
        // A goods id of -1 marks an entry that still waits for its real record; entries with other
        // ids are left alone.
        if (!entry || !entry->Record || entry->Record->GoodsId.Get() != -1) continue;
        entry->Record = record;
        if (BagCellOwner* bag = OpenBagOf(Manager)) bag->SelectSlotWithCount(position, entry->Count);
    }
}

// A third of the price, rounded down, then scaled by what remains for goods whose id counts as an
// item. Price 100 with 50 of 200 remaining: 100 / 3 = 33, then 33 * 50 / 200 = 8.
int64_t BagItemActionDialog::UnitValue(const InterStatRecord& record, int32_t goodsId, int32_t price) {
    int64_t unit = price / 3;
    // Without a full scale the unscaled price holds.
    if (InterGoodsTemplate::IsItemId(goodsId) && record.Capacity.Get() > 0)
        unit = static_cast<int64_t>(price / 3) * record.Remaining.Get() / record.Capacity.Get();
    // Rounding down can reach 0, as for a price of 2, so a unit is worth at least 1.
    return unit <= 0 ? 1 : unit;
}

void BagItemActionDialog::ShowTotals() {
    if (Entries.empty()) GameGlobals::ShowNotice(EmptyNotice);
    int64_t normal = 0, bound = 0;
    auto session = pops::Session();
    for (auto& entry : Entries) {
        if (!entry || !entry->Record) continue;
        const int32_t id = entry->Record->GoodsId.Get();
        auto goods = trade::TemplateOf(session.get(), id);
        // Goods without a template count with price 0, which UnitValue raises to 1. The lowest bit
        // of Flags decides which of the two sums the entry joins, and the sums are kept apart up
        // to the text.
        const int64_t unit = UnitValue(*entry->Record, id, goods ? goods->Price.Get() : 0);
        ((entry->Record->Flags.Get() & 1) != 0 ? bound : normal) += unit * entry->Count;
    }
    std::string text;
    // A sum of 0 is left out and the separator is written only between two sums, so one kind of
    // goods alone gives one number with its suffix.
    if (normal > 0) text = std::to_string(normal) + std::string(NormalSuffix);
    if (bound > 0) text += (text.empty() ? std::string() : std::string(TotalSeparator)) + std::to_string(bound) + std::string(BoundSuffix);
    if ((normal > 0 || bound > 0) && TotalsLabel) TotalsLabel->SetText(text);
    if (ConfirmObject) ConfirmObject->SetActive(true);
}

// Returns the totals to the state before ShowTotals, with the label back at 0 and the confirm
// button hidden. Confirm uses it after sending.
void BagItemActionDialog::HideTotals() {
    if (TotalsLabel) TotalsLabel->SetText("0" + std::string(NormalSuffix));
    if (ConfirmObject) ConfirmObject->SetActive(false);
}

void BagItemActionDialog::Confirm() {
    GameGlobals::PlayClickSound();
    if (auto session = pops::Session())
        for (auto& entry : Entries) {
            if (!entry || !entry->Record) continue;
            // The stack may have shrunk since the entry was made, so the count is capped again.
            // The request carries no amount and is sent once per unit: a count of 5 on a stack
            // that now holds 3 sends three.
            const int32_t n = std::min(entry->Count, entry->Record->StackCount.Get());
            for (int32_t i = 0; i < n; ++i)
                session->SendEquipmentPanelTriple(CharacterId, entry->Record->Position.Get(), entry->Record->GoodsId.Get());
        }
    HideTotals();
    // Comes after the sending loop, which still reads the entries that this empties.
    Clear();
}

// The cells' references go first, then the objects they belong to are destroyed. It ends by
// telling the owner through AfterSale, so whoever calls Clear sets that off as well.
void BagItemActionDialog::Clear() {
    Entries.clear();
    for (auto& object : EntryObjects)
        if (object) engine::Object::Destroy(object.get());
    EntryObjects.clear();
    if (Owner) Owner->AfterSale();
}

void BagItemActionDialog::OnClick() {
    // The owner is passed to its own PostPanelEvent as the component concerned, not this dialog.
    if (Owner) Owner->PostPanelEvent(engine::Ref<engine::Component>(Owner.get()));
}
