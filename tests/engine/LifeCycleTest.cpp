/*
 * Checks when behaviours get their messages and in what order. Most tests build objects with Probe
 * components, step the engine frame by frame and compare the journal with an exact string, so a
 * missing, doubled or misplaced message fails. Awake and OnEnable run as soon as an object is
 * active and standing, Start waits for the start of a frame, and the Update and LateUpdate walks
 * follow the order in which behaviours were made. Changes in mid-walk are made through the
 * journal's hook, which runs inside the message just recorded. Table-driven tests clear the scene
 * and the journal between cases, since both carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "tests/engine/Probe.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

class LifeCycleTest : public EngineTest {
protected:
    LifeCycleTest() { journal.Clear(); }
    ~LifeCycleTest() override { journal.Clear(); }
};

// Each case builds something, then the journal is read after the build and after each of two frames.
TEST_F(LifeCycleTest, OrderOfMessagesByHowTheObjectWasCreated) {
    // Reading the journal also empties it, so each of the three strings holds the messages of its
    // own phase alone.
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* afterBuild;
        const char* frame1;
        const char* frame2;
    };
    const Case cases[] = {
        {"created active",
         [] { GameObject::Create("A")->AddComponent<Probe>(); },
         "A.Awake A.OnEnable", "A.Start A.Update A.LateUpdate", "A.Update A.LateUpdate"},
        {"created inactive",
         [] {
             auto a = GameObject::Create("A");
             // Switched off before the probe is added, so not even Awake is sent.
             a->SetActive(false);
             a->AddComponent<Probe>();
         },
         "", "", ""},
        {"created under an inactive parent",
         [] {
             auto parent = GameObject::Create("P");
             parent->SetActive(false);
             auto a = GameObject::Create("A");
             // The child's own flag stays on; the inactive parent alone is enough to hold back
             // Awake.
             a->transform()->SetParent(parent->transform());
             a->AddComponent<Probe>();
         },
         "", "", ""},
        {"created disabled",
         [] { GameObject::Create("A")->AddComponent<Probe>()->SetEnabled(false); },
         "A.Awake A.OnEnable A.OnDisable", "", ""},
        {"another created in Awake",
         [] {
             journal.hook = [](Probe& p, std::string_view e) {
                 // B goes through Awake and OnEnable inside A's Awake, which puts both ahead of
                 // A.OnEnable. In the frame A still comes first, as it was made first. The name is
                 // tested because B's own Awake comes through this hook too.
                 if (p.name() == "A" && e == "Awake") GameObject::Create("B")->AddComponent<Probe>();
             };
             GameObject::Create("A")->AddComponent<Probe>();
         },
         "A.Awake B.Awake B.OnEnable A.OnEnable", "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate",
         "A.Update B.Update A.LateUpdate B.LateUpdate"},
        {"another created in Update: it starts next frame",
         [] {
             journal.hook = [](Probe& p, std::string_view e) {
                 // The Find keeps A from making another B every frame. B wakes at once, but its
                 // Start, Update and LateUpdate all wait for the next frame.
                 if (p.name() == "A" && e == "Update" && !GameObject::Find("B"))
                     GameObject::Create("B")->AddComponent<Probe>();
             };
             GameObject::Create("A")->AddComponent<Probe>();
         },
         "A.Awake A.OnEnable", "A.Start A.Update B.Awake B.OnEnable A.LateUpdate",
         "B.Start A.Update B.Update A.LateUpdate B.LateUpdate"},
        {"destroyed before its first frame",
         [] { Object::Destroy(GameObject::Create("A")); },
         "", "", ""},
        {"component destroyed right after adding",
         [] { Object::Destroy(GameObject::Create("A")->AddComponent<Probe>()); },
         "A.Awake A.OnEnable", "A.Start A.Update A.LateUpdate A.OnDisable A.OnDestroy", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.Clear();
        c.build();
        EXPECT_EQ(journal.Take(), c.afterBuild);
        Step();
        EXPECT_EQ(journal.Take(), c.frame1);
        Step();
        EXPECT_EQ(journal.Take(), c.frame2);
        // clear the scene for the next case
        journal.hook = nullptr;
        // The hook is off by now, so the OnDisable and OnDestroy sent here cannot make new
        // objects. Returning true carries on to the next object; a leftover one would write into
        // the next case's journal.
        GameObject::ForEach([](GameObject& g) {
            Object::DestroyImmediate(&g);
            return true;
        });
        // Lets the frame end behind the destroyed objects, so the next case starts from an empty
        // scene.
        Step();
        journal.Clear();
    }
}

TEST_F(LifeCycleTest, ActivationAwakensOnceAndPairsEnableWithDisable) {
    auto a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Probe>();
    Step();
    EXPECT_EQ(journal.Take(), "");
    a->SetActive(true);
    EXPECT_EQ(journal.Take(), "A.Awake A.OnEnable");
    Step();
    EXPECT_EQ(journal.Take(), "A.Start A.Update A.LateUpdate");
    a->SetActive(false);
    // The second call changes nothing, so a single OnDisable is written.
    a->SetActive(false);
    EXPECT_EQ(journal.Take(), "A.OnDisable");
    Step();
    EXPECT_EQ(journal.Take(), "");
    // Coming back sends OnEnable alone: Awake and Start are once in a lifetime.
    a->SetActive(true);
    Step();
    EXPECT_EQ(journal.Take(), "A.OnEnable A.Update A.LateUpdate");
    Object::Destroy(a);
    Step();
    EXPECT_EQ(journal.Take(), "A.Update A.LateUpdate A.OnDisable A.OnDestroy");
}

// Behaviours that waited on inactive objects start, once active, in the order they were made, among
// those made later; one destroyed while it waited never starts.
TEST_F(LifeCycleTest, WaitingBehavioursStartInTheOrderTheyWereMade) {
    // A, C and D are made in that order and put away before they get a probe, so none of them has
    // had Awake when B is made.
    auto a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Probe>();
    auto c = GameObject::Create("C");
    c->SetActive(false);
    c->AddComponent<Probe>();
    auto d = GameObject::Create("D");
    d->SetActive(false);
    d->AddComponent<Probe>();
    Step();
    Step();
    EXPECT_EQ(journal.Take(), "");
    GameObject::Create("B")->AddComponent<Probe>();
    // C is woken before A on purpose. Awake follows the order of activation (B, C, A), while Start
    // follows the order of making (A, C, B).
    c->SetActive(true);
    a->SetActive(true);
    // D never woke, so its destruction sends neither OnDisable nor OnDestroy.
    Object::Destroy(d);
    EXPECT_EQ(journal.Take(), "B.Awake B.OnEnable C.Awake C.OnEnable A.Awake A.OnEnable");
    Step();
    EXPECT_EQ(journal.Take(), "A.Start C.Start B.Start A.Update C.Update B.Update A.LateUpdate C.LateUpdate B.LateUpdate");
    EXPECT_FALSE(d);
}

// The frame's walks visit, in the order the behaviours were made, those enabled on active objects, each
// as it is when the walk reaches it: one activated or enabled by an earlier one's Update is updated in
// the same walk when made after it (one made before waits for the next walk); one deactivated or
// destroyed meanwhile is passed over. Those put away and brought back keep their place.
TEST_F(LifeCycleTest, WalksKeepTheOrderMadeAndSeeChangesMadeDuringThem) {
    std::vector<Ref<GameObject>> objects;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
        objects.push_back(GameObject::Create(name));
        objects.back()->AddComponent<Probe>();
    }
    Ref<GameObject> b = objects[1], c = objects[2], d = objects[3], e = objects[4], f = objects[5], g = objects[6];
    Step();
    journal.Take();
    // C and D leave the walks by deactivation and F by being disabled, which leaves A, B, E and G.
    c->SetActive(false);
    d->SetActive(false);
    f->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(journal.Take(), "C.OnDisable D.OnDisable F.OnDisable");
    Step();
    EXPECT_EQ(journal.Take(), "A.Update B.Update E.Update G.Update A.LateUpdate B.LateUpdate E.LateUpdate G.LateUpdate");

    // Cleared in D's turn and not in B's, since both have to act in the same walk; after that the
    // hook does nothing.
    bool once = true;
    journal.hook = [&](Probe& p, std::string_view event) {
        if (event != "Update" || !once) return;
        if (p.name() == "B") {
            // D and F lie ahead of the walk, so they are updated in it. E and G also lie ahead and
            // must be passed over. When D then wakes C, C's place is already behind, so C gets no
            // Update in this frame but does get its LateUpdate.
            d->SetActive(true);
            f->GetComponent<Probe>()->SetEnabled(true);
            e->SetActive(false);
            Object::DestroyImmediate(g.get());
        } else if (p.name() == "D") {
            c->SetActive(true);
            once = false;
        }
    };
    Step();
    EXPECT_EQ(journal.Take(),
              "A.Update B.Update D.OnEnable F.OnEnable E.OnDisable G.OnDisable G.OnDestroy D.Update C.OnEnable F.Update "
              "A.LateUpdate B.LateUpdate C.LateUpdate D.LateUpdate F.LateUpdate");
    journal.hook = nullptr;
    Step();
    EXPECT_EQ(journal.Take(),
              "A.Update B.Update C.Update D.Update F.Update A.LateUpdate B.LateUpdate C.LateUpdate D.LateUpdate F.LateUpdate");
    e->SetActive(true);
    // Off and on again between frames: B stays second and E returns to fifth place, where an
    // engine that appended them would put them last.
    b->SetActive(false);
    b->SetActive(true);
    Step();
    EXPECT_EQ(journal.Take(),
              "E.OnEnable B.OnDisable B.OnEnable A.Update B.Update C.Update D.Update E.Update F.Update "
              "A.LateUpdate B.LateUpdate C.LateUpdate D.LateUpdate E.LateUpdate F.LateUpdate");
}

// A window put away costs the frame's walks nothing: its behaviours drop out of them until it is shown.
TEST_F(LifeCycleTest, BehavioursOnAWindowPutAwayAreNotWalked) {
    auto window = GameObject::Create("W");
    for (const char* name : {"W1", "W2", "W3"}) {
        auto child = GameObject::Create(name);
        child->transform()->SetParent(window->transform());
        child->AddComponent<Probe>();
    }
    GameObject::Create("A")->AddComponent<Probe>();
    Step();
    // W itself carries no behaviour, so the count is its three children and A; with the window
    // away just A is left.
    EXPECT_EQ(engine.walkedCount(), 4u);
    window->SetActive(false);
    Step();
    EXPECT_EQ(engine.walkedCount(), 1u);
    Step();
    journal.Take();
    // The children are walked ahead of A again, as they were made before it.
    window->SetActive(true);
    Step();
    EXPECT_EQ(journal.Take(),
              "W1.OnEnable W2.OnEnable W3.OnEnable W1.Update W2.Update W3.Update A.Update "
              "W1.LateUpdate W2.LateUpdate W3.LateUpdate A.LateUpdate");
    EXPECT_EQ(engine.walkedCount(), 4u);
}

// Frame methods of a LateUpdate alone (its Update and FixedUpdate are the base's).
class LateOnly : public MonoBehaviour {
protected:
    void LateUpdate() override { journal.events.push_back(gameObject()->name() + ".LateUpdate"); }
};

// Switches itself off and on again while it is being made, before it has an object.
class SwitchedWhileMade : public MonoBehaviour {
public:
    // The two calls cancel out, so the behaviour ends enabled as it began; they must neither need
    // an object nor leave a wrong entry in the walks.
    SwitchedWhileMade() {
        SetEnabled(false);
        SetEnabled(true);
    }

protected:
    void Update() override { journal.events.push_back(gameObject()->name() + ".Update"); }
};

// Changes made from inside a frame's walks (activation, enabling, moves between parents, destruction,
// components added in Start), each seen as a walk over every behaviour made before it began sees them:
// one made after the behaviour acting is visited in the same walk, one made before it waits for the
// next walk, one put away or destroyed is passed over; a behaviour made or woken in the frame starts
// at the next frame's start.
TEST_F(LifeCycleTest, ChangesMadeDuringTheWalksAreSeenWhereTheyFallInTheOrder) {
    // Names the objects of one case, so that the arranging step and the hook can both reach them.
    // `done` makes the case's action happen once across the two frames that are compared.
    struct Scene {
        std::map<std::string, Ref<GameObject>> objects;
        bool done = false;
        GameObject* operator[](const std::string& name) { return objects.at(name).get(); }
        // An object with a probe, under `parent` when one is named; `active` false puts it away first.
        GameObject* Make(const std::string& name, const std::string& parent = "", bool active = true) {
            auto object = GameObject::Create(name);
            // Parent and activity are settled before the probe is added, so a probe on an object
            // put away does not wake for a moment first.
            if (!parent.empty()) object->transform()->SetParent(objects.at(parent)->transform());
            if (!active) object->SetActive(false);
            object->AddComponent<Probe>();
            objects[name] = object;
            return object.get();
        }
        // Acts once, at `event` of `who`.
        bool At(Probe& p, std::string_view event, const char* who, const char* at) {
            if (done || p.name() != who || event != at) return false;
            // Set before the caller acts: the action sends messages that come back through the
            // hook, and they must not set it off again.
            done = true;
            return true;
        }
    };
    // `arrange` builds the scene and may step it, `act` is called for every probe message
    // afterwards, `frame` is the journal of the frame in which it acts and `next` that of the one
    // after, where things must have settled.
    struct Case {
        const char* name;
        std::function<void(const std::function<void()>&, Scene&)> arrange;
        std::function<void(Scene&, Probe&, std::string_view)> act;
        const char* frame;
        const char* next;
    };
    // Made in the order A, P, X, Y, B, with X and Y under P. The first step gets every Start out
    // of the way, and the second lets a frame pass with P's branch away.
    const auto withParentAway = [](const std::function<void()>& step, Scene& s) {
        for (const char* name : {"A", "P"}) s.Make(name);
        s.Make("X", "P");
        s.Make("Y", "P");
        s.Make("B");
        step();
        s["P"]->SetActive(false);
        step();
    };
    // Z starts at the root and becomes inactive by being moved under Q, which is already away; it
    // keeps its place between Q and B.
    const auto withMovedAway = [](const std::function<void()>& step, Scene& s) {
        for (const char* name : {"A", "Q", "Z", "B"}) s.Make(name);
        step();
        s["Q"]->SetActive(false);
        s["Z"]->transform()->SetParent(s["Q"]->transform());
        step();
    };
    // Plain objects already started, so no Start shows up in the compared frames.
    const auto three = [](const std::function<void()>& step, Scene& s) {
        for (const char* name : {"A", "B", "C"}) s.Make(name);
        step();
        step();
    };
    // What a settled frame looks like for the first two arrangements; Q is missing from the second
    // because it stays away.
    const char* const all = "A.Update P.Update X.Update Y.Update B.Update A.LateUpdate P.LateUpdate X.LateUpdate Y.LateUpdate B.LateUpdate";
    const char* const moved = "A.Update Z.Update B.Update A.LateUpdate Z.LateUpdate B.LateUpdate";
    const Case cases[] = {
        {"a parent brought back in an Update: it and its children, made later, are updated in the same walk",
         withParentAway,
         [](Scene& s, Probe& p, std::string_view e) {
             // P, X and Y were made after A, so their places are still ahead when A acts.
             if (s.At(p, e, "A", "Update")) s["P"]->SetActive(true);
         },
         "A.Update P.OnEnable X.OnEnable Y.OnEnable P.Update X.Update Y.Update B.Update "
         "A.LateUpdate P.LateUpdate X.LateUpdate Y.LateUpdate B.LateUpdate",
         all},
        {"a parent brought back in a LateUpdate: their LateUpdates run in that walk",
         withParentAway,
         [](Scene& s, Probe& p, std::string_view e) {
             // The Update walk is over, so the three miss it in this frame and join at LateUpdate,
             // again because they come after A.
             if (s.At(p, e, "A", "LateUpdate")) s["P"]->SetActive(true);
         },
         "A.Update B.Update A.LateUpdate P.OnEnable X.OnEnable Y.OnEnable P.LateUpdate X.LateUpdate Y.LateUpdate B.LateUpdate",
         all},
        {"a parent put away by its child's Update and brought back at once",
         [](const std::function<void()>& step, Scene& s) {
             for (const char* name : {"A", "P"}) s.Make(name);
             s.Make("X", "P");
             s.Make("Y", "P");
             s.Make("B");
             step();
         },
         [](Scene& s, Probe& p, std::string_view e) {
             if (!s.At(p, e, "X", "Update")) return;
             // P and X have had their Update and must not get a second one after coming back; Y,
             // still ahead, gets its first.
             s["P"]->SetActive(false);
             s["P"]->SetActive(true);
         },
         "A.Update P.Update X.Update P.OnDisable X.OnDisable Y.OnDisable P.OnEnable X.OnEnable Y.OnEnable Y.Update B.Update "
         "A.LateUpdate P.LateUpdate X.LateUpdate Y.LateUpdate B.LateUpdate",
         all},
        {"a parent put away while the walk passes it and brought back behind it: back for the LateUpdates",
         [](const std::function<void()>& step, Scene& s) {
             for (const char* name : {"A", "P"}) s.Make(name);
             s.Make("X", "P");
             s.Make("Y", "P");
             s.Make("B");
             step();
         },
         [](Scene& s, Probe& p, std::string_view e) {
             // This first action leaves `done` clear, as B still has to act later in the walk. By
             // then the places of P, X and Y have been passed, so they miss this frame's Update.
             if (!s.done && e == "Update" && p.name() == "A") s["P"]->SetActive(false);
             if (s.At(p, e, "B", "Update")) s["P"]->SetActive(true);
         },
         "A.Update P.OnDisable X.OnDisable Y.OnDisable B.Update P.OnEnable X.OnEnable Y.OnEnable "
         "A.LateUpdate P.LateUpdate X.LateUpdate Y.LateUpdate B.LateUpdate",
         all},
        {"moved out from under a parent put away, ahead of the walk",
         withMovedAway,
         [](Scene& s, Probe& p, std::string_view e) {
             // With no parent, Z is active again by its own flag, and its place is between A and
             // B, so the walk still reaches it.
             if (s.At(p, e, "A", "Update")) s["Z"]->transform()->SetParent(nullptr);
         },
         "A.Update Z.OnEnable Z.Update B.Update A.LateUpdate Z.LateUpdate B.LateUpdate", moved},
        {"moved out from under a parent put away, behind the walk, under a later one",
         withMovedAway,
         [](Scene& s, Probe& p, std::string_view e) {
             // Z is made before B, so its turn is past. Being under B does not move it: in the
             // LateUpdates it still comes ahead of its new parent.
             if (s.At(p, e, "B", "Update")) s["Z"]->transform()->SetParent(s["B"]->transform());
         },
         "A.Update B.Update Z.OnEnable A.LateUpdate Z.LateUpdate B.LateUpdate", moved},
        {"moved under a parent put away, ahead of the walk",
         withMovedAway,
         [](Scene& s, Probe& p, std::string_view e) {
             // The move under an inactive parent disables B within the call, before the walk gets
             // to it.
             if (s.At(p, e, "A", "Update")) s["B"]->transform()->SetParent(s["Q"]->transform());
         },
         "A.Update B.OnDisable A.LateUpdate", "A.Update A.LateUpdate"},
        {"one made in another's Start starts at the next frame's start",
         [](const std::function<void()>&, Scene& s) { s.Make("A"); },
         [](Scene& s, Probe& p, std::string_view e) {
             // N is made while the Starts are running, yet it is not added to them. As it has not
             // started, it gets no Update or LateUpdate in this frame either.
             if (s.At(p, e, "A", "Start")) s.Make("N");
         },
         "A.Start N.Awake N.OnEnable A.Update A.LateUpdate", "N.Start A.Update N.Update A.LateUpdate N.LateUpdate"},
        {"one waiting disabled, made before, enabled in another's Start starts at the next frame's start",
         [](const std::function<void()>&, Scene& s) {
             // B wakes when its probe is added and is then disabled, so it has had Awake but not
             // Start.
             s.Make("B")->GetComponent<Probe>()->SetEnabled(false);
             s.Make("A");
         },
         [](Scene& s, Probe& p, std::string_view e) {
             // B comes before A in the order of making, so it takes the first Start of the next
             // frame, and until then it is not updated.
             if (s.At(p, e, "A", "Start")) s["B"]->GetComponent<Probe>()->SetEnabled(true);
         },
         "A.Start B.OnEnable A.Update A.LateUpdate", "B.Start B.Update A.Update B.LateUpdate A.LateUpdate"},
        {"one waiting on an object put away, brought back in an Update frames later, starts next frame",
         [](const std::function<void()>& step, Scene& s) {
             // B is put away before it gets its probe, and two frames go by, so it has waited
             // longer than one frame without even an Awake.
             s.Make("B", "", false);
             s.Make("A");
             step();
             step();
         },
         [](Scene& s, Probe& p, std::string_view e) {
             // B wakes in the middle of the Update walk but has not started, so this frame's
             // LateUpdate passes it over too.
             if (s.At(p, e, "A", "Update")) s["B"]->SetActive(true);
         },
         "A.Update B.Awake B.OnEnable A.LateUpdate", "B.Start B.Update A.Update B.LateUpdate A.LateUpdate"},
        {"one brought back by an invoke, between the walks: back for the LateUpdates",
         [](const std::function<void()>& step, Scene& s) {
             s.Make("B");
             s.Make("A");
             step();
             s["B"]->SetActive(false);
             step();
         },
         [](Scene& s, Probe& p, std::string_view e) {
             // A call invoked with no delay from an Update runs after that walk and before the
             // LateUpdates. B has missed the Update walk by then and still gets its LateUpdate.
             // The check of `done` keeps A from invoking again in the next frame.
             if (p.name() == "A" && e == "Update" && !s.done) p.Invoke("Ping", 0.0f);
             if (s.At(p, e, "A", "Ping")) s["B"]->SetActive(true);
         },
         "A.Update A.Ping B.OnEnable B.LateUpdate A.LateUpdate", "B.Update A.Update B.LateUpdate A.LateUpdate"},
        {"destroyed at once in its own Update",
         three,
         [](Scene& s, Probe& p, std::string_view e) {
             // OnDisable and OnDestroy are written inside B's own Update, and the walk has to go
             // on to C from an entry that is gone.
             if (s.At(p, e, "B", "Update")) Object::DestroyImmediate(s["B"]);
         },
         "A.Update B.Update B.OnDisable B.OnDestroy C.Update A.LateUpdate C.LateUpdate", "A.Update C.Update A.LateUpdate C.LateUpdate"},
        {"destroyed at once: one behind the walk and a parent ahead with its child",
         [](const std::function<void()>& step, Scene& s) {
             for (const char* name : {"A", "B", "P"}) s.Make(name);
             s.Make("X", "P");
             s.Make("C");
             step();
         },
         [](Scene& s, Probe& p, std::string_view e) {
             if (!s.At(p, e, "B", "Update")) return;
             // One entry vanishes behind the walk and two ahead of it. The walk must neither skip
             // C nor visit B twice, as it would if positions simply shifted.
             Object::DestroyImmediate(s["A"]);
             Object::DestroyImmediate(s["P"]);
         },
         "A.Update B.Update A.OnDisable A.OnDestroy P.OnDisable X.OnDisable P.OnDestroy X.OnDestroy C.Update "
         "B.LateUpdate C.LateUpdate",
         "B.Update C.Update B.LateUpdate C.LateUpdate"},
        {"destroyed at the frame's end from a LateUpdate: its own LateUpdate still runs",
         three,
         [](Scene& s, Probe& p, std::string_view e) {
             // The mark does not take B out of the walk: its LateUpdate runs first and the end of
             // the frame removes it.
             if (s.At(p, e, "A", "LateUpdate")) Object::Destroy(s["B"]);
         },
         "A.Update B.Update C.Update A.LateUpdate B.LateUpdate C.LateUpdate B.OnDisable B.OnDestroy",
         "A.Update C.Update A.LateUpdate C.LateUpdate"},
        {"a behaviour destroyed and its object given a new one in an Update",
         three,
         [](Scene& s, Probe& p, std::string_view e) {
             if (!s.At(p, e, "A", "Update")) return;
             // The new probe counts as made last, although its object is older than C, so in the
             // next frame the Updates run A, C, B. It gets no LateUpdate in this frame, as it has
             // not started.
             Object::DestroyImmediate(s["B"]->GetComponent<Probe>().get());
             s["B"]->AddComponent<Probe>();
         },
         "A.Update B.OnDisable B.OnDestroy B.Awake B.OnEnable C.Update A.LateUpdate C.LateUpdate",
         "B.Start A.Update C.Update B.Update A.LateUpdate C.LateUpdate B.LateUpdate"},
        {"one with a LateUpdate alone, enabled in an Update",
         [](const std::function<void()>& step, Scene& s) {
             s.Make("A");
             // Built by hand because Make would add a Probe. It is entered in the map so that the
             // action can find it by name, and it writes nothing but its LateUpdate to the
             // journal.
             auto late = GameObject::Create("L");
             late->AddComponent<LateOnly>();
             s.objects["L"] = late;
             step();
             late->GetComponent<LateOnly>()->SetEnabled(false);
             step();
         },
         [](Scene& s, Probe& p, std::string_view e) {
             if (s.At(p, e, "A", "Update")) s["L"]->GetComponent<LateOnly>()->SetEnabled(true);
         },
         "A.Update A.LateUpdate L.LateUpdate", "A.Update A.LateUpdate L.LateUpdate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.Clear();
        Scene scene;
        c.arrange([this] { Step(); }, scene);
        // Drops what arranging the scene wrote, so the comparison begins with the acting frame.
        journal.Take();
        // Set after the arranging, whose messages must not trigger the action, and before the
        // step, whose Starts may. It refers to this round's scene, so it has to be taken out
        // before the round ends.
        journal.hook = [&scene, &c](Probe& p, std::string_view e) { c.act(scene, p, e); };
        Step();
        EXPECT_EQ(journal.Take(), c.frame);
        Step();
        EXPECT_EQ(journal.Take(), c.next);
        journal.hook = nullptr;
        GameObject::ForEach([](GameObject& g) {
            Object::DestroyImmediate(&g);
            return true;
        });
        Step();
        journal.Clear();
    }
}

// One that switches itself off and on while it is being made, before it is given its object, is
// walked as any other once it stands.
TEST_F(LifeCycleTest, ABehaviourSwitchedOnWhileBeingMadeIsWalked) {
    GameObject::Create("S")->AddComponent<SwitchedWhileMade>();
    // Two frames must give exactly two Updates: none would mean it was left out of the walk, more
    // that it was entered twice.
    Step();
    Step();
    EXPECT_EQ(journal.Take(), "S.Update S.Update");
}

TEST_F(LifeCycleTest, ParentDeactivationReachesChildrenButKeepsTheirOwnFlag) {
    auto parent = GameObject::Create("P");
    auto child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>();
    journal.Take();
    parent->SetActive(false);
    EXPECT_EQ(journal.Take(), "C.OnDisable");
    EXPECT_TRUE(child->activeSelf());
    // With the parent already off this sends nothing, but it is remembered: switching the parent
    // on leaves the child inactive until its own flag is set again.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), "");
    child->SetActive(true);
    EXPECT_EQ(journal.Take(), "C.OnEnable");
}

TEST_F(LifeCycleTest, ActivationChangeInsideItsOwnMessagesIsRefused) {
    auto parent = GameObject::Create("P");
    auto child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>();
    journal.hook = [parent](Probe&, std::string_view e) {
        // The child's OnDisable arrives while the parent is still being switched off, so this asks
        // for the opposite change in the middle of the first.
        if (e == "OnDisable") parent->SetActive(true);
    };
    parent->SetActive(false);
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_TRUE(log.Contains("already being activated or deactivated", Debug::Level::Error));
    journal.hook = nullptr;
    // The refusal lasts just as long as the change under way; afterwards the same call works.
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

// An opener sets fields between instantiation and Start, and Start must see them.
class Window : public MonoBehaviour {
public:
    std::string host = "none";
    std::string seenInAwake;
    std::string seenInStart;

protected:
    // Awake and Start each copy `host` as they find it, so the two copies tell whether a value was
    // set before or after each message.
    void Awake() override { seenInAwake = host; }
    void Start() override { seenInStart = host; }
};

TEST_F(LifeCycleTest, StartRunsAfterTheOpenersCalls) {
    auto window = GameObject::Create("Window")->AddComponent<Window>();
    // Awake has already run inside AddComponent and saw the default "none". Start waits for the
    // first step, which leaves room for this assignment.
    window->host = "opener";
    EXPECT_EQ(window->seenInAwake, "none");
    EXPECT_EQ(window->seenInStart, "");
    Step();
    EXPECT_EQ(window->seenInStart, "opener");
}

TEST_F(LifeCycleTest, PrefabFieldsAreSetBeforeAwake) {
    Prefab prefab("Window", [] {
        auto go = GameObject::Create("Window");
        auto child = GameObject::Create("Child");
        child->transform()->SetParent(go->transform());
        // Awake must not run until the builder has returned, or it would see "none" here.
        go->AddComponent<Window>()->host = "prefab";
        child->AddComponent<Probe>();
        return go;
    });
    auto instance = Object::Instantiate(prefab);
    ASSERT_TRUE(instance);
    // The instance's root gets the suffix; the child keeps its plain name, as the journal shows.
    EXPECT_EQ(instance->name(), "Window(Clone)");
    EXPECT_EQ(instance->GetComponent<Window>()->seenInAwake, "prefab");
    EXPECT_EQ(journal.Take(), "Child.Awake Child.OnEnable");
}

TEST_F(LifeCycleTest, PrefabUnderAnInactiveParentWaitsForActivation) {
    Prefab prefab("Cell", [] {
        auto go = GameObject::Create("Cell");
        go->AddComponent<Probe>();
        return go;
    });
    auto parent = GameObject::Create("Grid");
    parent->SetActive(false);
    // Awake is held back twice, first while the builder runs and then because the parent is
    // inactive; the second hold ends when Grid is switched on.
    auto cell = Object::Instantiate(prefab, parent->transform());
    EXPECT_EQ(journal.Take(), "");
    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), "Cell(Clone).Awake Cell(Clone).OnEnable");
}

TEST_F(LifeCycleTest, HandBuiltTreeUnderAConstructionScopeAwakensWhenItStands) {
    Ref<Window> window;
    {
        // Holds back Awake for what is built while it lives and lets it run when it is destroyed
        // at the closing brace.
        ConstructionScope scope;
        window = GameObject::Create("W")->AddComponent<Window>();
        window->host = "wired";
        // Empty rather than "none": Awake has not run at all, instead of running too early.
        EXPECT_EQ(window->seenInAwake, "");
    }
    EXPECT_EQ(window->seenInAwake, "wired");
}

TEST_F(LifeCycleTest, ComponentsAddedDuringAMessageDoNotBreakTheFrame) {
    // every Update adds another probe to its own object; the frame goes on over a growing list
    journal.hook = [](Probe& p, std::string_view e) {
        // The Transform counts as one of the six, so growth stops at five probes. New probes are
        // first updated a frame later, which gives 2 after the first frame, 4 after the second and
        // 5 after the third; the rest run over the full list.
        if (e == "Update" && p.gameObject()->components().size() < 6) p.gameObject()->AddComponent<Probe>();
    };
    auto a = GameObject::Create("A");
    a->AddComponent<Probe>();
    Frames(6);
    EXPECT_EQ(a->GetComponents<Probe>().size(), 5u);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(LifeCycleTest, FailingMessageIsLoggedAndTheFrameGoesOn) {
    journal.hook = [](Probe& p, std::string_view e) {
        // Thrown in every Update of A. Neither B's Update nor A's own LateUpdate may be lost by
        // it, and the log must carry the message, the type and the text of the exception.
        if (p.name() == "A" && e == "Update") throw std::runtime_error("broken");
    };
    GameObject::Create("A")->AddComponent<Probe>();
    GameObject::Create("B")->AddComponent<Probe>();
    journal.Take();
    Step();
    EXPECT_EQ(journal.Take(), "A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate");
    EXPECT_TRUE(log.Contains("Update of Probe", Debug::Level::Error));
    EXPECT_TRUE(log.Contains("broken", Debug::Level::Error));
}

// Watcher writes through this pointer because its last message comes during the shutdown, when the
// test can no longer read a member of it. It must point at a live string for as long as a Watcher
// can get a message.
std::string* g_watcherLog = nullptr;

struct Watcher : MonoBehaviour {
    void OnApplicationPause(bool paused) override { *g_watcherLog += paused ? "pause " : "resume "; }
    void OnApplicationQuit() override { *g_watcherLog += "quit "; }
    void OnDestroy() override { *g_watcherLog += "destroy"; }
};

TEST_F(LifeCycleTest, ApplicationPauseAndQuitReachAwakeBehaviours) {
    std::string seen;
    g_watcherLog = &seen;
    auto w = GameObject::Create("W")->AddComponent<Watcher>();
    auto asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    // Added to an inactive object, so it never wakes and gets none of these messages; if it did,
    // words in `seen` would appear twice.
    asleep->AddComponent<Watcher>();
    engine.SetPaused(true);
    engine.SetPaused(false);
    // Quit is sent while the behaviours still stand, and their destruction follows within the same
    // call.
    engine.Shutdown();
    EXPECT_EQ(seen, "pause resume quit destroy");
    EXPECT_FALSE(w);
    // what is made after the shutdown still goes with the engine (the leak check sees it)
    struct Looper : MonoBehaviour {
        Coroutine Loop() {
            // It never ends by itself, so its suspended frame is freed only if the engine lets go
            // of it.
            for (;;) co_await NextFrame{};
        }
    };
    auto late = GameObject::Create("Late")->AddComponent<Looper>();
    late->StartCoroutine(late->Loop());
    // `seen` is a local of this test, so the global must not go on pointing at it.
    g_watcherLog = nullptr;
}

}  // namespace
}  // namespace engine::testing
