#pragma once
// A loopback TCP forwarder that can be made to fail: each connection accepted on its own port is joined
// to a new connection to the target, and bytes flow both ways on one thread until a fault is injected:
//   Cut     every joined connection closed in order (FIN both ways), as a server going away does;
//   Reset   every joined connection aborted (RST both ways), as a dropped route does;
//   Stall   nothing forwarded for a while (the bytes wait, the connections stay open);
//   Delay   every chunk held back for a while before it is forwarded, over a period.
// New connections are accepted all the time, also during a stall or a delay. Thread-safe.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class FaultProxy {
public:
    enum class Fault { Cut, Reset, Stall, Delay };
    static const char* Name(Fault fault);

    // Forwards to 127.0.0.1:targetPort; listens on a free loopback port.
    explicit FaultProxy(uint16_t targetPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    uint16_t Port() const { return port_; }
    // Cut and Reset act at once; Stall and Delay last `period` (Delay holds each chunk `latency`).
    void Inject(Fault fault, std::chrono::milliseconds period = std::chrono::milliseconds(0),
                std::chrono::milliseconds latency = std::chrono::milliseconds(0));
    // Connections accepted so far.
    size_t Accepted() const { return accepted_.load(); }

private:
    struct State;
    void Run();

    uint16_t targetPort_ = 0;
    uint16_t port_ = 0;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::atomic<size_t> accepted_{0};
    std::mutex mutex_;  // guards the pending fault below
    int pendingCloses_ = 0;  // 1 cut, 2 reset
    std::chrono::steady_clock::time_point stallUntil_{}, delayUntil_{};
    std::chrono::milliseconds latency_{0};
    std::thread thread_;
};

}  // namespace testsupport
