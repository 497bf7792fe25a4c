#pragma once
// The base of everything the interface kit draws. A widget's size is its transform's local scale: its
// geometry is laid out in unit space (relativeSize() across) and the transform scales it to pixels.
#include <cstdint>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/UIGeometry.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine
class UIPanel;
struct UIPanelDrawCache;

class UIWidget : public engine::MonoBehaviour {
public:
    enum class Pivot { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    engine::Color color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    Pivot pivot() const { return pivot_; }
    // Keeps the widget where it is on screen: the transform moves by the pivot's shift.
    void SetPivot(Pivot pivot);
    void SetPivot(int pivot) { SetPivot(PivotOf(pivot)); }
    // Leaves the transform where it is, so that its position becomes the pivot point's (as a layout
    // places widgets); the widget's box moves around it instead.
    void PlacePivot(Pivot pivot) { pivot_ = pivot; }
    void PlacePivot(int pivot) { PlacePivot(PivotOf(pivot)); }
    // 0..8 as the enum counts them; anything else is the centre.
    static Pivot PivotOf(int pivot) { return static_cast<Pivot>(pivot < 0 || pivot > 8 ? 4 : pivot); }
    // 0..1 across and down from the top-left corner.
    engine::Vector2 pivotOffset() const;

    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

    // The widget's extent in unit space (the transform's scale turns it into pixels).
    virtual engine::Vector2 relativeSize() const { return {1, 1}; }
    // The lower-left and upper-right corners of the widget in its own unit space.
    void LocalCorners(engine::Vector2& min, engine::Vector2& max) const;

    virtual void MakePixelPerfect();
    virtual std::shared_ptr<engine::Texture> mainTexture() const { return nullptr; }
    virtual std::shared_ptr<engine::Material> material() const { return material_; }
    virtual void SetMaterial(std::shared_ptr<engine::Material> material) { material_ = std::move(material); }

    // The panel that draws this widget (the nearest one up the hierarchy); made on the root when missing.
    UIPanel* panel();

    // Appends the widget's quads in unit space, pivot applied, colours final but for the panel's alpha.
    virtual void OnFill(UIGeometry& out) {}
    // Called by the panel just before filling (fonts and atlases flush pending pixel uploads here).
    virtual void PrepareForDraw() {}
    // Changes whenever what OnFill would give changes (the transform aside); the panel then fills the
    // widget again, and otherwise draws the quads it kept. 0: fill every frame.
    virtual std::uint64_t fillStamp() const { return 0; }

    static void DescribeMessages(engine::MessageTable&) {}

protected:
    UIWidget();
    void Start() override;
    // For fillStamp(): a new stamp when what OnFill reads (now) differs from what it read last time.
    template <class Inputs>
    static std::uint64_t Restamp(const Inputs& now, Inputs& last, std::uint64_t& stamp) {
        if (!(now == last)) {
            last = now;
            ++stamp;
        }
        return stamp;
    }

    engine::Color color_ = engine::Color::white();
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;
    std::shared_ptr<engine::Material> material_;

private:
    friend class UIPanel;
    std::shared_ptr<UIPanelDrawCache> drawCache_;  // the panel's quads of this widget from the last frame
};
