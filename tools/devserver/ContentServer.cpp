/*
 * Answers each GET with a file below one folder and can bend the answer by rules kept per path.
 * The handler records the request and copies the path's rules under the state's mutex, then lets
 * go of it and applies them in a fixed order: hold, failure, missing file, cut, slow sending. The
 * control methods edit the same maps from other threads, so a new rule counts from the next
 * request, while releases, allowances and stopping also reach responses already under way through
 * one condition variable.
 */
#include "tools/devserver/ContentServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/Files.h"
#include "tools/devserver/HttpListen.h"

namespace devserver {

// Defined here so that the header needs no HTTP library. The mutex guards the flags, the rule
// maps, the allowance and the request list.
struct ContentServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool released = false;
    std::map<std::string, int> failures;
    std::map<std::string, bool> held;
    struct TrickleRule {
        size_t chunk;
        int intervalMs;  // negative: one chunk per allowance
    };
    // One pool for all metered paths: whichever response takes a chunk first uses it up.
    size_t allowance = 0;
    std::map<std::string, TrickleRule> trickles;
    struct CutRule {
        size_t bytes;
        int times;
    };
    std::map<std::string, CutRule> cuts;
    std::vector<Request> requests;
};

namespace {

// The match is case-sensitive, so "a.PNG" is sent as application/octet-stream. The size test keeps
// the subtraction from wrapping around when the path is shorter than the suffix.
std::string ContentType(const std::string& path) {
    auto ends = [&](std::string_view suffix) {
        return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (ends(".png")) return "image/png";
    if (ends(".txt")) return "text/plain";
    return "application/octet-stream";
}

}  // namespace

ContentServer::ContentServer(std::filesystem::path root) : root_(std::move(root)), state_(std::make_shared<State>()) {
    // The handler is stored inside the state's own server, so it captures a plain pointer: a
    // shared_ptr there would make the state own itself and never be freed.
    State* state = state_.get();
    const std::filesystem::path root_path = root_;
    state_->server.set_keep_alive_max_count(1);
    state_->server.Get(R"(/(.*))", [state, root_path](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[1];
        std::string query;
        // The query comes from the raw request target and stays percent-encoded: "/a.png?v=1"
        // gives path "a.png" and query "v=1".
        if (size_t q = req.target.find('?'); q != std::string::npos) query = req.target.substr(q + 1);
        int failure = 0;
        bool hold = false;
        std::optional<State::TrickleRule> trickle;
        std::optional<size_t> cutAt;
        {
            // Recorded before any waiting, so a test can see a held request in Requests() while
            // its client still has no answer.
            std::lock_guard lock(state->mutex);
            state->requests.push_back({path, query});
            // A cut is used up here, even when the request then fails or finds no file. With times
            // 2, the first request leaves 1 and the second erases the rule.
            if (auto it = state->cuts.find(path); it != state->cuts.end() && it->second.times > 0) {
                cutAt = it->second.bytes;
                if (--it->second.times == 0) state->cuts.erase(it);
            }
            if (auto it = state->failures.find(path); it != state->failures.end()) failure = it->second;
            hold = state->held.count(path) != 0;
            if (auto it = state->trickles.find(path); it != state->trickles.end()) trickle = it->second;
        }
        if (hold) {
            // The wait gives up the mutex, so controls and other requests go on meanwhile.
            std::unique_lock lock(state->mutex);
            state->changed.wait(lock, [state] { return state->released || state->stopping; });
        }
        if (failure != 0) {
            res.status = failure;
            res.set_content("failed", "text/plain");
            return;
        }
        // A path that JoinUnder gives no file for gets the same 404 as a file that cannot be read.
        const std::optional<std::filesystem::path> file = base::JoinUnder(root_path, path);
        std::optional<std::string> content = file ? base::files::ReadAll(*file) : std::nullopt;
        if (!content) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // A limit at or above the file's size cuts nothing. For 1000 bytes cut at 300, the header
        // announces 1000, 300 are written, and the next call, at offset 300, ends the transfer.
        // The body is shared because the provider runs after this handler has returned.
        if (cutAt && *cutAt < content->size()) {
            auto body = std::make_shared<std::string>(std::move(*content));
            const size_t keep = *cutAt;
            res.set_content_provider(body->size(), ContentType(path),
                                     [body, keep](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset >= keep) return false;  // the connection drops here
                                         return sink.write(body->data() + offset, std::min(length, keep - offset));
                                     });
            return;
        }
        if (!trickle) {
            res.set_content(*content, ContentType(path));
            return;
        }
        auto body = std::make_shared<std::string>(std::move(*content));
        const State::TrickleRule rule = *trickle;
        res.set_content_provider(body->size(), ContentType(path),
                                 [state, body, rule](size_t offset, size_t length, httplib::DataSink& sink) {
                                     {
                                         std::unique_lock lock(state->mutex);
                                         // A metered chunk waits for Allow; a timed one uses
                                         // wait_for as its sleep, which Stop can end early. The
                                         // first chunk waits too.
                                         if (rule.intervalMs < 0) {
                                             state->changed.wait(lock, [state] { return state->stopping || state->allowance > 0; });
                                             if (state->stopping) return false;
                                             --state->allowance;
                                         } else if (state->changed.wait_for(lock, std::chrono::milliseconds(rule.intervalMs),
                                                                            [state] { return state->stopping; })) {
                                             return false;
                                         }
                                     }
                                     // Written with the mutex released, as a slow client may block
                                     // the write. Ten bytes in chunks of 4 go out as 4, 4 and 2.
                                     const size_t n = std::min(rule.chunk, length);
                                     return sink.write(body->data() + offset, n);
                                 });
    });
}

ContentServer::~ContentServer() { Stop(); }

uint16_t ContentServer::Start(uint16_t port) {
    state_->port = ListenOnLoopback(state_->server, port, state_->thread);
    return static_cast<uint16_t>(state_->port);
}

// The flag and the wake-up come first: handlers waiting for a release, an interval or an allowance
// must return before the server's thread can be joined. The joinable test lets the destructor call
// this again after an explicit Stop.
void ContentServer::Stop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

uint16_t ContentServer::Port() const { return static_cast<uint16_t>(state_->port); }

std::string ContentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(state_->port) + "/"; }

// Lasts until replaced or cleared by ClearControls; status 0 means no failure to the handler.
void ContentServer::Fail(const std::string& path, int status) {
    std::lock_guard lock(state_->mutex);
    state_->failures[path] = status;
}

void ContentServer::Hold(const std::string& path) {
    std::lock_guard lock(state_->mutex);
    state_->held[path] = true;
    state_->released = false;
}

// Lifts the hold from all paths at once, for waiting requests and later ones.
void ContentServer::Release() {
    {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->held.clear();
    }
    state_->changed.notify_all();
}

void ContentServer::Trickle(const std::string& path, size_t chunkBytes, int intervalMs) {
    std::lock_guard lock(state_->mutex);
    // A chunk of 0 is raised to 1, since an empty chunk would not move the transfer forward. Meter
    // writes to the same map, so the later of the two calls decides for a path.
    state_->trickles[path] = {chunkBytes == 0 ? 1 : chunkBytes, intervalMs};
}

void ContentServer::Meter(const std::string& path, size_t chunkBytes) {
    std::lock_guard lock(state_->mutex);
    state_->trickles[path] = {chunkBytes == 0 ? 1 : chunkBytes, -1};
}

// Unused chunks add up: Allow(3) before a request lets its first three chunks go without waiting.
void ContentServer::Allow(size_t chunks) {
    {
        std::lock_guard lock(state_->mutex);
        state_->allowance += chunks;
    }
    state_->changed.notify_all();
}

// Holds, the allowance and the recorded requests stay, and a response already being sent keeps the
// rule it copied.
void ContentServer::ClearControls() {
    std::lock_guard lock(state_->mutex);
    state_->failures.clear();
    state_->trickles.clear();
    state_->cuts.clear();
}

std::vector<ContentServer::Request> ContentServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

size_t ContentServer::CountRequests(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    size_t count = 0;
    for (const auto& r : state_->requests) count += r.path == path ? 1 : 0;
    return count;
}

// Replaces an earlier cut of the path; the remaining times are not added together.
void ContentServer::CutShort(const std::string& path, size_t bytes, int times) {
    std::lock_guard lock(state_->mutex);
    state_->cuts[path] = {bytes, times};
}

}  // namespace devserver

// The HTTP library is not instrumented for ThreadSanitizer; what its threads share through its own
// locks looks unordered (weak: the test support server carries the same rule).
extern "C" __attribute__((weak)) const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
