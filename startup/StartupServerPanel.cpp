/*
 * Settles which game server the player will use and starts the entry into it. LoadServer takes the
 * flow controller's record when it is complete; otherwise coroutines fetch the group list and then
 * that group's servers, and pick one at random. ApplyRecord spreads the result over GameGlobals,
 * WorldState, ResourceLoader and the panel's own fields. Enter and ContinueStart read those shared
 * values, so a record has to be applied before either can get through, and then give the account
 * to the flow controller. The version check ends in ContinueStart unless it finds an update.
 */
#include "startup/StartupServerPanel.h"

#include <netdb.h>
#include <arpa/inet.h>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "startup/Recieve.h"
#include "startup/ServerEndpointList.h"
#include "startup/ServerListPanel.h"
#include "startup/ServiceSearch.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupLists.h"
#include "startup/StartupSettings.h"

namespace sl = startup_lists;

namespace {

// The panel's search: each endpoint in full, then the fixed address once every endpoint failed.
constexpr service_search::Search kSearch{false, true};

// Counts a running fetch for as long as its routine lives.
struct Fetching {
    // Shared ownership keeps the counter valid even if a coroutine frame is destroyed after the
    // panel that started it.
    std::shared_ptr<int> count;
    explicit Fetching(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~Fetching() { --*count; }
    // A copy would lower the count a second time for a single raise, so copying is ruled out.
    Fetching(const Fetching&) = delete;
    Fetching& operator=(const Fetching&) = delete;
};

}  // namespace

void StartupServerPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnEnter", &StartupServerPanel::OnEnter);
    table.Add("ContinueStart", &StartupServerPanel::ContinueStart);
    table.Add("EnterChosenServer", &StartupServerPanel::EnterChosenServer);
    table.Add("OnSwitchAccount", &StartupServerPanel::OnSwitchAccount);
    table.Add("OnRelogin", &StartupServerPanel::OnRelogin);
    table.Add("OnLogout", &StartupServerPanel::OnLogout);
    table.Add("OnServerList", &StartupServerPanel::OnServerList);
    // This name has to stay equal to the text OnServerList gives to Invoke.
    table.Add("EnableServerListButton", &StartupServerPanel::EnableServerListButton);
    table.Add("CheckVersion", &StartupServerPanel::CheckVersion);
}

bool StartupServerPanel::CompareVersions(std::string_view a, std::string_view b) { return sl::VersionIsNewer(a, b); }

// Gives the first IPv4 address found as dotted text, or an empty string for an empty name or a
// failed lookup. The lookup is synchronous, so the caller waits until the resolver answers.
std::string StartupServerPanel::ResolveHost(const std::string& name) {
    if (name.empty()) return {};
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    // The address pointer leads into the list getaddrinfo allocated, so the text must be built
    // before that list is freed.
    std::string out = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) ? text : "";
    freeaddrinfo(found);
    return out;
}

// DefaultVersion stands in until the bridge object exists. The found bridge is kept in Bridge,
// which OnRelogin and OnLogout also use, and LocalVersion is what the version check later compares
// against.
void StartupServerPanel::ShowVersion() {
    std::string version(StartupFlowController::DefaultVersion);
    if (!Bridge)
        if (auto bridge = engine::GameObject::Find(Recieve::ObjectName)) Bridge = bridge->GetComponent<Recieve>();
    if (Bridge) version = Bridge->GetLocalVersion();
    LocalVersion = version;
    if (VersionLabel) VersionLabel->SetText(std::string(VersionPrefix) + LocalVersion);
}

void StartupServerPanel::Update() {
    // The timer restarts from zero rather than carrying the excess over: 9.99 plus a frame of 0.03
    // gives 10.02, one unload, then 0.
    UnloadTimer += engine::Time::deltaTime();
    if (UnloadTimer >= 10.0f) {
        UnloadTimer = 0;
        engine::Resources::UnloadUnusedAssets();
    }
}

// One of the two host fields is enough, because ApplyRecord can resolve the name. Name, id and
// port are not looked at here; Enter tests the display name itself.
bool StartupServerPanel::RecordComplete(const ServerInfoRecord& record) {
    return !record.StatusMarkup.empty() && !record.ServerTag.empty() && (!record.ServerHost.empty() || !record.ServerHostName.empty()) &&
           !record.ServerKey.empty() && !record.ResourceBaseUrl.empty();
}

void StartupServerPanel::LoadServer() {
    Endpoints.clear();
    if (auto list = ServerEndpointList::Instance()) Endpoints = list->GetEndpoints();
    // The old server's values are wiped before anything is fetched. Until a new record is applied,
    // or if the fetch fails, Enter and ContinueStart find ServerTextA empty and show the no-server
    // notice instead of entering the previous server.
    GameGlobals::ServerHost.clear();
    WorldState::ServerTextA.clear();
    WorldState::ServerTextB.clear();
    ServerDisplayName.clear();
    ServerId.clear();
    // Only a record with every part the entry needs is taken as it is; anything less is fetched again.
    if (Flow && RecordComplete(Flow->CurrentServer)) {
        ApplyRecord(Flow->CurrentServer);
        if (ErrorObject) ErrorObject->SetActive(false);
        return;
    }
    // Despite its name, the key can hold a server id: ServerListRoutine saves the chosen ServerId
    // under it. GroupRoutine then looks for the group whose id ranges contain that number.
    if (engine::PlayerPrefs::HasKey(GroupNumberKey))
        StartCoroutine(GroupRoutine(engine::PlayerPrefs::GetString(GroupNumberKey)));
    else
        StartCoroutine(ServerListRoutine(std::string(DefaultGroup), {}));
}

// The text is taken by value because the routine goes on after suspending, when a caller's string
// may be gone. A failed request ends in a notice; a readable list always leads on to
// ServerListRoutine.
engine::Coroutine StartupServerPanel::GroupRoutine(std::string groupNumber) {
    const Fetching fetching(fetches_);
    auto last = std::make_shared<std::optional<engine::WWW>>();
    co_await service_search::Post(service_search::ListForm(sl::GroupListAction), Endpoints, service_search::DefaultServiceUrl(), last,
                                  kSearch);
    // The holder stays empty when no reply was stored, so that is tested before its error text is
    // read.
    if (!*last || !(*last)->error().empty()) {
        ShowNotice(ServerIncompleteNotice);
        co_return;
    }
    const auto groups = sl::ParseGroups((*last)->text());
    if (!groups) {
        WorldState::FlowStage = 2;
        auto envelope = std::make_shared<MessageEnvelope>(0x11, EnvelopeData());
        GameGlobals::SendToUi(envelope);
        envelope->Kind = 0x2000;
        GameGlobals::SendToUi(envelope);
        co_return;
    }
    // Remains in force when no group's ranges contain the saved number.
    std::string group(DefaultGroup);
    const int64_t number = sl::NumberOr0(groupNumber);
    for (const auto& g : *groups)
        if (sl::IdRangesContain(g.IdRanges, number)) {
            group = g.Key;
            // The first matching group wins here, whereas GroupForServer takes the last. With
            // ranges "5-9,12" a saved 12 matches and a saved 10 moves on to the next group.
            break;
        }
    StartCoroutine(ServerListRoutine(group, groupNumber));
}

// Fetches one group's servers and applies one of them. When the list cannot be read or has no
// fitting server, the routine starts again with DefaultGroup; the test against DefaultGroup before
// each restart limits this to one retry.
engine::Coroutine StartupServerPanel::ServerListRoutine(std::string group, std::string groupNumber) {
    const Fetching fetching(fetches_);
    engine::WWWForm form = service_search::ListForm(sl::ServerListAction);
    form.AddField(std::string(sl::ZoneElement), group);
    auto last = std::make_shared<std::optional<engine::WWW>>();
    co_await service_search::Post(form, Endpoints, service_search::DefaultServiceUrl(), last, kSearch);
    if (!*last || !(*last)->error().empty()) {
        ShowNotice(ServerIncompleteNotice);
        co_return;
    }
    pugi::xml_document document;
    if (!sl::LoadReply((*last)->text(), sl::ServerRootElement, document)) {
        if (group != DefaultGroup) StartCoroutine(ServerListRoutine(std::string(DefaultGroup), {}));
        co_return;
    }
    std::vector<ServerInfoRecord> candidates;
    const int64_t number = sl::NumberOr0(groupNumber);
    // The data() calls need zero-terminated text, which holds because these constants are views of
    // whole string literals.
    for (pugi::xml_node item : document.child(sl::ServerRootElement.data()).children(sl::EntryElement.data())) {
        ServerInfoRecord record;
        const std::string ranges = sl::FillServerRecord(item, record);
        // In the default group every entry is a candidate and its ranges are ignored. Elsewhere
        // the ranges must hold the saved number: for 7, an entry with "5-9" stays and one with
        // "1-4" is dropped.
        if (group == DefaultGroup || sl::IdRangesContain(ranges, number)) candidates.push_back(std::move(record));
    }
    if (candidates.empty()) {
        if (group != DefaultGroup) StartCoroutine(ServerListRoutine(std::string(DefaultGroup), {}));
        co_return;
    }
    // The list has at least one entry here, since the empty case returned above. The reference
    // points into candidates, which lives until the routine ends.
    const ServerInfoRecord& chosen = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // Kept in the flow controller so that a later LoadServer can take the record without fetching,
    // provided it is complete.
    if (Flow) Flow->CurrentServer = chosen;
    // Saving the id lets a later GroupRoutine find the group that holds this server.
    engine::PlayerPrefs::SetString(GroupNumberKey, chosen.ServerId);
    ApplyRecord(chosen);
}

// The one place in this panel that publishes a server record. Every caller overwrites the whole
// set, so values of two servers do not mix.
void StartupServerPanel::ApplyRecord(const ServerInfoRecord& record) {
    if (ServerLabel) ServerLabel->SetText(record.ServerName);
    ServerDisplayName = record.ServerName;
    WorldState::ServerTextA = record.ServerTag;
    // A given host is used as it stands and the name is resolved only without one. If that lookup
    // fails ServerHost ends up empty, and Enter then refuses with the incomplete notice.
    GameGlobals::ServerHost = record.ServerHost.empty() ? ResolveHost(record.ServerHostName) : record.ServerHost;
    ServerId = record.ServerId;
    // A port text that is not a number becomes 0.
    GameGlobals::ServerPort = static_cast<int32_t>(sl::NumberOr0(record.ServerPort));
    GameGlobals::ResourceBaseUrl = record.ResourceBaseUrl;
    ResourceLoader::RemoteBaseUrl = record.ResourceBaseUrl;
    WorldState::ServerTextB = record.ServerKey;
    ServerNote = record.StatusMarkup;
}

// Notices appear in the flow controller's status box, so without a flow controller the text is
// dropped.
void StartupServerPanel::ShowNotice(std::string_view text) {
    if (!Flow) return;
    if (Flow->StatusLabel) Flow->StatusLabel->SetText(std::string(text));
    if (Flow->StatusBox) Flow->StatusBox->SetActive(true);
}

// Uses the label's text alone; unlike EnterChosenServer, it does not fall back to
// WorldState::AccountId.
void StartupServerPanel::OnEnter() { Enter(AccountLabel ? AccountLabel->text() : std::string()); }

void StartupServerPanel::ApplyChosenServer() {
    // A host or host name is all that is asked of the record here, less than RecordComplete wants.
    // Other missing parts are caught by the checks in Enter.
    if (Flow && (!Flow->CurrentServer.ServerHost.empty() || !Flow->CurrentServer.ServerHostName.empty())) {
        ApplyRecord(Flow->CurrentServer);
        // A record without its own log-in address leaves the current one in place.
        if (!Flow->CurrentServer.LoginServiceUrl.empty()) GameGlobals::LoginServiceUrl = Flow->CurrentServer.LoginServiceUrl;
    }
    if (engine::PlayerPrefs::HasKey(ServerListPanel::ChosenServerKey))
        engine::PlayerPrefs::SetString(ServerListPanel::LastServerIdKey, engine::PlayerPrefs::GetString(ServerListPanel::ChosenServerKey));
}

void StartupServerPanel::EnterChosenServer() {
    // Has to come first, because Enter judges the shared values that this call writes.
    ApplyChosenServer();
    std::string account = AccountLabel ? AccountLabel->text() : std::string();
    if (account.empty()) account = WorldState::AccountId;
    Enter(account);
}

// Nothing is sent or saved until both the server values and the account text have passed. After
// that the account and stage are stored even when there is no flow controller to go on with.
void StartupServerPanel::Enter(const std::string& account) {
    if (WorldState::ServerTextA.empty() || WorldState::ServerTextB.empty() || GameGlobals::ServerHost.empty() ||
        ServerDisplayName.empty() || GameGlobals::ResourceBaseUrl.empty() || ResourceLoader::RemoteBaseUrl.empty()) {
        // An empty ServerTextA is read as no server at all; any other gap means a server was
        // applied but lacks a part.
        ShowNotice(WorldState::ServerTextA.empty() ? NoServerNotice : ServerIncompleteNotice);
        return;
    }
    // An account text with a fragment that could change what the services do never goes on.
    if (sl::AccountTextRefused(account)) {
        if (ErrorObject) ErrorObject->SetActive(true);
        return;
    }
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1401, EnvelopeData()));
    engine::PlayerPrefs::SetString(AccountKey, account);
    WorldState::AccountId = account;
    // The next number replaces the saved one only on entry, so a refused attempt leaves the number
    // LoadServer reads unchanged.
    if (engine::PlayerPrefs::HasKey(NextGroupNumberKey))
        engine::PlayerPrefs::SetString(GroupNumberKey, engine::PlayerPrefs::GetString(NextGroupNumberKey));
    WorldState::FlowStage = EnteringStage;
    if (!Flow) return;
    Flow->CloseWaiting = true;
    // The account must be in the flow controller before CheckNetworkAndStart sets it going.
    Flow->SetAccount(account, ExtraLabel ? ExtraLabel->text() : std::string());
    Flow->CheckNetworkAndStart();
}

// Goes on with the account already in WorldState instead of reading the label, which is why the
// version check can call it without user input.
void StartupServerPanel::ContinueStart() {
    if (WorldState::ServerTextA.empty()) {
        ShowNotice(NoServerNotice);
        return;
    }
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1401, EnvelopeData()));
    WorldState::FlowStage = EnteringStage;
    if (engine::PlayerPrefs::HasKey(NextGroupNumberKey))
        engine::PlayerPrefs::SetString(GroupNumberKey, engine::PlayerPrefs::GetString(NextGroupNumberKey));
    if (!Flow) return;
    Flow->CloseWaiting = true;
    if (!WorldState::AccountId.empty()) {
        Flow->SetAccount(WorldState::AccountId, WorldState::StartupText);
        Flow->CheckNetworkAndStart();
    } else if (ErrorObject) {
        // With no stored account there is nothing to start with, so the error object is shown
        // instead.
        ErrorObject->SetActive(true);
    }
}

namespace {

void PostLocal(int32_t kind, EnvelopeData data = {}) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, std::move(data)));
}

}  // namespace

// Keeps the typed account under AccountKey before the server list event is posted; without a label
// an empty text is stored.
void StartupServerPanel::OnSwitchAccount() {
    WorldState::FlowStage = AccountStage;
    engine::PlayerPrefs::SetString(AccountKey, AccountLabel ? AccountLabel->text() : std::string());
    PostLocal(StartupFlowController::CloseMessageWindowEvent);
    PostLocal(StartupFlowController::ServerListEvent);
}

void StartupServerPanel::OnRelogin() {
    if (ErrorObject) ErrorObject->SetActive(false);
    if (Bridge) Bridge->Relogin();
}

// The local messages are posted and the cover is raised before the bridge is asked to log in
// again. Without a bridge only those screen changes happen.
void StartupServerPanel::OnLogout() {
    if (Flow && Flow->StatusBox) Flow->StatusBox->SetActive(false);
    PostLocal(StartupFlowController::CloseMessageWindowEvent);
    PostLocal(0x1417, Value::Bool(true));
    PostLocal(0x1413, Value::Bool(true));
    if (Flow && Flow->ReturnCover) Flow->ReturnCover->SetActive(true);
    if (Bridge) Bridge->Relogin();
}

void StartupServerPanel::OnServerList() {
    // A second tap within the pause would start a second fetch.
    if (ButtonCollider) ButtonCollider->SetEnabled(false);
    // The collider stays off for ServerListButtonPause, and this delayed call is what turns it
    // back on.
    Invoke("EnableServerListButton", ServerListButtonPause);
    if (Flow) Flow->ShowOrQueue(false);
}

void StartupServerPanel::EnableServerListButton() {
    if (ButtonCollider) ButtonCollider->SetEnabled(true);
}

void StartupServerPanel::CheckVersion() { StartCoroutine(VersionCheckRoutine()); }

// Gives the text to show when the document announces a newer version, and nothing when it cannot
// be read or is not newer.
std::optional<std::string> StartupServerPanel::ReadUpdateText(std::string_view document, std::string_view local) {
    pugi::xml_document xml;
    if (!sl::LoadReply(document, ServerEndpointList::DocumentRootElement, xml)) return std::nullopt;
    const pugi::xml_node root = xml.child(ServerEndpointList::DocumentRootElement.data());
    // The announced version goes first: "1.2.10" against a local "1.2.9" continues, while equal
    // versions stop here. A missing version element reads as empty text, which is not three
    // numbers and also means no update.
    if (!CompareVersions(root.child(Recieve::VersionElement.data()).text().get(), local)) return std::nullopt;
    std::string text = root.child(Recieve::DescriptionElement.data()).text().get();
    if (text.empty()) text = UpdateNotice;
    return text;
}

engine::Coroutine StartupServerPanel::VersionCheckRoutine() {
    engine::WWW www(StartupSettings::VersionDocumentUrl());
    co_await www;
    // A check that fails in any way means no update: the player goes on.
    std::optional<std::string> update;
    // LocalVersion is filled by ShowVersion, so that has to run before this comparison can mean
    // anything.
    if (www.error().empty()) update = ReadUpdateText(www.text(), LocalVersion);
    if (!update) {
        ContinueStart();
        co_return;
    }
    // With an update the routine ends at the update box and does not call ContinueStart, so entry
    // waits.
    if (!Flow) co_return;
    if (Flow->StatusLabel) Flow->StatusLabel->SetText(*update);
    if (Flow->UpdateBox) Flow->UpdateBox->SetActive(true);
}
