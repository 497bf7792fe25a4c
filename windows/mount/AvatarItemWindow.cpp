/*
 * Runs a two-sided offer window: a grid of the player's bag, a row of offered goods for each side,
 * an item tip and a panel for choosing an amount. Refresh reads the player's state and redraws the
 * partner's side, while the own row grows through PlaceTip and OfferTippedItem, which also send
 * the request to the session. Icons may arrive late, so cells are filled first and OnIconReady
 * completes them. The amount label and slider drive each other, and the Updating flag keeps the
 * periodic sync out while the slider is being handled.
 */
#include "windows/mount/AvatarItemWindow.h"

#include <mutex>

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/ImageCache.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "core/DirectionUtil.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/DisplayPixesObject.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/BagGoods.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/MountValues.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/TextFrame.h"

namespace {

constexpr engine::Vector3 kCellScale{90, 90, 1};
constexpr engine::Vector3 kBackgroundScale{96, 96, 1};
constexpr engine::Vector3 kTipOffset{0.5f, -0.3f, -0.15f};
constexpr engine::Vector3 kMarkOffset{-64, 51, -3};
constexpr engine::Color kReadyColour{0, 1, 0, 1};

// A missing label counts as 0, so the amount arithmetic below needs no null checks of its own.
int32_t LabelNumber(const engine::Ref<UILabel>& label) { return label ? server_text::ToInt(label->text()) : 0; }

// Part 0 is the main frame and 1 the first comparison; every other value gives the second, so
// callers keep to 0 through 2.
engine::Ref<TextFrame> PartFrame(const AvatarPreview& tip, int part) {
    return part == 0 ? tip.MainFrame : part == 1 ? tip.FirstCompareFrame : tip.SecondCompareFrame;
}

std::shared_ptr<InterGoodsTemplate> TemplateOf(int32_t goodsId) { return bag::Template(session_view::Session(), goodsId); }

}  // namespace

void AvatarItemWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Refresh", &AvatarItemWindow::Refresh);
    table.Add("OnIconReady", &AvatarItemWindow::OnIconReady);
    table.Add("PostTouched", &AvatarItemWindow::PostTouched);
    // The message name differs from the method here: ShowItemTip sent as a message reaches
    // ShowItemTipOf, not the method that takes a cell object.
    table.Add("ShowItemTip", &AvatarItemWindow::ShowItemTipOf);
    table.Add("OfferTippedItem", &AvatarItemWindow::OfferTippedItem);
    table.Add("OnQueryButton", &AvatarItemWindow::OnQueryButton);
    table.Add("OnQuery2Button", &AvatarItemWindow::OnQuery2Button);
    table.Add("OpenAmountPanel", &AvatarItemWindow::OpenAmountPanel);
    table.Add("StepAmountUp", &AvatarItemWindow::StepAmountUp);
    table.Add("StepAmountDown", &AvatarItemWindow::StepAmountDown);
    table.Add("ConfirmAmount", &AvatarItemWindow::ConfirmAmount);
    table.Add("CancelAmount", &AvatarItemWindow::CancelAmount);
    table.Add("KeepTipOnce", &AvatarItemWindow::KeepTipOnce);
    table.Add("PlayClick", &AvatarItemWindow::PlayClick);
}

void AvatarItemWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<AvatarItemWindow>("AvatarItemWindow")
        .Field("cellTemplate", &AvatarItemWindow::CellTemplate)
        .Field("backgroundTemplate", &AvatarItemWindow::BackgroundTemplate)
        .Field("gridRoot", &AvatarItemWindow::GridRoot)
        .Field("offerRoot", &AvatarItemWindow::OfferRoot)
        .Field("tip", &AvatarItemWindow::Tip)
        .Field("offerButton", &AvatarItemWindow::OfferButton)
        .Field("actionButtons", &AvatarItemWindow::ActionButtons)
        .Field("marks", &AvatarItemWindow::Marks)
        .Field("boundMark", &AvatarItemWindow::BoundMark)
        .Field("plainMark", &AvatarItemWindow::PlainMark)
        .Field("iconShader", &AvatarItemWindow::IconShader)
        .Field("iconSuffix", &AvatarItemWindow::IconSuffix)
        .Field("title", &AvatarItemWindow::TitleLabel)
        .Field("partnerAmountA", &AvatarItemWindow::PartnerAmountALabel)
        .Field("partnerAmountB", &AvatarItemWindow::PartnerAmountBLabel)
        .Field("ownAmountA", &AvatarItemWindow::OwnAmountALabel)
        .Field("ownAmountB", &AvatarItemWindow::OwnAmountBLabel)
        .Field("ready", &AvatarItemWindow::ReadyLabel)
        .Field("amountPanel", &AvatarItemWindow::AmountPanel)
        .Field("amountSlider", &AvatarItemWindow::AmountSlider)
        .Field("amountLabel", &AvatarItemWindow::AmountLabel)
        .Requires({"Content/Bag/Grid", "Content/Offers", "Content/Templates/Cell", "Content/Templates/Background", "Tip",
                   "Content/AmountPanel/Slider"});
}

// Four columns, filled left to right and then downwards, 105 units apart. Place 5 is column 1, row
// 1, which gives x -52 and y 36.
engine::Vector3 AvatarItemWindow::PlacePosition(int place, float z) {
    const int column = place % 4;
    const int row = place / 4;
    return {-157.0f + 105.0f * static_cast<float>(column), 141.0f - 105.0f * static_cast<float>(row), z};
}

// Both rows share the same x steps and differ only in height. Index 2 on the own side is x -233.5,
// y -146.2.
engine::Vector3 AvatarItemWindow::OfferPosition(int index, bool own) {
    return {-467.0f + 116.75f * static_cast<float>(index), own ? -146.2f : 130.32f, -1};
}

// Returns the two worn places an item is compared with. A 0 means there is nothing to compare, and
// ShowItemTip skips the bag lookup for it.
std::pair<int, int> AvatarItemWindow::ComparePlaces(int32_t goodsId) {
    if (!InterGoodsTemplate::IsItemId(goodsId) && !InterGoodsTemplate::IsIdFrom120001(goodsId)) return {0, 0};
    // The bag's worn places, except that this window compares no kind-31 goods.
    if (goodsId / 10000 == 31) return {0, 0};
    return {bag::WornSlot(goodsId, false), bag::WornSlot(goodsId, true)};
}

// Gives an empty reference when there is no UI root, so the result may be null for whoever stores
// it.
engine::Ref<MainUiManager> AvatarItemWindow::Manager() const {
    engine::GameObject* root = GameGlobals::UiRoot.get();
    return root ? root->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
}

void AvatarItemWindow::Start() {
    if (Tip) {
        // The tip gets its manager and is bound while its object has not yet been switched off
        // here; ShowItemTip turns it on later.
        Tip->Manager = Manager();
        Tip->Bind();
        Tip->gameObject()->SetActive(false);
    }
    if (AmountPanel) AmountPanel->SetActive(false);
    if (!GridRoot) return;
    auto scroll = GridRoot->GetComponentInParent<UIScrollPanel>();
    // Backgrounds are laid for each place, filled or not, at z 0, while the item cells use z -1 at
    // the same x and y.
    for (int place = 0; place < Places; ++place) {
        auto background = templates::Place(BackgroundTemplate, GridRoot->transform(), PlacePosition(place, 0), kBackgroundScale);
        if (!background) continue;
        // The backgrounds drag the grid the way the bag's do.
        auto relay = background->GetComponent<UIScrollPanelDragRelay>();
        // The relay is added only if the template does not already carry one, so a background
        // never ends up with two from here.
        if (!relay) relay = background->AddComponent<UIScrollPanelDragRelay>();
        relay->draggablePanel = scroll;
    }
}

// ---- Refresh

void AvatarItemWindow::Refresh() {
    auto player = session_view::Player();
    // An empty partner name means there is no one to deal with, so the window asks the UI to close
    // it, passing its own object, and draws nothing.
    if (!player || mount_values::PartnerName(*player).empty()) {
        GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(CloseKind, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
        return;
    }
    const std::string partner = mount_values::PartnerName(*player);
    // The partner's id is looked up by name among the characters on the current map and kept once
    // found. While it is still -1, each Refresh tries again. ShowItemTip uses it as the owner of
    // the partner's goods.
    if (PartnerId == -1) {
        if (auto map = session_view::CurrentMap()) {
            // The map's character table is walked under its monitor, since it is shared with code
            // outside this window.
            std::lock_guard lock(map->Monitor());
            for (const auto& [id, character] : map->CharactersById)
                if (character && character->Name.Get() == partner) {
                    PartnerId = static_cast<int32_t>(id);
                    break;
                }
        }
    }
    if (mount_values::ReadyFlag(*player) == 1 && ReadyLabel) {
        ReadyLabel->SetText(std::string(ReadyText));
        ReadyLabel->SetColor(kReadyColour);
    }
    // Only the partner's row is rebuilt from the player's state. The own row is kept, because its
    // cells are added when the player offers an item and not from here.
    ClearOfferCells(false);
    // The bag grid is built on the first successful pass only; later calls leave its cells and
    // their hidden state alone.
    if (!GridBuilt) BuildBagGrid();
    std::vector<std::shared_ptr<InterStatRecord>> offered;
    {
        // The records are gathered under the player's lock and the cells created after its
        // release, so no UI work runs while it is held.
        std::lock_guard lock(player->Monitor());
        for (const auto& [key, record] : mount_values::PartnerOffers(*player))
            if (record) offered.push_back(record);
    }
    for (const auto& record : offered) AddOfferCell(record, false);
    SetText(PartnerAmountALabel, std::to_string(mount_values::PartnerAmountA(*player)));
    SetText(PartnerAmountBLabel, std::to_string(mount_values::PartnerAmountB(*player)));
    // These numbers are kept beside the labels because ConfirmAmount subtracts them from the
    // chosen total.
    OwnAmountA = mount_values::OwnAmountA(*player);
    OwnAmountB = mount_values::OwnAmountB(*player);
    SetText(OwnAmountALabel, std::to_string(OwnAmountA));
    SetText(OwnAmountBLabel, std::to_string(OwnAmountB));
    SetText(TitleLabel, std::string(TitleStart) + partner + std::string(TitleMiddle) + std::to_string(mount_values::TitleNumber(*player)) + std::string(TitleEnd));
}

void AvatarItemWindow::BuildBagGrid() {
    // Set before the root is checked, so a missing root is not retried on each Refresh.
    GridBuilt = true;
    if (!GridRoot) return;
    // The records are copied out under the bag's lock; cells are built after it.
    std::vector<std::shared_ptr<InterStatRecord>> records;
    // Positions outside 0 to 99 are left out of the grid, which keeps goods held in other places
    // from being drawn here.
    for (const auto& record : bag::GoodsRecords(session_view::Session()))
        if (record && record->Position >= 0 && record->Position <= 99) records.push_back(record);
    for (const auto& record : records) {
        auto object = templates::Place(CellTemplate, GridRoot->transform(), PlacePosition(record->Position, -1), kCellScale);
        auto cell = object ? object->GetComponent<EquipSpr>() : engine::Ref<EquipSpr>();
        if (!cell) continue;
        FillCell(*cell, record, true);
        // If two records claim one position, the later cell wins and the earlier one's object is
        // destroyed, so the map holds one cell per position.
        if (auto old = GridCells.find(record->Position); old != GridCells.end() && old->second)
            engine::Object::Destroy(old->second->gameObject());
        GridCells[record->Position] = cell;
    }
}

// The key must be built the same way everywhere, since OnIconReady recognises its cells by
// comparing this string with the one in the notice.
std::string AvatarItemWindow::IconKey(int32_t iconId) const {
    return std::string(IconPrefix) + NumberFormat::ZeroPad(iconId) + IconSuffix;
}

// Puts the icon on a cell if its texture is at hand. Materials are cached by padded icon id, so
// cells with the same icon share one material and must not change it individually.
void AvatarItemWindow::ApplyIcon(EquipSpr& cell, const std::string& key, int32_t iconId) {
    if (!cell.Icon) return;
    auto texture = cached_icon::Texture(key, IconNoticeCode);
    if (!texture) return;  // the icon-ready notice brings it
    const std::string materialKey = NumberFormat::ZeroPad(iconId);
    auto found = Materials.find(materialKey);
    if (found == Materials.end()) {
        auto material = std::make_shared<engine::Material>(std::string_view(IconShader));
        material->SetMainTexture(texture);
        found = Materials.emplace(materialKey, material).first;
    }
    cell.Icon->SetMaterial(found->second);
}

// Fills a cell for either the grid or an offer row. The record must not be null. Grid cells also
// get the scroll relay and a random effect frame.
void AvatarItemWindow::FillCell(EquipSpr& cell, const std::shared_ptr<InterStatRecord>& record, bool gridCell) {
    cell.Manager = Manager();
    cell.Record = record;
    if (auto handle = cell.DragHandle) {
        handle->GridParent = engine::Ref<engine::GameObject>(cell.transform()->parent() ? cell.transform()->parent()->gameObject() : nullptr);
        handle->AvatarOwner = engine::Ref<engine::GameObject>(gameObject());
        handle->OwnerIsBag = false;
        // The handle carries the goods id as Index and the bag position as OwnerValue. ShowItemTip
        // falls back on Index when the record's own goods id is 0.
        handle->Index = record->GoodsId;
        handle->OwnerValue = record->Position;
    }
    if (gridCell && GridRoot) {
        // Dragging across the grid scrolls it, as in the bag; a lifted cell switches that off.
        if (!cell.ScrollRelay) cell.ScrollRelay = cell.gameObject()->GetComponent<UIScrollPanelDragRelay>();
        if (!cell.ScrollRelay) cell.ScrollRelay = cell.gameObject()->AddComponent<UIScrollPanelDragRelay>();
        cell.ScrollRelay->draggablePanel = GridRoot->GetComponentInParent<UIScrollPanel>();
        // The handle shares the cell's relay, so that lifting the cell can stop the scrolling.
        if (cell.DragHandle) cell.DragHandle->ScrollRelay = cell.ScrollRelay;
    }
    // Bit 1 of the flags marks bound goods, the same test that refuses them in PlaceTip and
    // OfferTippedItem.
    cell.Bound = (record->Flags & 1) != 0;
    auto goods = TemplateOf(record->GoodsId);
    // Goods without a known template get quality 0, which switches the effect off, and no icon is
    // requested for them at the end.
    const int32_t icon = goods ? static_cast<int32_t>(goods->IconId) : 0;
    const int32_t quality = goods ? static_cast<int32_t>(goods->Quality) : 0;
    cell.EffectBaseName = bag::QualityEffectName(quality);
    cell.EffectOn = quality >= 1 && quality <= 5 && !cell.EffectBaseName.empty();
    if (gridCell) cell.EffectFrame = engine::Random::Range(0, 4);
    if (cell.CountLabel) {
        const int32_t count = record->StackCount;
        // A single item shows no number; the label appears from a stack of 2 upwards.
        cell.CountLabel->gameObject()->SetActive(count >= 2);
        if (count >= 2) {
            cell.CountLabel->SetText(std::to_string(count));
            cell.CountLabel->transform()->SetLocalPosition({0.48f, -0.38f, -2});
        }
    }
    cell.gameObject()->SetName(std::string(CellNamePrefix) + std::to_string(record->Position));
    if (goods) ApplyIcon(cell, IconKey(icon), icon);
}

// Goes over the grid and both offer rows and applies the icon to the cells whose key matches. One
// notice can serve several cells, so the search does not stop at the first match.
void AvatarItemWindow::OnIconReady(std::string key) {
    auto apply = [&](EquipSpr* cell) {
        if (!cell || !cell->Record) return;
        auto goods = TemplateOf(cell->Record->GoodsId);
        if (goods && IconKey(goods->IconId) == key) ApplyIcon(*cell, key, goods->IconId);
    };
    for (auto& [position, cell] : GridCells) apply(cell.get());
    for (auto* row : {&OwnOffers, &PartnerOffers})
        for (auto& [position, object] : *row)
            if (object) apply(object->GetComponent<EquipSpr>().get());
}

// Tells the UI that this window was touched, passing a reference to its own object.
void AvatarItemWindow::PostTouched() {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(TouchedKind, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
}

// ---- Offers

void AvatarItemWindow::AddOfferCell(const std::shared_ptr<InterStatRecord>& record, bool own) {
    // Adds one item to a row, keyed by the record's position. It is created at a provisional spot,
    // and LayoutOffers at the end gives it its real box.
    if (!record || !OfferRoot) return;
    auto object = templates::Place(CellTemplate, OfferRoot->transform(), {0, 0, -1}, kCellScale);
    auto cell = object ? object->GetComponent<EquipSpr>() : engine::Ref<EquipSpr>();
    if (!cell) return;
    FillCell(*cell, record, false);
    // Cells in the offer rows are locked through their drag handle, unlike those in the grid.
    if (cell->DragHandle) cell->DragHandle->Locked = true;
    const int32_t position = record->Position;
    auto& cells = own ? OwnOffers : PartnerOffers;
    auto& goods = own ? OwnOfferGoods : PartnerOfferGoods;
    // Offering the same position again replaces the earlier cell instead of adding a second one.
    if (auto old = cells.find(position); old != cells.end() && old->second) engine::Object::Destroy(old->second);
    cells[position] = object;
    goods[position] = record->GoodsId;
    // An own offer hides its grid cell without destroying it, so the item does not appear in both
    // places and the cell stays in GridCells.
    if (own)
        if (auto grid = GridCells.find(position); grid != GridCells.end() && grid->second) grid->second->gameObject()->SetActive(false);
    LayoutOffers();
}

// Boxes are handed out by counting live cells in map order, not by position. Two own offers at
// positions 3 and 17 take boxes 0 and 1, at x -467 and -350.25, with no gap between.
void AvatarItemWindow::LayoutOffers() {
    int i = 0;
    for (auto& [position, object] : OwnOffers)
        if (object) object->transform()->SetLocalPosition(OfferPosition(i++, true));
    i = 0;
    for (auto& [position, object] : PartnerOffers)
        if (object) object->transform()->SetLocalPosition(OfferPosition(i++, false));
}

// Clears the partner's row, and the own row too if both is set. Immediate destruction removes the
// old cells before Refresh adds their replacements in the same pass.
void AvatarItemWindow::ClearOfferCells(bool both) {
    for (auto& [position, object] : PartnerOffers)
        if (object) engine::Object::DestroyImmediate(object);
    PartnerOffers.clear();
    PartnerOfferGoods.clear();
    if (!both) return;
    for (auto& [position, object] : OwnOffers)
        if (object) engine::Object::DestroyImmediate(object);
    OwnOffers.clear();
    OwnOfferGoods.clear();
}

// Handles a grid cell dropped at a point and returns true only if it landed on an offer box. Bound
// goods, a full row and a drop away from the boxes all return false.
bool AvatarItemWindow::PlaceTip(float x, float y, int32_t goodsId, int32_t position, engine::GameObject* cell) {
    engine::Vector3 drop{x, y, 0};
    // The drop point is relative to the grid, while the box centres are not, so the grid's own
    // offset is added before comparing.
    if (GridRoot) drop = drop + GridRoot->transform()->localPosition();
    if (cell && GridRoot) {
        // The dragged cell goes back to its grid place whatever the outcome. An accepted offer is
        // shown by a new cell, and AddOfferCell then hides this one.
        cell->transform()->SetParent(GridRoot->transform(), false);
        cell->transform()->SetLocalPosition(PlacePosition(position, -1));
    }
    auto session = session_view::Session();
    auto record = bag::RecordAt(session, position);
    if (record && (record->Flags & 1) != 0) {
        GameGlobals::ShowNotice(BoundNotice);
        return false;
    }
    if (OwnOffers.size() >= OfferBoxes) return false;
    for (int i = 0; i < OfferBoxes; ++i) {
        const engine::Vector3 centre = OfferPosition(i, true);
        // The box that was hit only decides acceptance. LayoutOffers chooses the final box, so the
        // first item offered stands in box 0 even if dropped on a later one.
        if (std::abs(drop.x - centre.x) < BoxReach && std::abs(drop.y - centre.y) < BoxReach) {
            if (session) session->SendManagerPairRequest(position, goodsId);
            if (record) AddOfferCell(record, true);
            return true;
        }
    }
    return false;
}

// Offers the item whose tip is open, with the same limits as a drop. The full row is checked
// first, so its notice appears even if no item is tipped.
void AvatarItemWindow::OfferTippedItem() {
    if (OwnOffers.size() >= OfferBoxes) {
        GameGlobals::ShowNotice(RowFullNotice);
        return;
    }
    if (!Tipped) return;
    if ((Tipped->Flags & 1) != 0) {
        GameGlobals::ShowNotice(BoundNotice);
        return;
    }
    const auto record = Tipped;
    AddOfferCell(record, true);
    if (auto session = session_view::Session()) session->SendManagerPairRequest(record->Position, record->GoodsId);
}

// Turns off the colliders of the action buttons, so they take no further presses once a query has
// been made.
void AvatarItemWindow::DisableActions() {
    for (const auto& button : ActionButtons)
        if (button)
            if (auto collider = button->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void AvatarItemWindow::OnQueryButton() {
    // The pause is set before the query is sent, so it already holds when an answer comes back.
    PopSeams::ItemNoticesPaused = true;
    if (auto session = session_view::Session()) session->SendManagerQuery();
    DisableActions();
}

void AvatarItemWindow::OnQuery2Button() {
    if (auto session = session_view::Session()) session->SendManagerQuery2();
    DisableActions();
}

void AvatarItemWindow::PlayClick() { GameGlobals::PlayClickSound(); }

// ---- The tip

std::shared_ptr<engine::Texture> AvatarItemWindow::TipPicture(int part, int32_t goodsId) {
    // Returns null if the frame or the goods template is missing, and possibly also while the icon
    // is still loading. The file name and goods id are stored on the frame first, so it knows
    // which picture it stands for even then.
    if (!Tip) return nullptr;
    auto frame = PartFrame(*Tip, part);
    auto goods = TemplateOf(goodsId);
    if (!frame || !goods) return nullptr;
    frame->StoredFileName = IconKey(goods->IconId);
    frame->StoredGoodsId = goodsId;
    SetTipQualityMark(goodsId, part);
    return cached_icon::Texture(frame->StoredFileName, bag::IconNoticeCode);
}

// Sets the effect name and its switch together; an empty name leaves the effect off for that part.
void AvatarItemWindow::SetTipQualityMark(int32_t goodsId, int part) {
    if (!Tip || part < 0 || part > 2) return;
    const std::string name = bag::QualityEffectName(bag::Quality(goodsId));
    Tip->EffectNames[static_cast<size_t>(part)] = name;
    Tip->EffectSwitches[static_cast<size_t>(part)] = !name.empty();
}

void AvatarItemWindow::ShowBindMark(const InterStatRecord& record, int mark) {
    // Marks are counted from 1 here, so mark 1 is the main frame and marks 2 and 3 the
    // comparisons. A missing entry is passed over.
    if (mark < 1 || static_cast<size_t>(mark) > Marks.size() || !Marks[static_cast<size_t>(mark - 1)]) return;
    const int32_t flags = record.Flags;
    bool bound = (flags & 1) != 0;
    // Bit 2 counts as bound only for goods that are not equipment: flags of 2 give the plain mark
    // on equipment and the bound mark on the rest.
    if (!bound && !InterGoodsTemplate::IsEquipmentId(record.GoodsId)) bound = (flags & 2) != 0;
    auto& sprite = Marks[static_cast<size_t>(mark - 1)];
    sprite->SetSpriteName(bound ? BoundMark : PlainMark);
    sprite->gameObject()->SetActive(true);
}

// Fills and opens the tip for a cell: it settles which record is meant, finds worn goods to
// compare, writes the texts and marks, then leaves the layout to TipLayoutRoutine.
void AvatarItemWindow::ShowItemTip(engine::GameObject* cellObject) {
    TipArmed.Disarm();
    auto cell = cellObject ? cellObject->GetComponent<EquipSpr>() : engine::Ref<EquipSpr>();
    if (!cell || !cell->Record) return;
    // This copy is needed when the cell's record has goods id 0: the id is then taken from the
    // drag handle without changing the shared record. Otherwise Tipped stays the live record.
    auto record = std::make_shared<InterStatRecord>();
    record->Position = cell->Record->Position.Get();
    record->GoodsId = cell->Record->GoodsId.Get();
    record->Flags = cell->Record->Flags.Get();
    record->StackCount = cell->Record->StackCount.Get();
    if (record->GoodsId == 0 && cell->DragHandle) record->GoodsId = cell->DragHandle->Index;
    Tipped = cell->Record;
    if (Tipped->GoodsId == 0) Tipped = record;
    const int32_t id = Tipped->GoodsId;
    auto goods = TemplateOf(id);
    if (!goods || !Tip) return;
    const bool inOffers = OfferRoot && cellObject->transform()->parent() == OfferRoot->transform();
    // An item already in an offer row cannot be offered again, so the button is hidden for it.
    if (OfferButton) OfferButton->SetActive(!inOffers);
    bool fromPartner = false;
    // Partner cells are recognised by object identity, since the same position number can occur in
    // both rows.
    for (auto& [position, object] : PartnerOffers) fromPartner = fromPartner || object.get() == cellObject;
    auto session = session_view::Session();
    auto hero = WorldState::Hero;
    const int32_t ownerId = fromPartner ? PartnerId : (hero ? static_cast<int32_t>(hero->Id) : -1);
    const auto [firstPlace, secondPlace] = ComparePlaces(id);
    auto firstWorn = firstPlace != 0 ? bag::RecordAt(session, firstPlace) : nullptr;
    auto secondWorn = secondPlace != 0 ? bag::RecordAt(session, secondPlace) : nullptr;
    auto firstKind = firstWorn ? TemplateOf(firstWorn->GoodsId) : nullptr;
    auto secondKind = secondWorn ? TemplateOf(secondWorn->GoodsId) : nullptr;
    // Worn goods without a template are dropped here, which lets the code below dereference the
    // kind whenever the worn record is set.
    if (!firstKind) firstWorn = nullptr;
    if (!secondKind) secondWorn = nullptr;
    auto describe = [&](const InterStatRecord& item, const InterGoodsTemplate& kind, const InterStatRecord* other,
                        const InterGoodsTemplate* otherKind, bool flag, int32_t owner) {
        return session ? bag::ConvertDescription(session->BuildGoodsDescription(&item, kind, other, otherKind, flag, false, false, 0, -1, owner))
                       : std::string();
    };
    // The parts are hidden before the new content goes in, so nothing from an earlier tip shows
    // until the layout is built.
    Tip->SetPartsVisible(false);
    if (Tip->MainLabel)
        Tip->MainLabel->SetText(describe(*Tipped, *goods, firstWorn.get(), firstKind.get(), firstWorn && !secondWorn, ownerId));
    std::shared_ptr<engine::Texture> pictures[3];
    pictures[0] = TipPicture(0, id);
    auto fill = [&](int part, const std::shared_ptr<InterStatRecord>& worn, const std::shared_ptr<InterGoodsTemplate>& kind) {
        auto holder = part == 1 ? Tip->FirstCompareHolder : Tip->SecondCompareHolder;
        auto label = part == 1 ? Tip->FirstCompareLabel : Tip->SecondCompareLabel;
        if (label) label->SetText(std::string(ComparePrefix) + describe(*worn, *kind, Tipped.get(), goods.get(), true, -1));
        if (holder) holder->SetActive(true);
        pictures[part] = TipPicture(part, worn->GoodsId);
        // Parts count from 0 and marks from 1, hence the added one.
        ShowBindMark(*worn, part + 1);
    };
    auto hide = [](const engine::Ref<engine::GameObject>& holder) {
        if (holder) holder->SetActive(false);
    };
    if (firstWorn) {
        fill(1, firstWorn, firstKind);
        if (secondWorn)
            fill(2, secondWorn, secondKind);
        else
            hide(Tip->SecondCompareHolder);
    } else if (secondWorn) {
        // With only the second place worn, its item moves into the first comparison frame, so the
        // second frame is never shown alone.
        fill(1, secondWorn, secondKind);
        hide(Tip->SecondCompareHolder);
    } else {
        hide(Tip->FirstCompareHolder);
        hide(Tip->SecondCompareHolder);
    }
    ShowBindMark(*Tipped, 1);
    Tip->transform()->SetPosition(cellObject->transform()->position() + kTipOffset);
    Tip->gameObject()->SetActive(true);
    // The position set above is provisional; the routine moves the tip beside the cell once its
    // size is known. The pictures are passed by value because the routine outlives this call.
    StartCoroutine(TipLayoutRoutine(pictures[0], pictures[1], pictures[2], engine::Ref<engine::Transform>(cellObject->transform())));
}

engine::Coroutine AvatarItemWindow::TipLayoutRoutine(std::shared_ptr<engine::Texture> main, std::shared_ptr<engine::Texture> first,
                                                     std::shared_ptr<engine::Texture> second, engine::Ref<engine::Transform> pressed) {
    // The wait lets the new texts take effect before the line count is read. The tip or the cell
    // may be destroyed meanwhile, so both are checked again afterwards.
    co_await engine::WaitForSeconds{0.05f};
    if (!Tip) co_return;
    Tip->BuildLayeredView(Tip->MainLabel ? Tip->MainLabel->lineCount() : 0, main, first, second);
    for (int part = 0; part < 3 && part < static_cast<int>(Marks.size()); ++part) {
        auto frame = PartFrame(*Tip, part);
        if (!Marks[static_cast<size_t>(part)] || !frame || !frame->Picture) continue;
        // Each mark is placed relative to its frame's picture, so this has to follow
        // BuildLayeredView.
        Marks[static_cast<size_t>(part)]->transform()->SetLocalPosition(frame->Picture->transform()->localPosition() + kMarkOffset);
    }
    // Its offer button under its words, and the tip beside the cell tapped, whole on the screen and off
    // the window's close.
    Tip->PlaceButtonsUnderWords();
    if (pressed) Tip->StandBeside(*pressed);
}

void AvatarItemWindow::HideTip() {
    // The flag swallows exactly one hide request and clears itself, so the next call closes the
    // tip as usual.
    if (KeepTipOnceFlag) {
        KeepTipOnceFlag = false;
        return;
    }
    if (!Tip) return;
    Tip->SetPartsVisible(false);
    for (int part = 0; part < 3; ++part) {
        auto frame = PartFrame(*Tip, part);
        if (!frame) continue;
        if (frame->Picture) frame->Picture->gameObject()->SetActive(false);
        // Clears what TipPicture stored, so a hidden frame no longer names any goods.
        frame->StoredFileName.clear();
        frame->StoredGoodsId = 0;
    }
    Tip->gameObject()->SetActive(false);
    TipArmed.Disarm();
}

// ---- Amounts

int32_t AvatarItemWindow::BalanceOf(int mode) const {
    auto player = session_view::Player();
    if (!player) return 0;
    // Mode 0 selects balance A and every other value B, the same split as in the amount methods
    // below.
    return mode == 0 ? mount_values::BalanceA(*player) : mount_values::BalanceB(*player);
}

// The panel has to be active before ApplySlider runs, because that method returns early otherwise.
// The slider starts at 0.01, so the label opens at the own amount plus one hundredth of the
// balance.
void AvatarItemWindow::OpenAmountPanel(int mode) {
    Updating = true;
    AmountMode = mode;
    if (AmountSlider) AmountSlider->SetValue(0.01f);
    if (AmountPanel) AmountPanel->SetActive(true);
    ApplySlider();
    Updating = false;
}

// Writes the label from the slider. The label shows the new total, not the addition: own 200,
// balance 1000 and slider 0.25 give 450. Fractions are cut off.
void AvatarItemWindow::ApplySlider() {
    if (!AmountPanel || !AmountPanel->activeSelf() || !AmountSlider) return;
    const int64_t own = LabelNumber(AmountMode == 0 ? OwnAmountALabel : OwnAmountBLabel);
    const int64_t amount = own + static_cast<int64_t>(static_cast<double>(BalanceOf(AmountMode)) * AmountSlider->value());
    SetText(AmountLabel, std::to_string(amount));
}

// The reverse of ApplySlider: sets the slider from the label and holds the label between the own
// amount and own plus balance. With own 200 and balance 1000, 450 gives 0.25, 100 becomes 200 with
// slider 0, and 1500 becomes 1200 with slider 1.
void AvatarItemWindow::SyncAmount() {
    if (!AmountPanel || !AmountPanel->activeSelf() || !AmountSlider) return;
    const int64_t base = LabelNumber(AmountMode == 0 ? OwnAmountALabel : OwnAmountBLabel);
    const int64_t amount = LabelNumber(AmountLabel);
    const int64_t balance = BalanceOf(AmountMode);
    if (base >= amount) {
        SetText(AmountLabel, std::to_string(base));
        AmountSlider->SetValue(0);
    } else if (amount < base + balance) {
        // The division is reached only when the amount lies strictly between base and base plus
        // balance, so the balance is above 0 here.
        AmountSlider->SetValue(static_cast<float>(static_cast<double>(amount - base) / static_cast<double>(balance)));
    } else {
        SetText(AmountLabel, std::to_string(base + balance));
        AmountSlider->SetValue(1);
    }
}

// Steps move the slider by one hundredth and rewrite the label from it, so a typed number is
// replaced by the slider's value.
void AvatarItemWindow::StepAmountUp() {
    if (AmountSlider) AmountSlider->SetValue(AmountSlider->value() + 0.01f);
    ApplySlider();
}

void AvatarItemWindow::StepAmountDown() {
    if (AmountSlider) AmountSlider->SetValue(AmountSlider->value() - 0.01f);
    ApplySlider();
}

void AvatarItemWindow::ConfirmAmount() {
    // The session is sent the increase, not the total on the label, and at most the balance. A
    // label of 450 over an own amount of 200 sends 250, or 100 if the balance is just 100.
    const int64_t delta = static_cast<int64_t>(LabelNumber(AmountLabel)) - (AmountMode == 0 ? OwnAmountA : OwnAmountB);
    const int64_t balance = BalanceOf(AmountMode);
    const auto value = static_cast<int32_t>(balance < delta ? balance : delta);
    if (auto session = session_view::Session()) {
        if (AmountMode == 0)
            session->SendManagerSelect(value);
        else
            session->SendManagerSelect2(value);
    }
    CancelAmount();
}

// Also the last step of ConfirmAmount, which must read the label first because it is emptied here.
void AvatarItemWindow::CancelAmount() {
    if (AmountPanel) AmountPanel->SetActive(false);
    SetText(AmountLabel, std::string());
}

void AvatarItemWindow::Update() {
    if (Tip && Tip->gameObject()->activeSelf() && TipArmed.Due(engine::Input::GetMouseButtonUp(0))) HideTip();
    // The sync runs on every fifth frame, which picks up edits to the label, and pauses while
    // Updating is set so it does not work against a held slider.
    if (engine::Time::frameCount() % 5 == 0 && !Updating) SyncAmount();
}

// ---- The slider relay

void AmountSliderRelay::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &AmountSliderRelay::OnPress);
    table.Add("Recalculate", &AmountSliderRelay::Recalculate);
}

void AmountSliderRelay::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<AmountSliderRelay>("AmountSliderRelay").Field("window", &AmountSliderRelay::Window);
}

void AmountSliderRelay::OnPress(bool pressed) {
    if (!Window) return;
    if (pressed) {
        // Holding the slider raises the flag first, so from then on the label follows the slider
        // and not the other way round.
        Window->Updating = true;
        Window->ApplySlider();
    } else {
        // On release the label gets its final value before the flag drops, so the next sync starts
        // from a label that agrees with the slider.
        Window->ApplySlider();
        Window->Updating = false;
    }
}

// Rewrites the label from the slider's current value without touching the Updating flag, which
// OnPress alone manages in this relay.
void AmountSliderRelay::Recalculate() {
    if (Window) Window->ApplySlider();
}
