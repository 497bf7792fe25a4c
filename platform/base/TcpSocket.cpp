#include "platform/base/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/ThreadPool.h"

namespace base {
namespace {

constexpr int64_t kSliceUs = 50'000;  // waits re-check Close at least this often
constexpr int64_t kConnectTimeoutUs = 30'000'000;

// The completion pool. Its flag ends waits in jobs still running when the process exits.
struct IoService {
    std::atomic<bool> stopping{false};
    ThreadPool pool{2, 32};
    ~IoService() { stopping.store(true); }
};

IoService& Io() {
    static IoService service;
    return service;
}

int64_t NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits for events on fd. Returns the poll result's events, 0 on time-out, -1 when closed meanwhile.
int WaitFd(int fd, short events, int64_t timeoutUs, const std::atomic<bool>& closed) {
    const int64_t deadline = timeoutUs >= 0 ? NowUs() + timeoutUs : 0;
    for (;;) {
        if (closed.load(std::memory_order_acquire) || Io().stopping.load(std::memory_order_relaxed))
            return -1;
        int64_t slice = kSliceUs;
        if (timeoutUs >= 0) slice = std::clamp<int64_t>(deadline - NowUs(), 0, kSliceUs);
        pollfd entry{fd, events, 0};
        timespec wait{static_cast<time_t>(slice / 1'000'000), static_cast<long>((slice % 1'000'000) * 1000)};
        const int result = ppoll(&entry, 1, &wait, nullptr);
        if (result > 0) return entry.revents;
        if (result < 0 && errno != EINTR) return POLLERR;
        if (timeoutUs >= 0 && NowUs() >= deadline) return 0;
    }
}

bool ParseIpv4(std::string_view text, in_addr& out) {
    if (text.empty() || text.size() > 15) return false;
    const std::string copy(text);
    return inet_pton(AF_INET, copy.c_str(), &out) == 1;
}

void ApplyNoDelay(int fd, bool on) {
    const int value = on ? 1 : 0;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
}

}  // namespace

struct PendingSend {
    std::vector<uint8_t> bytes;
    std::function<void(bool, size_t)> done;
};

struct TcpSocket::Impl : std::enable_shared_from_this<TcpSocket::Impl> {
    mutable std::mutex mutex;
    std::condition_variable idle;
    int fd = -1;
    int users = 0;  // operations using fd outside the lock; the last one closes it after Close
    std::atomic<bool> closed{false};
    std::atomic<bool> connected{false};
    bool connecting = false;
    bool destroying = false;
    bool noDelay = true;
    int jobs = 0;  // queued or running completion jobs
    bool draining = false;
    std::deque<PendingSend> sends;

    int Acquire() {
        std::lock_guard lock(mutex);
        if (closed.load() || fd < 0) return -1;
        ++users;
        return fd;
    }

    void Release() {
        std::lock_guard lock(mutex);
        if (--users == 0 && closed.load() && fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    void Close() {
        std::lock_guard lock(mutex);
        if (closed.load()) return;
        closed.store(true, std::memory_order_release);
        connected.store(false);
        if (fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);  // wakes waits on the socket
            if (users == 0) {
                ::close(fd);
                fd = -1;
            }
        }
    }

    void FinishJob() {
        std::lock_guard lock(mutex);
        if (--jobs == 0) idle.notify_all();
    }

    // Sends everything; returns whether it all went out and how much did.
    std::pair<bool, size_t> SendAll(const uint8_t* data, size_t size) {
        const int socket = Acquire();
        if (socket < 0) return {false, 0};
        size_t sent = 0;
        bool ok = true;
        while (sent < size) {
            const ssize_t n = ::send(socket, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                const int events = WaitFd(socket, POLLOUT, -1, closed);
                if (events < 0 || (events & (POLLERR | POLLNVAL))) {
                    if (events > 0) connected.store(false);
                    ok = false;
                    break;
                }
            } else {
                connected.store(false);
                ok = false;
                break;
            }
        }
        Release();
        return {ok, sent};
    }

    void Drain();
};

namespace {

thread_local std::vector<const TcpSocket::Impl*> tRunningCompletions;

// Runs one completion of impl unless its socket is being destroyed; exceptions stop here.
template <typename F>
void RunCompletion(TcpSocket::Impl& impl, F&& completion) {
    {
        std::lock_guard lock(impl.mutex);
        if (impl.destroying) return;
    }
    tRunningCompletions.push_back(&impl);
    try {
        completion();
    } catch (const std::exception& e) {
        log::Error(std::string("socket completion threw: ") + e.what());
    } catch (...) {
        log::Error("socket completion threw");
    }
    tRunningCompletions.pop_back();
}

// Queues a completion as a counted job (the destructor waits for it or drops it).
void PostCompletion(const std::shared_ptr<TcpSocket::Impl>& impl, std::function<void()> completion) {
    {
        std::lock_guard lock(impl->mutex);
        ++impl->jobs;
    }
    Io().pool.Post([impl, completion = std::move(completion)] {
        RunCompletion(*impl, completion);
        impl->FinishJob();
    });
}

}  // namespace

void TcpSocket::Impl::Drain() {
    for (;;) {
        PendingSend next;
        {
            std::lock_guard lock(mutex);
            if (sends.empty()) {
                draining = false;
                if (--jobs == 0) idle.notify_all();
                return;
            }
            next = std::move(sends.front());
            sends.pop_front();
        }
        const auto result = SendAll(next.bytes.data(), next.bytes.size());
        RunCompletion(*this, [&] {
            if (next.done) next.done(result.first, result.second);
        });
    }
}

TcpSocket::TcpSocket() : impl_(std::make_shared<Impl>()) {}

TcpSocket::TcpSocket(int connectedDescriptor) : impl_(std::make_shared<Impl>()) {
    impl_->fd = connectedDescriptor;
    const int flags = fcntl(connectedDescriptor, F_GETFL, 0);
    fcntl(connectedDescriptor, F_SETFL, flags | O_NONBLOCK);
    ApplyNoDelay(connectedDescriptor, true);
    impl_->connected.store(true);
}

TcpSocket::~TcpSocket() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->destroying = true;
    }
    impl_->Close();
    const bool inside = std::find(tRunningCompletions.begin(), tRunningCompletions.end(), impl_.get()) !=
                        tRunningCompletions.end();
    if (!inside) {
        std::unique_lock lock(impl_->mutex);
        impl_->idle.wait(lock, [this] { return impl_->jobs == 0; });
    }
}

bool TcpSocket::IsNumericIpv4(std::string_view text) {
    in_addr address{};
    return ParseIpv4(text, address);
}

void TcpSocket::ConnectAsync(const std::string& ipv4, uint16_t port, std::function<void(bool ok)> done) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (!ParseIpv4(ipv4, address.sin_addr)) throw std::invalid_argument("not a numeric IPv4 address");

    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) throw std::system_error(errno, std::system_category(), "socket");

    auto impl = impl_;
    {
        std::lock_guard lock(impl->mutex);
        if (impl->closed.load() || impl->fd >= 0 || impl->connecting) {
            ::close(socket);
            PostCompletion(impl, [done] {
                if (done) done(false);
            });
            return;
        }
        impl->fd = socket;
        impl->connecting = true;
        ++impl->jobs;
    }

    int connectError = 0;
    if (const int fd = impl->Acquire(); fd >= 0) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            connectError = errno;
        impl->Release();
    } else {
        connectError = ECONNABORTED;
    }

    Io().pool.Post([impl, connectError, done = std::move(done)] {
        bool ok = false;
        if (const int fd = impl->Acquire(); fd >= 0) {
            if (connectError == 0) {
                ok = true;
            } else if (connectError == EINPROGRESS) {
                const int events = WaitFd(fd, POLLOUT, kConnectTimeoutUs, impl->closed);
                if (events > 0) {
                    int error = 0;
                    socklen_t length = sizeof error;
                    ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
                }
            }
            if (ok) {
                bool noDelay;
                {
                    std::lock_guard lock(impl->mutex);
                    noDelay = impl->noDelay;
                }
                ApplyNoDelay(fd, noDelay);
            }
            impl->Release();
        }
        {
            std::lock_guard lock(impl->mutex);
            impl->connecting = false;
            ok = ok && !impl->closed.load();
            impl->connected.store(ok);
        }
        RunCompletion(*impl, [&] {
            if (done) done(ok);
        });
        impl->FinishJob();
    });
}

void TcpSocket::SendAsync(std::vector<uint8_t> bytes, std::function<void(bool ok, size_t sent)> done) {
    auto impl = impl_;
    {
        std::lock_guard lock(impl->mutex);
        if (!impl->closed.load() && impl->connected.load()) {
            impl->sends.push_back(PendingSend{std::move(bytes), std::move(done)});
            if (impl->draining) return;
            impl->draining = true;
            ++impl->jobs;
            Io().pool.Post([impl] { impl->Drain(); });
            return;
        }
    }
    PostCompletion(impl, [done = std::move(done)] {
        if (done) done(false, 0);
    });
}

bool TcpSocket::Poll(int64_t microseconds) {
    const int fd = impl_->Acquire();
    if (fd < 0) {
        if (microseconds > 0 && !impl_->closed.load())
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        return false;
    }
    const int events = WaitFd(fd, POLLIN | POLLRDHUP, microseconds, impl_->closed);
    impl_->Release();
    return events > 0;
}

int TcpSocket::Available() const {
    const int fd = impl_->Acquire();
    if (fd < 0) return 0;
    int count = 0;
    if (ioctl(fd, FIONREAD, &count) != 0) count = 0;
    impl_->Release();
    return count;
}

int TcpSocket::Receive(uint8_t* buffer, size_t max) {
    if (max == 0) return 0;
    const int fd = impl_->Acquire();
    if (fd < 0) return -1;
    const size_t want = std::min<size_t>(max, INT_MAX);
    int result;
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, want, MSG_DONTWAIT);
        if (impl_->closed.load()) {
            result = -1;  // our own Close shuts the socket down, which is not the peer's orderly close
            break;
        }
        if (n >= 0) {
            result = static_cast<int>(n);
            break;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            const int events = WaitFd(fd, POLLIN | POLLRDHUP, -1, impl_->closed);
            if (events < 0) {
                result = -1;
                break;
            }
            continue;
        }
        impl_->connected.store(false);
        result = -1;
        break;
    }
    impl_->Release();
    return result;
}

bool TcpSocket::Send(const uint8_t* data, size_t size) {
    return impl_->SendAll(data, size).first;
}

bool TcpSocket::Connected() const {
    return impl_->connected.load();
}

void TcpSocket::SetNoDelay(bool on) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->noDelay = on;
    }
    if (const int fd = impl_->Acquire(); fd >= 0) {
        ApplyNoDelay(fd, on);
        impl_->Release();
    }
}

void TcpSocket::Close() {
    impl_->Close();
}

// ---- TcpListener ----

struct TcpListener::State {
    std::mutex mutex;
    int fd = -1;
    int users = 0;
    uint16_t port = 0;
    std::atomic<bool> closed{false};
};

TcpListener::TcpListener() : state_(std::make_shared<State>()) {}

TcpListener::~TcpListener() {
    Close();
}

uint16_t TcpListener::Listen(uint16_t port, const std::string& ipv4) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (!ParseIpv4(ipv4, address.sin_addr)) return 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int reuse = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return 0;
    }
    std::lock_guard lock(state_->mutex);
    if (state_->closed.load() || state_->fd >= 0) {
        ::close(fd);
        return 0;
    }
    state_->fd = fd;
    state_->port = ntohs(address.sin_port);
    return state_->port;
}

uint16_t TcpListener::Port() const {
    std::lock_guard lock(state_->mutex);
    return state_->port;
}

std::unique_ptr<TcpSocket> TcpListener::Accept(int64_t timeoutMs) {
    int fd;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->closed.load() || state_->fd < 0) return nullptr;
        fd = state_->fd;
        ++state_->users;
    }
    int accepted = -1;
    const int64_t timeoutUs = timeoutMs < 0 ? -1 : timeoutMs * 1000;
    const int64_t deadline = NowUs() + timeoutUs;
    for (;;) {
        accepted = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
        const int64_t left = timeoutUs < 0 ? -1 : std::max<int64_t>(0, deadline - NowUs());
        if (left == 0) break;
        if (WaitFd(fd, POLLIN, left, state_->closed) <= 0) break;
    }
    {
        std::lock_guard lock(state_->mutex);
        if (--state_->users == 0 && state_->closed.load() && state_->fd >= 0) {
            ::close(state_->fd);
            state_->fd = -1;
        }
    }
    if (accepted < 0) return nullptr;
    return std::unique_ptr<TcpSocket>(new TcpSocket(accepted));
}

void TcpListener::Close() {
    std::lock_guard lock(state_->mutex);
    if (state_->closed.load()) return;
    state_->closed.store(true);
    if (state_->fd >= 0) {
        ::shutdown(state_->fd, SHUT_RDWR);
        if (state_->users == 0) {
            ::close(state_->fd);
            state_->fd = -1;
        }
    }
}

}  // namespace base
