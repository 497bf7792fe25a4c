#pragma once
// The framed box windows show descriptions in: a nine-part frame (centre, four edges, four corners)
// laid out to an integer width and height, a label in a clipping panel, an optional title, an optional
// 90 x 90 picture with a spinner that turns while it has no texture, and a pass that moves the box back
// inside the right and bottom screen limits. PlainFrame is the same frame without any content.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine
class UILabel;
class UIPanel;
class UIWidget;

template <class T>
class UILayoutBehaviour;

// The nine parts, siblings of the centre, whose local position is the frame's top-left corner. Edges
// are drawn rotated, so the vertical edges' x scale is their length.
class NinePartFrame : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    engine::Ref<engine::Transform> Centre, LeftEdge, BottomLeftCorner, TopLeftCorner, RightEdge, BottomRightCorner, TopRightCorner,
        TopEdge, BottomEdge;
    int32_t Width = 0;
    int32_t Height = 0;

protected:
    // Places and scales the parts for Width and Height; absent parts are skipped.
    void LayOutParts() const;
    // The layout fields of the parts and the size, for a class built on the frame.
    template <class T>
    static void AddPartFields(UILayoutBehaviour<T>& fields);
};

class TextFrame : public NinePartFrame {
public:
    static constexpr float PictureSize = 90;
    static constexpr float SpinnerInterval = 0.04f;
    static constexpr float SpinnerDegrees = 25;
    static constexpr std::string_view DefaultMaterialSource = "Sprites/Default";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Lays the frame out for Width and Height, then keeps it inside the limits when KeepInside is set.
    void Layout();
    // The height the next layout takes (the status bar's detail sizes its frame to its text).
    void SetHeight(int32_t height) { Height = height; }
    // Sizes the content backdrop for the line count, installs the picture when given, then lays out.
    void FitToLabel(int32_t lineCount, std::shared_ptr<engine::Texture> picture);

    engine::Ref<UILabel> Label;
    engine::Ref<engine::Transform> BottomLimit;
    engine::Ref<engine::Transform> RightLimit;
    engine::Ref<engine::GameObject> ShiftedRoot;
    engine::Ref<engine::GameObject> ParentObject;
    engine::Ref<engine::GameObject> Holder;
    engine::Ref<UIPanel> ClipPanel;
    engine::Ref<engine::GameObject> ContentBackground;
    engine::Ref<engine::GameObject> LowerShiftObject;
    engine::Ref<engine::GameObject> TitleObject;
    engine::Ref<UIWidget> Picture;
    engine::Ref<engine::GameObject> Spinner;
    std::string MaterialSource{DefaultMaterialSource};  // the shader pictures are drawn with
    std::string StoredFileName;  // kept for the owner
    bool KeepInside = true;
    float SpinnerTimer = 0;
    int32_t StoredGoodsId = 0;  // kept for the owner; 0 = none

protected:
    void Update() override;

private:
    void KeepInsideLimits();
};

class PlainFrame : public NinePartFrame {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void Layout() { LayOutParts(); }

protected:
    void Start() override { Layout(); }
};
