/*
 * Announces the task windows, their requests and their behaviour types to the interface, and
 * builds the task panel and the HUD panel from packaged bundles. Registration has to come first,
 * since a bundle's components are found by type after it is instantiated. Both builders work
 * alike: they register the helper prefabs under their resource paths, instantiate the main bundle
 * under the parent and return the component that drives it, or an empty reference.
 */
#include "tasks/TaskLayouts.h"

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "ui/MainUiManager.h"
#include "platform/engine/Transform.h"
#include "data/ResourceLoader.h"
#include "tasks/FunctionMenuBar.h"
#include "tasks/GuidePointer.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/ScreenFitController.h"
#include "tasks/SkillPanel.h"
#include "tasks/TaskManager.h"
#include "tasks/TabbedInfoPanel.h"
#include "tasks/TaskPanelComponents.h"
#include "tasks/TaskRewardWindow.h"
#include "tasks/TaskTexts.h"
#include "tasks/TaskTrackerWindow.h"
#include "ui/GoodsShowcasePage.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

void RegisterTaskLayouts() {
    using namespace window_table;
    // The behaviour names must equal the names the types register under, as "TabbedInfoPanel" does
    // in its RegisterLayout. The ids 5, 43 and 69 come back as the second value of the request
    // rows below.
    DeclareWindows("tasks", {
        {5, "SkillPanel", "SkillPanel", L::CurrentHiding, P::Frame, {}, -1, true},
        {43, "TaskTrackerWindow", "TaskTrackerWindow", L::Current, P::Frame, {}},
        {.id = 69, .name = "TabbedInfoPanel", .behaviour = "TabbedInfoPanel", .load = L::CurrentHiding, .parent = P::Frame, .mode = 13, .opener = O::WhenFeatureReady},
        {81, "TaskRewardWindow", "TaskRewardWindow", L::Current, P::UpperRoot, {0, 0, -50}},
    });
    // The 0x1048 in the row of window 69 is the number TabbedInfoPanel::FollowLink sends as
    // ClosedEvent, so the two must change together.
    DeclareRequests("tasks", {
        {0x0500, 5, "ABWCGFIKO", {0, -5, 1136, 700, 64, -543, 281, 1086, 628}, 0, false, false, false, Carry::None, 0x0501, 'C'},
        {0x1047, 69, "ABWCGFIKO", {0, 0, 1115, 668, 114, -532, 220, 1065, 546}, 0, false, false, false, Carry::None, 0x1048, 'M', Special::Feature},
        {0x1900, 43, "ABWCGFTIKO", {0, 0, 1000, 520, 64, -475, 196, 942, 438}, 0, false, false, false, Carry::None, 0x1901, 'C', Special::TaskTracker},
    });
    TaskManager::RegisterLayout();
    FunctionMenuBar::RegisterLayout();
    HudFunctionButton::RegisterLayout();
    LockedButtonNotice::RegisterLayout();
    GuidePointer::RegisterLayout();
    HudOverlayPanel::RegisterLayout();
    ScreenFitController::RegisterLayout();
    SkillPanel::RegisterLayout();
    TaskTrackerWindow::RegisterLayout();
    TaskRewardWindow::RegisterLayout();
    RegisterTaskPanelComponents();
    TabbedInfoPanel::RegisterLayout();
}

namespace {
namespace T = task_texts;
constexpr std::string_view PanelBundle = "TaskSidePanel";
constexpr std::string_view HudBundle = "HudOverlayPanel";
}  // namespace

// Returns null when the bundle gives no prefab. The warning names the path and adds the reader's
// reason if it gave one; callers only need to test the pointer.
std::shared_ptr<engine::Prefab> LoadBundledPrefab(std::string_view name) {
    auto read = ResourceLoader::ReadPackagedWindow(name);
    if (!read.prefab) engine::Debug::LogWarning("no prefab in " + read.path + (read.error.empty() ? "" : ": " + read.error));
    return read.prefab;
}

namespace {

// Gives an empty reference when the prefab is missing; LoadBundledPrefab has logged it by then.
engine::Ref<engine::GameObject> BuildBundled(engine::GameObject& parent, std::string_view name) {
    auto prefab = LoadBundledPrefab(name);
    if (!prefab) return {};
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(prefab);
    // With false the object keeps its local placement from the prefab and takes it relative to the
    // new parent.
    if (object) object->transform()->SetParent(parent.transform(), false);
    return object;
}

}  // namespace

// A helper path that already loads is left alone, so a repeated call does not replace it. A
// missing helper bundle is logged and skipped without stopping the panel.
engine::Ref<TaskManager> BuildTaskPanel(engine::GameObject& parent) {
    // The prefabs the panel instantiates by resource path: the picker's rows, the target ring and the hints.
    for (auto [path, bundle] : {std::pair{T::NpcRowPath, std::string_view("TaskPanelTextRow")},
                                std::pair{T::ObjectRowPath, std::string_view("TaskPanelRow")},
                                std::pair{T::TargetRingPath, std::string_view("TargetRing")},
                                std::pair{T::HintEffectPath, std::string_view("TaskHintEffect")},
                                std::pair{T::HintEffectPathLarge, std::string_view("TaskHintEffect")}})
        if (!engine::Resources::Load<engine::Prefab>(path))
            if (auto prefab = LoadBundledPrefab(bundle)) engine::Resources::Register(std::string(path), prefab);
    // Built after the helpers, so that their paths resolve as soon as the panel runs.
    engine::Ref<engine::GameObject> object = BuildBundled(parent, PanelBundle);
    if (!object) return {};
    engine::Ref<TaskManager> manager = object->GetComponent<TaskManager>();
    // A bundle without the component is no use as a panel: the object is removed again and the
    // empty reference returned.
    if (!manager) {
        engine::Debug::LogWarning("task panel: the panel lacks its TaskManager");
        engine::Object::Destroy(object);
    }
    return manager;
}

// Unlike BuildTaskPanel this does not ask whether a path already loads, so each call reads the
// bundles and registers them again.
engine::Ref<HudOverlayPanel> BuildHudPanel(engine::GameObject& parent) {
    // The prefabs the HUD's guide and the showcase pages instantiate by resource path.
    for (auto [path, bundle] : {std::pair{HudOverlayPanel::PointerPrefabPath, std::string_view("GuidePointer")},
                                std::pair{GoodsShowcasePage::TipPath, std::string_view("GoodsShowcaseTip")},
                                std::pair{MainUiManager::TaskTrackerResource, std::string_view("TaskTrackerWindow")}})
        if (auto prefab = LoadBundledPrefab(bundle)) engine::Resources::Register(std::string(path), prefab);
    engine::Ref<engine::GameObject> object = BuildBundled(parent, HudBundle);
    if (!object) return {};
    engine::Ref<HudOverlayPanel> hud = object->GetComponent<HudOverlayPanel>();
    // Same rule as for the task panel: nothing half-built stays under the parent.
    if (!hud) {
        engine::Debug::LogWarning("HUD: the panel lacks its HudOverlayPanel");
        engine::Object::Destroy(object);
    }
    return hud;
}
