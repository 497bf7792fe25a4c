/*
 * Carries the start-up from the platform login to a connected game session and reports role
 * changes to a web service. CheckNetworkAndStart runs ConnectServerRoutine, which reads the
 * version manifest, cleans the local cache and opens the session; OnConnected then posts the login
 * and sends the reply on through that session. Update watches the waits in between by means of
 * flags and timers, which the routines set and clear. Failures are told to the UI as events. The
 * role reports stand apart and share ReportHost, which is looked up on first use.
 */
#include "startup/StartupFlowController.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <exception>
#include <system_error>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/base/Files.h"
#include "platform/base/Md5.h"
#include "platform/base/Text.h"
#include "platform/base/Ticks.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "protocol/GameSession.h"
#include "startup/NoticeBoard.h"
#include "startup/Recieve.h"
#include "startup/ServerEndpointList.h"
#include "startup/StartupSettings.h"
#include "ui/MainUiManager.h"

namespace fs = std::filesystem;

namespace {

// The pieces are views into text, which has to outlive them. There is always at least one: ""
// gives one empty piece, and "1." gives "1" and an empty one.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find('.', start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// The whole piece has to be a number that fits 32 bits. "12" gives 12, while "3b", an empty piece,
// a piece with a trailing line break and an overflowing one all give 0.
int32_t PieceOrZero(std::string_view piece) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size()) return 0;
    return value;
}

// Both sides need more than two pieces; the first three are compared as numbers.
bool ManifestIsNewer(std::string_view remote, std::string_view local) {
    // Pieces compare as numbers and not as text: "1.10.0" is newer than "1.9.9" because 10 > 9
    // settles it at the second piece. "2.0" is never newer, having two pieces, and a fourth piece
    // is ignored.
    const auto r = SplitDots(remote);
    const auto l = SplitDots(local);
    if (r.size() <= 2 || l.size() <= 2) return false;
    for (size_t i = 0; i < 3; ++i) {
        const int32_t a = PieceOrZero(r[i]);
        const int32_t b = PieceOrZero(l[i]);
        if (a != b) return a > b;
    }
    return false;
}

std::string StripXmlDeclaration(std::string text) {
    const std::string_view strip = StartupFlowController::XmlStripText;
    for (size_t at = text.find(strip); at != std::string::npos; at = text.find(strip, at)) text.erase(at, strip.size());
    return text;
}

// Links are left alone because setting permissions follows a link and would change its target,
// which may lie outside the folder being deleted.
void MakeWritable(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || fs::is_symlink(status)) return;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
}

}  // namespace

void StartupFlowController::DescribeMessages(engine::MessageTable& table) {
    StartupFlowBase::DescribeMessages(table);
    // Names used with Invoke, StartCoroutine or StopCoroutine are looked up as text, so an entry
    // and its callers have to change together; DelayedReportName is a shared constant for that
    // reason.
    table.Add("TryPlatformLogin", &StartupFlowController::TryPlatformLogin);
    table.Add("CheckNetworkAndStart", &StartupFlowController::CheckNetworkAndStart);
    table.Add("NotifyWorldRoot", &StartupFlowController::NotifyWorldRoot);
    table.Add("SetRoleName", &StartupFlowController::SetRoleName);
    table.Add("StartCreationReport", &StartupFlowController::StartCreationReport);
    table.Add("StartRemovalReport", &StartupFlowController::StartRemovalReport);
    table.Add(DelayedReportName, &StartupFlowController::DelayedReportRoutine);
    table.Add("StopNamedRoutine", &StartupFlowController::StopNamedRoutine);
    table.Add("CancelLogin", &StartupFlowController::CancelLogin);
    table.Add("ContinueFromStatus", &StartupFlowController::ContinueFromStatus);
    table.Add("PlayClick", &StartupFlowController::PlayClick);
}

// ---- Start and the way to a session

void StartupFlowController::Start() {
    if (auto list = ServerEndpointList::Instance()) Endpoints = list->GetEndpoints();
    if (auto bridgeObject = engine::GameObject::Find(Recieve::ObjectName)) Bridge = bridgeObject->GetComponent<Recieve>();
    Invoke("TryPlatformLogin", PlatformLoginDelay);
}

// Asks the bridge to log in on each call, but schedules another try only while the network is down
// and the bridge has no account name yet. Once the network is reachable no further call is planned
// here.
void StartupFlowController::TryPlatformLogin() {
    if (Bridge) Bridge->Login();
    if (IsNetworkReachable()) return;
    if (Bridge && Bridge->AccountName.empty()) Invoke("TryPlatformLogin", PlatformLoginRetry);
}

bool StartupFlowController::IsNetworkReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void StartupFlowController::SetAccount(std::string accountId, std::string second) {
    WorldState::AccountId = std::move(accountId);
    AccountExtra = std::move(second);
}

void StartupFlowController::SetSelection(std::string first, std::string accountName, std::string token,
                                         std::string fourth) {
    // The account id is copied before the next line moves accountName away; swapping the two would
    // store an emptied text.
    WorldState::AccountId = accountName;
    AccountTexts = {std::move(first), std::move(accountName), std::move(token), std::move(fourth)};
}

void StartupFlowController::ShowPanels() {
    for (auto& panel : ScreenPanels)
        if (panel) panel->SetActive(true);
    // The game is entered: the next board fetches the notices again.
    if (Board) Board->Notices.clear();
}

void StartupFlowController::HidePanels() {
    for (auto& panel : ScreenPanels)
        if (panel) panel->SetActive(false);
}

void StartupFlowController::CheckNetworkAndStart() {
    if (GameGlobals::ServerHost.empty()) {
        ShowStatus(NoServerText);
        PostLocal(ConnectFailedEvent);
        return;
    }
    if (!IsNetworkReachable()) {
        auto envelope = std::make_shared<MessageEnvelope>(CloseEntryWaitEvent, EnvelopeData());
        GameGlobals::SendToUi(envelope);
        envelope->Kind = ConnectFailedEvent;
        GameGlobals::SendToUi(envelope);
        WorldState::FlowStage = 0;
        return;
    }
    // The connection reads host and port from GameGlobals, where the server list put them, so
    // clearing the chosen record does not affect it.
    CurrentServer.Clear();
    StartCoroutine(ConnectServerRoutine());
}

// Tries the saved address and then the endpoints, like service_search::Post, but uses each
// endpoint with its port and has no fixed address to fall back on. With no saved address and no
// endpoints, last therefore stays empty, which callers have to test.
engine::Coroutine StartupFlowController::PostToGameService(std::string path, engine::WWWForm form, ServiceRequest last) {
    last->reset();
    const std::string prefix = StartupSettings::ServicePrefix();
    if (engine::PlayerPrefs::HasKey(SavedServiceKey)) {
        // Some steps save "host:port", others a bare host; both are read here.
        if (auto saved = ServerEndpoint::SavedAddress(engine::PlayerPrefs::GetString(SavedServiceKey))) {
            last->emplace(prefix + *saved + path, form);
            co_await **last;
            if ((*last)->error().empty()) co_return;
        }
    }
    // The loop runs over a copy, since the member could be changed while a request is awaited and
    // the iteration would then break.
    const std::vector<ServerEndpoint> endpoints = Endpoints;
    for (const ServerEndpoint& endpoint : endpoints) {
        last->emplace(prefix + endpoint.ToString() + path, form);
        co_await **last;
        if ((*last)->error().empty()) {
            engine::PlayerPrefs::SetString(SavedServiceKey, endpoint.ToString());
            co_return;
        }
    }
}

engine::Coroutine StartupFlowController::ConnectServerRoutine() {
    const fs::path versionFile = fs::path(GameGlobals::LocalCacheFolder) / std::string(VersionFileName);
    std::string local(DefaultVersion);
    if (!GameGlobals::LocalCacheFolder.empty()) {
        if (auto text = base::files::ReadAll(versionFile)) local = *text;
    }
    engine::WWWForm form;
    form.AddField(std::string(ManifestActionField), std::string(ManifestActionValue));
    form.AddField(std::string(Recieve::VersionElement), local);
    auto manifest = std::make_shared<std::optional<engine::WWW>>();
    co_await PostToGameService(std::string(ManifestPath), form, manifest);
    // With no address to ask, the routine ends without opening a session. A request that was made
    // but failed goes on and connects with an empty reading, so no version is written and nothing
    // is purged.
    if (!*manifest) {
        co_await engine::NextFrame{};
        co_return;
    }
    co_await engine::NextFrame{};
    ManifestReading reading;
    if ((*manifest)->error().empty()) reading = ReadManifest((*manifest)->text(), local);
    // The versions are written in document order to the same file, whether newer or not. The
    // comparison with the old local version was already made in ReadManifest, so writing first
    // does not affect which entries are purged.
    for (const std::string& remote : reading.versions) {
        if (!GameGlobals::LocalCacheFolder.empty() &&
            !GameGlobals::WriteFileBytes(versionFile.string(), std::vector<uint8_t>(remote.begin(), remote.end()))) {
            engine::Debug::LogWarning("the version file could not be written");
        }
    }
    for (const std::string& name : reading.purge) DeleteCacheEntry(GameGlobals::LocalCacheFolder, name);
    manifest->reset();
    if (auto old = GameGlobals::Session.Get()) {
        old->Disconnect();
        GameGlobals::Session.Set(nullptr);
    }
    // The flag and the global session are both set before Connect. OnConnected clears the flag and
    // its login step fetches the session from GameGlobals, so setting either one afterwards could
    // undo or miss a connect that completes at once.
    ConnectWaiting = true;
    auto session = std::make_shared<GameSession>();
    GameGlobals::Session.Set(session);
    try {
        session->Connect(GameGlobals::ServerHost, GameGlobals::ServerPort);
    } catch (const std::exception& e) {
        // The connect time-out reports it as any connect that never completes.
        engine::Debug::LogError(std::string("cannot connect to the game server: ") + e.what());
    }
}

// Returns each version that is not empty, but purge names only from versions newer than local,
// without duplicates and in the order found. With local "1.0.5" and the versions "1.0.5" and
// "1.0.6", both are returned and only the second one's names are purged. An empty local version
// purges nothing.
StartupFlowController::ManifestReading StartupFlowController::ReadManifest(std::string manifestText,
                                                                          std::string_view local) {
    ManifestReading reading;
    const std::string text = StripXmlDeclaration(std::move(manifestText));
    pugi::xml_document document;
    pugi::xml_node root;
    // If the text does not parse, root stays a null node, whose children are an empty range, and
    // the reading comes back empty.
    if (document.load_buffer(text.data(), text.size())) root = document.child(ServerEndpointList::DocumentRootElement.data());
    for (pugi::xml_node child : root.children(ManifestVersionElement.data())) {
        const std::string remote = child.attribute(VersionAttribute.data()).value();
        if (remote.empty()) continue;
        if (!local.empty() && ManifestIsNewer(remote, local)) {
            for (pugi::xml_node entry : child.children(PurgeElement.data())) {
                const std::string name = entry.text().get();
                auto& purge = reading.purge;
                if (!name.empty() && std::find(purge.begin(), purge.end(), name) == purge.end()) purge.push_back(name);
            }
        }
        reading.versions.push_back(remote);
    }
    return reading;
}

std::optional<std::string> StartupFlowController::ReadReportHost(std::string documentText) {
    const std::string text = StripXmlDeclaration(std::move(documentText));
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
    // Several top-level elements are possible. Those without a host element are passed over, and
    // the first that has one decides: if its host is invalid, later ones are not tried.
    for (pugi::xml_node node : document.children(ServerEndpointList::DocumentRootElement.data())) {
        const pugi::xml_node host = node.child(ReportHostElement.data());
        if (!host) continue;
        // The host goes into an address: only a valid host (with an optional port) is taken.
        if (auto address = ServerEndpoint::SavedAddress(host.text().get())) return address;
        engine::Debug::LogWarning("report host document names no valid host");
        return std::nullopt;
    }
    return std::nullopt;
}

// The name comes from the manifest, so JoinUnder has to accept it as a path below the cache folder
// before anything is deleted. True means that the name was accepted, not that something existed or
// was removed.
bool StartupFlowController::DeleteCacheEntry(const std::string& cacheFolder, std::string_view name) {
    if (cacheFolder.empty()) return false;
    const std::optional<fs::path> path = base::JoinUnder(cacheFolder, name);
    if (!path) {
        engine::Debug::LogWarning("purge entry refused: not a plain name inside the cache folder");
        return false;
    }
    DeletePath(*path);
    return true;
}

// Deletes a file, a link or a whole folder tree and ignores failures, so entries that cannot be
// removed simply remain. The status is read without following links: a link to a folder counts as
// no directory here, and its target keeps its contents.
void StartupFlowController::DeletePath(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) return;
    if (fs::is_directory(status)) {
        // Removing entries can need write permission on the folder itself, so this comes before
        // the loop. If the folder cannot be opened, the iterator is at its end and the loop does
        // nothing.
        MakeWritable(path);
        for (const auto& entry : fs::directory_iterator(path, error)) {
            // Entries are looked at as they are: a link is deleted as a link.
            if (fs::is_directory(fs::symlink_status(entry.path(), error))) {
                DeletePath(entry.path());
            } else {
                MakeWritable(entry.path());
                fs::remove(entry.path(), error);
            }
        }
        fs::remove_all(path, error);
        return;
    }
    MakeWritable(path);
    fs::remove(path, error);
}

// ---- Per frame

void StartupFlowController::Update() {
    UpdateCloseWait();
    UpdateZoom();
    UpdateConnectTimeout();
}

void StartupFlowController::UpdateCloseWait() {
    // Clearing the timer while the flag is off makes each new wait start from zero, even if an
    // earlier one was broken off.
    if (!CloseWaiting) {
        CloseTimer = 0.0f;
        return;
    }
    if (CloseTimer < CloseWaitSeconds) {
        // Real time: the wait runs on whatever the time scale is.
        CloseTimer += engine::Time::unscaledDeltaTime();
        return;
    }
    CloseTimer = 0.0f;
    if (auto session = GameGlobals::Session.Get()) {
        session->Disconnect();
        GameGlobals::Session.Set(nullptr);
    }
    CloseWaiting = false;
    PostLocal(ConnectFailedEvent);
}

// Moves the camera size one step towards the target at a time and ends exactly on it: with a step
// of 0.1 and a target of 5, a size of 4.95 would become 5.05 and is set to 5. A size already equal
// to the target takes the second branch, is put back and ends the zoom. Without a camera the timer
// keeps its value, so the step follows as soon as there is one.
void StartupFlowController::UpdateZoom() {
    if (!ZoomActive) return;
    ZoomTimer += engine::Time::deltaTime();
    if (ZoomTimer < ZoomStepSeconds) return;
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return;
    const float target = WorldState::CameraZoom;
    float size = camera->orthographicSize();
    ZoomTimer = 0.0f;
    if (size < target) {
        size += ZoomStep;
        if (size >= target) {
            size = target;
            ZoomActive = false;
        }
    } else {
        size -= ZoomStep;
        if (target >= size) {
            size = target;
            ZoomActive = false;
        }
    }
    camera->SetOrthographicSize(size);
}

void StartupFlowController::UpdateConnectTimeout() {
    if (!ConnectWaiting) return;
    if (ConnectTimer < ConnectTimeoutSeconds) {
        ConnectTimer += engine::Time::deltaTime();
        return;
    }
    // Both are reset before the event goes out, so the time-out is reported once. If the message
    // window is already up, the event is left out.
    ConnectTimer = 0.0f;
    ConnectWaiting = false;
    if (!MessageWindowShown()) PostLocal(ConnectFailedEvent);
}

bool StartupFlowController::MessageWindowShown() const {
    if (!GameGlobals::UiRoot) return false;
    auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    return manager && manager->WindowExists(MessageWindowId);
}

// ---- Login web service and login request

void StartupFlowController::OnConnected() {
    ConnectWaiting = false;
    ConnectTimer = 0.0f;
    StartCoroutine(LoginWebServiceRoutine());
}

std::string StartupFlowController::Md5Hex(std::string_view text) { return base::Md5Hex(text); }

engine::Coroutine StartupFlowController::LoginWebServiceRoutine() {
    const std::string account = WorldState::AccountId;
    const std::string tag = SceneTag;
    engine::WWWForm form;
    form.AddField(std::string(LoginAccountField), account);
    form.AddField(std::string(LoginClientField), std::string(LoginClientText));
    form.AddField(std::string(LoginTagField), tag);
    // The signature joins the same local copies that fill the form, in this order and without
    // separators, so signed and sent values cannot differ.
    form.AddField(std::string(SignatureField),
                  Md5Hex(account + std::string(LoginClientText) + tag + GameGlobals::LoginSignatureSuffix));
    engine::WWW www(GameGlobals::LoginServiceUrl, form);
    co_await www;
    if (!www.error().empty()) co_return;
    const std::string reply = www.text();
    // A reply shorter than four characters counts as a refusal. The length comes from Utf8Length
    // and not from the byte count, which is higher for text beyond ASCII.
    if (base::Utf8Length(reply) < 4) {
        ShowStatus(LoginRefusedText);
        PostLocal(MessageWindowEvent);
        co_return;
    }
    LoginReply = reply;
    // The session is fetched only after the wait, because UpdateCloseWait may have dropped it
    // while the request was running.
    if (auto session = GameGlobals::Session.Get()) {
        session->SendLoginRequest(LoginFirstValue, reply, LoginSecondValue, LoginThirdValue);
    } else {
        engine::Debug::LogWarning("login ticket arrived without a session; no login request sent");
    }
}

// ---- Entry and role steps

void StartupFlowController::RequestRoleList() {
    if (auto session = GameGlobals::Session.Get()) session->SendCharacterListRequest(0);
}

void StartupFlowController::NotifyWorldRoot() {
    if (!GameGlobals::WorldRoot) {
        engine::Debug::LogWarning("no world root to enter the game with the chosen role");
        return;
    }
    GameGlobals::WorldRoot->SendMessage(WorldRootNoticeMethod,
                                        std::make_shared<MessageEnvelope>(0, Value::Text(RoleName)));
}

void StartupFlowController::SetRoleName(std::string name) { RoleName = std::move(name); }

void StartupFlowController::StartCreationReport() {
    if (ReportHost.empty()) {
        StartCoroutine(ReportHostRoutine(false));
    } else {
        StartCoroutine(CreationReportRoutine());
    }
}

void StartupFlowController::StartRemovalReport() {
    if (ReportHost.empty()) {
        StartCoroutine(ReportHostRoutine(true));
    } else {
        StartCoroutine(RemovalReportRoutine());
    }
}

// A failed download ends the routine without a report. A document that was read but gives no valid
// host does not: ReportHost stays empty, and RoleChangeReport puts the default in its place.
engine::Coroutine StartupFlowController::ReportHostRoutine(bool afterRemoval) {
    engine::WWW www(StartupSettings::ReportHostDocumentUrl());
    co_await www;
    if (!www.error().empty()) {
        engine::Debug::Log("report host document: " + www.error());
        co_return;
    }
    if (auto host = ReadReportHost(www.text())) ReportHost = *host;
    if (afterRemoval) {
        co_await RemovalReportRoutine();
    } else {
        co_await CreationReportRoutine();
    }
}

std::string StartupFlowController::ReportTimeStamp() { return std::to_string(base::UnixSecondsNow()); }

std::string StartupFlowController::ReportSignature(std::string_view timeStamp) {
    return Md5Hex(StartupSettings::ReportSignText() + std::string(timeStamp));
}

engine::Coroutine StartupFlowController::RoleChangeReport(std::string stepCode) {
    // The default is stored in the member, so later reports find a host and skip the document
    // request.
    if (ReportHost.empty()) ReportHost = StartupSettings::DefaultReportHost();
    const std::string stamp = ReportTimeStamp();
    engine::WWWForm form;
    form.AddField(std::string(ReportStepField), stepCode);
    form.AddField(std::string(ReportAccountField), WorldState::AccountId);
    form.AddField(std::string(ReportTagField), SceneTag);
    form.AddField(std::string(ReportTimeField), stamp);
    // The signature covers the same stamp that is sent as the time field; a second call to
    // ReportTimeStamp could give another second.
    form.AddField(std::string(SignatureField), ReportSignature(stamp));
    engine::WWW www(StartupSettings::ServicePrefix() + ReportHost + std::string(ReportPath), form);
    co_await www;
}

engine::Coroutine StartupFlowController::CreationReportRoutine() { co_await RoleChangeReport(std::string(CreationStepCode)); }

engine::Coroutine StartupFlowController::RemovalReportRoutine() { co_await RoleChangeReport(std::string(RemovalStepCode)); }

engine::Coroutine StartupFlowController::DelayedReportRoutine() {
    // The account, role and scene tag are read after the two minutes, so the report carries their
    // values at that moment.
    co_await engine::WaitForSeconds{120.0f};
    const std::string stamp = ReportTimeStamp();
    engine::WWWForm form;
    form.AddField(std::string(ReportAccountField), WorldState::AccountId);
    form.AddField(std::string(ReportRoleField), RoleName);
    form.AddField(std::string(ReportTagField), SceneTag);
    form.AddField(std::string(ReportTimeField), stamp);
    form.AddField(std::string(SignatureField), ReportSignature(stamp));
    engine::WWW www(StartupSettings::ServicePrefix() + ReportHost + std::string(DelayedReportPath), form);
    co_await www;
}

void StartupFlowController::StopNamedRoutine() { StopCoroutine(DelayedReportName); }

void StartupFlowController::CancelLogin() {
    // The box has to be tested before it is hidden, since hiding it makes activeSelf false and the
    // new login would not be started.
    if (StatusBox && StatusBox->activeSelf() && Bridge) Bridge->Relogin();
    if (StatusBox) StatusBox->SetActive(false);
    if (StatusExtra) StatusExtra->SetActive(false);
}

void StartupFlowController::ContinueFromStatus() {
    if (StatusExtra) StatusExtra->SetActive(false);
    auto envelope = std::make_shared<MessageEnvelope>(CloseMessageWindowEvent, EnvelopeData());
    GameGlobals::SendToUi(envelope);
    envelope->Kind = ServerListEvent;
    // The second event gets fresh data, so nothing a receiver changed in the first one is passed
    // on.
    envelope->Data = EnvelopeData();
    GameGlobals::SendToUi(envelope);
}

void StartupFlowController::PlayClick() { GameGlobals::PlayClickSound(); }

void StartupFlowController::ShowStatus(std::string_view text) {
    if (StatusLabel) StatusLabel->SetText(std::string(text));
    if (StatusBox) StatusBox->SetActive(true);
}

void StartupFlowController::PostLocal(int32_t kind) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData()));
}

void StartupFlowController::ShowOrQueue(bool onceOnly) {
    if (!Board) return;
    // The board gets the current endpoints before it is asked to show, so that a request it makes
    // can use them.
    Board->Endpoints = Endpoints;
    Board->ShowOrQueue(onceOnly);
}
