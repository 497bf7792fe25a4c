/*
 * Ties the target windows to the layout loader: field names used in JSON layouts are bound to
 * class members, five small prefabs are held as JSON text, and the hooks of the task manager, the
 * scene events and the function menu bar are filled in. RegisterTargetLayouts is the way in and
 * runs the rest in order: routes, shared widget classes, this family's classes, prefabs, hooks.
 * The classes are registered once, while the prefabs and hooks are set again at each call. Nothing
 * here keeps a window or marker; the hooks look up their target when they are called.
 */
#include "windows/target/TargetLayouts.h"

#include "platform/engine/Debug.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "core/map/WorldState.h"
#include "scene/SceneEvents.h"
#include "tasks/FunctionMenuBar.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/target/FadeOutWidget.h"
#include "windows/target/ManagerDataStore.h"
#include "windows/target/MapWindow.h"
#include "windows/target/PlayerInspectWindow.h"
#include "windows/target/TargetMarker.h"
#include "windows/target/TargetPanel.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/TextFrame.h"
#include "windows/widgets/WidgetLayouts.h"

// Each string is the key a layout writes under "fields", and the member pointer beside it receives
// the value. The keys are plain text, so renaming one here means renaming it in each layout that
// uses it; renaming the C++ member alone does not affect the layouts.
void TargetPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TargetPanel>("TargetPanel")
        .Field("actionMenu", &TargetPanel::ActionMenu)
        .Field("portraitGroup", &TargetPanel::PortraitGroup)
        .Field("panel", &TargetPanel::Panel)
        .Field("spareObject", &TargetPanel::SpareObject)
        .Field("anchor", &TargetPanel::Anchor)
        .Field("nameLabel", &TargetPanel::NameLabel)
        .Field("levelLabel", &TargetPanel::LevelLabel)
        .Field("valueLabel", &TargetPanel::ValueLabel)
        .Field("valueBar", &TargetPanel::ValueBar)
        .Field("portrait", &TargetPanel::Portrait)
        .Field("panelCollider", &TargetPanel::PanelCollider)
        .Field("touchedObject", &TargetPanel::TouchedObject);
    // The pop-up class is registered together with the panel because kRequestPopup names it as a
    // behaviour. Its three keys must stay equal to those in that prefab, where they point to the
    // children Accept, Decline and Text.
    UILayoutRegistry::AddBehaviour<TargetRequestPopup>("TargetRequestPopup")
        .Field("acceptButton", &TargetRequestPopup::AcceptButton)
        .Field("declineButton", &TargetRequestPopup::DeclineButton)
        .Field("label", &TargetRequestPopup::Label);
}

// Binds single references, whole lists and two texture paths of the inspect window through the
// same table. For a list the order in the layout matters, since the window goes by index:
// largeLayers holds the body first, and emblemNumerals holds the units first. ItemPopup and
// IconSuffix have no key, so a layout cannot set them through this table. The body texture keys
// override the paths given as defaults in the class.
void PlayerInspectWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PlayerInspectWindow>("PlayerInspectWindow")
        .Field("nameLabel", &PlayerInspectWindow::NameLabel)
        .Field("levelLabel", &PlayerInspectWindow::LevelLabel)
        .Field("framedLabel", &PlayerInspectWindow::FramedLabel)
        .Field("numberLabel", &PlayerInspectWindow::NumberLabel)
        .Field("clearedLabel", &PlayerInspectWindow::ClearedLabel)
        .Field("rankSprite", &PlayerInspectWindow::RankSprite)
        .Field("rankLabel", &PlayerInspectWindow::RankLabel)
        .Field("professionSprite", &PlayerInspectWindow::ProfessionSprite)
        .Field("smallCells", &PlayerInspectWindow::SmallCells)
        .Field("largeLayers", &PlayerInspectWindow::LargeLayers)
        .Field("largeCells", &PlayerInspectWindow::LargeCells)
        .Field("effectCell", &PlayerInspectWindow::EffectCell)
        .Field("effectSprite", &PlayerInspectWindow::EffectSprite)
        .Field("enhancementLabels", &PlayerInspectWindow::EnhancementLabels)
        .Field("furtherLabel", &PlayerInspectWindow::FurtherLabel)
        .Field("tabSprites", &PlayerInspectWindow::TabSprites)
        .Field("pages", &PlayerInspectWindow::Pages)
        .Field("layoutGroups", &PlayerInspectWindow::LayoutGroups)
        .Field("equipmentParts", &PlayerInspectWindow::EquipmentParts)
        .Field("secondParts", &PlayerInspectWindow::SecondParts)
        .Field("badgeRow", &PlayerInspectWindow::BadgeRow)
        .Field("tipPanel", &PlayerInspectWindow::TipPanel)
        .Field("tipFrame", &PlayerInspectWindow::TipFrame)
        .Field("tipLabel", &PlayerInspectWindow::TipLabel)
        .Field("preview", &PlayerInspectWindow::Preview)
        .Field("mountPanel", &PlayerInspectWindow::MountPanel)
        .Field("gradeSprite", &PlayerInspectWindow::GradeSprite)
        .Field("gradeNumberSprite", &PlayerInspectWindow::GradeNumberSprite)
        .Field("stars", &PlayerInspectWindow::Stars)
        .Field("mountLabels", &PlayerInspectWindow::MountLabels)
        .Field("mountProfessionCaption", &PlayerInspectWindow::MountProfessionCaption)
        .Field("mountSprite", &PlayerInspectWindow::MountSprite)
        .Field("loadingMark", &PlayerInspectWindow::LoadingMark)
        .Field("emblemPanel", &PlayerInspectWindow::EmblemPanel)
        .Field("emblemProfessions", &PlayerInspectWindow::EmblemProfessions)
        .Field("emblemNumerals", &PlayerInspectWindow::EmblemNumerals)
        .Field("emblemLabels", &PlayerInspectWindow::EmblemLabels)
        .Field("mountNote", &PlayerInspectWindow::MountNote)
        .Field("emblemNote", &PlayerInspectWindow::EmblemNote)
        .Field("dollFrame", &PlayerInspectWindow::DollFrame)
        .Field("bodyTextureA", &PlayerInspectWindow::BodyTextureA)
        .Field("bodyTextureB", &PlayerInspectWindow::BodyTextureB);
}

namespace {

// The small prefabs the target windows build by code: the request pop-up, the map display, its list
// entry, name label and dot.
constexpr const char* kRequestPopup = R"({
  "name": "TargetRequestPopup",
  "components": [ {"kind": "panel", "depth": 42},
    {"behaviour": "TargetRequestPopup", "fields": {"acceptButton": "Accept", "declineButton": "Decline", "label": "Text"}} ],
  "children": [
    { "name": "Back", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "window", "type": "sliced", "size": [320, 150], "depth": 0} ] },
    { "name": "Text", "position": [0, 30, -1], "components": [ {"kind": "label", "font": "default", "text": "", "fontSize": 18, "depth": 2} ] },
    { "name": "Note", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "asks to join you", "fontSize": 14, "depth": 2} ] },
    { "name": "Accept", "position": [-70, -45, -1],
      "components": [ {"kind": "collider", "size": [110, 36]}, {"kind": "button message", "target": "", "function": "AcceptRequest"} ],
      "children": [ { "name": "Back", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [110, 36], "depth": 1} ] },
                    { "name": "Text", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "Accept", "fontSize": 16, "depth": 2} ] } ] },
    { "name": "Decline", "position": [70, -45, -1],
      "components": [ {"kind": "collider", "size": [110, 36]}, {"kind": "button message", "target": "", "function": "DeclineRequest"} ],
      "children": [ { "name": "Back", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [110, 36], "depth": 1} ] },
                    { "name": "Text", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "Decline", "fontSize": 16, "depth": 2} ] } ] } ]
})";

// The picture hangs from its top left corner and gets its size from its scale, 782 by 533. The
// collider is therefore a unit square centred at (0.5, -0.5): scaled, it is 782 by 533 around
// (391, -266.5), which is exactly the picture's area. Changing the pivot without moving that
// centre would shift the touch area off the picture. Both the picture and touchArea fields name
// this one child. The hero marker's depth of 19 puts it in front of the picture at 15.
constexpr const char* kMapDisplay = R"({
  "name": "MapDisplay",
  "components": [ {"behaviour": "MapDisplayRoot"},
    {"behaviour": "PlayerTouchObject", "fields": {"picture": "Picture", "touchArea": "Picture", "heroMarker": "Hero"}} ],
  "children": [
    { "name": "Picture", "scale": [782, 533, 1],
      "components": [ {"kind": "texture", "pivot": "top left", "depth": 15}, {"kind": "collider", "size": [1, 1], "center": [0.5, -0.5, 0]},
                      {"kind": "button message", "target": "", "function": "OnTouch"} ] },
    { "name": "Hero", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "claim_on", "depth": 19, "color": [1, 0.85, 0.2, 1]} ] } ]
})";

// The collider and the background are both 280 by 70, so a tap anywhere on the visible row counts;
// resize them together. The collider, the button message and the MapPlaceItem behaviour sit on the
// root object, and the text at depth 18 lies in front of the row at 17.
constexpr const char* kPlaceItem = R"({
  "name": "MapPlaceItem",
  "components": [ {"kind": "collider", "size": [280, 70]}, {"behaviour": "MapPlaceItem", "fields": {"label": "Text"}},
                  {"kind": "button message", "target": "", "function": "OnClick"} ],
  "children": [
    { "name": "Back", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "size": [280, 70], "depth": 17} ] },
    { "name": "Text", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "", "fontSize": 18, "depth": 18} ] } ]
})";

// The left pivot lets a longer name grow to the right from a fixed starting point. Depth 19 keeps
// the text in front of the dots, which are at 18.
constexpr const char* kNameLabel = R"({
  "name": "MapNameLabel", "components": [ {"kind": "label", "font": "default", "text": "", "fontSize": 16, "depth": 19, "pivot": "left"} ] })";

// A white sprite tinted red by its colour. Its depth of 18 lies between the map picture at 15 and
// the name labels and hero marker at 19.
constexpr const char* kDot = R"({
  "name": "MapDot", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "white", "depth": 18, "color": [1, 0.3, 0.3, 1]} ] })";

// Pairs each prefab text with the path constant of the class it belongs to, so the path is written
// in one place only. A new prefab needs its text above and one more pair here.
void RegisterPrefabs() {
    const std::pair<std::string_view, const char*> prefabs[] = {
        {TargetPanel::PopupPrefab, kRequestPopup},   {MapWindow::DisplayPrefab, kMapDisplay},
        {MapWindow::ItemPrefab, kPlaceItem},         {PlayerTouchObject::LabelPrefab, kNameLabel},
        {PlayerTouchObject::DotPrefab, kDot},
    };
    // A text that fails to register is logged under its path and the loop goes on, so one bad
    // prefab does not keep the others from being registered.
    for (const auto& [path, text] : prefabs) {
        // Declared inside the loop so that each prefab starts with an empty message and none is
        // reported with the error of the one before.
        std::string error;
        if (!UILayout::Register(std::string(path), text, std::string(path) + ".json", &error))
            engine::Debug::LogError("target prefab " + std::string(path) + ": " + error);
    }
}

// The hooks are assigned, not added to a list, so calling this again replaces each handler with an
// equal one. The lambdas capture nothing: they read the current marker or panel state when called,
// and so stay valid when a map scene brings a new marker.
void ConnectSeams() {
    // The shortcut slots, the task panel and the hero's cancel stop a running marker.
    TaskManager::Seams.TargetMarkerShown = [] { return TargetMarker::KeptRunning(); };
    // StopKept also ends automatic collection, even when no marker is running, so a caller of this
    // hook stops both.
    TaskManager::Seams.HideTargetMarker = [] { TargetMarker::StopKept(); };
    // An automatic task's arrival at an object of the wanted name.
    scene_events::Tasks().SelectTargetMarker = [] {
        // There may be no marker when the task arrives, for instance between map scenes; the call
        // then does nothing.
        if (TargetMarker* marker = WorldState::TargetMarker.get()) marker->SelectFromWorldState();
    };
    // Handed over as a plain int, read at the time of the call, so the menu bar does not need the
    // panel's own type.
    FunctionMenuBar::TargetPanelHidden = [] { return static_cast<int>(TargetPanel::HiddenState); };
}

}  // namespace

// May be called more than once: the class registration is guarded, and the remaining steps run
// each time.
void RegisterTargetLayouts() {
    // This call and the next stand outside the guard below, so both have to tolerate being
    // repeated.
    DeclareTargetRoutes();
    RegisterWidgetLayouts();
    // One name stands for the whole group, as the classes below are registered together. A new
    // class of this family belongs inside this block; registering "TargetPanel" anywhere else
    // beforehand would make the whole block be skipped.
    if (!UILayoutRegistry::FindBehaviour("TargetPanel")) {
        TargetPanel::RegisterLayout();
        TargetMarker::RegisterLayout();
        FadeOutWidget::RegisterLayout();
        ManagerDataStore::RegisterLayout();
        PlayerInspectWindow::RegisterLayout();
        MapWindow::RegisterLayouts();
    }
    // Resources belong to the engine of the run, so the prefabs are registered at every call.
    RegisterPrefabs();
    // Comes last, so the classes and prefabs are in place before other parts can reach the marker
    // through the hooks.
    ConnectSeams();
}
