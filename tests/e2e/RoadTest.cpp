// The client's road end to end against the local peer, through the scene the executable builds: the SDK's
// login view, the account check, the server list and a server picked, the connect, the login web service and 0x3000, the role list and the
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
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "windows/character/CharacterWindow.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/pops/ChatWindow.h"
#include "windows/pops/PlayerBarPanel.h"
#include "protocol/records/InterPlayer.h"
#include "windows/shortcut/ShortcutBar.h"
#include "windows/shortcut/ShortcutSlot.h"
#include "windows/shortcut/SystemMenuWindow.h"
#include "scene/PlayerActor.h"
#include "startup/NoticeBoard.h"
#include "startup/RoleSelectPanel.h"
#include "startup/StartupFlowController.h"
#include "startup/ServerListPanel.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/render/OffscreenCapture.h"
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
        devserver::StartupLists::Server listed;
        listed.name = "Local realm";
        listed.port = game.Port();
        listed.loginUrl = web.BaseUrl() + "login";
        listed.resourceUrl = content.BaseUrl();
        web.Lists().SetServers("0", {listed});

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
        AppSettings::Override({cache.string(), package.string(), 33, "v1", "res/v1", "t3s"});

        capture.emplace(engine);
        if (!capture->Ready()) std::cerr << "no screenshots: " << capture->Reason() << "\n";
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
        client::RegisterClientAssets();
        scene = client::BuildGameScene(settings, 480);
        Step();
    }
    ~RoadTest() override {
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
    // A press and release on an interface object, where the interface camera shows it.
    void Tap(engine::GameObject& object) {
        auto camera = scene.uiRoot->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>();
        const engine::Vector3 at = camera->WorldToScreenPoint(object.transform()->position());
        press = engine::Vector2{at.x, at.y};
        Step();
        release = true;
        Step();
    }
    // The first server of the list window's grid, once the group's list has filled it.
    engine::GameObject* ListedServer() {
        auto window = scene.manager->WindowObject(36);
        auto panel = window ? window->GetComponent<ServerListPanel>() : engine::Ref<ServerListPanel>();
        if (!panel || !panel->Grid) return nullptr;
        engine::Transform* grid = panel->Grid->transform();
        for (engine::Transform* child : grid->children())
            if (auto item = child->gameObject()->GetComponent<ServerListItem>(); item && item->Record && child->gameObject()->activeSelf())
                return child->gameObject();
        return nullptr;
    }
    bool GameRequest(uint16_t opcode) {
        return RunUntil([&] { return game.CountRequests(opcode) > 0; });
    }

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::optional<render::testing::OffscreenCapture> capture;
    std::optional<engine::Vector2> press;
    bool release = false;
};

TEST_F(RoadTest, FromTheLoginViewToAWalkOnTheMap) {
    // The platform login opens two seconds after start.
    Frames(62);
    ASSERT_TRUE(native::VrPlatform::defaultVrPlatform().LoginView()) << "the SDK's login view is shown";
    Screenshot("1_login_view");
    // The interface root plays the button sounds from the start.
    EXPECT_TRUE(GameGlobals::ClickClip && GameGlobals::MenuClip) << "the button and menu clips";
    EXPECT_TRUE(GameGlobals::UiRoot->GetComponent<engine::AudioSource>()) << "the interface root's audio source";
    TypeLogin("alice", "secret-a");

    ASSERT_TRUE(RunUntil([&] { return !web.RequestsTo("/account/check").empty(); }));
    EXPECT_EQ(web.RequestsTo("/sdk/login").size(), 1u);
    EXPECT_EQ(web.RequestsTo("/account/check")[0].reply, R"({"result":"true"})");

    // The account is verified: the server list opens with the peer's groups and servers.
    ASSERT_TRUE(RunUntil([&] { return ListedServer() != nullptr; })) << "the server list shows the peer's servers";
    EXPECT_GE(web.RequestsTo("/game/servicelist.php").size(), 2u) << "groups, then the group's servers";
    EXPECT_EQ(game.CountRequests(0x3000), 0u) << "no login before a server is picked";
    // The start scene's notice board comes up in front with the peer's notices; its close button hides it.
    auto board = scene.flow->Board;
    ASSERT_TRUE(board) << "the notice board";
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); })) << "the notices are shown";
    Frames(10);
    Screenshot("2_notices");
    Tap(*board->Board->transform()->Find("Close")->gameObject());
    ASSERT_FALSE(board->Board->activeSelf()) << "closed";
    Frames(10);
    Screenshot("2_server_list");
    Tap(*ListedServer());

    // The server picked: the client connects, signs in at the login web service and logs in.
    ASSERT_TRUE(GameRequest(0x3000)) << "login request";
    EXPECT_FALSE(scene.manager->WindowExists(36)) << "the server list closed";
    ASSERT_EQ(web.RequestsTo("/login").size(), 1u);
    EXPECT_NE(web.RequestsTo("/login")[0].reply, "no") << "the login web service issued a ticket";
    ASSERT_TRUE(GameRequest(0x3010)) << "role list request";

    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(32); })) << "role selection";
    // Two seconds of frames with the network: the window shows its roles after its load.
    int frames = 0;
    RunUntil([&] { return ++frames > 60; });
    Screenshot("3_role_selection");
    // The start scene shows its notices again over each start-up dialog until the game is entered.
    if (board->Board->activeSelf()) Tap(*board->Board->transform()->Find("Close")->gameObject());
    EXPECT_FALSE(board->Board->activeSelf());
    auto enter = scene.manager->WindowObject(32)->transform()->Find("Options/Enter");
    ASSERT_TRUE(enter) << "the enter button";
    Tap(*enter->gameObject());

    ASSERT_TRUE(GameRequest(0x3040)) << "enter-game request";
    ASSERT_TRUE(RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; }))
        << "the map is entered";
    Frames(30);
    Screenshot("4_map");
    // The heads-up frame with the direction stick and the player status panel are part of the map screen.
    auto hudFrame = engine::GameObject::Find("ControlLayoutPanel");
    ASSERT_TRUE(hudFrame) << "the heads-up frame";
    EXPECT_TRUE(hudFrame->activeInHierarchy());
    EXPECT_TRUE(hudFrame->transform()->Find("FirstSide/Stick")) << "the direction stick";
    ASSERT_TRUE(scene.manager->TargetActionPanelObject) << "the player status panel";
    EXPECT_TRUE(scene.manager->TargetActionPanelObject->activeInHierarchy());
    // The player bar along the bottom shows the hero's pools from the player record.
    auto playerBar = engine::GameObject::FindObjectsOfType<PlayerBarPanel>();
    ASSERT_EQ(playerBar.size(), 1u) << "the player bar";
    EXPECT_TRUE(playerBar[0]->gameObject()->activeInHierarchy());
    {
        auto player = session_view::Player();
        ASSERT_TRUE(player);
        EXPECT_EQ(playerBar[0]->PoolALabel->text(),
                  std::to_string(player->BarACurrent.Get()) + "/" + std::to_string(player->BarAMax.Get()));
    }
    // The corner map over the map: shown once the map is entered, at the hero's cell.
    auto corner = scene.manager->MinimapObject ? scene.manager->MinimapObject->GetComponent<LittleMap>() : engine::Ref<LittleMap>();
    ASSERT_TRUE(corner) << "the corner map is loaded";
    EXPECT_TRUE(corner->Panel->activeSelf());
    EXPECT_EQ(corner->CoordinateLabel->text(),
              std::to_string(WorldState::Hero->GetCellX()) + "," + std::to_string(WorldState::Hero->GetCellY()));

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
    Screenshot("5_walked");
    Frames(8);
    EXPECT_EQ(corner->CoordinateLabel->text(), std::to_string(hero->GetCellX()) + "," + std::to_string(hero->GetCellY()))
        << "the corner map follows the hero";

    // The bag, asked for as the heads-up display's bag button asks (local event 0x0400), then closed by
    // its partner 0x0401. It opens as its layout in the window frame; its behaviour comes later.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0400, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(4); })) << "the bag window";
    EXPECT_EQ(scene.manager->CurrentWindowId, 4);
    Frames(10);
    Screenshot("6_bag");
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0401, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return !scene.manager->WindowExists(4); })) << "the bag closed";

    // The chat window, asked for as the heads-up display's chat button asks (local event 0x0C00): a line
    // typed for the world channel and sent with the window's Send button reaches the peer (0x3140).
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0C00, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(12); })) << "the chat window";
    auto chat = scene.manager->WindowObject(12)->GetComponent<ChatWindow>();
    ASSERT_TRUE(chat);
    Frames(5);
    chat->PickChannel(1);
    chat->SetInputText("hello meadow");
    std::function<engine::GameObject*(engine::Transform&)> find = [&](engine::Transform& t) -> engine::GameObject* {
        if (t.gameObject()->name() == "Send") return t.gameObject();
        for (engine::Transform* child : t.children())
            if (engine::GameObject* found = find(*child)) return found;
        return nullptr;
    };
    engine::GameObject* send = find(*scene.manager->WindowObject(12)->transform());
    ASSERT_NE(send, nullptr) << "the Send button";
    Frames(2);
    Screenshot("6b_chat");
    Tap(*send);
    ASSERT_TRUE(game.WaitForRequests(0x3140)) << "the chat line at the peer";
    bool said = false;
    for (const auto& r : game.Requests())
        if (r.opcode == 0x3140) said = said || r.Text(0).find("hello meadow") != std::string::npos;
    EXPECT_TRUE(said);
    scene.manager->CloseCurrentWindow(true);
    Frames(5);

    // The shortcut bar: entering the game loaded its default layout. A skill used at the hero (101) from
    // the first slot, pressed and released as the kit sends it, reaches the peer.
    auto* bar = dynamic_cast<ShortcutBar*>(scene.manager->ShortcutBarRef.get());
    ASSERT_NE(bar, nullptr) << "the shortcut bar";
    EXPECT_EQ(bar->SlotEntryId(10), 100);
    EXPECT_EQ(bar->SlotEntryId(2), 800);
    bar->Slots[0]->SetEntry(101, 1283, 0, 0);
    bar->Slots[0]->gameObject()->SendMessage("OnPress", true);
    bar->Slots[0]->gameObject()->SendMessage("OnPress", false);
    ASSERT_TRUE(game.WaitForRequests(0x3250)) << "the slot's skill at the peer";
    Frames(5);
    Screenshot("6c_shortcut_bar");
    // The settings window, asked for as the heads-up display's button asks (local event 0x0A00).
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0A00, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(11); })) << "the settings window";
    EXPECT_TRUE(scene.manager->WindowObject(11)->GetComponent<SystemMenuWindow>());
    Frames(10);
    Screenshot("6d_settings");
    scene.manager->CloseCurrentWindow(true);
    Frames(5);
    // The character window, asked for as the heads-up display's role button asks (local event 0x0300):
    // its opening command reaches the peer and the hero's worn items fill their cells.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0300, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(1); })) << "the character window";
    auto sheet = scene.manager->WindowObject(1)->GetComponent<CharacterWindow>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& r : game.Requests())
            if (r.opcode == 0x3404 && r.Text(0) == "charview") return true;
        return false;
    })) << "the opening command at the peer";
    ASSERT_TRUE(RunUntil([&] { return sheet->ShownRecords.size() >= 4; })) << "the worn items in their cells";
    Frames(5);
    Screenshot("6e_character");
    scene.manager->CloseCurrentWindow(true);
    Frames(5);

    // The peer closes the connection mid-game: the account is checked again, the client reconnects and
    // logs in again, and the hero is back on the map.
    const size_t checks = web.RequestsTo("/account/check").size();
    game.CloseConnection();
    ASSERT_TRUE(RunUntil([&] { return game.CountRequests(0x3040) >= 2; })) << "the second enter-game request";
    EXPECT_EQ(web.RequestsTo("/account/check").size(), checks + 1) << "the account re-check";
    EXPECT_EQ(game.CountRequests(0x3000), 2u) << "the second login";
    EXPECT_EQ(game.Connections(), 2u);
    ASSERT_TRUE(RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; }))
        << "back on the map";
    Frames(30);
    Screenshot("7_reconnected");
}

}  // namespace
