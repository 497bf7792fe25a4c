/*
 * Lays out a nine-part frame from one origin, the centre's local position, and hangs the text
 * frame's title, picture and clip area on the result. FitToLabel sizes the backdrop and may
 * install a picture, then ends in Layout, which places the parts first because the title and
 * picture take their place from the top edge. The pass against the screen limits runs last. Update
 * works apart from this, turning the spinner until the picture's material has a texture. Width and
 * Height are plain shared fields: changing them moves nothing until a layout runs.
 */
#include "windows/widgets/TextFrame.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"

namespace {
void Place(const engine::Ref<engine::Transform>& part, engine::Vector3 position) {
    if (part) part->SetLocalPosition(position);
}
void Scale(const engine::Ref<engine::Transform>& part, engine::Vector3 scale) {
    if (part) part->SetLocalScale(scale);
}

}  // namespace

// The base member pointers are cast to pointers into T, so one list serves each class built on the
// frame. The template is defined in this source file, so a class registering its layout from
// another one would not find the body.
template <class T>
void NinePartFrame::AddPartFields(UILayoutBehaviour<T>& fields) {
    using Part = engine::Ref<engine::Transform> T::*;
    fields.Field("centre", static_cast<Part>(&NinePartFrame::Centre))
        .Field("leftEdge", static_cast<Part>(&NinePartFrame::LeftEdge))
        .Field("bottomLeftCorner", static_cast<Part>(&NinePartFrame::BottomLeftCorner))
        .Field("topLeftCorner", static_cast<Part>(&NinePartFrame::TopLeftCorner))
        .Field("rightEdge", static_cast<Part>(&NinePartFrame::RightEdge))
        .Field("bottomRightCorner", static_cast<Part>(&NinePartFrame::BottomRightCorner))
        .Field("topRightCorner", static_cast<Part>(&NinePartFrame::TopRightCorner))
        .Field("topEdge", static_cast<Part>(&NinePartFrame::TopEdge))
        .Field("bottomEdge", static_cast<Part>(&NinePartFrame::BottomEdge))
        .Field("width", static_cast<int32_t T::*>(&NinePartFrame::Width))
        .Field("height", static_cast<int32_t T::*>(&NinePartFrame::Height));
}

// Takes the centre's position as the top-left corner, with y falling downwards. With the centre at
// (0, 0), width 300 and height 200, the left edge stands at (0, -100) with length 150 and the
// bottom right corner at (300, -200). Both sizes must exceed 50 for the edges to keep a positive
// length.
void NinePartFrame::LayOutParts() const {
    if (!Centre) return;
    const int32_t width = Width, height = Height;
    const engine::Vector3 origin = Centre->localPosition();
    const float x0 = origin.x, y0 = origin.y;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Halved as integers so that edge offsets stay whole: a height of 201 gives 100, not 100.5.
    const float halfW = static_cast<float>(width / 2), halfH = static_cast<float>(height / 2);
    Centre->SetLocalScale({w, h, 1});
    Place(LeftEdge, {x0, y0 - halfH, 0});
    Scale(LeftEdge, {h - 50, 50, 1});
    Place(BottomLeftCorner, {x0, y0 - h, 0});
    Place(TopLeftCorner, {x0, y0, 0});
    Scale(RightEdge, {h - 50, 50, 1});
    Place(RightEdge, {x0 + w, y0 - halfH, 1});
    Place(BottomRightCorner, {x0 + w, y0 - h, 0});
    Place(TopRightCorner, {x0 + w, y0, 0});
    Place(TopEdge, {x0 + halfW, y0, 0});
    Scale(TopEdge, {w - 50, 50, 0});
    Place(BottomEdge, {x0 + halfW, y0 - h, 0});
    Scale(BottomEdge, {w - 50, 50, 0});
}

// SetHeight only stores the number, so a sender has to follow it with Layout to see the frame
// change.
void TextFrame::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Layout", &TextFrame::Layout);
    table.Add("SetHeight", &TextFrame::SetHeight);
}

void TextFrame::RegisterLayout() {
    auto fields = UILayoutRegistry::AddBehaviour<TextFrame>("TextFrame");
    AddPartFields(fields);
    fields.Field("label", &TextFrame::Label)
        .Field("bottomLimit", &TextFrame::BottomLimit)
        .Field("rightLimit", &TextFrame::RightLimit)
        .Field("shiftedRoot", &TextFrame::ShiftedRoot)
        .Field("parentObject", &TextFrame::ParentObject)
        .Field("holder", &TextFrame::Holder)
        .Field("clipPanel", &TextFrame::ClipPanel)
        .Field("contentBackground", &TextFrame::ContentBackground)
        .Field("lowerShiftObject", &TextFrame::LowerShiftObject)
        .Field("titleObject", &TextFrame::TitleObject)
        .Field("picture", &TextFrame::Picture)
        .Field("spinner", &TextFrame::Spinner)
        .Field("materialSource", &TextFrame::MaterialSource)
        .Field("keepInside", &TextFrame::KeepInside);
}

void TextFrame::Layout() {
    LayOutParts();
    // Read after LayOutParts, which has just moved the top edge to the middle of the current
    // width. Without a top edge the title and picture are placed from the local origin.
    const auto top = TopEdge ? TopEdge->localPosition() : engine::Vector3{};
    if (TitleObject) {
        const engine::Vector3 title{top.x + 160, top.y - 40, -4};
        TitleObject->transform()->SetLocalPosition(title);
        // Counted from the middle of the top edge, so the picture shifts with the width: at width
        // 300 it lands at 150 + 160 - 304.5 = 5.5 from the frame's left side, at width 400 at
        // 55.5.
        if (Picture) Picture->transform()->SetLocalPosition({title.x - 304.5f, top.y - 52, -4});
    } else if (Picture) {
        Picture->transform()->SetLocalPosition({top.x - 144.4f, top.y - 52, -4});
    }
    if (Picture) Picture->transform()->SetLocalScale({PictureSize, PictureSize, 1});
    if (ClipPanel) {
        auto range = ClipPanel->clipRange();
        // Only the clip's height follows the frame here; its centre keeps its old value, which is
        // why tip_place::FitFrame sets it afterwards.
        range.w = static_cast<float>(Height) - 30;
        ClipPanel->SetClipRange(range);
    }
    if (KeepInside && BottomLimit && RightLimit) KeepInsideLimits();
}

// Adds up local positions along the chain of holders instead of asking for world positions, so the
// sums hold only while those objects are unscaled and unrotated. Absent objects count as zero. The
// caller has checked both limits, which are dereferenced here. The box is pushed left or up only;
// a later, smaller layout does not bring it back.
void TextFrame::KeepInsideLimits() {
    const engine::Vector3 origin = Centre ? Centre->localPosition() : engine::Vector3{};
    auto x = [](const engine::Ref<engine::GameObject>& o) { return o ? o->transform()->localPosition().x : 0.0f; };
    auto y = [](const engine::Ref<engine::GameObject>& o) { return o ? o->transform()->localPosition().y : 0.0f; };
    const float right = x(Holder) + origin.x + static_cast<float>(Width) + x(ParentObject) + x(ShiftedRoot);
    const float rightLimit = RightLimit->localPosition().x;
    // A right side at 700 against a limit of 640 moves the root 60 to the left; a second call then
    // finds it exactly on the limit and leaves it.
    if (right > rightLimit && ShiftedRoot) {
        auto p = ShiftedRoot->transform()->localPosition();
        ShiftedRoot->transform()->SetLocalPosition({p.x - (right - rightLimit), p.y, p.z});
    }
    const float bottom = origin.y - static_cast<float>(Height) + y(LowerShiftObject) + y(ParentObject) + y(ShiftedRoot) + y(Holder);
    const float bottomLimit = BottomLimit->localPosition().y;
    // The lower shift object is moved in preference to the root, so where it exists the rest of
    // the root keeps its height.
    const auto& moved = LowerShiftObject ? LowerShiftObject : ShiftedRoot;
    if (bottom < bottomLimit && moved) {
        auto p = moved->transform()->localPosition();
        moved->transform()->SetLocalPosition({p.x, p.y + (bottomLimit - bottom), p.z});
    }
}

// A null picture leaves the present material and texture alone, so the call also serves to refit a
// frame whose picture is already installed.
void TextFrame::FitToLabel(int32_t lineCount, std::shared_ptr<engine::Texture> picture) {
    const float fontSize = Label ? Label->transform()->localScale().y : 0.0f;
    const float lines = static_cast<float>(lineCount);
    if (ContentBackground) {
        auto scale = ContentBackground->transform()->localScale();
        // With a font size of 24 and 5 lines the threshold is 5 * 40 = 200: a frame 180 high gets
        // a backdrop of 5 * 36 = 180, while one 220 high gets 220 - 20 = 200.
        scale.y = static_cast<float>(Height) < lines * (fontSize + 16) ? lines * (fontSize + 12) : static_cast<float>(Height - 20);
        ContentBackground->transform()->SetLocalScale(scale);
    }
    if (Picture && picture) {
        auto shader = engine::Shader::Find(MaterialSource);
        if (!shader) shader = engine::Shader::Find(DefaultMaterialSource);
        // A new material each time keeps the texture from showing on other widgets that share the
        // old one.
        auto material = std::make_shared<engine::Material>(shader);
        material->SetMainTexture(std::move(picture));
        Picture->SetMaterial(std::move(material));
        Picture->gameObject()->SetActive(true);
        Picture->transform()->SetLocalScale({PictureSize, PictureSize, 1});
    }
    Layout();
}

void TextFrame::Update() {
    if (!Picture || !Spinner) return;
    const auto material = Picture->material();
    // The texture's presence is the only signal that loading is over, so installing a picture
    // stops the spinner at the next update.
    if (material && material->mainTexture()) {
        Spinner->SetActive(false);
        return;
    }
    SpinnerTimer += engine::Time::deltaTime();
    // Steps fall on frame boundaries and the timer restarts from zero, dropping the excess. At 60
    // frames a second that is a 25 degree turn every third frame, and a long frame still gives a
    // single turn.
    if (SpinnerTimer < SpinnerInterval) return;
    if (!Spinner->activeSelf()) Spinner->SetActive(true);
    SpinnerTimer = 0;
    Spinner->transform()->Rotate({0, 0, SpinnerDegrees}, engine::Space::Self);
    // Repeated at each step because a layout may have moved the picture; copying the local
    // position relies on both having the same parent space.
    Spinner->transform()->SetLocalPosition(Picture->transform()->localPosition());
}

void PlainFrame::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Layout", &PlainFrame::Layout);
}

// Width and Height come from the layout too, and Start lays the parts out from them, so a plain
// frame needs no further call.
void PlainFrame::RegisterLayout() {
    auto fields = UILayoutRegistry::AddBehaviour<PlainFrame>("PlainFrame");
    AddPartFields(fields);
}
