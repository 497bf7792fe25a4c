#pragma once
// The task panel against the local peer: the client's session is connected to the peer, the real intake
// carries its messages to the interface manager, whose queue hands the task kinds to the task panel built
// from its layout. The manager records the local events it is sent instead of acting on them. The peer
// records every request; frames step the engine's clock by hand, the network runs in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameGlobals.h"
#include "core/NetMessageReceiver.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/base/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "tasks/TaskLayouts.h"
#include "tasks/TaskManager.h"
#include "tests/support/engine/EngineFixture.h"
#include "tools/devserver/DevServer.h"
#include "ui/InterfaceLayouts.h"
#include "ui/MainUiManager.h"

namespace taskstest {

// Records the local events instead of handling them.
class RecordingManager : public MainUiManager {
public:
    std::vector<EnvelopePtr> posted;
    static void DescribeMessages(engine::MessageTable& table) { MainUiManager::DescribeMessages(table); }

    std::vector<int32_t> Kinds() const {
        std::vector<int32_t> kinds;
        for (const auto& e : posted) kinds.push_back(e->Kind);
        return kinds;
    }
    size_t Count(int32_t kind) const {
        size_t n = 0;
        for (const auto& e : posted) n += e->Kind == kind ? 1 : 0;
        return n;
    }

protected:
    void HandleLocalMessage(const MessageEnvelope& envelope) override { posted.push_back(std::make_shared<MessageEnvelope>(envelope)); }
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline devserver::DevServer::Options QuietPeer() {
    devserver::DevServer::Options options;
    options.keys = ScrambleKeys::Defaults();
    options.logRequests = false;
    return options;
}

class TaskTest : public engine::testing::EngineTest {
protected:
    TaskTest() : server(QuietPeer()) {
        engine::Screen::SetResolution(800, 480);
        RegisterInterfaceLayouts();
        RegisterTaskLayouts();
        ResetStatics();
        WorldState::SceneReady = true;
        EXPECT_NE(server.Start(), 0);
        session = std::make_shared<GameSession>(&timers, ScrambleKeys::Defaults());
        player = std::make_shared<InterPlayer>();
        player->Name = "Hero";
        player->Level = 20;
        player->PlayerClassCode = 101;
        session->Player.Set(player);
        map = std::make_shared<InterMapInfo>();
        map->MapName = "meadow";
        session->MapInfo.Set(map);
        GameGlobals::Session.Set(session);

        root = engine::GameObject::Create("UiRoot");
        manager = root->AddComponent<RecordingManager>();
        windowRoot = engine::GameObject::Create("WindowRoot");
        windowRoot->transform()->SetParent(root->transform(), false);
        manager->WindowRoot = windowRoot;

        std::string error;
        auto layout = UILayout::Parse(ReadText(std::filesystem::path(CELLREALM_SOURCE_DIR) / "assets/layouts/TaskSidePanel.json"),
                                      "TaskSidePanel.json", &error);
        EXPECT_TRUE(layout) << error;
        panelObject = layout ? layout->Build(&error) : engine::Ref<engine::GameObject>();
        EXPECT_TRUE(panelObject) << error;
        if (panelObject) {
            panelObject->transform()->SetParent(root->transform(), false);
            tasks = panelObject->GetComponent<TaskManager>();
            tasks->uiManager = engine::Ref<MainUiManager>(manager.get());
            manager->TaskManagerObject = panelObject;
            manager->Tasks = tasks;
        }

        auto intake = engine::GameObject::Create("Intake");
        intake->SetActive(false);  // wired before it wakes and subscribes
        receiver = intake->AddComponent<NetMessageReceiver>();
        receiver->UiManager = engine::Ref<MainUiManager>(manager.get());
        intake->SetActive(true);
        Step();  // the panel starts
        session->Connect("127.0.0.1", server.Port());
        // The peer accepts before the session sees its socket open; sends are dropped until then.
        EXPECT_TRUE(RunUntil([&] { return server.Connected() && session->TimerExists(GameSession::TimerKind::PendingScan); }));
    }
    ~TaskTest() override {
        if (receiver) receiver->Unsubscribe();
        if (session) session->Disconnect();
        server.Stop();
        GameGlobals::Session.Set(nullptr);
        WorldState::Reset();
        ResetStatics();
    }

    static void ResetStatics() {
        TaskManager::AwaitingFirstAction = true;
        TaskManager::FollowRequested = false;
        TaskManager::WalkMarkerShown = false;
        TaskManager::TouchBlocked = false;
        TaskManager::PickupActive = false;
        TaskManager::Seams = {};
        MainUiManager::PrivilegeSeconds = 0;
        WorldState::Reset();
    }

    // Steps frames until done() holds; the network runs in real time meanwhile.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(1.0 / 30.0);
        }
        return done();
    }
    // The requests of one opcode the peer has received so far, after the client's sends have settled.
    // The requests of the opcode at the peer; `expected` of them are waited for first (the peer reads on
    // its own thread, and a loaded machine can take longer than the short wait kept for "none").
    std::vector<devserver::DecodedRequest> Requests(uint16_t opcode, size_t expected = 0) {
        if (expected > 0) server.WaitForRequests(opcode, expected);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::vector<devserver::DecodedRequest> out;
        for (auto& r : server.Requests())
            if (r.opcode == opcode) out.push_back(r);
        return out;
    }
    std::string Label(const char* path) const {
        auto child = panelObject->transform()->Find(path);
        auto label = child ? child->gameObject()->GetComponent<UILabel>() : engine::Ref<UILabel>();
        return label ? label->text() : "<no label>";
    }
    float PanelX() const { return tasks->panel->transform()->localPosition().x; }

    base::ManualTimerService timers;
    devserver::DevServer server;
    std::shared_ptr<GameSession> session;
    std::shared_ptr<InterPlayer> player;
    std::shared_ptr<InterMapInfo> map;
    engine::Ref<engine::GameObject> root;
    engine::Ref<RecordingManager> manager;
    engine::Ref<engine::GameObject> windowRoot;
    engine::Ref<engine::GameObject> panelObject;
    engine::Ref<TaskManager> tasks;
    engine::Ref<NetMessageReceiver> receiver;
};

}  // namespace taskstest
