// The network intake end to end: the local game server pushes one message of each routed kind, the
// session's receive thread reads and raises the events, and the two drains see each as its envelope.
#include "core/NetMessageReceiver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/GameGlobals.h"
#include "core/loading/LoadEvents.h"
#include "platform/base/Timer.h"
#include "platform/engine/GameObject.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/ProtocolRecord.h"
#include "tests/core/Recorders.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/protocol/ExpectedTables.h"
#include "tests/support/protocol/SampleMessages.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "tests/support/protocol/builders/WorldBuilders.h"
#include "tools/devserver/DevServer.h"

namespace {

using Route = NetMessageReceiver::Route;
using testsupport::MessageWriter;

struct ImageRequestStub {
    int id = 0;
};

// The opcode whose message raises the route's event; none for events the session, its timers or game
// code raise.
std::optional<uint16_t> OpcodeOf(const Route& route) {
    if (route.source != "MessageCallbackTable") return std::nullopt;
    if (route.event == "TripleValueMessage") return 0x3FF2;
    if (route.event == "Message3F04" || route.event == "Message3F05") return std::nullopt;  // the scan timer
    if (route.event.substr(0, 7) != "Message") return std::nullopt;
    return static_cast<uint16_t>(std::stoul(std::string(route.event.substr(7, 4)), nullptr, 16));
}

// A fresh payload of the event's form, distinct per route.
Value PayloadOf(PayloadForm form, int index) {
    switch (form) {
        case PayloadForm::None:
            return Value();
        case PayloadForm::Integer:
            return Value::Int32(index);
        case PayloadForm::UnsignedInteger:
        case PayloadForm::UnsignedOrInteger:
            return Value::UInt32(0x80000000u + static_cast<uint32_t>(index));
        case PayloadForm::BooleanOrNone:
            return Value::Bool(true);
        case PayloadForm::Text:
        case PayloadForm::FixedText:
            return Value::Text("text " + std::to_string(index));
        case PayloadForm::PayloadTable:
        case PayloadForm::GoodsTable: {
            auto table = std::make_shared<KeyedTable>();
            table->Set("n", Value::Int32(index));
            return Value::Table(table);
        }
        case PayloadForm::IntegerTable:
        case PayloadForm::IntegerTableOrInteger: {
            auto table = std::make_shared<IntegerTable>();
            table->Set("n", index);
            return Value::IntTable(table);
        }
        case PayloadForm::IntegerList:
        case PayloadForm::PayloadTableList:
        case PayloadForm::IntegerTableList:
            return Value::List(std::make_shared<ValueList>());
        case PayloadForm::Record:
            return Value::Record(std::make_shared<ProtocolRecord>());
    }
    return Value();
}

Value::Kind KindOf(PayloadForm form) {
    switch (form) {
        case PayloadForm::None: return Value::Kind::Null;
        case PayloadForm::Integer: return Value::Kind::Int32;
        case PayloadForm::UnsignedInteger:
        case PayloadForm::UnsignedOrInteger: return Value::Kind::UInt32;
        case PayloadForm::BooleanOrNone: return Value::Kind::Bool;
        case PayloadForm::Text:
        case PayloadForm::FixedText: return Value::Kind::Text;
        case PayloadForm::PayloadTable:
        case PayloadForm::GoodsTable: return Value::Kind::Table;
        case PayloadForm::IntegerTable:
        case PayloadForm::IntegerTableOrInteger: return Value::Kind::IntTable;
        case PayloadForm::IntegerList:
        case PayloadForm::PayloadTableList:
        case PayloadForm::IntegerTableList: return Value::Kind::List;
        case PayloadForm::Record: return Value::Kind::Record;
    }
    return Value::Kind::Null;
}

class Intake : public engine::testing::EngineTest {
protected:
    Intake() {
        root = engine::GameObject::Create("Game");
        root->SetActive(false);  // the scene's configuration is wired before anything wakes
        ui = root->AddComponent<RecordingUi>();
        scene = root->AddComponent<RecordingScene>();
        receiver = root->AddComponent<NetMessageReceiver>();
        receiver->UiManager = ui;
        receiver->SceneController = scene;
        root->SetActive(true);
    }
    ~Intake() override {
        if (receiver) receiver->Unsubscribe();
        MessageCallbackTable::Connected.Remove(ui->Queue.get());
        MessageCallbackTable::ConnectionLost.Remove(ui->Queue.get());
        GameGlobals::Session.Set(nullptr);
        GameGlobals::UiRoot.reset();
        GameGlobals::WorldRoot.reset();
    }

    // Waits (briefly, in real time) until both queues together hold n envelopes.
    bool WaitForQueued(size_t n) {
        for (int i = 0; i < 1000; ++i) {
            if (ui->Queue->Count() + scene->SceneQueue->Count() >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    engine::Ref<engine::GameObject> root;
    engine::Ref<RecordingUi> ui;
    engine::Ref<RecordingScene> scene;
    engine::Ref<NetMessageReceiver> receiver;
};

namespace expected = testsupport::expected;

const expected::Route* ExpectedRoute(std::string_view event) {
    for (const auto& row : expected::Routes()) {
        if (row.event == event) return &row;
    }
    return nullptr;
}

NetMessageReceiver::Queue QueueOf(expected::Queue queue) {
    return queue == expected::Queue::Interface ? NetMessageReceiver::Queue::Interface : NetMessageReceiver::Queue::Scene;
}

// Row by row against the route list written out apart from the list that generates the routes.
TEST_F(Intake, TheRoutesAreTheProtocolsRouteListRowByRow) {
    const auto routes = NetMessageReceiver::Routes();
    ASSERT_EQ(expected::Routes().size(), 124u);
    ASSERT_EQ(routes.size(), expected::Routes().size());
    std::set<int32_t> kinds;
    for (const Route& r : routes) {
        SCOPED_TRACE(std::string(r.event));
        const expected::Route* want = ExpectedRoute(r.event);
        ASSERT_NE(want, nullptr) << "a route the protocol does not list";
        EXPECT_EQ(r.source, want->source);
        EXPECT_EQ(r.kind, want->kind);
        EXPECT_EQ(r.queue, QueueOf(want->queue));
        EXPECT_TRUE(kinds.insert(r.kind).second) << "kind " << r.kind << " routed twice";
        if (r.source != "MessageCallbackTable") continue;
        const MessageEvent* event = MessageCallbackTable::Find(r.event);
        ASSERT_NE(event, nullptr);
        const auto form = expected::PayloadFormOf(want->data);
        ASSERT_TRUE(form) << want->data;
        EXPECT_EQ(event->Form(), *form) << "the envelope's Data";
    }
    // The events raised in the client that reach no queue: no route, and the receiver leaves them alone.
    for (const char* name : expected::UnroutedEvents()) {
        SCOPED_TRACE(name);
        const MessageEvent* event = MessageCallbackTable::Find(name);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(ExpectedRoute(name), nullptr);
        for (const Route& r : routes) EXPECT_NE(r.event, name);
        EXPECT_EQ(event->SubscriberCount(), 0u) << "subscribed though routed nowhere";
    }
    EXPECT_EQ(expected::UnroutedEvents().size() + routes.size() - 1, MessageCallbackTable::Events().size())
        << "every event but the image-ready one of the loader is routed or listed as unrouted";
}

// The message pushed for a route: its opcode's sample, read by the real reader; a few events come
// from another form of the same message.
testsupport::Bytes MessageFor(std::string_view event, uint16_t opcode) {
    if (event == "Message3470B") return testsupport::Message3470(5, {{.first = 1, .text = "a", .last = 2}});
    // A negative sequence: the server corrects the position rather than confirming it.
    if (event == "Message3201A") return testsupport::world::MoveAnswer(-1, 2, 3, 4);
    if (event == "Message3211A") return testsupport::world::StopAnswer(4, -1, 2, 3);
    if (event == "Message3FA2B") return MessageWriter(0x3FA2).I32(100000 + 3).I32(7).End();  // character 7's form
    return testsupport::SampleFor(opcode);
}

// A character on the session's map, so that a message naming it is applied.
void AddCharacter(GameSession& session, uint32_t id) {
    auto map = session.MapInfo.Get();
    if (!map) {
        map = std::make_shared<InterMapInfo>();
        session.MapInfo.Set(map);
    }
    auto character = std::make_shared<InterCharacter>();
    character->Id = id;
    std::lock_guard lock(map->Monitor());
    map->CharactersByKey.Add(std::to_string(id), character);
}

TEST_F(Intake, EveryRoutedMessageArrivesAsItsEnvelopeOnItsQueueInOrder) {
    base::ManualTimerService clock;
    auto session = std::make_shared<GameSession>(&clock, ScrambleKeys::Defaults());
    GameGlobals::Session.Set(session);
    devserver::DevServer::Options options;
    options.keys = ScrambleKeys::Defaults();
    options.logRequests = false;
    devserver::DevServer server(options);
    ASSERT_NE(server.Start(), 0);

    auto routes = NetMessageReceiver::Routes();
    auto indexOf = [&](std::string_view event) {
        for (size_t i = 0; i < routes.size(); ++i)
            if (routes[i].event == event) return i;
        return routes.size();
    };
    // What each route should give, from the route list written out on its own.
    auto want = [&](size_t index) {
        const expected::Route* row = ExpectedRoute(routes[index].event);
        EXPECT_NE(row, nullptr) << routes[index].event;
        return row;
    };
    auto formOf = [&](size_t index) {
        const expected::Route* row = want(index);
        return row && expected::PayloadFormOf(row->data) ? *expected::PayloadFormOf(row->data) : PayloadForm::None;
    };
    auto queueOf = [&](size_t index) {
        const expected::Route* row = want(index);
        return row ? QueueOf(row->queue) : routes[index].queue;
    };
    auto kindOf = [&](size_t index) {
        const expected::Route* row = want(index);
        return row ? row->kind : routes[index].kind;
    };

    // Each route's envelope must come at or after where its queue stood when its message went out; a
    // message may raise more routed events than its own (checked for kind, queue and form too).
    struct Expected {
        size_t route;
        size_t from;  // its queue's length before the message
    };
    std::vector<Expected> expected;
    auto expect = [&](size_t index) {
        const bool toUi = queueOf(index) == NetMessageReceiver::Queue::Interface;
        expected.push_back({index, toUi ? ui->Queue->Count() : scene->SceneQueue->Count()});
    };
    testsupport::EventRecorder errors;
    errors.Watch("ErrorText");
    errors.Watch("Message3FF4");  // routed nowhere: once it is seen, every earlier message is queued
    expect(indexOf("Connected"));
    session->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(WaitForQueued(1));
    // The client can see its connect before the server has taken the connection as its current one.
    for (int i = 0; i < 1000 && server.OpenConnections() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.OpenConnections(), 1u);

    for (size_t i = 0; i < routes.size(); ++i) {
        auto opcode = OpcodeOf(routes[i]);
        if (!opcode) continue;
        SCOPED_TRACE(std::string(routes[i].event));
        const testsupport::Bytes message = MessageFor(routes[i].event, *opcode);
        if (routes[i].event == "Message3FA2B") AddCharacter(*session, 7);
        ASSERT_FALSE(message.empty()) << "no sample";
        const size_t before = ui->Queue->Count() + scene->SceneQueue->Count();
        expect(i);
        ASSERT_TRUE(server.Push(message));
        ASSERT_TRUE(WaitForQueued(before + 1)) << "nothing arrived";
    }

    // Raised outside the receive thread: the scan timer's two events, game code, the image cache.
    auto image = std::make_shared<ImageRequestStub>();
    for (std::string_view event : {"Message3F05", "Message3F04", "LocalStateEvent"}) {
        size_t i = indexOf(event);
        expect(i);
        MessageCallbackTable::Find(event)->Raise(PayloadOf(formOf(i), static_cast<int>(i)));
    }
    expect(indexOf("ImageReady"));
    LoadEvents::RaiseImageReady(image);

    ASSERT_TRUE(server.Push(testsupport::SampleFor(0x3FF4)));
    ASSERT_TRUE(errors.WaitFor("Message3FF4"));
    const size_t queued = ui->Queue->Count() + scene->SceneQueue->Count();
    expect(indexOf("ConnectionLost"));
    server.CloseConnection();
    ASSERT_TRUE(WaitForQueued(queued + 1));
    session->Disconnect();
    EXPECT_EQ(errors.Count("ErrorText"), 0u) << "every reader read exactly its message";

    // Both drains run; a drain may leave part of a long queue for the next frame.
    for (int frame = 0; frame < 100 && ui->Queue->Count() + scene->SceneQueue->Count() > 0; ++frame) Step();
    ASSERT_EQ(ui->Queue->Count() + scene->SceneQueue->Count(), 0u);
    std::map<int32_t, size_t> routeOfKind;
    for (size_t i = 0; i < routes.size(); ++i) routeOfKind[kindOf(i)] = i;
    auto check = [&](const std::vector<MessageEnvelope>& queue, NetMessageReceiver::Queue which) {
        for (const MessageEnvelope& got : queue) {
            auto found = routeOfKind.find(got.Kind);
            ASSERT_NE(found, routeOfKind.end()) << "kind " << got.Kind << " is routed nowhere";
            const size_t index = found->second;
            const Route& r = routes[index];
            SCOPED_TRACE(std::string(r.event));
            EXPECT_EQ(queueOf(index), which) << "on the wrong queue";
            EXPECT_EQ(got.Param, -1);
            if (r.source == "LoadEvents") {
                EXPECT_EQ(got.Data.AsObject<ImageRequestStub>(), image);
                continue;
            }
            const Value::Kind kind = got.Data.AsValue().GetKind();
            if (formOf(index) == PayloadForm::UnsignedOrInteger) {
                EXPECT_TRUE(kind == Value::Kind::UInt32 || kind == Value::Kind::Int32);
            } else {
                EXPECT_EQ(kind, KindOf(formOf(index)));
            }
        }
    };
    check(ui->queued, NetMessageReceiver::Queue::Interface);
    check(scene->queued, NetMessageReceiver::Queue::Scene);

    // Each route's envelope arrived after its message went out, on each queue in the order sent.
    std::map<NetMessageReceiver::Queue, size_t> last;
    std::set<size_t> exercised;
    for (const Expected& e : expected) {
        const Route& r = routes[e.route];
        SCOPED_TRACE(std::string(r.event));
        const auto& queue = queueOf(e.route) == NetMessageReceiver::Queue::Interface ? ui->queued : scene->queued;
        size_t at = e.from;
        while (at < queue.size() && queue[at].Kind != kindOf(e.route)) ++at;
        ASSERT_LT(at, queue.size()) << "never arrived";
        auto [previous, fresh] = last.emplace(queueOf(e.route), at);
        if (!fresh) {
            EXPECT_GT(at, previous->second) << "out of order";
            previous->second = at;
        }
        exercised.insert(e.route);
    }
    EXPECT_EQ(exercised.size(), routes.size()) << "every route is exercised";
}

TEST_F(Intake, AfterUnsubscribingOnlyConnectionEventsStillArrive) {
    MessageCallbackTable::RaiseMessage3001(Value::Int32(5));
    receiver->Unsubscribe();
    MessageCallbackTable::RaiseMessage3001(Value::Int32(6));
    MessageCallbackTable::RaiseMessage3F00(Value::Record(std::make_shared<ProtocolRecord>()));
    MessageCallbackTable::RaiseConnectionLost(Value::Text("lost"));
    MessageCallbackTable::RaiseConnected(Value::Int32(1));
    Step();
    ASSERT_EQ(ui->queued.size(), 3u);
    EXPECT_EQ(ui->queued[0].Kind, 0x0001);
    EXPECT_EQ(ui->queued[0].Data.AsValue().AsInt32(), 5);
    EXPECT_EQ(ui->queued[1].Kind, 0x0007);
    EXPECT_EQ(ui->queued[2].Kind, 0x0000);
    EXPECT_TRUE(scene->queued.empty());
}

TEST_F(Intake, DestroyingTheReceiverLeavesConnectionEventsFlowingWithoutDoubling) {
    engine::Object::DestroyImmediate(receiver);
    receiver.reset();
    MessageCallbackTable::RaiseMessage3F23();
    MessageCallbackTable::RaiseConnected(Value::Int32(0));
    // A receiver of a later scene for the same interface queue replaces the kept handlers.
    auto later = engine::GameObject::Create("Later");
    later->SetActive(false);
    auto second = later->AddComponent<NetMessageReceiver>();
    second->UiManager = ui;
    second->SceneController = scene;
    later->SetActive(true);
    MessageCallbackTable::RaiseConnected(Value::Int32(0));
    Step();
    ASSERT_EQ(ui->queued.size(), 2u);
    EXPECT_EQ(ui->queued[0].Kind, 0x0000);
    EXPECT_EQ(ui->queued[1].Kind, 0x0000);
    second->Unsubscribe();
}

TEST_F(Intake, AMissingDestinationDropsItsKindsAndSaysSo) {
    receiver->Unsubscribe();
    auto lone = engine::GameObject::Create("Lone");
    lone->SetActive(false);
    auto alone = lone->AddComponent<NetMessageReceiver>();
    alone->UiManager = ui;
    lone->SetActive(true);
    EXPECT_TRUE(log.Contains("no scene controller", engine::Debug::Level::Error));
    MessageCallbackTable::RaiseMessage3F02();  // a scene kind: nowhere to go
    MessageCallbackTable::RaiseMessage3F23();  // an interface kind: still delivered
    Step();
    EXPECT_TRUE(scene->queued.empty());
    ASSERT_EQ(ui->queued.size(), 1u);
    EXPECT_EQ(ui->queued[0].Kind, 0x0100);
    alone->Unsubscribe();
}

TEST_F(Intake, CloseSessionDisconnectsTheCurrentSessionAndToleratesNone) {
    receiver->CloseSession();  // none yet
    base::ManualTimerService clock;
    auto session = std::make_shared<GameSession>(&clock, ScrambleKeys::Defaults());
    GameGlobals::Session.Set(session);
    testsupport::LoopbackServer server;
    session->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitForQueued(1));
    receiver->CloseSession();
    EXPECT_EQ(session->MapInfo.Get(), nullptr) << "a closed session drops its map";
}

}  // namespace
