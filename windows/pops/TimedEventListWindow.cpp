/*
 * Runs the timed event list and the detail view of the selected event, driven by tables that
 * arrive as messages. Start asks for the list, SetRecords stores the records and asks for each
 * one's entry, and ApplyEntryData adds a row per answer. A click on a row asks for its detail,
 * which BuildRewardCells turns into text, reward cells and a claim button or stamp; ShowData
 * applies a claim's result. Rows are matched to answers by event id, while reward cells are
 * matched to RewardEntries and RewardNames by their place in the grid, so those three must stay in
 * step.
 */
#include "windows/pops/TimedEventListWindow.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/pops/TimedEventListItem.h"

namespace {

using K = PayloadKey;

// An existing button message is reused, so a prefab that already carries one does not end up with
// two. The function name has to match one added in DescribeMessages.
void PointClicks(engine::GameObject& object, engine::GameObject& target, std::string_view function) {
    auto button = object.GetComponent<UIButtonMessage>();
    if (!button) button = object.AddComponent<UIButtonMessage>();
    button->target = engine::Ref<engine::GameObject>(&target);
    button->functionName = std::string(function);
}

}  // namespace

void TimedEventListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SetRecords", &TimedEventListWindow::SetRecords);
    table.Add("ApplyEntryData", &TimedEventListWindow::ApplyEntryData);
    table.Add("ApplyListData", &TimedEventListWindow::ApplyListData);
    table.Add("ApplyCountdownData", &TimedEventListWindow::ApplyCountdownData);
    table.Add("BuildRewardCells", &TimedEventListWindow::BuildRewardCells);
    table.Add("ShowData", &TimedEventListWindow::ShowData);
    table.Add("OnItemSelected", &TimedEventListWindow::OnItemSelected);
    table.Add("OnClaimClicked", &TimedEventListWindow::OnClaimClicked);
    table.Add("OnBackToList", &TimedEventListWindow::OnBackToList);
    table.Add("OnRewardClicked", &TimedEventListWindow::OnRewardClicked);
    table.Add("ScrollTitle", &TimedEventListWindow::ScrollTitle);
    table.Add("OnTitleScrolled", &TimedEventListWindow::OnTitleScrolled);
    table.Add("SyncRewardCollider", &TimedEventListWindow::SyncRewardCollider);
    table.Add("RetryRewardCells", &TimedEventListWindow::RetryRewardCells);
}

void TimedEventListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TimedEventListWindow>("TimedEventListWindow")
        .Field("listContainer", &TimedEventListWindow::ListContainer)
        .Field("listPanel", &TimedEventListWindow::ListPanel)
        .Field("listDrag", &TimedEventListWindow::ListDrag)
        .Field("selectionFrame", &TimedEventListWindow::SelectionFrame)
        .Field("detailView", &TimedEventListWindow::DetailView)
        .Field("description", &TimedEventListWindow::DescriptionLabel)
        .Field("title", &TimedEventListWindow::TitleLabel)
        .Field("rewardArea", &TimedEventListWindow::RewardArea)
        .Field("rewardPanel", &TimedEventListWindow::RewardPanel)
        .Field("rewardCollider", &TimedEventListWindow::RewardCollider)
        .Field("rewardGrid", &TimedEventListWindow::RewardGrid)
        .Field("claimButton", &TimedEventListWindow::ClaimButton)
        .Field("stamp", &TimedEventListWindow::Stamp)
        .Field("scrollBar", &TimedEventListWindow::ScrollBar)
        .Field("upArrow", &TimedEventListWindow::UpArrow)
        .Field("downArrow", &TimedEventListWindow::DownArrow);
}

void TimedEventListWindow::Start() {
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (!RowPrefab) RowPrefab = engine::Resources::Load<engine::Prefab>(RowPath);
    if (!RewardCellPrefab) RewardCellPrefab = engine::Resources::Load<engine::Prefab>(RewardCellPath);
    // The indicator stays on until SetRecords has taken in the list.
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(true);
    if (DetailView) DetailView->SetActive(false);
    if (SelectionFrame) SelectionFrame->SetActive(false);
    // Update moves the arrows on every pass of their animation, so their resting heights are noted
    // before it first runs.
    if (UpArrow) upArrowStart_ = UpArrow->transform()->localPosition().y;
    if (DownArrow) downArrowStart_ = DownArrow->transform()->localPosition().y;
    if (ListPanel) {
        ListPanel->transform()->SetLocalPosition({-245, -139, -1});
        // The view ends inside the 480-high screen; the rows' holder is scaled so that seven rows fit it.
        ListPanel->SetClipRange({252, -201, 492, 406});
    }
    if (RewardPanel) {
        RewardPanel->transform()->SetLocalPosition({6, -62, -2});
        RewardPanel->SetClipRange({225, -170, 450, 350});
    }
    if (auto session = pops::Session()) session->SendListPanelQuery();
}

// ---------------------------------------------------------------- the list

void TimedEventListWindow::SetRecords(std::shared_ptr<ValueList> list) {
    if (!list) return;
    Records.clear();
    RowCount = 0;
    for (size_t i = 0; i < list->Size(); ++i) {
        auto entry = list->At(i).AsIntTable();
        // An entry that is not an integer table is skipped and gets no record.
        if (!entry) continue;
        TimedEventRecord r;
        r.Id = entry->Get(K::FeatureKey1);
        r.State = entry->Get(K::FeatureKey3);
        r.SortKey = entry->Get(K::Feature3FECEntry);
        r.Mark = entry->Get(K::FeatureKey2);
        Records.push_back(r);
    }
    // After the sort, the loops below can bring a new record forward by one place per pass. States
    // 1, 0 become 0, 1, while 1, 1, 0 become 1, 0, 1.
    std::sort(Records.begin(), Records.end());
    // Moves new records forward, one exchange at a time (not a full partition).
    for (size_t i = 0; i < Records.size(); ++i)
        for (size_t k = i + 1; k < Records.size(); ++k)
            if (Records[k].State == 0 && Records[i].State != 0) std::swap(Records[k - 1], Records[k]);
    // The requests go out in list order, but a row's place is decided in ApplyEntryData by the
    // order in which the answers arrive.
    if (auto session = pops::Session())
        for (const auto& r : Records) session->SendListPanelSelect(r.Id);
    // Seven rows fit the view. With no more than that, dragging is off and Update hides both
    // arrows.
    if (ListDrag) ListDrag->SetEnabled(Records.size() > 7);
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(false);
}

// Builds a row at height y in the container and routes its click to OnItemSelected. The result is
// empty when the prefab or the container is missing or the copy fails, so callers test it before
// they count the row.
engine::Ref<engine::GameObject> TimedEventListWindow::MakeRow(float y) {
    if (!RowPrefab || !ListContainer) return {};
    auto row = engine::Object::Instantiate(*RowPrefab);
    if (!row) return {};
    // The parent is set first, since the scale and position that follow are meant relative to the
    // container.
    row->transform()->SetParent(ListContainer->transform(), false);
    row->transform()->SetLocalScale({1, 1, 1});
    row->transform()->SetLocalPosition({0, y, -1});
    PointClicks(*row, *gameObject(), "OnItemSelected");
    // The rows cover the list: a drag that starts on one moves the list.
    if (ListDrag) row->AddComponent<UIScrollPanelDragRelay>()->draggablePanel = ListDrag;
    return row;
}

void TimedEventListWindow::ApplyEntryData(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    // State 100 stands for an event that is gone: BuildRewardCells removes the row on it, and here
    // no row is made.
    if (table->GetInt32(K::FeatureKey3) == 100) return;
    const int32_t id = table->GetInt32(K::FeatureKey1);
    for (auto& r : Records) {
        if (r.Id != id) continue;
        // Rows hang down from 0 in steps of RowStep: the first sits at 0, the third at -2 *
        // RowStep. RowCount is the number of rows placed so far, so it rises only after this row
        // exists.
        auto row = MakeRow(-RowStep * static_cast<float>(RowCount));
        if (!row) return;
        // The name is missing from the records SetRecords builds; it comes with this answer.
        r.Name = table->GetText(K::FeatureText);
        auto item = row->GetComponent<TimedEventListItem>();
        if (item) {
            item->Set(r.SortKey, r.Name, r.Id, r.Mark, r.State, false);
            Rows.push_back(item);
        }
        ++RowCount;
        RefreshListBar();
        return;
    }
}

// Adds one event at the top of a list that is already shown. The row counts as new (state 0) and
// unselected.
void TimedEventListWindow::ApplyListData(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    TimedEventRecord r;
    r.Id = table->GetInt32(K::FeatureKey1);
    r.Mark = table->GetInt32(K::FeatureKey2);
    r.Name = table->GetText(K::FeatureText);
    Records.insert(Records.begin(), r);
    // The rows already there move down one step before the new one is made; otherwise the new row,
    // placed at 0, would be moved along with them.
    if (ListContainer)
        for (auto* child : ListContainer->transform()->children()) {
            auto p = child->localPosition();
            child->SetLocalPosition({p.x, p.y - RowStep, p.z});
        }
    auto row = MakeRow(0);
    if (!row) return;
    if (auto item = row->GetComponent<TimedEventListItem>()) {
        item->Set(0, r.Name, r.Id, r.Mark, 0, false);
        Rows.push_back(item);
    }
    ++RowCount;
    RefreshListBar();
}

void TimedEventListWindow::RemoveRow(engine::GameObject& row) {
    // The height is read while the row is still in the container, because it decides below which
    // rows close the gap.
    const float removedY = row.transform()->localPosition().y;
    // References whose row has already been destroyed are dropped in the same pass.
    Rows.erase(std::remove_if(Rows.begin(), Rows.end(), [&row](const engine::Ref<TimedEventListItem>& r) { return !r || r->gameObject() == &row; }),
               Rows.end());
    // The row goes at the end of the frame: take it out of the container now, so that later walks skip it.
    row.transform()->SetParent(static_cast<engine::Transform*>(nullptr), false);
    engine::Object::Destroy(&row);
    if (!ListContainer) return;
    for (auto* child : ListContainer->transform()->children()) {
        auto p = child->localPosition();
        // Rows below the removed one move up a step and those above stay. From 0, -RowStep and -2
        // * RowStep, removing the middle row brings the last to -RowStep.
        if (p.y < removedY) child->SetLocalPosition({p.x, p.y + RowStep, p.z});
    }
    RefreshListBar();
}

void TimedEventListWindow::RefreshListBar() {
    // The bar shows how much of the list the view holds; the list's own moves keep it so, its growth does not.
    if (ListDrag) ListDrag->UpdateScrollbars();
}

// Takes a list of event ids and removes the row of each; ids without a row are passed over.
void TimedEventListWindow::ApplyCountdownData(std::shared_ptr<KeyedTable> table) {
    if (!table || !ListContainer) return;
    auto ids = table->Get(K::FeatureKey1).AsList();
    if (!ids || ids->Size() == 0) return;
    for (size_t i = 0; i < ids->Size(); ++i) {
        const int32_t id = ids->At(i).AsInt32();
        // The children are fetched anew for each id, since RemoveRow changes them, and the walk
        // ends right after a removal.
        const auto children = ListContainer->transform()->children();
        for (auto* child : children) {
            auto item = child->gameObject()->GetComponent<TimedEventListItem>();
            if (!item || item->EventId != id) continue;
            // A removed row that was still new no longer counts as unread. This comes before
            // RemoveRow because the item goes with its row.
            if (item->State == 0) LowerUnreadNumber();
            RemoveRow(*child->gameObject());
            break;
        }
    }
}

void TimedEventListWindow::PostNewEventMarker(bool shown) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(MarkerKey, Value::Bool(shown));
    pops::PostLocalEvent(5, Value::Table(table));
}

// Takes one off the unread number, never below zero, and tells the rest of the interface whether
// any are left: from 3 it goes to 2 and posts true, from 1 it goes to 0 and posts false.
void TimedEventListWindow::LowerUnreadNumber() {
    const int n = PopSeams::UnreadEvents();
    if (n <= 0) return;
    PopSeams::SetUnreadEvents(n - 1);
    if (PopSeams::RefreshActivityCountdowns) PopSeams::RefreshActivityCountdowns();
    PostNewEventMarker(n - 1 != 0);
}

void TimedEventListWindow::Update() {
    if (!ListDrag || !ListDrag->enabled()) {
        if (UpArrow) UpArrow->gameObject()->SetActive(false);
        if (DownArrow) DownArrow->gameObject()->SetActive(false);
        return;
    }
    // Without a scroll bar the list counts as being at its top, so the down arrow alone is shown.
    const float v = ScrollBar ? ScrollBar->value() : 0.0f;
    if (UpArrow) UpArrow->gameObject()->SetActive(v >= 0.01f);
    if (DownArrow) DownArrow->gameObject()->SetActive(v <= 0.99f);
    const float dt = engine::Time::deltaTime();
    // Moves an arrow by step each frame and fades it by the elapsed time. Once it reaches end it
    // jumps back to start at full alpha; the sign of step tells which side of end counts as past
    // it.
    auto animate = [dt](const engine::Ref<UIWidget>& arrow, float start, float end, float step) {
        if (!arrow) return;
        auto p = arrow->transform()->localPosition();
        p.y += step;
        arrow->SetAlpha(arrow->alpha() - dt);
        if ((step > 0 && p.y >= end) || (step < 0 && p.y <= end)) {
            p.y = start;
            arrow->SetAlpha(1);
        }
        arrow->transform()->SetLocalPosition(p);
    };
    animate(UpArrow, upArrowStart_, upArrowStart_ + ArrowTravel, 1);
    animate(DownArrow, downArrowStart_, downArrowStart_ - ArrowTravel, -1);
}

// ---------------------------------------------------------------- selection, rewards and claim

int TimedEventListWindow::TitleWidth(const std::string& title) const {
    std::shared_ptr<UIFont> font = TitleLabel ? TitleLabel->font() : nullptr;
    if (!font) font = engine::Resources::Load<UIFont>(FontPath);
    if (!font) return -1;
    // The width at the title's size of 28. Without a font the method returns -1, which callers
    // must test before using the value.
    return static_cast<int>(font->CalculatePrintedSize(title, false).x * 28);
}

// Clears what the previous selection left behind, then fills in what the row already knows and
// asks for the rest. The reset runs before the null check, so an empty row still stops the running
// tweens.
void TimedEventListWindow::OnItemSelected(engine::Ref<engine::GameObject> row) {
    if (RewardPanel) {
        RewardPanel->transform()->SetLocalPosition({6, -62, -2});
        if (auto drag = RewardPanel->GetComponent<UIScrollPanel>()) drag->disableDragIfFits = false;
        // A spring still at work would go on moving the panel after its position has been reset.
        if (auto spring = RewardPanel->GetComponent<UISpringPanel>()) engine::Object::Destroy(spring);
    }
    if (Stamp) {
        // The stamp may still be shrinking from ShowData's tween. It is stopped and given back its
        // natural size, so the next event does not show it enlarged.
        TweenEngine::Stop(engine::Ref<engine::GameObject>(Stamp->gameObject()));
        Stamp->MakePixelPerfect();
    }
    // The collider stays off while the cells are replaced; SyncRewardCollider turns it on again
    // half a second after the answer.
    if (RewardCollider) RewardCollider->SetEnabled(false);
    if (TitleLabel) {
        TweenEngine::Stop(engine::Ref<engine::GameObject>(TitleLabel->gameObject()));
        TitleLabel->transform()->SetLocalPosition({0, 0, 0});
    }
    if (!row) return;
    ClearRewardCells();
    RewardNames.clear();
    if (Manager && Manager->LoadingIndicator && DescriptionLabel) {
        auto indicator = Manager->LoadingIndicator->transform();
        // The indicator is first put on the description in world coordinates, as the two may have
        // different parents, and then shifted in its own local ones.
        indicator->SetPosition(DescriptionLabel->transform()->position());
        const auto p = indicator->localPosition();
        indicator->SetLocalPosition({p.x + 240, p.y - 188, -250});
        Manager->LoadingIndicator->SetActive(true);
    }
    if (RewardPanel) {
        RewardPanel->transform()->SetLocalPosition({-10, -62, -2});
        RewardPanel->SetClipRange({237, -170, 511, 350});
    }
    if (SelectionFrame) {
        SelectionFrame->SetActive(true);
        const auto p = row->transform()->localPosition();
        SelectionFrame->transform()->SetLocalPosition({p.x, p.y, -7});
    }
    if (DetailView) DetailView->SetActive(true);
    auto item = row->GetComponent<TimedEventListItem>();
    if (!item) return;
    // OnClaimClicked sends this id, so it follows the last row clicked.
    SelectedId = item->EventId;
    // Mark 1 with state 0 or 1 shows the claim button, mark 1 with another state shows the stamp,
    // and any other mark shows neither.
    const bool claimable = item->Mark == 1 && (item->State == 0 || item->State == 1);
    if (ClaimButton) ClaimButton->SetActive(claimable);
    if (Stamp) Stamp->gameObject()->SetActive(item->Mark == 1 && !claimable);
    if (item->State == 0) LowerUnreadNumber();
    if (TitleLabel) TitleLabel->SetText(item->Title);
    if (auto session = pops::Session()) session->SendListPanelSelect2(item->EventId);
    const int w = TitleWidth(item->Title);
    if (w < 0) return;
    // A scroll still pending for the previous title must not start on this one.
    CancelInvoke("ScrollTitle");
    // The title has 500 units. A wider one begins to scroll after half a second; a narrower one is
    // centred, so a width of 400 is placed at x = 50.
    if (w > 500)
        Invoke("ScrollTitle", 0.5f);
    else if (TitleLabel)
        TitleLabel->transform()->SetLocalPosition({static_cast<float>((500 - w) / 2), 0, 0});
}

void TimedEventListWindow::ScrollTitle() {
    if (!TitleLabel) return;
    const int w = TitleWidth(TitleLabel->text());
    if (w < 0) return;
    // The width is measured again from the label, since this runs after a delay and goes by the
    // text shown now.
    if (w <= 500) {
        TitleLabel->transform()->SetLocalPosition({static_cast<float>((500 - w) / 2), 0, 0});
        return;
    }
    TitleLabel->transform()->SetLocalPosition({0, 0, 0});
    // The title travels until its end stands at 444, which leaves a gap of 56 before the edge at
    // 500. At 20 units a second, a title 600 wide moves 156 units in 7.8 seconds.
    const float distance = static_cast<float>(w - 444);
    TweenEngine::MoveTo(engine::Ref<engine::GameObject>(TitleLabel->gameObject()),
                        TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{-distance, 0, 0},
                                                std::string(TweenKeys::DurationKey), distance / 20.0f,
                                                std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                std::string(TweenKeys::InLocalSpaceKey), true,
                                                std::string(TweenKeys::OnFinishKey), std::string("OnTitleScrolled"),
                                                std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                TweenObjectRef(gameObject())}));
}

void TimedEventListWindow::OnTitleScrolled() {
    // As in the rows, at most one scroll is pending, and the title rests for three seconds before
    // the next.
    CancelInvoke("ScrollTitle");
    Invoke("ScrollTitle", 3.0f);
}

// Gives the place and scale of cell i out of n. Up to ten cells share one row, with closer steps
// and smaller scales as n grows; beyond that they wrap after every tenth. Cell 5 of 6 lies at x =
// 450 with scale 0.85; cell 11 of 12 lies at (55, -55) with scale 0.5.
void TimedEventListWindow::RewardCellPlace(int i, int n, float& x, float& y, float& scale) {
    const auto fi = static_cast<float>(i);
    if (n <= 5) { x = 105 * fi; y = 0; scale = 1; }
    else if (n == 6) { x = 90 * fi; y = -8; scale = 0.85f; }
    else if (n == 7) { x = 75 * fi; y = -15; scale = 0.7f; }
    else if (n == 8) { x = 60 * fi; y = -23; scale = 0.55f; }
    else if (n == 9) { x = 65 * fi; y = -20; scale = 0.6f; }
    else if (n == 10) { x = 55 * fi; y = -25; scale = 0.5f; }
    else { x = 55 * static_cast<float>(i % 10); y = -55 * static_cast<float>(i / 10); scale = 0.5f; }
}

// Fills a cell from the goods template of its entry, or asks for the template when it is not there
// yet. Both a missing template and a missing picture schedule RetryRewardCells, which calls this
// again.
void TimedEventListWindow::FillRewardCell(engine::GameObject& cell, size_t index) {
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    if (!goods || index >= RewardEntries.size()) return;
    const int32_t goodsId = RewardEntries[index]->Get(K::FamilyB);
    const int32_t count = RewardEntries[index]->Get(K::Count);
    // The template is read under the table's lock. Name and icon key are copied out so that the
    // lock can be released before the interface code runs.
    std::unique_lock lock(goods->Monitor());
    const auto* found = goods->Find(goodsId);
    if (found && *found) {
        const std::string name = (*found)->Name.Get();
        const std::string key = pops::GoodsIconKey((*found)->IconId);
        lock.unlock();
        // A name that is not empty marks the cell as filled: RetryRewardCells and OnRewardClicked
        // both go by it.
        if (index < RewardNames.size()) RewardNames[index] = name;
        PopSeams::FillItemCell(cell, key, "", name, std::to_string(count), 0);
        // The picture comes once its file is downloaded: the cell is filled again until it shows.
        if (!IconShown(cell)) {
            CancelInvoke("RetryRewardCells");
            Invoke("RetryRewardCells", 0.5f);
        }
        return;
    }
    lock.unlock();
    // The session cannot be null here, because goods was obtained through it.
    session->SendGoodsCommand(goodsId, "");
    // Cancelling first lets several waiting cells share a single retry.
    CancelInvoke("RetryRewardCells");
    Invoke("RetryRewardCells", 0.5f);
}

// Handles the detail of one event. An unknown id changes nothing in the list, state 100 removes
// the row, and an answer that comes after Back updates the row alone; otherwise the detail is
// shown and the reward cells are built.
void TimedEventListWindow::BuildRewardCells(std::shared_ptr<KeyedTable> table) {
    if (RewardPanel)
        if (auto drag = RewardPanel->GetComponent<UIScrollPanel>()) drag->disableDragIfFits = true;
    RewardEntries.clear();
    // The exits below this point go through finish, so that the indicator does not stay on and the
    // collider is brought back in line with the reward area.
    auto finish = [this] {
        if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(false);
        CancelInvoke("SyncRewardCollider");
        Invoke("SyncRewardCollider", 0.5f);
    };
    if (!table) {
        CancelInvoke("SyncRewardCollider");
        Invoke("SyncRewardCollider", 0.5f);
        return;
    }
    const int32_t id = table->GetInt32(K::FeatureKey1);
    engine::Ref<TimedEventListItem> row;
    if (ListContainer)
        for (auto* child : ListContainer->transform()->children())
            if (auto item = child->gameObject()->GetComponent<TimedEventListItem>(); item && item->EventId == id) {
                row = item;
                break;
            }
    if (!row) {
        finish();
        return;
    }
    const int32_t state = table->GetInt32(K::FeatureKey3);
    if (state == 100) {
        // RemoveRow leaves RowCount as it is, so the count is lowered here; ApplyEntryData places
        // the next row by it.
        --RowCount;
        if (DetailView) DetailView->SetActive(false);
        if (SelectionFrame) SelectionFrame->SetActive(false);
        RemoveRow(*row->gameObject());
        GameGlobals::ShowNotice(GoneNotice);
        finish();
        return;
    }
    // The answer of a detail the person has left with Back: the row takes its state, and the list
    // stays as Back left it, no row marked.
    if (DetailView && !DetailView->activeSelf()) {
        row->Set(row->SortKey, row->Title, row->EventId, row->Mark, state, false);
        finish();
        return;
    }
    if (DescriptionLabel) DescriptionLabel->SetText(table->GetText(K::Feature3FF0Text));
    // This row becomes the selected one, and the loop below deselects the others, so that a single
    // title scrolls.
    row->Set(row->SortKey, row->Title, row->EventId, row->Mark, state, true);
    for (auto& other : Rows)
        if (other && other != row && other->Selected) other->Set(other->SortKey, other->Title, other->EventId, other->Mark, other->State, false);
    auto list = table->Get(K::Feature3FF0List).AsList();
    // An event without rewards has nothing to claim, so the button and stamp that OnItemSelected
    // may have shown are hidden.
    if (!list || list->Size() == 0) {
        if (ClaimButton) ClaimButton->SetActive(false);
        if (Stamp) Stamp->gameObject()->SetActive(false);
        finish();
        return;
    }
    for (size_t i = 0; i < list->Size(); ++i)
        if (auto entry = list->At(i).AsIntTable()) RewardEntries.push_back(entry);
    const int n = static_cast<int>(RewardEntries.size());
    // One empty name per entry, set before the cells are filled, as FillRewardCell writes by index
    // and an empty name means not filled yet.
    RewardNames.assign(RewardEntries.size(), std::string());
    // A second answer for the same selection lays its cells out afresh rather than over the first's.
    ClearRewardCells();
    float reach = 0;
    // At most 21 cells are built, for indices 0 to 20. Places are still worked out from the full
    // count n.
    for (int i = 0; i <= 20 && i < n; ++i) {
        if (!RewardCellPrefab || !RewardGrid) break;
        auto cell = engine::Object::Instantiate(*RewardCellPrefab);
        if (!cell) continue;
        float x = 0, y = 0, s = 1;
        RewardCellPlace(i, n, x, y, s);
        cell->transform()->SetParent(RewardGrid->transform(), false);
        cell->transform()->SetLocalPosition({x, y, -1});
        cell->transform()->SetLocalScale({s, s, s});
        PointClicks(*cell, *gameObject(), "OnRewardClicked");
        FillRewardCell(*cell, static_cast<size_t>(i));
        const auto box = cell->GetComponent<engine::BoxCollider>();
        // Tracks the right edge of the furthest cell: its x plus half the collider's width at the
        // cell's scale. FitRewardGrid needs it once all cells are placed.
        reach = std::max(reach, x + s * (box ? box->size().x / 2 : 0));
    }
    FitRewardGrid(reach);
    finish();
}

void TimedEventListWindow::ClearRewardCells() {
    if (!RewardGrid) return;
    // Out of the grid now: the cells are counted by their place among its children.
    const auto children = RewardGrid->transform()->children();
    for (auto* child : children) {
        child->SetParent(static_cast<engine::Transform*>(nullptr), false);
        engine::Object::Destroy(child->gameObject());
    }
}

// Shrinks the grid when its cells reach past the visible area, and otherwise sets the scale back
// to 1, so a wide set of rewards does not leave the next one small. With room for 400 and a reach
// of 500 the scale is 0.8.
void TimedEventListWindow::FitRewardGrid(float reach) {
    if (!RewardGrid || !RewardPanel) return;
    engine::Transform* grid = RewardGrid->transform();
    const auto clip = RewardPanel->clipRange();
    // The clip range holds a centre and a size, so x plus half the width is its right edge; room
    // is what remains from the grid's origin to that edge, less RewardEdge.
    const float room = clip.x + clip.z / 2 - RewardEdge - grid->localPosition().x;
    const float fit = reach > room && reach > 0 ? room / reach : 1;
    grid->SetLocalScale({fit, fit, 1});
}

bool TimedEventListWindow::IconShown(engine::GameObject& cell) {
    auto icon = cell.transform()->Find("Icon");
    auto texture = icon ? icon->gameObject()->GetComponent<UITexture>() : engine::Ref<UITexture>();
    // A cell without an icon texture counts as shown, since waiting for its picture would repeat
    // the retry without end.
    return !texture || texture->mainTexture() != nullptr;
}

// Fills again the cells that lack a name or a picture. FillRewardCell schedules the next round
// while something is still missing, so the retries end by themselves.
void TimedEventListWindow::RetryRewardCells() {
    if (!RewardGrid) return;
    size_t i = 0;
    for (auto* child : RewardGrid->transform()->children()) {
        if (i < RewardEntries.size() && i < RewardNames.size() && (RewardNames[i].empty() || !IconShown(*child->gameObject())))
            FillRewardCell(*child->gameObject(), i);
        // The index rises for cells that need nothing too, because it is the child's place that
        // links it to its entry.
        ++i;
    }
}

void TimedEventListWindow::SyncRewardCollider() {
    if (RewardCollider) RewardCollider->SetEnabled(RewardArea && RewardArea->activeSelf());
}

void TimedEventListWindow::OnClaimClicked() {
    // A click is ignored while the button is hidden, that is, when the selected event has nothing
    // to claim.
    if (!ClaimButton || !ClaimButton->activeSelf()) return;
    if (auto session = pops::Session()) session->SendListPanelSelect3(SelectedId);
}

void TimedEventListWindow::OnBackToList() {
    CancelInvoke("ScrollTitle");
    if (TitleLabel) TweenEngine::Stop(engine::Ref<engine::GameObject>(TitleLabel->gameObject()));
    // BuildRewardCells takes a hidden detail view as the sign that the person has gone back, and
    // then does not open the detail for a late answer.
    if (DetailView) DetailView->SetActive(false);
    if (SelectionFrame) SelectionFrame->SetActive(false);
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(false);
    for (auto& row : Rows)
        if (row && row->Selected) row->Set(row->SortKey, row->Title, row->EventId, row->Mark, row->State, false);
}

// Applies the result of a claim. A code other than 100 in the first field changes nothing; on 100
// the row takes its new state and keeps its selection.
void TimedEventListWindow::ShowData(std::shared_ptr<IntegerTable> table) {
    if (!table || table->Get(K::Feature3FF2A) != 100 || !ListContainer) return;
    const int32_t id = table->Get(K::FeatureKey1);
    for (auto* child : ListContainer->transform()->children()) {
        auto item = child->gameObject()->GetComponent<TimedEventListItem>();
        if (!item || item->EventId != id) continue;
        item->Set(item->SortKey, item->Title, item->EventId, item->Mark, table->Get(K::Feature3FF2B), item->Selected);
        // The button and stamp belong to the selected event, so a result for another row leaves
        // them alone.
        if (item->Selected) {
            if (ClaimButton) ClaimButton->SetActive(false);
            if (Stamp) {
                Stamp->gameObject()->SetActive(true);
                // The normal scale is kept before the stamp is enlarged, as it is the tween's
                // target: the stamp starts ten times as large and shrinks to it in half a second.
                const auto s = Stamp->transform()->localScale();
                Stamp->transform()->SetLocalScale({10 * s.x, 10 * s.y, 1});
                TweenEngine::ScaleTo(engine::Ref<engine::GameObject>(Stamp->gameObject()),
                                     TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), s, std::string(TweenKeys::DurationKey), 0.5f,
                                                             std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                             std::string(TweenKeys::InLocalSpaceKey), true}));
            }
        }
        return;
    }
}

// Finds the clicked cell's place among the grid's children and shows the tip for the reward name
// at that index.
void TimedEventListWindow::OnRewardClicked(engine::Ref<engine::GameObject> cell) {
    if (!cell || !RewardGrid) return;
    size_t i = 0;
    for (auto* child : RewardGrid->transform()->children()) {
        if (child->gameObject() == cell.get()) {
            // While the name has not arrived there is nothing to show, and the click is dropped.
            if (i >= RewardNames.size() || RewardNames[i].empty() || !PopSeams::ShowTip) return;
            PopSeams::ShowTip(RewardNames[i]);
            // Beside the cell, over none of its picture, name and count.
            auto tip = Manager && Manager->ItemInfoPopupObject ? Manager->ItemInfoPopupObject->GetComponent<ItemInfoPopup>() : engine::Ref<ItemInfoPopup>();
            if (tip && tip->gameObject()->activeSelf()) tip->KeepClearOf({cell});
            return;
        }
        ++i;
    }
}
