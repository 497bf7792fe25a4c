#pragma once
// The local content server: serves the files of one folder on loopback, each at its path below the
// folder ("GET /sheets/v1/a.fsb" reads <folder>/sheets/v1/a.fsb). Only plain relative names below the
// folder are served. Tests can make a path fail, hang until released, or trickle out slowly; every
// request is recorded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ContentServer {
public:
    struct Request {
        std::string path;   // decoded, without the leading '/' and the query
        std::string query;
    };

    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();  // releases held requests and stops
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Listens on 127.0.0.1 (port 0: any free port); returns the port, 0 when listening failed.
    uint16_t Start(uint16_t port = 0);
    void Stop();
    uint16_t Port() const;
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    const std::filesystem::path& Root() const { return root_; }

    // Controls, from any thread, for paths relative to the folder.
    void Fail(const std::string& path, int status = 500);
    void Hold(const std::string& path);  // answers only after Release (or Stop)
    void Release();
    // Sends the file in chunks of `chunkBytes`, one every `intervalMs` of real time.
    void Trickle(const std::string& path, size_t chunkBytes, int intervalMs);
    // Sends the file in chunks of `chunkBytes`, one for each chunk allowed by Allow.
    void Meter(const std::string& path, size_t chunkBytes);
    void Allow(size_t chunks = 1);
    // The next `times` requests of the path get the good status and the file's whole length, then only
    // its first `bytes` bytes before the connection drops: a transfer cut in the middle of its body.
    void CutShort(const std::string& path, size_t bytes, int times = 1);
    void ClearControls();

    std::vector<Request> Requests() const;
    size_t CountRequests(const std::string& path) const;

private:
    struct State;
    std::filesystem::path root_;
    std::shared_ptr<State> state_;
};

}  // namespace devserver
