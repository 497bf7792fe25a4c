// Every window layout against its code: the contract check, and the gallery of one PNG a window.
#include <cmath>
#include <functional>

#include "platform/engine/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "protocol/KeyedTable.h"
#include "tests/support/render/OffscreenCapture.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

std::vector<std::filesystem::path> LayoutFiles() {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(LayoutFolder()))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every layout builds (each behaviour finds the paths it states it needs), every window row has a
// layout, and a window whose behaviour is registered carries it.
TEST_F(ManagerTest, EveryLayoutBuildsAndEveryWindowHasOne) {
    auto files = LayoutFiles();
    ASSERT_GT(files.size(), 70u);
    for (const auto& path : files) {
        std::string error;
        auto layout = UILayout::Parse(ReadText(path), path.filename().string(), &error);
        ASSERT_TRUE(layout) << error;
        auto root = layout->Build(&error);
        ASSERT_TRUE(root) << error;
        EXPECT_EQ(root->name(), path.stem().string()) << "a layout's root is named after its file";
        engine::Object::Destroy(root);
    }
    for (int id = 1; id < window_ids::SlotCount; ++id) {
        const WindowInfo& info = Window(id);
        if (info.id == 0) continue;
        std::string name(id == 15 || id == 46 || id == 66 ? Window(4).name : info.name);
        auto path = LayoutFolder() / (name + ".json");
        ASSERT_TRUE(std::filesystem::exists(path)) << "window " << id << " has no layout " << name;
        if (info.behaviour.empty()) continue;
        const UILayoutBehaviourClass* type = UILayoutRegistry::FindBehaviour(info.behaviour);
        if (!type) continue;  // not built yet: the window opens as its layout
        auto root = UILayout::Parse(ReadText(path), name)->Build();
        bool found = false;
        for (auto* c : root->components()) found = found || std::type_index(typeid(*c)) == type->type();
        EXPECT_TRUE(found) << name << " lacks its behaviour " << info.behaviour;
        engine::Object::Destroy(root);
    }
    Step();
}

// A widget's size scales its object, so a collider on that object is given in units of that size: one
// given in pixels there grows by the size again and takes presses all over the screen. No layout's
// collider reaches beyond 2000 pixels either way (the login view's backdrop is the kit's, not a layout's).
TEST_F(ManagerTest, NoLayoutColliderCoversMoreThanTheScreen) {
    for (const auto& path : LayoutFiles()) {
        auto root = UILayout::Parse(ReadText(path), path.filename().string())->Build();
        ASSERT_TRUE(root);
        const engine::Vector3 rootScale = root->transform()->lossyScale();
        std::function<void(engine::Transform&, const std::string&)> walk = [&](engine::Transform& t, const std::string& at) {
            if (auto box = t.gameObject()->GetComponent<engine::BoxCollider>()) {
                const engine::Vector3 scale = t.lossyScale();
                const float width = std::abs(box->size().x * scale.x / rootScale.x);
                const float height = std::abs(box->size().y * scale.y / rootScale.y);
                EXPECT_TRUE(width <= 2000 && height <= 2000) << path.filename().string() << " " << at << ": " << width << " x " << height;
            }
            for (engine::Transform* child : t.children()) walk(*child, at + "/" + child->gameObject()->name());
        };
        walk(*root->transform(), root->name());
        engine::Object::Destroy(root);
    }
    Step();
}

// Opens each window through its real opener with the placeholder art and the system fonts, renders one
// frame offscreen and writes <build>/gallery/<window>.png (see README: the gallery).
TEST_F(ManagerTest, GalleryWritesOnePictureAWindow) {
    render::testing::OffscreenCapture capture(engine);
    if (!capture.Ready()) GTEST_SKIP() << capture.Reason();
    std::string error;
    {
        auto font = UIFont::CreateDefault(32);
        auto atlas = ui::demo::BuildPlaceholderAtlas(font.get());
        UILayoutRegistry::SetAtlasResolver([atlas](std::string_view) { return atlas; });
        UILayoutRegistry::SetFontResolver([font](std::string_view) { return font; });
        auto uiRoot = root->AddComponent<UIRoot>();
        uiRoot->SetManualHeight(480);
        uiRoot->Rescale();
        auto cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetParent(root->transform(), false);
        cameraObject->transform()->SetLocalPosition({0, 0, -1000});
        auto camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor({0.07f, 0.08f, 0.12f, 1});
        cameraObject->AddComponent<UICamera>();
        const std::filesystem::path out = CELLREALM_GALLERY_DIR;
        int written = 0;
        for (int id = 1; id < window_ids::SlotCount; ++id) {
            const WindowInfo& info = Window(id);
            if (info.id == 0 || id == 15 || id == 46 || id == 66) continue;
            auto payload = std::make_shared<KeyedTable>();
            MainUiManager& m = *manager;
            if (id == 30)
                m.OnMessage(0x1308, Value::Text("A toast for the gallery"));
            else if (id == window_ids::SystemMenuPart1 || id == window_ids::SystemMenuPart2 || id == window_ids::SystemMenuPart3)
                continue;  // parts of window 11
            else
                m.LoadWindow(std::string(info.name), m.OpenerFor(id), Value::Table(payload));
            for (int i = 0; i < 12; ++i) engine.Step(1.0 / 30);  // window 32 opens 0.2 s after its load
            std::string file = (out / (std::string(info.name) + ".png")).string();
            if (capture.Save(file, &error)) ++written;
            camera->SetOrthographicSize(1);  // the display settings page zooms the interface camera
            m.CloseCurrentWindow(true);
            m.DestroyWindow(id, false);
            if (m.WindowExists(id)) engine::Object::Destroy(m.WindowObject(id));
            for (auto& toast : m.StackEntries) engine::Object::Destroy(toast);
            m.StackEntries.clear();
            m.StackEntryPositions.clear();
            engine.Step(1.0 / 30);
        }
        EXPECT_GT(written, 70);
        UILayoutRegistry::SetAtlasResolver(nullptr);
        UILayoutRegistry::SetFontResolver(nullptr);
    }
}

}  // namespace
}  // namespace uitest
