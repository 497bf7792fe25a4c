/*
 * Registers the layouts, prefabs and the player menu that the chat window and its neighbours are
 * built from, and gives the main UI manager its hidden task list window. RegisterChatPanels has to
 * run before a chat window starts, because ChatWindow::Start loads the line and menu prefabs by
 * the paths registered here. AttachChatPanels runs later, once the manager's window root is set,
 * and does nothing if the manager already has a task list. Failures stay local: a missing prefab
 * leaves an empty reference or no window, and a rejected menu layout is logged.
 */
#include "windows/pops/ChatPanels.h"
#include "windows/pops/PopRoutes.h"

#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/html/HtmlLinkRelay.h"
#include "ui/html/HtmlTextLabel.h"
#include "windows/pops/ChatWindow.h"
#include "platform/engine/Object.h"
#include "tasks/TaskTexts.h"
#include "windows/pops/ChatWindowButtons.h"
#include "windows/widgets/ItemSlotCell.h"
#include "windows/pops/LinkHintPanel.h"
#include "windows/widgets/MessageButton.h"
#include "windows/pops/MultiValuePanel.h"
#include "windows/widgets/PlayerBarPanel.h"
#include "windows/pops/SpriteSwitch.h"
#include "windows/pops/TaskListWindow.h"
#include "platform/engine/Transform.h"
#include "ui/MainUiManager.h"
#include "ui/WindowBody.h"
#include "ui/html/HtmlTextDevice.h"

namespace {

// The function names here are matched as text with the names ChatWindow::DescribeMessages adds, so
// a renamed handler must change in both places. The four buttons are 40 high and stand 47 apart
// (70, 23, -24, -71), which leaves a gap of 7 between neighbours and fits the 210 high back.
constexpr std::string_view kMenu = R"({ "name": "ChatPlayerMenu", "components": [ {"kind": "panel", "depth": 72} ],
  "children": [
    { "name": "Back", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "window", "type": "sliced", "size": [170, 210], "depth": 0} ] },
    { "name": "Inspect", "position": [0, 70, -1], "components": [ {"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuButtonA"} ],
      "children": [ { "name": "Face", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1} ] },
        { "name": "Text", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "View", "fontSize": 18, "depth": 2} ] } ] },
    { "name": "Friend", "position": [0, 23, -1], "components": [ {"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuButtonB"} ],
      "children": [ { "name": "Face", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1} ] },
        { "name": "Text", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "Add friend", "fontSize": 18, "depth": 2} ] } ] },
    { "name": "Whisper", "position": [0, -24, -1], "components": [ {"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuPrivate"} ],
      "children": [ { "name": "Face", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1} ] },
        { "name": "Text", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "Whisper", "fontSize": 18, "depth": 2} ] } ] },
    { "name": "Invite", "position": [0, -71, -1], "components": [ {"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuButtonD"} ],
      "children": [ { "name": "Face", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1} ] },
        { "name": "Text", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "Invite", "fontSize": 18, "depth": 2} ] } ] } ] })";

// One chat line: the rich text and the relay that hands its links to the window.
engine::Ref<engine::GameObject> BuildChatLine() {
    // The line is built bare. ChatWindow::AddMessageLine sets the relay's target, the wrap width
    // and the text on its own copy, so nothing that belongs to one window may be set here.
    engine::Ref<engine::GameObject> line = engine::GameObject::Create("ChatLine");
    line->AddComponent<HtmlTextLabel>();
    line->AddComponent<HtmlLinkRelay>();
    return line;
}

}  // namespace

void RegisterChatPanels() {
    DeclarePopRoutes();
    ChatWindow::RegisterLayout();
    ChatWindowButtons::RegisterLayout();
    MessageButton::RegisterLayout();
    ItemSlotCell::RegisterLayout();
    SpriteSwitch::RegisterLayout();
    LinkHintPanel::RegisterLayout();
    PlayerBarPanel::RegisterLayout();
    MultiValuePanel::RegisterLayout();
    TaskListWindow::RegisterLayout();
    // The link a button carries, as the rich text's link parts carry theirs.
    if (!UILayoutRegistry::FindBehaviour("LinkTag")) UILayoutRegistry::AddBehaviour<HtmlLinkText>("LinkTag").Field("link", &HtmlLinkText::Link);
    // The task manager's hint panel comes from the package's panel bundle.
    engine::Resources::RegisterPrefab(std::string(task_texts::HintPanelPath), [] {
        auto prefab = LoadPanelPrefab({}, "LinkHintPanel");
        // With no prefab from the bundle the result is an empty reference, so whoever asks for
        // this path must be ready for nothing.
        return prefab ? engine::Object::Instantiate(prefab) : engine::Ref<engine::GameObject>();
    });
    // The path must be the constant that ChatWindow::Start loads; without this entry
    // AddMessageLine has no prefab and the history shows no lines.
    engine::Resources::RegisterPrefab(std::string(ChatWindow::LinePath), BuildChatLine);
    std::string error;
    // A layout that does not register costs only the player menu: the error is logged, and the
    // registrations above stand.
    if (!UILayout::Register(std::string(ChatWindow::PlayerMenuPath), kMenu, "ChatPlayerMenu.json", &error))
        engine::Debug::LogError("chat player menu: " + error);
}

void AttachChatPanels(MainUiManager& manager) {
    // The stored object doubles as the mark that the work is done, so a repeated call does not
    // build a second window.
    if (manager.TaskListObject) return;
    auto prefab = LoadPanelPrefab({}, "TaskListWindow");
    if (!prefab) return;
    engine::Ref<engine::GameObject> window = engine::Object::Instantiate(prefab);
    if (!window) return;
    // Parenting comes before the position, since the position is local to the parent. Without an
    // upper window root the window hangs on the manager itself.
    window->transform()->SetParent(manager.UpperWindowRoot ? manager.UpperWindowRoot->transform() : manager.transform(), false);
    window->transform()->SetLocalPosition({0, 0, -55});
    WindowBody::Give(*window);  // a press on its empty parts stays on it
    // The window is built once and kept, so it starts inactive; TaskListObject is what later code
    // uses to reach it.
    window->SetActive(false);
    manager.TaskListObject = window;
}
