// The map scene in the running client against the local peer: a selected monster that leaves is no
// target once its object comes back as another arrival, the figures show their name plates, and a map
// change closes the open window. The peer plays tools/devserver/scenarios/scene_steps.json: the map
// with a wolf, the Elder and Brina; at 3 s the hero levels up; at 6 s the wolf leaves and a fox arrives; at 12 s the map is left
// and entered again with a boar.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/client/GameScene.h"
#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "scene/PlayerActor.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tools/contentgen/ContentGen.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "ui/MainUiManager.h"
#include "windows/hud/TargetActionPanel.h"

namespace {

namespace fs = std::filesystem;

class SceneOnScreenTest : public startuptest::StartupTest {
protected:
    SceneOnScreenTest()
        : generated(contentgen::Generate(folder.path() / "content")), content(generated.server), game(Options()) {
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
        if (!capture->Ready()) std::cerr << "no screenshots: " << capture->Reason() << "\n";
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
    ~SceneOnScreenTest() override {
        if (HasFailure())
            for (const auto& line : log.lines()) std::cerr << "log: " << line.text << "\n";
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
    devserver::DevServer::Options Options() {
        devserver::DevServer::Options options;
        options.ticketCheck = [this](const std::string& ticket) { return web.IsIssuedTicket(ticket); };
        options.scenario = devserver::Scenario::FromFile(SCENE_STEPS_SCENARIO);
        options.logRequests = false;
        return options;
    }

    void Screenshot(const std::string& name) {
        if (!capture->Ready()) return;
        std::string error;
        EXPECT_TRUE(capture->Save(std::string(E2E_SCREENSHOT_DIR) + "/" + name + ".png", &error)) << error;
    }
    // A press and release at a screen point (pixels from the bottom left).
    void PressAt(float x, float y) {
        press = engine::Vector2{x, y};
        Step();
        Step();
        release = true;
        Step();
    }
    void Tap(engine::GameObject& object) {
        auto camera = scene.uiRoot->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>();
        const engine::Vector3 at = camera->WorldToScreenPoint(object.transform()->position());
        PressAt(at.x, at.y);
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
    void CloseNotices() {
        if (auto board = scene.flow->Board; board && board->Board->activeSelf())
            Tap(*board->Board->transform()->Find("Close")->gameObject());
    }
    // The road to the map as a person takes it: the login view, a server of the list, the role's Enter.
    void EnterTheMap() {
        Frames(62);
        // A start-up status over the login view (no server remembered yet) is put away first.
        if (scene.flow->StatusBox && scene.flow->StatusBox->activeSelf()) {
            Tap(*scene.flow->StatusBox->transform()->Find("OK")->gameObject());
            ASSERT_TRUE(RunUntil([] { return native::VrPlatform::defaultVrPlatform().LoginView() != nullptr; }));
            Frames(5);
        }
        TypeLogin("alice", "secret-a");
        ASSERT_TRUE(RunUntil([&] { return ListedServer() != nullptr; })) << "the server list";
        ASSERT_TRUE(RunUntil([&] { return scene.flow->Board && scene.flow->Board->Board->activeSelf(); }));
        Frames(10);
        CloseNotices();
        Tap(*ListedServer());
        ASSERT_TRUE(RunUntil([&] { return game.CountRequests(0x3000) > 0; })) << "login request";
        ASSERT_TRUE(RunUntil([&] { return game.CountRequests(0x3010) > 0; })) << "role list request";
        ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(32); })) << "role selection";
        int frames = 0;
        RunUntil([&] { return ++frames > 60; });
        CloseNotices();
        auto enter = scene.manager->WindowObject(32)->transform()->Find("Options/Enter");
        ASSERT_TRUE(enter) << "the enter button";
        Tap(*enter->gameObject());
        ASSERT_TRUE(RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; }))
            << "the map is entered";
    }
    static ActorObject* Figure(uint32_t id) {
        return WorldState::Registry ? dynamic_cast<ActorObject*>(WorldState::Registry->FindById(id)) : nullptr;
    }
    static int32_t ShownColour(const ActorObject& actor) {
        const engine::Color c = actor.NameLabel->color();
        auto byte = [](float v) { return static_cast<int32_t>(v * 255 + 0.5f); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::optional<render::testing::OffscreenCapture> capture;
    std::optional<engine::Vector2> press;
    bool release = false;
};

TEST_F(SceneOnScreenTest, TargetsPlatesAndAMapChangeOnTheScreen) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return Figure(10) && Figure(20) && Figure(3); })) << "the map's figures";
    Frames(20);
    Screenshot("scene_plates");

    // The plates: the monster orange with its level, the Elder's plate colour green, Brina white.
    ActorObject* wolf = Figure(10);
    EXPECT_EQ(wolf->NameLabel->text(), "Wolf Lv.5");
    EXPECT_EQ(ShownColour(*wolf), 0xFF9922);
    EXPECT_EQ(Figure(20)->NameColour, 0x00FF00);
    EXPECT_EQ(Figure(3)->NameLabel->text(), "Brina");
    EXPECT_EQ(ShownColour(*Figure(3)), 0xFFFFFF);

    // A press on the wolf selects it.
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    const float x = static_cast<float>(wolf->PixelX + 24 - WorldState::OriginX);
    const float y = static_cast<float>(480 + WorldState::OriginY - wolf->PixelY + 4);
    PressAt(x, y);
    ASSERT_TRUE(RunUntil([&] { return hero->SelectedTarget.get() == Figure(10); })) << "the wolf is the hero's target";
    ASSERT_NE(Figure(10), nullptr) << "selected before it leaves";

    // The hero's level-up cast (at 3 s, with the record's new level) shows on the status panel's label.
    auto status = scene.manager->TargetActionPanelObject->GetComponent<TargetActionPanel>();
    ASSERT_TRUE(status && status->LevelLabel);
    ASSERT_TRUE(RunUntil([&] { return status->LevelLabel->text() == "13"; })) << "the level label after the level-up";

    // The wolf leaves and the fox arrives on its object: the hero has no target.
    engine::GameObject* wolfObject = wolf->gameObject();
    ASSERT_TRUE(RunUntil([] { return !Figure(10) && Figure(12); })) << "the wolf left and the fox came";
    EXPECT_EQ(Figure(12)->gameObject(), wolfObject) << "the pooled object lives on as the fox";
    EXPECT_EQ(hero->SelectedTarget.get(), nullptr);
    EXPECT_EQ(Figure(12)->NameLabel->text(), "Fox Lv.3");
    Frames(10);
    Screenshot("scene_fox_arrived");

    // The bag is open when the map changes: leaving the map closes it.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0400, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(4); })) << "the bag window";
    ASSERT_FALSE(Figure(11)) << "opened before the map change";
    ASSERT_TRUE(RunUntil([] { return Figure(11) != nullptr; })) << "the new map with the boar";
    EXPECT_FALSE(scene.manager->WindowExists(4)) << "the map change closed the bag";
    EXPECT_EQ(scene.manager->CurrentWindowId, 0);
    Frames(20);
    Screenshot("scene_map_changed");
}

}  // namespace
