// Pictures of the task windows and the HUD with sample data: build/<preset>/gallery/tasks/<Name>.png.
#include <algorithm>
#include <utility>
#include <vector>

#include "data/ResourceLoader.h"
#include "platform/render/Camera.h"
#include "platform/base/Files.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskRewardWindow.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/tasks_ui/TasksUiFixture.h"
#include "ui/GoodsShowcasePage.h"

namespace tasksui {
namespace {

// The leftmost and rightmost screen columns where two pictures of the screen differ ({-1, -1} where
// none does).
std::pair<int, int> ChangedColumns(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b) {
    constexpr int Width = 800;
    std::pair<int, int> columns{-1, -1};
    if (a.size() != b.size()) return columns;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].r == b[i].r && a[i].g == b[i].g && a[i].b == b[i].b) continue;
        const int x = static_cast<int>(i % Width);
        if (columns.first < 0 || x < columns.first) columns.first = x;
        columns.second = std::max(columns.second, x);
    }
    return columns;
}

class GalleryTest : public TasksUiTest {
protected:
    void Shoot(const std::string& name) {
        Frames(3);
        std::string error;
        EXPECT_TRUE(stage->Shoot(name, &error)) << error;
    }
    std::unique_ptr<ui::testing::GalleryStage> stage;
};

TEST_F(GalleryTest, TaskWindowsAndTheHudWithSampleData) {
    stage = std::make_unique<ui::testing::GalleryStage>(engine, *root, std::string(CELLREALM_GALLERY_DIR) + "/tasks");
    if (!stage->Ready()) GTEST_SKIP() << stage->Reason();
    {

        // The HUD: the bar expanded, a banner in view.
        auto panel = BuildHud();
        ASSERT_TRUE(panel);
        panel->ToggleBar(false);
        panel->SetMenuState("gems");
        Frames(30);
        Shoot("HudOverlayPanel");
        // A guide step half-way: the mask has shrunk back, the pointer's caption shows.
        panel->Mask->SetActive(false);
        panel->ShowGuide("ride");
        Frames(40);
        Shoot("GuidePointer");
        Frames(120);
        engine::Object::Destroy(hud);
        Step();

        // The skill panel of a warrior with three learned skills.
        session->Player.Get()->PlayerClassCode = 100;
        for (auto [id, stage, progress] : {std::tuple{100, 3, 0}, {101, 1, 30}, {103, 0, 12}}) LearnSkill(id, stage, progress, 40, 10);
        auto skills = Build("SkillPanel");
        Shoot("SkillPanel");
        engine::Object::Destroy(skills);

        // The task list over the task panel's table, and the reward of its conversation.
        auto side = Build("TaskSidePanel");
        Step();
        auto tasks = side->GetComponent<TaskManager>();
        ASSERT_TRUE(tasks);
        tasks->UpdateTask("Bring five wolf pelts to <a href=\":option_pelts\">the tanner</a> in the village.", "Main", 150, 0, 2, 5, 0, 0);
        tasks->UpdateTask("Speak with <a href=\":option_elder\">the elder</a>.", "Errand 1", 151, 0, 0, 0, 0, 0);
        tasks->UpdateTask("Clear the old mine.", "Daily hunt", 152, 0, 0, 0, 0, 0);
        auto tracker = Build("TaskTrackerWindow");
        Frames(10);
        side->SetActive(false);  // the side panel stays behind the window in the game; here it would cover the picture
        Shoot("TaskTrackerWindow");
        side->SetActive(true);
        engine::Object::Destroy(tracker);
        // The demo world's task reward: its text, and the amulet it names with its icon in the cache.
        tasks->DialogueText = DemoRewardText;
        KnowTheRewardsAmulet();
        auto reward = Build("TaskRewardWindow");
        Step();  // it finds the task manager's conversation at its start
        side->SetActive(false);
        Frames(3);
        {
            // The list shows the amulet's icon, not an empty cell.
            auto window = reward->GetComponent<TaskRewardWindow>();
            ASSERT_TRUE(window && !window->IconWidgets.empty() && window->IconWidgets[0]);
            const std::vector<render::Color32> screen = stage->Capture().Read();
            const render::Color32 c = stage->PixelNear(screen, *window->IconWidgets[0]->transform(), 0, 0);
            EXPECT_TRUE(c.g > 160 && c.r < 150 && c.b < 150) << "the reward's icon: " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
        Shoot("TaskRewardWindow");
        engine::Object::Destroy(reward);
        engine::Object::Destroy(side);

        // The display settings page and a showcase page with two goods.
        auto settings = Build("SettingsPage");
        Shoot("SettingsPage");
        engine::Object::Destroy(settings);
        stage->Camera()->SetOrthographicSize(1);
        auto templates = std::make_shared<GoodsTemplateTable>();
        for (auto [id, name] : {std::pair{500, "Axe"}, {501, "Bow"}}) {
            auto goods = std::make_shared<InterGoodsTemplate>();
            goods->Id = id;
            goods->Name = name;
            templates->Set(id, goods);
        }
        session->GoodsTemplates.Set(templates);
        auto showcase = Build("GoodsShowcasePage");
        Step();
        auto page = showcase->GetComponent<GoodsShowcasePage>();
        auto state = std::make_shared<KeyedTable>();
        state->Set(PayloadKey::Kind, Value::Int32(6));
        state->Set(PayloadKey::Feature3F97Text, Value::Text("Axe,Bow"));
        page->ApplyState(state);
        page->FillGoods();
        Shoot("GoodsShowcasePage");
        engine::Object::Destroy(showcase);

        // The information lists with a guide list of three entries.
        ResourceLoader::CacheDirectory = folder.path().string() + "/";
        const auto list = folder.path() / (std::string(MainUiManager::FeatureFolder) + std::string(MainUiManager::FeatureFiles[0]));
        base::files::CreateDirectories(list.parent_path());
        base::files::WriteAtomic(list, "<lst><item><icon>icon_4</icon><title>First steps</title><subtitle>Level 1 to 10</subtitle>"
                                       "<detail>Follow the main task: it leads you through the village and its people.</detail>"
                                       "<link>meadow_10_20</link><reward>gem:12_13_14</reward></item>"
                                       "<item><icon>icon_5</icon><title>Mounts</title><subtitle>Level 20</subtitle><detail>Ride faster.</detail></item>"
                                       "<item><icon>icon_6</icon><title>Guilds</title><subtitle>Level 30</subtitle><detail>Join friends.</detail></item></lst>");
        auto info = Build("TabbedInfoPanel");
        Frames(5);
        Shoot("TabbedInfoPanel");
        {
            // The entry's text wraps inside the panel's box and keeps a margin from its right edge; the
            // list's rows keep one from its left edge.
            auto text = info->transform()->Find("Detail/Text");
            auto list = info->transform()->Find("List");
            auto body = info->transform()->Find("Body");
            ASSERT_TRUE(text && list && body);
            const std::vector<render::Color32> screen = stage->Capture().Read();
            const auto textColumns = ChangedColumns(screen, stage->ScreenWithout({text->gameObject()}));
            const auto listColumns = ChangedColumns(screen, stage->ScreenWithout({list->gameObject()}));
            const auto bodyColumns = ChangedColumns(screen, stage->ScreenWithout({body->gameObject()}));
            ASSERT_GT(textColumns.second, 0) << "the text is drawn";
            ASSERT_GE(listColumns.first, 0) << "the list is drawn";
            EXPECT_LE(textColumns.second, bodyColumns.second - 12) << "the text's last column " << textColumns.second << ", the box's right edge " << bodyColumns.second;
            EXPECT_GE(listColumns.first, bodyColumns.first + 8) << "the list's first column " << listColumns.first << ", the box's left edge " << bodyColumns.first;
        }
        engine::Object::Destroy(info);

    }
    stage.reset();
}

}  // namespace
}  // namespace tasksui
