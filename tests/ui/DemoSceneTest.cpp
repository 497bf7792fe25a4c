#include "platform/ui/demo/DemoScene.h"

#include "platform/engine/Transform.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// The demo brings its own camera, so this fixture has none.
class DemoSceneTest : public engine::testing::EngineTest {
protected:
    DemoSceneTest() : device(800, 480) {
        render::SetCurrentDevice(&device);
        engine::Screen::SetResolution(800, 480);
        hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
    }
    ~DemoSceneTest() override {
        engine.RemoveRenderHook(hook);
        engine.Shutdown();
        render::SetCurrentDevice(nullptr);
    }
    // The demo's root scales 480 reference pixels to the screen's 480, centred.
    void Click(float x, float y) {
        engine.input().MoveMouse({x + 400, y + 240});
        Step();
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    }
    render::RecordingDevice device;
    int hook = 0;
};

TEST_F(DemoSceneTest, FieldTakesTypingAndSendShowsIt) {
    ui::demo::DemoScene scene = ui::demo::BuildDemoScene();
    Step();
    EXPECT_GT(device.LastFrame()->draws.size(), 50u);
    auto status = scene.status->GetComponent<UILabel>();
    EXPECT_EQ(status->text(), "Nothing sent yet");
    Click(-50, -140);
    EXPECT_TRUE(scene.input->GetComponent<UIInput>()->selected());
    engine.input().TypeText("hello");
    Step();
    Click(150, -140);
    EXPECT_EQ(status->text(), "Sent: [ffcc00]hello[-]");
    EXPECT_EQ(scene.input->GetComponent<UIInput>()->text(), "");
}

TEST_F(DemoSceneTest, ListRowsOutsideTheClipAreNotDrawnAndVisibleOnesClick) {
    ui::demo::DemoScene scene = ui::demo::BuildDemoScene();
    Step();
    auto panel = scene.list->GetComponent<UIPanel>();
    int visible = 0, hidden = 0;
    for (UIWidget* w : panel->Widgets()) (panel->IsVisible(*w) ? visible : hidden)++;
    EXPECT_GT(visible, 0);
    EXPECT_GT(hidden, 0);
    // A row inside the clip takes a click (the second row sits 18 above the centre).
    Click(0, 18);
    EXPECT_EQ(scene.status->GetComponent<UILabel>()->text().rfind("Picked Row", 0), 0u)
        << scene.status->GetComponent<UILabel>()->text();
}

// Writes the demo's frame as a PNG under the build folder (not a check of pixels: a look for people).
TEST(DemoScreenshot, RendersOffscreen) {
    engine::Engine engine;
    render::testing::OffscreenCapture capture(engine);
    if (!capture.Ready()) GTEST_SKIP() << capture.Reason();
    engine::Screen::SetResolution(800, 480);
    ui::demo::BuildDemoScene();
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    std::string error;
    EXPECT_TRUE(capture.Save(UI_DEMO_SCREENSHOT, &error)) << error;
}

}  // namespace
}  // namespace uitest
