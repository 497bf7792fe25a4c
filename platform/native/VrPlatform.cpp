/*
 * Runs the account sign-in: the game fills a pending configuration and saves it, VrLogin shows the
 * form, and SubmitLogin sends the credentials from a worker thread. The main thread owns the view
 * and the configuration; the worker gets copies and hands view changes back through the main
 * thread's queue. Only the running flag and the mutex-guarded member id are shared between the
 * two. A successful check stores the member id, queues the closing of the view and then posts the
 * login notification from the worker.
 */
#include "platform/native/VrPlatform.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Md5.h"
#include "platform/base/Settings.h"
#include "platform/base/Thread.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/native/NotificationCenter.h"
#include "platform/native/OpenAddress.h"
#include "platform/native/VrLoginView.h"

namespace native {

namespace {

// Starts as Unreachable, so an early return already reports the right outcome. The result is
// filled only for SignedIn.
struct CheckOutcome {
    enum class Kind { SignedIn, Refused, Unreachable } kind = Kind::Unreachable;
    VrLoginResult result;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    constexpr size_t MaxReply = 64 * 1024;
    // Returning fewer bytes than offered makes curl fail the transfer, so an oversized reply ends
    // as Unreachable. With 60000 bytes held, a chunk of 6000 would make 66000, over the limit of
    // 65536, and is turned away.
    if (body->size() + size * count > MaxReply) return 0;  // ends the transfer with an error
    body->append(data, size * count);
    return size * count;
}

// Keeps form separators inside a value from splitting it: a password "a&b" is sent as "a%26b". If
// curl returns null the value becomes empty, and curl_free accepts null.
std::string Escape(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

// Blocking: runs on the SDK's thread.
CheckOutcome CheckCredentials(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                              long timeoutMs) {
    CheckOutcome outcome;
    CURL* curl = curl_easy_init();
    if (!curl) return outcome;
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(curl, name) + "=" + Escape(curl, value);
    }
    std::string reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl keeps this pointer without copying the data, so body must stay alive and unchanged
    // until the transfer is over.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Stops curl from using signals for timeouts, which is needed when transfers run outside the
    // main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Anything but a 200 counts as no answer, redirects included, since curl does not follow them
    // unless told to. Refused is reserved for a 200 whose body does not sign the player in.
    if (code != CURLE_OK || status != 200) {
        base::log::Warn("account SDK: the account service did not answer (" +
                        (code != CURLE_OK ? std::string(curl_easy_strerror(code)) : "status " + std::to_string(status)) + ")");
        return outcome;
    }
    outcome.kind = CheckOutcome::Kind::Refused;
    if (auto result = VrPlatform::ReadSignInReply(reply)) {
        outcome.result = std::move(*result);
        outcome.kind = CheckOutcome::Kind::SignedIn;
    }
    return outcome;
}

}  // namespace

std::optional<VrLoginResult> VrPlatform::ReadSignInReply(std::string_view reply) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next test.
    const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
    if (!json.is_object() || !json.contains("code") || !json["code"].is_number_integer() || json["code"].get<int>() != 0)
        return std::nullopt;
    // Types are checked before get, which would throw on a mismatch. A reply with code 0 and a
    // numeric memberId such as 42 is therefore no sign-in.
    if (!json.contains("token") || !json["token"].is_string() || !json.contains("memberId") || !json["memberId"].is_string())
        return std::nullopt;
    VrLoginResult result;
    result.token = json["token"].get<std::string>();
    result.memberId = json["memberId"].get<std::string>();
    if (result.token.empty() || result.memberId.empty()) return std::nullopt;
    return result;
}

VrPlatform& VrPlatform::defaultVrPlatform() {
    static VrPlatform platform;
    return platform;
}

// The thread object exists from the start, so joining needs no null check even if no login was
// ever submitted.
VrPlatform::VrPlatform() : worker_(std::make_unique<base::Thread>()) {}

// The join has to come here: the mutex, the member id and the running flag are declared after
// worker_ and so are destroyed before it, while a running check still uses them.
VrPlatform::~VrPlatform() { WaitIdle(); }

void VrPlatform::setAppId(std::string appId) { pending_.appId = std::move(appId); }
void VrPlatform::setAppKey(std::string appKey) { pending_.appKey = std::move(appKey); }
void VrPlatform::setMerchantId(std::string merchantId) { pending_.merchantId = std::move(merchantId); }
void VrPlatform::setServerId(std::string serverId) { pending_.serverId = std::move(serverId); }
void VrPlatform::setTapBackgroundHideView(bool hide) { pending_.tapBackgroundHides = hide; }

// The setters write to pending_ only. A value set after this call has no effect on logins until
// the next save.
void VrPlatform::saveCurrentGameInfo() {
    saved_config_ = pending_;
    saved_ = true;
}

void VrPlatform::VrLogin() {
    if (view_) return;
    view_ = engine::Ref<engine::GameObject>(VrLoginView::Create()->gameObject());
    base::log::Info(LoginViewUpLog);
}

// Emptying the reference lets the next VrLogin build a new view.
void VrPlatform::CloseView() {
    engine::Object::Destroy(view_);
    view_ = {};
}

// Drops only the member id; the configuration and an open view stay. The lock is needed because
// the worker writes the same string.
void VrPlatform::VrLogout() {
    std::lock_guard lock(memberMutex_);
    member_.clear();
}

void VrPlatform::VrUserCenter() {
    const std::string address = base::settings::GetString("sdk.userCenterUrl", "");
    if (address.empty()) {
        base::log::Info("account SDK: no user centre address is set");
        return;
    }
    OpenAddress(address);
}

std::string VrPlatform::SignedInMember() const {
    std::lock_guard lock(memberMutex_);
    return member_;
}

void VrPlatform::SubmitLogin(std::string account, std::string password) {
    auto view = view_ ? view_->GetComponent<VrLoginView>() : engine::Ref<VrLoginView>();
    if (running_.load()) return;
    if (account.empty() || password.empty()) {
        if (view) view->ShowStatus(std::string(MissingFieldsText));
        return;
    }
    if (view) view->ShowStatus(std::string(CheckingText));
    // The flag falls before the worker posts its notification, so the previous thread may still be
    // running observers here. It must have ended before Start is called again.
    worker_->Join();
    running_.store(true);
    const Config config = saved_config_;
    // The service signs nothing in the clear: the key only enters the digest.
    const std::string sign = base::Md5Hex(config.appId + account + password + config.appKey);
    // Must follow the digest, as account and password are moved from here.
    std::vector<std::pair<std::string, std::string>> fields = {
        {"appId", config.appId},   {"merchantId", config.merchantId}, {"serverId", config.serverId},
        {"account", std::move(account)}, {"password", std::move(password)}, {"sign", sign}};
    const std::string url = base::settings::GetString("sdk.loginUrl", "http://127.0.0.1:8081/sdk/login");
    const long timeoutMs = static_cast<long>(base::settings::GetInt("sdk.timeoutMs", 10000));
    // Fetched on the calling thread, because the worker needs the main thread's queue. If there is
    // none, the view updates are skipped but the login result is still posted.
    auto mainThread = engine::MainThreadQueue::Current();
    worker_->Start([this, url, fields = std::move(fields), timeoutMs, mainThread] {
        const CheckOutcome outcome = CheckCredentials(url, fields, timeoutMs);
        if (outcome.kind == CheckOutcome::Kind::SignedIn) {
            {
                // Stored before the notification, so that an observer calling SignedInMember sees
                // the new id. The inner scope frees the mutex first; otherwise that call would
                // deadlock.
                std::lock_guard lock(memberMutex_);
                member_ = outcome.result.memberId;
            }
            if (mainThread) mainThread->Post([this] { CloseView(); });
            // Lowered before posting, so observers already find CheckRunning false.
            running_.store(false);
            NotificationCenter::Default().Post(Notification{std::string(VrLoginResultNotification), outcome.result});
            return;
        }
        const std::string_view text =
            outcome.kind == CheckOutcome::Kind::Refused ? RefusedText : UnreachableText;
        if (mainThread) {
            mainThread->Post([this, text = std::string(text)] {
                // The task runs some time after it was queued, and a click on the backdrop may
                // have closed the view by then.
                if (!view_) return;
                if (auto shown = view_->GetComponent<VrLoginView>()) shown->ShowStatus(text);
            });
        }
        running_.store(false);
    });
}

// Waits for the thread alone; view updates it has queued may still be waiting for the main thread.
void VrPlatform::WaitIdle() { worker_->Join(); }

void VrPlatform::ResetForTests() {
    // Comes first, so that a check still under way cannot store a member id after the reset.
    WaitIdle();
    pending_ = Config{};
    saved_config_ = Config{};
    saved_ = false;
    view_ = {};
    VrLogout();
}

}  // namespace native
