/*
 * Checks what destroying an object or a component does to references, to messages and to the walk
 * in progress, both at once and at the end of a frame. The tests attach Probe components, which
 * write their messages to a shared journal, then step the engine and compare journal text,
 * references and object counts. Object::Destroy just marks its target, so its effects are read
 * after a step, while DestroyImmediate has done its work when it returns. A hook placed in the
 * journal runs inside the message being recorded, and some tests use it to act mid-frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "tests/engine/Probe.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

class DestroyTest : public EngineTest {
protected:
    // The journal is shared between tests, so it is emptied before this one writes to it. The
    // destructor empties it again while the base fixture is still whole, since C++ destroys the
    // derived part first.
    DestroyTest() { journal.Clear(); }
    ~DestroyTest() override { journal.Clear(); }
};

TEST_F(DestroyTest, RefsTestNullThroughEveryCopyOnceTheFrameEnds) {
    auto go = GameObject::Create("A");
    auto probe = go->AddComponent<Probe>();
    // Handles of other types to the same object and its parts; the Transform came with Create. One
    // destruction must turn them all null.
    Ref<GameObject> copy = go;
    Ref<MonoBehaviour> base = probe;
    Ref<Transform> transform = go->transform();

    Object::Destroy(go);
    Object::Destroy(go);  // twice is harmless
    EXPECT_TRUE(copy);
    EXPECT_TRUE(go->destroyPending());
    Step();
    EXPECT_FALSE(go);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(base);
    EXPECT_FALSE(transform);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_TRUE(copy == probe);  // both missing
    EXPECT_EQ(engine.objectCount(), 0u);
    Object::Destroy(go);
    Object::Destroy(static_cast<Object*>(nullptr));
    Step();
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(DestroyTest, GoingThroughAMissingRefRaisesAnErrorTheEngineContains) {
    auto go = GameObject::Create("A");
    Ref<GameObject> dangling = go;
    Object::DestroyImmediate(go);
    EXPECT_THROW(dangling->name(), MissingReferenceError);

    // inside a message the failure is logged and the frame goes on
    auto other = GameObject::Create("B");
    other->AddComponent<Probe>();
    // The reference is captured by value, so the hook owns a missing one of its own. B.Update is
    // written before the hook throws, which is why it still shows in the journal.
    journal.hook = [dangling](Probe&, std::string_view e) {
        if (e == "Update") (void)dangling->name();
    };
    Step();
    EXPECT_TRUE(log.Contains("missing or has been destroyed", Debug::Level::Error));
    EXPECT_EQ(journal.Take(), "B.Awake B.OnEnable B.Start B.Update B.LateUpdate");
}

TEST_F(DestroyTest, ChildrenAndComponentsGoWithTheirObject) {
    auto parent = GameObject::Create("P");
    auto child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Probe>();
    child->AddComponent<Probe>();
    auto keep = GameObject::Create("K");
    journal.Take();
    Object::DestroyImmediate(parent);
    // The whole tree is disabled before any part of it gets OnDestroy, parent ahead of child in
    // both rounds.
    EXPECT_EQ(journal.Take(), "P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy");
    EXPECT_FALSE(child);
    EXPECT_TRUE(keep);
    EXPECT_EQ(engine.objectCount(), 1u);
}

// A destructor that looks for its neighbours (an interface camera looking for its camera) while the
// object is freed: every look-up finds nothing, whichever order the components go in.
struct Neighbour : MonoBehaviour {};
struct LooksAround : MonoBehaviour {
    // -1 says the destructor has not run, 0 that it found nothing, 1 that it found a neighbour. It
    // is static because the instance is gone when the test reads it.
    static inline int found = -1;
    ~LooksAround() override { found = GetComponent<Neighbour>() ? 1 : 0; }
};

TEST_F(DestroyTest, ComponentDestructorsFindNoNeighbours) {
    for (bool neighbourFirst : {true, false}) {
        auto object = GameObject::Create("O");
        if (neighbourFirst) object->AddComponent<Neighbour>();
        object->AddComponent<LooksAround>();
        if (!neighbourFirst) object->AddComponent<Neighbour>();
        LooksAround::found = -1;
        Object::Destroy(object);
        engine.Step(0.02);
        EXPECT_EQ(LooksAround::found, 0) << "neighbour first: " << neighbourFirst;
    }
}

TEST_F(DestroyTest, OneComponentGoesAtTheEndOfTheFrameAndTheObjectStays) {
    auto go = GameObject::Create("A");
    auto probe = go->AddComponent<Probe>();
    Step();
    journal.Take();
    Object::Destroy(probe);
    EXPECT_EQ(go->GetComponent<Probe>(), probe);  // until the frame ends
    Step();
    // The doomed component still gets its full frame; the two farewell messages come after
    // LateUpdate.
    EXPECT_EQ(journal.Take(), "A.Update A.LateUpdate A.OnDisable A.OnDestroy");
    EXPECT_FALSE(probe);
    EXPECT_TRUE(go);
    EXPECT_FALSE(go->GetComponent<Probe>());
    EXPECT_EQ(go->components().size(), 1u);  // the Transform

    Object::Destroy(go->transform());
    Step();
    EXPECT_TRUE(go);
    EXPECT_TRUE(log.Contains("destroy the game object", Debug::Level::Error));
}

TEST_F(DestroyTest, DelayedDestroyWaitsScaledSeconds) {
    auto go = GameObject::Create("A");
    Object::Destroy(go, 1.0f);
    // 0.9 s is short of the 1 s delay and 0.9 + 0.2 = 1.1 s is past it, so neither check sits on
    // the edge where rounding could decide.
    engine.Run(0.9, 0.1);
    EXPECT_TRUE(go);
    engine.Run(0.2, 0.1);
    EXPECT_FALSE(go);
}

// The crash class of 2D engines: a callback destroys its own object while the engine iterates.
class SelfDestroyer : public MonoBehaviour {
public:
    static void DescribeMessages(MessageTable& table) {
        table.Add("Die", &SelfDestroyer::Die);
        table.Add("DieLater", &SelfDestroyer::DieLater);
    }
    enum class When { Update, Coroutine, Message, UpdateImmediate, LateUpdateImmediate, CoroutineImmediate };
    When when = When::Update;
    int updatesAfterDeath = 0;
    bool dead = false;

    void Die() { Kill(false); }
    Coroutine DieLater() {
        // The second wait must never finish: its owner is gone by then, so the text after it in
        // the journal would mean the coroutine outlived its object.
        co_await NextFrame{};
        Kill(when == When::CoroutineImmediate);
        co_await NextFrame{};
        journal.events.push_back("resumed after death");
    }

protected:
    void Start() override {
        // Start rather than Awake, since the test sets `when` after AddComponent has returned, and
        // Awake runs inside that call.
        if (when == When::Coroutine || when == When::CoroutineImmediate) StartCoroutine("DieLater");
    }
    void Update() override {
        if (dead) ++updatesAfterDeath;
        if (when == When::Update) Kill(false);
        if (when == When::UpdateImmediate) Kill(true);
    }
    void LateUpdate() override {
        if (when == When::LateUpdateImmediate) Kill(true);
    }

private:
    void Kill(bool immediate) {
        dead = true;
        if (immediate)
            DestroyImmediate(gameObject());
        else
            Destroy(gameObject());
        // still safe to touch our own members after asking
        journal.events.push_back(name() + " asked to die");
    }
};

TEST_F(DestroyTest, ComponentDestroysItsOwnObjectInsideItsOwnCallback) {
    struct Case {
        const char* name;
        SelfDestroyer::When when;
    };
    const Case cases[] = {
        {"Update", SelfDestroyer::When::Update},
        {"coroutine", SelfDestroyer::When::Coroutine},
        {"send-message", SelfDestroyer::When::Message},
        {"Update, at once", SelfDestroyer::When::UpdateImmediate},
        {"LateUpdate, at once", SelfDestroyer::When::LateUpdateImmediate},
        {"coroutine, at once", SelfDestroyer::When::CoroutineImmediate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.Clear();
        auto go = GameObject::Create("Victim");
        auto killer = go->AddComponent<SelfDestroyer>();
        killer->when = c.when;
        go->AddComponent<Probe>();  // a neighbour on the same object
        auto bystander = GameObject::Create("Bystander");
        auto watch = bystander->AddComponent<Probe>();
        Step();
        if (c.when == SelfDestroyer::When::Message) go->SendMessage("Die");
        Frames(3);
        EXPECT_FALSE(go);
        EXPECT_FALSE(killer);
        EXPECT_TRUE(watch);
        // One Step and Frames(3) make four frames, and the bystander must not lose an update in
        // any of them.
        EXPECT_GE(watch->updates, 4);
        std::string events = journal.Joined();
        EXPECT_NE(events.find("Victim asked to die"), std::string::npos);
        EXPECT_EQ(events.find("resumed after death"), std::string::npos);
        EXPECT_NE(events.find("Victim.OnDestroy"), std::string::npos);
        EXPECT_EQ(log.errorCount(), 0u);
        Object::DestroyImmediate(bystander);
        Step();
    }
}

TEST_F(DestroyTest, OnDestroyThatDestroysAndCreatesMoreIsSafe) {
    auto a = GameObject::Create("A");
    a->AddComponent<Probe>();
    auto b = GameObject::Create("B");
    b->AddComponent<Probe>();
    journal.Take();
    journal.hook = [b](Probe& p, std::string_view e) {
        // b is marked while the destruction of a is under way, yet one Step has to finish a, b and
        // the new C, so work added at the end of a frame is done in that same frame.
        if (p.name() == "A" && e == "OnDestroy") {
            Object::Destroy(b);
            auto c = GameObject::Create("C");
            c->transform()->SetParent(p.transform());  // a child added while dying goes too
            c->AddComponent<Probe>();
        }
    };
    Object::Destroy(a);
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(GameObject::Find("C"));
    EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
