#pragma once
// What a person sees, checked on the live object tree: the visible widgets of one piece of the screen
// (the heads-up display, or one window) in screen pixels, and the faults a look at the picture shows:
// text wider or taller than its frame or its clip, widgets off the screen, sibling pieces lying over
// each other where their layout does not stack them on purpose (UIOverlay marks those), a window that
// draws neither text nor picture, and labels that show raw markup, a placeholder or an unfilled
// template.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {
class Camera;
}
class UIWidget;

namespace screencheck {

// Screen pixels, origin at the top-left corner (as a picture is read).
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    std::string Text() const;
};

// The inner box lies within the outer one, give or take slack pixels.
inline bool Inside(const Box& inner, const Box& outer, float slack = 0.5f) {
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack && inner.top >= outer.top - slack &&
           inner.bottom <= outer.bottom + slack;
}

struct Finding {
    std::string window;  // the screen piece checked (a window's layout name, "HUD", "Map")
    std::string path;    // the widget's path in its layout (object names from the piece's root)
    std::string what;
    std::vector<Box> boxes;
    // One line: window, path, what, the rectangles.
    std::string Text() const;
    // The same without the rectangles: what a known-findings list names.
    std::string Key() const;
};

struct Options {
    float tolerance = 2;  // pixels a text or a piece may pass an edge by before it counts
    float screenWidth = 800;
    float screenHeight = 480;
};

// Checks the visible widgets under root that the camera draws (skipping the subtrees in skip). A window checked this way must
// draw some text or picture (mustDraw).
std::vector<Finding> CheckPiece(const engine::Camera& camera, const std::string& name, engine::GameObject& root, bool mustDraw,
                                const std::vector<const engine::GameObject*>& skip = {}, const Options& options = {});

// Labels drawn by a camera other than the interface's (name plates and map labels): two of them that
// print over each other, and one that a face of the heads-up display (hud, drawn by hudCamera) hides.
std::vector<Finding> CheckWorldLabels(const engine::Camera& camera, const std::string& name, engine::GameObject& root,
                                      engine::GameObject* hud = nullptr, const engine::Camera* hudCamera = nullptr,
                                      const Options& options = {});

// Where the widget draws on the screen (a label: its printed text), cut to its panel's clip; none when
// it does not draw.
std::optional<Box> DrawnBox(const engine::Camera& camera, UIWidget& widget, const Options& options = {});

// A drawn label's text and where it prints.
struct DrawnText {
    std::string text;
    Box at;
};
// Every label under the root that prints a text on the camera's screen.
std::vector<DrawnText> DrawnLabels(const engine::Camera& camera, engine::GameObject& root);

// A label's text as a person reads it: raw markup, a placeholder, an unfilled template; empty when fine.
std::string TextFault(const std::string& text);

}  // namespace screencheck
