/*
 * Keeps the activities on show, their order and their new marks, and turns touches on entries into
 * interface messages. Start indexes the entries by id; RefreshIds then shows those the session
 * lists, while QueueMarkerIds, ApplyTimedEntries and the countdown queue ids to be marked. Update
 * applies that queue, so marking is split from reporting. ShownIds and ShownObjects are used by
 * the same index, and MarkedIds holds what is marked already, so a repeat does nothing.
 */
#include "windows/activity/ActivityWindow.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/base/Ticks.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "ui/MainUiManager.h"
#include "windows/activity/ActivityCountdown.h"
#include "windows/activity/ActivityItem.h"
#include "windows/widgets/CornerMapShared.h"
#include "windows/widgets/PopSeams.h"

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Whole seconds of universal time, the clock the session stamps timed entries with.
int64_t NowSeconds() { return base::UtcTicksNow() / base::kTicksPerSecond; }

// The whole text must be a number that fits: "12" gives 12, while "12a", an empty text or an
// overflow gives 0.
int32_t ParseCount(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end ? value : 0;
}

}  // namespace

void ActivityWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // These names are the contract with callers that reach a method by text: the queue's routes,
    // the entries' MethodName and this class's own Invoke calls. A changed string must be changed
    // there too.
    table.Add("RefreshIds", &ActivityWindow::RefreshIds);
    table.Add("QueueMarkerIds", &ActivityWindow::QueueMarkerIds);
    table.Add("ApplyTimedEntries", &ActivityWindow::ApplyTimedEntries);
    table.Add("RefreshBadge", &ActivityWindow::RefreshBadge);
    table.Add("MarkNew", &ActivityWindow::MarkNew);
    table.Add("AddActivity", &ActivityWindow::AddActivity);
    table.Add("RemoveActivity", &ActivityWindow::RemoveActivity);
    table.Add("RetryAddActivity", &ActivityWindow::RetryAddActivity);
    table.Add("RepositionGrids", &ActivityWindow::RepositionGrids);
    table.Add("SelectEntry", &ActivityWindow::SelectEntry);
    table.Add("ClearTimedMark", &ActivityWindow::ClearTimedMark);
    table.Add("CheckTimedMark", &ActivityWindow::CheckTimedMark);
    table.Add("ApplyNewMarks", &ActivityWindow::ApplyNewMarks);
    table.Add("ClearLists", &ActivityWindow::ClearLists);
    table.Add("PlayClick", &ActivityWindow::PlayClick);
    table.Add("Close", &ActivityWindow::Close);
    table.Add("SetOwner", &ActivityWindow::SetOwner);
    table.Add("OnEntry1010", &ActivityWindow::OnEntry1010);
    table.Add("OnEntry1012", &ActivityWindow::OnEntry1012);
    table.Add("OnEntry1016", &ActivityWindow::OnEntry1016);
    table.Add("OnEntry1018", &ActivityWindow::OnEntry1018);
    table.Add("OnEntry1041", &ActivityWindow::OnEntry1041);
    table.Add("OnEntry3502", &ActivityWindow::OnEntry3502);
    table.Add("OnEntry3504", &ActivityWindow::OnEntry3504);
    table.Add("OnEntry3508", &ActivityWindow::OnEntry3508);
    table.Add("OnEntry3510", &ActivityWindow::OnEntry3510);
    table.Add("OnEntry3513", &ActivityWindow::OnEntry3513);
    table.Add("OnEntry3515", &ActivityWindow::OnEntry3515);
    table.Add("OnEntry3519", &ActivityWindow::OnEntry3519);
    table.Add("OnEntry3800", &ActivityWindow::OnEntry3800);
    table.Add("OnEntry3A00", &ActivityWindow::OnEntry3A00);
    table.Add("OnEntry3D00", &ActivityWindow::OnEntry3D00);
    table.Add("OnFixedEntry1047", &ActivityWindow::OnFixedEntry1047);
    table.Add("OnFixedEntry3504", &ActivityWindow::OnFixedEntry3504);
    table.Add("OnFixedEntry3521", &ActivityWindow::OnFixedEntry3521);
    table.Add("OnFixedEntry3900", &ActivityWindow::OnFixedEntry3900);
    table.Add("SelectAndQuery", &ActivityWindow::SelectAndQuery);
    table.Add("OnUnavailableEntry", &ActivityWindow::OnUnavailableEntry);
}

void ActivityWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ActivityWindow>("ActivityWindow")
        .Field("items", &ActivityWindow::Items)
        .Field("countdown", &ActivityWindow::Countdown)
        .Field("badgeLabel", &ActivityWindow::BadgeLabel)
        .Field("entryGrids", &ActivityWindow::EntryGrids)
        .Field("startParts", &ActivityWindow::StartParts);
}

bool ActivityWindow::IsAccepted(int32_t id) {
    return std::find(AcceptedIds.begin(), AcceptedIds.end(), id) != AcceptedIds.end();
}

std::string ActivityWindow::PendingCountText() {
    // The corner map's seam when the client sets one; else the count the pop-ups keep.
    if (CornerMapShared::ShortcutCountText) return CornerMapShared::ShortcutCountText();
    return std::to_string(PopSeams::UnreadEvents());
}

void ActivityWindow::Awake() {
    // An owner already given through SetOwner is kept; the interface root is searched only without
    // one.
    if (!UiManager && GameGlobals::UiRoot) UiManager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void ActivityWindow::SetOwner(engine::Ref<MainUiManager> manager) { UiManager = std::move(manager); }

void ActivityWindow::Start() {
    ShownObjects.clear();
    NewIdsPending = false;
    LayoutBusy = false;
    SelectedId = 0;
    for (const auto& item : Items) {
        if (!item) continue;
        item->HideMarks();
        // Entries with id 0 stay out of both maps and keep their active state, so nothing done by
        // id reaches them.
        if (item->ActivityId == 0) continue;
        // Hidden until AddActivity finds the id in ObjectsById and shows its object.
        item->gameObject()->SetActive(false);
        ItemsById[item->ActivityId] = item;
        ObjectsById[item->ActivityId] = engine::Ref<engine::GameObject>(item->gameObject());
    }
    for (const auto& part : StartParts)
        if (part) part->gameObject()->SetActive(true);
    // The maps must be filled by now, since AddActivity looks the entry's object up there and the
    // marks need ItemsById.
    RefreshIds();
    QueueMarkerIds();
    ApplyTimedEntries();
    RefreshBadge();
}

void ActivityWindow::Update() {
    // This comes before the marks are applied, so with no network there are no shown ids left to
    // mark.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) ClearLists();
    if (NewIdsPending) {
        NewIdsPending = false;
        ApplyNewMarks();
    }
}

void ActivityWindow::ClearLists() {
    ShownObjects.clear();
    ShownIds.clear();
    PendingNewIds.clear();
    MarkedIds.clear();
}

// Copies the id list under the table's lock and adds the entries after releasing it, so no layout
// work is done while the lock is held. Ids not accepted or already shown are passed over, so a
// repeated call adds only new ones; it removes none.
void ActivityWindow::RefreshIds() {
    auto session = GameGlobals::Session.Get();
    auto counters = session ? session->GetNamedCounters() : nullptr;
    if (!counters) return;
    std::vector<Value> ids;
    {
        std::lock_guard lock(counters->Monitor());
        if (!counters->Contains(PayloadKey::Shared7)) return;
        if (auto list = counters->Get(PayloadKey::CounterIds).AsList()) ids = list->Items();
    }
    for (const Value& value : ids) {
        if (!value.IsInteger()) continue;
        const auto id = static_cast<int32_t>(value.AsInteger());
        if (IsAccepted(id) && !Contains(ShownIds, id)) AddActivity(id);
    }
    // Raised whether or not an id was added: Update applies marks only while this is set, and ids
    // may already be waiting in the queue.
    NewIdsPending = true;
}

// Inserts the id by a fixed rank and shows its entry: 120 first, 119 behind it, 127 behind those
// two, and other ids at the end in order of arrival. Expects an id not yet shown, as RefreshIds
// ensures, because duplicates are not filtered here.
void ActivityWindow::AddActivity(int32_t id) {
    // Kept in a field because the delayed call goes by name and carries no argument;
    // RetryAddActivity reads it back.
    DeferredAddId = id;
    if (LayoutBusy) {
        Invoke("RetryAddActivity", RetryAddSeconds);
        return;
    }
    size_t p = ShownIds.size();
    if (ShownIds.empty()) {
        p = 0;
    } else if (id == 120) {
        p = 0;
    } else if (id == 119) {
        p = ShownIds[0] == 120 ? 1 : 0;
    } else if (id == 127) {
        const bool front = ShownIds[0] == 120 || ShownIds[0] == 119;
        // With 120 and 119 in front, 127 goes to index 2; with just one of them in front to index
        // 1; with neither to index 0.
        if (ShownIds.size() >= 2 && ShownIds[0] == 120 && ShownIds[1] == 119)
            p = 2;
        else
            p = front ? 1 : 0;
    }
    ShownIds.insert(ShownIds.begin() + static_cast<std::ptrdiff_t>(p), id);
    if (auto found = ObjectsById.find(id); found != ObjectsById.end()) {
        if (found->second) found->second->SetActive(true);
        // The objects stay paired with the ids; an id whose entry came later keeps the pairs in step.
        const size_t at = std::min(p, ShownObjects.size());
        // The clamp matters when ids without an entry leave this list shorter than ShownIds: with
        // p = 3 and one object, the insert goes to index 1, the end, instead of past it.
        ShownObjects.insert(ShownObjects.begin() + static_cast<std::ptrdiff_t>(at), found->second);
    }
    RepositionGrids();
}

void ActivityWindow::RetryAddActivity() { AddActivity(DeferredAddId); }

// Takes the first match out of both lists at the same index, hides its object and lets the grids
// close the gap. An id that is not shown changes neither list.
void ActivityWindow::RemoveActivity(int32_t id) {
    LayoutBusy = true;
    for (size_t i = 0; i < ShownIds.size(); ++i) {
        if (ShownIds[i] != id) continue;
        if (i < ShownObjects.size()) {
            if (ShownObjects[i]) ShownObjects[i]->SetActive(false);
            ShownObjects.erase(ShownObjects.begin() + static_cast<std::ptrdiff_t>(i));
        }
        ShownIds.erase(ShownIds.begin() + static_cast<std::ptrdiff_t>(i));
        RepositionGrids();
        break;
    }
    // Also when the id was not shown: a flag left set would hold every later addition back for good.
    LayoutBusy = false;
}

void ActivityWindow::RepositionGrids() {
    LayoutBusy = false;
    for (const auto& grid : EntryGrids)
        if (grid) grid->Reposition();
}

void ActivityWindow::MarkNew(int32_t id) {
    PendingNewIds.push_back(id);
    NewIdsPending = true;
}

// May queue ids that are marked already; ApplyNewMarks skips those.
void ActivityWindow::QueueMarkerIds() {
    auto markers = UiManager ? UiManager->MarkerTable : nullptr;
    if (!markers) return;
    for (const auto& [id, value] : *markers) {
        (void)value;
        PendingNewIds.push_back(id);
    }
}

// Takes the whole queue, so an id whose entry is not on show is dropped, not kept for later. A
// pending {5, 5} with 5 shown marks it once: the second 5 is found in MarkedIds, where it stays
// until Unmark or ClearLists removes it.
void ActivityWindow::ApplyNewMarks() {
    const std::vector<int32_t> pending = std::move(PendingNewIds);
    PendingNewIds.clear();
    for (int32_t id : pending) {
        for (int32_t shown : std::vector<int32_t>(ShownIds)) {
            if (shown != id || Contains(MarkedIds, id)) continue;
            MarkedIds.push_back(id);
            // The timed activity's mark may have to wait for the countdown. Its id is in MarkedIds
            // by now, so queueing it again meanwhile does not get this far.
            if (id == TimedActivity)
                CheckTimedMark();
            else if (IsAccepted(id))
                SetEntryMarks(id, true);
        }
    }
}

// Polls the countdown: until it reports its end, the method schedules itself again by name. The
// first check after the end shows the mark and schedules nothing further.
void ActivityWindow::CheckTimedMark() {
    if (CountdownFinished()) {
        SetEntryMarks(TimedActivity, true);
        return;
    }
    // One check a second at most, however often the timed activity is marked meanwhile.
    if (!IsInvoking("CheckTimedMark")) Invoke("CheckTimedMark", TimedMarkCheckSeconds);
}

// The countdown's Setup calls this when armed with a positive time. Taking the id out of MarkedIds
// matters as much as hiding the mark: otherwise the MarkNew at the end of the count would be
// skipped as a repeat.
void ActivityWindow::ClearTimedMark() {
    Unmark(TimedActivity);
    SetEntryMarks(TimedActivity, false);
}

// Works on SelectedId, which OpenEntry and SelectAndQuery set before they call. The marks are
// hidden in every case, but the timed activity, if shown and not finished, gets a notice and stays
// in MarkedIds, while other entries are unmarked.
void ActivityWindow::SelectEntry() {
    const int32_t s = SelectedId;
    SetEntryMarks(s, false);
    if (s == TimedActivity && Contains(ShownIds, s) && !CountdownFinished()) {
        GameGlobals::ShowNotice(NotStartedNotice);
        return;
    }
    Unmark(s);
}

// Compares now with receive time plus timed value. Received at 1000 with a value of 300, an entry
// seen at 1100 gives -200 and starts a 200-second countdown; from 1300 on the result is 0 or more
// and the activity is queued as new. With several entries still ahead, the last one read sets the
// countdown, since each Setup restarts it.
void ActivityWindow::ApplyTimedEntries() {
    auto session = GameGlobals::Session.Get();
    auto entries = session ? session->GetTimedEntries() : nullptr;
    if (!entries) return;
    const int64_t now = NowSeconds();
    // Read under the table's own lock (the receive thread writes it); act on the copies after it.
    std::vector<int64_t> diffs;
    entries->ForEach([&](const Value&, const Value& value) {
        auto entry = value.AsTable();
        if (!entry || entry->GetInt32(PayloadKey::SecondId, -1) != TimedActivity) return;
        diffs.push_back(now - (entry->Get(PayloadKey::ReceiveTime).AsInt64() + entry->GetInt32(PayloadKey::TimedValue)));
    });
    for (int64_t diff : diffs) {
        if (diff >= 0) {
            MarkNew(TimedActivity);
        } else if (Countdown) {
            // Here -diff is at least 1, so Setup gets a positive duration; the clamp keeps a
            // longer wait from wrapping in the cast to 32 bits.
            const int64_t left = std::min<int64_t>(-diff, INT32_MAX);
            Countdown->Setup(static_cast<int32_t>(left), TimedActivity, engine::Ref<ActivityWindow>(this));
        }
    }
}

// The count alone decides: 0, which also stands for unreadable text, hides the badge, its caption
// and the entry's marks together.
void ActivityWindow::RefreshBadge() {
    const int32_t n = ParseCount(PendingCountText());
    if (BadgeLabel) {
        BadgeLabel->SetText(std::to_string(n));
        BadgeLabel->gameObject()->SetActive(n > 0);
        // The word before the count, its sibling: a bare number says nothing of what it counts.
        if (auto entry = BadgeLabel->transform()->parent())
            if (auto caption = entry->Find("BadgeCaption")) caption->gameObject()->SetActive(n > 0);
    }
    // Set directly and not through MarkedIds, so each refresh can show or hide these marks again.
    SetEntryMarks(PendingCountActivity, n > 0);
}

void ActivityWindow::PlayClick() { GameGlobals::PlayClickSound(); }

void ActivityWindow::Close() {
    if (UiManager) UiManager->CloseCurrentWindow(true);
}

void ActivityWindow::SelectAndQuery(int32_t id) {
    SelectedId = id;
    SelectEntry();
    // No query goes out before the countdown has finished.
    if (!CountdownFinished()) return;
    if (auto session = GameGlobals::Session.Get()) session->SendListQuery();
}

void ActivityWindow::OnUnavailableEntry() { GameGlobals::ShowNotice(UnavailableNotice); }

// Stores the id first because SelectEntry, which is also called by message name, takes no argument
// and reads SelectedId.
void ActivityWindow::OpenEntry(int32_t id, int32_t kind, int32_t param) {
    SelectedId = id;
    SelectEntry();
    Post(kind, param);
}

// The envelope's data is left empty, so kind and param are all that the receiver gets.
void ActivityWindow::Post(int32_t kind, int32_t param) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData{}, param));
}

// An id without an entry is passed over, so callers need not check; a SelectedId of 0 changes
// nothing, as Start leaves 0 out of the map.
void ActivityWindow::SetEntryMarks(int32_t id, bool show) {
    if (auto found = ItemsById.find(id); found != ItemsById.end() && found->second) found->second->SetMarks(show);
}

// The manager is told only if the id was marked, so a second call does nothing. Afterwards the id
// can be marked again.
void ActivityWindow::Unmark(int32_t id) {
    auto at = std::find(MarkedIds.begin(), MarkedIds.end(), id);
    if (at == MarkedIds.end()) return;
    MarkedIds.erase(at);
    if (UiManager) UiManager->RemoveMarker(id);
}

// Also false when no countdown is set, so callers then treat the timed activity as not yet due.
bool ActivityWindow::CountdownFinished() const { return Countdown && Countdown->Finished; }
