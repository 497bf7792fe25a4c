/*
 * Registers a painter with GUIText that lays a text out with a UIFont and hands the batcher one
 * textured quad per glyph that has an area. Glyph positions are worked out in font pixels with y
 * upward, then scaled to the wanted size and offset from the text's anchor on the screen. The
 * painter shares ownership of the font it was given.
 */
#include "platform/ui/UIScreenText.h"

#include "platform/engine/Transform.h"
#include "platform/render/GUIText.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UIFont.h"

namespace ui_screen_text {

namespace {
constexpr int kDefaultPixels = 20;
}

void Install(std::shared_ptr<UIFont> font) {
    // Mutable, because the captured fallback is filled in by the first call that needs it and
    // reused after.
    engine::GUIText::SetPainter([font, fallback = std::shared_ptr<UIFont>()](
                                    const engine::GUIText& text, float screenWidth, float screenHeight,
                                    render::SpriteBatcher& batcher) mutable {
        UIFont* f = font.get();
        if (!f) {
            if (!fallback) fallback = UIFont::CreateDefault(32);
            f = fallback.get();
        }
        if (!f) return;
        const UIFont::Layout layout = f->Print(text.text, text.color, false);
        f->Flush();
        if (!f->texture()) return;
        // A fontSize of zero or less means 20 pixels; with a font of size 32 the scale is then
        // 0.625.
        const float scale = static_cast<float>(text.fontSize > 0 ? text.fontSize : kDefaultPixels) /
                            static_cast<float>(f->size());
        const float atlasWidth = static_cast<float>(f->texture()->width());
        const float atlasHeight = static_cast<float>(f->texture()->height());
        const float step = static_cast<float>(f->lineHeight() + f->lineSpacing());
        const engine::Vector3 at = text.transform()->position();
        // The position is a fraction of the screen: 0.5 on a width of 800 with an offset of 10
        // gives 410.
        const float left = at.x * screenWidth + text.pixelOffset.x;
        const float top = at.y * screenHeight + text.pixelOffset.y;
        const engine::Color c = text.color;
        for (const UIFont::Placed& p : layout.glyphs) {
            const UIFont::Glyph& g = *p.glyph;
            if (g.width <= 0 || g.height <= 0) continue;
            const float baseline = -static_cast<float>(p.line) * step - static_cast<float>(f->ascent());
            const float x0 = p.x + static_cast<float>(g.offsetX);
            const float y1 = baseline + static_cast<float>(g.offsetY);
            // y1 is the glyph's upper edge, so its height is taken off to reach the rect's lower
            // one.
            const render::Rect rect{left + x0 * scale, top + (y1 - static_cast<float>(g.height)) * scale,
                                    static_cast<float>(g.width) * scale, static_cast<float>(g.height) * scale};
            const render::Rect uv{g.atlasX / atlasWidth, g.atlasY / atlasHeight, g.width / atlasWidth, g.height / atlasHeight};
            render::SpriteQuad quad = render::MakeQuad(rect, 0, uv, render::ToColor32({c.r, c.g, c.b, c.a}));
            quad.texture = f->texture()->native().get();
            batcher.Add(quad);
        }
    });
}

}  // namespace ui_screen_text
