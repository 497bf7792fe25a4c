#pragma once
// Where a goods tip stands and how tall its frames are: each frame as tall as what it holds (its
// words, its picture, its buttons), the whole tip beside the tapped cell, inside the screen and clear
// of every close control a person may want next (the buttons bound to Escape under it).
#include <optional>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "windows/widgets/DrawnBoxes.h"

class TextFrame;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tip_place {

// The boxes a tip is placed by: the shared boxes of what the interface draws.
using Box = drawn::Box;

// The height that holds the frame's words, its shown picture and the touch areas under `extras`
// (buttons drawn on it), with a margin below; never more than `most`.
int FittedHeight(TextFrame& frame, int most, const engine::GameObject* extras = nullptr);
// Lays the frame out at `height`, keeping its top where it is, with its clipped words over the whole
// of it (the clip stands centred in the frame; `clipShift` is the interface camera's share of it).
void FitFrame(TextFrame& frame, int height, float clipShift);
// The frame's picture inside it, its middle `PictureInset` in from the frame's top-left corner (the
// frame's layout puts it on its edge), and the square drawn around it (under a ring node that takes
// `squareOffset` back) on it.
inline constexpr float PictureInset = 70;
void PlacePicture(TextFrame& frame, engine::Transform* square, engine::Vector3 squareOffset);
// The frame's drawn box in `space`, none when the frame has no centre.
std::optional<Box> FrameBox(const TextFrame& frame, const engine::Transform& space);

// The screen, in `space`, seen by the interface camera that draws the layer.
std::optional<Box> ScreenIn(const engine::Transform& space, int layer);
// The last touch of the screen, in `space`.
std::optional<engine::Vector2> TouchIn(const engine::Transform& space, int layer);
// The touch areas of the close controls a person can press now (bound to Escape), outside `except`.
std::vector<Box> CloseBoxes(const engine::Transform& space, const engine::GameObject* except);
// The shift that puts `tip` beside the point `at` (to its right, else its left, else above or
// below), inside `screen` off its edge by a margin and over none of `keepClear`; the first that
// fits best when none fits (then `clear` is false).
struct Placement {
    engine::Vector2 shift;
    bool clear = false;
    bool whole = false;  // it cuts none of the words (Beside with words)
};
Placement Beside(const Box& tip, engine::Vector2 at, const Box& screen, const std::vector<Box>& keepClear);
// The same beside the box `pressed` (a cell), `gap` off its edge, over none of it where it fits, and
// where it can, over none of `words` in part (each wholly under it or clear of it).
Placement Beside(const Box& tip, const Box& pressed, const Box& screen, const std::vector<Box>& keepClear, float gap,
                 const std::vector<Box>& words = {});
// Whether the tip fits on the screen off its edges by the margin a placement keeps.
bool FitsOn(const Box& tip, const Box& screen);
// The boxes of the words the interface draws now on the layer, in `space`, outside `except`.
std::vector<Box> DrawnWords(const engine::Transform& space, int layer, const engine::GameObject* except);
// The scales a tip too large to stand clear of the close controls tries in turn (its words stay
// readable at the least of them).
inline constexpr float SmallerScales[] = {1.0f, 0.92f, 0.85f, 0.78f};
// And those of a tip kept clear of a window's own words as well, in the room they leave: down to where
// its words stand as large as the window's.
inline constexpr float RoomScales[] = {1.0f, 0.92f, 0.85f, 0.78f, 0.7f, 0.62f, 0.56f, 0.5f};

}  // namespace tip_place
