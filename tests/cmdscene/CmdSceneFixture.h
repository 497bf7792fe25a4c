#pragma once
// The window test world of the command panels (manager, goods, icons, server texts as queue kind
// 0x0D00) with a content server of pictures, the engine's temporary cache folder as the picture cache,
// and a task manager on the HUD for the links.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/render/backend/Image.h"
#include "tasks/TaskManager.h"
#include "tests/pages/PagesFixture.h"
#include "tools/devserver/ContentServer.h"
#include "windows/cmdscene/CommandSceneWindow.h"

namespace cmdscenetest {

// PNG bytes of a small picture of one colour.
inline std::vector<uint8_t> PicturePng(uint32_t rgba, int width = 180, int height = 70) { return sessiontest::OneColourPng(rgba, width, height); }

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class CmdSceneTest : public pagestest::PagesTest {
protected:
    CmdSceneTest() : content(folder.path() / "content") {
        EXPECT_NE(content.Start(), 0);
        auto taskObject = engine::GameObject::Create("Task");
        tasks = taskObject->AddComponent<TaskManager>();
        manager->TaskManagerObject = taskObject;
        session->Player.Get()->Name = "Hero";
    }
    ~CmdSceneTest() override { content.Stop(); }

    // A picture on the content server and its address.
    std::string Serve(const std::string& path, uint32_t rgba = 0xC8A050FF) {
        WriteFile(content.Root() / path, PicturePng(rgba));
        return content.BaseUrl() + path;
    }
    std::filesystem::path CacheFolder() const { return engine::Application::temporaryCachePath(); }
    // Opens window 70 the player's way and lets it start.
    CommandSceneWindow* OpenScene() {
        auto* scene = OpenBy<CommandSceneWindow>(0x3510, 70);
        Step();
        return scene;
    }

    devserver::ContentServer content;
    engine::Ref<TaskManager> tasks;
};

}  // namespace cmdscenetest
