// Pictures of the shortcut bar (skills and goods on the first page, a cooldown running, the item slot)
// and of the settings window's tabs, written to <build>/gallery/shortcut (skipped where no GLES 3
// context opens).
#include <fstream>

#include "core/DirectionUtil.h"
#include "data/ResourceLoader.h"
#include "platform/render/backend/Image.h"
#include "platform/ui/UIFont.h"
#include "tasks/SkillPanel.h"
#include "platform/render/Camera.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/shortcut/ShortcutFixture.h"
#include "windows/shortcut/SystemMenuWindow.h"

namespace shortcuttest {
namespace {

class GalleryTest : public ShortcutTest {
protected:
    // The colour is packed with red in the top byte and alpha in the lowest: 0xE05A50FF gives red
    // 224, green 90, blue 80, alpha 255.
    void CacheImage(const std::string& name, uint32_t rgba) {
        std::vector<render::Color32> pixels(16 * 16, render::Color32{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                                                     static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)});
        for (int i = 0; i < 16; ++i) pixels[static_cast<size_t>(i * 16 + i)] = render::Color32{255, 255, 255, 255};
        const auto png = render::EncodePng(16, 16, pixels);
        const auto path = folder.path() / "cache" / name;
        // A name can carry a folder, as "icons/..." does below, and ofstream creates no folders
        // itself.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

TEST_F(GalleryTest, TheShortcutBarAndTheSettingsWindow) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
        stage.Camera()->SetBackgroundColor({0.16f, 0.22f, 0.18f, 1});
        int written = 0;
        // Fourteen frames run before each shot, so a change made just before it has been drawn;
        // only successful shots count towards written.
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
        };

        Bar().ResetSelectionMark();
        Frames(3);
        shoot("ShortcutBar_empty");
        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF};
        const int32_t skills[] = {100, 101, 402, 403, 800, 105};
        for (size_t i = 0; i < std::size(skills); ++i) CacheImage(SkillPanel::IconFileName(skills[i]), colours[i]);
        CacheImage("icons/" + NumberFormat::ZeroPad(44) + ".png", 0xDCDCDCFF);
        AddGoodsTemplate(10040, 44);
        AddBagRecord(12, 10040);
        Bar().ResetSelectionMark();
        Frames(3);
        Slot(0).SetEntry(101, 1283, 0, 0);
        Slot(1).SetEntry(402, 1283, 0, 0);
        Bar().StartCooldown(402, 6);
        // With the 14 frames shoot adds, the picture shows the cooldown 44 frames after its start.
        Frames(30);
        shoot("ShortcutBar");

        Bar().transform()->parent()->gameObject()->SetActive(false);
        Post(0x0A00);
        ASSERT_TRUE(OpenWithin(11, 20));
        auto window = manager->WindowObject(11)->GetComponent<SystemMenuWindow>();
        shoot("SystemMenuWindow_screen");
        window->ShowDisplayTab();
        shoot("SystemMenuWindow_display");
        window->ShowSoundTab();
        shoot("SystemMenuWindow_sound");
        window->ShowAutoPlayTab();
        shoot("SystemMenuWindow_autoplay");
        EXPECT_EQ(written, 6) << error;
        // The directory is static and would otherwise still point at this test's folder in tests
        // that run later.
        ResourceLoader::CacheDirectory.clear();
    }
}

}  // namespace
}  // namespace shortcuttest
