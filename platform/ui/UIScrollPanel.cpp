/*
 * Scrolls content under a clip that stays put on screen, by shifting the panel's transform one way
 * and its clip centre the other. Press opens a drag, Drag moves the content and feeds momentum_, a
 * release may start the spring, and LateUpdate spends the momentum left over. These steps and the
 * scroll bars meet in MoveRelative, while the eased return is handed to UISpringPanel. Limits come
 * from Bounds, measured afresh from the panel's enabled widgets, so they follow content that
 * changes. Bars and position drive each other, and updatingBars_ stops one from echoing into the
 * other.
 */
#include "platform/ui/UIScrollPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UIWidget.h"

using engine::Vector2;
using engine::Vector3;

void UIScrollPanel::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnPress", &UIScrollPanel::OnPress);
    table.Add("OnDrag", &UIScrollPanel::OnDrag);
    table.Add("OnScroll", &UIScrollPanel::OnScroll);
}

UIPanel* UIScrollPanel::panel() { return GetComponent<UIPanel>().get(); }

void UIScrollPanel::Start() {
    WireScrollBars();
    UpdateScrollbars();
}

void UIScrollPanel::WireScrollBars() {
    // Handlers go on once. A bar assigned straight to a field after that gets none until wired_ is
    // cleared, as SetVerticalScrollBar does.
    if (wired_) return;
    wired_ = true;
    engine::Ref<UIScrollPanel> self(this);
    for (UIScrollBar* bar : {horizontalScrollBar.get(), verticalScrollBar.get()})
        if (bar)
            bar->onChange = [self](UIScrollBar& b) {
                if (self) self->OnScrollBarChange(b);
            };
}

void UIScrollPanel::SetVerticalScrollBar(engine::Ref<UIScrollBar> bar) {
    if (verticalScrollBar.get() == bar.get()) return;
    if (UIScrollBar* old = verticalScrollBar.get()) {
        // Slot 1 is the vertical bar, as in ShowBarsWhereTheyScroll. The alphas must be given back
        // before the slot is reset below, which forgets them.
        HiddenBar& hidden = hiddenBars_[1];
        UIWidget* widgets[] = {old->background.get(), old->foreground.get()};
        if (hidden.hidden)
            for (int i = 0; i < 2; ++i)
                if (widgets[i]) widgets[i]->SetAlpha(hidden.alpha[i]);
        // This clears whatever handler the bar carries, so when two panels share a bar the old one
        // must let go before the next one takes it.
        old->onChange = nullptr;
    }
    hiddenBars_[1] = {};
    verticalScrollBar = std::move(bar);
    wired_ = false;
    WireScrollBars();
    UpdateScrollbars();
}

// Carries each enabled widget's corners into this transform's local space and boxes them. Content
// that moves with the panel keeps the same bounds, so scrolling shows up in the clip range and not
// here. On false, min and max are left as they were.
bool UIScrollPanel::Bounds(Vector2& min, Vector2& max) {
    UIPanel* p = panel();
    if (!p) return false;
    const engine::Matrix4x4 toPanel = transform()->worldToLocalMatrix();
    bool any = false;
    for (UIWidget* w : p->Widgets()) {
        if (!w->isActiveAndEnabled()) continue;
        Vector2 mn, mx;
        w->LocalCorners(mn, mx);
        const engine::Matrix4x4 m = toPanel * w->transform()->localToWorldMatrix();
        // All four corners are needed: under a rotated widget any of them can be the outermost.
        for (const Vector3 c : {Vector3{mn.x, mn.y, 0}, Vector3{mx.x, mn.y, 0}, Vector3{mx.x, mx.y, 0},
                                Vector3{mn.x, mx.y, 0}}) {
            const Vector3 q = m.MultiplyPoint3x4(c);
            if (!any) {
                min = max = {q.x, q.y};
                any = true;
            } else {
                min = {std::min(min.x, q.x), std::min(min.y, q.y)};
                max = {std::max(max.x, q.x), std::max(max.y, q.y)};
            }
        }
    }
    return any;
}

// A zero result means either that the content is within its limits or that there is nothing to
// measure: no panel, no content or a clip without size.
Vector2 UIScrollPanel::ConstrainOffset() {
    UIPanel* p = panel();
    Vector2 mn, mx;
    if (!p || !Bounds(mn, mx)) return {};
    const auto clip = p->clipRange();
    if (clip.z <= 0 || clip.w <= 0) return {};
    const float loX = clip.x - clip.z / 2, hiX = clip.x + clip.z / 2;
    const float loY = clip.y - clip.w / 2, hiY = clip.y + clip.w / 2;
    // Content that fits must stay inside the view; larger content must cover it.
    auto axis = [](float lo, float hi, float cmin, float cmax) {
        // Larger content gets its limits widened by the excess. With a view of -50..50 and content
        // 160 wide, excess is 60 and the limits are -110..110: content at -30..130 gets -20 and
        // lands at -50..110, its left edge on the view's. Content that fits keeps the view as its
        // limits. The range is at least as wide as the content, so only one of the two tests below
        // can apply.
        const float excess = (cmax - cmin) - (hi - lo);
        if (excess > 0) {
            lo -= excess;
            hi += excess;
        }
        float offset = 0;
        if (cmin < lo) offset += lo - cmin;
        if (cmax > hi) offset -= cmax - hi;
        return offset;
    };
    // Moving the panel by the offset moves the content by as much against the clip. An axis that drags do
    // not move stays where the layout put it, so it is never past an edge.
    const bool movesX = MovesAlong(scale.x, mx.x - mn.x, clip.z), movesY = MovesAlong(scale.y, mx.y - mn.y, clip.w);
    return {movesX ? axis(loX, hiX, mn.x, mx.x) : 0, movesY ? axis(loY, hiY, mn.y, mx.y) : 0};
}

// Shared by shouldMove, Drag and ConstrainOffset, so that an axis refused to the pointer is not
// pulled about by the restriction either. Content exactly as large as the view counts as fitting.
bool UIScrollPanel::MovesAlong(float axisScale, float content, float view) const {
    return axisScale != 0 && (!disableDragIfFits || content > view);
}

bool UIScrollPanel::shouldMove() {
    if (!disableDragIfFits) return true;
    UIPanel* p = panel();
    Vector2 mn, mx;
    if (!p || !Bounds(mn, mx)) return false;
    const auto clip = p->clipRange();
    return MovesAlong(scale.x, mx.x - mn.x, clip.z) || MovesAlong(scale.y, mx.y - mn.y, clip.w);
}

bool UIScrollPanel::Overflow(Vector2& over) {
    UIPanel* p = panel();
    Vector2 mn, mx;
    if (!p || !Bounds(mn, mx)) return false;
    const auto clip = p->clipRange();
    over = {(mx.x - mn.x) - clip.z, (mx.y - mn.y) - clip.w};
    return true;
}

bool UIScrollPanel::ScrollsAlong(bool horizontal) {
    Vector2 over;
    // Half a unit of slack: content laid out to fill the view exactly is no larger than it.
    return Overflow(over) && (horizontal ? over.x : over.y) > 0.5f;
}

void UIScrollPanel::ShowBarsWhereTheyScroll() {
    Vector2 over;
    // over holds a measurement only when this is true, so any is tested before it is read.
    const bool any = Overflow(over);
    for (int axis = 0; axis < 2; ++axis) {
        UIScrollBar* bar = axis == 0 ? horizontalScrollBar.get() : verticalScrollBar.get();
        if (!bar) continue;
        const bool scrolls = any && (axis == 0 ? over.x : over.y) > 0.5f;
        // Hidden by its pictures, not its object: what the bar's object carries (a preset fixing its
        // thumb) starts and runs as it would shown.
        HiddenBar& hidden = hiddenBars_[axis];
        UIWidget* widgets[] = {bar->background.get(), bar->foreground.get()};
        // Acts only when the state changes. Saving the alpha on each call would replace the stored
        // value with the 0 written here, and the bar could not be shown again.
        if (!scrolls && !hidden.hidden) {
            hidden.hidden = true;
            for (int i = 0; i < 2; ++i)
                if (widgets[i]) hidden.alpha[i] = widgets[i]->alpha(), widgets[i]->SetAlpha(0);
        } else if (scrolls && hidden.hidden) {
            hidden.hidden = false;
            for (int i = 0; i < 2; ++i)
                if (widgets[i]) widgets[i]->SetAlpha(hidden.alpha[i]);
        }
    }
}

bool UIScrollPanel::BarScrolls(const UIScrollBar& bar, engine::GameObject& root) {
    // Several panels may name the same bar, so one that fits its view does not settle the answer;
    // the search goes on until one scrolls.
    for (const auto& panel : root.GetComponentsInChildren<UIScrollPanel>(true)) {
        if (panel->horizontalScrollBar.get() == &bar && panel->ScrollsAlong(true)) return true;
        if (panel->verticalScrollBar.get() == &bar && panel->ScrollsAlong(false)) return true;
    }
    return false;
}

// The transform takes the scaled offset and the clip the plain one. At scale 2 an offset of 10
// moves the position by 20 and the clip centre by -10, which is 20 in the parent's units, so the
// window stays where it was.
void UIScrollPanel::MoveRelative(Vector3 offset) {
    engine::Transform* t = transform();
    // The offset is in the panel's own units, as its clip is: a scaled panel moves by the scaled offset.
    const Vector3 s = t->localScale();
    t->SetLocalPosition(t->localPosition() + Vector3{offset.x * s.x, offset.y * s.y, offset.z * s.z});
    if (UIPanel* p = panel()) {
        auto clip = p->clipRange();
        clip.x -= offset.x;
        clip.y -= offset.y;
        p->SetClipRange(clip);
    }
    UpdateScrollbars();
    // Called last, when position and clip already agree.
    if (onMoved) onMoved();
}

// A running spring writes the position on each update and would fight a press, the wheel or a bar,
// so those stop it first. The component stays on the object for Begin to enable again.
void UIScrollPanel::DisableSpring() {
    if (auto spring = GetComponent<UISpringPanel>()) spring->SetEnabled(false);
}

// Returns true when a correction was needed, even if the spring has only been started and the
// content is still outside.
bool UIScrollPanel::RestrictWithinBounds(bool instant) {
    const Vector2 offset = ConstrainOffset();
    const Vector3 move{offset.x, offset.y, 0};
    if (move.sqrMagnitude() < 1e-6f) return false;
    // The spring wants a target in the parent's units, so the move is scaled as MoveRelative does
    // it. On that path the spring shifts the clip itself.
    if (instant || dragEffect != DragEffect::MomentumAndSpring)
        MoveRelative(move);
    else
        UISpringPanel::Begin(gameObject(), transform()->localPosition() + Vector3{move.x * transform()->localScale().x, move.y * transform()->localScale().y, 0}, 13);
    return true;
}

void UIScrollPanel::Press(bool down) {
    if (!isActiveAndEnabled()) return;
    if (down) {
        // A refused press leaves pressed_ false, so the drags and the release that follow it are
        // ignored too.
        if (!shouldMove()) return;
        pressed_ = true;
        // Pressing catches content in flight: both its momentum and a spring under way end here.
        momentum_ = {};
        DisableSpring();
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) RestrictWithinBounds(false);
    if (onDragFinished) {
        // The callback runs after pressed_ is cleared and any spring has begun. What it throws is
        // logged and goes no further.
        try {
            onDragFinished();
        } catch (...) {
            engine::Debug::LogException("drag finished", std::current_exception());
        }
    }
}

void UIScrollPanel::Drag(Vector2 screenDelta) {
    if (!isActiveAndEnabled() || !pressed_) return;
    engine::Camera* cam = UICamera::CurrentCamera();
    Vector3 world{screenDelta.x, screenDelta.y, 0};
    if (cam && cam->pixelHeight() > 0) {
        // Subtracting two converted points cancels the camera's own position and leaves the
        // distance the pointer covered. Without a usable camera the screen delta is taken as world
        // units.
        const Vector3 a = cam->ScreenToWorldPoint({0, 0, 0});
        const Vector3 b = cam->ScreenToWorldPoint({screenDelta.x, screenDelta.y, 0});
        world = b - a;
    }
    // In the panel's own units: the content follows the pointer on a scaled panel too.
    Vector3 local = transform()->InverseTransformVector(world);
    // scale is a factor as well as a switch: 0 holds an axis still and 0.5 moves it at half the
    // pointer's speed.
    local = {local.x * scale.x, local.y * scale.y, 0};
    // Along an axis whose content fits the view (when such content does not drag) the pointer moves nothing.
    if (disableDragIfFits) {
        Vector2 mn, mx;
        UIPanel* p = panel();
        if (p && Bounds(mn, mx)) {
            const auto clip = p->clipRange();
            if (!MovesAlong(scale.x, mx.x - mn.x, clip.z)) local.x = 0;
            if (!MovesAlong(scale.y, mx.y - mn.y, clip.w)) local.y = 0;
        }
    }
    // Past the edge the content follows further out at half speed; back in, it keeps up with the pointer.
    if (restrictWithinPanel) {
        const Vector2 back = ConstrainOffset();
        // Opposite signs mean the drag leads further out. With a correction of -20, a drag of 8
        // becomes 4, while a drag of -8 stays whole.
        if (back.x * local.x < 0) local.x *= 0.5f;
        if (back.y * local.y < 0) local.y *= 0.5f;
    }
    MoveRelative(local);
    // Each drag keeps about a third of the old momentum, so slowing down before the release
    // weakens the throw. At the default amount of 35, a step of 10 from rest aims at 3.5 and gives
    // 2.345.
    momentum_ = Vector3::Lerp(momentum_, local * (0.01f * momentumAmount), 0.67f);
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void UIScrollPanel::Scroll(float delta) {
    if (!isActiveAndEnabled() || scrollWheelFactor == 0) return;
    DisableSpring();
    // Only adds momentum; LateUpdate does the moving, and with DragEffect::None it returns before
    // doing so.
    momentum_ = momentum_ + Vector3{0, -delta * scrollWheelFactor * scale.y, 0};
}

void UIScrollPanel::LateUpdate() {
    // The content grows and shrinks without moving (rows added, text set): the bars follow it each frame.
    if (horizontalScrollBar || verticalScrollBar) ShowBarsWhereTheyScroll();
    if (pressed_ || dragEffect == DragEffect::None) return;
    // Fading by a share does not reach zero by itself, so anything shorter than 0.01 is dropped.
    if (momentum_.sqrMagnitude() < 1e-4f) {
        momentum_ = {};
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Momentum is in units per frame at 60 frames a second; it fades by the same share each second.
    MoveRelative(momentum_ * (dt * 60.0f) * 0.1f);
    // At 60 frames a second the factor is exp(-0.15), about 0.86 a frame.
    momentum_ = momentum_ * std::exp(-9.0f * dt);
    if (restrictWithinPanel && ConstrainOffset().sqrMagnitude() > 1e-6f) {
        // Momentum has to go before the content is brought back, or it would push against the
        // spring on the next frames.
        momentum_ = {};
        RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
    }
}

void UIScrollPanel::SetDragAmount(float x, float y, bool updateBars) {
    UIPanel* p = panel();
    Vector2 mn, mx;
    if (!p || !Bounds(mn, mx)) return;
    DisableSpring();
    auto clip = p->clipRange();
    const float hx = clip.z / 2, hy = clip.w / 2;
    // These are the clip centre's end positions, with y running downwards from the top. For
    // content 0..300 and a view of 100, x runs from 50 to 250, so 0.5 gives 150. Content that fits
    // is pinned to its left or top edge.
    const float left = mn.x + hx, right = mx.x - hx;
    const float top = mx.y - hy, bottom = mn.y + hy;
    float cx = clip.x, cy = clip.y;
    if (scale.x != 0) cx = right > left ? left + (right - left) * x : left;
    if (scale.y != 0) cy = top > bottom ? top + (bottom - top) * y : top;
    // Old centre minus new, because MoveRelative subtracts the offset from the clip.
    const Vector3 move{clip.x - cx, clip.y - cy, 0};
    // The earlier flag is put back instead of false, so a call made during a bar update does not
    // end that update's guard.
    const bool was = updatingBars_;
    updatingBars_ = !updateBars;
    MoveRelative(move);
    updatingBars_ = was;
    momentum_ = {};
}

void UIScrollPanel::ResetPosition() {
    SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, true);
}

void UIScrollPanel::UpdateScrollbars() {
    if (updatingBars_) return;
    if (!horizontalScrollBar && !verticalScrollBar) return;
    UIPanel* p = panel();
    Vector2 mn, mx;
    // Comes before the bounds test so that the bars of an empty panel are hidden as well.
    ShowBarsWhereTheyScroll();
    if (!p || !Bounds(mn, mx)) return;
    WireScrollBars();
    const auto clip = p->clipRange();
    // Setting a bar's size or value can raise its change notification. The flag makes
    // OnScrollBarChange ignore it; otherwise a bar with only its size set would move the content.
    updatingBars_ = true;
    // beyond is the length scrolled out past the left or top edge. Content 400, view 100 and
    // beyond 150 give size 0.25 and value 0.5. The first test also keeps the last division from
    // having a zero divisor. Content pulled past its start makes beyond negative.
    auto apply = [](UIScrollBar* bar, float content, float view, float beyond) {
        if (!bar) return;
        if (content <= view || content <= 0) {
            bar->SetBarSize(1);
            bar->SetValue(0);
            return;
        }
        bar->SetBarSize(view / content);
        bar->SetValue(beyond / (content - view));
    };
    apply(horizontalScrollBar.get(), mx.x - mn.x, clip.z, (clip.x - clip.z / 2) - mn.x);
    apply(verticalScrollBar.get(), mx.y - mn.y, clip.w, mx.y - (clip.y + clip.w / 2));
    updatingBars_ = false;
}

void UIScrollPanel::OnScrollBarChange(UIScrollBar& bar) {
    if (updatingBars_) return;
    const float x = horizontalScrollBar.get() == &bar ? bar.value() : 0;
    const float y = verticalScrollBar.get() == &bar ? bar.value() : 0;
    UIPanel* p = panel();
    Vector2 mn, mx;
    if (!p || !Bounds(mn, mx)) return;
    // Keep the other axis where it is.
    const auto clip = p->clipRange();
    // The other axis is worked out from the clip, since it may have no bar to ask. Passing 0 for
    // it would throw the view back to the left or top.
    float keepX = x, keepY = y;
    if (horizontalScrollBar.get() != &bar) {
        const float travel = (mx.x - mn.x) - clip.z;
        keepX = travel > 0 ? ((clip.x - clip.z / 2) - mn.x) / travel : 0;
    }
    if (verticalScrollBar.get() != &bar) {
        const float travel = (mx.y - mn.y) - clip.w;
        keepY = travel > 0 ? (mx.y - (clip.y + clip.w / 2)) / travel : 0;
    }
    // False leaves the bar in the user's hand as it is instead of writing the position back to it.
    SetDragAmount(keepX, keepY, false);
}

void UIScrollPanelDragRelay::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnPress", &UIScrollPanelDragRelay::OnPress);
    table.Add("OnDrag", &UIScrollPanelDragRelay::OnDrag);
    table.Add("OnScroll", &UIScrollPanelDragRelay::OnScroll);
}

void UIScrollPanelDragRelay::Start() {
    // A panel assigned beforehand is kept. With none found, the messages are dropped.
    if (!draggablePanel) draggablePanel = GetComponentInParent<UIScrollPanel>();
}

void UIScrollPanelDragRelay::OnPress(bool down) {
    // The relay checks only its own state; Press, Drag and Scroll check the panel's.
    if (isActiveAndEnabled() && draggablePanel) draggablePanel->Press(down);
}

void UIScrollPanelDragRelay::OnDrag(engine::Vector2 delta) {
    if (isActiveAndEnabled() && draggablePanel) draggablePanel->Drag(delta);
}

void UIScrollPanelDragRelay::OnScroll(float delta) {
    if (isActiveAndEnabled() && draggablePanel) draggablePanel->Scroll(delta);
}
