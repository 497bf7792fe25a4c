// The bag's actions: the tip's buttons, the split, sell and purchase dialogs, the confirmations, the
// foot buttons, a cell dragged inside the grid or out of it, and goods dropped from another window.
// Every action ends in one request or one local event; the goods table changes only when the server
// answers.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/GameGlobals.h"
#include "platform/base/Hook.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "protocol/Value.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tween/TweenEngine.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/widgets/BagGoods.h"
#include "windows/bag/BagWindow.h"
#include "windows/bag/CooldownFill.h"
#include "windows/widgets/EquipSpr.h"

namespace {

using session_view::Session;

void Post(int32_t kind) { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData())); }

// Halves go to the even neighbour.
int Nearest(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// The price is a third of the goods' price by integer division, scaled for item ids by what
// remains of the record's capacity. A Price of 1000 gives 333, and with 40 of 100 remaining, 333 *
// 40 / 100 = 133.
int BagWindow::UnitPrice(const InterStatRecord& record, const InterGoodsTemplate& goods) {
    int64_t unit = goods.Price / 3;
    // A record without a scale divisor keeps the unscaled price.
    if (InterGoodsTemplate::IsItemId(record.GoodsId) && record.Capacity > 0)
        unit = unit * static_cast<int64_t>(record.Remaining.Get()) / record.Capacity;
    // The lower bound keeps goods with a Price of 0 to 2, or with nothing remaining, at a price of
    // 1. UpdateSellPrice therefore gets a positive total for a quantity of one or more.
    return static_cast<int>(std::clamp<int64_t>(unit, 1, INT32_MAX));
}

// Searches upwards and returns the lowest position without a record, or -1 when all are held. The
// end is exclusive: FreePosition(0, 49) tries 0 to 48.
int BagWindow::FreePosition(int first, int end) const {
    auto session = Session();
    for (int p = first; p < end; ++p)
        if (!bag::HoldsPosition(session, p)) return p;
    return -1;
}

// The confirmations switch the cells' colliders off while they are open and on again as they
// close, in step with Modal. A new way out of a confirmation has to restore both, or the grid
// stays dead to input.
void BagWindow::SetCollidersEnabled(bool on) {
    for (auto& cell : LiveCells)
        if (cell)
            if (auto box = cell->gameObject()->GetComponent<engine::Collider>()) box->SetEnabled(on);
}

// ---- Tip buttons

void BagWindow::OnUseClicked() {
    auto record = Selection.Record;
    if (!record) return;
    // The next HideItemTip uses up this flag and returns early, so the tip of a stack survives one
    // hide. For a single piece the tip may close at once.
    if (record->StackCount > 1) KeepTipOnce = true;
    if (auto session = Session()) session->SendUseRequest(record->Position, record->GoodsId);
}

// The record is held in PendingDiscard, apart from Selection, because EndDrag also opens this
// dialog for a dragged cell that need not be the one the tip shows.
void BagWindow::OpenDiscardConfirmFor(const std::shared_ptr<InterStatRecord>& record) {
    PendingDiscard = record;
    if (DiscardConfirm) DiscardConfirm->SetActive(true);
    SetCollidersEnabled(false);
    Modal = true;
}

void BagWindow::OnDiscardClicked() {
    if (Selection.Bound) {
        GameGlobals::ShowNotice(BoundNotice);
        return;
    }
    if (Selection.Record) OpenDiscardConfirmFor(Selection.Record);
}

void BagWindow::OnDiscardConfirmed() {
    // The request has to go out before CloseDiscardConfirm, which clears PendingDiscard.
    if (PendingDiscard)
        if (auto session = Session()) session->SendEquipmentPanelAction3(PendingDiscard->Position, PendingDiscard->GoodsId);
    CloseDiscardConfirm();
}

void BagWindow::CloseDiscardConfirm() {
    if (DiscardConfirm) DiscardConfirm->SetActive(false);
    SetCollidersEnabled(true);
    Modal = false;
    PendingDiscard = nullptr;
}

void BagWindow::OpenActionConfirm() {
    if (ActionConfirm) ActionConfirm->SetActive(true);
    SetCollidersEnabled(false);
    Modal = true;
}

void BagWindow::OnActionConfirmed() {
    // Unlike the discard dialog, this one keeps no record of its own: the request names whatever
    // Selection holds at the moment of confirming.
    if (Selection.Record)
        if (auto session = Session()) session->SendEquipmentPanelAction(Selection.Record->Position, Selection.Record->GoodsId);
    CloseActionConfirm();
}

void BagWindow::CloseActionConfirm() {
    if (ActionConfirm) ActionConfirm->SetActive(false);
    SetCollidersEnabled(true);
    Modal = false;
}

void BagWindow::OnLinkClicked() {
    if (!Selection.Record || !Manager) return;
    auto goods = bag::Template(Session(), Selection.Record->GoodsId);
    if (!goods) return;
    // The text is marker, position, separator, name, marker. For goods at position 12 the number
    // between the first marker and the separator is "12".
    const std::string link = std::string(LinkMarker) + std::to_string(Selection.Record->Position) + std::string(LinkSeparator) +
                             goods->Name.Get() + std::string(LinkMarker);
    Manager->OnMessage(0x0C03, EnvelopeData(Value::Text(link)));
}

void BagWindow::OnMoveToStorageClicked() {
    if (!Selection.Record) return;
    auto player = bag::Player();
    // Storage positions start at 1000. Without a player record only the basic 48 are searched,
    // 1000 to 1047; extra slots extend the range from 1048 on.
    const int p = FreePosition(1000, 1048 + (player ? bag::ExtraStorageSlots(*player) : 0));
    if (p < 0) {
        GameGlobals::ShowNotice(StorageFullNotice);
        return;
    }
    if (auto session = Session()) session->SendEquipmentPanelAction2(Selection.Record->Position, p);
}

void BagWindow::OnMoveToBagClicked() {
    if (!Selection.Record) return;
    const int p = FreePosition(0, 49);
    if (p < 0) {
        GameGlobals::ShowNotice(BagFullNotice);
        return;
    }
    if (auto session = Session()) session->SendEquipmentPanelAction2(Selection.Record->Position, p);
}

// ---- Split

void BagWindow::OnSplitClicked() {
    if (!SplitTarget || !SplitTarget->Record) return;
    const int count = SplitTarget->Record->StackCount;
    // Too small a stack for the dialog: the server gets the split of one at once (a single one too).
    if (count < 3) {
        if (auto session = Session()) session->SendEquipmentPanelPair(SplitTarget->Record->Position, 1);
        return;
    }
    // UpdateDialogs reads the quantity back from the slider as value * (count - 1), rounded.
    // Starting at 1 / count still yields one: for a stack of 3, 0.33 * 2 = 0.67 rounds to 1.
    if (SplitSlider) SplitSlider->SetValue(1.0f / static_cast<float>(count));
    SplitQuantity = 1;
    if (SplitQuantityLabel) SplitQuantityLabel->SetText("1");
    if (SplitDialog) SplitDialog->SetActive(true);
}

void BagWindow::SplitMore() {
    if (!SplitTarget || !SplitTarget->Record) return;
    const int count = SplitTarget->Record->StackCount;
    // A split has to leave at least one piece behind, so a stack of 5 stops at 4.
    if (count < 3 || SplitQuantity + 1 >= count) return;
    ++SplitQuantity;
    // Moving the slider is what makes the step last, since UpdateDialogs recomputes the quantity
    // from it. The divisor must match the one used there: in a stack of 5, 3 / 4 read back as 0.75
    // * 4 is 3 again.
    if (SplitSlider) SplitSlider->SetValue(static_cast<float>(SplitQuantity) / static_cast<float>(count - 1));
}

void BagWindow::SplitLess() {
    if (!SplitTarget || !SplitTarget->Record || SplitQuantity <= 1) return;
    const int count = SplitTarget->Record->StackCount;
    --SplitQuantity;
    // The test on count avoids a division by zero if the stack has shrunk to a single piece while
    // the dialog was open.
    if (SplitSlider && count > 1) SplitSlider->SetValue(static_cast<float>(SplitQuantity) / static_cast<float>(count - 1));
}

void BagWindow::OnSplitConfirmed() {
    // CloseSplit sets the quantity to 0, so a second confirmation after closing sends nothing. For
    // the same reason the request comes before the close.
    if (SplitTarget && SplitTarget->Record && SplitQuantity > 0)
        if (auto session = Session()) session->SendEquipmentPanelPair(SplitTarget->Record->Position, SplitQuantity);
    CloseSplit();
}

void BagWindow::CloseSplit() {
    if (SplitDialog) SplitDialog->SetActive(false);
    if (SplitSlider) SplitSlider->SetValue(0);
    if (SplitPicture) SplitPicture->SetMaterial(nullptr);
    SplitQuantity = 0;
}

// ---- Sell (mode 1)

void BagWindow::OpenSell() {
    if (!SellTarget || !SellTarget->Record) return;
    // The minimum of 1 keeps the division below defined for a record whose stack count is 0.
    const int count = std::max(1, SellTarget->Record->StackCount.Get());
    if (SellSlider) SellSlider->SetValue(1.0f / static_cast<float>(count));
    SellQuantity = 1;
    if (SellDialog) SellDialog->SetActive(true);
}

void BagWindow::SellMore() {
    if (!SellTarget || !SellTarget->Record) return;
    const int count = SellTarget->Record->StackCount;
    // A sale may take the whole stack, unlike a split, so the limit is count and the slider's
    // divisor is count as well: 3 of 4 puts it at 0.75.
    if (SellQuantity >= count || count <= 0) return;
    ++SellQuantity;
    if (SellSlider) SellSlider->SetValue(static_cast<float>(SellQuantity) / static_cast<float>(count));
}

void BagWindow::SellLess() {
    if (!SellTarget || !SellTarget->Record || SellQuantity <= 1) return;
    const int count = SellTarget->Record->StackCount;
    --SellQuantity;
    if (SellSlider && count > 0) SellSlider->SetValue(static_cast<float>(SellQuantity) / static_cast<float>(count));
}

void BagWindow::OnSellConfirmed() {
    // The request carries no quantity, so one is sent for each piece: a quantity of 3 sends three
    // identical requests.
    if (SellTarget && SellTarget->Record)
        if (auto session = Session())
            for (int i = 0; i < SellQuantity; ++i)
                session->SendEquipmentPanelTriple(ShopId, SellTarget->Record->Position, SellTarget->Record->GoodsId);
    CloseSell();
}

void BagWindow::CloseSell() {
    if (SellDialog) SellDialog->SetActive(false);
    if (SellSlider) SellSlider->SetValue(0);
    SellQuantity = 0;
}

// SellTarget and its record must be set before the call; UpdateDialogs checks both.
void BagWindow::UpdateSellPrice() {
    // Cleared first, so that a missing template leaves the price blank and not the amount of the
    // goods shown before.
    if (SellPriceLabel) SellPriceLabel->SetText("");
    auto goods = bag::Template(Session(), SellTarget->Record->GoodsId);
    if (!goods) return;
    // The product is taken in 64 bits, because a unit price near the int limit times a stack would
    // overflow an int.
    const int64_t total = static_cast<int64_t>(UnitPrice(*SellTarget->Record, *goods)) * SellQuantity;
    const bool bound = (SellTarget->Record->Flags & 1) != 0;
    if (total <= 0) return;
    if (SellPriceLabel) SellPriceLabel->SetText(std::to_string(total));
    if (BoundBalanceIcon) BoundBalanceIcon->SetActive(bound);
}

// ---- Foot buttons

void BagWindow::OnContainerClicked() {
    if (Modal) return;
    // The query's code differs from the window's mode: mode 2 asks with 1, mode 3 with 3, and any
    // other mode with 2.
    const int code = Mode == 2 ? 1 : Mode == 3 ? 3 : 2;
    if (auto session = Session()) session->SendEquipmentPanelQuery(code);
    if (ContainerCooldown) ContainerCooldown->Begin();
}

void BagWindow::OpenPurchase() {
    if (PurchaseInput) PurchaseInput->SetText(std::string(PurchaseDefaultText));
    PurchaseTimer = 0;
    if (PurchasePanel) PurchasePanel->SetActive(true);
}

void BagWindow::OnPurchaseConfirmed() {
    // At the maximum number of places nothing is sent, but the panel closes all the same.
    if (static_cast<int>(Backgrounds.size()) < MaxBackgroundPlaces)
        if (auto session = Session()) session->SendEquipmentPanelOpen(PurchaseAmount);
    ClosePurchase();
}

void BagWindow::ClosePurchase() {
    if (PurchasePanel) PurchasePanel->SetActive(false);
    GameGlobals::PlayClickSound();
}

void BagWindow::OnCommandClicked(int which) {
    if (which < 0 || which >= static_cast<int>(CommandTexts.size())) return;
    if (auto session = Session()) session->SendEquipmentPanelText(CommandArgument, CommandTexts[static_cast<size_t>(which)]);
}

void BagWindow::OnSelectClicked() {
    if (auto session = Session()) session->SendEquipmentPanelSelect(0);
}

void BagWindow::OnQueryClicked() {
    if (auto session = Session()) session->SendEquipmentPanelQuery2();
}

void BagWindow::PostEvent1702() { Post(0x1702); }
void BagWindow::PostEvent1101() { Post(0x1101); }
// Goes straight to the manager and does nothing without one, while the two events above go through
// GameGlobals::SendToUi.
void BagWindow::PostEvent0400() {
    if (Manager) Manager->OnMessage(0x0400);
}
void BagWindow::PlayClick() { GameGlobals::PlayClickSound(); }

// ---- Per frame

void BagWindow::UpdateDialogs() {
    // While a dialog is open its slider holds the real state: the quantity is derived from it
    // again on each call, whether a drag or the more and less buttons moved it.
    if (SplitDialog && SplitDialog->activeSelf() && SplitTarget && SplitTarget->Record) {
        const int count = SplitTarget->Record->StackCount;
        const float slider = SplitSlider ? SplitSlider->value() : 0;
        // With a stack of 10 and the slider at 0.7, 0.7 * 9 = 6.3 gives 6. The inner max keeps the
        // upper bound from falling below 1 when the stack shrinks to one or none, since std::clamp
        // is undefined for crossed bounds.
        SplitQuantity = std::clamp(Nearest(slider * static_cast<float>(count - 1)), 1, std::max(1, count - 1));
        if (SplitQuantityLabel) SplitQuantityLabel->SetText(std::to_string(SplitQuantity));
    }
    if (SellDialog && SellDialog->activeSelf() && SellTarget && SellTarget->Record) {
        const int count = SellTarget->Record->StackCount;
        const float slider = SellSlider ? SellSlider->value() : 0;
        // Here the slider spans the whole stack: 0.5 of 8 is 4. At its zero end one piece is still
        // sold.
        SellQuantity = std::max(1, Nearest(static_cast<float>(count) * slider));
        if (SellQuantityLabel) SellQuantityLabel->SetText(std::to_string(SellQuantity));
        UpdateSellPrice();
    }
    if (PurchasePanel && PurchasePanel->activeSelf()) {
        PurchaseTimer += engine::Time::deltaTime();
        // The typed text is parsed about ten times a second, not on each frame.
        if (PurchaseTimer >= 0.1f) {
            PurchaseTimer = 0;
            const std::string& text = PurchaseInput ? PurchaseInput->text() : std::string();
            int amount = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
            // The whole text must be a number that fits an int and is not negative. Empty text,
            // "12a", "-3" and an overflowing number all count as 0.
            if (error != std::errc() || end != text.data() + text.size() || amount < 0) amount = 0;
            PurchaseAmount = amount;
            if (PurchaseCostLabel) PurchaseCostLabel->SetText(std::to_string(static_cast<int64_t>(amount) * PlaceCost));
        }
    }
}

// ---- Dragging

void BagWindow::SlideBack(EquipSpr& cell, engine::Vector3 to) {
    // The tween runs in local space, so the target must be in the coordinates of the cell's
    // parent, as EndDrag's back position is.
    TweenEngine::MoveTo(engine::Ref<engine::GameObject>(cell.gameObject()),
                        TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), 0.2f,
                                                 std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                 std::string(TweenKeys::InLocalSpaceKey), true}));
}

// The first value of drop is the cell's index in LiveCells, the next two are how far it was
// dragged in x and y; the fourth is not read.
void BagWindow::EndDrag(std::array<float, 4> drop) {
    const int index = static_cast<int>(drop[0]);
    if (index < 0 || index >= static_cast<int>(LiveCells.size()) || !LiveCells[static_cast<size_t>(index)]) return;
    EquipSpr& cell = *LiveCells[static_cast<size_t>(index)];
    if (!cell.Record) return;
    const float dx = drop[1];
    const float dy = drop[2];
    const engine::Vector3 p = cell.transform()->localPosition() + engine::Vector3{0, 0, -1};
    // The cell already stands where it was dropped, so taking the drag distance off again gives
    // the place it came from.
    const engine::Vector3 back = p - engine::Vector3{dx, dy, 0};
    const float gridY = GridParent ? GridParent->transform()->localPosition().y : 0;
    const engine::Vector3 left = LeftMarker ? LeftMarker->localPosition() : engine::Vector3{};
    const engine::Vector3 right = RightMarker ? RightMarker->localPosition() : engine::Vector3{};
    // The left marker gives the top left corner and the right marker the bottom right one. Their
    // heights are brought into the grid's coordinates by subtracting the grid's own y.
    const bool inside = left.x <= p.x && p.x <= right.x && right.y - gridY <= p.y && p.y <= left.y - gridY;
    if (inside) {
        const float half = CellWidth / 2;
        auto step = [&](float d) {
            const float a = std::fabs(d);
            // Counts cells crossed, changing at the half cell. With a CellWidth of 80, a distance
            // of 39 gives 0, 40 to 119 gives 1, and 120 gives 2.
            return a < half ? 0 : static_cast<int>((a - half) / CellWidth) + 1;
        };
        const int h = dx < 0 ? -step(dx) : step(dx);
        // Local y grows upwards while rows count downwards, so an upward drag lowers the row.
        const int v = dy >= 0 ? -step(dy) : step(dy);
        int n = -1;
        for (int i = 0; i < Capacity && i < SlotRows; ++i)
            if (static_cast<int>(SlotTable[static_cast<size_t>(i)][0]) == index) {
                n = i;
                break;
            }
        // One column right and two rows down from slot n is n + 1 + 2 * Columns. Adding
        // PositionBase then turns the slot into the container's position.
        const int target = n + h + Columns * v;
        const int position = PositionBase + target;
        // Only a free place of this container is a drop target (the storage grid has one place more
        // than the storage has positions).
        const bool inRange = Mode == 2   ? InterGoodsTemplate::IsStoragePosition(position, Capacity - 49)
                             : Mode == 3 ? position >= 2000 && position <= 2359
                                         : InterGoodsTemplate::IsBagPosition(position);
        // The order matters: target is checked against its bounds before it indexes SlotTable. A
        // nonzero Filter refuses every move inside the grid.
        const bool refused = Filter != 0 || n < 0 || target < 0 || target >= Capacity || !inRange ||
                             SlotTable[static_cast<size_t>(target)][0] != -1;
        if (refused) {
            SlideBack(cell, back);
            return;
        }
        const auto& row = SlotTable[static_cast<size_t>(target)];
        cell.transform()->SetLocalPosition({row[1], row[2], -4});
        if (auto session = Session()) session->SendEquipmentPanelAction2(cell.Record->Position, position);
        // The table is changed at once, without waiting for the answer, so the next drag already
        // finds the target taken and the old slot free.
        SlotTable[static_cast<size_t>(target)][0] = static_cast<float>(index);
        SlotTable[static_cast<size_t>(n)][0] = -1;
        return;
    }
    // Selling to a shop: goods dragged out are offered to the trading panel's sell dialog.
    if (Mode == 1 && SaleDrop() && SaleDrop()(ShopId, cell.transform()->position(), cell.Record)) {
        // The goods were only offered for sale, so the cell returns to its place.
        cell.transform()->SetLocalPosition(back);
        return;
    }
    bool taken = false;
    if (InterGoodsTemplate::IsEquipmentId(cell.Record->GoodsId) && ShortcutBar) {
        const engine::Vector3 at = cell.transform()->position();
        // A true result ends the drop here; with false it goes on to the discard question below.
        taken = ShortcutBar->CastSkillAt(at.x, at.y, at.z, cell.Record->GoodsId, ShopGoodsEntryKind, cell.Record->Position);
    }
    if (!taken) {
        // The bound bit is read from the dragged record, as Selection.Bound belongs to the cell
        // whose tip was last opened.
        if ((cell.Record->Flags & 1) != 0)
            GameGlobals::ShowNotice(BoundNotice);
        else
            OpenDiscardConfirmFor(cell.Record);
    }
    // The cell goes back even when the discard dialog has opened, because the goods stay in the
    // bag unless that is confirmed.
    cell.transform()->SetLocalPosition(back);
}

void BagWindow::ScrollTo(float x, float y, int goodsId, int position) {
    (void)goodsId;
    if (!BagArea) return;
    const engine::Vector3 size = BagArea->transform()->localScale();
    const engine::Vector3 centre = transform()->localPosition();
    // BagArea's local scale serves as width and height around the window's centre: 400 wide around
    // 0 accepts x strictly between -200 and 200.
    const bool inside = x > centre.x - size.x / 2 && x < centre.x + size.x / 2 && y > centre.y - size.y / 2 && y < centre.y + size.y / 2;
    if (!inside) return;
    // Only the grid's own places take goods: a full bag says so and sends nothing.
    int place = -1;
    // The goods go to the first empty slot, marked by -1, and not to the one under the drop point.
    for (int i = 0; i < Capacity && i < SlotRows; ++i)
        if (SlotTable[static_cast<size_t>(i)][0] == -1) {
            place = i;
            break;
        }
    if (place < 0) {
        GameGlobals::ShowNotice(BagFullNotice);
        return;
    }
    if (auto session = Session()) session->SendEquipmentPanelAction2(position, PositionBase + place);
}
