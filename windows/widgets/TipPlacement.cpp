/*
 * Measures a tip's frames, fits them to their content and finds a shift that puts the whole tip
 * beside what was pressed. A caller gets a height from FittedHeight, applies it with FitFrame and
 * only then places the picture, since each layout moves the picture back. Boxes for the tip, the
 * screen, the close controls and the drawn words must all be taken in the same space before Beside
 * compares them. Beside moves nothing itself; it returns a shift relative to the tip box it was
 * given. Lookups that can fail return an empty optional, and no state is kept between calls.
 */
#include "windows/widgets/TipPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "windows/widgets/TextFrame.h"

namespace tip_place {

namespace {

// Below the lowest thing a frame holds, and the least a frame is (its corners need it).
constexpr float Margin = 22;
constexpr int LeastHeight = 120;
// From the tapped point to the tip's edge: about half a cell, so the cell stays in sight.
constexpr float Gap = 44;
// Added on each side of a close control, so a 40 by 40 touch area keeps 52 by 52 free.
constexpr float CloseClearance = 6;
// From the screen's edge to a tip's, so that its frame reads as a whole.
constexpr float ScreenMargin = 8;

// Takes two opposite world corners in either order; the minimum and maximum sort them, so a
// mirrored axis still gives left below right. Two corners describe the box fully only if it is not
// turned relative to the space.
Box BoxOf(const engine::Transform& space, engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 p = space.InverseTransformPoint(a);
    const engine::Vector3 q = space.InverseTransformPoint(b);
    return {std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y), std::max(p.y, q.y)};
}

// Falls back to the main interface camera and can still return null, which callers check.
engine::Camera* CameraFor(int layer) {
    engine::Camera* camera = UICamera::FindCameraForLayer(layer);
    return camera ? camera : UICamera::MainCamera();
}

// The object itself counts as under the root, not just its descendants.
bool Under(const engine::Transform* t, const engine::GameObject* root) {
    for (; t; t = t->parent().get())
        if (t->gameObject() == root) return true;
    return false;
}

// The box, moved the least that puts it inside the screen (its top kept when it is taller).
Box Inside(Box b, const Box& screen) {
    // The order decides which side wins for an oversized box: left is corrected after right and
    // top after bottom. On a screen from 0 to 100, a box from -30 to 100 first rises to 0..130,
    // then drops back to -30..100, keeping its top in view.
    if (b.right > screen.right) b = b.Moved(screen.right - b.right, 0);
    if (b.left < screen.left) b = b.Moved(screen.left - b.left, 0);
    if (b.bottom < screen.bottom) b = b.Moved(0, screen.bottom - b.bottom);
    if (b.top > screen.top) b = b.Moved(0, screen.top - b.top);
    return b;
}

bool Clear(const Box& b, const std::vector<Box>& keepClear) {
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const Box& c) { return b.Crosses(c); });
}

}  // namespace

// Finds the lowest point among the shown content, in the frame's own space, and measures from the
// top of the centre down to it. Content 115.5 deep gives 115.5 + 22 = 137.5, rounded up to 138. An
// empty frame gives 22, raised to 120, or to `most` when that is smaller. Without a centre there
// is no top to measure from, so `most` is returned.
int FittedHeight(TextFrame& frame, int most, const engine::GameObject* extras) {
    if (!frame.Centre) return most;
    const engine::Transform& space = *frame.transform();
    const float top = frame.Centre->localPosition().y;
    float lowest = top;
    if (frame.Label && frame.Label->gameObject()->activeInHierarchy() && !frame.Label->text().empty()) {
        const engine::Vector3 at = space.InverseTransformPoint(frame.Label->transform()->position());
        // Counts the text as hanging down from the label's position, so the label has to be
        // anchored at its top.
        lowest = std::min(lowest, at.y - frame.Label->printedSize().y);
    }
    if (frame.Picture && frame.Picture->gameObject()->activeInHierarchy())
        lowest = std::min(lowest, space.InverseTransformPoint(frame.Picture->transform()->TransformPoint({0, -0.5f, 0})).y);
    if (extras)
        // Every button shown counts, whether it takes presses yet or not (a tip waiting for its reveal
        // holds them back).
        for (const auto& collider : extras->GetComponentsInChildren<engine::BoxCollider>(false)) {
            if (!collider) continue;
            const engine::Vector3 c = collider->center(), s = collider->size();
            lowest = std::min(lowest, space.InverseTransformPoint(collider->transform()->TransformPoint({c.x, c.y - s.y / 2, c.z})).y);
        }
    const int fitted = static_cast<int>(std::ceil(top - lowest + Margin));
    // Taking the smaller of LeastHeight and `most` keeps the lower bound from passing the upper
    // one, which std::clamp does not allow.
    return std::clamp(fitted, std::min(LeastHeight, most), std::max(most, 0));
}

void FitFrame(TextFrame& frame, int height, float clipShift) {
    frame.Height = height;
    // The null picture keeps the installed one. This call also runs the layout, so positions and
    // the clip range are read only after it.
    frame.FitToLabel(frame.Label ? frame.Label->lineCount() : 0, nullptr);
    if (!frame.ClipPanel || !frame.Centre) return;
    const float top = frame.Centre->localPosition().y;
    const float clipAt = frame.transform()->InverseTransformPoint(frame.ClipPanel->transform()->position()).y;
    auto range = frame.ClipPanel->clipRange();
    // The clip centre is relative to the clip panel, hence the subtraction. With the top at 0,
    // height 200, the panel at -40 and no shift, it becomes -60, which is -100 in the frame: its
    // middle.
    range.y = top - static_cast<float>(height) / 2 - clipAt + clipShift;
    frame.ClipPanel->SetClipRange(range);
}

// Has to run after the last layout of the frame, because TextFrame::Layout sets the picture's
// position again. The depth is kept, and without a centre the picture stays where it is while the
// square still follows it.
void PlacePicture(TextFrame& frame, engine::Transform* square, engine::Vector3 squareOffset) {
    if (!frame.Picture) return;
    engine::Transform* picture = frame.Picture->transform();
    if (frame.Centre) {
        const auto corner = frame.Centre->localPosition();
        picture->SetLocalPosition({corner.x + PictureInset, corner.y - PictureInset, picture->localPosition().z});
    }
    if (!square) return;
    const auto at = picture->localPosition();
    square->SetLocalPosition({at.x + squareOffset.x, at.y + squareOffset.y, at.z + squareOffset.z});
}

std::optional<Box> FrameBox(const TextFrame& frame, const engine::Transform& space) {
    if (!frame.Centre) return std::nullopt;
    // The centre is drawn from its top-left corner, its scale the frame's size.
    return BoxOf(space, frame.Centre->position(), frame.Centre->TransformPoint({1, -1, 0}));
}

std::optional<Box> ScreenIn(const engine::Transform& space, int layer) {
    engine::Camera* camera = CameraFor(layer);
    if (!camera) return std::nullopt;
    const auto r = camera->pixelRect();
    // A camera with an empty view has no usable screen, so the caller gets none instead of a box
    // without area.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return BoxOf(space, camera->ScreenToWorldPoint({r.x, r.y, 0}), camera->ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0}));
}

std::optional<engine::Vector2> TouchIn(const engine::Transform& space, int layer) {
    engine::Camera* camera = CameraFor(layer);
    if (!camera) return std::nullopt;
    const engine::Vector2 touch = UICamera::LastTouchPosition();
    const engine::Vector3 at = space.InverseTransformPoint(camera->ScreenToWorldPoint({touch.x, touch.y, 0}));
    return engine::Vector2{at.x, at.y};
}

// Searches all key bindings rather than one window's, since a tip can cover controls of any window
// under it. Bindings without a box collider, or with a flat one, have no touch area to protect and
// are skipped.
std::vector<Box> CloseBoxes(const engine::Transform& space, const engine::GameObject* except) {
    std::vector<Box> boxes;
    for (const auto& binding : engine::GameObject::FindObjectsOfType<UIKeyBinding>()) {
        if (!binding || binding->keyCode != static_cast<int>(engine::KeyCode::Escape) || !binding->Pressable()) continue;
        if (except && Under(binding->transform(), except)) continue;
        auto collider = binding->GetComponent<engine::BoxCollider>();
        if (!collider) continue;
        const engine::Vector3 c = collider->center(), s = collider->size();
        if (s.x <= 0 || s.y <= 0) continue;
        const engine::Transform& t = *binding->transform();
        Box b = BoxOf(space, t.TransformPoint({c.x - s.x / 2, c.y - s.y / 2, c.z}), t.TransformPoint({c.x + s.x / 2, c.y + s.y / 2, c.z}));
        boxes.push_back({b.left - CloseClearance, b.right + CloseClearance, b.bottom - CloseClearance, b.top + CloseClearance});
    }
    return boxes;
}

bool FitsOn(const Box& tip, const Box& screen) {
    // The margin counts on both sides, so a screen 800 wide takes a tip up to 784.
    return tip.right - tip.left <= screen.right - screen.left - 2 * ScreenMargin && tip.top - tip.bottom <= screen.top - screen.bottom - 2 * ScreenMargin;
}

// Keeps only words a person can see: blank text, transparent labels, hidden panels and labels
// their panel reports as not visible are passed over. Otherwise a tip would avoid places that look
// empty.
std::vector<Box> DrawnWords(const engine::Transform& space, int layer, const engine::GameObject* except) {
    std::vector<Box> words;
    for (const auto& label : engine::GameObject::FindObjectsOfType<UILabel>()) {
        if (!label || !label->isActiveAndEnabled() || label->gameObject()->layer() != layer || label->alpha() <= 0) continue;
        if (label->text().find_first_not_of(" \n\t") == std::string::npos) continue;
        if (except && Under(label->transform(), except)) continue;
        UIPanel* panel = UIPanel::Find(label->transform());
        if (!panel || !panel->enabled() || panel->alpha() <= 0 || !panel->IsVisible(*label)) continue;
        words.push_back(drawn::OfWidget(*label, &space));
    }
    return words;
}

Placement Beside(const Box& tip, engine::Vector2 at, const Box& whole, const std::vector<Box>& keepClear) {
    // The point becomes a box without size. With no words given, the first candidate that is clear
    // and off the point is taken at once and `whole` comes back true.
    return Beside(tip, Box{at.x, at.x, at.y, at.y}, whole, keepClear, Gap);
}

// Tries the candidates in order and ranks them: first one that cuts no words, then one merely off
// the pressed box, then one that covers it but is clear of the close controls. For a pressed box
// 100..180 by 200..280, a gap of 10 and a tip 200 by 120, the first candidate spans 190..390 by
// 180..300.
Placement Beside(const Box& tip, const Box& pressed, const Box& whole, const std::vector<Box>& keepClear, float gap,
                 const std::vector<Box>& words) {
    // Shrinking the screen once lets each later Inside call keep the margin: 0..800 becomes
    // 8..792.
    const Box screen{whole.left + ScreenMargin, whole.right - ScreenMargin, whole.bottom + ScreenMargin, whole.top - ScreenMargin};
    const float w = tip.right - tip.left, h = tip.top - tip.bottom;
    const float midX = (pressed.left + pressed.right) / 2, midY = (pressed.bottom + pressed.top) / 2;
    auto placed = [&](float left, float top) { return Box{left, left + w, top - h, top}; };
    const Box candidates[] = {
        placed(pressed.right + gap, midY + h / 2),      // right of it, level with it
        placed(pressed.left - gap - w, midY + h / 2),   // left of it
        placed(midX - w / 2, pressed.bottom - gap),     // below it
        placed(midX - w / 2, pressed.top + gap + h),    // above it
        // Beside it level with its top or its bottom: where standing level with its middle would cut
        // words in half.
        placed(pressed.right + gap, pressed.top),
        placed(pressed.left - gap - w, pressed.top),
        placed(pressed.right + gap, pressed.bottom + h),
        placed(pressed.left - gap - w, pressed.bottom + h),
    };
    // Words lie wholly under the tip or clear of it.
    const auto cutsNone = [&](const Box& b) {
        return std::none_of(words.begin(), words.end(), [&](const Box& word) {
            // A tip from 190 to 390 may hide a word at 200..260 entirely, but a word at 380..420
            // on the same level would show only its end and counts as cut.
            const bool under = word.left >= b.left && word.right <= b.right && word.bottom >= b.bottom && word.top <= b.top;
            return b.Crosses(word) && !under;
        });
    };
    std::optional<Box> uncut, best, clearOnly;
    for (const Box& wanted : candidates) {
        Box b = Inside(wanted, screen);
        // Clear of a close control by going under it, when there is room.
        for (const Box& close : keepClear)
            if (b.Crosses(close)) b = Inside(b.Moved(0, close.bottom - b.top), screen);
        // Still needed after the moves above: Inside may push the box back up onto the control,
        // and dodging one control may land it on another already passed.
        if (!Clear(b, keepClear)) continue;
        if (!b.Crosses(pressed)) {
            // The first such box is remembered and the search goes on, because a later candidate
            // may cut no words.
            if (!best) best = b;
            if (cutsNone(b)) {
                uncut = b;
                break;
            }
            continue;
        }
        // Covering the pressed box is accepted only as a last resort, yet it ranks above covering
        // a close control.
        if (!clearOnly) clearOnly = b;
    }
    if (uncut) best = uncut;
    // True also when the tip covers the pressed box; it speaks of the close controls alone.
    const bool clear = best || clearOnly;
    // If every candidate hits a close control, the tip goes to the right, moved inside the screen,
    // and `clear` tells the caller, who may try again with a smaller tip.
    const Box chosen = best ? *best : clearOnly ? *clearOnly : Inside(candidates[0], screen);
    return {{chosen.left - tip.left, chosen.top - tip.top}, clear, uncut.has_value()};
}

}  // namespace tip_place
