// The task side panel with tasks and the travel question, rendered offscreen into task_panel.png in the
// test's build folder (look at it to see that the panel reads as what it is).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/ui/UILabel.h"
#include "tasks/TaskLayouts.h"
#include "tasks/TaskManager.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/render/GlTestDevice.h"

namespace {

// Builds the side panel from its layout file, gives it two tasks and an open travel question, and
// saves the rendered frame as a picture. A device, placeholder art, a UI root and a camera have to
// be in place first, because the panel is drawn through them into an 800 by 480 texture. The
// picture is for a person to look at; the code itself checks that saving works and that the task
// count reads 2.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PanelPicture : public engine::testing::EngineTest {};

TEST_F(PanelPicture, TheSidePanelShowsItsTrackedTaskAndTheTravelQuestion) {
    std::string error;
    auto gl = render::testing::OpenOffscreenDevice(&error);
    // A machine that cannot open an offscreen device skips the test instead of failing it.
    if (!gl) GTEST_SKIP() << error;
    render::SetCurrentDevice(gl.get());
    {
        // The inner block makes the font, atlas and texture handles go out of scope while the
        // device is still current; `gl` is declared outside it and outlives them.
        RegisterTaskLayouts();
        auto font = UIFont::CreateDefault(32);
        auto atlas = ui::demo::BuildPlaceholderAtlas(font.get());
        // Both resolvers ignore the name they are asked for, so whatever atlas or font the layout
        // names, it gets the placeholder. They are set before the layout is built.
        UILayoutRegistry::SetAtlasResolver([atlas](std::string_view) { return atlas; });
        UILayoutRegistry::SetFontResolver([font](std::string_view) { return font; });
        auto root = engine::GameObject::Create("UiRoot");
        auto uiRoot = root->AddComponent<UIRoot>();
        uiRoot->SetManualHeight(480);
        uiRoot->Rescale();
        auto cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetParent(root->transform(), false);
        cameraObject->transform()->SetLocalPosition({0, 0, -1000});
        auto camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor({0.12f, 0.2f, 0.14f, 1});
        cameraObject->AddComponent<UICamera>();
        // As high as the manual height of 480 given to the root above.
        auto screen = std::make_shared<render::Texture>(render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
        engine::RenderSystem::SetScreenTarget(screen);
        int hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });

        auto layout = UILayout::Parse(ReadText(std::filesystem::path(CELLREALM_SOURCE_DIR) / "assets/layouts/TaskSidePanel.json"),
                                      "TaskSidePanel.json", &error);
        ASSERT_TRUE(layout) << error;
        auto panel = layout->Build(&error);
        ASSERT_TRUE(panel) << error;
        panel->transform()->SetParent(root->transform(), false);
        auto tasks = panel->GetComponent<TaskManager>();
        WorldState::SceneReady = true;
        // One frame lets the panel start before it is given tasks.
        Step();
        tasks->UpdateTask("Speak to <a href=\":event_walk_12_9\">the elder</a> 2/5", "Find the village elder", 100, 1, 2, 5, 0, 0);
        tasks->UpdateTask("<a href=\":event_walk_3_3\">Wolves</a>", "Hunt wolves", 101, 1, 0, 0, 0, 0);
        // Opens the travel question, so that the picture shows it together with the tasks.
        tasks->HandleLink(":event_trv_town_5_6", "", false, 0);
        for (int i = 0; i < 20; ++i) Step();

        const std::filesystem::path file = std::filesystem::path(CELLREALM_SCREENSHOT_DIR) / "task_panel.png";
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(render::SaveScreenshot(*gl, screen.get(), file.string(), &error)) << error;
        EXPECT_EQ(tasks->countLabel->text(), "2");
        WorldState::SceneReady = false;
        // The resolvers hold their own copies of the atlas and font handles and are static, so
        // they would keep both beyond this test. The scene flag, the hook and the screen target
        // are put back for the same reason: they are not locals of the test.
        UILayoutRegistry::SetAtlasResolver(nullptr);
        UILayoutRegistry::SetFontResolver(nullptr);
        engine.RemoveRenderHook(hook);
        engine::RenderSystem::SetScreenTarget(nullptr);
        engine.Shutdown();
    }
    render::SetCurrentDevice(nullptr);
}

}  // namespace
