/*
 * Checks the services around the frame loop: work handed over from other threads, input state,
 * render hooks, random numbers, and application and screen settings. Most tests queue something,
 * call Step() to run one frame, and then read what that frame made visible. The order matters,
 * since posted work, simulated input and deferred destruction take effect during a Step() and not
 * at the call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using PlatformTest = EngineTest;

TEST_F(PlatformTest, OtherThreadsHandWorkToTheFrameLoop) {
    // Fetched on the test's own thread and copied into each worker, which then posts to this same
    // queue.
    auto queue = MainThreadQueue::Current();
    ASSERT_TRUE(queue);
    std::atomic<int> ran{0};
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> wrongThread{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, queue] {
            for (int i = 0; i < 100; ++i)
                queue->Post([&] {
                    if (std::this_thread::get_id() != mainThread) wrongThread = true;
                    ++ran;
                });
        });
    }
    for (auto& t : threads) t.join();
    // All 400 posts are done once the threads are joined, so zero shows that Post() only stores
    // work.
    EXPECT_EQ(ran, 0);
    queue->Post([] { throw std::runtime_error("bad work"); });  // logged, removed, the rest still run
    queue->Post([&] { ++ran; });
    Step();
    // 4 threads times 100 posts, plus the one queued behind the throwing item, give 401. The
    // throwing item adds nothing.
    EXPECT_EQ(ran, 401);
    EXPECT_FALSE(wrongThread);
    EXPECT_EQ(queue->pendingCount(), 0u);
    EXPECT_TRUE(log.Contains("bad work", Debug::Level::Error));
}

TEST_F(PlatformTest, NativeSendMessageReachesTheNamedObject) {
    struct Bridge : MonoBehaviour {
        // The first argument of PostSendMessage is the object's name and the second is matched
        // against this table.
        static void DescribeMessages(MessageTable& table) { table.Add("TryLogin", &Bridge::TryLogin); }
        void TryLogin(const std::string& text) { received = text; }
        std::string received;
    };
    auto bridge = GameObject::Create("Bridge")->AddComponent<Bridge>();
    // Joining first means the message is already posted, so the empty string checked next shows
    // that delivery waits for the frame.
    std::thread([] { MainThreadQueue::Current()->PostSendMessage("Bridge", "TryLogin", "1_token_member"); }).join();
    EXPECT_EQ(bridge->received, "");
    Step();
    EXPECT_EQ(bridge->received, "1_token_member");
}

TEST_F(PlatformTest, MouseIsThePrimaryTouchAndEdgesLastOneFrame) {
    engine.input().MoveMouse({100, 50});
    engine.input().PressMouse(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 50, 0}));
    engine.input().MoveMouse({110, 50});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: 110 - 100 = 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The touch is still listed in the frame of its release, so code can see the Ended phase; it
    // is gone one frame later.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // a click inside one frame: down and held this frame, up the next
    engine.input().PressMouse(0);
    // Both edges arrive before a single Step(). The release is held back one frame, because
    // otherwise code that polls once per frame could miss the click.
    engine.input().ReleaseMouse(0);
    engine.input().TypeText("ab");
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::inputString(), "ab");
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Typed text lasts for one frame, like the button edges.
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(PlatformTest, InputSourceFillsEachFrame) {
    int frames = 0;
    engine.SetInputSource([&frames](InputState& input) {
        // The source runs once per frame and presses the key in the second one. That press is
        // already visible after the same Step().
        if (++frames == 2) input.PressKey(KeyCode::Return);
    });
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Step();
    // The plain number 13 must name the same key as KeyCode::Return.
    EXPECT_TRUE(Input::GetKeyDown(13));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));  // held until released
}

TEST_F(PlatformTest, RenderHookRunsBetweenLateUpdateAndTheEndOfTheFrame) {
    struct Order : MonoBehaviour {
        // Must be set before the first Step(), since LateUpdate writes through it without a null
        // check.
        std::string* trace = nullptr;
        void LateUpdate() override { *trace += "late "; }
        void OnDestroy() override { *trace += "destroyed "; }
    };
    std::string trace;
    auto o = GameObject::Create("O")->AddComponent<Order>();
    o->trace = &trace;
    int id = engine.AddRenderHook([&trace] { trace += "render "; });
    Step();
    // Destroy waits for the end of the frame, so the component still gets one LateUpdate and the
    // hook still renders before "destroyed" is added.
    Object::Destroy(o);
    Step();
    EXPECT_EQ(trace, "late render late render destroyed ");
    engine.RemoveRenderHook(id);
    Step();
    // With the component destroyed and the hook removed, a further frame adds nothing.
    EXPECT_EQ(trace, "late render late render destroyed ");
}

TEST_F(PlatformTest, RandomRangesAndSeeds) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // The argument types pick the overload: the integer range leaves out its upper bound,
        // while the float range may return it.
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // With 1000 draws over four values, missing one of them is practically impossible.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    // Setting the same seed again restarts the sequence, so the first draw must repeat.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST_F(PlatformTest, ApplicationAndScreenSettings) {
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::streamingAssetsPath(), Application::dataPath() + "/StreamingAssets");
    EXPECT_FALSE(Application::quitRequested());
    // Quit() only records the request; the code after it keeps running.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Screen::SetResolution(800, 480);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 480);
    // A size that is not positive is ignored and the previous width stays.
    Screen::SetResolution(0, -1);
    EXPECT_EQ(Screen::width(), 800);
}

}  // namespace
}  // namespace engine::testing
