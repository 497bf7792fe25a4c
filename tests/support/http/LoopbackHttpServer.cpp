#include "tests/support/http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

struct LoopbackHttpServer::State {
    httplib::Server server;
    std::thread thread;
    int port = -1;
    mutable std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    std::vector<Request> requests;
    void Add(const httplib::Request& req);
};

namespace {
LoopbackHttpServer::Request Record(const httplib::Request& req) {
    LoopbackHttpServer::Request r;
    r.method = req.method;
    r.path = req.path;
    size_t q = req.target.find('?');
    if (q != std::string::npos) r.query = req.target.substr(q + 1);
    r.contentType = req.get_header_value("Content-Type");
    r.body = req.body;
    return r;
}
}  // namespace

void LoopbackHttpServer::State::Add(const httplib::Request& req) {
    std::lock_guard<std::mutex> lock(mutex);
    requests.push_back(Record(req));
}

LoopbackHttpServer::LoopbackHttpServer() : state_(std::make_unique<State>()) {
    // Unrouted requests are recorded here, routed ones by their handler before it answers, so a test
    // that got its response always finds the request.
    State* state = state_.get();
    // One request per connection: a client that keeps connections open must not hold up stop().
    state_->server.set_keep_alive_max_count(1);
    state_->server.set_error_handler([state](const httplib::Request& req, httplib::Response&) {
        if (req.matches.empty()) state->Add(req);
    });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Release();
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

void LoopbackHttpServer::Route(const std::string& method, const std::string& path, Handler handler) {
    RequireNotStarted();
    State* state = state_.get();
    auto adapter = [state, handler](const httplib::Request& req, httplib::Response& res) {
        state->Add(req);
        Response r = handler(Record(req));
        res.status = r.status;
        res.set_content(r.body, r.contentType.c_str());
    };
    if (method == "POST") {
        state_->server.Post(path, adapter);
    } else {
        state_->server.Get(path, adapter);
    }
}

void LoopbackHttpServer::Serve(const std::string& path, std::string body, std::string contentType) {
    Route("GET", path, [body, contentType](const Request&) { return Response{200, body, contentType}; });
}

void LoopbackHttpServer::Hold(const std::string& path) {
    RequireNotStarted();
    State* state = state_.get();
    state_->server.Get(path, [state](const httplib::Request& req, httplib::Response& res) {
        state->Add(req);
        std::unique_lock<std::mutex> lock(state->mutex);
        state->released.wait(lock, [state] { return state->isReleased; });
        res.set_content("late", "text/plain");
    });
}

void LoopbackHttpServer::Release() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->isReleased = true;
    }
    state_->released.notify_all();
}

// The server's threads read the routes without a lock.
void LoopbackHttpServer::RequireNotStarted() const {
    if (state_->thread.joinable()) throw std::logic_error("LoopbackHttpServer: routes go in before Start()");
}

bool LoopbackHttpServer::Start() {
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) return false;
    State* state = state_.get();
    state_->thread = std::thread([state] { state->server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it before anyone can stop the server.
    while (!state_->server.is_running()) std::this_thread::yield();
    return true;
}

uint16_t LoopbackHttpServer::Port() const { return static_cast<uint16_t>(state_->port); }

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->requests;
}

uint16_t LoopbackHttpServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 9;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    uint16_t port = 9;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace testsupport

// ThreadSanitizer reads this when it starts. The HTTP library is not instrumented, so what its worker
// threads share through its own locks looks unordered. The rule covers every stack through the library,
// route handlers included, which is why they touch shared state only under the state's lock.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
