#pragma once
// The interface manager's fixture with the task windows registered, and the HUD built from its layout
// as the manager's HUD object.
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "data/ResourceLoader.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "tasks/FunctionMenuBar.h"
#include "tasks/GuidePointer.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "ui/MainUiManager.h"
#include "tasks/TaskLayouts.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace tasksui {

class TasksUiTest : public uitest::ManagerTest {
protected:
    TasksUiTest() {
        RegisterTaskLayouts();
        UILayout::Register(std::string(HudOverlayPanel::PointerPrefabPath), uitest::ReadText(uitest::LayoutFolder() / "GuidePointer.json"),
                           "GuidePointer.json");
        // The task tracker (window 43) is built at once from the application's resources.
        UILayout::Register(std::string(MainUiManager::TaskTrackerResource),
                           uitest::ReadText(uitest::LayoutFolder() / "TaskTrackerWindow.json"), "TaskTrackerWindow.json");
        FunctionMenuBar::State = FunctionMenuBar::Idle;
        FunctionMenuBar::TargetPanelHidden = nullptr;
        HudOverlayPanel::BarState = 0;
        HudOverlayPanel::GuideActive = false;
    }
    ~TasksUiTest() override {
        FunctionMenuBar::TargetPanelHidden = nullptr;
        FunctionMenuBar::State = FunctionMenuBar::Idle;
        HudOverlayPanel::BarState = 0;
        HudOverlayPanel::GuideActive = false;
    }

    // Builds a layout of assets/layouts under the interface root.
    engine::Ref<engine::GameObject> Build(const std::string& name) { return BuildWindowLayout(name, root->transform()); }

    engine::Ref<HudOverlayPanel> BuildHud() {
        hud = Build("HudOverlayPanel");
        if (!hud) return {};
        manager->HudObject = hud;
        manager->OverlayPanel = hud->GetComponent<HudOverlayPanel>();
        Step();
        return hud->GetComponent<HudOverlayPanel>();
    }

    // A skill the player has learned at a stage with some progress, and its definition: 20, 60 and 90
    // for the three stages, a base and an increment.
    void LearnSkill(int32_t id, int32_t stage, int32_t progress, int32_t base = 0, int32_t increment = 0) {
        auto entry = std::make_shared<InterSkillEntry>();
        entry->Id = id;
        entry->ValueA = stage;
        entry->ValueB = progress;
        session->Player.Get()->Skills.Set(id, entry);
        auto d = std::make_shared<InterProgressEntry>();
        d->Value1 = id;
        d->Value2 = 20;
        d->Value3 = 60;
        d->Value4 = 90;
        d->Value5 = base;
        d->Value6 = increment;
        session->GetProgressCounters()->Set(id, d);
    }

    // The demo world's task reward as the task manager holds it, and the amulet it names known with its
    // icon in the cache.
    static constexpr const char* DemoRewardText =
        "[value]1,25000,3,5,1,2[/value][item]1_40001[/item][remarktext1]Bring two wolf pelts to the Elder.[/remarktext1]";
    void KnowTheRewardsAmulet() {
        auto templates = std::make_shared<GoodsTemplateTable>();
        auto amulet = std::make_shared<InterGoodsTemplate>();
        amulet->Id = 40001;
        amulet->Name = "Dawn Amulet";
        amulet->IconId = 103;
        templates->Set(40001, amulet);
        session->GoodsTemplates.Set(templates);
        CacheIcon(103, 0x6ED264FF);
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string() + "/";  // where CacheIcon puts it
    }

    engine::Ref<HudFunctionButton> ButtonByKey(HudOverlayPanel& panel, std::string_view key) {
        for (auto& b : panel.Buttons)
            if (b && b->Key == key) return b;
        return {};
    }

    engine::Ref<engine::GameObject> hud;
};

}  // namespace tasksui
