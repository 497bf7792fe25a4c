/*
 * Fills a server selection window through chained web requests and turns a tap on a server into
 * the globals the game connection reads. Start runs LoadGroups, which builds the tabs and hands
 * over to LoadLastServer for the header item, which in turn starts LoadGroup for the grid. Later
 * tab taps go to LoadGroup or, for a list already in GroupCache, to ShowCachedGroup. Busy makes
 * OnGroupClicked refuse taps until ClearBusy runs. OnServerClicked copies the picked record into
 * GameGlobals, the preferences and the start-up flow before ServerChosen sends the close event.
 */
#include "startup/ServerListPanel.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "startup/Recieve.h"
#include "startup/ServerEndpointList.h"
#include "startup/ServiceSearch.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupLists.h"
#include "ui/MainUiManager.h"

namespace sl = startup_lists;

// ---- ServerGroupTab

void ServerGroupTab::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

// An empty count and the list marker text both blank the label; another count is put in brackets,
// so "12" is shown as "(12)".
void ServerGroupTab::SetTexts(const std::string& name, const std::string& count) {
    if (NameLabel) NameLabel->SetText(name);
    if (CountLabel)
        CountLabel->SetText(count.empty() || count == sl::ListMarkerText ? std::string()
                                                                         : std::string(CountOpen) + count + std::string(CountClose));
}

void ServerGroupTab::Select() {
    if (Background) Background->SetSpriteName(std::string(TabSelectedSprite));
    IsSelected = true;
}

void ServerGroupTab::Deselect() {
    if (Background) Background->SetSpriteName(std::string(TabNormalSprite));
    IsSelected = false;
}

// ---- ServerListItem

void ServerListItem::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

// The record kept for a later tap differs from the one passed in: its status text is already
// decorated and its BadgeValue is empty. The badge is therefore decided from the parameter, as the
// kept copy can no longer tell whether there was one.
void ServerListItem::Setup(const ServerInfoRecord& record) {
    if (NameLabel) NameLabel->SetText(record.ServerName);
    ServerInfoRecord kept = record;
    kept.StatusMarkup = sl::DecorateStatus(record.StatusMarkup);
    if (StatusLabel) StatusLabel->SetText(kept.StatusMarkup);
    kept.BadgeValue.clear();
    Record = kept;
    if (Badge) Badge->SetActive(!record.BadgeValue.empty() && record.BadgeValue != sl::ListMarkerText);
}

// ---- ServerListPanel

void ServerListPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // LoadGroups, ShowCachedGroup and ClearBusy are started in this class by these exact strings,
    // through StartCoroutine and Invoke, so a renamed entry needs the same change at its calls.
    table.Add("LoadGroups", &ServerListPanel::LoadGroups);
    table.Add("OnGroupClicked", &ServerListPanel::OnGroupClicked);
    table.Add("OnServerClicked", &ServerListPanel::OnServerClicked);
    table.Add("ShowCachedGroup", &ServerListPanel::ShowCachedGroup);
    table.Add("ClearBusy", &ServerListPanel::ClearBusy);
    table.Add("PlayClick", &ServerListPanel::PlayClick);
    table.Add("Back", &ServerListPanel::Back);
}

void ServerListPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ServerGroupTab>("ServerGroupTab")
        .Field("nameLabel", &ServerGroupTab::NameLabel)
        .Field("countLabel", &ServerGroupTab::CountLabel)
        .Field("background", &ServerGroupTab::Background);
    UILayoutRegistry::AddBehaviour<ServerListItem>("ServerListItem")
        .Field("nameLabel", &ServerListItem::NameLabel)
        .Field("statusLabel", &ServerListItem::StatusLabel)
        .Field("badge", &ServerListItem::Badge);
    UILayoutRegistry::AddBehaviour<ServerListPanel>("ServerListPanel")
        .Field("grid", &ServerListPanel::Grid)
        .Field("itemPrefab", &ServerListPanel::ItemPrefab)
        .Field("headerItem", &ServerListPanel::HeaderItem)
        .Field("tabRoot", &ServerListPanel::TabRoot)
        .Field("tabPrefab", &ServerListPanel::TabPrefab)
        .Field("gridClip", &ServerListPanel::GridClip)
        .Field("gridScroll", &ServerListPanel::GridScroll)
        .Field("tabScroll", &ServerListPanel::TabScroll)
        .Field("backdrop", &ServerListPanel::Backdrop)
        .Field("marker", &ServerListPanel::Marker)
        .Field("listHidden", &ServerListPanel::ListHidden);
}

void ServerListPanel::Awake() {
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (auto bridge = engine::GameObject::Find(Recieve::ObjectName)) Bridge = bridge->GetComponent<Recieve>();
    LocalVersion = Bridge ? Bridge->GetLocalVersion() : std::string(StartupFlowController::DefaultVersion);
}

void ServerListPanel::Start() {
    if (auto list = ServerEndpointList::Instance()) Endpoints = list->GetEndpoints();
    if (Marker) Marker->SetActive(false);
    if (Backdrop) {
        // Only the x scale changes: a screen 1280 wide gives 2560, while a width of 1024 or less
        // gives 1024.
        const engine::Vector3 scale = Backdrop->transform()->localScale();
        const int width = engine::Screen::width();
        Backdrop->transform()->SetLocalScale({width > 1024 ? 2.0f * static_cast<float>(width) : 1024.0f, scale.y, scale.z});
    }
    StartLoading();
}

void ServerListPanel::OnDestroy() { GroupCache.clear(); }

void ServerListPanel::ShowLoading(bool shown) {
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(shown);
}

void ServerListPanel::StartLoading() {
    ShowLoading(true);
    StartCoroutine("LoadGroups");
}

void ServerListPanel::LoadFailed(std::string_view text) {
    if (Manager)
        if (auto flow = engine::RefCast<StartupFlowController>(Manager->FlowController)) {
            if (flow->StatusLabel) flow->StatusLabel->SetText(std::string(text));
            if (flow->StatusBox) flow->StatusBox->SetActive(true);
        }
    ShowLoading(false);
}

void ServerListPanel::ParseFailed() {
    WorldState::FlowStage = 2;
    // One envelope carries both events, the close and then the failure window. Changing Kind
    // between the sends relies on SendToUi being finished with the first event when it returns.
    auto envelope = std::make_shared<MessageEnvelope>(CloseEvent, EnvelopeData());
    GameGlobals::SendToUi(envelope);
    envelope->Kind = FailureWindowEvent;
    GameGlobals::SendToUi(envelope);
}

engine::Coroutine ServerListPanel::LoadGroups() {
    // Stays raised through the chained routines until LoadGroup has filled the grid, so no tab can
    // be switched while the first lists arrive.
    Busy = true;
    std::string groupToLoad(sl::ListMarkerText);
    const int64_t lastId = sl::NumberOr0(engine::PlayerPrefs::GetString(LastServerIdKey));
    engine::WWWForm form = service_search::ListForm(sl::GroupListAction);
    form.AddField(std::string(Recieve::VersionElement), LocalVersion);
    auto last = std::make_shared<std::optional<engine::WWW>>();
    ++ListRequests;
    co_await service_search::Post(form, Endpoints, service_search::DefaultServiceUrl(), last);
    if (!*last) {
        LoadFailed(NoRequestText);
        co_return;
    }
    if (!(*last)->error().empty()) {
        LoadFailed(ListLoadFailedText);
        co_return;
    }
    const auto groups = sl::ParseGroups((*last)->text());
    if (!groups) {
        ParseFailed();
        co_return;
    }
    for (size_t t = 0; t < groups->size(); ++t) {
        const sl::ServerGroup& group = (*groups)[t];
        if (!TabPrefab || !TabRoot) break;
        auto object = UILayoutClone(*TabPrefab, TabRoot->transform());
        if (!object) continue;
        object->SetActive(true);
        // Tabs run downwards 80 units apart, so the third (t = 2) sits at y = -160. The place
        // follows the group's index, so a group whose clone fails leaves a gap.
        object->transform()->SetLocalPosition({0, -80.0f * static_cast<float>(t), 0});
        object->transform()->SetLocalScale({1, 1, 1});
        auto tab = object->GetComponent<ServerGroupTab>();
        if (!tab) continue;
        if (group.Default) tab->Select();
        else tab->Deselect();
        tab->Key = group.Key;
        tab->Name = group.Name;
        tab->Count = group.Count;
        // No break follows a match, so with overlapping ranges the last matching group counts. It
        // decides where the last server is looked up, not which tab is selected; that comes from
        // the group's Default flag.
        if (sl::IdRangesContain(group.IdRanges, lastId)) groupToLoad = group.Key;
        tab->SetTexts(tab->Name, tab->Count);
        if (TabScroll) {
            auto relay = object->GetComponent<UIScrollPanelDragRelay>();
            if (!relay) relay = object->AddComponent<UIScrollPanelDragRelay>();
            relay->draggablePanel = TabScroll;
        }
        Tabs.push_back(tab);
    }
    if (TabScroll) TabScroll->SetEnabled(Tabs.size() > 6);
    StartCoroutine(LoadLastServer(groupToLoad));
}

// Looks for the last server in one group's list to fill the header, then starts the first grid
// load, even when the lookup failed, as long as a request was made. The grid is loaded with the
// marker text and not with groupKey, so the two requests can ask for different lists.
engine::Coroutine ServerListPanel::LoadLastServer(std::string groupKey) {
    const int64_t lastId = sl::NumberOr0(engine::PlayerPrefs::GetString(LastServerIdKey));
    engine::WWWForm form = service_search::ListForm(sl::ServerListAction);
    form.AddField(std::string(sl::ZoneElement), groupKey);
    form.AddField(std::string(Recieve::VersionElement), LocalVersion);
    auto last = std::make_shared<std::optional<engine::WWW>>();
    ++ListRequests;
    co_await service_search::Post(form, Endpoints, service_search::DefaultServiceUrl(), last);
    if (!*last) co_return;
    // FindLastServer has two levels of empty. No outer value means the reply could not be read; an
    // outer value without an inner one means it was read but gave no server, and the header item
    // is left as it is.
    if (!(*last)->error().empty()) {
        LoadFailed(ListLoadFailedText);
    } else if (const auto found = sl::FindLastServer((*last)->text(), lastId); !found) {
        ParseFailed();
    } else if (*found && HeaderItem) {
        HeaderItem->Setup(**found);
    }
    StartCoroutine(LoadGroup(std::string(sl::ListMarkerText)));
}

void ServerListPanel::AddItem(const ServerInfoRecord& record, size_t index) {
    if (!ItemPrefab || !Grid) return;
    auto object = UILayoutClone(*ItemPrefab, Grid->transform());
    if (!object) return;
    object->SetActive(true);
    // Two columns 350 apart and rows 100 apart: index 5 gives column 5 % 2 = 1 and row 5 / 2 = 2,
    // so x = 350 and y = -200.
    object->transform()->SetLocalPosition({static_cast<float>(index % 2) * 350.0f, static_cast<float>(index / 2) * -100.0f, -1});
    object->transform()->SetLocalScale({1, 1, 1});
    if (auto item = object->GetComponent<ServerListItem>()) item->Setup(record);
    // A drag that starts on an item moves the grid.
    if (GridScroll) {
        auto relay = object->GetComponent<UIScrollPanelDragRelay>();
        if (!relay) relay = object->AddComponent<UIScrollPanelDragRelay>();
        relay->draggablePanel = GridScroll;
    }
}

void ServerListPanel::ResetGrid() {
    if (GridScroll) GridScroll->restrictWithinPanel = false;
    if (Grid)
        if (auto spring = Grid->GetComponent<UISpringPanel>()) {
            // The spring is switched off before it is destroyed, so it cannot move the grid in any
            // time left until it is gone.
            spring->SetEnabled(false);
            engine::Object::Destroy(spring.get());
        }
    if (Grid) Grid->transform()->SetLocalPosition({GridResetX, GridResetY, GridResetZ});
    if (GridClip) GridClip->SetClipRange({GridClipX, GridClipY, GridClipWidth, GridClipHeight});
    if (GridScroll) GridScroll->restrictWithinPanel = true;
}

void ServerListPanel::PrepareGrid() {
    ShowLoading(true);
    for (auto& object : ListHidden)
        if (object) object->SetActive(false);
    ResetGrid();
}

// Adds to what the grid already holds, so OnGroupClicked calls ClearGrid first. Ten records make
// five rows of 100, which fit the clip height of 518; an eleventh starts a sixth row and turns
// scrolling on.
void ServerListPanel::FillGrid(const std::vector<ServerInfoRecord>& records) {
    for (size_t i = 0; i < records.size(); ++i) AddItem(records[i], i);
    if (GridScroll) GridScroll->SetEnabled(records.size() > 10);
}

engine::Coroutine ServerListPanel::LoadGroup(std::string groupKey) {
    PrepareGrid();
    engine::WWWForm form = service_search::ListForm(sl::ServerListAction);
    form.AddField(std::string(sl::ZoneElement), groupKey);
    form.AddField(std::string(Recieve::VersionElement), LocalVersion);
    auto last = std::make_shared<std::optional<engine::WWW>>();
    ++ListRequests;
    co_await service_search::Post(form, Endpoints, service_search::DefaultServerListUrl(), last);
    if (!*last) co_return;
    if (!(*last)->error().empty()) {
        LoadFailed(ListLoadFailedText);  // Busy stays: later taps only show the busy notice
        co_return;
    }
    auto servers = sl::ParseServers((*last)->text());
    if (!servers) {
        ParseFailed();
        co_return;
    }
    // The grid is filled first because the move into the cache takes the records out of servers.
    // The marker text of the first load is a cache key like any other.
    FillGrid(*servers);
    GroupCache[groupKey] = std::move(*servers);
    Invoke("ClearBusy", 0.2f);
    ShowLoading(false);
}

void ServerListPanel::ClearBusy() { Busy = false; }

void ServerListPanel::ClearGrid() {
    if (!Grid) return;
    // The loop walks a copy of the child list, because destroying a child may change the list
    // itself. The marker and the item prefab are spared, as the next group needs them again.
    for (engine::Transform* child : std::vector<engine::Transform*>(Grid->transform()->children()))
        if (child->gameObject() != Marker.get() && child->gameObject() != ItemPrefab.get()) engine::Object::Destroy(child->gameObject());
}

void ServerListPanel::OnGroupClicked(engine::Ref<engine::GameObject> tabObject) {
    if (Busy) {
        GameGlobals::ShowNotice(BusyNoticeText);
        return;
    }
    // Busy is raised before the tab is looked at, so the early exit, for no tab or one already
    // selected, has to lower it again.
    Busy = true;
    auto tab = tabObject ? tabObject->GetComponent<ServerGroupTab>() : engine::Ref<ServerGroupTab>();
    if (!tab || tab->IsSelected) {
        Busy = false;
        return;
    }
    for (auto& other : Tabs)
        if (other && other->IsSelected) {
            other->Deselect();
            break;
        }
    tab->Select();
    ClearGrid();
    // A cached group is drawn 0.1 seconds later by ShowCachedGroup, which takes no argument and
    // finds its group through CurrentGroupKey. Scrolling is off meanwhile, and FillGrid sets it
    // again by the record count. A call still pending is cancelled so that the grid is not filled
    // twice.
    if (GroupCache.count(tab->Key)) {
        PrepareGrid();
        CurrentGroupKey = tab->Key;
        if (GridScroll) GridScroll->SetEnabled(false);
        CancelInvoke("ShowCachedGroup");
        Invoke("ShowCachedGroup", 0.1f);
    } else {
        StartCoroutine(LoadGroup(tab->Key));
    }
}

void ServerListPanel::ShowCachedGroup() {
    auto found = GroupCache.find(CurrentGroupKey);
    if (found != GroupCache.end()) FillGrid(found->second);
    ShowLoading(false);
    Invoke("ClearBusy", 0.2f);
}

void ServerListPanel::OnServerClicked(engine::Ref<engine::GameObject> item) {
    PlayClick();
    if (!item) return;
    const bool header = HeaderItem && item.get() == HeaderItem->gameObject();
    if (Marker) {
        if (!header) Marker->transform()->SetLocalPosition(item->transform()->localPosition());
        Marker->SetActive(!header);
    }
    auto component = item->GetComponent<ServerListItem>();
    if (!component || !component->Record) return;
    // This refers into the tapped item, so its last use has to come before ServerChosen sends the
    // event that closes the window.
    const ServerInfoRecord& record = *component->Record;
    GameGlobals::LoginServiceUrl = record.LoginServiceUrl;
    GameGlobals::ServerHost = record.ServerHost;
    GameGlobals::ServerPort = static_cast<int32_t>(sl::NumberOr0(record.ServerPort));
    GameGlobals::ResourceBaseUrl = sl::WebBaseOrEmpty(record.ResourceBaseUrl);
    ResourceLoader::RemoteBaseUrl = GameGlobals::ResourceBaseUrl;
    // The choice is saved under server_id, whereas the header lookup reads last_serverid, so these
    // lines alone do not change which server the header shows next time.
    engine::PlayerPrefs::SetString(ChosenServerKey, record.ServerId);
    engine::PlayerPrefs::SetString(ServerKeyPreference, record.ServerKey);
    if (Manager)
        if (auto flow = engine::RefCast<StartupFlowController>(Manager->FlowController)) flow->CurrentServer = record;
    ServerChosen();
}

void ServerListPanel::ServerChosen() {
    auto envelope = std::make_shared<MessageEnvelope>(CloseEvent, EnvelopeData());
    GameGlobals::SendToUi(envelope);
    envelope->Kind = MessageWindowEvent;
    GameGlobals::SendToUi(envelope);
}

void ServerListPanel::Back() {
    GameGlobals::PlayClickSound();
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(CloseEvent, EnvelopeData()));
    // The token the list was opened for is spent: a login, even with the same one, opens the list again.
    if (Manager)
        if (auto flow = engine::RefCast<StartupFlowController>(Manager->FlowController)) {
            flow->AccountTexts[2].clear();
            flow->CurrentServer.Clear();
        }
    WorldState::FlowStage = 0;
    // Awake may have found no bridge, so it is looked up once more; if there is still none, the
    // list closes without a new login.
    if (!Bridge)
        if (auto bridge = engine::GameObject::Find(Recieve::ObjectName)) Bridge = bridge->GetComponent<Recieve>();
    if (Bridge) Bridge->Relogin();
}

void ServerListPanel::PlayClick() { GameGlobals::PlayClickSound(); }
