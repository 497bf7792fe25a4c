/*
 * Runs two searches over one list of account services: TryNextServer with CheckAccount for a new
 * login, RecheckNextServer with RecheckAccount for the stored one. Each search starts with
 * ServiceIndex at -1, steps on after a request error and ends at the first service that answers,
 * which MoveToFront then puts first and saves. A confirmed login stores the credentials, sends the
 * account event and starts the update check. A failed login opens the login again, while a
 * re-check only reports its result to the root object.
 */
#include "startup/Recieve.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/GameGlobals.h"
#include "platform/base/Log.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/engine/WWW.h"
#include "protocol/KeyedTable.h"
#include "startup/ServerEndpointList.h"
#include "startup/StartupLists.h"
#include "startup/StartupSettings.h"
#include "startup/native/NativeBridge.h"

namespace {

// A text handed out by the native side: copied, then released as the native side asks.
std::string TakeNativeText(char* text) {
    if (!text) return {};
    std::string copy(text);
    // The copy has to be complete before this. The text must come from malloc, since free releases
    // it.
    std::free(text);
    return copy;
}

// The pieces are views into the text, which must outlive them. Empty pieces are kept: "a//b" gives
// "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// A package path is a plain relative path: segments of letters, digits, '.', '-' and '_', never "..".
bool IsPlainPackagePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (std::string_view segment : Split(path, '/')) {
        // Relies on Split keeping empty pieces: "pkg//a" and "pkg/" are refused here, while
        // "pkg/app-1.2" passes. Characters such as ':', '?' and '%' fail below, so the path cannot
        // add a query or an escape to the address.
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                               c == '-' || c == '_';
            if (!plain) return false;
        }
    }
    return true;
}

}  // namespace

void Recieve::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("Login", &Recieve::Login);
    table.Add("Logout", &Recieve::Logout);
    table.Add("Relogin", &Recieve::Relogin);
    table.Add("U3D_TryLogin", &Recieve::U3D_TryLogin);
    table.Add("ConnectAgain", &Recieve::ConnectAgain);
    table.Add("ShowFixedNotice", &Recieve::ShowFixedNotice);
}

void Recieve::Init() { YlInit(); }

void Recieve::Login() { YlLogin(); }

void Recieve::Logout() {
    // Pid stays, but RecheckAccount needs all three values, so a re-check after this answers false
    // until another login is verified.
    AccountName.clear();
    MemberId.clear();
    Token.clear();
    YlLogout();
}

void Recieve::Relogin() {
    Logout();
    Login();
}

void Recieve::ShowFixedNotice() { GameGlobals::ShowNotice(FixedNotice); }

std::string Recieve::GetLocalVersion() const { return TakeNativeText(YlGetLocalVersion()); }

std::string Recieve::ServiceUrl(const ServerEndpoint& endpoint) {
    return StartupSettings::ServicePrefix() + endpoint.ToString() + std::string(AccountCheckPath);
}

void Recieve::U3D_TryLogin(std::string result) {
    // Must come before TryNextServer: until the list is built GetServiceUrl returns an empty
    // address, which reads as no service left.
    GetServerList();
    // The token may itself hold '_': the pid ends at the first one and the member id starts after the
    // last one, so the token is everything between.
    const size_t first = result.find('_');
    const size_t last = result.rfind('_');
    if (first == std::string::npos || last == first) {
        engine::Debug::LogError("platform login result without its three parts; ignored");
        return;
    }
    // With "ios_ab_cd_42" the first underscore is at 3 and the last at 9, giving pid "ios", token
    // "ab_cd" and member id "42". A single underscore makes both positions equal and was refused
    // above.
    std::string pid = result.substr(0, first);
    std::string token = result.substr(first + 1, last - first - 1);
    std::string memberId = result.substr(last + 1);
    ServiceIndex = -1;
    TryNextServer(std::move(pid), std::move(token), std::move(memberId));
}

// CheckAccount comes back here after a request error, so the services are tried one by one. An
// empty address means the list is used up, and the player is sent back to the login.
void Recieve::TryNextServer(std::string pid, std::string token, std::string memberId) {
    ++ServiceIndex;
    CurrentServiceUrl = GetServiceUrl(ServiceIndex);
    if (CurrentServiceUrl.empty()) {
        GameGlobals::ShowNotice(NoServiceNotice);
        Relogin();
        return;
    }
    StartCoroutine(CheckAccount(std::move(pid), std::move(token), std::move(memberId)));
}

bool Recieve::ReplyConfirms(std::string_view reply) {
    // Parsing with exceptions off turns malformed text into a value that is not an object.
    // {"result":"true"} confirms, but {"result":true} does not, as its value is a boolean.
    const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
    if (!json.is_object()) return false;
    const auto found = json.find(std::string(ReplyResultKey));
    return found != json.end() && found->is_string() && found->get<std::string>() == "true";
}

namespace {

engine::WWWForm AccountForm(const std::string& memberId, const std::string& token, const std::string& pid) {
    engine::WWWForm form;
    form.AddField(std::string(Recieve::FieldAction), std::string(Recieve::AccountCheckAction));
    form.AddField(std::string(Recieve::FieldMember), memberId);
    form.AddField(std::string(Recieve::FieldToken), token);
    form.AddField(std::string(Recieve::FieldPid), pid);
    return form;
}

}  // namespace

// The parameters are taken by value because the coroutine outlives its caller. The check also
// keeps its own credentials if Logout clears the members while it waits.
engine::Coroutine Recieve::CheckAccount(std::string pid, std::string token, std::string memberId) {
    engine::WWW www(CurrentServiceUrl, AccountForm(memberId, token, pid));
    co_await www;
    // Only a request error moves on to the next service. One that answers ends the search, even
    // when it does not confirm the account.
    if (!www.error().empty()) {
        TryNextServer(std::move(pid), std::move(token), std::move(memberId));
        co_return;
    }
    // The answering address goes first and is remembered, whatever it answered.
    MoveToFront(ServiceIndex);
    if (!ReplyConfirms(www.text())) {
        GameGlobals::ShowNotice(NoServiceNotice);
        Relogin();
        co_return;
    }
    AccountName = std::string(AccountNamePrefix) + memberId;
    // The credentials are stored before the event and the version check, so that a reconnect's
    // re-check finds them whatever those do.
    MemberId = memberId;
    Token = token;
    Pid = pid;
    OnAccountVerified(token);
}

void Recieve::OnAccountVerified(const std::string& token) {
    auto table = std::make_shared<KeyedTable>();
    // The event carries the prefixed name under the member key and an empty pid; the plain values
    // stay in the members for RecheckAccount.
    table->Set(FieldMember, Value::Text(AccountName));
    table->Set(KeyToken, Value::Text(token));
    table->Set(FieldPid, Value::Text(""));
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(AccountEventKind, Value::Table(table)));
    // The document is fetched while the frames go on; its failures only mean "no update".
    StartCoroutine(CheckForUpdate());
}

engine::Coroutine Recieve::CheckForUpdate() {
    const std::string local = GetLocalVersion();
    engine::WWW www(StartupSettings::VersionDocumentUrl());
    co_await www;
    if (!www.error().empty()) co_return;
    const std::string merchant = TakeNativeText(YlGetMerchantId());
    const UpdateOffer offer = ReadUpdateOffer(www.text(), local, merchant);
    if (offer.packagePath.empty()) co_return;
    const std::string base = StartupSettings::PackageBaseUrl();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Both conditions must hold before the address is joined and handed to YlUpdate.
    if (base.rfind("https://", 0) != 0 || !IsPlainPackagePath(offer.packagePath)) {
        engine::Debug::LogWarning("update offer refused: the package address is not a secure plain path");
        co_return;
    }
    const std::string url = base + offer.packagePath;
    YlUpdate(url.c_str(), offer.description.c_str());
}

Recieve::UpdateOffer Recieve::ReadUpdateOffer(std::string_view document, std::string_view local,
                                               std::string_view merchant) {
    pugi::xml_document xml;
    if (!xml.load_buffer(document.data(), document.size())) return {};
    // A missing element gives a null node, and the child of a null node is null too, so a document
    // without this root fails the version test below.
    const pugi::xml_node root = xml.child(ServerEndpointList::DocumentRootElement.data());
    const pugi::xml_node version = root.child(VersionElement.data());
    if (!version || !IsNewerVersion(version.text().get(), local)) return {};
    UpdateOffer offer;
    offer.description = root.child(DescriptionElement.data()).text().get();
    for (pugi::xml_node package : root.children(PackageElement.data())) {
        // The first package for the merchant wins. Without one packagePath stays empty, which
        // CheckForUpdate takes as no offer even though the description is filled.
        if (merchant == package.attribute(MerchantAttribute.data()).value()) {
            offer.packagePath = package.text().get();
            break;
        }
    }
    return offer;
}

bool Recieve::IsNewerVersion(std::string_view remote, std::string_view local) {
    return startup_lists::VersionIsNewer(remote, local);
}

void Recieve::ConnectAgain() {
    // The list is not built here: before a login result has arrived there are no addresses, and
    // RecheckNextServer answers false at once.
    ServiceIndex = -1;
    RecheckNextServer();
}

// Steps through the services as TryNextServer does, but a used-up list gives the answer false and
// opens no login.
void Recieve::RecheckNextServer() {
    ++ServiceIndex;
    CurrentServiceUrl = GetServiceUrl(ServiceIndex);
    if (CurrentServiceUrl.empty()) {
        AnswerRecheck(false);
        return;
    }
    StartCoroutine(RecheckAccount());
}

engine::Coroutine Recieve::RecheckAccount() {
    if (MemberId.empty() || Token.empty() || Pid.empty()) {
        AnswerRecheck(false);
        co_return;
    }
    // Sends the members that CheckAccount stored, so the platform login is not needed again.
    engine::WWW www(CurrentServiceUrl, AccountForm(MemberId, Token, Pid));
    co_await www;
    if (!www.error().empty()) {
        RecheckNextServer();
        co_return;
    }
    MoveToFront(ServiceIndex);
    AnswerRecheck(ReplyConfirms(www.text()));
}

void Recieve::AnswerRecheck(bool confirmed) {
    // The busy flag is cleared after the message has gone out, and also when there is no root
    // object to hear it.
    if (GameGlobals::UiRoot) GameGlobals::UiRoot->SendMessage(RecheckResultMessage, confirmed);
    RecheckBusy = false;
}

void Recieve::GetServerList() {
    // Built once, since a rebuild would undo the order that MoveToFront has made.
    if (ServiceListBuilt) return;
    if (auto list = ServerEndpointList::Instance()) ServiceList = list->GetEndpoints();
    ServiceListBuilt = true;
    if (engine::PlayerPrefs::HasKey(LastServiceKey)) PromoteSavedServer(engine::PlayerPrefs::GetString(LastServiceKey));
}

void Recieve::PromoteSavedServer(const std::string& host) {
    // Starts at 1 because a host at index 0 needs no move. An unknown host ends in MoveToFront(0),
    // which replaces the saved host with the list's first.
    for (size_t i = 1; i < ServiceList.size(); ++i) {
        if (ServiceList[i].Host() == host) {
            MoveToFront(static_cast<int32_t>(i));
            return;
        }
    }
    MoveToFront(0);
}

void Recieve::MoveToFront(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= ServiceList.size()) return;
    // A swap, not a shift: moving index 2 of A, B, C gives C, B, A. An index held from before may
    // then mean another service, so a new search restarts from -1.
    if (index != 0) std::swap(ServiceList[static_cast<size_t>(index)], ServiceList[0]);
    engine::PlayerPrefs::SetString(LastServiceKey, ServiceList[0].Host());
}

std::string Recieve::GetServiceUrl(int32_t index) const {
    // The empty string is the end signal that stops both searches.
    if (!ServiceListBuilt || index < 0 || static_cast<size_t>(index) >= ServiceList.size()) return {};
    return ServiceUrl(ServiceList[static_cast<size_t>(index)]);
}
