// The client's road end to end against the local peer, through the scene the executable builds: the SDK's
// login view, the account check, the connect, the login web service and 0x3000, the role list and the
// role window, 0x3040, the map, and a press on the map that walks the hero (0x34C5). Each stage is
// checked on the peer's request logs; screenshots go to the build folder where a GL context opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <iostream>

#include "app/client/GameScene.h"
#include "core/AppSettings.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/Texture.h"
#include "scene/PlayerActor.h"
#include "startup/RoleSelectPanel.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/render/GlTestDevice.h"
#include "tools/contentgen/ContentGen.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "ui/MainUiManager.h"

namespace {

namespace fs = std::filesystem;

devserver::DevServer::Options DemoWorld(std::function<bool(const std::string&)> ticketCheck) {
    devserver::DevServer::Options options;
    options.ticketCheck = std::move(ticketCheck);
    options.scenario = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    options.logRequests = false;
    return options;
}

class RoadTest : public startuptest::StartupTest {
protected:
    RoadTest() : generated(contentgen::Generate(folder.path() / "content")), content(generated.server), game(DemoWorld([this](const std::string& ticket) { return web.IsIssuedTicket(ticket); })) {
        engine::Screen::SetResolution(800, 480);
        ResourceLoader::ResetForTests();
        EXPECT_NE(content.Start(), 0);
        EXPECT_NE(game.Start(), 0);
        web.SetEndpoints({{"127.0.0.1", web.Port()}});

        // The package data: the generated package beside the built window bundles.
        const fs::path package = generated.package;
        for (const auto& entry : fs::directory_iterator(WINDOW_BUNDLE_DIR))
            fs::copy_file(entry.path(), package / entry.path().filename(), fs::copy_options::overwrite_existing);
        const fs::path cache = folder.path() / "cache";
        fs::create_directories(cache);
        ResourceLoader::CacheDirectory = (cache / "res").string();
        fs::create_directories(ResourceLoader::CacheDirectory);
        AppSettings::Override({cache.string(), package.string(), 33, "v1", "res/v1", "t3s"});

        std::string error;
        gl = render::testing::OpenOffscreenDevice(&error);
        if (gl) {
            render::SetCurrentDevice(gl.get());
            screen = std::make_shared<render::Texture>(
                render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
            engine::RenderSystem::SetScreenTarget(screen);
            hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        } else {
            std::cerr << "no screenshots: " << error << "\n";
        }
        engine.SetInputSource([this](engine::InputState& input) {
            if (press) input.MoveMouse(*press), input.PressMouse(0), press.reset();
            if (release) input.ReleaseMouse(0), release = false;
        });

        // The fixture's recording root gives way to the game's own.
        engine::Object::Destroy(GameGlobals::UiRoot);
        client::ClientSettings settings;
        settings.server = {"127.0.0.1", game.Port()};
        settings.web = web.BaseUrl();
        settings.content = content.BaseUrl();
        scene = client::BuildGameScene(settings, 480);
        Step();
    }
    ~RoadTest() override {
        if (HasFailure())
            for (const auto& line : log.lines()) std::cerr << "log: " << line.text << "\n";
        client::TearDownGameScene(scene);
        if (gl) {
            engine.RemoveRenderHook(hook);
            engine::RenderSystem::SetScreenTarget(nullptr);
        }
        engine.Shutdown();
        if (gl) render::SetCurrentDevice(nullptr);
        game.Stop();
        content.Stop();
        WorldState::ClearMap(false);
        WorldState::ReleaseScene(false);
        WorldState::Registry.reset();
        WorldState::SceneReady = false;
        WorldState::FlowStage = 0;
        ResourceLoader::ResetForTests();
    }

    void Screenshot(const std::string& name) {
        if (!gl) return;
        fs::create_directories(E2E_SCREENSHOT_DIR);
        std::string error;
        const std::string path = std::string(E2E_SCREENSHOT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(render::SaveScreenshot(*gl, screen.get(), path, &error)) << error;
    }
    bool GameRequest(uint16_t opcode) {
        return RunUntil([&] { return game.CountRequests(opcode) > 0; });
    }

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::unique_ptr<render::GlDevice> gl;
    std::shared_ptr<render::Texture> screen;
    int hook = 0;
    std::optional<engine::Vector2> press;
    bool release = false;
};

TEST_F(RoadTest, FromTheLoginViewToAWalkOnTheMap) {
    // The platform login opens two seconds after start.
    Frames(62);
    ASSERT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView()) << "the SDK's login view is shown";
    Screenshot("1_login_view");
    TypeLogin("alice", "secret-a");

    ASSERT_TRUE(RunUntil([&] { return !web.RequestsTo("/account/check").empty(); }));
    EXPECT_EQ(web.RequestsTo("/sdk/login").size(), 1u);
    EXPECT_EQ(web.RequestsTo("/account/check")[0].reply, R"({"result":"true"})");

    // The account is verified: the client connects, signs in at the login web service and logs in.
    ASSERT_TRUE(GameRequest(0x3000)) << "login request";
    ASSERT_EQ(web.RequestsTo("/login").size(), 1u);
    EXPECT_NE(web.RequestsTo("/login")[0].reply, "no") << "the login web service issued a ticket";
    ASSERT_TRUE(GameRequest(0x3010)) << "role list request";

    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(32); })) << "role selection";
    RunUntil([] { return false; }, 1.0 / 30.0);
    Frames(10);
    Screenshot("2_role_selection");
    // A tap on the role window's Enter button (its place in the layout, from the bottom left).
    ASSERT_TRUE(scene.manager->WindowObject(32)->transform()->Find("Options/Enter")) << "the enter button";
    press = engine::Vector2{570, 70};
    Step();
    release = true;
    Step();

    ASSERT_TRUE(GameRequest(0x3040)) << "enter-game request";
    ASSERT_TRUE(RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; }))
        << "the map is entered";
    Frames(30);
    Screenshot("3_map");

    // A press on a free cell two to the right of the hero (a press on another player selects them): the
    // hero walks, and each step reaches the peer.
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    const int targetX = hero->CellX + 2;
    const int screenX = targetX * 48 + 20 - WorldState::OriginX;
    const int screenY = hero->CellY * 32 + 10 - WorldState::OriginY;
    press = engine::Vector2{static_cast<float>(screenX), static_cast<float>(480 - screenY)};
    Step();
    Step();
    release = true;
    ASSERT_TRUE(GameRequest(0x34C5)) << "a step of the walk";
    RunUntil([&] { return !hero->Moving && !hero->IsStepping(); });
    EXPECT_LE(std::abs(hero->CellX - targetX), 1) << "at the pressed cell or beside it";
    EXPECT_GT(hero->CellX, targetX - 3) << "the hero moved towards it";
    Screenshot("4_walked");
}

}  // namespace
