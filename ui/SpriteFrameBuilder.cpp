/*
 * Arranges a window frame from separate sprites, with y growing upward. Build is the entry point:
 * it indexes the parts by name, turns the centre into a top left corner and, if the corner sprites
 * fit, passes on to Layout. Layout runs LayoutNine for the outer and then the inner frame,
 * adjusting the ornament, the close part and the collider around them. PlaceInnerCentre is a
 * separate step that relies on the tables IndexParts filled.
 */
#include "ui/SpriteFrameBuilder.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"

namespace {

using Pivot = UIWidget::Pivot;

// Uses find rather than the map's index operator, so asking for an absent part adds no entry. The
// empty reference it returns is accepted by Place, SetShown and the atlas size functions, which
// lets a frame lack some parts.
engine::Ref<UISprite> Part(std::map<std::string, engine::Ref<UISprite>>& table, std::string_view key) {
    auto it = table.find(std::string(key));
    return it == table.end() ? engine::Ref<UISprite>() : it->second;
}

// Pivot first (it keeps the widget in place), then the pivot's position and the scale.
void Place(const engine::Ref<UISprite>& part, Pivot pivot, float x, float y, float scaleX, float scaleY) {
    if (!part) return;
    part->SetPivot(pivot);
    part->transform()->SetLocalPosition({x, y, 0});
    part->transform()->SetLocalScale({scaleX, scaleY, 1});
}

void SetShown(const engine::Ref<UISprite>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void SpriteFrameBuilder::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

int SpriteFrameBuilder::AtlasWidth(const engine::Ref<UISprite>& part) {
    const UIAtlas::Sprite* s = part ? part->GetAtlasSprite() : nullptr;
    return s ? s->width : 0;
}

int SpriteFrameBuilder::AtlasHeight(const engine::Ref<UISprite>& part) {
    const UIAtlas::Sprite* s = part ? part->GetAtlasSprite() : nullptr;
    return s ? s->height : 0;
}

void SpriteFrameBuilder::IndexParts() {
    auto index = [](std::vector<engine::Ref<UISprite>>& parts, std::map<std::string, engine::Ref<UISprite>>& table) {
        for (auto& part : parts) {
            if (!part) continue;
            const std::string& name = part->spriteName();
            // A sprite named "f_top_left" is filed under "top_left". Names of two characters or
            // fewer share the empty key, and the length test keeps substr from throwing on a
            // shorter one. When two parts have the same key the later one wins, and entries from
            // an earlier call stay until they are overwritten.
            table[name.size() > 2 ? name.substr(2) : std::string()] = part;
        }
    };
    index(OuterParts, OuterTable);
    index(InnerParts, InnerTable);
}

void SpriteFrameBuilder::Build(float centreX, float centreY, int width, int height, int innerTopOffset, bool hideInner,
                               bool hideOrnament, bool hideClose) {
    IndexParts();
    // Halving as an integer and truncating keep the frame on whole coordinates. A centre of 0 and
    // a width of 101 give a left of -50, so the right side falls at 51.
    float left = std::trunc(centreX - static_cast<float>(width / 2));
    float top = std::trunc(centreY + static_cast<float>(height / 2));
    // A size of zero or less, or corners that do not fit, leaves the previous layout as it was.
    if (width > 0 && height > 0 && CheckFits(width, height))
        Layout(left, top, width, height, innerTopOffset, hideInner, hideOrnament, hideClose);
}

bool SpriteFrameBuilder::CheckFits(int width, int height) {
    auto tl = Part(OuterTable, TopLeftKey), tr = Part(OuterTable, TopRightKey);
    auto bl = Part(OuterTable, BottomLeftKey), br = Part(OuterTable, BottomRightKey);
    // Top and bottom pairs are measured against the width, left and right pairs against the
    // height. Evaluation stops at the first pair that fails, so one call logs at most one error.
    return CheckPair(0, tl, tr, width) && CheckPair(0, bl, br, width) && CheckPair(1, tl, bl, height) &&
           CheckPair(1, tr, br, height);
}

bool SpriteFrameBuilder::CheckPair(int axis, const engine::Ref<UISprite>& a, const engine::Ref<UISprite>& b, int limit) {
    if (axis != 0 && axis != 1) return false;
    int sum = axis == 0 ? AtlasWidth(a) + AtlasWidth(b) : AtlasHeight(a) + AtlasHeight(b);
    // An exact fit passes: corners 40 and 60 wide are accepted for a width of 100 and refused for
    // 99.
    if (sum <= limit) return true;
    std::string nameA = a ? a->spriteName() : "(none)", nameB = b ? b->spriteName() : "(none)";
    engine::Debug::LogError((axis == 0 ? "frame corners " + nameA + " and " + nameB + " are wider than "
                                       : "frame corners " + nameA + " and " + nameB + " are taller than ") +
                            std::to_string(limit));
    return false;
}

void SpriteFrameBuilder::LayoutNine(bool noCentre, std::map<std::string, engine::Ref<UISprite>>& table, float left,
                                    float top, int width, int height, int inset) {
    float right = left + static_cast<float>(width);
    float bottom = top - static_cast<float>(height);
    // Shows every part in the table, including ones an earlier layout hid. For the outer table
    // that covers the ornament and the close part, so Layout must hide those after this call.
    for (auto& [key, part] : table) SetShown(part, true);
    if (!noCentre) {
        auto centre = Part(table, CentreKey);
        // The inset narrows the centre at the left and right only; its height is the full frame
        // height. A width of 300 with an inset of 22 gives a centre 256 wide.
        Place(centre, Pivot::TopLeft, left + static_cast<float>(inset), top, static_cast<float>(width - 2 * inset),
              static_cast<float>(height));
        if (centre) centre->SetDepth(-1);
    }
    auto tl = Part(table, TopLeftKey), tr = Part(table, TopRightKey);
    auto bl = Part(table, BottomLeftKey), br = Part(table, BottomRightKey);
    // A missing corner measures 0 x 0, so the edges beside it run to the frame's side and 5 pixels
    // past it.
    const float tlw = AtlasWidth(tl), tlh = AtlasHeight(tl), trw = AtlasWidth(tr), trh = AtlasHeight(tr);
    const float blw = AtlasWidth(bl), blh = AtlasHeight(bl), brw = AtlasWidth(br), brh = AtlasHeight(br);
    Place(tl, Pivot::TopLeft, left, top, tlw, tlh);
    Place(tr, Pivot::TopRight, right, top, trw, trh);
    Place(bl, Pivot::BottomLeft, left, bottom, blw, blh);
    Place(br, Pivot::BottomRight, right, bottom, brw, brh);
    // Each edge reaches 5 pixels under each of its corners.
    auto topEdge = Part(table, TopKey);
    // The edge is centred on the gap between the corners, not on the frame, because the corners
    // may differ in size. With left 0, width 300 and corners 40 and 60 wide, the middle is 140 and
    // the length 210, so it spans 35 to 245.
    Place(topEdge, Pivot::Top, ((left + tlw) + (right - trw)) / 2, top, static_cast<float>(width) - tlw - trw + 10,
          static_cast<float>(AtlasHeight(topEdge)));
    auto leftEdge = Part(table, LeftKey);
    Place(leftEdge, Pivot::Left, left, ((top - tlh) + (bottom + blh)) / 2, static_cast<float>(AtlasWidth(leftEdge)),
          static_cast<float>(height) - tlh - blh + 10);
    auto rightEdge = Part(table, RightKey);
    Place(rightEdge, Pivot::Right, right, ((top - trh) + (bottom + brh)) / 2, static_cast<float>(AtlasWidth(rightEdge)),
          static_cast<float>(height) - trh - brh + 10);
    auto bottomEdge = Part(table, BottomKey);
    Place(bottomEdge, Pivot::Bottom, ((left + blw) + (right - brw)) / 2, bottom, static_cast<float>(width) - blw - brw + 10,
          static_cast<float>(AtlasHeight(bottomEdge)));
}

void SpriteFrameBuilder::Layout(float left, float top, int width, int height, int d, bool hideInner, bool hideOrnament,
                                bool hideClose) {
    LayoutNine(false, OuterTable, left, top, width, height, 22);
    auto ornament = Part(OuterTable, OrnamentKey);
    if (hideOrnament) {
        SetShown(ornament, false);
    } else if (ornament) {
        SetShown(ornament, true);
        // Integer halving matches Build, so the ornament's x stays whole for odd widths too.
        Place(ornament, Pivot::Top, left + static_cast<float>(width / 2), top + 24, static_cast<float>(AtlasWidth(ornament)),
              static_cast<float>(AtlasHeight(ornament)));
        ornament->SetDepth(2);
    }
    auto close = Part(OuterTable, CloseKey);
    if (hideClose) {
        SetShown(close, false);
    } else if (close) {
        SetShown(close, true);
        Place(close, Pivot::TopRight, left + static_cast<float>(width) - 21, top - 6, static_cast<float>(AtlasWidth(close)),
              static_cast<float>(AtlasHeight(close)));
    }
    if (hideInner) {
        for (auto& [key, part] : InnerTable) SetShown(part, false);
    } else {
        // Leaves margins of 25 at each side, d at the top and 8 at the bottom: a 400 x 300 frame
        // with d of 60 gets an inner frame of 350 x 232. The inner centre is shown but not placed
        // here, so the inset of 2 has no effect.
        LayoutNine(true, InnerTable, left + 25, top - static_cast<float>(d), width - 50, height - d - 8, 2);
    }
    if (auto box = gameObject()->GetComponent<engine::BoxCollider>()) {
        float ornamentY = ornament ? ornament->transform()->localPosition().y : 0.0f;
        box->SetSize({static_cast<float>(width), 78, 1});
        // Ties the collider to the ornament's height. An ornament just placed at top + 24 puts the
        // box's centre at top - 23, and its 78 units of height then span top + 16 down to top -
        // 62.
        box->SetCenter({0, ornamentY - 47, 0});
    }
}

// Needs IndexParts to have run, since without an indexed centre it returns and changes nothing. It
// sets position, size and depth but not visibility, so a centre hidden by Layout stays hidden.
void SpriteFrameBuilder::PlaceInnerCentre(float left, float top, int width, int height) {
    auto centre = Part(InnerTable, CentreKey);
    if (!centre) return;
    Place(centre, Pivot::TopLeft, left, top, static_cast<float>(width), static_cast<float>(height));
    centre->SetDepth(0);
}
