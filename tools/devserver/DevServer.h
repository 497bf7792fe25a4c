#pragma once
// The local game server: listens on loopback, serves one connection at a time with the server's
// side of the frame format, answers requests and pushes messages as its scenario says, and records
// every request it receives. Tests start one in-process; the devserver executable wraps one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ScrambleKeys.h"
#include "tools/devserver/RequestDecoder.h"
#include "tools/devserver/Scenario.h"

namespace base {
class TcpListener;
class TcpSocket;
class Thread;
}  // namespace base

namespace devserver {

class DevServer {
public:
    struct Options {
        uint16_t port = 0;  // 0: any free port
        Scenario scenario = Scenario::Defaults();
        // The same settings the client reads, so both sides scramble alike.
        ScrambleKeys keys = ScrambleKeys::FromSettings();
        bool logRequests = true;  // one log line per request received
    };

    explicit DevServer(Options options);
    DevServer() : DevServer(Options{}) {}
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on 127.0.0.1 and starts serving; returns the port, 0 when listening failed.
    uint16_t Start();
    void Stop();
    uint16_t Port() const { return port_; }

    // Controls, from any thread.
    void SetAnswerHeartbeat(bool answer) { answerHeartbeat_.store(answer); }
    bool AnswersHeartbeat() const { return answerHeartbeat_.load(); }
    bool Push(const Bytes& frameBody);  // one frame to the current connection; false without one
    void CloseConnection();

    // What has been received, in order, over every connection.
    std::vector<DecodedRequest> Requests() const;
    size_t CountRequests(uint16_t opcode) const;
    // Waits (real time) until `count` requests of the opcode have arrived.
    bool WaitForRequests(uint16_t opcode, size_t count = 1, int64_t timeoutMs = 5000) const;
    size_t Connections() const { return connections_.load(); }
    bool Connected() const;

private:
    struct TimedPush {
        int64_t dueMs;
        Bytes body;
    };

    void Run();
    void Serve(std::shared_ptr<base::TcpSocket> peer);
    void Handle(const Bytes& message, std::vector<TimedPush>& timed, int64_t nowMs);
    void After(uint16_t opcode, std::vector<TimedPush>& timed, int64_t nowMs);
    bool SendFrame(const Bytes& body);
    // The built-in character list family; false when the opcode is not one of it.
    bool AnswerCharacters(const DecodedRequest& request);

    Options options_;
    testsupport::ServerFraming framing_;
    std::atomic<bool> answerHeartbeat_;
    std::unique_ptr<base::TcpListener> listener_;
    std::unique_ptr<base::Thread> thread_;
    std::atomic<bool> running_{false};
    uint16_t port_ = 0;
    std::atomic<size_t> connections_{0};

    mutable std::mutex peerMutex_;  // guards peer_
    std::shared_ptr<base::TcpSocket> peer_;
    std::mutex sendMutex_;  // one frame at a time on the wire

    mutable std::mutex requestsMutex_;
    mutable std::condition_variable requestArrived_;
    std::vector<DecodedRequest> requests_;
    std::vector<int> seen_;  // per push and cue: matching requests so far (server thread only)
    std::vector<Scenario::Character> characters_;  // server thread only
};

}  // namespace devserver
