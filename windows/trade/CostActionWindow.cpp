/*
 * Shows goods for sale in one of three modes taken from a shared global, lets the player pick a
 * count and sends the purchase, and also handles the repair of worn goods. Layout has to run
 * before a result arrives, because it picks the list root and origin that OnResultTable needs. A
 * result clears the old cells and starts a coroutine that builds the new ones over several frames,
 * after which ShowList reveals them. EntryList, Cells, GoodsIds and GoodsTexts run in parallel by
 * index, so late names and icons find their cell by position. Picking a cell copies its numbers
 * into the Selected fields, which the quantity dialog and Buy read. Update polls the dialog's
 * count text every frame, so that text, not the slider, is what counts.
 */
#include "windows/trade/CostActionWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/DisplayOffsets.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tasks/TaskManager.h"
#include "ui/GoodsIcons.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/ItemTipPanel.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/trade/GoodsEntryCell.h"
#include "windows/trade/KeywordGridRow.h"
#include "windows/trade/TradeCommon.h"

namespace {

// Takes an empty reference quietly, so callers can pass optional parts of the layout without a
// check of their own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// Invoke, StartCoroutine and the buttons reach methods by these names. ShowListMethod and
// BuildRoutineName are the same constants the callers pass, so the registration and the calls
// cannot drift apart; a renamed text entry has to be changed in the layout's buttons too.
void CostActionWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SetOwner", &CostActionWindow::SetOwner);
    table.Add("Layout", &CostActionWindow::Layout);
    table.Add("OnResult", &CostActionWindow::OnResult);
    table.Add("ApplyValues", &CostActionWindow::ApplyValues);
    table.Add("OnIconReady", &CostActionWindow::OnIconReady);
    table.Add("FillNames", &CostActionWindow::FillNames);
    table.Add(ShowListMethod, &CostActionWindow::ShowList);
    table.Add("SelectTab", &CostActionWindow::SelectTab);
    table.Add("ShowEntryTip", &CostActionWindow::ShowEntryTip);
    table.Add("ShowNameTip", &CostActionWindow::ShowNameTip);
    table.Add("BuyFromCell", &CostActionWindow::BuyFromCell);
    table.Add("OpenQuantity", &CostActionWindow::OpenQuantity);
    table.Add("IncreaseQuantity", &CostActionWindow::IncreaseQuantity);
    table.Add("DecreaseQuantity", &CostActionWindow::DecreaseQuantity);
    table.Add("OnSliderChange", &CostActionWindow::OnSliderChange);
    table.Add("Buy", &CostActionWindow::Buy);
    table.Add("CloseQuantity", &CostActionWindow::CloseQuantity);
    table.Add("ShowRepairCost", &CostActionWindow::ShowRepairCost);
    table.Add("RepairAll", &CostActionWindow::RepairAll);
    table.Add("HideRepairCost", &CostActionWindow::HideRepairCost);
    table.Add("ResetInput", &CostActionWindow::ResetInput);
    table.Add("SendListQuery", &CostActionWindow::SendListQuery);
    table.Add("Close", &CostActionWindow::Close);
    table.Add("PostSwitchEvent", &CostActionWindow::PostSwitchEvent);
    table.Add("PostSwitchEvent2", &CostActionWindow::PostSwitchEvent2);
    table.Add("PostWindowEvent", &CostActionWindow::PostWindowEvent);
    table.Add("PlayClick", &CostActionWindow::PlayClick);
    table.Add(BuildRoutineName, &CostActionWindow::BuildCells);
}

// Binds the layout's field names to members. The required child is the one Start looks up as
// Reference, whose height later places the tip.
void CostActionWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CostActionWindow>("CostActionWindow")
        .Field("listRoots", &CostActionWindow::ListRoots)
        .Field("cellPrefab", &CostActionWindow::CellPrefab)
        .Field("scrollBar", &CostActionWindow::ScrollBar)
        .Field("topArrow", &CostActionWindow::TopArrow)
        .Field("bottomArrow", &CostActionWindow::BottomArrow)
        .Field("titleSprite", &CostActionWindow::TitleSprite)
        .Field("balanceLabels", &CostActionWindow::BalanceLabels)
        .Field("extraLabel", &CostActionWindow::ExtraLabel)
        .Field("tabSprites", &CostActionWindow::TabSprites)
        .Field("markerObjects", &CostActionWindow::MarkerObjects)
        .Field("modeObjects", &CostActionWindow::ModeObjects)
        .Field("layers", &CostActionWindow::Layers)
        .Field("dialogLabels", &CostActionWindow::DialogLabels)
        .Field("slider", &CostActionWindow::Slider)
        .Field("dialogIcon", &CostActionWindow::DialogIcon)
        .Field("currencyIcon", &CostActionWindow::CurrencyIcon)
        .Field("boundMarker", &CostActionWindow::BoundMarker)
        .Field("input", &CostActionWindow::Input)
        .Field("inputLabel", &CostActionWindow::InputLabel)
        .Field("repairBox", &CostActionWindow::RepairBox)
        .Field("costLabel", &CostActionWindow::CostLabel)
        .Field("content", &CostActionWindow::Content)
        .Field("frameA", &CostActionWindow::FrameA)
        .Field("frameB", &CostActionWindow::FrameB)
        .Field("ornaments", &CostActionWindow::Ornaments)
        .Requires({std::string("Content/") + std::string(ReferenceName)});
}

// Turns a slider position from 0 to 1 into a count. Half of 99 gives 49.5 and so 49. The 0.9 rule
// repairs float error: 7 of 10 is stored as 0.69999999, whose product 6.9999999 would floor to 6,
// but its fraction is above 0.9 and the result is 7.
int32_t CostActionWindow::SliderQuantity(float slider, int32_t minimum, int32_t maximum) {
    const double product = static_cast<double>(slider) * maximum;
    double whole = std::floor(product);
    if (product - whole > 0.9) whole += 1;
    const auto q = static_cast<int32_t>(whole);
    // std::clamp needs its bounds in order, so the upper one is raised to the minimum when the
    // maximum is smaller.
    return std::clamp(q, minimum, std::max(minimum, maximum));
}

// The mode is kept in WorldState and not in the window, so a change there takes effect at the next
// call. Mode 0 is the tabbed list, mode 1 takes its title from the dialogue text, and mode 2 is
// the list with remaining counts.
int32_t CostActionWindow::Mode() const { return WorldState::CostWindowMode; }

// The first owner stays; later calls change nothing. Start looks one up on the UI root if none was
// set by then.
void CostActionWindow::SetOwner(engine::Ref<MainUiManager> owner) {
    if (!Owner) Owner = std::move(owner);
}

void CostActionWindow::Start() {
    SetShown(RepairBox, false);
    Tasks = FindTaskManager();
    if (!Owner && GameGlobals::UiRoot) Owner = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // In mode 1 the title depends on which known text the current dialogue contains. TalkTexts and
    // TalkTitleSprites are matched by index and the first hit wins, so their order decides when a
    // dialogue contains two of the texts.
    if (Mode() == 1 && Tasks && TitleSprite) {
        for (size_t i = 0; i < TalkTexts.size(); ++i)
            if (Tasks->DialogueText.find(TalkTexts[i]) != std::string::npos) {
                TitleSprite->SetSpriteName(std::string(TalkTitleSprites[i]));
                TitleSprite->MakePixelPerfect();
                break;
            }
    }
    // The markers belong to the fourth talk title alone. The test reads the sprite name, so it has
    // to come after the title was chosen above.
    const bool fourth = TitleSprite && TitleSprite->spriteName() == TalkTitleSprites[3];
    for (auto& marker : MarkerObjects) SetShown(marker, fourth);
    // The sprite of tab 0 is set by hand because SelectTab ignores a request for the tab that is
    // already selected.
    SelectedTabIndex = 0;
    if (!TabSprites.empty() && TabSprites[0]) TabSprites[0]->SetSpriteName(std::string(SelectedTabSprite));
    TipPrefab = engine::Resources::Load<engine::Prefab>(std::string(TipPath));
    if (auto found = transform()->Find(std::string("Content/") + std::string(ReferenceName))) Reference = found;
    // Layer 0 holds the tip and layer 1 the quantity dialog; both start hidden, in step with the
    // two flags below.
    for (size_t i = 0; i < Layers.size() && i < 2; ++i) SetShown(Layers[i], false);
    QuantityOpen = false;
    TipOpen = false;
    Invoke(SettleMethod, 0.8f);
}

// ---- Layout

void CostActionWindow::ApplyMode() {
    // Sets the sizes and the list root for the mode. Layout calls this first, since it places
    // everything from these numbers.
    const int mode = Mode();
    auto dim = Owner ? Owner->LoadingIndicator : engine::Ref<engine::GameObject>();
    if (mode == 0) {
        ListOrigin = -114;
        if (TitleSprite) {
            TitleSprite->SetSpriteName(std::string(TitleSpriteA));
            TitleSprite->MakePixelPerfect();
        }
        // The shift is made only while x is still 0. After the first pass x is 75, so a repeated
        // Layout does not push the indicator further away.
        if (dim && dim->transform()->localPosition().x == 0) {
            auto p = dim->transform()->localPosition();
            dim->transform()->SetLocalPosition({p.x + 75, p.y + 50, p.z});
        }
        // The wide measures: frame B is 1120 across and frame A 1070, and the left ornaments are
        // moved in by 200. The other modes use 920, 870 and 5.
        FrameBWidth = 1120, FrameAWidth = 1070, TopCornerOffset = BottomCornerOffset = 200, OrnamentSwitch = 0;
    } else {
        ListOrigin = -210;
        if (mode == 2 && TitleSprite) {
            TitleSprite->SetSpriteName(std::string(TitleSpriteB));
            TitleSprite->MakePixelPerfect();
        }
        FrameBWidth = 920, FrameAWidth = 870, TopCornerOffset = BottomCornerOffset = 5, OrnamentSwitch = 1;
    }
    FrameBHeight = 690, ContentY = 35, FrameAHeight = 500;
    // Clamped so that an unexpected mode still picks one of the three lists; the size check then
    // covers a layout with fewer roots. Without a root, OnResultTable leaves before building
    // anything.
    const size_t index = static_cast<size_t>(std::clamp(mode, 0, 2));
    ActiveListRoot = index < ListRoots.size() ? ListRoots[index] : engine::Ref<engine::GameObject>();
    // The one bar steers the list shown: the others let it go before it is handed on.
    for (const auto& root : ListRoots)
        if (root && root != ActiveListRoot)
            if (auto other = root->GetComponent<UIScrollPanel>()) other->SetVerticalScrollBar({});
    if (auto scroll = ScrollOf()) scroll->SetVerticalScrollBar(ScrollBar);
    for (size_t i = 0; i < ModeObjects.size(); ++i) SetShown(ModeObjects[i], i == index);
    // The wide window's list does not stand in the middle, so its arrows move 94 to the right and
    // the bar goes further out. Heights are kept from the layout.
    const float arrowX = mode == 0 ? 94.0f : 0.0f;
    for (const auto& arrow : {TopArrow, BottomArrow})
        if (arrow) {
            auto p = arrow->transform()->localPosition();
            arrow->transform()->SetLocalPosition({arrowX, p.y, p.z});
        }
    if (ScrollBar) {
        auto p = ScrollBar->transform()->localPosition();
        ScrollBar->transform()->SetLocalPosition({mode == 0 ? 517.0f : 420.0f, p.y, p.z});
    }
}

// Places both frames from the sizes ApplyMode has just set. It assigns positions outright instead
// of adding to them, so running it again gives the same picture.
void CostActionWindow::Layout() {
    ApplyMode();
    using V = engine::Vector3;
    // Yields null for an index beyond the list or an empty entry, and the helpers below skip null.
    // A layout with fewer parts therefore loses those parts and nothing else.
    auto at = [](const std::vector<engine::Ref<engine::Transform>>& parts, size_t i) -> engine::Transform* {
        return i < parts.size() && parts[i] ? parts[i].get() : nullptr;
    };
    auto place = [](engine::Transform* t, float x, float y, float z) {
        if (t) t->SetLocalPosition({x, y, z});
    };
    // A scale of -1 keeps that component.
    auto scale = [](engine::Transform* t, float x, float y) {
        if (!t) return;
        auto s = t->localScale();
        t->SetLocalScale({x < 0 ? s.x : x, y < 0 ? s.y : y, 1});
    };
    if (Content) {
        auto p = Content->localPosition();
        Content->SetLocalPosition({p.x, static_cast<float>(ContentY), p.z});
    }
    const int W = FrameAWidth, H = FrameAHeight, w = FrameBWidth, h = FrameBHeight;
    const auto fW = static_cast<float>(W), fH = static_cast<float>(H);
    // Halved as integers, so an odd size would lose half a unit. The present sizes are even: 1070
    // by 500 gives 535 and 250.
    const auto hW = static_cast<float>(W / 2), hH = static_cast<float>(H / 2);
    // Parts 0, 2, 5 and 7 are corners, 1, 3, 4 and 6 the edges between them, and 8 the filling.
    // Corners lie at z -1, apart from the edges at 0. An edge is 20 shorter than its side, so at a
    // width of 1070 the top one is 1050 long.
    place(at(FrameA, 0), -hW, hH, -1);
    place(at(FrameA, 1), 0, hH, 0), scale(at(FrameA, 1), fW - 20, -1);
    place(at(FrameA, 2), hW, hH, -1);
    place(at(FrameA, 3), -hW, hH - 5, 0), scale(at(FrameA, 3), -1, fH - 20);
    place(at(FrameA, 4), hW, hH - 5, 0), scale(at(FrameA, 4), -1, fH - 20);
    place(at(FrameA, 5), -hW, -hH, -1);
    place(at(FrameA, 6), 0, -hH, 0), scale(at(FrameA, 6), fW - 20, -1);
    place(at(FrameA, 7), hW, -hH, -1);
    place(at(FrameA, 8), -hW + 2, hH - 2, 0), scale(at(FrameA, 8), fW - 4, fH - 4);
    const V a0{-hW, hH, 0}, a2{hW, hH, 0}, a5{-hW, -hH, 0}, a7{hW, -hH, 0};
    // The left ornaments follow the corner offset. In the wide window x is -535 + 5 + 200 + 17 =
    // -313; in the narrow one it is -435 + 5 + 5 + 17 = -408. The right ones stay 26 inside their
    // corners in either case.
    place(at(Ornaments, 0), a0.x + 5 + static_cast<float>(TopCornerOffset) + 17, a0.y - 31 - 9, -1);
    place(at(Ornaments, 1), a2.x - 9 - 17, a2.y - 31 - 8, -1);
    place(at(Ornaments, 2), a5.x + 5 + static_cast<float>(BottomCornerOffset) + 17, a5.y + 31 + 9, -1);
    place(at(Ornaments, 3), a7.x - 9 - 17, a7.y + 31 + 9, -1);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    const auto hw = static_cast<float>(w / 2), hh = static_cast<float>(h / 2);
    // Frame B repeats the scheme of frame A with its own insets at the foot, where the corners
    // stand 8 and 7 further in and the bottom edge is 30 shorter. Parts 9 and 10 are placed
    // relative to its top edge.
    place(at(FrameB, 0), -hw, hh, -1);
    place(at(FrameB, 1), 0, hh, 0), scale(at(FrameB, 1), fw - 20, -1);
    place(at(FrameB, 2), hw, hh, -1);
    place(at(FrameB, 3), -hw, hh - 5, 0), scale(at(FrameB, 3), -1, fh - 20);
    place(at(FrameB, 4), hw, hh - 5, 0), scale(at(FrameB, 4), -1, fh - 20);
    place(at(FrameB, 5), -hw + 8, -hh, -1);
    place(at(FrameB, 6), 0, -hh, 0), scale(at(FrameB, 6), fw - 30, -1);
    place(at(FrameB, 7), hw - 7, -hh, -1);
    place(at(FrameB, 8), -hw + 15, hh - 2, 0), scale(at(FrameB, 8), fw - 30, fh - 4);
    place(at(FrameB, 9), 0, hh + 25, -1);
    place(at(FrameB, 10), hw - 20, hh - 5, -1);
    // Part 11 keeps its height from the layout; x and the horizontal scale alone depend on the
    // mode.
    if (auto* b11 = at(FrameB, 11)) {
        auto p = b11->localPosition();
        auto s = b11->localScale();
        b11->SetLocalPosition({OrnamentSwitch == 0 ? -498.0f : -402.0f, p.y, p.z});
        b11->SetLocalScale({OrnamentSwitch == 0 ? 1.0f : 0.81f, s.y, s.z});
    }
    // The title with its two markers stands inside frame B at its left, whose width goes by the mode.
    // The narrow frame's list reaches up to its header's one line of balances: a smaller title there
    // (a widget's size is its local scale).
    const bool narrow = w < 1120;
    // With halves of 560 and 460 the title lands at x -515 in the wide frame and -427 in the
    // narrow one. Its two markers stand the same distance to its left and right.
    const float titleX = -hw + (narrow ? 33.0f : 45.0f), titleY = narrow ? 276.0f : 256.0f, markerDx = narrow ? 24.0f : 32.0f;
    auto placeTitle = [&](engine::Transform* t, float dx) {
        if (t) t->SetLocalPosition({titleX + dx, titleY, t->localPosition().z});
    };
    if (TitleSprite) {
        placeTitle(TitleSprite->transform(), 0);
        // This has to follow ApplyMode, whose MakePixelPerfect sizes the title from its sprite and
        // would undo the smaller scale.
        if (narrow) TitleSprite->transform()->SetLocalScale({NarrowTitleSize, NarrowTitleSize, 1});
    }
    for (size_t i = 0; i < MarkerObjects.size() && i < 2; ++i)
        if (MarkerObjects[i]) placeTitle(MarkerObjects[i]->transform(), i == 0 ? -markerDx : markerDx);
    // The close stands inside frame B too: the narrow frame's right edge comes before the wide one's.
    if (!Content) return;
    // Moves a child of Content sideways and leaves its height to the layout. A name that is not
    // found is skipped.
    auto keepY = [&](std::string_view name, float x) {
        if (auto t = Content->Find(name)) t->SetLocalPosition({x, t->localPosition().y, t->localPosition().z});
    };
    // In the narrow frame this is 460 - 45 = 415, against the fixed 520 of the wide one.
    keepY("Close", narrow ? hw - 45.0f : 520.0f);
    // The balances: two rows of two (coupons over gold) in the band under the list, between frame A's
    // foot ornaments and above the mode's button, the bottom arrow passing between the columns; each
    // has room for the largest amount.
    static constexpr std::array<float, 4> kWideBalances{-157, 291, -157, 291}, kNarrowBalances{-252, 197, -252, 197};
    for (size_t i = 0; i < 4; ++i) keepY("Balance" + std::to_string(i), (narrow ? kNarrowBalances : kWideBalances)[i]);
}

// ---- The list

engine::Ref<UIScrollPanel> CostActionWindow::ScrollOf() const {
    return ActiveListRoot ? ActiveListRoot->GetComponent<UIScrollPanel>() : engine::Ref<UIScrollPanel>();
}

// Empties everything tied to the old result. The parallel lists have to be cleared together, since
// their shared index would otherwise join a cell to the wrong goods. CollectedNames is left alone
// here because the other tabs still compare against it.
void CostActionWindow::Reset() {
    // Cells release what they hold while their objects still exist, so this loop comes before the
    // one that destroys them.
    for (auto& cell : Cells)
        if (cell) cell->Release();
    for (auto& object : CellObjects)
        if (object) engine::Object::Destroy(object.get());
    if (TipInstance) engine::Object::Destroy(TipInstance.get());
    TipInstance = {};
    Tip = {};
    CellObjects.clear();
    Cells.clear();
    EntryList.clear();
    GoodsIds.clear();
    GoodsTexts.clear();
    SelectedMaterial = nullptr;
}

void CostActionWindow::OnResult(engine::MessageArg data) { OnResultTable(data.GetObject<KeyedTable>()); }

void CostActionWindow::OnResultTable(std::shared_ptr<KeyedTable> data) {
    // The indicator goes on before the rebuild and is taken off by ShowList when the cells are
    // ready.
    if (Owner && Owner->LoadingIndicator) Owner->LoadingIndicator->SetActive(true);
    if (!ActiveListRoot) return;
    Reset();
    // Hidden while cells are added over several frames, so the player does not watch the list
    // grow; ShowList turns it on again.
    ActiveListRoot->SetActive(false);
    auto scroll = ScrollOf();
    // Scrolling is off while the clip range and position are put back to the top of the list. A
    // spring left over from the last drag is removed at once, as it would go on pulling the panel
    // away from the position set here.
    if (scroll) scroll->SetEnabled(false);
    if (auto spring = ActiveListRoot->GetComponent<UISpringPanel>()) engine::Object::DestroyImmediate(spring.get());
    if (auto panel = ActiveListRoot->GetComponent<UIPanel>()) panel->SetClipRange({226, -137, 844, 446});
    ActiveListRoot->transform()->SetLocalPosition({ListOrigin, 175, -1});
    if (scroll) scroll->SetEnabled(true);
    if (data) {
        // In mode 2 the goods are the table's own entries. In the other modes they are a list
        // under one key, and the reply also names the character, which Buy later sends as the
        // owner.
        if (Mode() == 2) {
            for (const auto& [key, value] : data->Entries())
                if (auto goods = value.AsRecordOf<InterGoods>()) EntryList.push_back(goods);
        } else {
            if (auto list = data->Get(PayloadKey::GoodsList).AsList())
                for (const Value& v : list->Items())
                    if (auto goods = v.AsRecordOf<InterGoods>()) EntryList.push_back(goods);
            OwnerId = data->GetUInt32(PayloadKey::CharacterId);
        }
    }
    // The names seen on the first tab are dropped only when that tab is being filled again. On
    // another tab they have to survive, because BuildCells marks the goods that are also on the
    // first tab by them.
    if (Mode() == 0 && !TabSprites.empty() && TabSprites[0] && TabSprites[0]->spriteName() == SelectedTabSprite) CollectedNames.clear();
    // A build still under way from an earlier result is stopped first; two running at once would
    // both append to the parallel lists.
    StopCoroutine(BuildRoutineName);
    StartCoroutine(BuildRoutineName);
}

// Adds one cell for each entry and keeps the parallel lists in step. Reset may empty those lists
// between frames, which is why OnResultTable stops this routine before starting it anew.
engine::Coroutine CostActionWindow::BuildCells() {
    const int mode = Mode();
    for (size_t i = 0; i < EntryList.size(); ++i) {
        // Pauses before cells 0, 6, 12 and so on, which spreads the work of a long list. The root
        // and prefab are tested after the pause because they may be gone when the routine resumes.
        if (i % 6 == 0) co_await engine::NextFrame{};
        if (!ActiveListRoot || !CellPrefab) break;
        const auto& entry = EntryList[i];
        auto goods = trade::TemplateOf(pops::Session().get(), trade::GoodsId(*entry));
        // A goods the session has no definition of yet is asked for; FillNames names its cell then.
        if (!goods)
            if (auto session = pops::Session()) session->SendGoodsCommand(trade::GoodsId(*entry), "");
        GoodsTexts.push_back(goods ? goods->Text.Get() : std::string());
        // Two columns 420 apart and rows 170 apart. Entry 5 stands in column 1 of row 2, at x 420
        // and y -340.
        const auto place = engine::Vector3{420.0f * static_cast<float>(i % 2), -170.0f * static_cast<float>(i / 2), -1};
        auto object = templates::Place(CellPrefab, ActiveListRoot->transform(), place);
        if (!object) break;
        object->SetName(std::string(CellPrefix) + std::to_string(trade::SlotNumber(*entry)));
        auto cell = object->GetComponent<GoodsEntryCell>();
        Cells.push_back(cell);
        // The prefab's buttons cannot know the window, so their messages are directed to it here;
        // inactive buttons are included.
        for (auto& button : object->GetComponentsInChildren<UIButtonMessage>(true))
            if (button) button->target = engine::Ref<engine::GameObject>(gameObject());
        const std::string iconKey = goods ? goods_icons::FileName(*goods) : std::string();
        const std::string name = goods ? goods->Name.Get() : std::string();
        bool mark = false, list = false;
        int32_t number = 0;
        std::shared_ptr<InterGoods> given;
        const bool firstTab = SelectedTabIndex == 0;
        // The first tab marks all its goods. Another tab marks those whose name was collected on
        // the first, so the first tab has to be filled before its names can be matched.
        if (mode == 0 && firstTab) {
            mark = true;
        } else if (mode == 0) {
            mark = std::find(CollectedNames.begin(), CollectedNames.end(), name) != CollectedNames.end();
            number = static_cast<int32_t>(i);
        } else if (mode == 2) {
            // A mode 2 cell is handed its entry as well, which ApplyValues needs to find the cell
            // by slot number. Cells of the other modes get none.
            list = true;
            number = trade::RemainingCount(*entry);
            given = entry;
        }
        if (cell) cell->Fill(name, trade::Price(*entry), trade::CurrencyKind(*entry), iconKey, mark, list, number, given);
        if (mode == 0 && firstTab) CollectedNames.push_back(name);
        GoodsIds.push_back(trade::GoodsId(*entry));
        CellObjects.push_back(object);
    }
    // A first decision by the count of entries. ShowList may still turn scrolling on once the real
    // height is known.
    if (auto scroll = ScrollOf()) scroll->SetEnabled(static_cast<int32_t>(EntryList.size()) > ScrollThreshold);
    // The short delay gives the new cells time to settle before the list is shown and measured.
    Invoke(ShowListMethod, 0.25f);
    co_await engine::NextFrame{};
}

void CostActionWindow::ShowList() {
    if (Owner && Owner->LoadingIndicator) Owner->LoadingIndicator->SetActive(false);
    SetShown(ActiveListRoot, true);
    auto scroll = ScrollOf();
    // A list taller than its view scrolls, however few its goods: six stood with their third row cut
    // at the view's foot, out of reach. A list that fits does not scroll, and no bar stands beside it.
    if (scroll && !scroll->enabled() && scroll->ScrollsAlong(false)) scroll->SetEnabled(true);
    // The bar follows the scroll panel's final state, so this comes after the height test above.
    if (ScrollBar) ScrollBar->gameObject()->SetActive(scroll && scroll->enabled());
    if (scroll && scroll->enabled()) scroll->UpdateScrollbars();
}

// Takes a new remaining count from the server. The table holds a slot number and a count, and the
// cell whose entry has that slot gets the count. Other modes have no such counts and leave at
// once.
void CostActionWindow::ApplyValues(std::shared_ptr<IntegerTable> table) {
    if (Mode() != 2 || !table) return;
    const int32_t slot = table->Get(PayloadKey::Goods3FD4A);
    for (auto& cell : Cells)
        if (cell && cell->Entry && trade::SlotNumber(*cell->Entry) == slot) cell->Number = table->Get(PayloadKey::Goods3FD4B);
}

// Refills the cells whose icon file is the one just loaded. The loop does not stop at a hit, since
// several goods can share a picture.
void CostActionWindow::OnIconReady(std::string key) {
    for (size_t i = 0; i < Cells.size() && i < GoodsIds.size(); ++i) {
        auto goods = trade::TemplateOf(pops::Session().get(), GoodsIds[i]);
        if (!goods || goods_icons::FileName(*goods) != key || !Cells[i]) continue;
        GoodsEntryCell& cell = *Cells[i];
        // The picture changes nothing else: a list's cell keeps its remaining count and its entry (which
        // the server's later counts find it by).
        cell.Fill(cell.GoodsName, cell.Price, cell.CurrencyKind, key, cell.Mark, Mode() == 2, cell.Number, cell.Entry);
    }
}

// Completes cells that were built before the session knew their goods. An empty name is the sign
// of such a cell, so named cells are passed over and repeated calls do no harm. Goods still
// unknown wait for the next call.
void CostActionWindow::FillNames() {
    const int mode = Mode();
    for (size_t i = 0; i < Cells.size() && i < GoodsIds.size(); ++i) {
        if (!Cells[i] || !Cells[i]->GoodsName.empty()) continue;
        auto goods = trade::TemplateOf(pops::Session().get(), GoodsIds[i]);
        if (!goods) continue;
        GoodsEntryCell& cell = *Cells[i];
        const std::string name = goods->Name.Get();
        if (i < GoodsTexts.size()) GoodsTexts[i] = goods->Text.Get();
        // BuildCells could collect only an empty name for this cell; the real one is added so that
        // the other tabs can mark the goods.
        if (mode == 0 && SelectedTabIndex == 0) CollectedNames.push_back(name);
        cell.Fill(name, cell.Price, cell.CurrencyKind, goods_icons::FileName(*goods), cell.Mark, mode == 2, cell.Number, cell.Entry);
    }
}

// ---- Tabs

void CostActionWindow::SelectTab(int tab) {
    // A tap on the current tab or a number outside the range sends nothing.
    if (tab < 0 || tab >= TabCount || tab == SelectedTabIndex) return;
    if (auto session = pops::Session()) session->SendViewCharacterRequest(TabListCodes[static_cast<size_t>(tab)], 0);
    // The new index has to be in place before the reply comes, since BuildCells reads it to decide
    // the marks.
    PreviousTab = SelectedTabIndex;
    SelectedTabIndex = tab;
    ApplyTabSelection();
}

void CostActionWindow::ApplyTabSelection() {
    // Sets both states over the whole row, so the old tab loses its highlight in the same pass
    // that the new one gains it.
    if (SelectedTabIndex != PreviousTab)
        for (size_t i = 0; i < TabSprites.size(); ++i)
            if (TabSprites[i])
                TabSprites[i]->SetSpriteName(std::string(static_cast<int>(i) == SelectedTabIndex ? SelectedTabSprite : NormalTabSprite));
    Invoke(SettleMethod, 0.8f);
}

// ---- The tip

void CostActionWindow::RememberEntry(const std::string& name) {
    // Copies the numbers of the entry with this name into the Selected fields for the dialog and
    // Buy. Goods without a definition have no name to compare and are skipped. The loop runs to
    // its end, so of entries that share a name the last one decides.
    auto session = pops::Session();
    for (const auto& entry : EntryList) {
        auto goods = trade::TemplateOf(session.get(), trade::GoodsId(*entry));
        if (!goods || goods->Name.Get() != name) continue;
        SelectedSlot = trade::SlotNumber(*entry);
        SelectedSecond = trade::SecondNumber(*entry);
        SelectedGoodsId = trade::GoodsId(*entry);
        SelectedPrice = trade::Price(*entry);
        SelectedKind = trade::CurrencyKind(*entry);
        SelectedRemaining = trade::RemainingCount(*entry);
    }
}

std::string CostActionWindow::CleanText(std::string text) {
    // Turns the goods text's markup into what the label can show. For example
    // "[b]Hat[/b][br][red]Rare[/c]" becomes "Hat", a line break and "[ff4040]Rare". The general
    // text replacements come last and therefore see the cleaned text.
    if (text.empty()) return text;
    pops::ReplaceAll(text, "[b]", "");
    pops::ReplaceAll(text, "[br]", "\n");
    pops::ReplaceAll(text, "<br>", "\n");
    pops::ReplaceAll(text, "[/b]", "");
    pops::ReplaceAll(text, "[red]", "[ff4040]");
    pops::ReplaceAll(text, "[green]", "[40ff40]");
    pops::ReplaceAll(text, "[/c]", "");
    return DisplayOffsets::TextReplacements.Apply(std::move(text));
}

void CostActionWindow::ShowEntryTip(engine::Ref<engine::GameObject> cellObject) {
    auto cell = cellObject ? cellObject->GetComponent<GoodsEntryCell>() : engine::Ref<GoodsEntryCell>();
    if (!cell) return;
    SelectedName = cell->GoodsName;
    SelectedMaterial = cell->Picture ? cell->Picture->material() : nullptr;
    auto session = pops::Session();
    // The description is built from a stat record, which goods on sale do not have yet. A
    // temporary one stands in for it, with the remaining amount set to the full capacity as for
    // new goods.
    InterStatRecord record;
    record.Reset();
    std::string text;
    bool found = false;
    for (const auto& entry : EntryList) {
        auto goods = trade::TemplateOf(session.get(), trade::GoodsId(*entry));
        if (!goods || goods->Name.Get() != SelectedName) continue;
        found = true;
        record.GoodsId = goods->Id.Get();
        record.Capacity = goods->Capacity.Get();
        record.Remaining = goods->Capacity.Get();
        if (session) text = CleanText(session->BuildGoodsDescription(&record, *goods, nullptr, nullptr, false, false, false, 0, -1, 0));
    }
    RememberEntry(SelectedName);
    if (!found) return;
    // The previous tip goes first, so that at most one instance hangs under the layer.
    if (TipInstance) engine::Object::Destroy(TipInstance.get());
    TipInstance = {};
    Tip = {};
    engine::GameObject* layer0 = Layers.empty() ? nullptr : Layers[0].get();
    if (TipPrefab && layer0) {
        TipInstance = engine::Object::Instantiate(*TipPrefab);
        if (TipInstance) {
            TipInstance->transform()->SetParent(layer0->transform(), false);
            TipInstance->transform()->SetLocalScale({1, 1, 1});
            Tip = TipInstance->GetComponent<ItemTipPanel>();
            auto labels = TipInstance->GetComponentsInChildren<UILabel>(true);
            // The tip is filled by position: its first label takes the text and its first texture
            // the picture. Inactive children count too, so their order in the prefab matters.
            if (!labels.empty() && labels[0]) labels[0]->SetText(text);
            auto pictures = TipInstance->GetComponentsInChildren<UITexture>(true);
            if (!pictures.empty() && pictures[0]) pictures[0]->SetMaterial(SelectedMaterial);
        }
    }
    if (layer0) {
        // The layer is centred in world space with its depth kept. The tip is then shifted so that
        // its anchor meets the height of the reference: with the reference at 200 and the anchor
        // at 150, the tip is placed at 50.
        auto p = layer0->transform()->position();
        layer0->transform()->SetPosition({0, 0, p.z});
        const float refY = Reference ? Reference->localPosition().y : 0;
        const float anchorY = Tip && Tip->AnchorA ? Tip->AnchorA->localPosition().y : 0;
        if (TipInstance) TipInstance->transform()->SetLocalPosition({-278.4f, refY - anchorY, 0});
        layer0->SetActive(true);
    }
    TipOpen = true;
}

// Clears the flag and disarms the tap watcher along with the tip, so Update does not act on a tip
// that is gone.
void CostActionWindow::CloseTip() {
    if (!Layers.empty()) SetShown(Layers[0], false);
    TipOpen = false;
    SelectedMaterial = nullptr;
    TipAway.Disarm();
    if (TipInstance) engine::Object::Destroy(TipInstance.get());
    TipInstance = {};
    Tip = {};
}

void CostActionWindow::ShowNameTip(engine::Ref<engine::GameObject> cellObject) {
    auto cell = cellObject ? cellObject->GetComponent<GoodsEntryCell>() : engine::Ref<GoodsEntryCell>();
    if (cell && Tasks) Tasks->ShowTip(cell->GoodsName);
}

// ---- Buying

void CostActionWindow::BuyFromCell(engine::Ref<engine::GameObject> button) {
    engine::Transform* parent = button ? button->transform()->parent().get() : nullptr;
    // The buy button sits in the cell's button holder.
    engine::Ref<GoodsEntryCell> cell;
    // Climbs from the button's parent to the nearest ancestor that has a goods cell, so the depth
    // of the button inside the cell does not matter. Without one, nothing opens.
    for (engine::Transform* t = parent; t && !cell; t = t->parent().get()) cell = t->gameObject()->GetComponent<GoodsEntryCell>();
    if (!cell) return;
    SelectedName = cell->GoodsName;
    SelectedMaterial = cell->Picture ? cell->Picture->material() : nullptr;
    // Must come before OpenQuantity, which reads the price, kind and remaining count stored here.
    RememberEntry(SelectedName);
    OpenQuantity();
}

int32_t CostActionWindow::MaximumQuantity() const {
    // The remaining count caps the purchase in mode 2, and a negative one counts as 0. The other
    // modes know only the general limit.
    if (Mode() == 2) return std::clamp(SelectedRemaining, 0, trade::MaxPurchase);
    return trade::MaxPurchase;
}

int32_t CostActionWindow::MinimumQuantity() const {
    // When nothing is left the minimum falls to 0 with the maximum, so the range stays valid: 5
    // left gives 1 to 5, none left gives 0 to 0.
    if (Mode() == 2) return SelectedRemaining > 0 ? 1 : 0;
    return 1;
}

// The one place that writes a count, which keeps the field, the slider and label 1 equal. Callers
// clamp before they call.
void CostActionWindow::ApplyQuantity(int32_t q) {
    Quantity = q;
    const int32_t maximum = MaximumQuantity();
    // With a maximum of 0 there is nothing to divide by, and the slider goes to its start.
    if (Slider) Slider->SetValue(maximum > 0 ? static_cast<float>(q) / static_cast<float>(maximum) : 0.0f);
    if (DialogLabels.size() > 1 && DialogLabels[1]) DialogLabels[1]->SetText(std::to_string(q));
}

void CostActionWindow::OpenQuantity() {
    if (!Layers.empty()) SetShown(Layers[0], false);
    // Kept in a local because the field is cleared next; it serves below as the picture if no cell
    // supplies one.
    const auto material = SelectedMaterial;
    SelectedMaterial = nullptr;
    if (Layers.size() > 1) SetShown(Layers[1], true);
    Quantity = 1;
    if (Mode() == 2) {
        // Sold-out goods open the dialog at 0, a count for which Buy sends nothing.
        if (SelectedRemaining < 1) Quantity = 0;
        // The list's price is paid in the coin its cell shows, not in the gold the dialog starts with.
        for (auto& cell : Cells) {
            if (!cell || cell->GoodsName != SelectedName || !cell->CurrencySprite) continue;
            if (CurrencyIcon) {
                CurrencyIcon->SetSpriteName(cell->CurrencySprite->spriteName());
                CurrencyIcon->MakePixelPerfect();
            }
            SetShown(BoundMarker, cell->KindBadge && cell->KindBadge->activeSelf());
            break;
        }
    } else {
        if (CurrencyIcon) {
            // Kinds 1 and 2 share one coin picture and the rest use the other. The marker sets the
            // bound kinds 2 and 3 apart from 1 and 0.
            CurrencyIcon->SetSpriteName(std::string(SelectedKind == 1 || SelectedKind == 2 ? CurrencyIconC : CurrencyIconD));
            CurrencyIcon->MakePixelPerfect();
        }
        SetShown(BoundMarker, SelectedKind == 2 || SelectedKind == 3);
    }
    ApplyQuantity(Quantity);
    if (DialogLabels.size() > 0 && DialogLabels[0]) DialogLabels[0]->SetText(SelectedName);
    // Label 2 is the total and label 3 the unit price. Both start with the unit price; from the
    // next frame Update writes the total into label 2.
    for (size_t i = 2; i < 4 && i < DialogLabels.size(); ++i)
        if (DialogLabels[i]) DialogLabels[i]->SetText(std::to_string(SelectedPrice));
    if (DialogIcon) {
        for (auto& cell : Cells)
            if (cell && cell->GoodsName == SelectedName && cell->Picture) {
                DialogIcon->SetMaterial(cell->Picture->material());
                break;
            }
        if (!DialogIcon->material()) DialogIcon->SetMaterial(material);
    }
    TipOpen = false;
    QuantityOpen = true;
    TipAway.Disarm();
}

void CostActionWindow::IncreaseQuantity() {
    // Counts from the text on show, since that is what the player sees and Buy reads. A text of
    // 500 with a maximum of 20 is not raised, and the clamp brings it down to 20.
    const int64_t typed = DialogLabels.size() > 1 && DialogLabels[1] ? trade::ParseWhole(DialogLabels[1]->text()) : 0;
    int64_t q = typed;
    if (q < MaximumQuantity()) q += 1;
    ApplyQuantity(static_cast<int32_t>(std::clamp<int64_t>(q, MinimumQuantity(), std::max(MinimumQuantity(), MaximumQuantity()))));
}

void CostActionWindow::DecreaseQuantity() {
    const int64_t typed = DialogLabels.size() > 1 && DialogLabels[1] ? trade::ParseWhole(DialogLabels[1]->text()) : 0;
    int64_t q = typed;
    // At the minimum the count stays, and a text below it is lifted by the clamp: 0 with a minimum
    // of 1 becomes 1.
    if (q > MinimumQuantity()) q -= 1;
    ApplyQuantity(static_cast<int32_t>(std::clamp<int64_t>(q, MinimumQuantity(), std::max(MinimumQuantity(), MaximumQuantity()))));
}

void CostActionWindow::OnSliderChange() {
    if (!Slider) return;
    ApplyQuantity(SliderQuantity(Slider->value(), MinimumQuantity(), MaximumQuantity()));
}

void CostActionWindow::Buy() {
    auto session = pops::Session();
    // The count shown is what is bought, and nothing below one unit is sent.
    const int32_t count = DialogLabels.size() > 1 && DialogLabels[1] ? trade::PurchaseCount(DialogLabels[1]->text()) : 0;
    if (session && count >= 1) {
        if (Mode() == 2) {
            // A list purchase needs just the slot and the count. No balance is compared here, so
            // the answer is left to the server.
            session->SendCharacterActionRequest3(0, SelectedSlot, count);
        } else if (SelectedKind >= 0 && SelectedKind <= 3) {
            auto player = session->GetPlayer();
            // Multiplied in 64 bits: 2,000,000 times 5,000 is 10,000,000,000, which would overflow
            // 32 bits and could pass the balance test by mistake.
            const int64_t total = static_cast<int64_t>(SelectedPrice) * count;
            if (!player || trade::Balance(*player, SelectedKind) < total) {
                // The kind was checked to be 0 to 3 above, so it can index the notices. A missing
                // player is treated like too small a balance.
                pops::PostLocalEvent(0x1308, EnvelopeData(Value::Text(std::string(ShortNotices[static_cast<size_t>(SelectedKind)]))));
            } else {
                int32_t second = 0;
                // Purchases of kind 1 or 2 carry a value of the viewed character; the other kinds
                // send 0 in its place.
                if (SelectedKind == 1 || SelectedKind == 2)
                    if (auto viewed = session->GetViewedCharacter()) second = viewed->Value54;
                session->SendCharacterActionRequest(OwnerId, second, SelectedSlot, SelectedSecond, SelectedGoodsId, count);
            }
        }
    }
    // The dialog closes whether or not a request was sent, so a player who was short has to open
    // it again.
    QuantityOpen = false;
    if (Layers.size() > 1) SetShown(Layers[1], false);
}

void CostActionWindow::CloseQuantity() {
    QuantityOpen = false;
    if (Layers.size() > 1) SetShown(Layers[1], false);
}

// ---- Repair

void CostActionWindow::ShowRepairCost() {
    auto session = pops::Session();
    // The sum is kept because RepairAll tests the player's balance against it. This method
    // therefore has to run first, and the cost tested is the one the player was shown.
    RepairCostValue = session ? trade::RepairCost(trade::RepairItems(*session, true)) : 0;
    if (CostLabel) CostLabel->SetText(std::to_string(RepairCostValue));
    SetShown(RepairBox, true);
}

void CostActionWindow::RepairAll() {
    auto session = pops::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    // When the money is short the box stays open and no request goes out.
    if (player->CurrencyA.Get() < RepairCostValue) {
        GameGlobals::ShowNotice(RepairNotice);
        return;
    }
    // Without a task manager the request carries 0 as the talk number.
    const uint32_t talk = Tasks ? static_cast<uint32_t>(Tasks->talkId) : 0;
    // Sends one request per item, naming it by its position and goods id.
    for (const auto& item : trade::RepairItems(*session, false))
        session->SendCharacterActionRequest2(talk, item.record->Position.Get(), item.record->GoodsId.Get(), 0);
    SetShown(RepairBox, false);
}

void CostActionWindow::HideRepairCost() { SetShown(RepairBox, false); }

// ---- Buttons

void CostActionWindow::ResetInput() {
    if (InputLabel) InputLabel->SetText(std::string(PlaceholderText));
}

void CostActionWindow::SendListQuery() {
    if (auto session = pops::Session()) session->SendEquipmentPanelQuery2();
}

// Asks for the closing by an event; the window does not destroy itself here.
void CostActionWindow::Close() { pops::PostLocalEvent(0x0B01); }
void CostActionWindow::PostSwitchEvent() { pops::PostLocalEvent(0x1700); }
void CostActionWindow::PostSwitchEvent2() { pops::PostLocalEvent(0x1702); }
// The event carries a reference to this window's object, so the receiver can tell which window
// posted it.
void CostActionWindow::PostWindowEvent() { pops::PostLocalEvent(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))); }
void CostActionWindow::PlayClick() { GameGlobals::PlayClickSound(); }

// ---- Per frame

void CostActionWindow::Update() {
    if (auto player = pops::Player()) {
        // The order is that of the labels: C and D, then A and B, then C and D again for layouts
        // that show the first pair twice.
        const int64_t values[] = {player->CurrencyC.Get(), player->CurrencyD.Get(), player->CurrencyA.Get(), player->CurrencyB.Get(),
                                  player->CurrencyC.Get(), player->CurrencyD.Get()};
        for (size_t i = 0; i < BalanceLabels.size() && i < 6; ++i)
            if (BalanceLabels[i]) BalanceLabels[i]->SetText(std::to_string(values[i]));
        if (ExtraLabel) ExtraLabel->SetText(std::to_string(trade::ExtraBalance(*player)));
    }
    auto scroll = ScrollOf();
    const float dt = engine::Time::deltaTime();
    // Lets an arrow drift and fade, then start over. The top one climbs 1 a frame from 0 to 30 and
    // jumps back to 0 with full alpha. The drift goes by frames and the fade by seconds, so at 60
    // frames a second the alpha has fallen by about half at the jump.
    auto animate = [dt](const engine::Ref<UIPanel>& arrow, float step, float limit) {
        if (!arrow || !arrow->gameObject()->activeSelf()) return;
        auto p = arrow->transform()->localPosition();
        if ((step > 0 && p.y >= limit) || (step < 0 && p.y <= limit)) {
            arrow->transform()->SetLocalPosition({p.x, 0, p.z});
            arrow->SetAlpha(1);
        } else {
            arrow->transform()->SetLocalPosition({p.x, p.y + step, p.z});
            arrow->SetAlpha(arrow->alpha() - dt);
        }
    };
    if (scroll && scroll->enabled()) {
        // An arrow shows while there is more to see on its side. At 0 only the bottom one is on,
        // at 0.5 both, at 1 only the top one. Without a bar the list counts as being at its top.
        const float v = ScrollBar ? ScrollBar->value() : 0;
        if (TopArrow) TopArrow->gameObject()->SetActive(v >= 0.01f);
        if (BottomArrow) BottomArrow->gameObject()->SetActive(v <= 0.99f);
        animate(TopArrow, 1, 30);
        animate(BottomArrow, -1, -30);
    } else {
        if (TopArrow) TopArrow->gameObject()->SetActive(false);
        if (BottomArrow) BottomArrow->gameObject()->SetActive(false);
    }
    // The tip is watched only while the quantity dialog is closed, so taps in the dialog are not
    // taken as taps beside the tip.
    if (TipOpen && !QuantityOpen && Tip) {
        if (TipAway.DueUnlessHeld(engine::Input::GetMouseButtonUp(0), Tip->Pressed, Tip->CloseRequested)) CloseTip();
    }
    if (QuantityOpen) {
        if (DialogLabels.size() > 3 && DialogLabels[3]) DialogLabels[3]->SetText(std::to_string(SelectedPrice));
        // Typed text is read and brought into range every frame: with 5 left, a typed 12 turns
        // into 5. The comparison is done in 64 bits, before the cast, so a very long number cannot
        // wrap round into the range.
        int64_t q = DialogLabels.size() > 1 && DialogLabels[1] ? trade::ParseWhole(DialogLabels[1]->text()) : 0;
        const int32_t maximum = MaximumQuantity(), minimum = MinimumQuantity();
        if (q > maximum) q = maximum;
        if (q < minimum) q = minimum;
        ApplyQuantity(static_cast<int32_t>(q));
        // Comes after ApplyQuantity, which has just set the Quantity used here; the product is
        // widened as in Buy.
        if (DialogLabels.size() > 2 && DialogLabels[2])
            DialogLabels[2]->SetText(std::to_string(static_cast<int64_t>(SelectedPrice) * Quantity));
    }
    // Puts the placeholder back once the input shows nothing, whether the text is truly empty or
    // equals the constant that counts as empty.
    if (InputLabel && (InputLabel->text().empty() || InputLabel->text() == EmptyLookingText)) InputLabel->SetText(std::string(PlaceholderText));
}
