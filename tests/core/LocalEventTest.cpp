// Local events: synchronous delivery to the interface root.
#include <gtest/gtest.h>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "tests/core/Recorders.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// Checks the direct path by which local events reach the UI manager, in contrast to its message
// queue. Adding the manager to an object makes that object GameGlobals::UiRoot; SendMessage or
// ShowNotice then calls the manager's OnMessage, which passes the envelope to the local handler
// before returning. No frame step is needed, so the tests read the recorder straight after the
// call.
class LocalEvents : public engine::testing::EngineTest {
protected:
    LocalEvents() {
        root = engine::GameObject::Create("UiRoot");
        ui = root->AddComponent<RecordingUi>();
    }
    // The root is a global, so it would otherwise carry this test's object over into the next one.
    ~LocalEvents() override { GameGlobals::UiRoot.reset(); }

    engine::Ref<engine::GameObject> root;
    engine::Ref<RecordingUi> ui;
};

TEST_F(LocalEvents, WakingTheManagerMakesItsObjectTheInterfaceRoot) {
    // Nothing in the fixture assigns the global root; it was set when the component was added and
    // woke up.
    EXPECT_EQ(GameGlobals::UiRoot.get(), root.get());
}

TEST_F(LocalEvents, SendToTheRootRunsOnMessageBeforeTheCallerContinues) {
    auto envelope = std::make_shared<MessageEnvelope>(0x1413, Value::Int32(5), 2);
    GameGlobals::UiRoot->SendMessage(GameGlobals::LocalEventEntry, envelope);
    ASSERT_EQ(ui->local.size(), 1u) << "handled inside the call";
    EXPECT_EQ(ui->local[0].Kind, 0x1413);
    EXPECT_EQ(ui->local[0].Param, 2);
    EXPECT_EQ(ui->local[0].Data.AsValue().AsInt32(), 5);
    EXPECT_TRUE(ui->queued.empty()) << "local events skip the queue";
}

TEST_F(LocalEvents, ShowNoticePostsKind0C02WithTheTextEvenWhenEmpty) {
    struct Case {
        const char* text;
    };
    for (const Case& c : {Case{"Not enough gold"}, Case{""}}) {
        // One recorder serves both rounds, so the first notice is dropped before the next one is
        // counted.
        ui->local.clear();
        GameGlobals::ShowNotice(c.text);
        ASSERT_EQ(ui->local.size(), 1u) << c.text;
        EXPECT_EQ(ui->local[0].Kind, 0x0C02);
        EXPECT_EQ(ui->local[0].Param, -1);
        // An empty notice is still a text value and not null, so a handler can read it like any
        // other.
        EXPECT_EQ(ui->local[0].Data.AsValue().GetKind(), Value::Kind::Text);
        EXPECT_EQ(ui->local[0].Data.AsValue().AsText(), c.text);
    }
}

TEST_F(LocalEvents, WithoutAnInterfaceRootANoticeIsLoggedAndDropped) {
    // The fixture keeps its own references, so the recorder is still alive here and can show that
    // nothing reached it.
    GameGlobals::UiRoot.reset();
    GameGlobals::ShowNotice("lost");
    EXPECT_TRUE(ui->local.empty());
    EXPECT_TRUE(log.Contains("0x0C02", engine::Debug::Level::Warning));
}

TEST_F(LocalEvents, AFailingLocalHandlerIsLoggedAndTheCallerGoesOn) {
    class Throwing : public MainUiManager {
    protected:
        void HandleLocalMessage(const MessageEnvelope&) override { throw std::runtime_error("broken window"); }
    };
    auto other = engine::GameObject::Create("Other");
    auto manager = other->AddComponent<Throwing>();
    // OnMessage is called directly, so it must be OnMessage itself that catches the exception, not
    // the SendMessage route around it.
    EXPECT_NO_THROW(manager->OnMessage(std::make_shared<MessageEnvelope>(0x3100, Value())));
    EXPECT_TRUE(log.Contains("0x3100", engine::Debug::Level::Error));
}

}  // namespace
