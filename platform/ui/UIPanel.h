#pragma once
// Draws the widgets below it (those whose nearest panel it is), with its alpha and,
// when clipping is on, cut to its clip range (centre x, y, width, height in the panel's own space).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector4.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIGeometry.h"

namespace engine {
class Camera;
class GameObject;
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

    // Draws every widget of the panel into a camera's list, in the order DrawnOver gives.
    void Collect(engine::RenderList& list);
    // Collects that handed the camera what the one before did, nothing it follows from having changed.
    std::uint64_t handedAgain() const { return handedAgain_; }

    // Where a widget comes in a camera's draw. `key` is what the camera sorts by (it draws larger keys
    // first, its 2D sprites by their z, and of equal keys what it was handed first); it is handed the
    // panels in the order they were made, and each panel's widgets in its own order: the nearer z in the
    // panel's space, then the higher widget depth, then hierarchy order.
    struct DrawPlace {
        const UIPanel* panel = nullptr;  // none: drawn by no panel
        float key = 0;
        double inPanel = 0;  // z * 1000 - widget depth: larger first
        int depth = 0;
        std::size_t order = 0;  // place in the panel's hierarchy
    };
    // True when `a` is drawn over `b`: the one order of the picture and of presses.
    static bool DrawnOver(const DrawPlace& a, const DrawPlace& b);
    // The place of an object's widget (of the object itself when it has none: depth 0, under the
    // panel's widgets of the same z and depth) in the draw of `camera`.
    static DrawPlace PlaceOf(engine::GameObject& object, const engine::Camera* camera);
    // An interface camera (one with a UICamera) draws each of its panels whole: panel depth alone is
    // the key, so panels of equal depth draw one after the other, the one made later on top. Any other
    // camera (the map's) keys each widget by its panel's depth, z and widget depth, which places the
    // widgets of world-space panels (name plates) among its 2D sprites by z.
    static bool DrawsWhole(const engine::Camera* camera);

    static void DescribeMessages(engine::MessageTable&) {}

protected:
    void Awake() override;

private:
    // Widgets next to each other in draw order that draw alike (texture, material, draw order) go to
    // the camera as one block of what it shows of them; it is joined again only when that changed.
    // A device may keep the block it was handed past the frame, so a block has two joinings: a change
    // is written into one nobody holds.
    struct Part {
        // What the camera showed of a widget; held, so that none is mistaken for another.
        std::shared_ptr<const std::vector<render::Vertex>> vertices;
        std::size_t count = 0;  // its length, kept here so that a long block is checked without visiting each
    };
    struct Joined {
        std::vector<Part> parts;
        std::shared_ptr<std::vector<render::Vertex>> vertices;  // the parts joined
    };
    struct Block {
        Joined joined[2];
        int current = 0;
    };
    std::vector<Block> blocks_;
    // A widget's run on its way to the camera, with its place in the draw.
    struct Pending {
        render::SpriteRun run;
        std::size_t count;  // run.vertices->size()
        DrawPlace place;
    };
    // Kept from frame to frame with its storage (a long list freshly allocated costs page faults).
    std::vector<Pending> pending_;
    // The owned widgets in hierarchy order, found again when the hierarchy changed.
    const std::vector<UIWidget*>& Owned();
    DrawPlace Place(const UIWidget* widget, float z, std::size_t order, bool whole) const;
    // Where the panel comes in the cameras' gathering (the order panels are handed over); -1 when none.
    long GatherRank() const;
    // The widgets the panel owns in hierarchy order, as of the engine's structure version `ownedAt_`.
    std::vector<UIWidget*> owned_;
    std::uint64_t ownedAt_ = 0;
    // What the widgets' quads are made with besides the widgets: the panel's placement, alpha and clip,
    // as of state_, a number no other panel's state ever has (so that a widget moved to another panel
    // is made again).
    struct State {
        engine::Matrix4x4 toWorld;
        float alpha = 0;
        Clipping clipping = Clipping::None;
        engine::Vector4 clipRange;
    };
    State drawnWith_;
    std::uint64_t state_ = 0;
    std::uint64_t CurrentState(const engine::Matrix4x4& toWorld);
    // What the last Collect handed the camera, and what it followed from. While the hierarchy, every
    // transform from the root down through the panel's, the panel's state and the camera's view stay
    // as they were, and each widget's fill stamp, picture, material and depth, the panel hands the
    // same again without placing, culling, sorting or joining its widgets anew.
    struct Handed {
        bool valid = false;
        std::uint64_t structure = 0;
        std::uint64_t moved = 0;   // the panel's transform's movedAt
        std::uint64_t placed = 0;  // the sum of placedAt above it
        std::uint64_t state = 0;
        int depth = 0;
        const engine::Camera* camera = nullptr;
        render::Mat4 viewProj;
        int culled = 0;
        std::vector<render::SpriteRun> runs;
    };
    Handed handed_;
    std::uint64_t handedAgain_ = 0;
    // Where in Owned() the widget stands that was made anew last, or stopped the last hand-again.
    std::size_t suspect_ = 0;
    // Hands the camera what it was handed last, when nothing it followed from changed.
    bool HandAgain(engine::RenderList& list, std::uint64_t state, bool unmoved);

    float alpha_ = 1.0f;
    int depth_ = 0;
    Clipping clipping_ = Clipping::None;
    engine::Vector4 clipRange_;
    engine::Vector2 clipSoftness_{40, 40};
};

// A widget's quads as its panel last drew them, in world space, with what they were made from. What
// each frame reads comes first, together.
struct UIPanelDrawCache {
    std::uint64_t stamp = 0;  // the widget's fill stamp; 0 never matches
    std::uint64_t panelState = 0;  // the panel's placement, alpha and clip they were made with; 0 never matches
    bool empty = true;  // nothing left after clipping
    float z = 0;        // the first quad's z in the panel's space (draw order)
    std::size_t vertexCount = 0;  // of `vertices`, read without visiting them
    // What the widget's run was drawn with last.
    const render::Texture* texture = nullptr;
    const render::MaterialState* material = nullptr;
    int depth = 0;
    std::shared_ptr<const std::vector<render::Vertex>> vertices;  // four per quad
    render::Vec3 min, max;                                        // their bounds
    engine::Matrix4x4 widgetToWorld;
    render::RunCullMemo culling;  // what the last view kept of them
};

// The panel's hook into the camera's draw list.
class UIPanelRenderer : public engine::Renderer {
public:
    void Collect(engine::RenderList& list) override;

private:
    // Its object's panel, looked up again only when some object's components changed.
    engine::Ref<UIPanel> panel_;
    std::uint64_t panelAt_ = 0;
};
