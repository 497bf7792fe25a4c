// One picture per window of the loader's family with sample goods: the item information popup with two
// comparison panes, the storage window with its detail tip, and the slide-in panel. The pictures go to
// <build>/gallery/storage (skipped where no GLES 3 context opens).
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/render/GlTestDevice.h"
#include "windows/storage/ItemInfoPopup.h"
#include "windows/storage/StorageWindow.h"

namespace storagetest {
namespace {

TEST_F(StorageTest, GalleryOfTheLoadersWindows) {
    std::string error;
    auto gl = render::testing::OpenOffscreenDevice(&error);
    if (!gl) GTEST_SKIP() << error;
    render::SetCurrentDevice(gl.get());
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
        auto screen = std::make_shared<render::Texture>(render::Texture::MakeTarget(800, 480, render::RenderTextureFormat::Default, 24));
        engine::RenderSystem::SetScreenTarget(screen);
        int hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        const std::filesystem::path out = CELLREALM_GALLERY_DIR;
        std::filesystem::create_directories(out);
        int written = 0;
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (render::SaveScreenshot(*gl, screen.get(), (out / (name + ".png")).string(), &error)) ++written;
        };

        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF};
        for (int i = 0; i < 6; ++i) {
            CacheIcon(101 + i, colours[i]);
            AddGoods(20001 + i, 101 + i, 1 + i % 5, "Goods " + std::to_string(i + 1));
        }
        AddGoods(50001, 101, 4, "Iron ring");
        AddGoods(50002, 102, 2, "Copper ring");
        AddGoods(50003, 103, 3, "Silver ring");
        Own(-10, 50002);
        Own(-11, 50003);

        auto popupObject = Build("ItemInfoPopup");
        auto popup = popupObject->GetComponent<ItemInfoPopup>();
        popup->Show(nullptr, 50001, "", 0, 0);
        shoot("ItemInfoPopup");
        popup->Close();

        for (int i = 0; i < 14; ++i) Own(1000 + i * 3 % 40, 20001 + i % 6, 1 + i % 4);
        auto storageObject = Build("StorageWindow");
        auto storage = storageObject->GetComponent<StorageWindow>();
        Step();
        storage->OpenStorage();
        shoot("StorageWindow");
        storage->OnCellTapped(engine::Ref<engine::GameObject>(storage->ItemCells[2]->gameObject()));
        shoot("StorageWindow_detail");
        storage->Close();

        auto slide = Build("SlideInPanel");
        slide->transform()->SetLocalPosition({-700, 0, -280});
        shoot("SlideInPanel");

        EXPECT_EQ(written, 4);
        UILayoutRegistry::SetAtlasResolver(nullptr);
        UILayoutRegistry::SetFontResolver(nullptr);
        engine.RemoveRenderHook(hook);
        engine::RenderSystem::SetScreenTarget(nullptr);
        engine.Shutdown();
    }
    render::SetCurrentDevice(nullptr);
}

}  // namespace
}  // namespace storagetest
