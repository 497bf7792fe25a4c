// The item view of the item preview window: the worn goods in fixed slots, the bag goods of one id
// range in a scrolling list, the six totals and the detail pop-up with its use and command requests.
// The player's records are copied out under the player's lock before any goods definition is read, so
// the two locks are never held together.
#include <algorithm>

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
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
#include "windows/widgets/BagGoods.h"
#include "windows/party/ItemPreviewWindow.h"
#include "windows/party/PartyCommon.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/IconCell.h"

namespace {

// Two paths fill the view: a full rebuild, and a refresh of one position that redraws either its
// slot or the whole list. Both note what is on screen in shownRecords and, by bag position, in
// iconWidgets, while the list also keeps its clones in entryObjects and entryOrder. Late icons,
// the detail pop-up and bag changes look items up there, so these containers must change together.
// The totals are worked out apart from the display, from the player's goods records and flagParts.
// Opening the detail sets selectedRecord, which the two requests read.
bool IsListed(const InterStatRecord& record) {
    const int32_t position = record.Position;
    return position >= 0 && position <= 99 && InterGoodsTemplate::IsIdFrom150000(record.GoodsId);
}

// TotalPositions holds the eight slot positions plus -36, -32 and -30, so goods at those three add
// to the totals although no slot shows them.
bool CountsInTotals(int32_t position) {
    const auto& p = ItemPreviewWindow::TotalPositions;
    return std::find(p.begin(), p.end(), position) != p.end();
}

std::shared_ptr<InterGoodsTemplate> TemplateOf(const InterStatRecord& record) {
    return bag::Template(party::Session(), record.GoodsId);
}

void SetScrolling(const engine::Ref<engine::GameObject>& list, bool on) {
    if (!list) return;
    if (auto panel = list->GetComponent<UIScrollPanel>()) panel->SetEnabled(on);
}

}  // namespace

// Each call makes a fresh material, so changing one icon's texture cannot alter another icon.
std::shared_ptr<engine::Material> ItemPreviewWindow::MakeMaterial(const std::shared_ptr<engine::Texture>& texture) const {
    auto material = std::make_shared<engine::Material>(std::string_view(iconShader));
    material->SetMainTexture(texture);
    return material;
}

// Without goods, name stays untouched. Otherwise it is filled before the image cache is tested, so
// a caller can learn which file it waits for even when the result is null.
std::shared_ptr<engine::Texture> ItemPreviewWindow::IconTexture(const InterGoodsTemplate* goods, int32_t notice, std::string* name) const {
    if (!goods) return nullptr;
    const std::string file = goods_icons::FileName(*goods);
    if (name) *name = file;
    if (!GameGlobals::Images) return nullptr;
    return cached_icon::Texture(file, notice);
}

// slots runs parallel to SlotPositions: position -44 has index 2 and gives slots[2]. The second
// bound covers a layout with fewer slots. Null means the position has no slot, which callers use
// to tell worn goods from bag goods.
IconCell* ItemPreviewWindow::SlotFor(int32_t position) const {
    for (size_t i = 0; i < SlotPositions.size() && i < slots.size(); ++i)
        if (SlotPositions[i] == position) return slots[i].get();
    return nullptr;
}

void ItemPreviewWindow::FillSlot(IconCell& slot, const std::shared_ptr<InterStatRecord>& record) {
    const int32_t position = record->Position;
    slot.ItemId = position;
    const auto goods = TemplateOf(*record);
    if (slot.Icon) {
        // Without a texture the material is left alone; OnIconReady sets it when the file's notice
        // comes.
        if (auto texture = IconTexture(goods.get(), IconNoticeCode, nullptr)) slot.Icon->SetMaterial(MakeMaterial(texture));
        // RefreshPosition hides the icon of a changed position, so it has to be switched on again
        // here.
        slot.Icon->gameObject()->SetActive(true);
    }
    slot.gameObject()->SetActive(true);
    // Noted even when the icon is still missing, since OnIconReady searches shownRecords and
    // iconWidgets to find where a late texture belongs.
    shownRecords.push_back(record);
    iconWidgets[position] = slot.Icon;
}

// Appends one clone per record and leaves them all at the same spot; PlaceList must follow to
// spread them. Old entries have to be dropped first, because this only adds.
void ItemPreviewWindow::BuildListEntries(const std::vector<std::shared_ptr<InterStatRecord>>& records) {
    if (!entryTemplate || !listRoot) return;
    auto scroll = listRoot->GetComponent<UIScrollPanel>();
    for (const auto& record : records) {
        const int32_t position = record->Position;
        auto clone = UILayoutClone(*entryTemplate, listRoot->transform());
        if (!clone) continue;
        clone->SetActive(true);
        clone->transform()->SetLocalScale({1, 1, 1});
        clone->transform()->SetLocalPosition({0, 0, -1});
        if (auto cell = clone->GetComponent<IconCell>()) {
            // The cell reports to this window and carries the bag position, the same key that
            // ShowItemDetail takes.
            cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
            cell->ItemId = position;
        }
        const auto goods = TemplateOf(*record);
        if (auto name = clone->transform()->Find("Name"))
            if (auto label = name->gameObject()->GetComponent<UILabel>()) label->SetText(goods ? goods->Name.Get() : std::string());
        // The relay gets the list's panel, so a drag that starts on an entry can move the list.
        // One already on the template is reused rather than doubled.
        auto relay = clone->GetComponent<UIScrollPanelDragRelay>();
        if (!relay) relay = clone->AddComponent<UIScrollPanelDragRelay>();
        if (relay) relay->draggablePanel = scroll;
        engine::Ref<UITexture> icon;
        if (auto t = clone->transform()->Find("Icon")) icon = t->gameObject()->GetComponent<UITexture>();
        if (icon)
            if (auto texture = IconTexture(goods.get(), IconNoticeCode, nullptr)) {
                icon->SetMaterial(MakeMaterial(texture));
                icon->transform()->SetLocalScale({EntryIconSize, EntryIconSize, 1});
            }
        shownRecords.push_back(record);
        // An empty reference is stored too when the clone has no icon, so readers of iconWidgets
        // test the value as well as the key.
        iconWidgets[position] = icon;
        // The position joins the order only if the map accepted it, which keeps both containers on
        // the same set of positions.
        if (entryObjects.emplace(position, clone).second) entryOrder.push_back(position);
    }
}

// Entries hang downwards in insertion order: with a pitch of 75, the third one (i = 2) stands at y
// = -150. Scrolling is only ever switched on here, from eight entries up, so callers switch it off
// beforehand.
void ItemPreviewWindow::PlaceList() {
    for (size_t i = 0; i < entryOrder.size(); ++i)
        if (auto found = entryObjects.find(entryOrder[i]); found != entryObjects.end() && found->second)
            found->second->transform()->SetLocalPosition({0, -EntryPitch * static_cast<float>(i), -1});
    if (entryObjects.size() >= ScrollFrom) SetScrolling(listRoot, true);
}

// Removes the list's share of the shared containers and leaves the worn slots' records and icons
// in place, which RefreshPosition relies on.
void ItemPreviewWindow::DropListEntries() {
    for (auto& [position, clone] : entryObjects) {
        iconWidgets.erase(position);
        if (clone) engine::Object::Destroy(clone.get());
    }
    // The test asks entryObjects which positions belong to the list, so it must run before that
    // map is cleared.
    std::erase_if(shownRecords, [this](const std::shared_ptr<InterStatRecord>& r) { return entryObjects.count(r->Position) != 0; });
    entryObjects.clear();
    entryOrder.clear();
}

void ItemPreviewWindow::RebuildItemView() {
    // Must come first: the clones are reachable only through entryObjects, and clearing the other
    // containers would not destroy them.
    DropListEntries();
    shownRecords.clear();
    iconWidgets.clear();
    SetScrolling(listRoot, false);
    if (spareSlot) spareSlot->gameObject()->SetActive(false);
    // Every slot starts hidden and FillSlot shows the occupied ones, so an emptied slot does not
    // keep its former goods.
    for (const auto& slot : slots)
        if (slot) slot->gameObject()->SetActive(false);
    std::vector<std::shared_ptr<InterStatRecord>> listed;
    for (const auto& record : bag::GoodsRecords(party::Session())) {
        // Slot positions are negative and listed ones run from 0 to 99, so no record can match
        // both. Goods outside both groups are not shown.
        if (IconCell* slot = SlotFor(record->Position))
            FillSlot(*slot, record);
        else if (IsListed(*record))
            listed.push_back(record);
    }
    BuildListEntries(listed);
    PlaceList();
}

// Forgets what was shown at the position, then draws what is there now. A filled worn slot is
// redrawn alone; any other case, an emptied slot included, rebuilds the list and leaves the other
// slots untouched.
void ItemPreviewWindow::RefreshPosition(int32_t position) {
    auto first = std::find_if(shownRecords.begin(), shownRecords.end(), [&](const auto& r) { return r->Position == position; });
    if (first != shownRecords.end()) shownRecords.erase(first);
    if (auto found = iconWidgets.find(position); found != iconWidgets.end()) {
        if (found->second) found->second->gameObject()->SetActive(false);
        iconWidgets.erase(found);
    }
    RefreshTotals();
    auto session = party::Session();
    const auto record = bag::RecordAt(session, position);
    if (record && SlotFor(position)) {
        FillSlot(*SlotFor(position), record);
    } else {
        DropListEntries();
        std::vector<std::shared_ptr<InterStatRecord>> listed;
        for (const auto& r : bag::GoodsRecords(session))
            if (!SlotFor(r->Position) && IsListed(*r)) listed.push_back(r);
        SetScrolling(listRoot, false);
        BuildListEntries(listed);
        PlaceList();
    }
    engine::Resources::UnloadUnusedAssets();
}

void ItemPreviewWindow::OnBagPositionChanged(int32_t position) {
    if (viewMode != 2) return;
    // Only a position already on screen triggers a rebuild; a change elsewhere in the bag is
    // ignored.
    if (std::none_of(shownRecords.begin(), shownRecords.end(), [&](const auto& r) { return r->Position == position; })) return;
    RebuildItemView();
    RefreshTotals();
}

// The loop does not stop at the first match, because several shown goods can share one icon file.
// A name nobody waits for changes nothing.
void ItemPreviewWindow::OnIconReady(std::string name) {
    for (const auto& record : shownRecords) {
        const auto goods = TemplateOf(*record);
        std::string file;
        auto texture = IconTexture(goods.get(), IconNoticeCode, &file);
        if (file != name || !texture) continue;
        if (auto found = iconWidgets.find(record->Position); found != iconWidgets.end() && found->second)
            found->second->SetMaterial(MakeMaterial(texture));
    }
}

// Even indexes of sums hold low ends and odd ones high ends, for five pairs, with the single value
// at index 10. The sums are 64-bit, so adding 32-bit template values does not overflow them.
void ItemPreviewWindow::RefreshTotals() {
    // Template integers 16/17, 18/19, 20/21, 12/13, 14/15 and 40.
    std::array<int64_t, 11> sums{};
    for (const auto& record : bag::GoodsRecords(party::Session())) {
        if (!CountsInTotals(record->Position)) continue;
        const auto g = TemplateOf(*record);
        if (!g) continue;
        const int32_t values[] = {g->RangeLow3, g->RangeHigh3, g->RangeLow4, g->RangeHigh4, g->RangeLow5, g->RangeHigh5,
                                  g->RangeLow1, g->RangeHigh1, g->RangeLow2, g->RangeHigh2, g->PlainValue1};
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += values[i];
    }
    if (!flagParts.empty()) {
        // The highest piece read below is number 52, hence at least 53. With no pieces at all the
        // labels show the goods' sums alone.
        if (flagParts.size() < 53) return;  // a short record keeps the labels as they are
        auto piece = [this](size_t i) { return static_cast<int64_t>(party::ToInt(flagParts[i])); };
        auto player = party::Player();
        const int32_t profession = player ? static_cast<int32_t>(player->PlayerClassCode) : 0;
        if (profession >= 100 && profession <= 102) {
            // Professions 100, 101 and 102 own the first, second and third pair: 101 gives index
            // 2, so sums[2] and sums[3] grow. Both ends get the same bonus, which shifts the range
            // without widening it. Other professions get none.
            const size_t pair = static_cast<size_t>(profession - 100) * 2;
            sums[pair] += piece(52) + piece(46);
            sums[pair + 1] += piece(52) + piece(46);
        }
        sums[6] += piece(42);
        sums[7] += piece(42);
        sums[8] += piece(38);
        sums[9] += piece(38);
        sums[10] += piece(34);
    }
    const std::string separator(TotalSeparator);
    // Label i joins sums 2i and 2i + 1: 10 and 25 read "10 - 25". The sixth label shows the single
    // sum with a plus sign, such as "+15".
    for (size_t i = 0; i < 5 && i < totalLabels.size(); ++i)
        if (totalLabels[i]) totalLabels[i]->SetText(std::to_string(sums[i * 2]) + separator + std::to_string(sums[i * 2 + 1]));
    if (totalLabels.size() > 5 && totalLabels[5]) totalLabels[5]->SetText(std::string(TotalPrefix) + std::to_string(sums[10]));
}

// Works only for a position in shownRecords. It places the pop-up roughly, then leaves layout and
// final standing to DetailLayoutRoutine.
void ItemPreviewWindow::ShowItemDetail(int32_t position) {
    auto found = std::find_if(shownRecords.begin(), shownRecords.end(), [&](const auto& r) { return r->Position == position; });
    if (found == shownRecords.end() || !detailPopup) return;
    const std::shared_ptr<InterStatRecord> record = *found;
    popupAway.Disarm();
    const auto goods = TemplateOf(*record);
    if (!goods) return;
    // Enough to tell slot from list here, since a shown record sits either at a slot position or
    // from 0 to 99.
    const bool slotItem = CountsInTotals(position);
    party::SetShown(detailSlotMark, slotItem);
    party::SetShown(detailListMark, !slotItem);
    if (detailPopup->MainLabel)
        if (auto session = party::Session())
            detailPopup->MainLabel->SetText(
                ConvertDescription(session->BuildGoodsDescription(record.get(), *goods, nullptr, nullptr, false, false, false, 0, -1, 0)));
    auto entry = entryObjects.find(position);
    engine::Transform* pressed = nullptr;
    if (IconCell* slot = SlotFor(position)) {
        pressed = slot->transform();
        const engine::Vector3 at = slot->transform()->localPosition();
        // The offset is fixed: a slot at (100, 50) puts the pop-up at (277, -74).
        detailPopup->transform()->SetLocalPosition({at.x + 177, at.y - 124, -4});
    } else if (entry != entryObjects.end() && entry->second && listRoot) {
        // A list item sits inside its entry and the list: both offsets count.
        engine::Vector3 at{};
        // An entry without an icon counts as offset zero and leaves pressed null, so the routine
        // later skips StandBeside.
        if (auto icon = iconWidgets.find(position); icon != iconWidgets.end() && icon->second) {
            at = icon->second->transform()->localPosition();
            pressed = icon->second->transform();
        }
        const engine::Vector3 e = entry->second->transform()->localPosition();
        const engine::Vector3 r = listRoot->transform()->localPosition();
        detailPopup->transform()->SetLocalPosition({at.x + e.x + r.x + 177, at.y + e.y + r.y - 107, -4});
    }
    // Laid out unseen and revealed once it stands, from its first opening on: unseen, it takes no press.
    detailPopup->SetPartsVisible(false);
    detailPopup->gameObject()->SetActive(true);
    auto texture = IconTexture(goods.get(), DetailIconNoticeCode, nullptr);
    // OnUseItem and OnItemCommand act on this record, not on whatever lies at the position when
    // the button is pressed.
    selectedRecord = record;
    StartCoroutine(DetailLayoutRoutine(texture, engine::Ref<engine::Transform>(pressed)));
}

engine::Coroutine ItemPreviewWindow::DetailLayoutRoutine(std::shared_ptr<engine::Texture> texture, engine::Ref<engine::Transform> pressed) {
    co_await engine::WaitForSeconds{DetailDelay};
    // Tested again after the wait, as the pop-up may have gone meanwhile. The pressed widget is
    // held as a Ref for the same reason: a list rebuild can destroy it.
    if (!detailPopup) co_return;
    detailPopup->BuildLayeredView(detailPopup->MainLabel ? detailPopup->MainLabel->lineCount() : 0, texture, nullptr, nullptr);
    if (pressed) detailPopup->StandBeside(*pressed);
}

// Sends position and goods id together, while OnItemCommand sends the position alone. Both do
// nothing before a detail was opened or without a session.
void ItemPreviewWindow::OnUseItem() {
    if (!selectedRecord) return;
    if (auto session = party::Session()) session->SendUseRequest(selectedRecord->Position, selectedRecord->GoodsId);
}

void ItemPreviewWindow::OnItemCommand() {
    if (!selectedRecord) return;
    if (auto session = party::Session()) session->SendSimpleCommand(selectedRecord->Position);
}

std::string ItemPreviewWindow::ConvertDescription(const std::string& text) {
    // The same markup as the bag's goods descriptions.
    return text.empty() ? text : bag::ConvertDescription(text);
}

std::string ItemPreviewWindow::ConvertShortMarkup(const std::string& text) {
    if (text.empty()) return text;
    static constexpr std::pair<std::string_view, std::string_view> Replacements[] = {
        {"\\n", "\n"}, {"[tab]", "  "}, {"&nbsp;", " "}, {"[sep]", " "}};
    std::string out = text;
    // The search resumes behind the inserted text, so a replacement is never scanned again for the
    // same mark. "a[tab]b" becomes "a", two spaces, "b". The first mark is a backslash followed by
    // the letter n, not a real line break.
    for (const auto& [from, to] : Replacements)
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size())) out.replace(at, from.size(), to);
    return out;
}
