/*
 * Gives a test both ends it needs around a session: a socket peer that sends and collects
 * messages, and a log of raised events. Incoming bytes go from the socket through ReadSome into
 * framing_, and NextMessage and TakeArrived take whole messages out of it. Accept has to succeed
 * before anything can be sent or read. Event handlers append to raised_ under mutex_, which the
 * query methods also lock.
 */
#include "tests/support/protocol/SessionHarness.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "platform/base/TcpSocket.h"
#include "protocol/MessageCallbackTable.h"

namespace testsupport {

int MemorySource::Receive(uint8_t* buffer, size_t max) {
    // at_ stays at or below the size, so the subtraction cannot wrap. With 10 bytes pushed and max
    // 4, calls return 4, 4, 2, then 0; the bytes stay stored for Rewind.
    size_t n = std::min(max, data_.size() - at_);
    if (n == 0) return 0;
    std::memcpy(buffer, data_.data() + at_, n);
    at_ += n;
    return static_cast<int>(n);
}

LoopbackServer::LoopbackServer(ScrambleKeys keys) : framing_(keys), listener_(std::make_unique<base::TcpListener>()) {
    port_ = listener_->Listen(0);
    if (port_ == 0) throw std::runtime_error("loopback listen failed");
}

LoopbackServer::~LoopbackServer() {
    CloseConnection();
    listener_->Close();
}

bool LoopbackServer::Accept(int64_t timeoutMs) {
    peer_ = listener_->Accept(timeoutMs);
    return peer_ != nullptr;
}

void LoopbackServer::SendRaw(const Bytes& bytes) {
    if (!peer_ || !peer_->Send(bytes.data(), bytes.size())) throw std::runtime_error("loopback send failed");
}

bool LoopbackServer::ReadSome(int64_t timeoutMs) {
    // Milliseconds are scaled by 1000 for Poll, so 50 becomes 50000.
    if (!peer_ || !peer_->Poll(timeoutMs * 1000)) return false;
    int available = peer_->Available();
    if (available <= 0) return false;
    Bytes chunk(static_cast<size_t>(available));
    int n = peer_->Receive(chunk.data(), chunk.size());
    if (n <= 0) return false;
    framing_.Feed(chunk.data(), static_cast<size_t>(n));
    return true;
}

std::optional<Bytes> LoopbackServer::NextMessage(int64_t timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto message = framing_.NextMessage()) return message;
        // Truncated to whole milliseconds: with 0.9 ms left the wait ends. A zero timeout still
        // returns a message that is already buffered.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        ReadSome(left.count());
    }
}

std::vector<Bytes> LoopbackServer::TakeArrived(int64_t settleMs) {
    // Each successful read starts a new settleMs wait, so reading ends at the first gap of that
    // length.
    while (ReadSome(settleMs)) {
    }
    std::vector<Bytes> out;
    while (auto message = framing_.NextMessage()) out.push_back(std::move(*message));
    return out;
}

void LoopbackServer::CloseConnection() {
    // framing_ is kept, so messages already fed to it can still be taken after the close.
    if (peer_) peer_->Close();
    peer_.reset();
}

EventRecorder::~EventRecorder() {
    // Handlers capture this, so they are removed while the mutex and the list still exist.
    for (const auto& name : watched_) {
        if (auto* event = MessageCallbackTable::Find(name)) event->Remove(this);
    }
}

void EventRecorder::Watch(std::string_view eventName) {
    auto* event = MessageCallbackTable::Find(eventName);
    if (!event) throw std::invalid_argument("no such event");
    // The handler outlives this call, so it needs its own copy of the name, not the view.
    std::string name(eventName);
    watched_.push_back(name);
    event->Add(this, [this, name](const Value& payload) {
        std::lock_guard lock(mutex_);
        raised_.push_back(Raised{name, payload});
        changed_.notify_all();
    });
}

size_t EventRecorder::Count(std::string_view eventName) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(raised_.begin(), raised_.end(), [&](const Raised& r) { return r.name == eventName; }));
}

std::vector<std::string> EventRecorder::Order() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& r : raised_) out.push_back(r.name);
    return out;
}

std::vector<Value> EventRecorder::Payloads(std::string_view eventName) const {
    std::lock_guard lock(mutex_);
    std::vector<Value> out;
    for (const auto& r : raised_) {
        if (r.name == eventName) out.push_back(r.payload);
    }
    return out;
}

bool EventRecorder::WaitFor(std::string_view eventName, size_t count, int64_t timeoutMs) const {
    std::unique_lock lock(mutex_);
    // Events raised before the call count too. The count is done inline because Count would lock
    // the mutex already held here.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<size_t>(std::count_if(raised_.begin(), raised_.end(),
                                                 [&](const Raised& r) { return r.name == eventName; })) >= count;
    });
}

uint16_t OpcodeOf(const Bytes& message) {
    // Low byte first: bytes 17 3F (hex) give 0x3F17. A message under two bytes gives 0.
    return message.size() < 2 ? 0 : static_cast<uint16_t>(message[0] | message[1] << 8);
}

}  // namespace testsupport
