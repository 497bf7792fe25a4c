#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A small HTTP server on 127.0.0.1 and a port the system picks, running on its own thread for the
// life of the object. Routes are added before Start() (adding one later throws); every request is
// recorded.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;  // without the query
        std::string query;
        std::string contentType;
        std::string body;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };
    using Handler = std::function<Response(const Request&)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer();  // releases held requests and stops
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(const std::string& method, const std::string& path, Handler handler);
    void Serve(const std::string& path, std::string body, std::string contentType = "text/plain");
    // GET path answers only once Release() is called (or the server stops): a request that hangs.
    void Hold(const std::string& path);
    void Release();

    // Starts serving; returns false when no port could be bound.
    bool Start();
    uint16_t Port() const;
    std::string Url(const std::string& path) const;  // "http://127.0.0.1:<port><path>"

    std::vector<Request> Requests() const;

    // A loopback port with nothing listening on it (bound once and closed again).
    static uint16_t ClosedPort();

private:
    void RequireNotStarted() const;

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace testsupport
