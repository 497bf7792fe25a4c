/*
 * Relays TCP connections on the loopback interface to a target port and disturbs them on request.
 * One thread runs Run() and alone owns the pairs and their queues; Inject() only records the fault
 * under the mutex and writes to a pipe that wakes the thread's poll. Each round takes over the
 * recorded faults, sends the bytes that are due, polls, accepts new connections and then queues
 * what it reads for the opposite side. The destructor sets stop_, wakes the thread and joins it
 * before closing the descriptors it uses.
 */
#include "tests/support/base/FaultProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <memory>
#include <vector>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

void NonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

int ConnectLoopback(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Switched only after connect, which therefore completes or fails here instead of returning
    // while still in progress.
    NonBlocking(fd);
    return fd;
}

// Bytes read from one side, waiting to go to the other.
struct Chunk {
    std::vector<uint8_t> bytes;
    size_t sent = 0;
    // The earliest time the bytes may go out: the time they were read, plus the latency while a
    // delay is on.
    Clock::time_point due;
};

// One accepted connection and its connection to the target: [0] the client's side, [1] the target's.
struct Pair {
    int fd[2] = {-1, -1};
    std::deque<Chunk> toward[2];  // toward[i]: waiting to be written to fd[i]
    bool readDone[2] = {false, false};

    // Closes both sides. Descriptors are set to -1, so a second call does nothing and Open() turns
    // false.
    void Close(bool reset) {
        for (int& f : fd) {
            if (f < 0) continue;
            if (reset) {
                // Lingering for zero seconds makes close drop unsent data and send a TCP reset
                // instead of an orderly end.
                const linger abort{1, 0};
                ::setsockopt(f, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            }
            ::close(f);
            f = -1;
        }
    }
    bool Open() const { return fd[0] >= 0 && fd[1] >= 0; }
};

}  // namespace

struct FaultProxy::State {
    std::vector<std::unique_ptr<Pair>> pairs;
};

const char* FaultProxy::Name(Fault fault) {
    switch (fault) {
        case Fault::Cut: return "cut";
        case Fault::Reset: return "reset";
        case Fault::Stall: return "stall";
        case Fault::Delay: return "delay";
    }
    return "?";
}

FaultProxy::FaultProxy(uint16_t targetPort) : targetPort_(targetPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left 0, so the system picks a free one, and getsockname tells which.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 64) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port_ = ntohs(address.sin_port);
    NonBlocking(listener_);
    // Both ends are non-blocking: a full pipe cannot hold up Inject(), and the loop that drains it
    // ends when it is empty. If the pipe fails, poll skips the -1 and faults are noticed at the
    // next timeout.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
    // Started last, because Run() uses the listener and the pipe at once.
    thread_ = std::thread([this] { Run(); });
}

FaultProxy::~FaultProxy() {
    stop_ = true;
    if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
    thread_.join();
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0) ::close(fd);
}

// The period counts from now and matters only to Stall and Delay, where a new call replaces the
// earlier end time. The latency is used by Delay alone.
void FaultProxy::Inject(Fault fault, std::chrono::milliseconds period, std::chrono::milliseconds latency) {
    {
        std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        switch (fault) {
            // 1 asks for a plain close and 2 for a reset; taking the larger keeps a cut from
            // weakening a reset that is still waiting.
            case Fault::Cut: pendingCloses_ = std::max(pendingCloses_, 1); break;
            case Fault::Reset: pendingCloses_ = 2; break;
            case Fault::Stall: stallUntil_ = now + period; break;
            case Fault::Delay:
                delayUntil_ = now + period;
                latency_ = latency;
                break;
        }
    }
    if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
}

void FaultProxy::Run() {
    State state;
    std::vector<pollfd> polled;
    std::vector<std::pair<Pair*, int>> owners;  // per polled descriptor after the first two: its pair and side
    uint8_t buffer[64 * 1024];
    while (!stop_) {
        int closes = 0;
        bool stalled = false;
        Clock::time_point delayUntil;
        std::chrono::milliseconds latency{0};
        const auto now = Clock::now();
        {
            // The faults are copied out so that the lock is not held during network calls. Zeroing
            // pendingCloses_ makes each request act once, on the pairs open at that moment.
            std::lock_guard lock(mutex_);
            closes = pendingCloses_;
            pendingCloses_ = 0;
            stalled = now < stallUntil_;
            delayUntil = delayUntil_;
            latency = latency_;
        }
        if (closes != 0) {
            for (auto& pair : state.pairs) pair->Close(closes == 2);
            state.pairs.clear();
        }
        // Forward what is due, unless stalled; a side whose peer has finished and whose bytes are all out
        // is shut for writing, and a pair with both ways done is closed.
        for (auto& pair : state.pairs) {
            for (int side = 0; side < 2 && pair->Open(); ++side) {
                auto& queue = pair->toward[side];
                // Only the front chunk is looked at, which keeps the bytes in order. A chunk read
                // at 0 ms with 200 ms latency is due at 200; one read at 150 ms after the delay
                // ended is due at once, yet waits behind it.
                while (!stalled && !queue.empty() && queue.front().due <= now) {
                    Chunk& chunk = queue.front();
                    const ssize_t n = ::send(pair->fd[side], chunk.bytes.data() + chunk.sent, chunk.bytes.size() - chunk.sent, MSG_NOSIGNAL);
                    if (n < 0) {
                        if (errno != EAGAIN && errno != EWOULDBLOCK) pair->Close(true);
                        break;
                    }
                    chunk.sent += static_cast<size_t>(n);
                    // The socket took only part of the chunk; the rest goes out from chunk.sent in
                    // a later round.
                    if (chunk.sent < chunk.bytes.size()) break;
                    queue.pop_front();
                    if (queue.empty() && pair->readDone[1 - side]) ::shutdown(pair->fd[side], SHUT_WR);
                }
            }
            if (pair->Open() && pair->readDone[0] && pair->readDone[1] && pair->toward[0].empty() && pair->toward[1].empty())
                pair->Close(false);
        }
        // Closed pairs go before owners collects raw pointers, so none of those points to a
        // deleted pair.
        std::erase_if(state.pairs, [](const auto& pair) { return !pair->Open(); });

        polled.assign({{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}});
        owners.clear();
        // A round waits at most 100 ms, or less if a chunk falls due sooner: one due in 30 ms sets
        // the wait to 30. The end of a stall is not counted in, so it is noticed at the latest
        // with this timeout.
        Clock::time_point next = now + std::chrono::milliseconds(100);
        for (auto& pair : state.pairs)
            for (int side = 0; side < 2; ++side) {
                short events = 0;
                // Reading stops while much waits for the other side, so a stall holds bytes back rather
                // than gathering them without end.
                if (!pair->readDone[side] && pair->toward[1 - side].size() < 256) events |= POLLIN;
                if (!stalled && !pair->toward[side].empty()) {
                    if (pair->toward[side].front().due <= now) events |= POLLOUT;
                    else next = std::min(next, pair->toward[side].front().due);
                }
                polled.push_back({pair->fd[side], events, 0});
                owners.emplace_back(pair.get(), side);
            }
        // The cast rounds down, so a chunk due in 0.4 ms would give a wait of 0 and a busy loop;
        // the minimum is 1 ms.
        const int waitMs = static_cast<int>(
            std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
        if (::poll(polled.data(), polled.size(), waitMs) < 0 && errno != EINTR) break;
        if (polled[1].revents & POLLIN)
            while (::read(wake_[0], buffer, sizeof buffer) > 0) {
            }
        if (polled[0].revents & POLLIN) {
            while (true) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0) break;
                // Counted before the target is tried, so connections the target refuses are
                // included.
                ++accepted_;
                const int target = ConnectLoopback(targetPort_);
                if (target < 0) {
                    ::close(fd);
                    continue;
                }
                const int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                auto pair = std::make_unique<Pair>();
                pair->fd[0] = fd;
                pair->fd[1] = target;
                state.pairs.push_back(std::move(pair));
            }
        }
        const auto readAt = Clock::now();
        // Goes by the size of polled, so pairs accepted just above wait for the next round. The
        // pointers in owners stay valid although state.pairs may have grown, as each pair is
        // allocated on its own.
        for (size_t i = 2; i < polled.size(); ++i) {
            auto [pair, side] = owners[i - 2];
            if (!pair->Open() || !(polled[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::recv(pair->fd[side], buffer, sizeof buffer, 0);
            if (n > 0) {
                const auto due = readAt < delayUntil ? readAt + latency : readAt;
                pair->toward[1 - side].push_back({std::vector<uint8_t>(buffer, buffer + n), 0, due});
            } else if (n == 0) {
                pair->readDone[side] = true;
                // With nothing queued the end of the stream is passed on now; otherwise the
                // sending loop does it after the last chunk. The other direction stays open.
                if (pair->toward[1 - side].empty()) ::shutdown(pair->fd[1 - side], SHUT_WR);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                pair->Close(true);
            }
        }
    }
    // Stopping closes the remaining pairs without a forced reset, and chunks still queued are
    // dropped.
    for (auto& pair : state.pairs) pair->Close(false);
}

}  // namespace testsupport
