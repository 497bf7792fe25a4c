/*
 * Turns an atlas sprite into quads for a widget, in one of four ways: stretched whole, cut to a
 * fill amount, sliced around its borders, or tiled. GetAtlasSprite finds the sprite and remembers
 * it, fillStamp sums up the inputs the quads depend on, and OnFill builds them in local units that
 * the transform's scale later enlarges.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

using engine::Rect;
using engine::Vector2;

const UIAtlas::Sprite* UISprite::GetAtlasSprite() const {
    if (!atlas_) return nullptr;
    // The remembered result holds for one atlas, generation and name. A failed lookup is
    // remembered too, so a missing name is not searched for on each call.
    if (foundIn_ != atlas_.get() || foundGeneration_ != atlas_->generation() || foundName_ != spriteName_) {
        foundIn_ = atlas_.get();
        foundGeneration_ = atlas_->generation();
        foundName_ = spriteName_;
        found_ = atlas_->GetSprite(spriteName_);
    }
    return found_;
}

// Whatever OnFill comes to depend on must be added here as well, or a change to it leaves the
// stamp's inputs looking the same.
std::uint64_t UISprite::fillStamp() const {
    FillInputs now;
    if (atlas_) {
        now.atlas = atlas_.get();
        now.generation = atlas_->generation();
        now.sprite = GetAtlasSprite();
        if (const auto& texture = atlas_->texture()) {
            now.textureWidth = texture->width();
            now.textureHeight = texture->height();
        }
    }
    now.type = type_;
    now.fillCenter = fillCenter_;
    now.fillAmount = fillAmount_;
    now.color = color_;
    now.pivot = static_cast<int>(pivot_);
    const Vector2 size = relativeSize();
    now.sizeX = size.x;
    now.sizeY = size.y;
    // Scale matters beyond placement: border and tile sizes are divided by it.
    const auto scale = transform()->localScale();
    now.scaleX = scale.x;
    now.scaleY = scale.y;
    return Restamp(now, fillInputs_, fillStamp_);
}

void UISprite::MakePixelPerfect() {
    const UIAtlas::Sprite* s = GetAtlasSprite();
    // Simple and filled sprites take the picture's pixel size. Sliced and tiled ones are sized
    // freely, so they are only rounded, as is a widget whose sprite is not found.
    if (s && (type_ == Type::Simple || type_ == Type::Filled)) {
        auto scale = transform()->localScale();
        scale.x = static_cast<float>(s->width);
        scale.y = static_cast<float>(s->height);
        scale.z = 1;
        transform()->SetLocalScale(scale);
    } else {
        auto scale = transform()->localScale();
        scale.x = std::round(scale.x);
        scale.y = std::round(scale.y);
        transform()->SetLocalScale(scale);
    }
    UIWidget::MakePixelPerfect();
}

std::shared_ptr<engine::Texture> UISprite::mainTexture() const {
    return atlas_ ? std::static_pointer_cast<engine::Texture>(atlas_->texture()) : nullptr;
}

std::shared_ptr<engine::Material> UISprite::material() const {
    // A material set on the widget wins over the atlas's.
    if (material_) return material_;
    return atlas_ ? atlas_->spriteMaterial() : nullptr;
}

void UISprite::OnFill(UIGeometry& out) {
    const UIAtlas::Sprite* s = GetAtlasSprite();
    if (!s) return;
    const Rect uv = atlas_->UvRect(*s);
    Vector2 mn, mx;
    LocalCorners(mn, mx);
    const auto scale = transform()->localScale();
    // A zero scale counts as 1 to keep the divisions below finite, and the sign is dropped so that
    // mirrored sprites still get positive sizes.
    const float sx = scale.x != 0 ? std::fabs(scale.x) : 1, sy = scale.y != 0 ? std::fabs(scale.y) : 1;

    if (type_ == Type::Simple || (type_ == Type::Sliced && !s->hasBorder())) {
        out.push_back(MakeUIQuad(mn.x, mn.y, mx.x, mx.y, uv, color_));
        return;
    }
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0) return;
        // The quad and its texture share are cut alike, so the picture is cropped from the right
        // and not squeezed.
        const float x1 = mn.x + (mx.x - mn.x) * fillAmount_;
        out.push_back(MakeUIQuad(mn.x, mn.y, x1, mx.y, {uv.x, uv.y, uv.width * fillAmount_, uv.height}, color_));
        return;
    }
    if (type_ == Type::Sliced) {
        // Borders keep their pixel size; the middle stretches.
        const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
        // A border of 10 pixels at scale 200 is 0.05 in local units, and 10 again once scaled.
        float bl = s->borderLeft / sx, br = s->borderRight / sx, bt = s->borderTop / sy, bb = s->borderBottom / sy;
        const float width = mx.x - mn.x, height = mx.y - mn.y;
        // Borders too wide for the widget shrink in proportion: 0.09 and 0.06 in a width of 0.1
        // become 0.06 and 0.04, leaving no middle.
        if (bl + br > width && bl + br > 0) {
            const float k = width / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bt + bb > height && bt + bb > 0) {
            const float k = height / (bt + bb);
            bt *= k;
            bb *= k;
        }
        const float xs[4] = {mn.x, mn.x + bl, mx.x - br, mx.x};
        const float ys[4] = {mn.y, mn.y + bb, mx.y - bt, mx.y};
        // Texture cuts use the borders' original pixels, so shrunken borders still show their
        // whole picture.
        const float us[4] = {uv.x, uv.x + uv.width * s->borderLeft / w, uv.x + uv.width * (1 - s->borderRight / w),
                             uv.x + uv.width};
        const float vs[4] = {uv.y, uv.y + uv.height * s->borderBottom / h,
                             uv.y + uv.height * (1 - s->borderTop / h), uv.y + uv.height};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !fillCenter_) continue;
                // Skips cells without area, such as a missing border or a middle squeezed away.
                if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
                out.push_back(MakeUIQuad(xs[col], ys[row], xs[col + 1], ys[row + 1],
                                         {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color_));
            }
        return;
    }
    // Tiled: the sprite at its pixel size, repeated from the lower-left corner, the last tiles cut.
    const float tileW = s->width / sx, tileH = s->height / sy;
    // A tile without size would not advance the loops.
    if (tileW <= 0 || tileH <= 0) return;
    // Caps the quads over all rows together, however small the tiles.
    const int maxTiles = 4096;
    int count = 0;
    // The small margin keeps rounding error from adding a sliver of a tile at the far edge.
    for (float y = mn.y; y < mx.y - 1e-6f && count < maxTiles; y += tileH)
        for (float x = mn.x; x < mx.x - 1e-6f && count < maxTiles; x += tileW, ++count) {
            const float x1 = std::min(x + tileW, mx.x), y1 = std::min(y + tileH, mx.y);
            // Tiles 0.3 wide across a width of 1 make four, the last 0.1 wide and showing a third
            // of the picture.
            const float fu = (x1 - x) / tileW, fv = (y1 - y) / tileH;
            out.push_back(MakeUIQuad(x, y, x1, y1, {uv.x, uv.y, uv.width * fu, uv.height * fv}, color_));
        }
}
