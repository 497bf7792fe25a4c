/*
 * Writes a good and a broken PNG into a temporary resources folder, then loads them by name
 * through the texture loader. The data path and the loader must be set before the first load.
 */
#include "platform/render/TextureAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Image.h"

namespace engine {
namespace {

TEST(TextureAssets, LoadsImagesUnderTheResourcesFolder) {
    auto root = std::filesystem::temp_directory_path() / "cellrealm_texture_assets";
    // Clears what an interrupted run may have left, so that old files cannot affect the result.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources" / "Icons");
    {
        auto png = render::EncodePng(3, 5, std::vector<render::Color32>(15, render::Color32{1, 2, 3, 255}));
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(root / "Resources" / "Icons" / "Sword.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(root / "Resources" / "Icons" / "Broken.png") << "not an image";
    }
    Engine engine;
    Application::SetDataPath(root.string());
    RegisterTextureAssets();
    // Names are relative to the Resources folder and carry no extension.
    auto sword = Resources::Load<Texture2D>("Icons/Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->width(), 3);
    EXPECT_EQ(sword->height(), 5);
    EXPECT_EQ(Resources::Load<Texture2D>("Icons/Sword"), sword) << "cached";
    // A file that exists but does not decode gives null, just as a missing one does.
    EXPECT_EQ(Resources::Load<Texture2D>("Icons/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Icons/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("../Icons/Sword"), nullptr);
    engine.Shutdown();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
