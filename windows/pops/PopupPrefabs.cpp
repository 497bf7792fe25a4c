/*
 * Holds small HUD layouts as JSON text and registers each under a resource path, so that they can
 * be loaded like prefabs. A layout names its objects, their components and children; a behaviour's
 * "fields" entry ties the behaviour's registered field names to objects in the same tree by name
 * or path. Renaming a child or a field therefore has to be done on both sides. The texts are
 * compile-time constants and are read when RegisterPopupPrefabs runs, which has to happen before a
 * path is loaded.
 */
#include "windows/pops/PopupPrefabs.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/pops/HudPopupController.h"
#include "windows/pops/TimedEventListWindow.h"

namespace {

// Both the bar and the text start at alpha 0, so a freshly loaded toast is invisible until
// something raises their alpha. The text has depth 1 over the bar's 0, and the fields "label" and
// "background" point at these two children; the bar is 300 by 30.
constexpr std::string_view kToast = R"({"name": "NoticeToast", "components": [{"kind": "panel", "depth": 60}, {"behaviour": "NoticeToast", "fields": {"label": "Text", "background": "Back"}}], "children": [{"name": "Back", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "size": [300, 30], "alpha": 0, "depth": 0}]}, {"name": "Text", "position": [0, 0, -1], "components": [{"kind": "label", "font": "default", "text": "", "fontSize": 20, "alpha": 0, "depth": 1}]}]})";

// A bare named object without components or children: whatever a message line is to show has to be
// added after loading.
constexpr std::string_view kLine = R"({"name": "MessageLine"})";

// The three Tip marks carry positions and no components: top 0, bottom -250, side 400. They agree
// with Centre, whose top-left corner at (-200, 125) makes a 400 by 250 box centred on the origin.
// The description wraps at 370 from x -185, so it ends at 185 and leaves 15 on both sides; a
// change of width has to touch all of these. The clip panel's depth 71 puts the text over the
// tip's own panel at 70. The frame pieces start at alpha 0 and QualityFrame starts inactive.
constexpr std::string_view kTip = R"({"name": "ItemLinkTip", "components": [{"kind": "panel", "depth": 70}, {"behaviour": "ItemTipPanel", "fields": {"centre": "Centre", "bottomEdge": "BottomEdge", "bottomLeft": "BottomLeft", "leftEdge": "LeftEdge", "topLeft": "TopLeft", "bottomRight": "BottomRight", "rightEdge": "RightEdge", "topRight": "TopRight", "topEdge": "TopEdge", "topWidget": "Top", "qualityFrame": "QualityFrame", "clipPanel": "Clip", "picture": "Picture", "mark": "Mark", "secondBackground": "Back2"}}], "children": [{"name": "TipTopMark", "position": [0, 0, 0]}, {"name": "TipBotMark", "position": [0, -250, 0]}, {"name": "TipSideMark", "position": [400, 0, 0]}, {"name": "Centre", "position": [-200, 125, 0], "components": [{"kind": "sprite", "atlas": "ui", "sprite": "window", "type": "sliced", "pivot": "top left", "depth": 0}]}, {"name": "Back2", "position": [-200, 125, 0.5], "components": [{"kind": "sprite", "atlas": "ui", "sprite": "white", "pivot": "top left", "color": [0.1, 0.1, 0.15, 0.6], "depth": 0}]}, {"name": "BottomEdge", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "alpha": 0, "depth": 1}]}, {"name": "BottomLeft", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "white", "size": [6, 6], "alpha": 0, "depth": 2}]}, {"name": "LeftEdge", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "alpha": 0, "depth": 1}]}, {"name": "TopLeft", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "white", "size": [6, 6], "alpha": 0, "depth": 2}]}, {"name": "BottomRight", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "white", "size": [6, 6], "alpha": 0, "depth": 2}]}, {"name": "RightEdge", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "alpha": 0, "depth": 1}]}, {"name": "TopRight", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "white", "size": [6, 6], "alpha": 0, "depth": 2}]}, {"name": "TopEdge", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "alpha": 0, "depth": 1}]}, {"name": "Top", "position": [190, 0, 0], "components": [{"kind": "sprite", "atlas": "ui", "sprite": "white", "size": [1, 1], "alpha": 0, "depth": 1}]}, {"name": "Picture", "components": [{"kind": "texture", "pivot": "top left", "depth": 3}]}, {"name": "QualityFrame", "active": false, "components": [{"kind": "sprite", "atlas": "ui", "sprite": "quality_1", "type": "sliced", "size": [96, 96], "pivot": "top left", "depth": 4}]}, {"name": "Mark", "components": [{"kind": "texture", "size": [40, 40], "depth": 3}]}, {"name": "Clip", "components": [{"kind": "panel", "depth": 71, "clipping": "hard"}], "children": [{"name": "Description", "position": [-185, 22, -3], "components": [{"kind": "label", "font": "default", "text": "", "fontSize": 18, "lineWidth": 370, "multiLine": true, "pivot": "top left", "depth": 5}]}]}, {"name": "Close", "position": [180, 105, -4], "components": [{"kind": "collider", "size": [30, 30]}, {"kind": "button message", "target": "", "function": "OnCloseClicked"}], "children": [{"name": "Face", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [30, 30], "depth": 6}]}]}, {"name": "CloseMark", "position": [180, 105, -5], "components": [{"kind": "label", "font": "default", "text": "X", "fontSize": 18, "pivot": "center", "depth": 7}]}]})";

// The player menu's buttons say what each does, as the chat's menu does: A the player's view (0x0F03),
// B a friend request, C a whisper (0x0C04), D an invitation.
constexpr std::string_view kMenu = R"({"name": "PlayerActionMenu", "components": [{"kind": "panel", "depth": 72}], "children": [{"name": "Back", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "window", "type": "sliced", "size": [170, 210], "depth": 0}]}, {"name": "Inspect", "position": [0, 70, -1], "components": [{"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuButtonA"}], "children": [{"name": "Face", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1}]}, {"name": "Text", "position": [0, 0, -1], "components": [{"kind": "label", "font": "default", "text": "View", "fontSize": 18, "depth": 2}]}]}, {"name": "Friend", "position": [0, 23, -1], "components": [{"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuButtonB"}], "children": [{"name": "Face", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1}]}, {"name": "Text", "position": [0, 0, -1], "components": [{"kind": "label", "font": "default", "text": "Add friend", "fontSize": 18, "depth": 2}]}]}, {"name": "Whisper", "position": [0, -24, -1], "components": [{"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuButtonC"}], "children": [{"name": "Face", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1}]}, {"name": "Text", "position": [0, 0, -1], "components": [{"kind": "label", "font": "default", "text": "Whisper", "fontSize": 18, "depth": 2}]}]}, {"name": "Invite", "position": [0, -71, -1], "components": [{"kind": "collider", "size": [140, 40]}, {"kind": "button message", "function": "OnPlayerMenuButtonD"}], "children": [{"name": "Face", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "button", "type": "sliced", "size": [140, 40], "depth": 1}]}, {"name": "Text", "position": [0, 0, -1], "components": [{"kind": "label", "font": "default", "text": "Invite", "fontSize": 18, "depth": 2}]}]}]})";

// Panel depth 90 is the highest in these layouts, so the cover draws over the toast (60), the tip
// (70) and the menu (72). The shade is black at alpha 0.55, which dims the screen without hiding
// it. There is no collider here, so the layout by itself catches no clicks.
constexpr std::string_view kOverlay = R"({"name": "MapChangeCover", "components": [{"kind": "panel", "depth": 90}], "children": [{"name": "Shade", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "white", "size": [1200, 600], "color": [0, 0, 0, 0.55], "depth": 0}]}, {"name": "Text", "position": [0, -40, -1], "components": [{"kind": "label", "font": "default", "text": "Entering the area...", "fontSize": 26, "depth": 1}]}]})";

// No size or position is given, so the layout fixes just the sprite, its strength and its depth,
// and the rest is left to whoever places the hint. Unlike the toast or the menu it has no panel of
// its own: 80 is a widget depth, to be compared with the widgets of the panel it is put under.
constexpr std::string_view kGuideA = R"({"name": "GuideHintTalkConfirmFirst", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row_selected", "type": "sliced", "alpha": 0.5, "depth": 80}]})";
// The same highlight as the first hint but fainter, 0.35 against 0.5; a change of sprite or depth
// belongs in both.
constexpr std::string_view kGuideB = R"({"name": "GuideHintTalkConfirmSecond", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row_selected", "type": "sliced", "alpha": 0.35, "depth": 80}]})";

// The row's three backs lie one under another, inside the list's view: as narrow end pieces they
// stood as a thin bar at the row's right end.
constexpr std::string_view kEventRow = R"({"name": "TimedEventRow", "components": [{"kind": "collider", "size": [564, 60], "center": [282, -30, 0]}, {"behaviour": "TimedEventListItem", "fields": {"title": "Clip/Title", "mark": "Mark", "backgrounds": ["BackLeft", "BackRight", "Back"]}}], "children": [{"name": "Back", "position": [286, -30, 0.5], "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "size": [558, 62], "depth": 11}]}, {"name": "BackLeft", "position": [286, -30, 0.6], "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "size": [558, 62], "depth": 10}]}, {"name": "BackRight", "position": [286, -30, 0.6], "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "size": [558, 62], "depth": 10}]}, {"name": "Clip", "position": [12, -30, -1], "children": [{"name": "Title", "components": [{"kind": "label", "font": "default", "text": "", "fontSize": 22, "pivot": "left", "depth": 13}]}]}, {"name": "Mark", "position": [512, -30, -1], "active": false, "components": [{"kind": "label", "font": "default", "text": "Reward", "fontSize": 20, "pivot": "center", "depth": 14, "color": "#f0d070"}]}]})";

// The cell is centred on its origin: the back is 96 square, so its edges lie at 48, and the 80
// square icon leaves a rim of 8. The name at y -58 sits 10 below the lower edge, so rows of cells
// need room for it. The count is pinned by its right end at x 36 and grows to the left. No
// behaviour ties the children to fields, so code that fills the cell has to find them in the tree.
constexpr std::string_view kRewardCell = R"({"name": "RewardCell", "components": [{"kind": "collider", "size": [96, 96]}], "children": [{"name": "Back", "components": [{"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "size": [96, 96], "depth": 21}]}, {"name": "Icon", "position": [0, 0, -1], "components": [{"kind": "texture", "size": [80, 80], "depth": 22}]}, {"name": "Name", "position": [0, -58, -1], "components": [{"kind": "label", "font": "default", "text": "", "fontSize": 14, "depth": 23}]}, {"name": "Count", "position": [36, -28, -2], "components": [{"kind": "label", "font": "default", "text": "", "fontSize": 16, "pivot": "right", "depth": 24}]}]})";

// A goods cell of the NPC dialogue (an item slot cell): placed by its top-left corner, as the strip's clip expects.
constexpr std::string_view kTalkCell = R"({ "name": "TalkGoodsCell", "components": [ {"kind": "collider", "size": [96, 96], "center": [50, -62]},
    {"behaviour": "ItemSlotCell", "fields": {"icon": "./Icon", "nameLabel": "./Name", "countLabel": "./Count"}} ],
  "children": [
    { "name": "Back", "position": [50, -62, 0], "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "row", "type": "sliced", "size": [96, 96], "depth": 46} ] },
    { "name": "Icon", "position": [50, -62, -1], "components": [ {"kind": "texture", "size": [80, 80], "depth": 47} ] },
    { "name": "Name", "position": [50, -122, -1], "components": [ {"kind": "label", "font": "default", "text": "", "fontSize": 14, "depth": 48} ] },
    { "name": "Count", "position": [90, -98, -2], "components": [ {"kind": "label", "font": "default", "text": "", "fontSize": 16, "pivot": "right", "depth": 49} ] } ] })";

}  // namespace

// Builds the table of path and layout pairs and registers them one after another. A new layout
// needs a path constant, its text above and a pair in this table; without the pair the path stays
// unknown to UILayout.
void RegisterPopupPrefabs() {
    const std::pair<std::string_view, std::string_view> prefabs[] = {
        {HudPopupController::ToastPath, kToast},         {HudPopupController::LinePath, kLine},
        {HudPopupController::TipPath, kTip},             {HudPopupController::PlayerMenuPath, kMenu},
        {popup_prefabs::OverlayPath, kOverlay},          {popup_prefabs::GuideHintAPath, kGuideA},
        {popup_prefabs::GuideHintBPath, kGuideB},        {TimedEventListWindow::RowPath, kEventRow},
        {TimedEventListWindow::RewardCellPath, kRewardCell}, {popup_prefabs::TalkCellPath, kTalkCell},
    };
    for (auto [path, text] : prefabs) {
        std::string error;
        // Along with the layout goes a name made from the path, such as
        // "Prefabs/Hud/MapChangeCover.json". A layout that fails is logged with its path and the
        // loop goes on, so one bad entry does not keep the later ones from being registered.
        if (!UILayout::Register(std::string(path), text, std::string(path) + ".json", &error))
            engine::Debug::LogError("HUD prefab " + std::string(path) + ": " + error);
    }
}
