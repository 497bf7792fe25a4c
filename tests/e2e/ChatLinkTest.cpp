// Other players' lines and the service's notices against the local peer, through the scene the executable
// builds: the start scene shows its backdrop, a notice numbered 10^12 is shown (its seen-flag clean-up visits only the flags there are), and
// in the map the demo world's chat line from another player keeps its item link: the item's name shows
// as a link, the line's other markup as typed, and a press on the name opens the item tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/client/GameScene.h"
#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupBackdrop.h"
#include "startup/StartupFlowController.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tools/contentgen/ContentGen.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "ui/MainUiManager.h"
#include "ui/html/HtmlTextDevice.h"
#include "windows/pops/ChatWindow.h"
#include "windows/pops/HudPopupController.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHugeNotice = "1000000000000";

class ChatLinkTest : public startuptest::StartupTest {
protected:
    ChatLinkTest() : generated(contentgen::Generate(folder.path() / "content")), content(generated.server), game(DemoWorld()) {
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
        web.Lists().SetDocument("noticelst", "",
                                std::string("<noticeboards><item><code>") + kHugeNotice +
                                    "</code><showmode>2</showmode><starttime>2000-01-01</starttime><endtime>2999-12-31</endtime>"
                                    "<title>Far ahead</title><content>The numbering runs high.</content></item></noticeboards>");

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
    ~ChatLinkTest() override {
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
    devserver::DevServer::Options DemoWorld() {
        devserver::DevServer::Options options;
        options.ticketCheck = [this](const std::string& ticket) { return web.IsIssuedTicket(ticket); };
        options.scenario = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
        options.logRequests = false;
        return options;
    }

    void Screenshot(const std::string& name) {
        if (!capture->Ready()) return;
        std::string error;
        EXPECT_TRUE(capture->Save(std::string(E2E_SCREENSHOT_DIR) + "/" + name + ".png", &error)) << error;
    }
    // A press and release where the interface camera shows the object.
    void Tap(engine::GameObject& object) {
        auto camera = scene.uiRoot->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>();
        const engine::Vector3 at = camera->WorldToScreenPoint(object.transform()->position());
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
    bool GameRequest(uint16_t opcode) {
        return RunUntil([&] { return game.CountRequests(opcode) > 0; });
    }
    static std::string Flag(int64_t id) { return "notic" + std::to_string(id); }

    contentgen::Generated generated;
    devserver::ContentServer content;
    devserver::DevServer game;
    client::GameScene scene;
    std::optional<render::testing::OffscreenCapture> capture;
    std::optional<engine::Vector2> press;
    bool release = false;
};

TEST_F(ChatLinkTest, AHugeNoticeNumberAndAnotherPlayersItemLink) {
    // Seen flags of earlier runs: those 21 or more below the notice go, the recent ones stay.
    const int64_t id = 1'000'000'000'000;
    for (int64_t n : {int64_t{3}, id - 21, id - 20, id - 1}) engine::PlayerPrefs::SetString(Flag(n), "1");

    Frames(62);
    // The start scene's own objects: its scrolling backdrop is shown; the waiting overlay waits hidden.
    auto backdrops = engine::GameObject::FindObjectsOfType<StartupBackdrop>();
    ASSERT_EQ(backdrops.size(), 1u) << "the start scene's backdrop";
    EXPECT_TRUE(backdrops[0]->gameObject()->activeInHierarchy());
    ASSERT_TRUE(scene.manager->WaitingOverlay) << "the manager's waiting overlay";
    EXPECT_FALSE(scene.manager->WaitingOverlay->activeSelf());
    TypeLogin("alice", "secret-a");
    ASSERT_TRUE(RunUntil([&] { return ListedServer() != nullptr; })) << "the server list";
    auto board = scene.flow->Board;
    ASSERT_TRUE(board);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); })) << "the notice board came up (its frame returned)";
    Frames(5);
    EXPECT_NE(board->Label->text().find("The numbering runs high."), std::string::npos) << board->Label->text();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Flag(3)));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Flag(id - 21)));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Flag(id - 20)));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Flag(id - 1)));
    Screenshot("chat_1_notice");
    Tap(*board->Board->transform()->Find("Close")->gameObject());

    // Into the map.
    Tap(*ListedServer());
    ASSERT_TRUE(GameRequest(0x3000)) << "login request";
    ASSERT_TRUE(GameRequest(0x3010)) << "role list request";
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(32); })) << "role selection";
    int frames = 0;
    RunUntil([&] { return ++frames > 60; });
    if (board->Board->activeSelf()) Tap(*board->Board->transform()->Find("Close")->gameObject());
    auto enter = scene.manager->WindowObject(32)->transform()->Find("Options/Enter");
    ASSERT_TRUE(enter);
    Tap(*enter->gameObject());
    ASSERT_TRUE(RunUntil([] { return WorldState::SceneReady && WorldState::Hero && WorldState::MapBlocked; })) << "the map";

    // Aldo's line arrives a few seconds after entering; the chat window shows it.
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& text : hud->HistoryTexts)
            if (text.find("Lucky charm") != std::string::npos) return true;
        return false;
    })) << "the demo world's chat line";
    // The lines over the map stack without covering each other, Brina's with its emoticon too.
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& text : hud->HistoryTexts)
            if (text.find("meadow fair opens") != std::string::npos) return true;
        return false;
    })) << "the announcement";
    Frames(30);  // the newest lines are laid out once drawn
    ASSERT_GE(hud->MessageLines.size(), 3u);
    // Each line draws its rows downward from its origin: the lowest row of an older line (a text row's
    // middle or a picture's) stays above the newer line's origin.
    for (size_t i = 1; i < hud->MessageLines.size(); ++i) {
        const engine::GameObject& older = *hud->MessageLines[i - 1];
        float lowest = 0;
        for (const auto& part : older.GetComponentsInChildren<UIWidget>(true)) lowest = std::min(lowest, part->transform()->localPosition().y);
        const float newer = hud->MessageLines[i]->transform()->localPosition().y;
        EXPECT_GE(older.transform()->localPosition().y + lowest, newer + 10) << "line " << i - 1 << " reaches into line " << i;
    }
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0C00, EnvelopeData()));
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(12); })) << "the chat window";
    auto chat = scene.manager->WindowObject(12)->GetComponent<ChatWindow>();
    ASSERT_TRUE(chat);
    Frames(10);

    engine::Ref<engine::GameObject> itemPart;
    std::string shown;
    for (const MessObj& line : chat->Lines) {
        if (!line.Line) continue;
        std::string text;
        for (engine::Transform* part : line.Line->transform()->children()) {
            if (auto label = part->gameObject()->GetComponent<UILabel>()) text += label->text();
            auto link = part->gameObject()->GetComponent<HtmlLinkText>();
            if (link && link->Link == "item:event_itemlk_2001") itemPart = engine::Ref<engine::GameObject>(part->gameObject());
        }
        if (text.find("Lucky charm") != std::string::npos) shown = text;
    }
    ASSERT_FALSE(shown.empty()) << "the line is shown";
    EXPECT_EQ(shown.find("href"), std::string::npos) << "the link shows as its name, not its markup: " << shown;
    EXPECT_NE(shown.find("<b>cheap</b>"), std::string::npos) << "other markup shows as typed: " << shown;
    ASSERT_TRUE(itemPart) << "the item's name is a link";
    EXPECT_EQ(itemPart->GetComponent<UILabel>()->text(), "Lucky charm");
    Screenshot("chat_2_line");

    // A press on the name opens the item tip (after the template arrives when it was missing).
    for (int attempt = 0; attempt < 3 && !chat->Tip; ++attempt) {
        Tap(*itemPart);
        RunUntil([&] { return static_cast<bool>(chat->Tip); });
    }
    ASSERT_TRUE(chat->Tip) << "the item tip";
    Frames(5);
    Screenshot("chat_3_item_tip");
}

}  // namespace
