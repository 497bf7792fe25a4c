// The locked envelope queue and the two owners' per-frame drains.
#include "core/EnvelopeQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/ProtocolRecord.h"
#include "tests/core/Recorders.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// Follows an envelope from Enqueue to its handler. The first tests look at the envelope and the
// locked queue alone; the Drains tests then give queues to a UI manager and a scene controller and
// let a frame step, or a direct call, empty them. Recording owners keep what they handled, so
// order and losses can be read afterwards. The checks at the end hold at compile time and keep
// protocol tables from travelling as plain objects.
EnvelopePtr Make(int32_t kind, Value data = {}) { return std::make_shared<MessageEnvelope>(kind, std::move(data)); }

std::vector<int32_t> Kinds(const std::vector<MessageEnvelope>& envelopes) {
    std::vector<int32_t> kinds;
    for (const auto& e : envelopes) kinds.push_back(e.Kind);
    return kinds;
}

TEST(MessageEnvelope, NewEnvelopeIsUnset) {
    MessageEnvelope envelope;
    EXPECT_EQ(envelope.Kind, -1);
    EXPECT_EQ(envelope.Param, -1);
    EXPECT_TRUE(envelope.Data.IsNull());
}

TEST(MessageEnvelope, DataKeepsAValueOrAnObjectOfItsOwnType) {
    EnvelopeData text = Value::Text("notice");
    EXPECT_EQ(text.AsValue().AsText(), "notice");
    // Reading data as the wrong sort gives null instead of throwing, so a handler can test the
    // result to learn what it was sent.
    EXPECT_EQ(text.AsObject<int>(), nullptr);

    struct Request {
        int id = 7;
    };
    auto request = std::make_shared<Request>();
    EnvelopeData object = request;
    EXPECT_EQ(object.AsObject<Request>(), request);
    EXPECT_EQ(object.AsObject<int>(), nullptr) << "another type reads as none";
    EXPECT_TRUE(object.AsValue().IsNull());
    EXPECT_FALSE(object.IsNull());
}

TEST(EnvelopeQueue, AppendsFromTwoThreadsAreAllKeptInLockOrder) {
    EnvelopeQueue queue;
    constexpr int kEach = 2000;
    // The base tells the producers apart: kinds 0 to 1999 come from one thread and 100000 to
    // 101999 from the other. How the two interleave is left open.
    auto produce = [&queue](int32_t base) {
        for (int i = 0; i < kEach; ++i) queue.Enqueue(Make(base + i));
    };
    std::thread a(produce, 0);
    std::thread b(produce, 100000);
    a.join();
    b.join();
    ASSERT_EQ(queue.Count(), 2u * kEach);
    // Each producer's envelopes keep their own order.
    int32_t nextA = 0, nextB = 100000;
    // An empty queue returns a null pointer, which ends the loop. A lost, doubled or reordered
    // envelope shows up as a kind that differs from the expected next one.
    while (EnvelopePtr e = queue.TryDequeue()) {
        int32_t& next = e->Kind < 100000 ? nextA : nextB;
        EXPECT_EQ(e->Kind, next);
        ++next;
    }
    EXPECT_EQ(nextA, kEach);
    EXPECT_EQ(nextB, 100000 + kEach);
}

class Drains : public engine::testing::EngineTest {};

TEST_F(Drains, OneFrameHandlesEverythingInOrderIncludingAppendsMadeWhileDraining) {
    auto root = engine::GameObject::Create("Ui");
    auto ui = root->AddComponent<RecordingUi>();
    ui->onQueued = [&ui](const MessageEnvelope& e) {
        // Envelope 3 is already waiting when 99 is appended, so 99 comes last, yet still in the
        // same frame. The handler calls back into the queue, so the drain must not hold a
        // non-recursive lock while it runs.
        if (e.Kind == 2) ui->EnqueueMessage(Make(99));  // appended while the drain runs
    };
    for (int32_t kind : {1, 2, 3}) ui->EnqueueMessage(Make(kind));
    Step();
    EXPECT_EQ(Kinds(ui->queued), (std::vector<int32_t>{1, 2, 3, 99}));
    EXPECT_EQ(ui->Queue->Count(), 0u);
    Step();
    EXPECT_EQ(ui->queued.size(), 4u) << "an empty queue handles nothing";
}

TEST_F(Drains, AFailingHandlerNeitherBlocksTheQueueNorEscapesTheDrain) {
    auto root = engine::GameObject::Create("Ui");
    auto ui = root->AddComponent<RecordingUi>();
    ui->onQueued = [](const MessageEnvelope& e) {
        // The recorder calls this hook before it stores the envelope, which is why the failing
        // kind is missing from the recorded list.
        if (e.Kind == 0x0C02) throw std::runtime_error("bad payload");
    };
    for (int32_t kind : {1, 0x0C02, 3}) ui->EnqueueMessage(Make(kind));
    // Called directly instead of through Step, so an exception that left the drain would reach
    // this check.
    ASSERT_NO_THROW(ui->ProcessMessages());
    EXPECT_EQ(Kinds(ui->queued), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(ui->Queue->Count(), 0u) << "the failing envelope was removed";
    EXPECT_TRUE(log.Contains("0x0C02", engine::Debug::Level::Error));
}

TEST_F(Drains, UnhandledKindsAreLoggedAndDropped) {
    auto root = engine::GameObject::Create("Owners");
    // The plain owners are used here, not the recorders, so these kinds meet no handler. Both sit
    // on one object but drain separate queues.
    auto ui = root->AddComponent<MainUiManager>();
    auto scene = root->AddComponent<SceneController>();
    ui->EnqueueMessage(Make(0x0701));
    scene->EnqueueMessage(Make(0x8200));
    Step();
    EXPECT_EQ(ui->Queue->Count(), 0u);
    EXPECT_EQ(scene->SceneQueue->Count(), 0u);
    EXPECT_TRUE(log.Contains("0x0701"));
    EXPECT_TRUE(log.Contains("0x8200"));
}

TEST_F(Drains, SceneQueueClearDropsWhatWaits) {
    auto root = engine::GameObject::Create("Scene");
    auto scene = root->AddComponent<RecordingScene>();
    scene->EnqueueMessage(Make(0x8001));
    scene->EnqueueMessage(Make(0x8004));
    // Clearing comes before the first frame; otherwise Step would hand both envelopes to the
    // recorder.
    scene->ClearMessageQueue();
    Step();
    EXPECT_TRUE(scene->queued.empty());
}

}  // namespace

namespace {
// Protocol tables must be boxed as values, never carried as opaque objects.
static_assert(!std::is_constructible_v<EnvelopeData, std::shared_ptr<KeyedTable>>);
static_assert(!std::is_constructible_v<EnvelopeData, std::shared_ptr<ProtocolRecord>>);
// Ordinary shared objects are still accepted, which shows that the two refusals above concern
// those types and not shared pointers in general.
static_assert(std::is_constructible_v<EnvelopeData, std::shared_ptr<int>>);
}  // namespace
