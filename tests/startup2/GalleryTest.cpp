// Pictures of the start screens as the player sees them, filled from the local peer: the account SDK's
// login view, the notice board and the server list. Written to the gallery folder; skipped where no
// GLES 3 context opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "startup/CharacterCreatePanel.h"
#include "startup/InfoBanner.h"
#include "startup/NoticeBoard.h"
#include "startup/RoleSelectPanel.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupPanels.h"
#include "platform/render/Texture2D.h"
#include "tests/startup/StartupFixture.h"
#include "tools/contentgen/ContentGen.h"
#include "tests/support/ui/GalleryStage.h"
#include "ui/InterfaceLayouts.h"

namespace {

std::string ReadFixture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartupGallery : public startuptest::StartupTest {
protected:
    void SetUp() override {
        uiRoot = engine::GameObject::Create("UI Root");
        stage = std::make_unique<ui::testing::GalleryStage>(engine, *uiRoot, CELLREALM_GALLERY_DIR);
        if (!stage->Ready()) GTEST_SKIP() << stage->Reason();
        RegisterInterfaceLayouts();
        RegisterStartupPanels();
    }
    void TearDown() override { stage.reset(); }

    engine::Ref<engine::GameObject> Open(const std::string& name) {
        std::string error;
        auto layout = UILayout::Parse(ReadFixture(std::string(CELLREALM_SOURCE_DIR) + "/assets/layouts/" + name + ".json"),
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
        EXPECT_TRUE(stage->Shoot(name, &error)) << error;
    }

    engine::Ref<engine::GameObject> uiRoot;
    std::unique_ptr<ui::testing::GalleryStage> stage;
};

// The role windows name their sprites at run time (a dimmed slot, the chosen role's or profession's
// large portrait, the gender marks); each of those names is in the art, or the picture stays empty.
TEST_F(StartupGallery, EverySpriteTheRoleWindowsNameIsInTheArt) {
    std::vector<std::string> names;
    const std::string dim(CharacterCreatePanel::DimMarker);
    for (auto icon : RoleSelectPanel::ProfessionIconSprites) {
        names.push_back(std::string(icon) + dim);
        names.push_back(std::string(icon) + std::string(CharacterCreatePanel::CreatePortraitSuffix));
    }
    for (const auto& portraits : {RoleSelectPanel::PortraitSpritesFirst, RoleSelectPanel::PortraitSpritesSecond})
        for (auto portrait : portraits) {
            names.push_back(std::string(portrait) + dim);
            names.push_back(std::string(portrait) + std::string(RoleSelectPanel::SelectPortraitSuffix));
        }
    names.push_back("quality_1" + dim);  // the slot's frame, dimmed
    for (const auto& pair : CharacterCreatePanel::GenderIconSprites)
        for (auto gender : pair) names.emplace_back(gender);
    for (const std::string& name : names) EXPECT_NE(stage->Atlas()->GetSprite(name), nullptr) << name;
}

// The start screen's banner shows a picture, not an empty frame: each of its eleven sprites is in the
// art, and the one it shows by default is drawn with the game's name on it, over the background picture
// the demo world's content gives it (a meadow under a sky), not over nothing.
TEST_F(StartupGallery, TheBannerShowsItsPicture) {
    for (auto name : InfoBanner::BannerSprites) EXPECT_NE(stage->Atlas()->GetSprite(std::string(name)), nullptr) << name;
    // The client's Resources folder holds them, as the content generator writes them.
    for (const bool dusk : {false, true}) {
        auto picture = engine::Texture2D::FromImage(contentgen::BannerBackground(400, 240, dusk));
        ASSERT_TRUE(picture);
        engine::Resources::Register(std::string(dusk ? InfoBanner::PictureBPath : InfoBanner::PictureAPath), picture);
    }
    auto window = Open("InfoBanner");
    ASSERT_TRUE(window);
    auto banner = window->GetComponent<InfoBanner>();
    ASSERT_TRUE(banner && banner->Sprite);
    Save("InfoBannerShown");
    ASSERT_TRUE(banner->Picture && banner->Picture->mainTexture()) << "the background picture";
    {
        // Above the name the screen shows the picture (a sky over hills, by day or at dusk), not the one
        // flat colour of an empty screen.
        const std::vector<render::Color32> screen = stage->Capture().Read();
        ASSERT_EQ(screen.size(), 800u * 480u);
        std::set<int> colours;
        for (int y = 100; y < 460; y += 4)
            for (int x = 20; x < 780; x += 4) {
                const render::Color32 c = screen[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
                colours.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
            }
        EXPECT_GE(colours.size(), 12u) << "nothing behind the banner but one flat colour";
    }
    // Where the banner lies on the screen (one unit a pixel, the origin in the middle), rows from the bottom.
    const float centreY = 240 + banner->Sprite->transform()->parent()->localPosition().y + banner->Sprite->transform()->localPosition().y;
    const std::vector<render::Color32> pixels = stage->Capture().Read();
    ASSERT_EQ(pixels.size(), 800u * 480u);
    int lettering = 0;
    for (int y = static_cast<int>(centreY) - 16; y < static_cast<int>(centreY) + 16; ++y)
        for (int x = 330; x < 470; ++x) {
            const render::Color32 c = pixels[static_cast<size_t>(y) * 800 + x];
            if (c.r > 230 && c.g > 200 && c.b > 120) ++lettering;
        }
    EXPECT_GT(lettering, 100) << "the banner shows no name, only its frame";
}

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
    web.Lists().SetDocument("zonelst", "", ReadFixture(fixtures + "/groups.xml"));
    web.Lists().SetDocument("serverlistget", "0", ReadFixture(fixtures + "/servers11.xml"));
    web.Lists().SetDocument("serverlistget", "east", ReadFixture(fixtures + "/header.xml"));
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, web.Endpoint());
    engine::PlayerPrefs::SetString(ServerListPanel::LastServerIdKey, "12");
    auto window = Open("ServerEntryWindow");
    ASSERT_TRUE(window);
    auto panel = window->GetComponent<ServerListPanel>();
    ASSERT_TRUE(RunUntil([&] { return !panel->Busy && !panel->GroupCache.empty(); }));
    Save("ServerEntryWindowFilled");
}

}  // namespace
