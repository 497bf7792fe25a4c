/*
 * Turns a server text into a grid of item cells, keeps the current entry pulsing, and stamps an
 * entry when a claim text comes in. BuildList parses the text, places the cells and records their
 * stamps and overlays in two parallel vectors. ShowEntryText picks from these by a number counted
 * from one, so a list has to be built before it can stamp anything. The pulse is a loop through
 * Update and two tween callbacks, joined by PulsePending. The marker stands outside the list, so
 * FollowList carries it along. Taps go the other way, from a cell to the server under this
 * window's command.
 */
#include "windows/littlemap/ItemEntryListWindow.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/ItemEntryCell.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"

namespace {

// Runs one half of the pulse: 0.3 seconds to the given scale, then the method named by onFinish is
// called on the receiver. With a null marker or no arguments nothing starts, so no finish call
// comes to carry the pulse on.
void ScaleMarker(const engine::Ref<engine::GameObject>& marker, engine::Vector3 to, const engine::Ref<engine::GameObject>& receiver,
                 std::string_view onFinish) {
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), to, std::string(TweenKeys::DurationKey), 0.3f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::OnFinishKey),
                                        std::string(onFinish), std::string(TweenKeys::OnFinishKey) + "subject", receiver});
    if (args && marker) TweenEngine::ScaleTo(marker, std::move(*args));
}

}  // namespace

// The numbers are the cases of the switch in BuildList. A status word that is not listed here
// finds nothing there, and the cell keeps the look the progress value gave it.
const std::map<std::string, int32_t>& ItemEntryListWindow::StatusMap() {
    static const std::map<std::string, int32_t> map{{"now", 0}, {"got", 1}, {"miss", 2}};
    return map;
}

// Static, so that a cell can name the command in its OnClick without holding a pointer to the
// window.
std::string_view ItemEntryListWindow::CommandText() { return NoticeCommand(WindowId); }

// Tween callbacks reach the window by name. The two pulse methods are therefore registered under
// the same constants that Update and PulseShrink pass to the tween; a name changed in one place
// alone would stop the pulse.
void ItemEntryListWindow::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("BuildList", &ItemEntryListWindow::BuildList);
    table.Add("ShowEntryText", &ItemEntryListWindow::ShowEntryText);
    table.Add(PulseShrinkMethod, &ItemEntryListWindow::PulseShrink);
    table.Add(RearmPulseMethod, &ItemEntryListWindow::RearmPulse);
    table.Add("ToggleHelp", &ItemEntryListWindow::ToggleHelp);
    table.Add("HideHelp", &ItemEntryListWindow::HideHelp);
    table.Add("OnButtonSound", &ItemEntryListWindow::OnButtonSound);
}

void ItemEntryListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemEntryListWindow>("ItemEntryListWindow")
        .Field("listRoot", &ItemEntryListWindow::ListRoot)
        .Field("entryPrefab", &ItemEntryListWindow::EntryPrefab)
        .Field("helpPanel", &ItemEntryListWindow::HelpPanel)
        .Field("marker", &ItemEntryListWindow::HighlightMarker)
        .Field("title", &ItemEntryListWindow::TitleLabel)
        .Field("dividerPrefab", &ItemEntryListWindow::RowDividerPrefab)
        .Field("body", &ItemEntryListWindow::Body);
}

// A Manager that is already set is kept; otherwise it is looked up on the UI root. Start reads it,
// so the lookup has to be done by then.
void ItemEntryListWindow::Awake() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

// Leaves the help, the marker and the list switched off. BuildList switches the list on at its
// end, so it has to run after this.
void ItemEntryListWindow::Start() {
    // The opener keeps the open argument after the window is built.
    if (Manager) OpenArgument = Manager->LocationOpenMode;
    // The window is one row of goods tall, smaller than the screen: the display behind would show cut
    // around it and take the presses beside it.
    if (Manager && Manager->Frame) Manager->Frame->CoverScreen();
    if (HelpPanel) HelpPanel->SetActive(false);
    if (HighlightMarker) HighlightMarker->SetActive(false);
    if (ListRoot) ListRoot->SetActive(false);
    // The scroll panel reports its moves here, which keeps the marker on its cell during a drag.
    // The callback tests its reference to the window before using it.
    if (auto scroll = ListRoot ? ListRoot->GetComponent<UIScrollPanel>() : engine::Ref<UIScrollPanel>()) {
        engine::Ref<ItemEntryListWindow> self(this);
        scroll->onMoved = [self] {
            if (self) self->FollowList();
        };
    }
}

// The text reads title_progress#entry:entry, up to a '?'. The '_'-fields of an entry are, from 0:
// its number, the object's name, the item id, the count, the command argument, the status word and
// an optional hot word. With "Gifts_2#1_a_500_3_x_got:2_b_501_1_y_now" the progress is 2 and both
// entries count as reached, but the second is shown open again because its status is "now".
void ItemEntryListWindow::BuildList(std::string text) {
    const auto parts = server_text::Split(server_text::Head(text, '?'), '#');
    const auto header = server_text::Split(server_text::Field(parts, 0), '_');
    if (TitleLabel) TitleLabel->SetText(server_text::Field(header, 0));
    const int32_t progress = server_text::ToInt(server_text::Field(header, 1));
    // A second list text replaces the entries of the first.
    if (ListRoot) templates::DestroyChildren(ListRoot->transform());
    // These refer to the cells just destroyed. Cleared before the ListRoot check, they also make
    // ShowEntryText turn down any number while no list is built.
    TakenStamps.clear();
    TakenOverlays.clear();
    if (!ListRoot) return;
    // Rows past the four the clip shows are reached by dragging the list (its bar shows only then).
    auto drag = ListRoot->GetComponent<UIScrollPanel>();
    const auto entries = server_text::Split(server_text::Field(parts, 1), ':');
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty()) return;  // the list ends here, and the grid stays unplaced and hidden
        const auto fields = server_text::Split(entries[i], '_');
        // Columns stand 140 apart from -420 to 420, and rows 120 apart from 120 downwards. Entry 9
        // is in column 2 of row 1, at x -140 and y 0.
        const float x = static_cast<float>(i % Columns) * 140 - 420;
        const float y = 120 - static_cast<float>(i / Columns) * 120;
        auto object = templates::Place(EntryPrefab, ListRoot->transform(), {x, y, -1});
        if (!object) return;
        object->SetName(server_text::Field(fields, 1));
        if (drag) object->AddComponent<UIScrollPanelDragRelay>()->draggablePanel = drag;
        auto cell = object->GetComponent<ItemEntryCell>();
        if (!cell) continue;
        cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
        // Both vectors get an element for each cell, null or not, so one index serves for both.
        TakenStamps.push_back(cell->TakenStamp);
        TakenOverlays.push_back(cell->TakenOverlay);
        const int32_t id = server_text::ToInt(server_text::Field(fields, 2));
        cell->ItemId = id;
        if (cell->CountLabel) {
            // A negative count goes without the prefix.
            const int32_t count = server_text::ToInt(server_text::Field(fields, 3));
            // In thousands and millions ("×10k", "×1M"): a count of any size reads on the cell's one line.
            cell->CountLabel->SetText((count >= 0 ? std::string(CountPrefix) : std::string()) + server_text::CountText(count, count_units::Short));
        }
        cell->CommandArgument = server_text::Field(fields, 4);
        // A divider follows the last column of each of the first four rows (i is 6, 13, 20 or 27),
        // half a row below the cells. A last row that is not full gets none.
        if (i % Columns == Columns - 1 && i < 28) templates::Place(RowDividerPrefab, ListRoot->transform(), {0, y - 60, 0});
        auto showTaken = [&](bool taken) {
            if (cell->TakenOverlay) cell->TakenOverlay->SetActive(taken);
            if (cell->TakenStamp) cell->TakenStamp->gameObject()->SetActive(taken);
        };
        // The comparison sets the first look, and the status below may override it. With progress
        // 3, entries numbered 1 to 3 show as taken.
        showTaken(server_text::ToInt(server_text::Field(fields, 0)) <= progress);
        auto status = StatusMap().find(server_text::Field(fields, 5));
        if (status != StatusMap().end()) {
            switch (status->second) {
                case 0: {
                    if (HighlightMarker) {
                        // The marker takes the cell's local position, which fits because
                        // FollowList gives the marker's parent the same local position as the
                        // list.
                        auto p = object->transform()->localPosition();
                        HighlightMarker->transform()->SetLocalPosition({p.x, p.y, p.z - 4});
                        HighlightMarker->SetActive(true);
                    }
                    PulsePending = true;
                    // The current entry may itself be within the progress value, so the taken look
                    // is removed again.
                    showTaken(false);
                    cell->Claimable = true;
                    break;
                }
                // These two change just the stamp's picture. Whether it is visible stays as the
                // progress comparison left it.
                case 1:
                case 2:
                    if (cell->TakenStamp) {
                        cell->TakenStamp->SetSpriteName(std::string(status->second == 1 ? StatusSpriteOne : StatusSpriteTwo));
                        cell->TakenStamp->MakePixelPerfect();
                    }
                    cell->Claimable = false;
                    break;
                default: break;
            }
        }
        if (fields.size() > 6 && cell->HotMark) cell->HotMark->SetActive(fields[6] == HotText);
        FillCell(engine::Ref<SpinnerIconCell>(cell.get()), id);
    }
    // The position, like the clip range below, is set anew for each list, so a drag of the former
    // list does not carry over.
    ListRoot->transform()->SetLocalPosition({0, 32, -1});
    // The back grows down from its top by a row for each row built, so that every row the clip shows
    // stands inside the border.
    if (Body && !entries.empty()) {
        // Rounds up to whole rows and stops at four: 15 entries give 3 rows, and 40 entries give
        // 4.
        const int rows = std::min<int>(ShownRows, static_cast<int>((entries.size() + Columns - 1) / Columns));
        auto* t = Body->transform();
        // The one-row size and place are read once, before the first change. Later lists are
        // measured from them, so growth does not add up from list to list.
        if (bodyHeight_ <= 0) {
            bodyHeight_ = t->localScale().y;
            bodyY_ = t->localPosition().y;
        }
        // For 3 rows this is 240: the back gets 240 taller and its centre goes down by 120, which
        // leaves its top edge where it was.
        const float grown = static_cast<float>(rows - 1) * 120;
        const engine::Vector3 s = t->localScale(), p = t->localPosition();
        t->SetLocalScale({s.x, bodyHeight_ + grown, s.z});
        t->SetLocalPosition({p.x, bodyY_ - grown / 2, p.z});
        // The window stays about the screen's middle: what it holds moves up by half the growth, and the
        // frame's close with it, on the border's corner.
        if (engine::Transform* content = t->parentPointer()) {
            // A flag is needed here because, unlike a height, a position may rightly be zero or
            // negative.
            if (!contentKnown_) {
                contentY_ = content->localPosition().y;
                contentKnown_ = true;
            }
            // The shift is taken in world space, since the close button hangs under the frame and
            // not under the content. It is measured from where the content stands now, so a second
            // list of equal height moves the button by nothing.
            const engine::Vector3 before = content->position(), c = content->localPosition();
            content->SetLocalPosition({c.x, contentY_ + grown / 2 * content->localScale().y, c.z});
            const engine::Vector3 moved = content->position() - before;
            if (Manager && Manager->Frame && Manager->Frame->Builder)
                if (auto close = Manager->Frame->Builder->transform()->Find("Close")) close->SetPosition(close->position() + moved);
        }
    }
    // Four rows with the divider under the fourth: a list of four weeks fits whole and does not scroll.
    if (auto panel = ListRoot->GetComponent<UIPanel>()) panel->SetClipRange({0, -66, 1062, 472});
    ListRoot->SetActive(true);
    // Lines the marker up once without waiting for a drag.
    FollowList();
}

// The text is number_title up to a '?'. The title is set even if the number is out of range.
// "3_Gifts" stamps the third cell, at index 2.
void ItemEntryListWindow::ShowEntryText(std::string text) {
    const auto fields = server_text::Split(server_text::Head(text, '?'), '_');
    const int32_t k = server_text::ToInt(server_text::Field(fields, 0));
    if (TitleLabel) TitleLabel->SetText(server_text::Field(fields, 1));
    if (k <= 0 || static_cast<size_t>(k) > TakenStamps.size()) return;
    const auto at = static_cast<size_t>(k - 1);
    auto& stamp = TakenStamps[at];
    if (stamp) {
        stamp->SetSpriteName(std::string(TakenSprite));
        // The stamp starts at no size, so that the tween below makes it grow into view.
        stamp->transform()->SetLocalScale({0, 0, 1});
    }
    if (HighlightMarker) {
        // The running tween is stopped before the marker is hidden; Update starts no new one while
        // it is inactive.
        TweenEngine::Stop(HighlightMarker);
        HighlightMarker->SetActive(false);
    }
    if (at < TakenOverlays.size() && TakenOverlays[at]) TakenOverlays[at]->SetActive(true);
    if (!stamp) return;
    engine::Ref<engine::GameObject> stampObject(stamp->gameObject());
    stampObject->SetActive(true);
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{94, 77, 1}, std::string(TweenKeys::DurationKey),
                                        0.3f, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::ScaleTo(stampObject, std::move(*args));
}

// Gives the marker's parent the list's position and clipping. It is run after each build and on
// each move of the list.
void ItemEntryListWindow::FollowList() {
    if (!HighlightMarker || !ListRoot) return;
    engine::Transform* root = HighlightMarker->transform()->parentPointer();
    if (!root) return;
    root->SetLocalPosition(ListRoot->transform()->localPosition());
    auto list = ListRoot->GetComponent<UIPanel>();
    auto markers = root->GetComponent<UIPanel>();
    if (list && markers) {
        markers->SetClipping(list->clipping());
        markers->SetClipRange(list->clipRange());
    }
}

// Starts the growing half. The flag is cleared first, so later frames start no second tween;
// PulseShrink follows, then RearmPulse sets the flag for the next round.
void ItemEntryListWindow::Update() {
    if (!HighlightMarker || !HighlightMarker->activeSelf() || !PulsePending) return;
    PulsePending = false;
    ScaleMarker(HighlightMarker, {96, 96, 1}, engine::Ref<engine::GameObject>(gameObject()), PulseShrinkMethod);
}

void ItemEntryListWindow::PulseShrink() {
    ScaleMarker(HighlightMarker, {70, 70, 1}, engine::Ref<engine::GameObject>(gameObject()), RearmPulseMethod);
}

void ItemEntryListWindow::RearmPulse() { PulsePending = true; }

void ItemEntryListWindow::ToggleHelp() {
    HelpShown = HelpShown == 0 ? 1 : 0;
    if (HelpPanel) HelpPanel->SetActive(HelpShown == 1);
}

void ItemEntryListWindow::HideHelp() {
    HelpShown = 0;
    if (HelpPanel) HelpPanel->SetActive(false);
}

void ItemEntryListWindow::OnButtonSound() { GameGlobals::PlayClickSound(); }

// ---- Entry cells

void ItemEntryCell::DescribeMessages(engine::MessageTable& table) {
    SpinnerIconCell::DescribeMessages(table);
    table.Add("OnClick", &ItemEntryCell::OnClick);
}

// Inherited members need their type written out: a pointer such as &C::Label has the base class in
// its type, so it would not be deduced as a member of this class. The cell's own fields need no
// such help.
void ItemEntryCell::RegisterLayout() {
    using C = ItemEntryCell;
    UILayoutRegistry::AddBehaviour<C>("ItemEntryCell")
        .template Field<engine::Ref<UILabel>>("label", &C::Label)
        .template Field<engine::Ref<UITexture>>("icon", &C::Icon)
        .template Field<engine::Ref<engine::GameObject>>("loadingMark", &C::LoadingMark)
        .template Field<engine::Ref<engine::GameObject>>("clickTarget", &C::ClickTarget)
        .template Field<engine::Ref<UISprite>>("frameSprite", &C::FrameSprite)
        .template Field<std::string>("framePrefix", &C::FramePrefix)
        .template Field<int32_t>("itemId", &C::ItemId)
        .template Field<bool>("spinEnabled", &C::SpinEnabled)
        .template Field<bool>("frameEnabled", &C::FrameEnabled)
        .template Field<int32_t>("frameIndex", &C::FrameIndex)
        .template Field<float>("frameInterval", &C::FrameInterval)
        .Field("hotMark", &C::HotMark)
        .Field("takenOverlay", &C::TakenOverlay)
        .Field("takenStamp", &C::TakenStamp)
        .Field("countLabel", &C::CountLabel)
        .Field("commandArgument", &C::CommandArgument)
        .Field("claimable", &C::Claimable);
}

// The command is sent on any tap while there is a session, whatever the cell's state. The click
// message to the window is left out just for a claimable cell that is not yet taken. Claimable
// stays true after a claim, so it is the overlay or stamp shown by ShowEntryText that makes the
// cell count as taken.
void ItemEntryCell::OnClick() {
    const bool untaken = (!TakenOverlay || !TakenOverlay->activeSelf()) && (!TakenStamp || !TakenStamp->gameObject()->activeSelf());
    if (!(Claimable && untaken) && ClickTarget)
        ClickTarget->SendMessage(ClickMessage, ItemId, engine::SendMessageOptions::RequireReceiver);
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(ItemEntryListWindow::CommandText(), "", CommandArgument);
}
