/*
 * Checks how components and objects are found, how objects die from inside their own messages, and
 * how the real-time loop paces itself. The look-up tests build small trees and compare what a
 * search returns as activity, parents and components change. Type searches over the whole scene
 * keep their results between calls, so those tests alternate a change with a look to catch a stale
 * answer. The destruction test records its messages in the shared journal and acts through the
 * journal's hook.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/engine/Probe.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// NameLabel and Sprite are both Widgets while Panel stands apart, so a search for Widget has to
// match derived types and still leave Panel out.
struct Widget : MonoBehaviour {};
struct NameLabel : Widget {};
struct Sprite : Widget {};
struct Panel : MonoBehaviour {};

class GameObjectTest : public EngineTest {
protected:
    GameObjectTest() { journal.Clear(); }
    ~GameObjectTest() override { journal.Clear(); }
};

TEST_F(GameObjectTest, GetComponentFamilyFindsDerivedTypes) {
    // The tree is Root (Panel) over Mid (NameLabel, Sprite) over Leaf (NameLabel), with Hidden
    // (NameLabel) beside Mid under Root and switched off.
    auto root = GameObject::Create("Root");
    auto mid = GameObject::Create("Mid");
    auto leaf = GameObject::Create("Leaf");
    auto hidden = GameObject::Create("Hidden");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    hidden->transform()->SetParent(root->transform());
    auto panel = root->AddComponent<Panel>();
    auto label = mid->AddComponent<NameLabel>();
    auto sprite = mid->AddComponent<Sprite>();
    auto deep = leaf->AddComponent<NameLabel>();
    auto hiddenLabel = hidden->AddComponent<NameLabel>();
    hidden->SetActive(false);

    // Both components on Mid are Widgets; the one added first is returned.
    EXPECT_EQ(mid->GetComponent<Widget>(), label);
    EXPECT_EQ(mid->GetComponents<Widget>().size(), 2u);
    EXPECT_FALSE(mid->GetComponent<Panel>());
    EXPECT_EQ(root->GetComponentInChildren<NameLabel>(), label);
    // Mid and Leaf give two; passing true counts the inactive Hidden as well, which makes three.
    EXPECT_EQ(root->GetComponentsInChildren<NameLabel>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<NameLabel>(true).size(), 3u);
    EXPECT_EQ(leaf->GetComponentInParent<Panel>(), panel);
    EXPECT_EQ(leaf->GetComponentInParent<Widget>(), deep);  // its own first
    EXPECT_EQ(sprite->GetComponent<Transform>(), mid->transform());
    EXPECT_EQ(label->gameObject(), mid.get());
    EXPECT_EQ(GameObject::FindObjectOfType<Panel>(), panel);
    EXPECT_EQ(GameObject::FindObjectsOfType<NameLabel>().size(), 2u);  // active objects only
    (void)hiddenLabel;
}

// What FindObjectsOfType finds follows every change of the tree between two looks, in the order the
// objects were made.
TEST_F(GameObjectTest, FindObjectsOfTypeSeesEveryChangeOfTheTree) {
    // One string shows both which labels were found and in what order; an object with two labels
    // is named twice.
    const auto found = [] {
        std::string names;
        for (auto& label : GameObject::FindObjectsOfType<NameLabel>())
            names += (names.empty() ? "" : " ") + label->gameObject()->name();
        return names;
    };
    const auto transforms = [] { return GameObject::FindObjectsOfType<Transform>().size(); };
    auto a = GameObject::Create("A");
    auto parent = GameObject::Create("P");
    EXPECT_EQ(found(), "");
    EXPECT_EQ(transforms(), 2u);
    // Asked again with no change between, so a kept answer must equal a fresh one.
    EXPECT_EQ(transforms(), 2u);
    auto b = GameObject::Create("B");
    EXPECT_EQ(transforms(), 3u);  // an object made, with nothing on it but its transform
    a->AddComponent<NameLabel>();
    EXPECT_EQ(found(), "A");
    b->transform()->SetParent(parent->transform());
    b->AddComponent<NameLabel>();
    EXPECT_EQ(found(), "A B");
    parent->SetActive(false);
    EXPECT_EQ(found(), "A");
    parent->SetActive(true);
    EXPECT_EQ(found(), "A B");
    auto away = GameObject::Create("Away");
    away->SetActive(false);
    // A's own flag stays on, but its new parent is inactive, so it drops out of the search. Back
    // at the root it returns ahead of B, because the order is that of making and not of moving.
    a->transform()->SetParent(away->transform());
    EXPECT_EQ(found(), "B");
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(found(), "A B");
    b->AddComponent<Sprite>();
    auto second = b->AddComponent<NameLabel>();
    EXPECT_EQ(found(), "A B B");
    Object::DestroyImmediate(second.get());
    EXPECT_EQ(found(), "A B");
    Object::Destroy(a.get());
    EXPECT_EQ(found(), "A B");  // destroyed at the frame's end
    Step();
    EXPECT_EQ(found(), "B");
    Object::DestroyImmediate(parent.get());
    EXPECT_EQ(found(), "");
}

// What the finders keep goes when a scene is torn down, and a look after that finds the tree afresh
// (even with no change to the tree in between).
TEST_F(GameObjectTest, ForgottenFindsHoldNothingAndLookAgain) {
    auto a = GameObject::Create("A");
    a->AddComponent<NameLabel>();
    a->AddComponent<Sprite>();
    ASSERT_EQ(GameObject::FindObjectsOfType<NameLabel>().size(), 1u);
    ASSERT_EQ(GameObject::FindObjectsOfType<Widget>().size(), 2u);
    // One label and two widgets were just found, hence at least 3; results of other searches may
    // be kept too.
    EXPECT_GE(GameObject::FoundObjectsKept(), 3u);
    GameObject::ForgetFoundObjects();
    EXPECT_EQ(GameObject::FoundObjectsKept(), 0u);
    EXPECT_EQ(GameObject::FindObjectsOfType<NameLabel>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Widget>().size(), 2u);
    GameObject::ForgetFoundObjects();
}

TEST_F(GameObjectTest, TagsLayersAndNames) {
    auto a = GameObject::Create("A");
    auto b = GameObject::Create("B");
    a->SetTag("Player");
    b->SetTag("Player");
    b->SetLayer(8);
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_EQ(GameObject::Create()->tag(), "Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    a->SetActive(false);
    // Searches by tag pass over inactive objects, so the answer moves from A to B.
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(b->layer(), 8);
    b->SetName("Renamed");
    EXPECT_EQ(GameObject::Find("Renamed"), b);
}

// Destroying its own object at once, from inside each message: nothing may break.
TEST_F(GameObjectTest, DestroyingItsOwnObjectInsideEachMessage) {
    // `message` is where the object destroys itself and `expected` is its whole journal. OnDisable
    // is sent just when OnEnable was: dying in Awake gives neither. Dying in OnDisable or
    // OnDestroy must not send that message a second time.
    struct Case {
        const char* message;
        const char* expected;
    };
    const Case cases[] = {
        {"Awake", "A.Awake A.OnDestroy"},
        {"OnEnable", "A.Awake A.OnEnable A.OnDisable A.OnDestroy"},
        {"Start", "A.Awake A.OnEnable A.Start A.OnDisable A.OnDestroy"},
        {"Update", "A.Awake A.OnEnable A.Start A.Update A.OnDisable A.OnDestroy"},
        {"LateUpdate", "A.Awake A.OnEnable A.Start A.Update A.LateUpdate A.OnDisable A.OnDestroy"},
        {"OnDisable", "A.Awake A.OnEnable A.Start A.Update A.LateUpdate A.Ping A.OnDisable A.OnDestroy"},
        {"OnDestroy", "A.Awake A.OnEnable A.Start A.Update A.LateUpdate A.Ping A.OnDisable A.OnDestroy"},
        {"Ping", "A.Awake A.OnEnable A.Start A.Update A.LateUpdate A.Ping A.OnDisable A.OnDestroy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        journal.Clear();
        std::string message = c.message;
        journal.hook = [message](Probe& p, std::string_view e) {
            if (e == message) Object::DestroyImmediate(p.gameObject());
        };
        auto a = GameObject::Create("A");
        auto probe = a->AddComponent<Probe>();
        auto neighbour = GameObject::Create("N");
        Step();
        // The object may have died at any earlier stage, so each stage asks first. Together they
        // reach Ping, then OnDisable by deactivation, then OnDestroy by the end of the frame.
        if (a) a->SendMessage("Ping");
        if (a) a->SetActive(false);
        if (a) Object::Destroy(a);
        Step();
        EXPECT_FALSE(a);
        EXPECT_FALSE(probe);
        EXPECT_TRUE(neighbour);
        journal.hook = nullptr;
        EXPECT_EQ(journal.Joined(), c.expected);
        Object::DestroyImmediate(neighbour);
        Step();
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(GameObjectTest, AddComponentToADestroyedObjectIsRefused) {
    auto a = GameObject::Create("A");
    // A raw pointer is needed here, since going through the missing Ref would throw before
    // AddComponent is reached. It must not be used after the Step below.
    GameObject* raw = a.get();
    Object::DestroyImmediate(a);
    EXPECT_FALSE(raw->AddComponent<Panel>());  // memory stays until the frame ends
    EXPECT_TRUE(log.Contains("destroyed object", Debug::Level::Error));
    Step();
}

TEST_F(GameObjectTest, RealTimeLoopHoldsTheTargetFrameRateUntilQuit) {
    struct Quitter : MonoBehaviour {
        void Update() override {
            if (Time::frameCount() == 10) Application::Quit();
        }
    };
    GameObject::Create("Q")->AddComponent<Quitter>();
    Application::SetTargetFrameRate(30);
    double fake = 100.0;
    double slept = 0.0;
    Engine::FrameClock clock;
    // Each reading of the fake clock moves it on by 1 ms and each sleep by the time asked for, so
    // the loop sees time pass while the test itself does not wait.
    clock.now = [&fake] { return fake += 0.001; };
    clock.sleepFor = [&](double s) {
        slept += s;
        fake += s;
    };
    engine.RunUntilQuit(clock);
    EXPECT_EQ(Time::frameCount(), 10);
    // Ten frames have nine gaps of 1/30 s, which is 0.3 s; the tolerance takes up the 1 ms ticks.
    // More than 0.25 s of that must have been slept, not spent spinning.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 9.0 / 30.0, 0.02);
    EXPECT_GT(slept, 0.25);
    EXPECT_EQ(engine.objectCount(), 0u);  // shut down
}

}  // namespace
}  // namespace engine::testing
