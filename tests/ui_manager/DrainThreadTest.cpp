// The interface queue's drain while another thread appends (also run under ThreadSanitizer).
#include <stdexcept>
#include <thread>

#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

// Records every queued envelope; the first one starts a producer that appends while the drain runs.
class ProducerManager : public MainUiManager {
public:
    std::vector<int32_t> handled;
    static void DescribeMessages(engine::MessageTable& table) { MainUiManager::DescribeMessages(table); }

protected:
    void HandleQueuedMessage(const MessageEnvelope& envelope) override {
        handled.push_back(envelope.Kind);
        if (envelope.Kind == 0x7000) {
            auto queue = Queue;
            std::thread producer([queue] {
                for (int i = 1; i <= 50; ++i) queue->Enqueue(std::make_shared<MessageEnvelope>(0x7000 + i, EnvelopeData{}));
            });
            producer.join();
        }
        if (envelope.Kind == 0x7001) throw std::runtime_error("a failing handler");
    }
};

TEST_F(ManagerTest, EnvelopesAppendedByAnotherThreadWhileTheDrainRunsAreHandledInTheSameFrameInOrder) {
    auto other = engine::GameObject::Create("Other")->AddComponent<ProducerManager>();
    other->EnqueueMessage(std::make_shared<MessageEnvelope>(0x7000, EnvelopeData{}));
    other->ProcessMessages();
    ASSERT_EQ(other->handled.size(), 51u);
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(other->handled[static_cast<size_t>(i)], 0x7000 + i);
    // The failing handler (0x7001) was logged and its envelope removed; nothing is left.
    EXPECT_EQ(other->Queue->Count(), 0u);
    EXPECT_TRUE(log.Contains("a failing handler", engine::Debug::Level::Error));
}

}  // namespace
}  // namespace uitest
