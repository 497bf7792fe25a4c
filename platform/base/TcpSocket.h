#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class TcpListener;

// An IPv4 TCP connection. Connect and send complete on a pool thread; sends go out in the order they were
// started. Every operation is safe against a concurrent Close, which wakes operations waiting on the socket.
// The destructor closes and waits for completions in flight; completions still queued are dropped.
class TcpSocket {
public:
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // ipv4 must be a numeric dotted address (no name lookup): otherwise std::invalid_argument is thrown here.
    // A socket that cannot be created throws std::system_error. A second connect, or one after Close,
    // completes with false.
    void ConnectAsync(const std::string& ipv4, uint16_t port, std::function<void(bool ok)> done);
    // Sends all bytes; done gets false and the count that went out when the socket fails or is closed.
    void SendAsync(std::vector<uint8_t> bytes, std::function<void(bool ok, size_t sent)> done);

    // True when readable within the time: data, an orderly close or an error. A negative time waits until
    // then. Without an open connection it waits out the time (so a polling loop does not spin) and returns
    // false.
    bool Poll(int64_t microseconds);
    int Available() const;  // bytes readable now without blocking (0 on error)
    int Receive(uint8_t* buffer,
                size_t max);  // waits for data; >0 bytes, 0 orderly close (or max 0), -1 error
    bool Send(const uint8_t* data, size_t size);  // blocking send of everything, on the caller's thread
    bool Connected() const;                       // connected and no send or receive has failed since
    void SetNoDelay(bool on);                     // TCP_NODELAY; on by default
    void Close();                                 // idempotent, thread-safe

    static bool IsNumericIpv4(std::string_view text);

    struct Impl;

private:
    friend class TcpListener;
    explicit TcpSocket(int connectedDescriptor);

    std::shared_ptr<Impl> impl_;
};

// Listens on a local address, for tests and the local peer.
class TcpListener {
public:
    TcpListener();
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds and listens; port 0 picks a free port. Returns the bound port, 0 on failure.
    uint16_t Listen(uint16_t port, const std::string& ipv4 = "127.0.0.1");
    uint16_t Port() const;
    // Waits up to timeoutMs (negative: until Close) for one connection; nullptr on time-out, error or Close.
    std::unique_ptr<TcpSocket> Accept(int64_t timeoutMs = -1);
    void Close();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace base
