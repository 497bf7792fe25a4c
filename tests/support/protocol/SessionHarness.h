#pragma once
// Test harness around a session: a loopback game server speaking the server's side of the frame
// format, a byte source fed from memory, and a recorder of raised events.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/GameSession.h"
#include "protocol/Value.h"
#include "tests/support/protocol/ServerFraming.h"

namespace base {
class TcpListener;
class TcpSocket;
}  // namespace base

namespace testsupport {

// Segments pushed in order; Available counts what has been pushed and not yet taken.
class MemorySource : public ByteSource {
public:
    void Push(const Bytes& bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }
    int Available() override { return static_cast<int>(data_.size() - at_); }
    int Receive(uint8_t* buffer, size_t max) override;
    size_t Left() const { return data_.size() - at_; }
    void Rewind() { at_ = 0; }

private:
    Bytes data_;
    size_t at_ = 0;
};

// A one-connection game server on 127.0.0.1.
class LoopbackServer {
public:
    explicit LoopbackServer(ScrambleKeys keys = ScrambleKeys::Defaults());
    ~LoopbackServer();

    uint16_t Port() const { return port_; }
    bool Accept(int64_t timeoutMs = 5000);
    void SendRaw(const Bytes& bytes);
    void SendFrame(const Bytes& body) { SendRaw(framing_.Frame(body)); }
    // The next message the client sent (opcode and fields), or nullopt after the wait.
    std::optional<Bytes> NextMessage(int64_t timeoutMs = 5000);
    // Every message that has arrived by now, without waiting for more.
    std::vector<Bytes> TakeArrived(int64_t settleMs = 50);
    void CloseConnection();
    const ServerFraming& Framing() const { return framing_; }

private:
    bool ReadSome(int64_t timeoutMs);

    ServerFraming framing_;
    std::unique_ptr<base::TcpListener> listener_;
    std::unique_ptr<base::TcpSocket> peer_;
    uint16_t port_ = 0;
};

// Records the payloads of the events it subscribed, from any thread.
class EventRecorder {
public:
    EventRecorder() = default;
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void Watch(std::string_view eventName);
    size_t Count(std::string_view eventName) const;
    std::vector<Value> Payloads(std::string_view eventName) const;
    // The names of the watched events in the order they were raised.
    std::vector<std::string> Order() const;
    // Waits (real time, short) until the event has been raised `count` times.
    bool WaitFor(std::string_view eventName, size_t count = 1, int64_t timeoutMs = 5000) const;

private:
    struct Raised {
        std::string name;
        Value payload;
    };
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Raised> raised_;
    std::vector<std::string> watched_;
};

// Opcode of the first two bytes of a client message.
uint16_t OpcodeOf(const Bytes& message);

}  // namespace testsupport
