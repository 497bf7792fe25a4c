#pragma once
// Every window the interface manager loads: its id, its layout (and bundle) name, its behaviour class,
// what asking for it sets, and how its opener places it. Ids 1 to 82 are the game's; windows without an
// id (prompts, banner panels) and the extra objects of some windows have slots above 82. Each window
// family declares its rows beside its code (with its queue routes); a window no family declared has none.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Vector3.h"

namespace window_ids {
constexpr int ValuePrompt = 83;
constexpr int TextPrompt = 84;
constexpr int ScrollingBanner = 85;
constexpr int SlideIn = 86;
constexpr int SplitLabel = 87;
constexpr int PlainOverlay = 88;   // the overlay window without a flag
constexpr int ReturnDialog = 89;   // the object dialog window 37's opener keeps (37 itself is the banner)
constexpr int SystemMenuPart1 = 90;
constexpr int SystemMenuPart2 = 91;
constexpr int SystemMenuPart3 = 92;
constexpr int SlotCount = 93;
}  // namespace window_ids

enum class WindowParent : uint8_t {
    None,         // not opened by the standard openers
    WindowRoot,   // MainUiManager.WindowRoot
    UpperRoot,    // MainUiManager.UpperWindowRoot
    Frame,        // the shared window frame's transform
    SystemMenu,   // MainUiManager.SystemMenuRoot
    Popups,       // the object of the pop-up controller
    LoginRoot,    // MainUiManager.LoginWindowRoot
    Minimap,      // the corner map's object
};

// What asking for a window by its name sets (the window name table).
enum class LoadCase : uint8_t {
    None,             // not in the table: nothing is set, the bundle still loads
    Current,          // current id and open flag
    CurrentHiding,    // also hides the map actors' overlays
    CurrentNoFlag,    // current id only
    Overlay,          // current overlay id and open flag
    FlagOnly,         // open flag only
};

// When an arriving window's asset is still wanted by the standard opener; otherwise it is dropped.
enum class OpenGuard : uint8_t {
    Asked,            // it is the current window, its flag is set and it is not shown
    AskedUnlessKept,  // as Asked, and the manager does not keep its main component from before
    Current,          // it is the current window and not shown (no flag)
    Flagged,          // its flag is set and it is not shown
    HostCurrent,      // its host window is the current one and it is not shown (a page of that window)
};

// Which of the manager's openers places the window when its asset arrives.
enum class Opener : uint8_t {
    Standard,          // the row's parent, position, scale and close mode, then the family's wiring
    Overlay,           // over the windows (pop-ups, prompts, banners, the spinner)
    Toast,             // the toast stack
    Dialog,            // a window of the log-in screens
    WhenFeatureReady,  // the standard place once the feature data has come
};

// What DestroyWindow(id) does with the window.
enum class DestroyCase : uint8_t {
    Kept,        // nothing: the window is put away by its own close
    Slot,        // destroys the window and empties its slot (its destroyMessage sent first)
    StackFront,  // destroys the oldest entry of the toast stack
};

struct WindowInfo {
    int id = 0;
    std::string_view name{};       // layout and bundle name
    std::string_view behaviour{};  // the window's main behaviour class; empty: a prefab only
    LoadCase load = LoadCase::None;
    WindowParent parent = WindowParent::None;
    engine::Vector3 position{};
    int mode = -1;                // close button mode set by the opener; -1 none
    bool kept = false;            // the manager keeps the main component
    bool notice = false;          // sends the open notice (request 0x3404)
    float scale = 1;
    bool menuSound = true;
    bool hidesIndicator = true;
    OpenGuard guard = OpenGuard::Asked;
    int host = 0;                 // OpenGuard::HostCurrent's window
    bool needsPayload = false;    // fails to open without a payload
    bool indicatorAside = false;  // moves the loading indicator aside (x 100) instead of hiding it
    Opener opener = Opener::Standard;
    DestroyCase destroy = DestroyCase::Kept;
    std::string_view destroyMessage{};  // sent to the window just before DestroyWindow destroys it
    bool indicatorHome = false;         // its destruction puts the loading indicator back at x 0
    bool restacks = false;              // the stacked overlay load asks for it again while it is the current overlay

    bool operator==(const WindowInfo&) const = default;
};

namespace window_table {

using L = LoadCase;
using P = WindowParent;
using G = OpenGuard;
using O = Opener;
using D = DestroyCase;

// A family's row: the fields in the order above, from the id to the ones that differ from the default
// (or by name: {.id = 30, .name = "ToastLabel", ..., .opener = O::Toast}).
using Row = WindowInfo;

// The family's windows, in place of what it declared before (a registration may run again). Families
// declare at start, before the first window opens; a window has one family.
void DeclareWindows(std::string_view family, std::vector<Row> rows);

}  // namespace window_table

// The row of a slot id, or a row with id 0 when no family declared it.
const WindowInfo& Window(int id);
// The row by name (the first one for the shared bag prefab), or null.
const WindowInfo* WindowByName(std::string_view name);
// The open notice's command and short text of a window (13 has a second short text).
std::string_view NoticeCommand(int id);
std::string_view NoticeShortText(int id);
constexpr std::string_view Window13SecondShortText = "wib";
