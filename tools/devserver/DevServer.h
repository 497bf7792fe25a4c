#pragma once
// The local game server: listens on loopback, serves every connection at once (each on a thread of
// its own, so a stalled or half-sent client holds up no other) with the server's side of the frame
// format, answers requests and pushes messages as its scenario says, and records every request it
// receives. Tests start one in-process; the devserver executable wraps one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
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
        // When set, a login request (0x3000) is accepted only with a ticket this accepts; others get
        // the refusal 105. The web services' ticket check goes here.
        std::function<bool(const std::string& ticket)> ticketCheck;

        // A peer playing the given scenario without a log line per request (tests).
        static Options Quiet(const std::string& scenarioJson) {
            Options options;
            options.scenario = Scenario::FromJsonText(scenarioJson);
            options.logRequests = false;
            return options;
        }
        // The same with the scenario read from a file (the demo world of the running client).
        static Options QuietFile(const std::string& scenarioPath) {
            Options options;
            options.scenario = Scenario::FromFile(scenarioPath);
            options.logRequests = false;
            return options;
        }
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

    // Controls, from any thread. The current connection is the one accepted last that is still open.
    void SetAnswerHeartbeat(bool answer) { answerHeartbeat_.store(answer); }
    bool AnswersHeartbeat() const { return answerHeartbeat_.load(); }
    // Messages to the current connection, in as many frames as they need; false without one.
    bool Push(const FrameBody& messages);
    bool Push(const Bytes& frameBody) { return Push(FrameBody(frameBody)); }
    // Runs the scenario's pushes that wait for this name on the current connection (each delay_ms
    // later); false without a connection or without such a push.
    bool Release(const std::string& name);
    void CloseConnection();             // closes the current connection
    size_t OpenConnections() const;

    // What has been received, in order, over every connection.
    std::vector<DecodedRequest> Requests() const;
    size_t CountRequests(uint16_t opcode) const;
    // The first `fields` numbers of every request of the opcode, in arrival order.
    std::vector<std::vector<int64_t>> RequestNumbers(uint16_t opcode, size_t fields) const;
    // Waits (real time) until `count` requests of the opcode have arrived.
    bool WaitForRequests(uint16_t opcode, size_t count = 1, int64_t timeoutMs = 5000) const;
    size_t Connections() const { return connections_.load(); }
    bool Connected() const;

private:
    struct TimedPush {
        int64_t dueMs;
        FrameBody body;
    };
    // One client connection: its socket, its send lock and what its thread keeps.
    struct Connection {
        std::shared_ptr<base::TcpSocket> socket;
        std::mutex sendMutex;  // one frame at a time on the wire
        std::mutex timedMutex;  // guards timed: Release adds from other threads
        std::vector<TimedPush> timed;
        std::vector<int> seen;  // per push and cue: matching requests so far
        std::string role;       // the role the last enter request named; the connection's thread only
        std::unique_ptr<base::Thread> thread;
        std::atomic<bool> done{false};
    };

    void Run();
    void Serve(Connection& connection);
    void Handle(Connection& connection, const Bytes& message, int64_t nowMs);
    // The pushes and cues that wait for this request (none on connect).
    // The pushes (and cues) that follow a request; with beforeReply, those that go out ahead of its reply.
    void After(Connection& connection, uint16_t opcode, int64_t nowMs, const DecodedRequest* request = nullptr,
               bool beforeReply = false);
    void Schedule(Connection& connection, const Scenario::Push& push, int64_t nowMs);
    // The body in frames the client can read, each of whole messages; false when a message alone is
    // longer than a frame holds (nothing is sent) or the send failed.
    bool SendFrame(Connection& connection, const FrameBody& body);
    std::shared_ptr<Connection> Current() const;
    void ReapFinished();
    // The built-in character list family; false when the opcode is not one of it.
    bool AnswerCharacters(Connection& connection, const DecodedRequest& request);
    void SendMadeRoleRecord(Connection& connection);
    bool AnswerChat(Connection& connection, const DecodedRequest& request);

    Options options_;
    testsupport::ServerFraming framing_;
    std::atomic<bool> answerHeartbeat_;
    std::unique_ptr<base::TcpListener> listener_;
    std::unique_ptr<base::Thread> thread_;
    std::atomic<bool> running_{false};
    uint16_t port_ = 0;
    std::atomic<size_t> connections_{0};

    mutable std::mutex connectionsMutex_;  // guards connectionList_
    std::vector<std::shared_ptr<Connection>> connectionList_;  // in the order accepted

    mutable std::mutex requestsMutex_;
    mutable std::condition_variable requestArrived_;
    std::vector<DecodedRequest> requests_;
    std::mutex charactersMutex_;  // the account is shared by every connection
    std::vector<Scenario::Character> characters_;
    std::set<std::string> madeRoles_;  // the roles 0x3020 made, under charactersMutex_
};

}  // namespace devserver
