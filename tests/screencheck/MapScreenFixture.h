#pragma once
// The client's scene as the executable builds it, against the local peer's demo world: logged in by the
// road a person takes (the SDK's login view, a server picked, a role entered) and on the map with its
// heads-up display, an 800 x 480 screen and the offscreen capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "app/client/GameScene.h"
#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tools/contentgen/ContentGen.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "ui/MainUiManager.h"

namespace screencheck {

namespace fs = std::filesystem;

inline devserver::DevServer::Options DemoWorld(std::function<bool(const std::string&)> ticketCheck) {
    devserver::DevServer::Options options;
    options.ticketCheck = std::move(ticketCheck);
    options.scenario = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    options.logRequests = false;
    return options;
}

class MapScreenTest : public startuptest::StartupTest {
protected:
    MapScreenTest()
        : generated(contentgen::Generate(folder.path() / "content")),
          content(generated.server),
          game(DemoWorld([this](const std::string& ticket) { return web.IsIssuedTicket(ticket); })) {
        engine::Screen::SetResolution(800, 480);
        ResourceLoader::ResetForTests();
        EXPECT_NE(content.Start(), 0);
        EXPECT_NE(game.Start(), 0);
        web.SetEndpoints({{"127.0.0.1", web.Port()}});
        devserver::StartupLists::Server listed;
        listed.name = "Local realm";
        listed.port = game.Port();
        listed.loginUrl = web.BaseUrl() + "login";
        listed.resourceUrl = content.BaseUrl();
        web.Lists().SetServers("0", {listed});
        const fs::path package = generated.package;
        for (const auto& entry : fs::directory_iterator(WINDOW_BUNDLE_DIR))
            fs::copy_file(entry.path(), package / entry.path().filename(), fs::copy_options::overwrite_existing);
        const fs::path resources = fs::path(engine::Application::dataPath()) / "Resources";
        fs::create_directories(resources);
        fs::copy(generated.resources, resources, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path cache = folder.path() / "cache";
        fs::create_directories(cache);
        ResourceLoader::CacheDirectory = (cache / "res").string();
        fs::create_directories(ResourceLoader::CacheDirectory);
        AppSettings::Override({cache.string(), package.string(), 33, "v1", "res/v1", "t3s"});

        capture.emplace(engine);
        if (!capture->Ready()) std::cerr << "no pictures: " << capture->Reason() << "\n";
        engine.SetInputSource([this](engine::InputState& input) {
            if (press) input.MoveMouse(*press), input.PressMouse(0), press.reset();
            if (release) input.ReleaseMouse(0), release = false;
        });
        engine::Object::Destroy(GameGlobals::UiRoot);
        client::ClientSettings settings;
        settings.server = {"127.0.0.1", game.Port()};
        settings.web = web.BaseUrl();
        settings.content = content.BaseUrl();
        client::RegisterClientAssets();
        scene = client::BuildGameScene(settings, 480);
        Step();
    }
    ~MapScreenTest() override {
        client::TearDownGameScene(scene);
        capture.reset();
        engine.Shutdown();
        game.Stop();
        content.Stop();
        WorldState::ClearMap(false);
        WorldState::ReleaseScene(false);
        WorldState::Registry.reset();
        WorldState::SceneReady = false;
        WorldState::FlowStage = 0;
        ResourceLoader::ResetForTests();
    }

    engine::Camera* UiCamera() {
        return scene.uiRoot->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>().get();
    }
    // A press and release where the interface camera shows the object.
    void Tap(engine::GameObject& object) {
        const engine::Vector3 at = UiCamera()->WorldToScreenPoint(object.transform()->position());
        press = engine::Vector2{at.x, at.y};
        Step();
        release = true;
        Step();
    }
    engine::GameObject* ListedServer() {
        auto window = scene.manager->WindowObject(36);
        auto panel = window ? window->GetComponent<ServerListPanel>() : engine::Ref<ServerListPanel>();
        if (!panel || !panel->Grid) return nullptr;
        for (engine::Transform* child : panel->Grid->transform()->children())
            if (auto item = child->gameObject()->GetComponent<ServerListItem>(); item && item->Record && child->gameObject()->activeSelf())
                return child->gameObject();
        return nullptr;
    }
    // Frames with the network between them: replies of the peer land while the clock moves.
    void LiveFrames(int n) {
        int frames = 0;
        RunUntil([&] { return ++frames > n; });
    }
    void CloseBoard() {
        auto board = scene.flow->Board;
        if (board && board->Board->activeSelf()) Tap(*board->Board->transform()->Find("Close")->gameObject());
    }

    // The road of a person to the map: log in, pick the server, enter the first role.
    void EnterTheMap() {
        Frames(62);
        ASSERT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView()) << "the SDK's login view";
        TypeLogin("alice", "secret-a");
        ASSERT_TRUE(RunUntil([&] { return ListedServer() != nullptr; })) << "the server list";
        // The start scene's notice board comes up over the list; a person closes it first. On a busy
        // machine it may come late, so the server is tapped again once it is closed.
        RunUntil([&] { return scene.flow->Board && scene.flow->Board->Board->activeSelf(); });
        Frames(10);
        CloseBoard();
        Tap(*ListedServer());
        if (!RunUntil([&] { return scene.manager->WindowExists(32); })) {
            CloseBoard();
            if (engine::GameObject* server = ListedServer()) Tap(*server);
        }
        ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(32); })) << "role selection";
        LiveFrames(60);
        CloseBoard();
        auto enter = scene.manager->WindowObject(32)->transform()->Find("Options/Enter");
        ASSERT_TRUE(enter) << "the enter button";
        Tap(*enter->gameObject());
        ASSERT_TRUE(RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; })) << "the map";
        LiveFrames(30);
    }

    bool Shoot(const fs::path& file) {
        if (!capture->Ready()) return false;
        std::string error;
        const bool saved = capture->Save(file.string(), &error);
        EXPECT_TRUE(saved) << error;
        return saved;
    }

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::optional<render::testing::OffscreenCapture> capture;
    std::optional<engine::Vector2> press;
    bool release = false;
};

}  // namespace screencheck
