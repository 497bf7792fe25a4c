#include "tests/support/e2e/ClientOnPeer.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/client/GameScene.h"
#include "core/AppSettings.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tools/contentgen/ContentGen.h"
#include "tools/devserver/ContentServer.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

devserver::DevServer::Options DemoWorld(std::function<bool(const std::string&)> ticketCheck) {
    devserver::DevServer::Options options;
    options.ticketCheck = std::move(ticketCheck);
    options.scenario = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    options.logRequests = false;
    return options;
}

}  // namespace

// The start-up suites' engine and web services, as a member rather than a base.
struct ClientOnPeer::World : startuptest::StartupTest {
    using startuptest::StartupTest::RunUntil;
    using startuptest::StartupTest::web;

    explicit World(const ClientOptions& options)
        : generated(contentgen::Generate(folder.path() / "content")),
          content(generated.server),
          game(DemoWorld([this](const std::string& ticket) { return web.IsIssuedTicket(ticket); })),
          person(engine, [this] { NetworkFrame(); }) {
        // No sound card on a test machine: the clips play to SDL's silent driver, as headless runs do.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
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
        const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
        if (options.webUnreachable) {
            Set("sdk.loginUrl", closed + "sdk/login");
            Set("startup.endpointListUrl", closed + "endpoints.xml");
        }

        // The package data: the generated package beside the built window bundles.
        const fs::path package = generated.package;
        for (const auto& entry : fs::directory_iterator(WINDOW_BUNDLE_DIR))
            fs::copy_file(entry.path(), package / entry.path().filename(), fs::copy_options::overwrite_existing);
        // The sound clips, where the client finds its resources (as scripts/run lays them out).
        const fs::path resources = fs::path(engine::Application::dataPath()) / "Resources";
        fs::create_directories(resources);
        fs::copy(generated.resources, resources, fs::copy_options::recursive);
        const fs::path cache = folder.path() / "cache";
        fs::create_directories(cache);
        ResourceLoader::CacheDirectory = (cache / "res").string();
        fs::create_directories(ResourceLoader::CacheDirectory);
        AppSettings::Override({cache.string(), package.string(), 33, "v1", "res/v1", options.loginSignature});

        capture.emplace(engine);
        if (!capture->Ready()) std::cerr << "no screenshots: " << capture->Reason() << "\n";

        // The start-up suites' recording root gives way to the game's own.
        engine::Object::Destroy(GameGlobals::UiRoot);
        client::ClientSettings settings;
        settings.server = {"127.0.0.1", game.Port()};
        settings.web = options.webUnreachable ? closed : web.BaseUrl();
        settings.content = content.BaseUrl();
        client::RegisterClientAssets();
        scene = client::BuildGameScene(settings, 480);
        Step();
    }
    ~World() override {
        if (::testing::Test::HasFailure()) {
            for (const auto& line : log.lines()) std::cerr << "log: " << line.text << "\n";
            std::cerr << "the screen showed:\n" << person.ScreenDump();
        }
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
    void TestBody() override {}

    void NetworkFrame() {
        engine::WWW::Pump().WaitForActivity(2);
        base::SleepMs(1);
        Step();
    }

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::optional<render::testing::OffscreenCapture> capture;
    PersonDriver person;
};

ClientOnPeer::ClientOnPeer(ClientOptions options)
    : world_(std::make_unique<World>(options)), person(world_->person) {}

ClientOnPeer::~ClientOnPeer() = default;

devserver::DevServer& ClientOnPeer::game() { return world_->game; }
devserver::WebServices& ClientOnPeer::web() { return world_->web; }

bool ClientOnPeer::RunUntil(const std::function<bool()>& done) { return world_->RunUntil(done); }

bool ClientOnPeer::UntilShown(std::string_view text) {
    return RunUntil([&] { return person.Shows(text); });
}

bool ClientOnPeer::GameRequest(uint16_t opcode, size_t count) {
    return RunUntil([&] { return game().CountRequests(opcode) >= count; });
}

void ClientOnPeer::Wait(int frames) {
    int n = 0;
    RunUntil([&] { return ++n > frames; });
}

void ClientOnPeer::Screenshot(const std::string& name) {
    if (!world_->capture->Ready()) return;
    std::string error;
    EXPECT_TRUE(world_->capture->Save(std::string(E2E_SCREENSHOT_DIR) + "/" + name + ".png", &error)) << error;
}

}  // namespace e2e
