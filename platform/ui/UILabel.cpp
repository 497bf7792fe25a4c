#include "platform/ui/UILabel.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"

using engine::Color;
using engine::Vector2;

namespace {
// Marks glyphs that take the widget's own colour rather than a markup colour.
constexpr Color kBaseColor{-1, -1, -1, -1};
// Texels a glyph's quad takes in around its box when drawn small: a quarter of the empty texels the
// font's atlas keeps between glyphs, so that the quads stay off the neighbours' ink at the atlas's
// smaller level.
constexpr float kGlyphMargin = 2;
}  // namespace

void UILabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void UILabel::SetFont(std::shared_ptr<UIFont> font) {
    if (font == font_) return;
    font_ = std::move(font);
    dirty_ = true;
}

void UILabel::SetLineWidth(int pixels) {
    if (pixels == lineWidth_) return;
    lineWidth_ = pixels;
    dirty_ = true;
}

void UILabel::SetSupportEncoding(bool on) {
    if (on == encoding_) return;
    encoding_ = on;
    dirty_ = true;
}

void UILabel::SetMultiLine(bool on) {
    if (on == multiLine_) return;
    multiLine_ = on;
    dirty_ = true;
}

void UILabel::SetPassword(bool on) {
    if (on == password_) return;
    password_ = on;
    dirty_ = true;
}

float UILabel::WrapWidthInFontPixels() const {
    if (lineWidth_ <= 0 || !font_) return 0;
    const float scale = transform()->localScale().x;
    if (scale <= 0) return 0;
    return static_cast<float>(lineWidth_) / scale * static_cast<float>(font_->size());
}

bool UILabel::Refresh() const {
    const float scale = transform()->localScale().x;
    const int generation = font_ ? font_->generation() : -1;
    if (!dirty_ && scale == laidOutScale_ && generation == laidOutGeneration_) return false;
    laidOutScale_ = scale;
    dirty_ = false;
    processedValid_ = false;
    ++layouts_;
    if (!font_) {
        layout_ = {};
        laidOutGeneration_ = -1;
        return true;
    }
    const std::string shown = shownText();
    font_->Print(layout_, shown, kBaseColor, encoding_ && !password_, WrapWidthInFontPixels());
    // Laying out may have restarted the atlas; then every glyph met so far is stale.
    if (font_->generation() != generation)
        font_->Print(layout_, shown, kBaseColor, encoding_ && !password_, WrapWidthInFontPixels());
    laidOutGeneration_ = font_->generation();
    return true;
}

std::string UILabel::shownText() const {
    std::string shown = text_;
    if (password_) shown.assign(UIFont::StripSymbols(text_).size(), '*');
    if (!multiLine_)
        for (char& c : shown)
            if (c == '\n') c = ' ';
    return shown;
}

const std::string& UILabel::processedText() {
    Refresh();
    if (!processedValid_) {
        processed_ = font_ ? font_->WrapText(text_, WrapWidthInFontPixels(), encoding_) : text_;
        processedValid_ = true;
    }
    return processed_;
}

int UILabel::lineCount() {
    Refresh();
    return font_ ? static_cast<int>(layout_.lineWidths.size()) : 0;
}

Vector2 UILabel::relativeSize() const {
    Refresh();
    if (!font_ || font_->size() <= 0) return {0, 0};
    const auto lines = static_cast<float>(layout_.lineWidths.size());
    const float size = static_cast<float>(font_->size());
    const float height = lines * font_->lineHeight() + (lines - 1) * font_->lineSpacing();
    return {layout_.width / size, height / size};
}

Vector2 UILabel::printedSize() {
    const Vector2 r = relativeSize();
    const auto s = transform()->localScale();
    return {r.x * s.x, r.y * s.y};
}

Vector2 UILabel::PrintedSize(bool encoding) {
    if (!font_) return {};
    const Vector2 r = font_->CalculatePrintedSize(text_, encoding, WrapWidthInFontPixels());
    const auto s = transform()->localScale();
    return {r.x * s.x, r.y * s.y};
}

void UILabel::MakePixelPerfect() {
    if (font_) {
        auto s = transform()->localScale();
        s.x = s.y = static_cast<float>(font_->size());
        s.z = 1;
        transform()->SetLocalScale(s);
    }
    UIWidget::MakePixelPerfect();
}

std::shared_ptr<engine::Texture> UILabel::mainTexture() const { return font_ ? font_->texture() : nullptr; }

void UILabel::PrepareForDraw() {
    Refresh();
    if (font_) font_->Flush();
}

std::uint64_t UILabel::fillStamp() const {
    Refresh();
    FillInputs now;
    now.layouts = layouts_;
    if (font_) {
        now.font = font_.get();
        now.fontSize = font_->size();
        now.lineHeight = font_->lineHeight();
        now.lineSpacing = font_->lineSpacing();
        now.ascent = font_->ascent();
        now.atlasWidth = font_->texture() ? font_->texture()->width() : 0;
        // The atlas grows in height as glyphs come: the texture coordinates change with it.
        now.atlasHeight = font_->texture() ? font_->texture()->height() : 0;
    }
    now.color = color_;
    now.pivot = static_cast<int>(pivot_);
    now.effect = effect_;
    now.effectColor = effectColor_;
    now.effectX = effectDistance_.x;
    now.effectY = effectDistance_.y;
    return Restamp(now, fillInputs_, fillStamp_);
}

void UILabel::OnFill(UIGeometry& out) {
    Refresh();
    if (!font_ || layout_.glyphs.empty()) return;
    const float size = static_cast<float>(font_->size());
    const float atlasWidth = static_cast<float>(font_->texture()->width());
    const float atlasHeight = static_cast<float>(font_->texture()->height());
    const float step = static_cast<float>(font_->lineHeight() + font_->lineSpacing());
    const Vector2 rel = relativeSize();
    const Vector2 po = pivotOffset();
    // Unit-space origin of the text block's top-left corner.
    const float left = -po.x * rel.x, top = po.y * rel.y;
    const auto scale = transform()->localScale();

    // Drawn under its raster size, a glyph is sampled from the atlas's smaller level, whose texels spread
    // its ink past its box. The quad takes that spread in: clipped to the box, a stem narrower than a
    // pixel (the "l" of a 10-pixel label) could fall between the pixels' centres and not be drawn at all.
    const float margin = scale.x < size || scale.y < size ? kGlyphMargin : 0.0f;

    const size_t first = out.size();
    for (const UIFont::Placed& p : layout_.glyphs) {
        const UIFont::Glyph& g = *p.glyph;
        if (g.width <= 0 || g.height <= 0) continue;
        const auto line = static_cast<size_t>(p.line);
        // Lines sit within the block as the pivot's column aligns them.
        const float lineWidth = line < layout_.lineWidths.size() ? layout_.lineWidths[line] : layout_.width;
        const float indent = (layout_.width - lineWidth) * po.x;
        const float x0 = p.x + indent + static_cast<float>(g.offsetX) - margin;
        const float baseline = -static_cast<float>(p.line) * step - static_cast<float>(font_->ascent());
        const float y1 = baseline + static_cast<float>(g.offsetY) + margin;
        const float y0 = y1 - static_cast<float>(g.height) - 2 * margin;
        const float x1 = x0 + static_cast<float>(g.width) + 2 * margin;
        const engine::Rect uv{(g.atlasX - margin) / atlasWidth, (g.atlasY - margin) / atlasHeight,
                              (g.width + 2 * margin) / atlasWidth, (g.height + 2 * margin) / atlasHeight};
        Color c = p.color.r < 0 ? color_ : Color{p.color.r, p.color.g, p.color.b, color_.a};
        out.push_back(MakeUIQuad(left + x0 / size, top + y0 / size, left + x1 / size, top + y1 / size, uv, c));
    }
    if (effect_ == Effect::None || out.size() == first) return;
    // Effects draw under the text: copies offset by the distance in pixels, in the effect colour.
    const UIGeometry text(out.begin() + static_cast<long>(first), out.end());
    out.resize(first);
    const float dx = scale.x != 0 ? effectDistance_.x / scale.x : 0;
    const float dy = scale.y != 0 ? effectDistance_.y / scale.y : 0;
    std::vector<Vector2> offsets{{dx, -dy}};
    if (effect_ == Effect::Outline) offsets = {{dx, -dy}, {-dx, dy}, {dx, dy}, {-dx, -dy}};
    Color shade = effectColor_;
    shade.a *= color_.a;
    for (const Vector2& o : offsets)
        for (UIQuad q : text) {
            for (auto& c : q.corners) {
                c.x += o.x;
                c.y += o.y;
            }
            q.color = shade;
            out.push_back(q);
        }
    out.insert(out.end(), text.begin(), text.end());
}
