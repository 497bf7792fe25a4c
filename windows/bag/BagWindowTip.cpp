// The bag's item tip and the comparison with worn goods: which slot a goods id is worn in, the marker
// of every cell, the tip's opening and closing and the description conversion.
#include <mutex>
#include <utility>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/DisplayOffsets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "windows/bag/BagGoods.h"
#include "windows/bag/BagWindow.h"
#include "windows/bag/EquipSpr.h"

namespace {

std::shared_ptr<GameSession> Session() { return GameGlobals::Session.Get(); }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

}  // namespace

int BagWindow::WornSlot(int goodsId, bool second) {
    const int k = goodsId / 10000;
    if (k == 5) return second ? -11 : -10;
    if (k == 6) return second ? -13 : -12;
    if (second) return 0;
    if ((k >= 2 && k <= 4) || (k >= 7 && k <= 12)) return -2 * k;
    if (k == 31) return -62;
    return 0;
}

std::shared_ptr<InterGoodsTemplate> BagWindow::FindEquippedTemplate(int goodsId, bool second,
                                                                   std::shared_ptr<InterStatRecord>& worn) const {
    worn = nullptr;
    if (!InterGoodsTemplate::IsItemId(goodsId) && !InterGoodsTemplate::IsIdFrom120001(goodsId)) return nullptr;
    const int slot = WornSlot(goodsId, second);
    if (slot == 0) return nullptr;
    auto session = Session();
    auto record = bag::RecordAt(session, slot);
    if (!record) return nullptr;
    worn = record;
    return bag::Template(session, record->GoodsId);
}

int BagWindow::FindEquippedGoodsId(int goodsId, bool second) const {
    const int slot = WornSlot(goodsId, second);
    if (slot == 0) return 0;
    auto record = bag::RecordAt(Session(), slot);
    return record ? record->GoodsId.Get() : 0;
}

int BagWindow::CompareWithEquipped(const InterStatRecord& record) const {
    const int id = record.GoodsId;
    const int s1 = WornSlot(id, false);
    if (s1 == 0) return 1;
    auto session = Session();
    auto first = bag::RecordAt(session, s1);
    if (!first) return 2;
    const int r = record.Rating;
    const int r1 = first->Rating;
    if (r > r1) return 1;
    const int s2 = WornSlot(id, true);
    if (s2 == 0) return r == r1 ? 2 : 0;
    auto second = bag::RecordAt(session, s2);
    if (!second) return 2;
    const int r2 = second->Rating;
    if (r > r2) return 1;
    if (r == r2) return r == r1 ? 2 : 0;
    return 0;
}

void BagWindow::ApplyMarker(EquipSpr& cell) const {
    if (!cell.Record) return;
    const int id = cell.Record->GoodsId;
    if (!InterGoodsTemplate::IsItemId(id) && !InterGoodsTemplate::IsIdFrom310001(id)) {
        cell.SetMarker(2);
        return;
    }
    if (InterGoodsTemplate::IsIdFrom120001(id) || InterGoodsTemplate::IsIdFrom130000(id) || InterGoodsTemplate::IsIdFrom150000(id)) {
        cell.SetMarker(2);
        return;
    }
    cell.SetMarker(CompareWithEquipped(*cell.Record));
}

std::string BagWindow::ConvertDescription(const std::string& text) {
    if (text.empty()) return text;
    // Three marks are dropped, two line marks become a line break, two spacing marks their spaces.
    static constexpr std::pair<std::string_view, std::string_view> Replacements[] = {
        {"[u]", ""}, {"[/u]", ""}, {"[sep]", ""}, {"\\n", "\n"}, {"<br>", "\n"}, {"[tab]", "  "}, {"&nbsp;", " "},
    };
    std::string out = text;
    for (const auto& [from, to] : Replacements) ReplaceAll(out, from, to);
    return DisplayOffsets::TextReplacements.Apply(std::move(out));
}

// ---- The tip

void BagWindow::SetUpItemTip() {}

void BagWindow::RefreshTipIcons(const std::string& fileName) { (void)fileName; }

void BagWindow::ShowItemTip(engine::GameObject* cellObject) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
    TipArmed = false;
    EquipSpr* cell = CellOf(cellObject);
    if (!cell || !cell->Record) return;
    auto session = Session();
    auto goods = bag::Template(session, cell->Record->GoodsId);
    if (!goods) return;
    Selection = {cell->Record, cell->Bound};
    SellTarget = engine::Ref<EquipSpr>(cell);
    if (Mode == 0) {
        if (SplitButton) SplitButton->SetActive(cell->Record->StackCount >= 2);
        LayOutTipColumn();
    }
    SplitTarget = engine::Ref<EquipSpr>(cell);
    if (SplitNameLabel) SplitNameLabel->SetText(goods->Name.Get());
}

void BagWindow::HideItemTip() {
    if (KeepTipOnce) {
        KeepTipOnce = false;
        return;
    }
    TipArmed = false;
}

void BagWindow::UpdateTip() {}
