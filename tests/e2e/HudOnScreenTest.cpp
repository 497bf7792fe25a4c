// The heads-up display of the assembled client against the local peer, as a player meets it: on entering
// the game the function bar is rebuilt (its later buttons locked, the pointer guide there); a status the
// server puts on the hero shows the status bar; a press on the Elder opens the NPC dialogue with a
// coloured, clickable link, and a press on the link follows it. Screenshots go to the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "app/client/GameScene.h"
#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "effects/image/ConeBlurEffects.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "scene/PlayerActor.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tools/contentgen/ContentGen.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "ui/MainUiManager.h"
#include "ui/StatusIconBar.h"
#include "ui/html/HtmlTextDevice.h"
#include "windows/pops/NpcDialogWindow.h"

namespace {

namespace fs = std::filesystem;

class HudOnScreenTest : public startuptest::StartupTest {
protected:
    static devserver::DevServer::Options World(std::function<bool(const std::string&)> ticketCheck) {
        devserver::DevServer::Options options;
        options.ticketCheck = std::move(ticketCheck);
        options.scenario = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
        // The Elder speaks this test's line, whose link is coloured.
        std::erase_if(options.scenario.pushes, [](const auto& push) { return push.after == 0x3400 && push.delayMs == 0; });
        for (auto& push : devserver::Scenario::FromFile(HUD_SCENARIO).pushes) options.scenario.pushes.push_back(push);
        options.logRequests = false;
        return options;
    }

    HudOnScreenTest()
        : generated(contentgen::Generate(folder.path() / "content")),
          content(generated.server),
          game(World([this](const std::string& ticket) { return web.IsIssuedTicket(ticket); })) {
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
            if (move) input.MoveMouse(*move), move.reset();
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
    ~HudOnScreenTest() override {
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

    void Screenshot(const std::string& name) {
        if (!capture->Ready()) return;
        std::string error;
        EXPECT_TRUE(capture->Save(std::string(E2E_SCREENSHOT_DIR) + "/" + name + ".png", &error)) << error;
    }
    void PressAt(engine::Vector2 at) {
        // The pointer gets there first, so that what it is over is known when it presses.
        move = at;
        Step();
        Step();
        press = at;
        Step();
        Step();
        release = true;
        Step();
    }
    // A press and release where the interface camera shows the object.
    void Tap(engine::GameObject& object) {
        auto camera = scene.uiRoot->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>();
        const engine::Vector3 at = camera->WorldToScreenPoint(object.transform()->position());
        PressAt({at.x, at.y});
    }
    // A press on a map cell.
    void TapCell(int x, int y) {
        const int screenX = x * 48 + 20 - WorldState::OriginX;
        const int screenY = y * 32 + 10 - WorldState::OriginY;
        PressAt({static_cast<float>(screenX), static_cast<float>(480 - screenY)});
    }
    bool GameRequest(uint16_t opcode) {
        return RunUntil([&] { return game.CountRequests(opcode) > 0; });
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
    void CloseNoticeBoard() {
        auto board = scene.flow->Board;
        if (board && board->Board->activeSelf()) Tap(*board->Board->transform()->Find("Close")->gameObject());
    }
    // The login, the server picked, the role entered: true once the map is up.
    bool EnterTheGame() {
        Frames(62);
        TypeLogin("alice", "secret-a");
        if (!RunUntil([&] { return ListedServer() != nullptr; })) return false;
        RunUntil([&] { return scene.flow->Board && scene.flow->Board->Board->activeSelf(); });
        Frames(10);
        CloseNoticeBoard();
        Tap(*ListedServer());
        if (!RunUntil([&] { return scene.manager->WindowExists(32); })) return false;
        int frames = 0;
        RunUntil([&] { return ++frames > 60; });
        CloseNoticeBoard();
        auto enter = scene.manager->WindowObject(32)->transform()->Find("Options/Enter");
        if (!enter) return false;
        Tap(*enter->gameObject());
        return RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; });
    }

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::optional<render::testing::OffscreenCapture> capture;
    std::optional<engine::Vector2> move;
    std::optional<engine::Vector2> press;
    bool release = false;
};

TEST_F(HudOnScreenTest, TheFunctionBarTheStatusIconsAndTheNpcsLinks) {
    // The parts the interface manager reads are there from the start.
    EXPECT_TRUE(scene.manager->EventTextPanel && scene.manager->EventTextLabel) << "the event text";
    EXPECT_TRUE(scene.manager->Spinner1 && scene.manager->Spinner2) << "the spinners";
    EXPECT_TRUE(scene.manager->NoticeBarHolder && scene.manager->NoticeAreaObject) << "the notice bar's places";
    EXPECT_TRUE(scene.manager->SecondaryHud) << "the secondary display";
    EXPECT_TRUE(scene.manager->MapMusic) << "the map's music";
    EXPECT_TRUE(scene.manager->MainCamera->GetComponent<ConeBlurEffect>()) << "the map camera's blur";
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<DisplayOffsets>().empty()) << "the display offsets";
    Step();
    EXPECT_GT(DisplayOffsets::TextReplacements.size(), 0u) << "their texts";

    ASSERT_TRUE(EnterTheGame()) << "the map is entered";
    Frames(20);
    // The function bar was rebuilt: the later functions locked, the guide's pointer made.
    auto* overlay = dynamic_cast<HudOverlayPanel*>(scene.manager->OverlayPanel.get());
    ASSERT_NE(overlay, nullptr) << "the function bar";
    EXPECT_TRUE(overlay->Pointer) << "the pointer guide";
    bool skillLocked = false;
    for (const auto& button : overlay->Buttons)
        if (button && button->gameObject()->name() == "SkillButtonNo1") skillLocked = button->Locked();
    EXPECT_TRUE(skillLocked) << "the skill button waits for the server";
    Screenshot("hud_1_entered");

    // The server puts a status on the hero: the status bar's button shows.
    auto bars = engine::GameObject::FindObjectsOfType<StatusIconBar>();
    ASSERT_EQ(bars.size(), 1u) << "the status icon bar";
    ASSERT_TRUE(bars[0]->BarButton);
    EXPECT_FALSE(bars[0]->BarButton->activeSelf());
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3F42, {WorldState::Hero->Id, int32_t{3}, int32_t{60}, int32_t{0}})));
    ASSERT_TRUE(RunUntil([&] { return bars[0]->BarButton->activeInHierarchy(); })) << "the status bar shows";
    EXPECT_EQ(bars[0]->ActiveIcons.size(), 1u);
    Tap(*bars[0]->BarButton);
    Frames(5);
    EXPECT_TRUE(bars[0]->ListPanel->activeSelf()) << "its list opens on a press";
    Screenshot("hud_2_status");

    // A press on the Elder: the dialogue opens with its link drawn in its colour and clickable.
    Tap(*bars[0]->BarButton);  // the status list closes again
    Frames(5);
    TapCell(12, 5);
    ASSERT_TRUE(GameRequest(0x3400)) << "the talk request";
    ASSERT_TRUE(RunUntil([&] { return scene.manager->NpcDialogObject && scene.manager->NpcDialogObject->activeSelf(); }))
        << "the NPC dialogue";
    auto dialog = scene.manager->NpcDialogObject->GetComponent<NpcDialogWindow>();
    ASSERT_TRUE(dialog && dialog->TextRuns);
    engine::GameObject* link = nullptr;
    RunUntil([&] {
        for (auto& holder : dialog->TextRuns->GetComponentsInChildren<HtmlLinkText>())
            if (holder && holder->Link.find("reward") != std::string::npos) {
                auto shown = holder->gameObject()->GetComponent<UILabel>();
                if (shown && shown->text() == "old halls") link = holder->gameObject();
            }
        return link != nullptr;
    });
    ASSERT_NE(link, nullptr) << "the link is a part of its own";
    auto label = link->GetComponent<UILabel>();
    ASSERT_TRUE(label);
    const engine::Color c = label->color();
    EXPECT_FALSE(c.r == c.g && c.g == c.b) << "the link has a colour of its own";
    Frames(5);
    Screenshot("hud_3_npc_dialogue");
    Tap(*link);
    Frames(3);
    EXPECT_EQ(dialog->LastLink.find("reward") != std::string::npos, true) << "the press followed the link";
}

}  // namespace
