#include "tools/devserver/DevServer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "platform/base/Log.h"
#include "platform/base/TcpSocket.h"
#include "platform/base/Thread.h"

namespace devserver {

namespace {

constexpr uint16_t HeartbeatRequest = 0x3B10;
constexpr int64_t PollMicroseconds = 10000;

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DevServer::DevServer(Options options)
    : options_(std::move(options)),
      framing_(options_.keys),
      answerHeartbeat_(options_.scenario.answerHeartbeat),
      listener_(std::make_unique<base::TcpListener>()),
      characters_(options_.scenario.characters) {}

DevServer::~DevServer() { Stop(); }

uint16_t DevServer::Start() {
    if (running_.load()) return port_;
    port_ = listener_->Listen(options_.port);
    if (port_ == 0) return 0;
    running_.store(true);
    thread_ = std::make_unique<base::Thread>();
    thread_->Start([this] { Run(); });
    return port_;
}

void DevServer::Stop() {
    if (!running_.exchange(false)) return;
    listener_->Close();
    CloseConnection();
    if (thread_) thread_->Join();
    thread_.reset();
}

void DevServer::Run() {
    while (running_.load()) {
        auto accepted = listener_->Accept(100);
        if (!accepted) continue;
        std::shared_ptr<base::TcpSocket> peer(std::move(accepted));
        {
            std::lock_guard lock(peerMutex_);
            peer_ = peer;
        }
        connections_.fetch_add(1);
        try {
            Serve(peer);
        } catch (const std::exception& e) {
            base::log::Error(fmt::format("devserver: connection ended: {}", e.what()));
        }
        std::lock_guard lock(peerMutex_);
        if (peer_ == peer) peer_.reset();
        peer->Close();
    }
}

void DevServer::Serve(std::shared_ptr<base::TcpSocket> peer) {
    testsupport::ServerFraming reader(options_.keys);
    std::vector<TimedPush> timed;
    seen_.assign(options_.scenario.pushes.size() + options_.scenario.cues.size(), 0);
    After(Scenario::OnConnect, timed, SteadyMs());
    Bytes chunk;
    for (;;) {
        {
            std::lock_guard lock(peerMutex_);
            if (!running_.load() || peer_ != peer) return;
        }
        const int64_t now = SteadyMs();
        for (size_t i = 0; i < timed.size();) {
            if (timed[i].dueMs <= now) {
                SendFrame(timed[i].body);
                timed.erase(timed.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        if (!peer->Poll(PollMicroseconds)) continue;
        const int available = peer->Available();
        if (available <= 0) return;  // closed by the client, or failed
        chunk.resize(static_cast<size_t>(available));
        const int n = peer->Receive(chunk.data(), chunk.size());
        if (n <= 0) return;
        reader.Feed(chunk.data(), static_cast<size_t>(n));
        while (auto message = reader.NextMessage()) Handle(*message, timed, SteadyMs());
        if (reader.BadHeaderSeen()) {
            base::log::Warn("devserver: a frame header failed its check; closing the connection");
            return;
        }
    }
}

void DevServer::Handle(const Bytes& message, std::vector<TimedPush>& timed, int64_t nowMs) {
    DecodedRequest request = DecodeRequest(message);
    if (options_.logRequests) base::log::Info(fmt::format("devserver: {}", request.Describe()));
    const uint16_t opcode = request.opcode;

    const bool heartbeat = opcode == HeartbeatRequest;
    if (!heartbeat || answerHeartbeat_.load()) {
        auto reply = options_.scenario.replies.find(opcode);
        if (reply != options_.scenario.replies.end()) {
            if (!reply->second.empty()) SendFrame(reply->second);
        } else if (options_.scenario.keepCharacters) {
            AnswerCharacters(request);
        }
    }
    {
        std::lock_guard lock(requestsMutex_);
        requests_.push_back(std::move(request));
    }
    requestArrived_.notify_all();
    After(opcode, timed, nowMs);
}

bool DevServer::AnswerCharacters(const DecodedRequest& request) {
    constexpr int32_t Done = 100;
    constexpr int32_t Refused = 101;
    auto named = [&](const std::string& name) {
        return std::find_if(characters_.begin(), characters_.end(),
                            [&](const Scenario::Character& c) { return c.name == name; });
    };
    switch (request.opcode) {
        case 0x3010: {
            testsupport::MessageWriter list(0x3011);
            list.I32(0).I32(static_cast<int32_t>(characters_.size()));
            for (const auto& c : characters_) list.I32(c.values[0]).I32(c.values[1]).I32(c.values[2]).I32(c.values[3]).Str(c.name);
            return SendFrame(list.End());
        }
        case 0x3020: {
            const std::string name = request.Text(0);
            const bool taken = name.empty() || named(name) != characters_.end();
            if (!taken) characters_.push_back(Scenario::Character{name, {1, static_cast<int32_t>(request.Number(1)),
                                                                         static_cast<int32_t>(request.Number(2)), 0}});
            return SendFrame(testsupport::MessageWriter(0x3021).I32(taken ? Refused : Done).End());
        }
        case 0x3030: {
            // The character-selection panel sends 0x3030 to remove a character.
            auto found = named(request.Text(0));
            const bool removed = found != characters_.end();
            if (removed) characters_.erase(found);
            return SendFrame(testsupport::MessageWriter(0x3031).I32(removed ? Done : Refused).End());
        }
        default:
            return false;
    }
}

void DevServer::After(uint16_t opcode, std::vector<TimedPush>& timed, int64_t nowMs) {
    const auto& scenario = options_.scenario;
    for (size_t i = 0; i < scenario.pushes.size(); ++i) {
        const auto& push = scenario.pushes[i];
        if (push.after != opcode || ++seen_[i] != std::max(push.count, 1)) continue;
        if (push.delayMs <= 0) {
            SendFrame(push.body);
        } else {
            timed.push_back(TimedPush{nowMs + push.delayMs, push.body});
        }
    }
    for (size_t i = 0; i < scenario.cues.size(); ++i) {
        const auto& cue = scenario.cues[i];
        if (cue.after != opcode || ++seen_[scenario.pushes.size() + i] != std::max(cue.count, 1)) continue;
        switch (cue.action) {
            case CueAction::StopHeartbeat: answerHeartbeat_.store(false); break;
            case CueAction::AnswerHeartbeat: answerHeartbeat_.store(true); break;
            case CueAction::Close: CloseConnection(); break;
        }
    }
}

bool DevServer::SendFrame(const Bytes& body) {
    const Bytes frame = framing_.Frame(body);
    std::shared_ptr<base::TcpSocket> peer;
    {
        std::lock_guard lock(peerMutex_);
        peer = peer_;
    }
    if (!peer) return false;
    // Sends from the server thread and from Push must not interleave; a Close wakes a blocked send.
    std::lock_guard lock(sendMutex_);
    return peer->Send(frame.data(), frame.size());
}

bool DevServer::Push(const Bytes& frameBody) { return SendFrame(frameBody); }

void DevServer::CloseConnection() {
    std::shared_ptr<base::TcpSocket> peer;
    {
        std::lock_guard lock(peerMutex_);
        peer = std::move(peer_);
        peer_.reset();
    }
    if (peer) peer->Close();
}

bool DevServer::Connected() const {
    std::lock_guard lock(peerMutex_);
    return peer_ != nullptr;
}

std::vector<DecodedRequest> DevServer::Requests() const {
    std::lock_guard lock(requestsMutex_);
    return requests_;
}

size_t DevServer::CountRequests(uint16_t opcode) const {
    std::lock_guard lock(requestsMutex_);
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                             [&](const DecodedRequest& r) { return r.opcode == opcode; }));
}

bool DevServer::WaitForRequests(uint16_t opcode, size_t count, int64_t timeoutMs) const {
    std::unique_lock lock(requestsMutex_);
    return requestArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(), [&](const DecodedRequest& r) {
                   return r.opcode == opcode;
               })) >= count;
    });
}

}  // namespace devserver
