// Pictures of the start screens as the player sees them, filled from the local peer: the account SDK's
// login view, the notice board and the server list. Written to the gallery folder; skipped where no
// GLES 3 context opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/layout/UILayout.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupPanels.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/render/GlTestDevice.h"
#include "ui/InterfaceLayouts.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartupGallery : public startuptest::StartupTest {
protected:
    void SetUp() override {
        std::string error;
        gl = render::testing::OpenOffscreenDevice(&error);
        if (!gl) GTEST_SKIP() << error;
        render::SetCurrentDevice(gl.get());
        font = UIFont::CreateDefault(32);
        atlas = ui::demo::BuildPlaceholderAtlas(font.get());
        UILayoutRegistry::SetAtlasResolver([this](std::string_view) { return atlas; });
        UILayoutRegistry::SetFontResolver([this](std::string_view) { return font; });
        RegisterInterfaceLayouts();
        RegisterStartupPanels();
        uiRoot = engine::GameObject::Create("UI Root");
        auto scaler = uiRoot->AddComponent<UIRoot>();
        scaler->SetManualHeight(480);
        scaler->Rescale();
        auto cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetParent(uiRoot->transform(), false);
        cameraObject->transform()->SetLocalPosition({0, 0, -1000});
        auto camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor({0.07f, 0.08f, 0.12f, 1});
        cameraObject->AddComponent<UICamera>();
        screen = std::make_shared<render::Texture>(render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
        engine::RenderSystem::SetScreenTarget(screen);
        hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        std::filesystem::create_directories(CELLREALM_GALLERY_DIR);
    }
    void TearDown() override {
        if (!gl) return;
        engine.RemoveRenderHook(hook);
        engine::RenderSystem::SetScreenTarget(nullptr);
        UILayoutRegistry::SetAtlasResolver(nullptr);
        UILayoutRegistry::SetFontResolver(nullptr);
        engine.Shutdown();
        render::SetCurrentDevice(nullptr);
    }

    engine::Ref<engine::GameObject> Open(const std::string& name) {
        std::string error;
        auto layout = UILayout::Parse(Read(std::string(CELLREALM_SOURCE_DIR) + "/assets/layouts/" + name + ".json"),
                                      name + ".json", &error);
        EXPECT_TRUE(layout) << error;
        if (!layout) return {};
        auto root = layout->Build(&error);
        EXPECT_TRUE(root) << error;
        if (root) root->transform()->SetParent(uiRoot->transform(), false);
        return root;
    }
    void Save(const std::string& name) {
        Frames(2);
        std::string error;
        const std::string file = (std::filesystem::path(CELLREALM_GALLERY_DIR) / (name + ".png")).string();
        EXPECT_TRUE(render::SaveScreenshot(*gl, screen.get(), file, &error)) << error;
    }

    std::unique_ptr<render::GlDevice> gl;
    std::shared_ptr<UIFont> font;
    std::shared_ptr<UIAtlas> atlas;
    std::shared_ptr<render::Texture> screen;
    engine::Ref<engine::GameObject> uiRoot;
    int hook = 0;
};

TEST_F(StartupGallery, LoginView) {
    native::VrPlatform::defaultVrPlatform().VrLogin();
    auto view = native::VrPlatform::defaultVrPlatform().LoginView();
    ASSERT_TRUE(view);
    auto login = view->GetComponent<native::VrLoginView>();
    login->AccountInput->SetText("alice");
    login->PasswordInput->SetText("secret-a");
    login->ShowStatus("Enter your account and password");
    Save("LoginView");
}

TEST_F(StartupGallery, NoticeBoard) {
    web.Lists().SetDocument("noticelst", "",
        "<noticeboards>"
        "<item><code>12</code><showmode>2</showmode><starttime>2020-01-01</starttime><endtime>2099-01-01</endtime>"
        "<title>Server maintenance<br/></title><content>The realm closes for maintenance on Thursday from 06:00 to 08:00."
        " Roles stay where they are.<br/><br/></content></item>"
        "<item><code>11</code><showmode>2</showmode><starttime>2020-01-01</starttime><endtime>2099-01-01</endtime>"
        "<title>Winter festival<br/></title><content>Snow falls on the market square: talk to the keeper of the"
        " lanterns for the festival tasks and their rewards.<br/><br/></content></item>"
        "<item><code>10</code><showmode>2</showmode><starttime>2020-01-01</starttime><endtime>2099-01-01</endtime>"
        "<title>Welcome<br/></title><content>New realms open every week. Choose one near you for a smooth game."
        "<br/></content></item>"
        "</noticeboards>");
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, web.Endpoint());
    auto window = Open("StartNoticeBoard");
    ASSERT_TRUE(window);
    auto board = window->GetComponent<NoticeBoard>();
    board->ShowOrQueue(false);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); }));
    Frames(40);  // the scrolling comes back after a second
    Save("StartNoticeBoard");
}

TEST_F(StartupGallery, ServerList) {
    const std::string fixtures = STARTUP2_FIXTURES;
    web.Lists().SetDocument("zonelst", "", Read(fixtures + "/groups.xml"));
    web.Lists().SetDocument("serverlistget", "0", Read(fixtures + "/servers11.xml"));
    web.Lists().SetDocument("serverlistget", "east", Read(fixtures + "/header.xml"));
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, web.Endpoint());
    engine::PlayerPrefs::SetString(ServerListPanel::LastServerIdKey, "12");
    auto window = Open("ServerEntryWindow");
    ASSERT_TRUE(window);
    auto panel = window->GetComponent<ServerListPanel>();
    ASSERT_TRUE(RunUntil([&] { return !panel->Busy && !panel->GroupCache.empty(); }));
    Save("ServerEntryWindowFilled");
}

}  // namespace
