// The bag's item tip and the comparison with worn goods: which slot a goods id is worn in, the marker
// of every cell, the tip's opening and closing and the description conversion.
#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "windows/widgets/BagGoods.h"
#include "windows/bag/BagWindow.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/ManagerParts.h"
#include "windows/widgets/TextFrame.h"
#include "windows/widgets/TipPlacement.h"

namespace {

using session_view::Session;

// The tip's close, under its main holder.
constexpr std::string_view CloseName = "Close";

}  // namespace

int BagWindow::WornSlot(int goodsId, bool second) { return bag::WornSlot(goodsId, second); }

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

std::string BagWindow::ConvertDescription(const std::string& text) { return bag::ConvertDescription(text); }

// ---- The tip

void BagWindow::SetUpItemTip() {
    if (!Tip) return;
    Tip->Manager = Manager;
    Tip->Bind();
    // The tip is hidden before its first frame, so that its own start has not found the holder's
    // panel yet when the first tip opens; the reveal needs it from the first opening on.
    if (!Tip->MainHolderPanel && Tip->MainHolder) Tip->MainHolderPanel = Tip->MainHolder->GetComponent<UIPanel>();
    // The close draws by a panel of its own, which the holder's fading does not reach (the tip takes
    // the action buttons' as it binds): it is hidden and revealed with the tip's parts, or it stands
    // alone (where the last tip stood, then where this one is laid out) until the tip shows.
    if (Tip->MainHolder)
        if (auto part = Tip->MainHolder->transform()->Find(CloseName))
            if (auto panel = part->gameObject()->GetComponent<UIPanel>())
                if (std::find(Tip->PartPanels.begin(), Tip->PartPanels.end(), panel) == Tip->PartPanels.end()) Tip->PartPanels.push_back(panel);
    // Escape puts the tip away before the bag: its close takes the key while it shows or fades in, and
    // is drawn over the bag's. Bound once the bag has opened, so that the bag keeps the frame's close of its own.
    if (Tip->MainHolder)
        if (auto close = Tip->MainHolder->transform()->Find(CloseName))
            if (!close->gameObject()->GetComponent<UIKeyBinding>())
                close->gameObject()->AddComponent<UIKeyBinding>()->keyCode = static_cast<int>(engine::KeyCode::Escape);
}

void BagWindow::ApplyFrameTexture(const InterStatRecord& record, UISprite* frame) const {
    if (!frame) return;
    const int flags = record.Flags;
    const bool bound = (flags & 1) != 0 || ((flags & 2) != 0 && !InterGoodsTemplate::IsEquipmentId(record.GoodsId));
    frame->SetSpriteName(std::string(bound ? BoundFrameSprite : NormalFrameSprite));
}

void BagWindow::ApplyTipQualityEffect(int goodsId, int part) {
    if (!Tip || part < 0 || part > 2) return;
    const std::string name = bag::QualityEffectName(bag::Quality(goodsId));
    Tip->EffectNames[static_cast<size_t>(part)] = name;
    Tip->EffectSwitches[static_cast<size_t>(part)] = !name.empty();
}

namespace {

engine::Ref<TextFrame> PartFrame(const AvatarPreview& tip, int part) {
    return part == 0 ? tip.MainFrame : part == 1 ? tip.FirstCompareFrame : tip.SecondCompareFrame;
}

}  // namespace

std::shared_ptr<engine::Texture> BagWindow::FillTipPart(int part, int goodsId) {
    if (!Tip) return nullptr;
    auto frame = PartFrame(*Tip, part);
    auto goods = bag::Template(Session(), goodsId);
    if (!frame || !goods) return nullptr;
    frame->StoredFileName = IconFile(*goods);
    frame->StoredGoodsId = goodsId;
    ApplyTipQualityEffect(goodsId, part);
    return cached_icon::Texture(frame->StoredFileName, bag::IconNoticeCode);
}

void BagWindow::RefreshTipIcons(const std::string& fileName) {
    if (!Tip) return;
    for (int part = 0; part < 3; ++part) {
        auto frame = PartFrame(*Tip, part);
        if (!frame || frame->StoredFileName.empty() || frame->StoredFileName != fileName) continue;
        auto goods = bag::Template(Session(), frame->StoredGoodsId);
        if (!goods) continue;
        frame->StoredFileName = IconFile(*goods);
        auto texture = cached_icon::Texture(frame->StoredFileName, bag::IconNoticeCode);
        if (!texture || !frame->Picture) continue;
        frame->Picture->SetMaterial(MakeMaterial(texture));
        frame->Picture->gameObject()->SetActive(true);
    }
}

void BagWindow::ShowItemTip(engine::GameObject* cellObject) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
    TipAway.Disarm();
    EquipSpr* cell = CellOf(cellObject);
    if (!cell || !cell->Record) return;
    auto session = Session();
    const std::shared_ptr<InterStatRecord> record = cell->Record;
    const int id = record->GoodsId;
    auto goods = bag::Template(session, id);
    if (!goods) return;
    std::shared_ptr<InterStatRecord> worn1;
    std::shared_ptr<InterStatRecord> worn2;
    auto first = FindEquippedTemplate(id, false, worn1);
    auto second = FindEquippedTemplate(id, true, worn2);
    const bool onlyFirst = first && !second;
    // A new tip is laid out hidden and revealed once it stands.
    if (Tip) Tip->SetPartsVisible(false);
    auto describe = [&](const InterStatRecord& item, const InterGoodsTemplate& kind, const InterStatRecord* other,
                        const InterGoodsTemplate* otherKind, bool flag) {
        return session ? ConvertDescription(session->BuildGoodsDescription(&item, kind, other, otherKind, flag, false, false, 0, -1, 0))
                       : std::string();
    };
    std::shared_ptr<engine::Texture> pictures[3];
    if (Tip && Tip->MainLabel) Tip->MainLabel->SetText(describe(*record, *goods, worn1.get(), first.get(), onlyFirst));
    pictures[0] = FillTipPart(0, id);
    if (KindSprite)
        KindSprite->SetSpriteName(std::string(InterGoodsTemplate::IsItemId(id) ? ItemKindSprite : OtherKindSprite));
    auto frameSprite = [&](int part) { return part < static_cast<int>(TipFrames.size()) ? TipFrames[static_cast<size_t>(part)].get() : nullptr; };
    ApplyFrameTexture(*record, frameSprite(0));
    // The worn goods beside it: what the first slot holds, and the second slot's below it; a second
    // slot alone fills the first panel.
    auto fillWorn = [&](int part, const std::shared_ptr<InterStatRecord>& worn, const std::shared_ptr<InterGoodsTemplate>& kind,
                        bool secondSlot) {
        if (!Tip) return;
        auto holder = part == 1 ? Tip->FirstCompareHolder : Tip->SecondCompareHolder;
        auto label = part == 1 ? Tip->FirstCompareLabel : Tip->SecondCompareLabel;
        if (label) label->SetText(std::string(WornPrefix) + describe(*worn, *kind, record.get(), goods.get(), true));
        if (holder) holder->SetActive(true);
        if (const int w = FindEquippedGoodsId(id, secondSlot); w != 0) pictures[part] = FillTipPart(part, w);
        ApplyFrameTexture(*worn, frameSprite(part));
    };
    auto hide = [](const engine::Ref<engine::GameObject>& holder) {
        if (holder) holder->SetActive(false);
    };
    if (first) {
        fillWorn(1, worn1, first, false);
        if (second)
            fillWorn(2, worn2, second, true);
        else if (Tip)
            hide(Tip->SecondCompareHolder);
    } else {
        if (Tip) hide(Tip->SecondCompareHolder);
        if (second)
            fillWorn(1, worn2, second, true);
        else if (Tip)
            hide(Tip->FirstCompareHolder);
    }
    if (Tip) {
        Tip->transform()->SetPosition(cell->transform()->position() + engine::Vector3{0.5f, -0.3f, -0.15f});
        Tip->gameObject()->SetActive(true);
    }
    Selection = {record, cell->Bound};
    SellTarget = engine::Ref<EquipSpr>(cell);
    if (Mode == 0) {
        if (SplitButton) SplitButton->SetActive(record->StackCount >= 2);
        if (SplitPicture && pictures[0]) SplitPicture->SetMaterial(MakeMaterial(pictures[0]));
        LayOutTipColumn();
    }
    SplitTarget = engine::Ref<EquipSpr>(cell);
    if (SplitNameLabel) SplitNameLabel->SetText(goods->Name.Get());
    if (Tip) StartCoroutine(StartTipLayout(pictures[0], pictures[1], pictures[2]));
}

namespace {

// The tip, laid out as tall as what it holds (its frames fitted, their pictures and quality frames
// inside them), beside the tapped cell, inside the screen and off the bag's close.
void SettleTip(BagWindow& bag) {
    const engine::Ref<AvatarPreview>& Tip = bag.Tip;
    const engine::Ref<EquipSpr>& SplitTarget = bag.SplitTarget;
    if (!Tip) return;
    auto shown = [](const engine::Ref<engine::GameObject>& holder) { return holder && holder->activeSelf(); };
    const bool first = shown(Tip->FirstCompareHolder);
    const bool both = first && shown(Tip->SecondCompareHolder);
    auto* space = Tip->transform()->parent().get();
    if (!space) return;
    const auto screen = tip_place::ScreenIn(*space, Tip->gameObject()->layer());
    if (!screen) return;
    const std::pair<engine::Ref<TextFrame>, bool> frames[] = {{Tip->MainFrame, true}, {Tip->FirstCompareFrame, first}, {Tip->SecondCompareFrame, both}};
    const auto closes = tip_place::CloseBoxes(*space, Tip->gameObject());
    const engine::Vector3 origin = Tip->transform()->localPosition();
    // The pair of the goods and the worn goods is as wide as the screen: where it cannot stand clear of
    // the bag's close as it is, it stands a little smaller.
    for (const float scale : tip_place::SmallerScales) {
        Tip->transform()->SetLocalPosition(origin);
        Tip->transform()->SetLocalScale({scale, scale, 1});
        std::optional<tip_place::Box> drawn;
        for (const auto& [frame, on] : frames) {
            if (!frame || !on) continue;
            if (auto box = tip_place::FrameBox(*frame, *space)) drawn = drawn ? drawn->Joined(*box) : *box;
        }
        if (!drawn) return;
        engine::Vector2 at{(drawn->left + drawn->right) / 2, (drawn->top + drawn->bottom) / 2};
        if (SplitTarget) {
            const engine::Vector3 cell = space->InverseTransformPoint(SplitTarget->transform()->position());
            at = {cell.x, cell.y};
        }
        const tip_place::Placement placed = tip_place::Beside(*drawn, at, *screen, closes);
        Tip->transform()->SetLocalPosition({origin.x + placed.shift.x, origin.y + placed.shift.y, origin.z});
        if (placed.clear) return;
    }
}

}  // namespace

engine::Coroutine BagWindow::StartTipLayout(std::shared_ptr<engine::Texture> main, std::shared_ptr<engine::Texture> first,
                                           std::shared_ptr<engine::Texture> second) {
    co_await engine::WaitForSeconds{TipLayoutDelay};
    if (!Tip) co_return;
    // Laid out at its own size; the settling below may make it smaller again.
    Tip->transform()->SetLocalScale({1, 1, 1});
    Tip->BuildLayeredView(Tip->MainLabel ? Tip->MainLabel->lineCount() : 0, main, first, second);
    SettleTip(*this);
}

void BagWindow::HideItemTip() {
    if (KeepTipOnce) {
        KeepTipOnce = false;
        return;
    }
    TipAway.Disarm();
    if (!Tip) return;
    Tip->SetPartsVisible(false);
    for (int part = 0; part < 3; ++part) {
        auto frame = PartFrame(*Tip, part);
        if (!frame) continue;
        if (frame->Picture) {
            frame->Picture->SetMaterial(nullptr);
            frame->Picture->gameObject()->SetActive(false);
        }
        frame->StoredFileName.clear();
        frame->StoredGoodsId = 0;
    }
    Tip->gameObject()->SetActive(false);
}

void BagWindow::UpdateTip() {
    if (!Tip || !Tip->gameObject()->activeSelf()) return;
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (TipAway.Due(released)) HideItemTip();
}
