/*
 * Checks the thread wrapper's life cycle: start, identity, liveness, join and restart, plus what
 * becomes of an exception thrown by the body. Bodies that must stay alive spin on an atomic flag
 * until the test releases them, which makes the checks on a running thread independent of timing.
 */
#include "platform/base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace {

TEST(Thread, RunsTheBodyAndJoins) {
    base::Thread thread;
    EXPECT_FALSE(thread.Joinable());
    std::atomic<bool> ran{false};
    std::atomic<bool> current{false};
    thread.Start([&] {
        current = thread.IsCurrent();
        ran = true;
    });
    EXPECT_TRUE(thread.Joinable());
    EXPECT_FALSE(thread.IsCurrent());
    thread.Join();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(current);
    EXPECT_FALSE(thread.Alive());
    EXPECT_FALSE(thread.Joinable());
    thread.Join();  // harmless when joined already
}

TEST(Thread, AliveUntilTheBodyReturns) {
    base::Thread thread;
    std::atomic<bool> release{false};
    thread.Start([&] {
        while (!release) base::SleepMs(1);
    });
    EXPECT_TRUE(thread.Alive());
    release = true;
    thread.Join();
    EXPECT_FALSE(thread.Alive());
}

TEST(Thread, StartingARunningThreadThrows) {
    base::Thread thread;
    std::atomic<bool> release{false};
    thread.Start([&] {
        while (!release) base::SleepMs(1);
    });
    // The first body is still held by the flag, so this Start surely meets a running thread.
    EXPECT_THROW(thread.Start([] {}), std::logic_error);
    release = true;
    thread.Join();
    thread.Start([] {});  // a joined thread may start again
    thread.Join();
}

TEST(Thread, AnExceptionFromTheBodyIsLoggedNotFatal) {
    std::vector<std::string> lines;
    base::log::SetSink([&](base::log::Level, std::string_view text) { lines.emplace_back(text); });
    {
        base::Thread thread;
        // An exception that leaves a plain std::thread's function ends the process, so the wrapper
        // has to catch it.
        thread.Start([] { throw std::runtime_error("body failed"); });
        thread.Join();
    }
    // The sink refers to the local vector and must be removed before that goes out of scope.
    base::log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("body failed"), std::string::npos);
}

TEST(Thread, JoinFromTheThreadItselfReturns) {
    base::Thread thread;
    std::atomic<bool> returned{false};
    thread.Start([&] {
        // Waiting for itself would never end, so Join has to notice that it runs on its own
        // thread. The outer Join still waits for the body.
        thread.Join();
        returned = true;
    });
    thread.Join();
    EXPECT_TRUE(returned);
}

}  // namespace
