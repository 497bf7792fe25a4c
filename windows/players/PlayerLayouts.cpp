/*
 * Makes the player windows known to the interface: it declares their queue routes, registers their
 * behaviour classes with the layout loader and registers the JSON layout of the group name entry.
 * The JSON names its behaviour, field and button functions as plain text, so the compiler does not
 * notice when a rename in the class leaves the layout behind.
 */
#include "windows/players/PlayerLayouts.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/players/GroupNameDialog.h"
#include "windows/players/LabelClickReporter.h"
#include "windows/players/PlayerListWindow.h"

namespace {

// The name entry of the group window: the typed name, confirm and cancel.
constexpr const char* kNameEntry = R"({
  "name": "GroupNameEntry",
  "components": [ {"kind": "panel", "depth": 36},
                  {"behaviour": "GroupNameEntry", "fields": {"inputLabel": "Input/Label"}} ],
  "children": [
    { "name": "Back", "position": [0, 0, 1], "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "window", "type": "sliced", "size": [420, 200], "depth": 36} ] },
    { "name": "Title", "position": [0, 65, -1], "components": [ {"kind": "label", "font": "default", "text": "Found a group", "fontSize": 20, "depth": 38} ] },
    { "name": "Input", "position": [0, 10, -1],
      "components": [ {"kind": "collider", "size": [320, 40]}, {"kind": "input", "label": "./Label", "maxChars": 24} ],
      "children": [
        { "name": "Bg", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "input", "type": "sliced", "size": [320, 40], "depth": 37} ] },
        { "name": "Label", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "", "fontSize": 18, "depth": 38, "encoding": false} ] } ] },
    { "name": "Confirm", "position": [-80, -60, -1],
      "components": [ {"kind": "collider", "size": [120, 36]}, {"kind": "button message", "target": "", "function": "Confirm"} ],
      "children": [
        { "name": "Bg", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [120, 36], "depth": 37} ] },
        { "name": "Label", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "Found", "fontSize": 16, "depth": 38} ] } ] },
    { "name": "Cancel", "position": [80, -60, -1],
      "components": [ {"kind": "collider", "size": [120, 36]}, {"kind": "button message", "target": "", "function": "Cancel"} ],
      "children": [
        { "name": "Bg", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [120, 36], "depth": 37} ] },
        { "name": "Label", "position": [0, 0, -1], "components": [ {"kind": "label", "font": "default", "text": "Cancel", "fontSize": 16, "depth": 38} ] } ] } ]
})";

}  // namespace

void RegisterPlayerLayouts() {
    // Stands outside the check below, so the routes are declared again at every call.
    DeclarePlayerRoutes();
    // One class answers for all four: they are registered together, so finding PlayerListWindow is
    // taken to mean that the others are there too. Calling PlayerListWindow::RegisterLayout on its
    // own beforehand would make this block skip the other three.
    if (!UILayoutRegistry::FindBehaviour("PlayerListWindow")) {
        LabelClickReporter::RegisterLayout();
        PlayerListWindow::RegisterLayout();
        GroupNameDialog::RegisterLayout();
        GroupNameEntry::RegisterLayout();
    }
    // Resources belong to the engine of the run, so the entry's layout is registered at every call.
    std::string error;
    // A refused layout is only logged. The function still returns normally, so the caller does not
    // learn of it, and the routes and behaviours registered above stay in place.
    if (!UILayout::Register(std::string(GroupNameDialog::NameEntryPrefab), kNameEntry, "GroupNameEntry.json", &error))
        engine::Debug::LogError("group name entry: " + error);
}
