/*
 * Drives the group window, which shows one of four views: 0 manage, 1 members, 2 requests, 3 the
 * list of groups. State picks the view; switching destroys the old view, builds the new one from
 * its layout and asks the server for its data. Searches are passed to the current view as
 * messages, while applying to a group and founding one are checked here and sent through the
 * session. The name entry is a separate object that reports back by message through its Target.
 * Player and group data come from the groups helpers at each call and are not cached here.
 */
#include "windows/players/GroupNameDialog.h"

#include <vector>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "data/ResourceLoader.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/widgets/GroupViewShared.h"

namespace {

// Reads 0 without a player, so a level check against a positive minimum fails rather than passes.
int32_t PlayerLevel() {
    auto player = groups::Player();
    return player ? static_cast<int32_t>(player->Level) : 0;
}

// A view's layout: registered under Layouts/<name>, else its window bundle of the package (then kept
// registered).
std::shared_ptr<engine::Prefab> ViewPrefab(std::string_view name) {
    const std::string path = "Layouts/" + std::string(name);
    if (auto prefab = engine::Resources::Load<engine::Prefab>(path)) return prefab;
    auto prefab = ResourceLoader::ReadPackagedWindow(name).prefab;
    // A failed read is not registered, so the next call tries the package again.
    if (prefab) engine::Resources::Register(path, prefab);
    return prefab;
}

// Scale and position are set after the parent, because both are relative to it. Without a parent
// the object gets no parent transform; a failed instantiation returns an empty reference, which
// callers must test.
engine::Ref<engine::GameObject> Place(const engine::Prefab& prefab, engine::GameObject* parent, engine::Vector3 at) {
    auto object = engine::Object::Instantiate(prefab, parent ? parent->transform() : nullptr);
    if (!object) return {};
    object->transform()->SetLocalScale({1, 1, 1});
    object->transform()->SetLocalPosition(at);
    return object;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) { groups::SetShown(object, shown); }

// Null when the view is gone, has no GroupViewShared component or offers no scroll bar; Search
// then skips the reset.
UIScrollBar* ScrollBarOf(const engine::Ref<engine::GameObject>& view) {
    auto component = view ? view->GetComponent<GroupViewShared>() : engine::Ref<GroupViewShared>();
    return component ? component->ListScrollBar() : nullptr;
}

}  // namespace

void GroupNameDialog::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // Views, the name entry and Invoke reach the dialog by these names. Where a shared constant is
    // used, sender and receiver cannot drift apart; the literal names must match their senders by
    // hand.
    table.Add("Init", &GroupNameDialog::Init);
    table.Add("SetState", &GroupNameDialog::SetState);
    table.Add("ShowMemberView", &GroupNameDialog::ShowMemberView);
    table.Add("ShowRequestView", &GroupNameDialog::ShowRequestView);
    table.Add(GroupViewShared::ShowResultMessage, &GroupNameDialog::ShowResult);
    table.Add(GroupViewShared::SubmitMessage, &GroupNameDialog::Submit);
    table.Add("Search", &GroupNameDialog::Search);
    table.Add("ShowApplication", &GroupNameDialog::ShowApplication);
    table.Add("HideApplication", &GroupNameDialog::HideApplication);
    table.Add("CancelApplication", &GroupNameDialog::CancelApplication);
    table.Add("OpenNameEntry", &GroupNameDialog::OpenNameEntry);
    table.Add(NameEnteredMessage, &GroupNameDialog::OnNameEntered);
    table.Add(NameCancelledMessage, &GroupNameDialog::OnNameCancelled);
    table.Add(RefreshStep, &GroupNameDialog::RefreshState);
    table.Add("Close", &GroupNameDialog::Close);
    table.Add("OnButtonSound", &GroupNameDialog::OnButtonSound);
}

void GroupNameDialog::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GroupNameDialog>("GroupNameDialog")
        .Field("listHeaderA", &GroupNameDialog::ListHeaderA)
        .Field("listHeaderB", &GroupNameDialog::ListHeaderB)
        .Field("applicationPanel", &GroupNameDialog::ApplicationPanel)
        .Field("applicationLabel", &GroupNameDialog::ApplicationLabel)
        .Field("viewRoot", &GroupNameDialog::ViewRoot)
        .Field("searchBar", &GroupNameDialog::SearchBar)
        .Field("waitingMark", &GroupNameDialog::WaitingMark)
        .Field("tabManage", &GroupNameDialog::TabSpriteManage)
        .Field("tabRequests", &GroupNameDialog::TabSpriteRequests)
        .Field("tabMembers", &GroupNameDialog::TabSpriteMembers)
        .Field("tabGroups", &GroupNameDialog::TabSpriteGroups)
        .Field("createSprite", &GroupNameDialog::CreateSprite)
        .Field("searchLabel", &GroupNameDialog::SearchLabel)
        // The views find the dialog as the parent of their parent: the view root is a direct child.
        .Requires({"Views", "Search", "Search/Label", "Application", "Application/Label", "Waiting", "HeaderA", "HeaderB",
                   "Tabs/Manage", "Tabs/Members", "Tabs/Requests", "Tabs/Groups", "Create"});
}

std::string GroupNameDialog::DisplayName(std::string_view name) { return group_records::CleanName(name); }

// The mark turns in steps of SpinDegrees, one at most per frame, and the timer stands still while
// the mark is hidden.
void GroupNameDialog::Update() {
    if (!WaitingMark || !WaitingMark->activeSelf()) return;
    SpinTimer += engine::Time::unscaledDeltaTime();  // real time, whatever the time scale
    if (SpinTimer >= SpinStep) {
        SpinTimer = 0;
        WaitingMark->transform()->Rotate({0, 0, SpinDegrees});
    }
}

// The first view opens without the waiting mark; SwitchTo turns it on for later ones.
void GroupNameDialog::Init() {
    Show(WaitingMark, false);
    Show(SearchBar, false);
    Show(ApplicationPanel, false);
    ShowStateView();
}

void GroupNameDialog::TrySwitch(int32_t target) {
    // This must come before the test for an empty name: GroupName() also names the group a pending
    // applicant has applied to, as Submit shows, so that test alone would let an applicant
    // through.
    if (groups::IsPendingApplicant()) {
        groups::Notice(NoGroupNotice);
        return;
    }
    if (State == target) return;
    if (groups::GroupName().empty()) {
        groups::Notice(NoGroupNotice);
        return;
    }
    // The role matters for the request view alone; the other targets need just a group.
    if (target == 2 && groups::GroupRole() < RequestViewRole) {
        groups::Notice(NoRightNotice);
        return;
    }
    SwitchTo(target);
}

// Opens the group list without the membership checks of TrySwitch, so a player without a group can
// reach it. A repeated call while it is shown does nothing and sends no new request.
void GroupNameDialog::ShowResult() {
    if (State == 3) return;
    SwitchTo(3);
}

void GroupNameDialog::SwitchTo(int32_t target) {
    // The old view must go before State changes, since HideStateView finds it through State. The
    // name entry closes too, so it does not stay over another view.
    HideStateView();
    CloseNameEntry();
    State = target;
    ShowStateView();
    Show(WaitingMark, true);
}

// Returns the reference itself so that callers can fill or clear the slot. Numbers outside 0 to 2
// share the group list's slot, which agrees with ShowStateView treating a State such as -1 or 4 as
// 3.
engine::Ref<engine::GameObject>& GroupNameDialog::ViewOf(int32_t state) {
    switch (state) {
        case 0: return ManageView;
        case 1: return MemberView;
        case 2: return RequestView;
        default: return GroupListView;
    }
}

void GroupNameDialog::HideStateView() {
    auto& view = ViewOf(State);
    if (view) engine::Object::Destroy(view.get());
    // The slot must be emptied as well: ShowStateView takes a filled one as a view already on
    // screen and would neither build nor request anything.
    view = {};
}

// The state indexes ViewLayouts directly, so it must be 0 to 3; ShowStateView brings it into range
// first.
engine::Ref<engine::GameObject> GroupNameDialog::CreateView(int32_t state) {
    auto prefab = ViewPrefab(ViewLayouts[state]);
    auto view = prefab ? Place(*prefab, ViewRoot.get(), {0, 0, 0}) : engine::Ref<engine::GameObject>();
    if (!view) {
        engine::Debug::LogWarning("group window: the view " + std::string(ViewLayouts[state]) + " cannot be loaded");
        return {};
    }
    // The view gets the dialog's waiting mark, so both work on the same object.
    view->SendMessage("SetBusyIndicator", WaitingMark);
    return view;
}

void GroupNameDialog::SelectTab(int32_t state) {
    // The order must follow the state numbers, because the loop compares the index with the state.
    // For state 2 the requests tab becomes 50 high and the other three 39.
    UISprite* tabs[4] = {TabSpriteManage.get(), TabSpriteMembers.get(), TabSpriteRequests.get(), TabSpriteGroups.get()};
    for (int32_t i = 0; i < 4; ++i) {
        if (!tabs[i]) continue;
        tabs[i]->SetSpriteName(std::string(i == state ? SelectedTab : UnselectedTab));
        tabs[i]->transform()->SetLocalScale({170, i == state ? 50.0f : 39.0f, 1});
    }
}

void GroupNameDialog::ShowStateView() {
    const int32_t state = State < 0 || State > 3 ? 3 : State;
    Show(SearchBar, state != 0);
    if (state == 1 || state == 2) {
        Show(ListHeaderA, false);
        Show(ListHeaderB, false);
    } else if (state == 3) {
        Show(ListHeaderA, true);
        Show(ListHeaderB, true);
    }
    SelectTab(state);
    // The manage view has its search bar hidden, so its placeholder is empty as well.
    ShowSearchText(state == 0 ? std::string_view() : SearchPlaceholder);
    auto& view = ViewOf(state);
    if (view) return;  // shown already: no second copy, no second request
    view = CreateView(state);
    auto session = groups::Session();
    if (!session) return;
    const std::string group = groups::GroupName();
    // Members and applicants use the same request and differ in the list kind; the group list
    // needs no group name.
    switch (state) {
        case 0: session->SendSocialNameRequest4(group, 0); break;
        case 1: session->SendSocialNameRequest3(group, groups::MemberListKind); break;
        case 2: session->SendSocialNameRequest3(group, groups::ApplicantListKind); break;
        default: session->SendSocialValueRequest(0); break;
    }
}

// Clearing the typed text keeps a search from one view out of the next. Without an input component
// the label itself holds the placeholder, which is why Search also compares the text with it.
void GroupNameDialog::ShowSearchText(std::string_view text) {
    if (auto input = SearchBar ? SearchBar->GetComponent<UIInput>() : engine::Ref<UIInput>()) {
        input->defaultText = std::string(text);  // shown while nothing is typed
        input->SetText({});
    } else if (SearchLabel) {
        SearchLabel->SetText(std::string(text));
    }
}

void GroupNameDialog::Search() {
    // The manage view has no search, and the subtraction below needs a State of 1 to 3 to stay
    // inside the two tables.
    if (State < 1 || State > 3) return;
    const auto& view = ViewOf(State);
    if (!view) return;
    UIScrollBar* bar = ScrollBarOf(view);  // the member, applicant or group list's
    // Back to the start, so the new result is not shown at the old list's scroll position.
    if (bar) bar->SetValue(0);
    // The typed text is the field's own; its label may show the caret or the placeholder instead.
    auto input = SearchBar ? SearchBar->GetComponent<UIInput>() : engine::Ref<UIInput>();
    const std::string text = input ? input->text() : SearchLabel ? SearchLabel->text() : std::string();
    const bool refresh = text.empty() || text == SearchPlaceholder;
    static constexpr std::string_view Refresh[3] = {"RebuildMembers", "OpenApplicants", "OpenGroupList"};
    static constexpr std::string_view Filter[3] = {"FilterMembers", "FilterApplicants", "FilterGroupList"};
    // State 1 maps to index 0: typing "Ann" in the request view (State 2) sends FilterApplicants
    // with "Ann", and an empty field there sends OpenApplicants with the group's name. The group
    // list's refresh takes no argument.
    const auto i = static_cast<size_t>(State - 1);
    if (!refresh)
        view->SendMessage(Filter[i], text);
    else if (State == 3)
        view->SendMessage(Refresh[i]);
    else
        view->SendMessage(Refresh[i], groups::GroupName());
}

void GroupNameDialog::ShowApplicationText(std::string_view opening, std::string_view name, std::string_view closing) {
    Show(ApplicationPanel, true);
    if (ApplicationLabel) ApplicationLabel->SetText(std::string(opening) + DisplayName(name) + std::string(closing));
}

void GroupNameDialog::Submit(std::string groupName) {
    if (PlayerLevel() < MinimumLevel) {
        groups::Notice(LevelNotice);
        return;
    }
    // A player who has already applied sees that application again, under the group's stored name,
    // and no second request is sent. Tested before the membership check below, which a pending
    // applicant's group name would also trigger.
    if (groups::IsPendingApplicant()) {
        ShowApplicationText(AppliedOpening, groups::GroupName(), AppliedClosing);
        return;
    }
    if (!groups::GroupName().empty()) {
        groups::Notice(HasGroupNotice);
        return;
    }
    // The panel and the notice appear at once, without waiting for the server's answer.
    ShowApplicationText(AppliedOpening, groupName, AppliedClosing);
    if (auto session = groups::Session()) session->SendSocialNameRequest(groupName, 0);
    groups::Notice(AppliedNotice);
}

// Shows what is already known about the application and sends nothing.
void GroupNameDialog::ShowApplication() {
    if (PlayerLevel() < MinimumLevel)
        groups::Notice(ApplicationLevelNotice);
    else if (groups::IsPendingApplicant())
        ShowApplicationText(WaitingOpening, groups::GroupName(), WaitingClosing);
    else
        groups::Notice(NoApplicationNotice);
}

// Hides the panel and leaves the application standing; CancelApplication is the one that also
// sends a request.
void GroupNameDialog::HideApplication() {
    groups::ClickSound();
    Show(ApplicationPanel, false);
}

void GroupNameDialog::CancelApplication() {
    groups::ClickSound();
    if (auto session = groups::Session()) session->SendSocialListRequest();
    Show(ApplicationPanel, false);
}

void GroupNameDialog::OpenNameEntry() {
    if (groups::IsPendingApplicant()) {
        groups::Notice(PendingNotice);
        return;
    }
    // One entry at a time: a second press while it is open is ignored without a notice.
    if (NameEntry) return;
    if (!groups::GroupName().empty()) {
        groups::Notice(FoundedNotice);
        return;
    }
    if (CreateSprite) CreateSprite->SetSpriteName(std::string(CreateActive));
    auto prefab = engine::Resources::Load<engine::Prefab>(NameEntryPrefab);
    NameEntry = prefab ? Place(*prefab, ViewRoot.get(), {0, 0, -5}) : engine::Ref<engine::GameObject>();
    if (auto entry = NameEntry ? NameEntry->GetComponent<GroupNameEntry>() : engine::Ref<GroupNameEntry>())
        entry->Target = engine::Ref<engine::GameObject>(gameObject());
    Show(WaitingMark, false);
}

void GroupNameDialog::OnNameEntered(std::string name) {
    CloseNameEntry();
    // A name that is not empty gets the server's text in front, between the tag marks. An empty
    // one stays empty, so the tag never stands alone, but the request below is still sent.
    if (!name.empty()) name = std::string(TagOpening) + WorldState::ServerTextA + std::string(TagClosing) + name;
    if (auto session = groups::Session()) session->SendSocialNameRequest2(name, 0);
    // The view is chosen later, by RefreshState, because the group name read there depends on what
    // has arrived since the request.
    Invoke(RefreshStep, RefreshDelay);
}

void GroupNameDialog::CloseNameEntry() {
    if (!NameEntry) return;
    // Undoes the sprite change made by OpenNameEntry. SwitchTo and OnNameEntered may call this
    // freely, since it returns early when no entry is open.
    if (CreateSprite) CreateSprite->SetSpriteName(std::string(CreateNormal));
    engine::Object::Destroy(NameEntry.get());
    NameEntry = {};
}

// A group name by now means the player belongs somewhere or has applied; without one the group
// list is shown.
void GroupNameDialog::RefreshState() {
    if (!groups::GroupName().empty())
        SetState();
    else
        ShowResult();
}

void GroupNameDialog::Close() {
    groups::ClickSound();
    // The dialog does not destroy itself here; it sends this message to the interface.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0601, EnvelopeData{}));
}

void GroupNameDialog::OnButtonSound() { groups::ClickSound(); }

// ---------------------------------------------------------------- name entry

void GroupNameEntry::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Confirm", &GroupNameEntry::Confirm);
    table.Add("Cancel", &GroupNameEntry::Cancel);
    table.Add("OnButtonSound", &GroupNameEntry::OnButtonSound);
}

void GroupNameEntry::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GroupNameEntry>("GroupNameEntry")
        .Field("inputLabel", &GroupNameEntry::InputLabel)
        .Field("target", &GroupNameEntry::Target)
        .Requires({"Input/Label"});
}

// Counts columns from the UTF-8 lead byte: ASCII is 1, a character of two or three bytes 2, one of
// four bytes 4. "a", "é" and an emoji of four bytes make 1 + 2 + 4 = 7. Following bytes are
// skipped unread, so a sequence cut off at the end just ends the loop; a stray following byte
// counts 2.
size_t GroupNameEntry::DisplayWidth(std::string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A character beyond the basic plane is two UTF-16 units, each counted wide.
        width += lead < 0x80 ? 1 : length == 4 ? 4 : 2;
        i += length;
    }
    return width;
}

void GroupNameEntry::Confirm() {
    groups::ClickSound();
    const std::string text = InputLabel ? InputLabel->text() : std::string();
    // A width equal to MaximumWidth still passes. A wider text is replaced in the label, so the
    // player has to type it anew.
    if (DisplayWidth(text) > MaximumWidth) {
        groups::Notice(TooWideNotice);
        if (InputLabel) InputLabel->SetText(std::string(TooWideText));
        return;
    }
    // A refused text counts anywhere inside the name, with upper and lower case told apart. The
    // typed name stays in the label for correction.
    for (std::string_view refused : RefusedTexts)
        if (text.find(refused) != std::string::npos) {
            groups::Notice(RefusedNotice);
            return;
        }
    // The entry does not close itself: OnNameEntered destroys it. An empty name passes both checks
    // and is sent on.
    if (Target) Target->SendMessage(GroupNameDialog::NameEnteredMessage, text, engine::SendMessageOptions::RequireReceiver);
}

void GroupNameEntry::Cancel() {
    groups::ClickSound();
    if (Target) Target->SendMessage(GroupNameDialog::NameCancelledMessage, {}, engine::SendMessageOptions::RequireReceiver);
}

void GroupNameEntry::OnButtonSound() { groups::ClickSound(); }
