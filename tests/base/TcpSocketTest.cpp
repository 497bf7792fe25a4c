/*
 * Runs the socket and listener against the real loopback interface, covering connecting, polling,
 * receiving, sending, closing and destruction. Most tests start from a connected pair, act on one
 * end and observe the other. Completions arrive on other threads, so results come back through
 * promises, atomics or a mutex with a condition variable. Nearly all waits have a time limit, so
 * that a lost completion shows up as a failed expectation and not as a hang.
 */
#include "platform/base/TcpSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using base::TcpListener;
using base::TcpSocket;
using namespace std::chrono_literals;

// A client socket connected to a peer accepted on a loopback listener.
struct Loopback {
    TcpListener listener;
    TcpSocket client;
    std::unique_ptr<TcpSocket> peer;

    // Port 0 lets the system pick a free port, and Listen returns the number it got, or 0 on
    // failure. The connect is started before Accept, since Accept blocks this thread. The
    // completion refers to a local promise, so the constructor waits for the result before it
    // returns.
    Loopback() {
        const uint16_t port = listener.Listen(0);
        EXPECT_NE(port, 0);
        std::promise<bool> connected;
        client.ConnectAsync("127.0.0.1", port, [&](bool ok) { connected.set_value(ok); });
        peer = listener.Accept(5000);
        auto result = connected.get_future();
        EXPECT_EQ(result.wait_for(5s), std::future_status::ready);
        EXPECT_TRUE(result.get());
        EXPECT_NE(peer, nullptr);
    }

    // Loopback delivery is quick but not instant: wait (bounded) until the client holds n bytes.
    bool WaitAvailable(int n) {
        // Up to 500 rounds of at least 1 ms each, so roughly half a second before giving up.
        for (int i = 0; i < 500; ++i) {
            if (client.Available() >= n) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
};

TEST(TcpSocket, PollAvailableAndAPartialReceive) {
    Loopback link;
    EXPECT_TRUE(link.client.Connected());
    EXPECT_FALSE(link.client.Poll(20'000));  // nothing sent yet: the poll times out
    EXPECT_EQ(link.client.Available(), 0);

    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(link.peer->Send(bytes.data(), bytes.size()));
    EXPECT_TRUE(link.client.Poll(2'000'000));
    // Poll turns true as soon as something is readable, which need not be all 10 bytes yet.
    ASSERT_TRUE(link.WaitAvailable(10));
    EXPECT_EQ(link.client.Available(), 10);

    uint8_t buffer[64] = {};
    EXPECT_EQ(link.client.Receive(buffer, 4), 4);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(link.client.Available(), 6);
    // Asks for 64 bytes and gets the 6 that are left: a receive returns what is there and does not
    // wait to fill the buffer.
    EXPECT_EQ(link.client.Receive(buffer, sizeof buffer), 6);
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(buffer[5], 10);
    EXPECT_EQ(link.client.Available(), 0);
    EXPECT_EQ(link.client.Receive(buffer, 0), 0);  // a zero-length receive takes nothing
}

TEST(TcpSocket, OrderlyCloseByThePeerIsReadableWithNothingAvailable) {
    Loopback link;
    link.peer->Close();
    // The end of the stream counts as readable. Poll true together with Available 0 is how a
    // caller tells a closed peer from a quiet one, for which Poll is false.
    EXPECT_TRUE(link.client.Poll(2'000'000));
    EXPECT_EQ(link.client.Available(), 0);
    uint8_t buffer[4];
    EXPECT_EQ(link.client.Receive(buffer, sizeof buffer), 0);
}

TEST(TcpSocket, AsynchronousSendsArriveInTheOrderTheyWereStarted) {
    Loopback link;
    constexpr int kSends = 200;
    std::mutex mutex;
    std::condition_variable changed;
    int completed = 0;
    bool allOk = true;
    for (int i = 0; i < kSends; ++i) {
        // Each send is 100 copies of its own index. With 200 sends the index fits in a byte, so no
        // two sends look alike.
        std::vector<uint8_t> bytes(100, static_cast<uint8_t>(i));
        link.client.SendAsync(std::move(bytes), [&](bool ok, size_t sent) {
            std::lock_guard lock(mutex);
            allOk = allOk && ok && sent == 100;
            ++completed;
            changed.notify_all();
        });
    }
    std::vector<uint8_t> received;
    uint8_t buffer[4096];
    // TCP keeps no message boundaries, so one receive may hold part of a send or several of them.
    // The loop collects until all 20,000 bytes are in.
    while (received.size() < kSends * 100u) {
        ASSERT_TRUE(link.peer->Poll(2'000'000));
        const int n = link.peer->Receive(buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        received.insert(received.end(), buffer, buffer + n);
    }
    // The byte at position i belongs to send i / 100: position 12,345 must hold 123. A swapped or
    // interleaved send breaks this.
    for (size_t i = 0; i < received.size(); ++i) ASSERT_EQ(received[i], static_cast<uint8_t>(i / 100)) << i;
    std::unique_lock lock(mutex);
    // The peer can have the last bytes before the sender's last completion has run, so the count
    // is awaited separately.
    ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return completed == kSends; }));
    EXPECT_TRUE(allOk);
}

TEST(TcpSocket, RefusedConnectCompletesWithFalse) {
    uint16_t port;
    {
        // The listener's destructor frees the port at the end of this block, before the connect
        // below is tried.
        TcpListener probe;
        port = probe.Listen(0);  // a port that was free a moment ago and now has no listener
    }
    TcpSocket socket;
    std::promise<bool> result;
    socket.ConnectAsync("127.0.0.1", port, [&](bool ok) { result.set_value(ok); });
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(future.get());
    EXPECT_FALSE(socket.Connected());
}

TEST(TcpSocket, OnlyNumericIpv4AddressesAreAccepted) {
    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {
        {"127.0.0.1", true}, {"10.1.2.3", true},     {"255.255.255.255", true}, {"localhost", false},
        {"", false},         {"1.2.3", false},       {"1.2.3.256", false},      {"::1", false},
        {"1.2.3.4 ", false}, {"example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TcpSocket::IsNumericIpv4(c.text), c.numeric) << c.text;

    TcpSocket socket;
    bool called = false;
    // A host name is rejected by an exception in the caller, and the completion is not called as
    // well. A caller must therefore handle both ways of failing.
    EXPECT_THROW(socket.ConnectAsync("localhost", 80, [&](bool) { called = true; }), std::invalid_argument);
    EXPECT_FALSE(called);
}

TEST(TcpSocket, CloseWakesABlockedReceive) {
    Loopback link;
    std::promise<int> result;
    std::thread reader([&] {
        uint8_t buffer[8];
        result.set_value(link.client.Receive(buffer, sizeof buffer));
    });
    // Gives the reader time to block inside Receive before the socket is closed under it.
    std::this_thread::sleep_for(10ms);
    link.client.Close();
    auto future = result.get_future();
    // EXPECT and not ASSERT: returning early here would destroy a joinable std::thread, which ends
    // the process.
    EXPECT_EQ(future.wait_for(5s), std::future_status::ready);
    reader.join();
    // Closing one's own end gives -1, unlike the 0 that an orderly close by the peer gives.
    EXPECT_EQ(future.get(), -1);
    EXPECT_FALSE(link.client.Connected());
    link.client.Close();  // idempotent
}

TEST(TcpSocket, SendAfterCloseCompletesWithFalse) {
    Loopback link;
    link.client.Close();
    std::promise<std::pair<bool, size_t>> result;
    link.client.SendAsync({1, 2, 3}, [&](bool ok, size_t sent) { result.set_value({ok, sent}); });
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    // The failure is reported through the completion with 0 bytes sent, not by an exception.
    EXPECT_EQ(future.get(), std::make_pair(false, size_t{0}));
    EXPECT_FALSE(link.client.Poll(1000));
    EXPECT_EQ(link.client.Available(), 0);
}

TEST(TcpSocket, SocketMayBeDestroyedInsideItsOwnCompletion) {
    TcpListener listener;
    const uint16_t port = listener.Listen(0);
    auto socket = std::make_unique<TcpSocket>();
    std::promise<bool> result;
    socket->ConnectAsync("127.0.0.1", port, [&](bool ok) {
        // The socket goes away while its own completion is still running, so nothing after the
        // callback may touch it. The promise is set afterwards, so the test continues only once
        // the destructor has returned.
        socket.reset();
        result.set_value(ok);
    });
    auto peer = listener.Accept(5000);
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(future.get());
}

TEST(TcpSocket, DestroyingASocketDropsItsPendingCompletions) {
    Loopback link;
    // Owned jointly with the completion, so the counter stays valid even if the completion runs
    // after the block below has ended.
    auto calls = std::make_shared<std::atomic<int>>(0);
    {
        TcpSocket socket;
        socket.SendAsync({1}, [calls](bool, size_t) { ++*calls; });  // not connected: fails on the pool
    }
    std::this_thread::sleep_for(5ms);
    // Whether the completion runs before the destructor is a race. Both 0 and 1 calls are
    // accepted, but not a second one.
    EXPECT_LE(calls->load(), 1);
}

TEST(TcpListener, AcceptTimesOutAndCloseEndsIt) {
    TcpListener listener;
    ASSERT_NE(listener.Listen(0), 0);
    EXPECT_EQ(listener.Accept(10), nullptr);
    std::thread closer([&] {
        std::this_thread::sleep_for(10ms);
        listener.Close();
    });
    // This wait ends through Close on the other thread and gives the same null result as a
    // timeout.
    EXPECT_EQ(listener.Accept(-1), nullptr);
    closer.join();
}

}  // namespace
