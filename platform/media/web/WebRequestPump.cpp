#include "platform/media/web/WebRequestPump.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "platform/base/Log.h"

namespace media {

struct WebRequestPump::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string postBody;
    int64_t deadlineMs = 0;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int64_t SteadyNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool HasScheme(const std::string& url, const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

const char* ReasonPhrase(long status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return status < 500 ? "Client Error" : "Server Error";
    }
}

}  // namespace

size_t WebRequestPump::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::vector<uint8_t>& bytes = transfer->request->bytes_;
    if (bytes.size() + n > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
}

WebRequestPump::WebRequestPump(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = SteadyNowMs;
    GlobalInit();
    multi_ = curl_multi_init();
}

WebRequestPump::~WebRequestPump() {
    for (auto& transfer : active_) Complete(*transfer, "aborted", 0);
    active_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
    // Callers may still hold their handles; they see the requests as failed, but no callback runs
    // once the pump is gone.
    for (auto& request : toNotify_) request->callbacks_.clear();
}

std::shared_ptr<WebRequest> WebRequestPump::Get(const std::string& url, const WebRequestOptions& options) {
    return Start(url, nullptr, options);
}

std::shared_ptr<WebRequest> WebRequestPump::Post(const std::string& url, const WebForm& form,
                                                 const WebRequestOptions& options) {
    std::string body = form.Encode();
    return Start(url, &body, options);
}

std::shared_ptr<WebRequest> WebRequestPump::Start(const std::string& url, const std::string* postBody,
                                                  const WebRequestOptions& options) {
    std::shared_ptr<WebRequest> request(new WebRequest(url));
    auto failNow = [&](const char* error, bool refused = false) {
        request->addressRefused_ = refused;
        request->Finish(error, 0);
        toNotify_.push_back(request);
        return request;
    };
    bool isFile = HasScheme(url, "file://");
    if (!isFile && !HasScheme(url, "http://") && !HasScheme(url, "https://")) return failNow("unsupported URL", true);
    if (isFile && postBody) return failNow("unsupported URL", true);
    if (!multi_) return failNow("web requests unavailable");
    CURL* easy = curl_easy_init();
    if (!easy) return failNow("web requests unavailable");

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = easy;
    transfer->deadlineMs = clock_() + std::max<int64_t>(0, options.timeoutMs);
    transfer->maxBytes = options.maxBytes;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Only the schemes we serve; a redirect must never lead to a local file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (postBody) {
        transfer->postBody = *postBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
        // A form goes out once: on a kept-alive connection that the peer has dropped, the transport
        // would send it again on a new one, and a login or a check would reach the server twice.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return failNow("web requests unavailable");
    }
    active_.push_back(std::move(transfer));
    return request;
}

void WebRequestPump::Complete(Transfer& transfer, std::string error, int statusCode) {
    if (transfer.easy) {
        curl_multi_remove_handle(Multi(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    transfer.request->Finish(std::move(error), statusCode);
    toNotify_.push_back(transfer.request);
}

void WebRequestPump::Poll() {
    if (multi_) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            if (!transfer || !transfer->easy) continue;
            CURLcode result = message->data.result;
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            std::string error;
            if (transfer->tooLarge) {
                error = "response too large";
            } else if (result != CURLE_OK) {
                error = curl_easy_strerror(result);
                transfer->request->addressRefused_ = result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_URL_MALFORMAT;
            } else if (status >= 400) {
                error = std::to_string(status) + " " + ReasonPhrase(status);
            }
            Complete(*transfer, std::move(error), static_cast<int>(status));
        }
    }

    int64_t now = clock_();
    for (auto& transfer : active_) {
        if (!transfer->easy) continue;
        if (transfer->request->abortRequested_) {
            Complete(*transfer, "aborted", 0);
        } else if (now >= transfer->deadlineMs) {
            Complete(*transfer, "timed out", 0);
        }
    }
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](const auto& t) { return !t->easy; }),
                  active_.end());

    std::vector<std::shared_ptr<WebRequest>> finished;
    finished.swap(toNotify_);
    for (auto& request : finished) request->RunCallbacks();
}

void WebRequestPump::WaitForActivity(int maxMs) {
    if (!multi_ || active_.empty()) return;
    int events = 0;
    curl_multi_poll(Multi(multi_), nullptr, 0, maxMs, &events);
}

}  // namespace media
