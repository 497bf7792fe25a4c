#pragma once
// Plays the client as a person does: pointer presses and releases at screen positions, keys and typed
// text, all as window events through the same path a real window's events take (SDL events into the
// engine's input), and reads back only what the screen shows: the texts of visible labels and where
// they are, and where a visible widget of the layout tree sits. Positions are window pixels with the
// origin at the top left, as a window system counts them.
//
// Nothing here hands out an object of the scene, and this header names none: a test that drives
// through this class can press and read, never set a field or call a handler.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace e2e {

struct ScreenPoint {
    float x = 0, y = 0;
};

// A text as the screen shows it: its words (colour markup read, not shown), and its box.
struct ScreenText {
    std::string text;
    ScreenPoint centre;
    float width = 0, height = 0;
    std::string path;  // the label's object path, to name it in a finding
};

// A place a person can press (a button, a field, a cell): the object path the layout tree names it by,
// and the middle a person aims at.
struct TouchArea {
    std::string path;
    ScreenPoint centre;
};

// A rectangle of the screen, window pixels.
struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(ScreenPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

class PersonDriver {
public:
    // Takes the engine's input; `frame` runs one frame (with whatever real-time wait the caller needs).
    PersonDriver(engine::Engine& engine, std::function<void()> frame, int width = 800, int height = 480);
    ~PersonDriver();
    PersonDriver(const PersonDriver&) = delete;
    PersonDriver& operator=(const PersonDriver&) = delete;

    // ---- input
    void MoveTo(ScreenPoint at);
    // The button goes down where the pointer lands: the press carries its own position, as a first
    // touch or a click after the pointer jumped does.
    void PressAt(ScreenPoint at);
    void ReleaseAt(ScreenPoint at);
    // Press and release at one point, a frame apart, then two frames.
    void Click(ScreenPoint at);
    // Clicks the middle of the visible text (false when the screen does not show it).
    bool ClickText(std::string_view text);
    // Clicks the middle of the visible widget at the end of the path (see WidgetCentre).
    bool ClickWidget(std::string_view path);
    // Each character as a key down, its text and a key up, a frame each.
    void Type(std::string_view text);
    // A key pressed and let go (an SDL key code: SDLK_RETURN, SDLK_BACKSPACE, ...).
    void PressKey(int sdlKey);
    void Frames(int count);

    // ---- the screen
    // Every label drawn now, with its words and box, top of the screen first.
    std::vector<ScreenText> VisibleTexts() const;
    // The visible text equal to `text`, else the first that holds it.
    std::optional<ScreenText> FindText(std::string_view text) const;
    // A figure's name plate over the map (not the same name in a line or window of the interface).
    std::optional<ScreenText> FindPlate(std::string_view name) const;
    bool Shows(std::string_view text) const { return FindText(text).has_value(); }
    // The middle of the touch area of the visible widget whose object path ends with `path`
    // ("Options/Enter", "Board/Close"): the layout tree names what a person sees as one button.
    std::optional<ScreenPoint> WidgetCentre(std::string_view path) const;
    // Whether the visible text lies under a part drawn after it by another panel (another window or
    // board over it, by the interface's draw order): a person cannot read it there.
    bool Covered(std::string_view text) const { return !CoveredBy(text).empty(); }
    // The object path of the widget in front of that text, empty when none is.
    std::string CoveredBy(std::string_view text) const;
    // The same for that very label (by its path), counting also a picture of its own window drawn over
    // it (a dialog over the window's list).
    std::string CoveredBy(const ScreenText& text) const;
    // The same at one point of that label (where it crosses another text) rather than its middle.
    std::string CoveredAt(const ScreenText& text, ScreenPoint at) const;
    // Whether a press at the point lands on the interface rather than on the map behind it.
    bool OverInterface(ScreenPoint at) const;
    // Every visible touch area, in the order WidgetDump lists them.
    std::vector<TouchArea> TouchAreas() const;
    // The object path of what is drawn on top at the point (a picture or a text of the interface), empty
    // where the interface draws nothing there.
    std::string DrawnAt(ScreenPoint at) const;
    // The box of everything visible the interface draws under the object path (a window, a panel),
    // none when it draws nothing.
    std::optional<ScreenBox> DrawnBox(std::string_view path) const;
    // The same for the object named by the end of a path ("Bar/BagsButton", "BagWindow(Clone)"), found
    // by the texts and touch areas it shows; none when it shows none.
    std::optional<ScreenBox> DrawnUnder(std::string_view tail) const;
    // The object path of what is drawn in front of a touch area's middle by another panel, empty when
    // nothing is: a person cannot see the control there.
    std::string AreaCoveredBy(const TouchArea& area) const;
    // What the screen check finds wrong with the interface drawn now: text past its frame or the screen,
    // readable pieces over each other, raw markup (one "<piece> | <path> | <what>" each).
    std::vector<std::string> ScreenFaults() const;

    // All visible texts and touch areas, one a line (for failure messages); a text another panel covers
    // says what covers it.
    std::string ScreenDump() const;
    std::string WidgetDump() const;

    struct Events;  // the queue of window events (opaque here)

private:
    std::function<void()> frame_;
    std::unique_ptr<Events> events_;
};

}  // namespace e2e
