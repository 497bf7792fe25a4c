/*
 * Runs the trading window: goods on offer are laid out as cells, pressing a cell fills a tip about
 * it, and purchase and repair requests go out through the session. It opens either for one
 * character's goods or for the player's own list, and that mode decides the spacing, the texts,
 * the checks and the request sent. Opening prepares the detail object at once, while a coroutine
 * binds the tip, builds frames and fills cells a moment later. Bag goods reach the sell dialog
 * through TakeFromBag or AcceptDrop, and its entry cells can be held, lifted and dropped out
 * again. Selecting, buying and stock replies share Detail, Cells and Selected.
 */
#include "windows/trade/CostActionPanel.h"

#include <algorithm>

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/DisplayOffsets.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIDragObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/StaticTextTable.h"
#include "ui/GoodsIcons.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/PackagedPrefabs.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/trade/BagItemActionDialog.h"
#include "windows/trade/TradeCommon.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/ManagerParts.h"

namespace {

// An empty reference is skipped, so optional parts of a layout can be passed without a check at
// the call.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// ---- CostActionCell

void CostActionCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &CostActionCell::OnClick);
}

void CostActionCell::RegisterLayout() {
    // The quoted names are the layout's keys and are independent of the member names: a member may
    // be renamed freely, a key only together with the layouts that use it.
    UILayoutRegistry::AddBehaviour<CostActionCell>("CostActionCell")
        .Field("nameLabel", &CostActionCell::NameLabel)
        .Field("priceLabel", &CostActionCell::PriceLabel)
        .Field("requirementLabel", &CostActionCell::RequirementLabel)
        .Field("icon", &CostActionCell::Icon);
}

void CostActionCell::OnClick() {
    if (Owner) Owner->SelectGoods(engine::Ref<CostActionCell>(this));
}

// ---- CostActionEntryCell

void CostActionEntryCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &CostActionEntryCell::OnPress);
    table.Add("OnDrag", &CostActionEntryCell::OnDrag);
}

void CostActionEntryCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CostActionEntryCell>("CostActionEntryCell")
        .Field("countLabel", &CostActionEntryCell::CountLabel)
        .Field("icon", &CostActionEntryCell::Icon)
        .Field("drag", &CostActionEntryCell::Drag)
        .Field("scrollRelay", &CostActionEntryCell::ScrollRelay);
}

namespace {
// Looks the bag up afresh on each call, going from the UI root to its manager. The result is null
// when the root, the manager or the bag is absent, so callers test it before use.
BagCellOwner* OpenBag() {
    auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
    return manager ? BagCellOwner::OpenBag(*manager) : nullptr;
}
}  // namespace

void CostActionEntryCell::Start() {
    OwnTransform = engine::Ref<engine::Transform>(transform());
    // The drag handle stays blocked until Update lifts the cell, so a press on a resting cell does
    // not move it.
    if (Drag) Drag->blocked = true;
    if (Record)
        if (BagCellOwner* bag = OpenBag()) bag->SelectSlotWithCount(Record->Position, Count);
}

// To be called after Count changes: the label and the bag slot are both written from that one
// value.
void CostActionEntryCell::Refresh() {
    if (CountLabel) CountLabel->SetText(std::to_string(Count));
    if (Record)
        if (BagCellOwner* bag = OpenBag()) bag->SelectSlotWithCount(Record->Position, Count);
}

// Turns a long, still press into a lift. The timer runs only between press and lift, and the lift
// comes once it exceeds LiftSeconds. If OnDrag has set Moved before then, the press counts as
// scrolling and cannot lift any more until the release clears the flag.
void CostActionEntryCell::Update() {
    if (!Pressed || Lifted) return;
    PressTimer += engine::Time::deltaTime();
    if (PressTimer <= LiftSeconds || Moved) return;
    // Lifted above everything, under the sell dialog, where it is on the screen.
    auto dialog = Owner ? Owner->SellObject : engine::Ref<engine::GameObject>();
    if (dialog) transform()->SetParent(dialog->transform(), true);
    auto p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, -250});
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    Moved = false;
    PressTimer = 0;
    Lifted = true;
    // The scroll relay is released and switched off before the drag handle takes over, so that one
    // press does not scroll the list and carry the cell at the same time.
    if (ScrollRelay) {
        ScrollRelay->OnPress(false);
        ScrollRelay->SetEnabled(false);
    }
    // The real press arrived while the handle was blocked, so it is replayed here. Unblocking has
    // to come first.
    if (Drag) {
        Drag->blocked = false;
        Drag->OnPress(true);
    }
}

// A press only starts the timer. The release resets the state and, if the cell had been lifted,
// settles where the goods go: dropped inside the drop area they are listed again as a new entry,
// dropped elsewhere their slot is handed back to the bag. In both cases this cell object is
// destroyed at the end.
void CostActionEntryCell::OnPress(bool pressed) {
    if (pressed) {
        PressTimer = 0;
        Pressed = true;
        if (Owner) Owner->PostPanelEvent(engine::Ref<engine::Component>(Owner.get()));
        return;
    }
    // Copied before the next line clears it; otherwise the release could not tell the end of a
    // lift from a plain tap.
    const bool lifted = Lifted;
    Pressed = Moved = Lifted = false;
    PressTimer = 0;
    if (ScrollRelay) {
        ScrollRelay->SetEnabled(true);
        ScrollRelay->OnPress(false);
    }
    if (Drag) {
        Drag->OnPress(false);
        Drag->blocked = true;
    }
    // A tap or a scroll ends here and leaves the cell and its entry in place.
    if (!lifted || !Owner || !Record) return;
    auto dialog = Owner->SellDialog;
    // The old entry goes before AddItem may list the same bag position again, so the position is
    // not held by two entries.
    if (dialog) dialog->RemoveEntry(Record->Position);
    // The cell now hangs under the sell dialog, while AcceptDrop compares in the panel's space,
    // hence the way through the world position. Passing false only tests the point: the count was
    // chosen earlier, so an entry of 3 goes back as 3 without the quantity question.
    const engine::Vector3 local = Owner->transform()->InverseTransformPoint(transform()->position());
    if (dialog && Owner->AcceptDrop(local.x, local.y, Record, false))
        dialog->AddItem(Record, Count);
    else if (BagCellOwner* bag = OpenBag())
        bag->SelectSlot(Record->Position);
    engine::Object::Destroy(gameObject());
}

// Judged by each drag step and not by their sum: a step of (1, 1.5) leaves Moved as it is, a step
// of (2, 0) or (0, -2) sets it and so keeps Update from lifting the cell.
void CostActionEntryCell::OnDrag(engine::Vector2 delta) {
    if (std::abs(delta.x) >= 2 || std::abs(delta.y) >= 2) Moved = true;
}

// ---- CostActionDetail

void CostActionDetail::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void CostActionDetail::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CostActionDetail>("CostActionDetail")
        .Field("tip", &CostActionDetail::Tip)
        .Field("repairBox", &CostActionDetail::RepairBox)
        .Field("quantityBox", &CostActionDetail::QuantityBox)
        .Field("quantityName", &CostActionDetail::QuantityName)
        .Field("quantityInput", &CostActionDetail::QuantityInput)
        .Field("totalLabel", &CostActionDetail::TotalLabel)
        .Field("repairLabel", &CostActionDetail::RepairLabel)
        .Field("buyButton", &CostActionDetail::BuyButton)
        .Field("cellRoot", &CostActionDetail::CellRoot)
        .Field("frameRoot", &CostActionDetail::FrameRoot);
}

// ---- CostActionPanel

void CostActionPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // These strings are the names under which messages reach the panel, so they have to match what
    // layouts and senders use, whatever the methods are called.
    table.Add("OpenCharacterShop", &CostActionPanel::OpenCharacterShop);
    table.Add("OpenListShop", &CostActionPanel::OpenListShop);
    table.Add("OpenSellDialog", &CostActionPanel::OpenSellDialog);
    table.Add("OnIconReady", &CostActionPanel::OnIconReady);
    table.Add("OnPurchaseReply", &CostActionPanel::OnPurchaseReply);
    table.Add("OpenQuantity", &CostActionPanel::OpenQuantity);
    table.Add("CloseQuantity", &CostActionPanel::CloseQuantity);
    table.Add("ConfirmQuantity", &CostActionPanel::ConfirmQuantity);
    table.Add("Buy", &CostActionPanel::Buy);
    table.Add("ShowRepairCost", &CostActionPanel::ShowRepairCost);
    table.Add("RepairAll", &CostActionPanel::RepairAll);
    table.Add("HideRepairCost", &CostActionPanel::HideRepairCost);
    // Two message names lead to the same method, so a press on the close button also posts the
    // closing event.
    table.Add("CloseButton", &CostActionPanel::CloseAndNotify);
    table.Add("CloseAndNotify", &CostActionPanel::CloseAndNotify);
    table.Add("CloseTip", &CostActionPanel::CloseTip);
    table.Add("KeepTip", &CostActionPanel::KeepTip);
}

void CostActionPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CostActionPanel>("CostActionPanel")
        .Field("cellPrefab", &CostActionPanel::CellPrefab)
        .Field("framePrefab", &CostActionPanel::FramePrefab)
        .Field("detailTemplate", &CostActionPanel::DetailTemplate)
        .Field("iconShader", &CostActionPanel::IconShader)
        .Field("singleCurrency", &CostActionPanel::SingleCurrency);
    // The cell and detail types are registered along with the panel, so one call covers every
    // layout type of this window.
    CostActionCell::RegisterLayout();
    CostActionEntryCell::RegisterLayout();
    CostActionDetail::RegisterLayout();
}

// Holds the panel that woke last, because Awake overwrites it. TakeFromBag tests it to decide
// between reusing a panel and creating one.
engine::Ref<CostActionPanel>& CostActionPanel::Current() {
    static engine::Ref<CostActionPanel> current;
    return current;
}

void CostActionPanel::Awake() {
    Current() = engine::Ref<CostActionPanel>(this);
    gameObject()->SetName(std::string(ObjectName));
}

// Brings bag goods into the sell dialog, opening the panel first if there is none. False means
// nothing was taken: no record, no manager or prefab, a prefab without the panel component, or no
// sell dialog. A stack count below 2 is added at once as 1; from 2 upwards the dialog asks for the
// quantity first.
bool CostActionPanel::TakeFromBag(uint32_t characterId, std::shared_ptr<InterStatRecord> record) {
    if (!record) return false;
    engine::Ref<CostActionPanel> panel = Current();
    if (!panel) {
        auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
        auto prefab = LoadPanelPrefab({}, ObjectName);
        if (!manager || !prefab) return false;
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*prefab);
        panel = object ? object->GetComponent<CostActionPanel>() : engine::Ref<CostActionPanel>();
        // An object without the panel component is of no use here and would stay behind, so it is
        // destroyed before giving up.
        if (!panel) {
            if (object) engine::Object::Destroy(object.get());
            return false;
        }
        engine::Transform* parent = manager->UpperWindowRoot ? manager->UpperWindowRoot->transform() : nullptr;
        object->transform()->SetParent(parent, false);
        // Drawn at the size of the other full-size windows.
        object->transform()->SetLocalScale({0.7f, 0.7f, 1});
        object->transform()->SetLocalPosition({0, 0, -60});
        GameGlobals::PlayMenuSound();
        // This only starts the delayed fill. The sell dialog below is opened straight away, before
        // the goods cells exist.
        panel->OpenCharacterShop(characterId);
    }
    panel->OpenSellDialog(characterId);
    if (!panel->SellDialog) return false;
    if (record->StackCount.Get() < 2)
        panel->SellDialog->AddItem(record, 1);
    else
        panel->SellDialog->ShowQuantityDialog(record);
    return true;
}

// Five slots make a row, and the row pitch depends on the mode. Slot 7 in column 2 is in row 1, so
// x is -330 + 2 * 165 = 0 and y is 157 - 200 = -43 for a character, or 157 - 210 = -53 for the
// list.
engine::Vector3 CostActionPanel::CellPlace(int32_t slot, int column, Mode mode) {
    const int32_t row = slot / 5;
    const float pitch = mode == Mode::Character ? 200.0f : 210.0f;
    return {-330.0f + static_cast<float>(column) * 165.0f, 157.0f - static_cast<float>(row) * pitch, -1};
}

// The row comes from the slot number, but the column counts the cells already placed in that row,
// which closes gaps: slots 0, 2 and 7 get columns 0, 1 and 0. Callers start with lastRow at -1,
// carry both values from call to call, and have to pass the cells of one row one after another.
void CostActionPanel::PlaceCell(CostActionCell& cell, int32_t slot, int& column, int32_t& lastRow) {
    const int32_t row = slot / 5;
    column = row == lastRow ? column + 1 : 0;
    lastRow = row;
    cell.transform()->SetLocalPosition(CellPlace(slot, column, PanelMode));
    cell.gameObject()->SetName(std::string(CellPrefix) + std::to_string(slot));
}

// Zero also stands for no selection here. As 0 is a real currency kind too, a caller that has to
// tell the two apart must test Selected itself.
int32_t CostActionPanel::SelectedPrice() const { return Selected && Selected->Entry ? trade::Price(*Selected->Entry) : 0; }
int32_t CostActionPanel::SelectedKind() const { return Selected && Selected->Entry ? trade::CurrencyKind(*Selected->Entry) : 0; }

// The detail object is created once and reused by later openings. Both boxes are hidden each time,
// so a quantity or repair question left open does not carry over into the new opening. The mode
// has to be set before OpenRoutine passes its waits, since frames and cells are placed by it.
void CostActionPanel::PrepareDetail(Mode mode) {
    if (!DetailObject && DetailTemplate) {
        DetailObject = templates::Place(DetailTemplate, transform(), {0, 0, -1});
        if (DetailObject) DetailObject->SetName("Detail");
    }
    Detail = DetailObject ? DetailObject->GetComponent<CostActionDetail>() : engine::Ref<CostActionDetail>();
    if (Detail) {
        Detail->Owner = engine::Ref<CostActionPanel>(this);
        SetActive(Detail->QuantityBox, false);
        SetActive(Detail->RepairBox, false);
    }
    PanelMode = mode;
}

// Frames are rebuilt on every character opening, because the number of goods depends on the
// character.
void CostActionPanel::OpenCharacterShop(uint32_t id) {
    CharacterId = id;
    PrepareDetail(Mode::Character);
    StartCoroutine(OpenRoutine(true, nullptr));
}

// Frames from an earlier list are kept and only the cells are filled again, so a repeated list
// message does not rebuild the grid.
void CostActionPanel::OpenListShop(engine::MessageArg data) {
    PrepareDetail(Mode::List);
    // A message without data fills nothing (the fill stops on none).
    StartCoroutine(OpenRoutine(Frames.empty(), data.GetObject<KeyedTable>()));
}

// The table is taken by value because the body goes on after the caller has returned. PanelMode
// and CharacterId, in contrast, are read after the waits, so another opening call in between
// changes what this run fills.
engine::Coroutine CostActionPanel::OpenRoutine(bool buildFrames, std::shared_ptr<KeyedTable> data) {
    co_await engine::WaitForSeconds{0.01f};
    if (Detail && Detail->Tip) {
        AvatarPreview& tip = *Detail->Tip;
        auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
        if (auto parts = ManagerParts::Of(manager)) {
            tip.BottomAnchor = parts->BottomAnchor;
            tip.TopAnchor = parts->TopAnchor;
            tip.RightAnchor = parts->RightAnchor;
        }
        tip.OwnObject = engine::Ref<engine::GameObject>(tip.gameObject());
        // The anchors and the tip's own object are assigned before Bind. The tip then stays
        // inactive until SelectGoods shows it.
        tip.Bind();
        tip.gameObject()->SetActive(false);
    }
    if (buildFrames) BuildFrames();
    co_await engine::WaitForSeconds{0.05f};
    if (PanelMode == Mode::Character)
        FillCharacterGoods(CharacterId);
    else
        FillListGoods(std::move(data));
}

namespace {

// The character's goods list, taken under the lock of the map's character table (the one the receive
// thread holds while it replaces the list) and then the character's own.
std::vector<std::shared_ptr<InterGoods>> CharacterGoods(uint32_t id) {
    // The locks are taken in the order map, then character; code that needs both has to keep that
    // order to avoid a deadlock. The list is copied while both are held, so the caller can walk it
    // afterwards without a lock, though the entries themselves remain shared objects.
    auto map = session_view::CurrentMap();
    if (!map) return {};
    std::lock_guard lock(map->Monitor());
    auto character = map->CharactersByKey.Get(std::to_string(id));
    if (!character) return {};
    std::lock_guard own(character->Monitor());
    return character->GoodsList;
}

// Whether the player meets a list entry's required value.
bool RequirementMet(const InterGoods& entry) {
    // Reaching the required value exactly is enough; without a player the answer is no.
    auto player = pops::Player();
    return player && trade::RequirementValue(*player) >= trade::RequiredValue(entry);
}

}  // namespace

// Lays the empty grid behind the cells. Here the index itself serves as the slot, so rows fill
// without gaps: frame 6 is in row 1, column 1, at x = -165.
void CostActionPanel::BuildFrames() {
    if (!Detail || !Detail->FrameRoot || !FramePrefab) return;
    int n = 0;
    if (PanelMode == Mode::Character) {
        n = static_cast<int>(CharacterGoods(CharacterId).size());
    } else if (auto player = pops::Player()) {
        // The goods table is counted under the player's lock, which is released before frames are
        // destroyed or created.
        std::lock_guard lock(player->Monitor());
        n = static_cast<int>(player->Goods.Size());
    }
    // A new opening builds its frames afresh.
    for (auto& frame : Frames)
        if (frame) engine::Object::DestroyImmediate(frame.get());
    // The old objects are destroyed immediately before this, so frames with the same names do not
    // stand under the root twice.
    Frames.clear();
    const int count = FrameCount(n);
    int column = 0;
    int32_t lastRow = -1;
    for (int i = 0; i < count; ++i) {
        const int32_t row = i / 5;
        column = row == lastRow ? column + 1 : 0;
        lastRow = row;
        auto frame = templates::Place(FramePrefab, Detail->FrameRoot->transform(), CellPlace(i, column, PanelMode), {102, 102, 1});
        if (!frame) break;
        frame->SetName(std::string(FramePrefix) + std::to_string(i));
        Frames.push_back(frame);
    }
}

// Returns an empty reference when the prefab, the detail or the cell root is absent, on which the
// fill loops stop. Owner is set here because a cell's click reaches the panel only through it.
engine::Ref<CostActionCell> CostActionPanel::NewCell() {
    if (!CellPrefab || !Detail || !Detail->CellRoot) return {};
    auto object = templates::Place(CellPrefab, Detail->CellRoot->transform(), {0, 0, -1});
    auto cell = object ? object->GetComponent<CostActionCell>() : engine::Ref<CostActionCell>();
    if (cell) cell->Owner = engine::Ref<CostActionPanel>(this);
    return cell;
}

void CostActionPanel::ApplyIcon(CostActionCell& cell, int32_t goodsId) {
    auto goods = trade::TemplateOf(pops::Session().get(), goodsId);
    if (!goods) return;
    // The key is stored before the picture is asked for. If the texture is not there yet,
    // OnIconReady later finds the cell by this key.
    cell.IconKey = goods_icons::FileName(*goods);
    auto texture = cached_icon::Texture(cell.IconKey, IconRequester);
    if (!texture || !cell.Icon) return;
        auto material = cached_icon::MaterialOf(texture, IconShader);
    cell.Icon->SetMaterial(material);
}

void CostActionPanel::FillCharacterGoods(uint32_t id) {
    EntryList = CharacterGoods(id);
    auto session = pops::Session();
    int column = 0;
    int32_t lastRow = -1;
    for (const auto& entry : EntryList) {
        // An empty entry is skipped before PlaceCell, so it does not use up a column.
        if (!entry) continue;
        auto cell = NewCell();
        if (!cell) break;
        PlaceCell(*cell, trade::SlotNumber(*entry), column, lastRow);
        ApplyIcon(*cell, trade::GoodsId(*entry));
        cell->Entry = entry;
        auto goods = trade::TemplateOf(session.get(), trade::GoodsId(*entry));
        if (cell->NameLabel) cell->NameLabel->SetText(goods ? goods->Name.Get() : std::string());
        const int32_t kind = trade::CurrencyKind(*entry);
        // CurrencyTexts is indexed by the kind, so a kind outside 0 to 3 writes no price. A price
        // of 25 with kind 1 reads as 25 followed by CurrencyTexts[1].
        if (cell->PriceLabel && kind >= 0 && kind <= 3)
            cell->PriceLabel->SetText(std::to_string(trade::Price(*entry)) + std::string(CurrencyTexts[static_cast<size_t>(kind)]));
        cell->Description = CleanShortText(goods ? goods->Text.Get() : std::string());
        Cells.push_back(cell);
    }
}

// Writes the stock into PriceLabel and decides whether the cell can be bought. Unlimited goods
// show a fixed text, a limited entry with 3 left shows 3 between the opening and closing texts,
// and one with less than 1 left shows the sold-out text and becomes unusable. In the list the
// price itself is on RequirementLabel.
void CostActionPanel::ApplyLimit(CostActionCell& cell) {
    if (!cell.Entry) return;
    const InterGoods& entry = *cell.Entry;
    // Both decide: an entry the player does not qualify for stays unusable whatever its stock.
    cell.Usable = RequirementMet(entry);
    if (!trade::Limited(entry)) {
        if (cell.PriceLabel) cell.PriceLabel->SetText(std::string(UnlimitedText));
    } else if (trade::RemainingCount(entry) < 1) {
        if (cell.PriceLabel) cell.PriceLabel->SetText(std::string(SoldOutText));
        cell.Usable = false;
    } else {
        if (cell.PriceLabel)
            cell.PriceLabel->SetText(std::string(LimitOpening) + std::to_string(trade::RemainingCount(entry)) + std::string(LimitClosing));
    }
    if (cell.PriceLabel) cell.PriceLabel->gameObject()->SetActive(true);
}

// Shown cells are hidden and moved to the pool before anything can return, so a call without data
// or player leaves the grid empty. The data only has to be present: the goods themselves are read
// from the player's table.
void CostActionPanel::FillListGoods(std::shared_ptr<KeyedTable> data) {
    for (auto& cell : Cells)
        if (cell) {
            cell->gameObject()->SetActive(false);
            Pool.push_back(cell);
        }
    Cells.clear();
    if (!data) return;
    std::vector<std::shared_ptr<InterGoods>> entries;
    auto player = pops::Player();
    if (!player) return;
    {
        // Only the copying happens under the lock; cells, texts and icons are made after it is
        // released, so the table is not held up by UI work.
        std::lock_guard lock(player->Monitor());
        for (const auto& [id, goods] : player->Goods)
            if (goods) entries.push_back(goods);
    }
    EntryList = entries;
    const int32_t value = trade::RequirementValue(*player);
    auto session = pops::Session();
    int column = 0;
    int32_t lastRow = -1;
    for (const auto& entry : entries) {
        engine::Ref<CostActionCell> cell;
        // Pooled cells are reused from the front. References that have become empty in the
        // meantime are dropped, and a new cell is made only when the pool yields none.
        while (!Pool.empty() && !cell) {
            cell = Pool.front();
            Pool.erase(Pool.begin());
        }
        if (!cell) cell = NewCell();
        if (!cell) break;
        cell->gameObject()->SetActive(true);
        cell->Owner = engine::Ref<CostActionPanel>(this);
        PlaceCell(*cell, trade::SlotNumber(*entry), column, lastRow);
        cell->Entry = entry;
        ApplyIcon(*cell, trade::GoodsId(*entry));
        auto goods = trade::TemplateOf(session.get(), trade::GoodsId(*entry));
        if (cell->NameLabel) cell->NameLabel->SetText(goods ? goods->Name.Get() : std::string());
        if (cell->RequirementLabel) {
            // The label has two uses. With a player value of 10 and a required value of 12 it
            // shows 12 in red; with a value of 12 or more it shows the price.
            if (value < trade::RequiredValue(*entry)) {
                cell->RequirementLabel->SetText(std::string(RequirementOpening) + std::to_string(trade::RequiredValue(*entry)) +
                                                std::string(RequirementClosing));
                cell->RequirementLabel->SetColor({1, 0, 0, 1});
            } else {
                cell->RequirementLabel->SetText(std::string(PriceOpening) + std::to_string(trade::Price(*entry)) + std::string(PriceClosing));
                // White has to be set explicitly, as a pooled cell may still be red from its last
                // use.
                cell->RequirementLabel->SetColor({1, 1, 1, 1});
            }
            cell->RequirementLabel->gameObject()->SetActive(true);
        }
        ApplyLimit(*cell);
        cell->Description = CleanShortText(goods ? goods->Text.Get() : std::string());
        Cells.push_back(cell);
    }
}

// The kinds do not follow the letters: 1 is CurrencyC, 2 is CurrencyD and 3 is CurrencyB. An
// unknown kind gives no value, and SelectGoods then leaves out the price line.
std::optional<std::string_view> CostActionPanel::CurrencyName(int32_t kind) {
    switch (kind) {
        case 3: return StaticTextTable::Text(StaticText::CurrencyBUnit);
        case 2: return StaticTextTable::Text(StaticText::CurrencyDUnit);
        case 1: return StaticTextTable::Text(StaticText::CurrencyCUnit);
        case 0: return StaticTextTable::Text(StaticText::CurrencyAUnit);
        default: return std::nullopt;
    }
}

// Converts the goods markup into colour codes for the tip: "[red]Hot[/c]" becomes "[ff4040]Hot",
// with nothing put in place of the closing mark. The replacement table runs last and therefore
// sees the converted text. Line breaks written as [br] are not handled by the replacements listed
// here.
std::string CostActionPanel::CleanText(std::string text) {
    if (text.empty()) return text;
    pops::ReplaceAll(text, "[b]", "");
    pops::ReplaceAll(text, "[/b]", "");
    pops::ReplaceAll(text, "[/c]", "");
    pops::ReplaceAll(text, "[red]", "[ff4040]");
    pops::ReplaceAll(text, "[green]", "[40ff40]");
    pops::ReplaceAll(text, "[blue]", "[50aaf0]");
    pops::ReplaceAll(text, "[gold]", "[f0c846]");
    return DisplayOffsets::TextReplacements.Apply(std::move(text));
}

// For the short description a line break becomes a space, so "[b]a[/b][br]b" turns into "a b".
// Opening colour marks such as [red] stay in the text.
std::string CostActionPanel::CleanShortText(std::string text) {
    pops::ReplaceAll(text, "[b]", "");
    pops::ReplaceAll(text, "[/b]", "");
    pops::ReplaceAll(text, "[br]", " ");
    pops::ReplaceAll(text, "[/c]", "");
    return text;
}

void CostActionPanel::SelectGoods(engine::Ref<CostActionCell> cell) {
    if (!cell) return;
    PostPanelEvent(engine::Ref<engine::Component>(this));
    // Disarmed first, so that a state left from the previous tip does not close the one about to
    // be shown.
    TipAway.Disarm();
    Selected = cell;
    AvatarPreview* tip = Detail && Detail->Tip ? Detail->Tip.get() : nullptr;
    if (tip) {
        tip->TipParentObject = DetailObject;
        tip->Bind();
        const auto c = cell->transform()->localPosition();
        const float rootY = Detail->CellRoot ? Detail->CellRoot->transform()->localPosition().y : 0;
        const auto t = tip->transform()->localPosition();
        // The cell's position is relative to CellRoot, so the root's height is added. A cell at
        // (-165, 157) under a root at height 0 puts the tip at (55, 36); the tip keeps its own
        // depth. TipRoutine adjusts the place afterwards.
        tip->transform()->SetLocalPosition({c.x + 220, c.y - 121 + rootY, t.z});
        // Laid out unseen and revealed once it stands beside the cell.
        tip->SetPartsVisible(false);
        tip->gameObject()->SetActive(true);
    }
    auto session = pops::Session();
    auto goods = cell->Entry ? trade::TemplateOf(session.get(), trade::GoodsId(*cell->Entry)) : nullptr;
    std::string text;
    if (goods && session) {
        // The goods are not owned yet, so a temporary record is built from the template for the
        // description. Remaining equals Capacity, which describes them as unworn.
        InterStatRecord record;
        record.Reset();
        record.GoodsId = goods->Id.Get();
        record.Capacity = goods->Capacity.Get();
        record.Remaining = goods->Capacity.Get();
        text = session->BuildGoodsDescription(&record, *goods, nullptr, nullptr, false, false, false, 0, -1, 0);
    }
    if (PanelMode == Mode::Character && cell->Entry) {
        if (auto name = CurrencyName(trade::CurrencyKind(*cell->Entry)))
            text += "\n" + std::string(PriceLineColour) + std::string(StaticTextTable::Text(StaticText::PriceLabel)) +
                    std::string(PriceLineSeparator) + std::to_string(trade::Price(*cell->Entry)) + std::string(*name);
    }
    // The words must be in the label before TipRoutine runs on, because it sizes the tip by the
    // label's line count.
    if (tip && tip->MainLabel) tip->MainLabel->SetText(CleanText(text));
    std::shared_ptr<engine::Texture> picture;
    if (goods) {
        picture = cached_icon::Texture(goods_icons::FileName(*goods), TipIconRequester);
    }
    StartCoroutine(TipRoutine(picture, engine::Ref<engine::Transform>(cell->transform())));
    // In the list, Usable comes from ApplyLimit, so the button is hidden for goods that are sold
    // out or above the player's value.
    if (Detail && Detail->BuyButton) Detail->BuyButton->SetActive(cell->Usable);
}

// Finishes the tip after a short wait. Detail and label are tested again because they may have
// gone meanwhile, and the pressed cell is held as a reference for the same reason. The order
// matters: the view is built from the line count, the buttons go under the words, and only the
// finished tip is moved beside the cell.
engine::Coroutine CostActionPanel::TipRoutine(std::shared_ptr<engine::Texture> picture, engine::Ref<engine::Transform> pressed) {
    co_await engine::WaitForSeconds{0.05f};
    if (!Detail || !Detail->Tip || !Detail->Tip->MainLabel) co_return;
    AvatarPreview& tip = *Detail->Tip;
    tip.BuildLayeredView(tip.MainLabel->lineCount(), std::move(picture), nullptr, nullptr);
    tip.PlaceButtonsUnderWords();
    // Clear of the panel's caption too, which names whose goods these are.
    if (auto title = DetailObject ? DetailObject->transform()->Find("Title") : engine::Ref<engine::Transform>())
        tip.KeepClearOf({engine::Ref<engine::GameObject>(title->gameObject())});
    if (pressed) tip.StandBeside(*pressed);
}

// Several cells can show the same picture, so the loop goes on after a match. ApplyIcon asks for
// the texture again and can now set it.
void CostActionPanel::OnIconReady(std::string key) {
    for (auto& cell : Cells)
        if (cell && cell->Entry && cell->IconKey == key) ApplyIcon(*cell, trade::GoodsId(*cell->Entry));
}

// Carries the new remaining count from a reply to the cell with that slot and renews its text and
// usability. The entry object is shared with the table it was read from, so the count changes
// there as well. A reply for a slot that is not shown does nothing.
void CostActionPanel::OnPurchaseReply(std::shared_ptr<IntegerTable> table) {
    if (!DetailObject || !table) return;
    const int32_t slot = table->Get(PayloadKey::Goods3FD4A);
    for (auto& cell : Cells) {
        if (!cell || !cell->Entry || trade::SlotNumber(*cell->Entry) != slot) continue;
        trade::SetRemainingCount(*cell->Entry, table->Get(PayloadKey::Goods3FD4B));
        ApplyLimit(*cell);
        return;
    }
}

// ---- Buying

void CostActionPanel::OpenQuantity() {
    // The cells stop taking presses while the box is open, so the selection cannot change under
    // it. CloseQuantity is what switches them on again, so every way out of the box has to go
    // through it.
    for (auto& cell : Cells)
        if (cell)
            if (auto collider = cell->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (!Detail) return;
    if (Detail->QuantityInput) Detail->QuantityInput->SetText(std::string(DefaultQuantity));
    SetActive(Detail->QuantityBox, true);
    if (Detail->QuantityName) Detail->QuantityName->SetText(Selected && Selected->NameLabel ? Selected->NameLabel->text() : std::string());
}

void CostActionPanel::CloseQuantity() {
    for (auto& cell : Cells)
        if (cell)
            if (auto collider = cell->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (!Detail) return;
    SetActive(Detail->QuantityBox, false);
    if (Detail->QuantityName) Detail->QuantityName->SetText("");
}

// Zero means that there is no input field; callers treat anything below 1 as nothing to buy.
int32_t CostActionPanel::TypedCount() const {
    return Detail && Detail->QuantityInput ? trade::PurchaseCount(Detail->QuantityInput->text()) : 0;
}

// For a character's goods the total is shown and checked against the balance before Buy. For the
// list it goes straight to Buy, without a check of the balance here. When the check fails the box
// stays open, so the count can be changed.
void CostActionPanel::ConfirmQuantity() {
    if (PanelMode == Mode::List) {
        Buy();
        return;
    }
    if (!Detail || !Selected || !Selected->Entry) return;
    const int32_t count = TypedCount();
    if (count < 1) return;  // nothing to buy
    Detail->StoredCount = count;
    const int32_t kind = trade::CurrencyKind(*Selected->Entry);
    // The kind indexes both the currency texts and the notices below, so other values have to stop
    // here.
    if (kind < 0 || kind > 3) return;
    // Widened before multiplying: 99 units at 30,000,000 make 2,970,000,000, which no longer fits
    // into 32 bits.
    const int64_t total = static_cast<int64_t>(count) * trade::Price(*Selected->Entry);
    if (Detail->TotalLabel) Detail->TotalLabel->SetText(std::to_string(total) + std::string(CurrencyTexts[static_cast<size_t>(kind)]));
    auto player = pops::Player();
    // A total equal to the balance passes. Without a player the short-of-money notice is shown as
    // well.
    if (!player || total > trade::Balance(*player, kind)) {
        GameGlobals::ShowNotice(ShortNotices[static_cast<size_t>(kind)]);
        return;
    }
    Buy();
}

// Reads the count and the selection again, because the Buy message can also arrive without
// ConfirmQuantity. The box is closed whether or not a request was sent, which also makes the cells
// pressable again.
void CostActionPanel::Buy() {
    const int32_t count = TypedCount();
    auto session = pops::Session();
    if (session && count >= 1 && Selected && Selected->Entry) {
        const InterGoods& entry = *Selected->Entry;
        // A purchase from a character names the character, the entry's two numbers and the goods;
        // one from the list needs just the slot and the count.
        if (PanelMode == Mode::Character)
            session->SendCharacterActionRequest(CharacterId, 0, trade::SlotNumber(entry), trade::SecondNumber(entry), trade::GoodsId(entry), count);
        else
            session->SendCharacterActionRequest3(0, trade::SlotNumber(entry), count);
    }
    CloseQuantity();
}

// ---- Repair

void CostActionPanel::ShowRepairCost() {
    auto session = pops::Session();
    // The sum is kept as well as shown, because RepairAll compares the player's balance with it.
    // Without a session it is 0.
    RepairCostValue = session ? trade::RepairCost(trade::RepairItems(*session, false)) : 0;
    if (!Detail) return;
    if (Detail->RepairLabel) Detail->RepairLabel->SetText(std::to_string(RepairCostValue) + std::string(CurrencyTexts[0]));
    SetActive(Detail->RepairBox, true);
}

// ShowRepairCost has to run first, since the balance is compared with the cost it stored. The
// items are collected anew and one request is sent for each.
void CostActionPanel::RepairAll() {
    auto session = pops::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    // A player is only obtained through a session, so the session can be used below without
    // another test.
    if (!player) return;
    if (player->CurrencyA.Get() < RepairCostValue) {
        GameGlobals::ShowNotice(RepairNotice);
        return;
    }
    for (const auto& item : trade::RepairItems(*session, false))
        session->SendCharacterActionRequest2(CharacterId, item.record->Position.Get(), item.record->GoodsId.Get(), 0);
    HideRepairCost();
}

void CostActionPanel::HideRepairCost() {
    if (!Detail) return;
    if (Detail->RepairLabel) Detail->RepairLabel->SetText("");
    SetActive(Detail->RepairBox, false);
}

// ---- Selling

void CostActionPanel::OpenSellDialog(uint32_t id) {
    CharacterId = id;
    // One dialog at a time: while it exists, a further call creates nothing, and goods already
    // listed in it stay.
    if (SellObject) return;
    auto prefab = LoadPanelPrefab({}, SellDialogBundle);
    if (!prefab) return;
    SellObject = engine::Object::Instantiate(*prefab);
    if (!SellObject) return;
    SellObject->transform()->SetParent(transform(), false);
    SellObject->transform()->SetLocalScale({1, 1, 1});
    SellObject->transform()->SetLocalPosition({0, 0, -1});
    SellDialog = SellObject->GetComponent<BagItemActionDialog>();
    // Without the component SellDialog stays empty, which is what TakeFromBag and AcceptDrop test.
    if (!SellDialog) return;
    SellDialog->Owner = engine::Ref<CostActionPanel>(this);
    SellDialog->CharacterId = id;
    DropArea = SellDialog->DropArea;
}

// Tells whether a point is inside the drop area and, with apply, also takes the goods, asking for
// a quantity from a stack of 2 upwards. With the dialog at the origin and an area of 400 by 200
// centred on (100, 50), x must lie between -100 and 300 and y between -50 and 150. The edges are
// outside, so without a drop area, where the size is zero, no point is accepted.
bool CostActionPanel::AcceptDrop(float x, float y, std::shared_ptr<InterStatRecord> record, bool apply) {
    if (!SellDialog || !record) return false;
    // The point is in the panel's own space, where the sell dialog and its drop area are placed.
    const auto size = DropArea ? DropArea->transform()->localScale() : engine::Vector3{};
    // SellDialog is only ever taken from SellObject and both are cleared together, so the test
    // above covers the object too.
    const auto c = SellObject->transform()->localPosition() + (DropArea ? DropArea->transform()->localPosition() : engine::Vector3{});
    const bool inside = c.x - size.x / 2 < x && x < c.x + size.x / 2 && c.y - size.y / 2 < y && y < c.y + size.y / 2;
    if (!inside) return false;
    if (!apply) return true;
    if (record->StackCount.Get() < 2)
        SellDialog->AddItem(record, 1);
    else
        SellDialog->ShowQuantityDialog(record);
    return true;
}

// Close posts nothing by itself; the event is sent here, before the panel's object is given up for
// destruction.
void CostActionPanel::CloseAndNotify() {
    pops::PostLocalEvent(0x1037);
    Close();
}

// Ends the window after a sale with an event of its own instead of the one from CloseAndNotify.
// The dialog's references are cleared along with its object, so a later AcceptDrop finds no
// dialog.
void CostActionPanel::AfterSale() {
    pops::PostLocalEvent(0x0404);
    if (SellObject) engine::Object::Destroy(SellObject.get());
    SellObject = {};
    SellDialog = {};
    Close();
}

void CostActionPanel::Close() {
    EntryList.clear();
    Cells.clear();
    Frames.clear();
    engine::Object::Destroy(gameObject());
}

// The payload holds its own reference to the component's object, so it does not depend on the
// caller's variable. An empty component posts nothing.
void CostActionPanel::PostPanelEvent(engine::Ref<engine::Component> component) {
    if (component) pops::PostLocalEvent(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(component->gameObject())));
}

// A set flag swallows exactly one close: after KeepTip the next call only clears the flag, and the
// one after that hides the tip.
void CostActionPanel::CloseTip() {
    if (KeepTipFlag) {
        KeepTipFlag = false;
        return;
    }
    if (Detail && Detail->Tip) {
        Detail->Tip->SetPartsVisible(false);
        Detail->Tip->gameObject()->SetActive(false);
    }
    TipAway.Disarm();
}

void CostActionPanel::KeepTip() { KeepTipFlag = true; }

// The mouse release is passed to TipAway only while the tip is active, so clicks made without a
// tip do not count towards closing one.
void CostActionPanel::Update() {
    if (!Detail || !Detail->Tip || !Detail->Tip->gameObject()->activeSelf()) return;
    if (TipAway.Due(engine::Input::GetMouseButtonUp(0))) CloseTip();
}
