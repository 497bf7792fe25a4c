#pragma once
// The interface manager's fixture with the task windows registered, and the HUD built from its layout
// as the manager's HUD object.
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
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

    engine::Ref<HudFunctionButton> ButtonByKey(HudOverlayPanel& panel, std::string_view key) {
        for (auto& b : panel.Buttons)
            if (b && b->Key == key) return b;
        return {};
    }

    engine::Ref<engine::GameObject> hud;
};

}  // namespace tasksui
