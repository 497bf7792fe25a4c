// The benchmarks' demo client from the login button to the map, again and again, while another thread
// keeps a core busy: each login reaches the map.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "bench/support/DemoClient.h"

namespace benchdemo {
// Returns the whole scenario file as text, or an empty string when the file cannot be opened.
std::string BenchWorld() {
    std::ifstream in(DEMO_WORLD_SCENARIO);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace benchdemo

namespace {

TEST(LoginLoop, EveryLoginOfManyReachesTheMapWhileAnotherThreadIsBusy) {
    ASSERT_TRUE(benchdemo::SharedPeer().Ready()) << "the local peer";
    std::atomic<bool> done{false};
    std::thread busy([&] {
        std::vector<int> churn;
        // Relaxed order is enough, as the flag hands over no other data and join does the
        // synchronizing.
        while (!done.load(std::memory_order_relaxed)) {
            // Allocates and fills 16384 ints, then asks for the memory back, so the thread loads
            // the allocator as well as a core.
            churn.assign(1 << 14, 1);
            churn.clear();
            churn.shrink_to_fit();
        }
    });
    int reached = 0;
    constexpr int Logins = 20;
    for (int i = 0; i < Logins; ++i) {
        // The client lives for one round, so each login starts from a new client and ends with its
        // teardown.
        benchdemo::Client client;
        ASSERT_TRUE(client.RunUntil([&] { return client.LoginViewShown(); })) << "login " << i << ": the login view";
        const bool onMap = client.LoginToMap();
        // A failed login is reported with its state but does not stop the loop.
        EXPECT_TRUE(onMap) << "login " << i << " never reached the map: server list "
                           << (client.scene.manager->WindowExists(36) ? "still open" : "closed") << ", role window "
                           << (client.scene.manager->WindowExists(32) ? "open" : "not open") << ", stage " << WorldState::FlowStage
                           << ", session " << (GameGlobals::Session.Get() ? "made" : "none");
        reached += onMap ? 1 : 0;
    }
    // Must come before the join, which would otherwise wait forever.
    done = true;
    busy.join();
    EXPECT_EQ(reached, Logins);
}

}  // namespace
