#pragma once
// Draws the widgets below it (those whose nearest panel it is), with its alpha and,
// when clipping is on, cut to its clip range (centre x, y, width, height in the panel's own space).
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector4.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIGeometry.h"

namespace engine {
class Transform;
}
class UIWidget;

class UIPanel : public engine::MonoBehaviour {
public:
    enum class Clipping { None, HardClip, AlphaClip, SoftClip };

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

    Clipping clipping() const { return clipping_; }
    void SetClipping(Clipping clipping) { clipping_ = clipping; }
    // (centre x, centre y, width, height).
    engine::Vector4 clipRange() const { return clipRange_; }
    void SetClipRange(engine::Vector4 range) { clipRange_ = range; }
    engine::Vector2 clipSoftness() const { return clipSoftness_; }
    void SetClipSoftness(engine::Vector2 softness) { clipSoftness_ = softness; }
    bool clips() const { return clipping_ != Clipping::None && clipRange_.z > 0 && clipRange_.w > 0; }

    // The nearest panel at or above the transform; with create set, one is added to the root when none.
    static UIPanel* Find(engine::Transform* t, bool create = false);

    // The widgets this panel draws, in draw order (depth, then hierarchy order).
    std::vector<UIWidget*> Widgets();
    // True when some part of the widget lies inside the clip range (always when not clipping).
    bool IsVisible(UIWidget& widget);
    // A widget's quads moved into the panel's space and clipped; what the panel draws.
    UIGeometry BuildGeometry(UIWidget& widget);

    // Draws every widget of the panel into a camera's list: panels by depth, then within a panel the
    // nearer z (in the panel's space) on top, then the higher widget depth.
    void Collect(engine::RenderList& list);

    static void DescribeMessages(engine::MessageTable&) {}

protected:
    void Awake() override;

private:
    float alpha_ = 1.0f;
    int depth_ = 0;
    Clipping clipping_ = Clipping::None;
    engine::Vector4 clipRange_;
    engine::Vector2 clipSoftness_{40, 40};
};

// The panel's hook into the camera's draw list.
class UIPanelRenderer : public engine::Renderer {
public:
    void Collect(engine::RenderList& list) override;
};
