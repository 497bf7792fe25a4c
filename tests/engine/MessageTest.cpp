/*
 * Checks how a message named by a string reaches the components of game objects. Each receiver
 * class pairs names with member functions in DescribeMessages, and a send looks the name up and
 * converts the argument to the handler's parameter type. Handlers write to a shared journal or to
 * their own fields, and the tests compare the text from journal.Take(), which also empties the
 * journal. Tests therefore call Take() after setup, so that life-cycle entries from AddComponent
 * stay out of the first comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "tests/engine/Probe.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

struct Envelope {
    int kind = -1;
};

// A second class answering "Ping", plus argument kinds of every sort.
class Receiver : public MonoBehaviour {
public:
    static void DescribeMessages(MessageTable& table) {
        // The handler's parameter type decides which arguments are accepted; the entries cover a
        // shared pointer, a component handle, a vector, a raw MessageArg and a bool.
        table.Add("Ping", &Receiver::Ping);
        table.Add("OnLocalEvent", &Receiver::OnLocalEvent);
        table.Add("Pick", &Receiver::Pick);
        table.Add("Point", &Receiver::Point);
        table.Add("Any", &Receiver::Any);
        table.Add("Flag", &Receiver::Flag);
    }
    void Ping() { journal.events.push_back(name() + ".Receiver.Ping"); }
    // A null pointer gives -2, which keeps a call without an envelope apart from the initial -1,
    // where no call came.
    void OnLocalEvent(std::shared_ptr<Envelope> e) { lastKind = e ? e->kind : -2; }
    void Pick(Ref<Probe> probe) { picked = probe; }
    void Point(Vector3 v) { point = v; }
    // Taking MessageArg itself avoids conversion to a concrete type, so the handler sees whatever
    // kind was sent.
    void Any(const MessageArg& arg) { anyKind = arg.kind(); }
    void Flag(bool on) { flag = on; }

    int lastKind = -1;
    Ref<Probe> picked;
    Vector3 point;
    MessageArg::Kind anyKind = MessageArg::Kind::None;
    bool flag = false;
};

// Inherits the base's methods and replaces one.
class LoudProbe : public Probe {
public:
    static void DescribeMessages(MessageTable& table) {
        // The base entries must go in first. Adding "Ping" again then replaces the base handler,
        // so one Ping gives A.Shout and no extra A.Ping, while Count and Say stay reachable.
        Probe::DescribeMessages(table);
        table.Add("Ping", &LoudProbe::Shout);
    }
    void Shout() { journal.events.push_back(name() + ".Shout"); }
};

// A class whose own "Start" operation is no life-cycle message.
class Indicator : public MonoBehaviour {
public:
    // With no Ping, Count or Say entry, this component is passed over without an error when those
    // are sent.
    static void DescribeMessages(MessageTable& table) { table.Add("Blink", &Indicator::Blink); }
    void Blink() { ++blinks; }
    int blinks = 0;
};

class MessageTest : public EngineTest {
protected:
    // The journal outlives a single test, so it is emptied at both ends to keep entries from
    // leaking into the next one.
    MessageTest() { journal.Clear(); }
    ~MessageTest() override { journal.Clear(); }
};

TEST_F(MessageTest, SendMessageReachesEveryComponentThatHasTheMethodInOrder) {
    auto go = GameObject::Create("A");
    go->AddComponent<Probe>();
    go->AddComponent<Indicator>();
    go->AddComponent<Receiver>();
    go->AddComponent<Probe>()->SetEnabled(false);  // disabled behaviours still receive
    go->AddComponent<LoudProbe>();
    journal.Take();

    go->SendMessage("Ping");
    EXPECT_EQ(journal.Take(), "A.Ping A.Receiver.Ping A.Ping A.Shout");
    go->SendMessage("Count", 7);
    EXPECT_EQ(journal.Take(), "A.Count7 A.Count7 A.Count7");
    // Sending through a component addresses its whole game object: Indicator has no Say, yet the
    // three Probe-based components answer.
    go->GetComponent<Indicator>()->SendMessage("Say", "hi");
    EXPECT_EQ(journal.Take(), "A.Say:hi A.Say:hi A.Say:hi");
}

TEST_F(MessageTest, MissingReceiverIsSilentUnlessRequired) {
    auto go = GameObject::Create("A");
    go->AddComponent<Probe>();
    go->SendMessage("Nobody");
    go->SendMessage("Start");  // life-cycle names are not reachable by name
    EXPECT_EQ(log.errorCount(), 0u);
    // The empty argument fills the second parameter so that the option can follow it.
    go->SendMessage("Nobody", {}, SendMessageOptions::RequireReceiver);
    EXPECT_TRUE(log.Contains("SendMessage Nobody has no receiver", Debug::Level::Error));
}

TEST_F(MessageTest, ArgumentsArriveTypedAndAMismatchIsLoggedNotThrown) {
    auto go = GameObject::Create("A");
    auto probe = go->AddComponent<Probe>();
    auto r = go->AddComponent<Receiver>();
    journal.Take();

    auto envelope = std::make_shared<Envelope>();
    // The value differs from both markers, -1 and -2, so a match can only come from this envelope.
    envelope->kind = 0x0C02;
    go->SendMessage("OnLocalEvent", envelope);
    EXPECT_EQ(r->lastKind, 0x0C02);
    go->SendMessage("Pick", probe);
    EXPECT_EQ(r->picked, probe);
    go->SendMessage("Point", Vector3{1, 2, 3});
    EXPECT_EQ(r->point, (Vector3{1, 2, 3}));
    go->SendMessage("Any", Color::red());
    EXPECT_EQ(r->anyKind, MessageArg::Kind::Color);
    go->SendMessage("Flag", true);
    EXPECT_TRUE(r->flag);

    struct Case {
        const char* method;
        MessageArg arg;
    };
    // Conversion is strict: an unsigned 7 does not pass as int, a shared pointer to int is no
    // Envelope, and a Receiver handle is no Probe. An empty argument is refused for an int, though
    // a handle parameter takes it as null further down.
    const Case mismatches[] = {
        {"Count", MessageArg("seven")},
        {"Count", MessageArg(7u)},
        {"Count", MessageArg()},
        {"Say", MessageArg(3)},
        {"OnLocalEvent", MessageArg(std::make_shared<int>(3))},
        {"Pick", MessageArg(r)},
    };
    for (const auto& c : mismatches) {
        SCOPED_TRACE(c.method);
        // Without this, an error left by an earlier case would satisfy the check for the current
        // one.
        log.Clear();
        go->SendMessage(c.method, c.arg);
        EXPECT_TRUE(log.Contains("invalid cast", Debug::Level::Error));
    }
    // A failed conversion stops the handler from being called, so Count and Say leave no entry.
    EXPECT_EQ(journal.Take(), "");
    // a method without a parameter ignores an argument; none for a handle parameter gives null
    go->SendMessage("Ping", 5);
    // The earlier send left probe in picked, so finding null afterwards shows that the handler ran
    // with an empty handle.
    go->SendMessage("Pick");
    EXPECT_EQ(journal.Take(), "A.Ping A.Receiver.Ping");
    EXPECT_FALSE(r->picked);
}

TEST_F(MessageTest, UpwardsWalksTheParentsAndBroadcastTheActiveDescendants) {
    auto root = GameObject::Create("Root");
    auto mid = GameObject::Create("Mid");
    auto leaf = GameObject::Create("Leaf");
    auto hidden = GameObject::Create("Hidden");
    // Mid sits under Root, with Leaf and Hidden as its children.
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    hidden->transform()->SetParent(mid->transform());
    for (auto& g : {root, mid, leaf, hidden}) g->AddComponent<Probe>();
    hidden->SetActive(false);
    journal.Take();

    leaf->SendMessageUpwards("Ping");
    EXPECT_EQ(journal.Take(), "Leaf.Ping Mid.Ping Root.Ping");
    // A parent is visited before its children, and Hidden is skipped because it is inactive.
    root->BroadcastMessage("Count", 1);
    EXPECT_EQ(journal.Take(), "Root.Count1 Mid.Count1 Leaf.Count1");
    hidden->SendMessage("Ping");
    EXPECT_EQ(journal.Take(), "");  // inactive objects receive nothing
}

TEST_F(MessageTest, ReceiverThatDestroysOrAddsComponentsMidSend) {
    auto go = GameObject::Create("A");
    go->AddComponent<Probe>();
    go->AddComponent<Probe>();
    go->AddComponent<Probe>();
    journal.Take();
    int calls = 0;
    journal.hook = [&calls](Probe& p, std::string_view e) {
        // Only Ping may advance the count; the destroy and add below cause journal events of their
        // own.
        if (e != "Ping") return;
        if (++calls == 1) {
            // the first receiver removes the second at once and adds a new one
            auto all = p.gameObject()->GetComponents<Probe>();
            Object::DestroyImmediate(all[1]);
            p.gameObject()->AddComponent<Probe>();
        }
    };
    go->SendMessage("Ping");
    // The destroyed Probe gets nothing and the one added mid-send waits for the next message, so
    // this send makes two calls.
    EXPECT_EQ(journal.Take(), "A.Ping A.OnDisable A.OnDestroy A.Awake A.OnEnable A.Ping");
    Step();
    go->SendMessage("Ping");
    // Two calls from the first send plus three from the second give 5.
    EXPECT_EQ(calls, 5);  // the first, the third and the added one
}

}  // namespace
}  // namespace engine::testing
