/*
 * Steps the engine by hand and checks when coroutines start, resume, fail and stop. Runner is the
 * main probe: its coroutines and its Update and LateUpdate append the frame number and a word to
 * one trace, so the order within a frame can be compared as text. Tests start coroutines from a
 * Coroutine object or by a registered name, run some frames, then look at the trace, the handles
 * and the running count. The last classes stop or destroy themselves, or each other, in the middle
 * of a resumption.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// Records where coroutines are in the frame: the frame number and a word.
class Runner : public MonoBehaviour {
public:
    // StartCoroutine, Invoke and SendMessage find these three methods by name. The other
    // coroutines are not in the table, so the tests start them from the object they return.
    static void DescribeMessages(MessageTable& table) {
        table.Add("Ticker", &Runner::Ticker);
        table.Add("Named", &Runner::Named);
        table.Add("Ping", &Runner::Ping);
    }

    std::string trace;
    // Each entry ends in a space, so the full traces expected below end in one too.
    void Mark(const std::string& what) { trace += std::to_string(Time::frameCount()) + ":" + what + " "; }

    void Ping() { Mark("ping"); }
    // Never ends by itself, so a ticker that is no longer running was stopped or lost its owner.
    Coroutine Ticker() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    // Waits after the last mark as well, so it ends one frame later than that mark: with count 2,
    // started in frame 1, it marks in frames 1 and 2 and ends in frame 3.
    Coroutine Named(int count) {
        for (int i = 0; i < count; ++i) {
            Mark("named" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    // Passes through both resume points, after Update and after the frame. r->Frames() creates
    // this coroutine, while a bare Frames(3) in a test steps the engine.
    Coroutine Frames() {
        Mark("a");
        co_await NextFrame{};
        Mark("b");
        co_await WaitForEndOfFrame{};
        Mark("c");
        co_await NextFrame{};
        Mark("d");
    }
    Coroutine Seconds(float s) {
        co_await WaitForSeconds{s};
        Mark("waited");
    }
    Coroutine RealSeconds(float s) {
        co_await WaitForSecondsRealtime{s};
        Mark("real");
    }
    Coroutine Inner(int n) {
        Mark("inner" + std::to_string(n));
        co_await NextFrame{};
        Mark("inner-done" + std::to_string(n));
    }
    // Awaiting a Coroutine object runs it as part of this one. When Inner(1) ends, Inner(2) starts
    // in the same frame.
    Coroutine Outer() {
        Mark("outer");
        co_await Inner(1);
        co_await Inner(2);
        Mark("outer-done");
    }
    // The wait comes first, so the exception is thrown when the scheduler resumes the coroutine
    // and not inside StartCoroutine.
    Coroutine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("step failed");
    }
    Coroutine CatchesInner() {
        try {
            co_await Failing();
        } catch (const std::exception& e) {
            Mark(std::string("caught ") + e.what());
        }
    }
    // Takes the handle of a coroutine that is already running on its own and waits until it is
    // over, without running it.
    Coroutine WaitsFor(CoroutineHandle other) {
        co_await other;
        Mark("other ended");
    }

protected:
    void Update() override { Mark("update"); }
    void LateUpdate() override { Mark("late"); }
};

// The extension point: any object with keepWaiting() can be awaited.
struct FakeRequest {
    bool done = false;
    bool keepWaiting() const { return !done; }
};

class CoroutineTest : public EngineTest {
protected:
    Ref<Runner> MakeRunner(const char* name = "R") { return GameObject::Create(name)->AddComponent<Runner>(); }
};

TEST_F(CoroutineTest, RunsAtOnceThenResumesAfterUpdateAndAfterTheFrame) {
    auto r = MakeRunner();
    Step();  // frame 1: Start
    r->trace.clear();
    r->StartCoroutine(r->Frames());
    EXPECT_EQ(r->trace, "1:a ");
    Frames(3);
    // b falls between Update and LateUpdate of frame 2, c after LateUpdate. The NextFrame awaited
    // at the end of frame 2 resumes in frame 3 at the usual place, after Update.
    EXPECT_EQ(r->trace, "1:a 2:update 2:b 2:late 2:c 3:update 3:d 3:late 4:update 4:late ");
}

TEST_F(CoroutineTest, StartedInUpdateWaitsForTheNextFrame) {
    auto r = MakeRunner();
    struct Starter : MonoBehaviour {
        Ref<Runner> runner;
        bool done = false;
        // The flag makes this happen once, in frame 1. The ticker then waits during the same
        // frame's Update stage, and the trace must hold a single 1:tick: the resumption that
        // follows Update in frame 1 has to pass it over.
        void Update() override {
            if (!done) runner->StartCoroutine(runner->Ticker());
            done = true;
        }
    };
    auto s = GameObject::Create("S")->AddComponent<Starter>();
    s->runner = r;
    Step();
    Step();
    EXPECT_EQ(r->trace, "1:update 1:tick 1:late 2:update 2:tick 2:late ");
}

TEST_F(CoroutineTest, WaitForSecondsUsesScaledTime) {
    auto r = MakeRunner();
    r->StartCoroutine(r->Seconds(1.0f));
    r->StartCoroutine(r->RealSeconds(1.0f));
    // At scale 0 the two seconds below add nothing to scaled time, so the realtime wait ends and
    // the scaled one does not.
    Time::SetTimeScale(0.0f);
    engine.Run(2.0, 0.1);
    EXPECT_EQ(r->trace.find("waited"), std::string::npos);
    EXPECT_NE(r->trace.find("real"), std::string::npos);
    Time::SetTimeScale(0.5f);
    // At half scale, 1.9 s count as 0.95, still short of 1. The next 0.2 s bring the total to 1.05
    // and end the wait.
    engine.Run(1.9, 0.1);
    EXPECT_EQ(r->trace.find("waited"), std::string::npos);
    engine.Run(0.2, 0.1);
    EXPECT_NE(r->trace.find("waited"), std::string::npos);
}

TEST_F(CoroutineTest, AwaitingAnotherCoroutineRunsItToItsEnd) {
    auto r = MakeRunner();
    Step();
    r->trace.clear();
    r->StartCoroutine(r->Outer());
    Frames(3);
    EXPECT_EQ(r->trace,
              "1:outer 1:inner1 2:update 2:inner-done1 2:inner2 2:late 3:update 3:inner-done2 3:outer-done 3:late "
              "4:update 4:late ");
    EXPECT_EQ(r->runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, AwaitingAStartedCoroutineResumesWhenItEndsOrStops) {
    auto r = MakeRunner();
    Step();
    r->trace.clear();
    // Named(2) ends in frame 3, and the waiter resumes in that same frame.
    auto named = r->StartCoroutine("Named", 2);
    r->StartCoroutine(r->WaitsFor(named));
    Frames(2);
    EXPECT_FALSE(named.running());
    EXPECT_NE(r->trace.find("3:other ended"), std::string::npos) << r->trace;

    r->trace.clear();
    auto ticker = r->StartCoroutine("Ticker");
    r->StartCoroutine(r->WaitsFor(ticker));
    Step();
    r->StopCoroutine("Ticker");
    // No frame is stepped after the stop, so the waiter has to resume within StopCoroutine itself.
    EXPECT_NE(r->trace.find("other ended"), std::string::npos) << r->trace;
}

TEST_F(CoroutineTest, FailureEndsOnlyThatCoroutineAndReachesAnAwaitingParent) {
    auto r = MakeRunner();
    r->StartCoroutine(r->Failing());
    r->StartCoroutine(r->CatchesInner());
    auto ticker = r->StartCoroutine("Ticker");
    Frames(2);
    // The failure that nobody awaits is logged as an error. The awaited one reaches the parent's
    // catch, and the ticker is the one coroutine left running.
    EXPECT_TRUE(log.Contains("step failed", Debug::Level::Error));
    EXPECT_NE(r->trace.find("caught step failed"), std::string::npos);
    EXPECT_TRUE(ticker.running());
    EXPECT_EQ(r->runningCoroutineCount(), 1u);
}

TEST_F(CoroutineTest, StoppedByNameByHandleAndAll) {
    auto r = MakeRunner();
    auto a = r->StartCoroutine("Ticker");
    auto b = r->StartCoroutine(r->Ticker());  // not started by name: StopCoroutine(name) leaves it
    // The high count keeps this one from ending by itself before StopAllCoroutines.
    auto c = r->StartCoroutine("Named", 100);
    r->StopCoroutine("Ticker");
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    r->StopCoroutine(b);
    EXPECT_FALSE(b.running());
    r->StopAllCoroutines();
    EXPECT_FALSE(c.running());
    Frames(2);
    EXPECT_EQ(r->runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, CancelledOnDestroyAndDeactivateKeptOnDisable) {
    struct Case {
        const char* name;
        void (*act)(Ref<Runner>&);
        bool keepsRunning;
    };
    const Case cases[] = {
        {"disabled", [](Ref<Runner>& r) { r->SetEnabled(false); }, true},
        {"deactivated", [](Ref<Runner>& r) { r->gameObject()->SetActive(false); }, false},
        {"parent deactivated",
         [](Ref<Runner>& r) {
             auto parent = GameObject::Create("Parent");
             r->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         false},
        {"destroyed", [](Ref<Runner>& r) { Object::Destroy(r->gameObject()); }, false},
        {"component destroyed", [](Ref<Runner>& r) { Object::Destroy(r); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = MakeRunner();
        // Read below only in the case that keeps running, where the component is still alive.
        auto* raw = r.get();
        auto ticker = r->StartCoroutine("Ticker");
        r->Invoke("Ping", 0.5f);
        c.act(r);
        // Ten frames of 0.1 s, enough for the ping due after 0.5 s. Disabling lets both the ticker
        // and the ping go on.
        engine.Run(1.0, 0.1);
        EXPECT_EQ(ticker.running(), c.keepsRunning);
        if (c.keepsRunning) {
            EXPECT_NE(raw->trace.find(":ping"), std::string::npos);
            EXPECT_GT(raw->runningCoroutineCount(), 0u);
        }
        // The reference is empty once its object is destroyed, so the rest applies to the disabled
        // and deactivated cases.
        if (r) {
            r->gameObject()->SetActive(true);  // reactivating brings nothing back
            if (!c.keepsRunning) {
                // Deactivating dropped the pending ping along with the coroutines.
                EXPECT_FALSE(r->IsInvoking());
            }
            Object::DestroyImmediate(r->gameObject());
        }
        Step();
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(CoroutineTest, RefusedOnAnInactiveObject) {
    auto r = MakeRunner();
    r->gameObject()->SetActive(false);
    auto h = r->StartCoroutine("Ticker");
    // A refused start returns a handle that is not running, so callers need no special case.
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.Contains("inactive", Debug::Level::Error));
    EXPECT_FALSE(r->StartCoroutine("NoSuch").running());
}

TEST_F(CoroutineTest, SendMessageToACoroutineMethodStartsIt) {
    auto r = MakeRunner();
    r->gameObject()->SendMessage("Named", 3);
    EXPECT_EQ(r->runningCoroutineCount(), 1u);
    // A coroutine started by a message counts as started by name, so the name stops it.
    r->StopCoroutine("Named");
    EXPECT_EQ(r->runningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, AwaitsAnyObjectThatSaysWhetherToKeepWaiting) {
    auto r = MakeRunner();
    auto request = std::make_shared<FakeRequest>();
    FakeRequest local;
    struct Waiter {
        // The shared pointer is copied into the coroutine and keeps the request alive while it
        // waits.
        static Coroutine OnShared(Runner* runner, std::shared_ptr<FakeRequest> req) {
            co_await req;
            runner->Mark("shared done");
        }
        // Takes a plain pointer, so the request must outlive the wait; here it is a local of the
        // test, and the wait ends before the test does.
        static Coroutine OnLocal(Runner* runner, FakeRequest* req) {
            co_await *req;
            runner->Mark("local done");
        }
        static Coroutine OnCondition(Runner* runner, FakeRequest* req) {
            co_await WaitUntil{[req] { return req->done; }};
            runner->Mark("condition done");
        }
    };
    r->StartCoroutine(Waiter::OnShared(r.get(), request));
    r->StartCoroutine(Waiter::OnLocal(r.get(), &local));
    r->StartCoroutine(Waiter::OnCondition(r.get(), &local));
    Frames(3);
    // The trace holds just update and late marks until a flag is set, so any "done" would mean a
    // wait ended too early.
    EXPECT_EQ(r->trace.find("done"), std::string::npos);
    request->done = true;
    local.done = true;
    Step();
    EXPECT_NE(r->trace.find("shared done"), std::string::npos);
    EXPECT_NE(r->trace.find("local done"), std::string::npos);
    EXPECT_NE(r->trace.find("condition done"), std::string::npos);
}

// A coroutine that stops itself, or destroys its own object at once, mid-step.
class SelfStopper : public MonoBehaviour {
public:
    int after = 0;
    Coroutine StopSelf() {
        co_await NextFrame{};
        StopAllCoroutines();
        ++after;  // the step still finishes
        co_await NextFrame{};
        ++after;
    }
    // The object goes while this coroutine is still in a step, so its state has to last until the
    // next wait. The increment after that wait would touch a destroyed component and must not be
    // reached.
    Coroutine DestroySelf() {
        co_await NextFrame{};
        DestroyImmediate(gameObject());
        co_await NextFrame{};
        ++after;
    }
};

TEST_F(CoroutineTest, StoppingItselfEndsAtItsNextWait) {
    auto s = GameObject::Create("S")->AddComponent<SelfStopper>();
    auto* raw = s.get();
    auto h = s->StartCoroutine(s->StopSelf());
    Frames(3);
    EXPECT_FALSE(h.running());
    // Just the increment before the next wait ran; a value of 2 would mean the stopped coroutine
    // had been resumed.
    EXPECT_EQ(raw->after, 1);
    auto d = GameObject::Create("D")->AddComponent<SelfStopper>();
    auto h2 = d->StartCoroutine(d->DestroySelf());
    Frames(3);
    EXPECT_FALSE(d);
    EXPECT_FALSE(h2.running());
}

// While the scheduler walks its list, one coroutine destroys the owner of others later in that list.
class Killer : public MonoBehaviour {
public:
    Ref<GameObject> victim;
    Coroutine KillNextFrame(bool immediate) {
        co_await NextFrame{};
        if (immediate)
            DestroyImmediate(victim);
        else
            Destroy(victim);
        co_await WaitForEndOfFrame{};
        DestroyImmediate(victim);  // already gone or going: harmless
    }
};

TEST_F(CoroutineTest, DestroyingAnotherCoroutinesOwnerMidResumption) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "at once" : "at the end of the frame");
        auto killer = GameObject::Create("K")->AddComponent<Killer>();
        auto victim = MakeRunner("V");
        killer->victim = victim->gameObject();
        // Started before the victim's two coroutines, so the owner is destroyed while theirs are
        // still ahead in the list.
        killer->StartCoroutine(killer->KillNextFrame(immediate));
        auto a = victim->StartCoroutine("Ticker");
        auto b = victim->StartCoroutine(victim->Frames());
        Frames(3);
        EXPECT_FALSE(victim);
        EXPECT_FALSE(a.running());
        EXPECT_FALSE(b.running());
        Object::DestroyImmediate(killer->gameObject());
        Step();
    }
    // Destroying the victim a second time logs no error in either mode.
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
