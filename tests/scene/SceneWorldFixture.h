#pragma once
// The map scene against the local peer: the client's session connects to the demo world, the real
// intake carries the server's messages to the scene queue, and the content server serves the map's
// tiles and the figures' sheets. Frames step the engine's clock by hand; the network runs in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameGlobals.h"
#include "core/NetMessageReceiver.h"
#include "core/loading/LoadEvents.h"
#include "core/map/EntityRegistry.h"
#include "core/AppSettings.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/base/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureAssets.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UIFont.h"
#include "platform/render/backend/Texture.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/ActorObject.h"
#include "scene/MapObjects.h"
#include "scene/SceneController.h"
#include "scene/ScenePrefabs.h"
#include "scene/SheetCollections.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/protocol/builders/WorldBuilders.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tests/support/content/GeneratedContent.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"

namespace scenetest {

inline devserver::DevServer::Options DemoWorld() {
    devserver::DevServer::Options options;
    options.scenario = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    options.keys = ScrambleKeys::Defaults();
    options.logRequests = false;
    return options;
}

class SceneWorld : public engine::testing::EngineTest {
protected:
    SceneWorld()
        : generated(contentgen::testing::GenerateCopy(folder.path() / "content")), content(generated.server), server(DemoWorld()) {
        engine::Screen::SetResolution(800, 480);
        // As the client does at start: sheet images arrive as bundles carrying a sprite collection.
        engine::RegisterTextureAssets();
        tk2dSpriteCollection::RegisterBundleAssets();
        // Name plates and floating numbers draw in the client's default font.
        if (!GameGlobals::Font1) GameGlobals::Font1 = UIFont::CreateDefault(32);
        ResourceLoader::ResetForTests();
        EXPECT_NE(content.Start(), 0);
        const std::filesystem::path cache = folder.path() / "cache";
        base::files::CreateDirectories(cache);
        ResourceLoader::RemoteBaseUrl = content.BaseUrl();
        ResourceLoader::CacheDirectory = cache.string();
        GameGlobals::ResourceBaseUrl = content.BaseUrl();
        // The test's own cache and data folders; a person's run takes the install's.
        AppSettings::OverrideFolders(cache.string(), generated.package.string());
        EXPECT_NE(server.Start(), 0);

        session = std::make_shared<GameSession>(&timers, ScrambleKeys::Defaults());
        GameGlobals::Session.Set(session);
        scene = scene_prefabs::BuildMapScene();
        engine::Ref<engine::GameObject> intake = engine::GameObject::Create("Intake");
        intake->SetActive(false);  // wired before it wakes and subscribes
        receiver = intake->AddComponent<NetMessageReceiver>();
        receiver->SceneController = scene.controller;
        intake->SetActive(true);
        Step();  // the controller and the map view start
        session->Connect("127.0.0.1", server.Port());
    }
    ~SceneWorld() override {
        if (receiver) receiver->Unsubscribe();
        if (session) session->Disconnect();
        server.Stop();
        content.Stop();
        GameGlobals::Session.Set(nullptr);
        WorldState::ClearMap(false);
        WorldState::ReleaseScene(false);
        WorldState::Reset();
        SceneController::EffectPool.clear();
        SceneController::UiScale = 0;
        LoadEvents::SheetDefinitionsReady.Remove(scene.controller.get());
        ResourceLoader::ResetForTests();
    }

    // Steps frames until done() holds; the network and the content server run in real time meanwhile.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900, const std::function<void()>& each = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::WWW::Pump().WaitForActivity(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(1.0 / 30.0);
            if (each) each();
        }
        return done();
    }
    // Loads the map: the local event the interface manager sends when the enter-game button is pressed.
    void LoadMap() { scene.controller->OnMessage(std::make_shared<MessageEnvelope>(0, Value::Text("Hero"))); }
    size_t Entities() const { return WorldState::Registry ? WorldState::Registry->All.size() : 0; }
    ActorObject* Actor(uint32_t id) const {
        return WorldState::Registry ? dynamic_cast<ActorObject*>(WorldState::Registry->FindById(id)) : nullptr;
    }
    // Enters the demo world: the hero and its six neighbours.
    void Enter() {
        LoadMap();
        ASSERT_TRUE(RunUntil([&] { return Entities() == 7; })) << Entities();
    }

    base::ManualTimerService timers;
    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer server;
    std::shared_ptr<GameSession> session;
    scene_prefabs::MapScene scene;
    engine::Ref<NetMessageReceiver> receiver;
};

}  // namespace scenetest
