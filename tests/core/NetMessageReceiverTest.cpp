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
#include "protocol/records/InterPlayer.h"
#include "protocol/records/ProtocolRecord.h"
#include "tests/core/Recorders.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/protocol/SessionHarness.h"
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

TEST_F(Intake, TheRouteTableHas124RoutesWithDistinctKindsOverBothQueues) {
    auto routes = NetMessageReceiver::Routes();
    ASSERT_EQ(routes.size(), 124u);
    std::set<int32_t> kinds;
    size_t toInterface = 0;
    for (const Route& r : routes) {
        EXPECT_TRUE(kinds.insert(r.kind).second) << "kind " << r.kind << " routed twice";
        if (r.source == "MessageCallbackTable") {
            EXPECT_NE(MessageCallbackTable::Find(r.event), nullptr) << r.event;
        }
        toInterface += r.queue == NetMessageReceiver::Queue::Interface ? 1 : 0;
    }
    EXPECT_EQ(toInterface, 92u);
    EXPECT_EQ(routes.size() - toInterface, 32u);
    EXPECT_EQ(MessageCallbackTable::Message3FF4.SubscriberCount(), 0u) << "an unrouted event gets nobody";
    EXPECT_EQ(MessageCallbackTable::ErrorText.SubscriberCount(), 0u);
}

// Messages whose reader is built go out in their real layout and are read by it; for the others a
// handler stands in for the missing reader: it reads the route's index and raises the route's event.
struct RealMessage {
    std::string_view event;
    std::function<void(MessageWriter&)> fields;
    std::function<void(const Value&)> check;
};

std::vector<RealMessage> RealMessages() {
    auto isInt = [](int32_t n) { return [n](const Value& v) { EXPECT_TRUE(v.IsInt32() && v.AsInt32() == n); }; };
    auto isTable = [](const Value& v) { EXPECT_NE(v.AsTable(), nullptr); };
    return {
        {"Message3001", [](MessageWriter& m) { m.I32(5); }, isInt(5)},
        {"Message3011", [](MessageWriter& m) { m.I32(0).I32(0); }, isInt(0)},
        {"Message3021", [](MessageWriter& m) { m.I32(21); }, isInt(21)},
        {"Message3031", [](MessageWriter& m) { m.I32(31); }, isInt(31)},
        {"Message3041", [](MessageWriter& m) { m.I32(7); }, isInt(7)},
        {"Message3003",
         [](MessageWriter& m) {
             m.Str("Hero").U32(42);
             for (int i = 0; i < 7; ++i) m.I32(i);
             m.U32(9);
             for (int i = 0; i < 18; ++i) m.I32(i);
         },
         [](const Value& v) {
             auto player = v.AsRecordOf<InterPlayer>();
             ASSERT_NE(player, nullptr);
             EXPECT_EQ(player->Id.Get(), 42u);
         }},
        {"Message3112", [](MessageWriter& m) { m.U32(1).Str("Ann").Str("hello"); }, isTable},
        {"Message3122", [](MessageWriter& m) { m.Str("Bo").Str("hi"); }, isTable},
        {"Message3152", [](MessageWriter& m) { m.U32(3).Str("Cy").Str("yo"); }, isTable},
        {"Message3F50", [](MessageWriter& m) { m.U32(4).I32(1).Str("Di").Str("hey").I32(2); }, isTable},
    };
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
    const std::vector<RealMessage> real = RealMessages();
    std::map<size_t, const RealMessage*> realByRoute;
    for (const auto& r : real) realByRoute[indexOf(r.event)] = &r;

    std::vector<Value> payloads;
    for (size_t i = 0; i < routes.size(); ++i) {
        PayloadForm form = routes[i].source == "LoadEvents" ? PayloadForm::None
                                                             : MessageCallbackTable::Find(routes[i].event)->Form();
        payloads.push_back(PayloadOf(form, static_cast<int>(i)));
    }
    for (size_t i = 0; i < routes.size(); ++i) {
        auto opcode = OpcodeOf(routes[i]);
        if (!opcode || realByRoute.count(i)) continue;
        session->SetMessageHandler(*opcode, [&routes, &payloads](GameSession&, PacketBuffer& m) {
            const auto index = static_cast<size_t>(m.ReadInt32());
            if (index < routes.size()) MessageCallbackTable::Find(routes[index].event)->Raise(payloads[index]);
        });
    }

    std::vector<size_t> expectedUi, expectedScene;
    auto expect = [&](size_t index) {
        (routes[index].queue == NetMessageReceiver::Queue::Interface ? expectedUi : expectedScene).push_back(index);
    };

    session->Connect("127.0.0.1", server.Port());
    expect(indexOf("Connected"));
    payloads[indexOf("Connected")] = Value::Int32(0);
    ASSERT_TRUE(WaitForQueued(1));

    size_t pushed = 1;
    for (size_t i = 0; i < routes.size(); ++i) {
        auto opcode = OpcodeOf(routes[i]);
        if (!opcode) continue;
        MessageWriter message(*opcode);
        if (auto found = realByRoute.find(i); found != realByRoute.end()) {
            found->second->fields(message);
        } else {
            message.I32(static_cast<int32_t>(i));
        }
        ASSERT_TRUE(server.Push(message.End()));
        expect(i);
        ++pushed;
    }
    ASSERT_TRUE(WaitForQueued(pushed)) << "only " << ui->Queue->Count() + scene->SceneQueue->Count();

    // Raised outside the receive thread: the scan timer's two events, game code, the image cache.
    auto image = std::make_shared<ImageRequestStub>();
    for (std::string_view event : {"Message3F05", "Message3F04", "LocalStateEvent"}) {
        size_t i = indexOf(event);
        MessageCallbackTable::Find(event)->Raise(payloads[i]);
        expect(i);
    }
    LoadEvents::RaiseImageReady(image);
    expect(indexOf("ImageReady"));

    server.CloseConnection();
    const size_t lost = indexOf("ConnectionLost");
    expect(lost);
    ASSERT_TRUE(WaitForQueued(pushed + 5));
    session->Disconnect();

    Step();  // both drains run
    ASSERT_EQ(ui->queued.size(), expectedUi.size());
    ASSERT_EQ(scene->queued.size(), expectedScene.size());
    EXPECT_EQ(ui->queued.size(), 92u);
    EXPECT_EQ(scene->queued.size(), 32u);

    auto check = [&](const MessageEnvelope& got, size_t index) {
        const Route& r = routes[index];
        SCOPED_TRACE(std::string(r.event));
        EXPECT_EQ(got.Kind, r.kind);
        EXPECT_EQ(got.Param, -1);
        if (r.source == "LoadEvents") {
            EXPECT_EQ(got.Data.AsObject<ImageRequestStub>(), image);
            return;
        }
        EXPECT_EQ(got.Data.AsValue().GetKind(), KindOf(MessageCallbackTable::Find(r.event)->Form()));
        if (index == lost) return;  // the session's own fixed text
        if (auto found = realByRoute.find(index); found != realByRoute.end()) {
            found->second->check(got.Data.AsValue());
        } else {
            EXPECT_TRUE(got.Data.AsValue() == payloads[index]) << "the payload itself, unchanged";
        }
    };
    for (size_t i = 0; i < expectedUi.size(); ++i) check(ui->queued[i], expectedUi[i]);
    for (size_t i = 0; i < expectedScene.size(); ++i) check(scene->queued[i], expectedScene[i]);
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
