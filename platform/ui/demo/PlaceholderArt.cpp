#include "platform/ui/demo/PlaceholderArt.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"

namespace ui::demo {
namespace {

using C = render::Color32;

C Mix(C a, C b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Signed distance to a rounded rectangle of the image's size (negative inside).
float RoundedDistance(float x, float y, float w, float h, float r) {
    const float qx = std::fabs(x - w / 2) - (w / 2 - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A rounded frame: border colour, fill with a soft vertical gradient from top to bottom.
UIImage Frame(int w, int h, float radius, float border, C edge, C top, C bottom) {
    UIImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h), radius);
            if (d > 0.5f) continue;
            const C fill = Mix(bottom, top, static_cast<float>(y) / std::max(1, h - 1));
            C c = d > -border ? edge : fill;
            if (d > -border - 1 && d <= -border) c = Mix(fill, edge, d + border + 1);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            c.a = static_cast<std::uint8_t>(c.a * coverage);
            img.at(x, y) = c;
        }
    return img;
}

// One of ten icon shapes in a colour.
UIImage Icon(int kind, C color) {
    const int s = 48;
    UIImage img(s, s);
    const float c = s / 2.0f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float px = x + 0.5f - c, py = y + 0.5f - c;
            const float r = std::sqrt(px * px + py * py);
            const float angle = std::atan2(py, px);
            float d = 1;  // signed distance-like value, inside when < 0
            switch (kind % 5) {
                case 0: d = r - 18; break;                                          // disc
                case 1: d = std::max(std::fabs(px), std::fabs(py)) - 16; break;     // square
                case 2: d = std::fabs(px) + std::fabs(py) - 20; break;              // diamond
                case 3: d = std::max(-py - 14, std::fabs(px) * 0.87f + py * 0.5f - 9); break;  // triangle
                case 4: d = r - (12 + 7 * std::cos(5 * angle)); break;              // star
            }
            if (kind >= 5) d = std::max(d, 7 - r);  // the second five are rings
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            C shade = Mix(color, C{255, 255, 255, 255}, std::clamp((py + 18) / 60.0f, 0.0f, 0.5f));
            shade.a = static_cast<std::uint8_t>(255 * coverage);
            img.at(x, y) = shade;
        }
    return img;
}

// An image box-filtered down to a square of the size, for a small mark drawn at its own pixel size.
UIImage Shrunk(const UIImage& source, int size) {
    UIImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int x0 = x * source.width / size, x1 = std::max(x0 + 1, (x + 1) * source.width / size);
            const int y0 = y * source.height / size, y1 = std::max(y0 + 1, (y + 1) * source.height / size);
            long r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const C c = source.pixels[static_cast<size_t>(sy) * source.width + sx];
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a, ++n;
                }
            if (a == 0) continue;
            img.at(x, y) = C{static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a), static_cast<std::uint8_t>(b / a),
                             static_cast<std::uint8_t>(a / n)};
        }
    return img;
}

// The pool of gems: a ruby, a sapphire and an emerald heaped together, at the size of the command cells'
// pictures (its sprite is drawn at its own pixel size where the gems take their cell's).
UIImage GemPool() {
    const int s = 84;
    UIImage img(s, s);
    struct Gem { float x, y, r; C color; };
    // Rows count up from the bottom: the emerald sits on the two below it.
    const Gem gems[] = {{25, 27, 22, C{230, 80, 70, 255}}, {59, 27, 22, C{80, 170, 240, 255}}, {42, 56, 24, C{110, 210, 100, 255}}};
    for (const Gem& g : gems)
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const float px = x + 0.5f - g.x, py = y + 0.5f - g.y;
                const float d = std::fabs(px) + std::fabs(py) - g.r;
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                // A dark rim keeps each gem apart from the one it lies on.
                C shade = d > -2.0f ? Mix(g.color, C{30, 30, 40, 255}, 0.6f) : Mix(g.color, C{255, 255, 255, 255}, std::clamp((py + g.r) / (4 * g.r), 0.0f, 0.5f));
                shade.a = static_cast<std::uint8_t>(255 * coverage);
                img.at(x, y) = shade;
            }
    return img;
}

// A triangle pointing left or right: which side of the screen the on-screen controls take.
UIImage SideArrow(bool right, C color) {
    const int s = 36;
    UIImage img(s, s);
    const float c = s / 2.0f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float px = (x + 0.5f - c) * (right ? 1.0f : -1.0f), py = y + 0.5f - c;
            const float d = std::max(-px - 10, std::fabs(py) * 0.87f + px * 0.5f - 6);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            C shade = color;
            shade.a = static_cast<std::uint8_t>(255 * coverage);
            img.at(x, y) = shade;
        }
    return img;
}

// A glow ring with a bright spot at the frame's angle; eight frames go round once.
UIImage Glow(int frame, C color) {
    const int s = 64;
    UIImage img(s, s);
    const float spot = frame * 3.14159265f / 4;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float px = x + 0.5f - s / 2.0f, py = y + 0.5f - s / 2.0f;
            const float r = std::sqrt(px * px + py * py);
            const float ring = std::exp(-std::pow((r - 28) / 3.0f, 2));
            float delta = std::fabs(std::atan2(py, px) - spot);
            delta = std::min(delta, 6.2831853f - delta);
            const float a = ring * (0.35f + 0.65f * std::exp(-delta * delta * 4));
            if (a < 0.01f) continue;
            C c = color;
            c.a = static_cast<std::uint8_t>(255 * std::clamp(a, 0.0f, 1.0f));
            img.at(x, y) = c;
        }
    return img;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// An empty socket of the shortcut bar: a dark rounded well with a faint sign of what goes in it, a
// sword for a skill slot, a flask for the item slot.
// A round face for the chat's emoticons: its mouth turns with the number so neighbours differ.
UIImage Face(int n) {
    const int s = 32;
    UIImage img(s, s);
    const float mouth = (n % 3 - 1) * 0.35f;  // smile, flat, frown
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Rows count up from the bottom of the atlas: py counts down from the top of the face.
            const float px = x + 0.5f - s / 2.0f, py = s / 2.0f - (y + 0.5f);
            const float r = std::sqrt(px * px + py * py);
            if (r > 14.5f) continue;
            C c = r > 13 ? C{150, 100, 20, 255} : C{250, 204, 60, 255};
            const bool eye = (std::fabs(std::fabs(px) - 5) < 1.6f && std::fabs(py + 4) < 2.2f);
            const float curve = 6 - mouth * (px * px) / 4;  // y of the mouth (down is positive)
            const bool lips = std::fabs(px) < 7 && std::fabs(py - curve) < 1.2f;
            if (eye || lips) c = C{80, 50, 10, 255};
            img.at(x, y) = c;
        }
    return img;
}

// A status badge: a dark round plate with a coloured rim and one of the icon shapes inside, so
// that neighbouring statuses differ at a glance.
UIImage StatusBadge(int n, C color) {
    const int s = 40;
    UIImage plate = Frame(s, s, s / 2.0f, 3, color, C{44, 40, 52, 240}, C{24, 22, 30, 240});
    UIImage mark = Icon(n % 10, Mix(color, C{255, 255, 255, 255}, 0.25f));
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // The 48-pixel shape shrunk to the plate's inner 28 pixels.
            const int mx = (x - 6) * 48 / 28, my = (y - 6) * 48 / 28;
            if (x < 6 || y < 6 || mx >= 48 || my >= 48) continue;
            const C m = mark.at(mx, my);
            if (m.a) plate.at(x, y) = Mix(plate.at(x, y), C{m.r, m.g, m.b, 255}, m.a / 255.0f);
        }
    return plate;
}

UIImage SlotArt(bool item) {
    const int s = 64;
    UIImage img = Frame(s, s, 12, 3, C{150, 130, 90, 255}, C{34, 36, 48, 235}, C{22, 24, 32, 235});
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float px = x + 0.5f - s / 2.0f, py = y + 0.5f - s / 2.0f;
            float d;
            if (item) {
                const float body = std::sqrt(px * px + (py + 5) * (py + 5)) - 12;
                const float neck = std::max(std::fabs(px) - 4, std::fabs(py - 11) - 6);
                d = std::min(body, neck);
            } else {
                const float blade = SegmentDistance(px, py, -6, -6, 15, 15) - 3;
                const float guard = SegmentDistance(px, py, -13, 1, 1, -13) - 2.5f;
                const float grip = SegmentDistance(px, py, -7, -7, -15, -15) - 2.5f;
                d = std::min({blade, guard, grip});
            }
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            img.at(x, y) = Mix(img.at(x, y), C{170, 160, 140, 255}, 0.45f * coverage);
        }
    return img;
}

}  // namespace

UIImage RenderText(UIFont& font, const std::string& text, C color, int outline) {
    UIFont::Layout layout = font.Print(text, engine::Color::white(), false);
    font.Flush();
    const render::Texture& atlas = *font.texture()->native();
    const int pad = outline + 1;
    const int w = static_cast<int>(std::ceil(layout.width)) + 2 * pad;
    const int h = font.lineHeight() + 2 * pad;
    UIImage alpha(w, h);
    for (const UIFont::Placed& p : layout.glyphs) {
        const UIFont::Glyph& g = *p.glyph;
        const int left = pad + static_cast<int>(p.x) + g.offsetX;
        const int top = pad + font.ascent() - g.offsetY;  // from the image's top
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                const std::uint8_t a = atlas.GetPixel(g.atlasX + col, g.atlasY + row).a;
                // Atlas row 0 of a glyph is its bottom.
                const int x = left + col, y = h - 1 - (top + (g.height - 1 - row));
                if (alpha.inside(x, y)) alpha.at(x, y).a = std::max(alpha.at(x, y).a, a);
            }
    }
    UIImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t around = 0;
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx)
                    if (alpha.inside(x + dx, y + dy)) around = std::max(around, alpha.at(x + dx, y + dy).a);
            const std::uint8_t a = alpha.at(x, y).a;
            C c = Mix(C{20, 16, 12, around}, color, a / 255.0f);
            c.a = std::max(a, around);
            img.at(x, y) = c;
        }
    return img;
}

namespace {

// The words printed in the middle of the image (over what it shows there, or on its clear middle).
UIImage Worded(UIImage img, UIFont* font, const std::string& words, C color) {
    if (!font) return img;
    const UIImage text = RenderText(*font, words, color, 2);
    const int x0 = (img.width - text.width) / 2, y0 = (img.height - text.height) / 2;
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x) {
            if (!img.inside(x0 + x, y0 + y)) continue;
            C& under = img.at(x0 + x, y0 + y);
            const C over = text.pixels[static_cast<size_t>(y) * text.width + x];
            const std::uint8_t a = std::max(under.a, over.a);
            under = Mix(under, over, over.a / 255.0f);
            under.a = a;
        }
    return img;
}

// A banner strip: a gold frame tinted by the colour, the game's name in its middle.
UIImage Banner(UIFont* font, C tint) {
    const C gold{214, 178, 96, 255};
    return Worded(Frame(180, 56, 12, 3, gold, Mix(C{60, 46, 26, 255}, tint, 0.45f), C{40, 30, 18, 255}), font, "Cellrealm",
                  C{255, 226, 150, 255});
}

// A page's title: its name on a gold-edged strip, drawn at its own size.
UIImage Title(UIFont* font, const std::string& name) {
    const C gold{214, 178, 96, 255};
    return Worded(Frame(170, 36, 8, 2, gold, C{96, 70, 36, 250}, C{60, 42, 22, 250}), font, name, C{255, 226, 150, 255});
}

// A standing figure, taller than wide: head and shoulders, and for a party's leader a crown over the
// head.
UIImage Figure(C color, bool crown) {
    const int w = 42, h = 60;
    UIImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f - w / 2.0f, py = h - (y + 0.5f);  // rows count from the bottom; py from the top
            const float head = std::sqrt(px * px + (py - 24) * (py - 24)) - 9;
            const float body = std::max(RoundedDistance(px + w / 2.0f, py - 36, static_cast<float>(w - 6), 26, 12), 36 - py);
            float d = std::min(head, body);
            C c = color;
            if (crown) {
                // Three points on a band over the head.
                const float band = std::max(std::fabs(px) - 11, std::fabs(py - 11) - 3);
                const float spikes = std::max(std::fabs(std::fmod(std::fabs(px) + 5.5f, 11.0f) - 5.5f) * 1.2f + (py - 9), 2 - py);
                const float top = std::max(std::min(band, spikes), std::fabs(px) - 11);
                if (top < d) c = C{240, 200, 70, 255};
                d = std::min(d, top);
            }
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            c.a = static_cast<std::uint8_t>(255 * coverage);
            img.at(x, y) = c;
        }
    return img;
}

// A rosette of eight petals round a disc: an ornament whose turning shows, unlike a ring's.
UIImage Rosette(C petal, C heart) {
    const int s = 64;
    UIImage img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float px = x + 0.5f - s / 2.0f, py = y + 0.5f - s / 2.0f;
            const float r = std::sqrt(px * px + py * py);
            const float edge = 19 + 11 * std::fabs(std::cos(4 * std::atan2(py, px)));
            if (r > edge + 0.5f) continue;
            C c = r < 9 ? heart : Mix(petal, heart, std::clamp((r - 9) / 40, 0.0f, 0.5f));
            if (r > edge - 2) c = Mix(c, C{40, 30, 18, 255}, 0.6f);  // a dark rim keeps the petals apart from what lies behind
            c.a = static_cast<std::uint8_t>(c.a * std::clamp(edge + 0.5f - r, 0.0f, 1.0f));
            img.at(x, y) = c;
        }
    return img;
}

}  // namespace

void AddPlaceholderSprites(UIAtlasBuilder& b, UIFont* font) {
    const C gold{214, 178, 96, 255}, darker{18, 20, 28, 240};
    // A window's face is opaque: a window in front hides the one behind it.
    b.Add("window", Frame(48, 48, 10, 3, gold, C{52, 56, 74, 255}, C{28, 30, 40, 255}), 14, 14, 14, 14);
    // The screen-wide backdrop under a full-screen window: the window's face with no border, so that the
    // window's own frame is the only one a person sees.
    b.Add("backdrop", Frame(48, 48, 0, 0, C{52, 56, 74, 255}, C{52, 56, 74, 255}, C{28, 30, 40, 255}), 14, 14, 14, 14);
    b.Add("button", Frame(32, 32, 8, 2, gold, C{92, 74, 44, 255}, C{60, 46, 26, 255}), 10, 10, 10, 10);
    b.Add("button_hover", Frame(32, 32, 8, 2, C{255, 226, 150, 255}, C{128, 104, 60, 255}, C{84, 64, 36, 255}), 10,
          10, 10, 10);
    b.Add("button_pressed", Frame(32, 32, 8, 2, gold, C{50, 38, 22, 255}, C{76, 58, 32, 255}), 10, 10, 10, 10);
    b.Add("input", Frame(32, 32, 5, 2, C{120, 120, 140, 255}, darker, C{10, 10, 16, 240}), 8, 8, 8, 8);
    b.Add("row", Frame(32, 32, 4, 1, C{70, 74, 96, 255}, C{44, 48, 64, 230}, C{36, 38, 52, 230}), 6, 6, 6, 6);
    b.Add("row_selected", Frame(32, 32, 4, 2, gold, C{70, 62, 40, 240}, C{50, 44, 30, 240}), 6, 6, 6, 6);
    b.Add("scroll_bg", Frame(12, 32, 5, 1, C{60, 60, 76, 255}, darker, darker), 5, 5, 6, 6);
    b.Add("scroll_thumb", Frame(12, 32, 5, 1, gold, C{150, 120, 64, 255}, C{110, 86, 44, 255}), 5, 5, 6, 6);
    b.Add("slider_bg", Frame(32, 14, 6, 1, C{60, 60, 76, 255}, darker, darker), 7, 7, 6, 6);
    b.Add("slider_fill", Frame(32, 14, 6, 0, C{90, 200, 90, 255}, C{120, 230, 110, 255}, C{50, 150, 60, 255}), 7, 7,
          6, 6);
    b.Add("white", UIImage(4, 4, C{255, 255, 255, 255}));
    // A place with no badge: the sprite stays, and shows nothing.
    b.Add("rank_plain", UIImage(4, 4, C{0, 0, 0, 0}));
    b.Add("skill_slot", SlotArt(false));
    b.Add("item_slot", SlotArt(true));
    // An empty slot's rim, drawn without its middle.
    b.Add("skill_slot_empty", Frame(64, 64, 12, 3, C{150, 130, 90, 255}, C{0, 0, 0, 0}, C{0, 0, 0, 0}), 14, 14, 14, 14);
    // Two-state buttons (tabs, phrase chips): name_0 at rest, name_1 selected.
    for (const char* name : {"tab_all", "tab_loc", "tab_grp", "tab_team", "tab_wld", "tab_chan", "tab_pm", "chip", "ed"}) {
        b.Add(std::string(name) + "_0", Frame(32, 32, 4, 1, C{70, 74, 96, 255}, C{44, 48, 64, 230}, C{36, 38, 52, 230}), 6, 6, 6, 6);
        b.Add(std::string(name) + "_1", Frame(32, 32, 4, 2, gold, C{70, 62, 40, 240}, C{50, 44, 30, 240}), 6, 6, 6, 6);
    }
    for (const char* name : {"chan_priv", "chan_wrld", "chan_grp", "chan_guild", "chan_team", "chan_sys", "rpt_on_00", "rpl_on_00"})
        b.Add(name, Frame(32, 32, 8, 2, gold, C{92, 74, 44, 255}, C{60, 46, 26, 255}), 10, 10, 10, 10);
    for (const char* name : {"rpt_off_0", "rpl_off_0"})
        b.Add(name, Frame(32, 32, 8, 2, C{100, 100, 110, 255}, C{60, 60, 66, 255}, C{44, 44, 50, 255}), 10, 10, 10, 10);

    const C palette[10] = {{230, 80, 70, 255},  {80, 170, 240, 255}, {110, 210, 100, 255}, {240, 200, 70, 255},
                           {190, 110, 230, 255}, {240, 140, 60, 255}, {90, 220, 210, 255},  {220, 220, 220, 255},
                           {240, 110, 170, 255}, {160, 130, 90, 255}};
    for (int i = 0; i < 20; ++i) b.Add("icon_" + std::to_string(i), Icon(i, palette[i % 10]));
    // The coin of the shop's own list (its extra balance): a ring, apart from gold's triangle and the
    // coupons' star.
    b.Add("coin_extra", Icon(5, palette[6]));
    // The role windows' looks of an icon: "_d" dimmed (a slot or profession not chosen), "_b" and "_p" the
    // large portrait of the chosen role or profession.
    for (int i = 0; i < 10; ++i) {
        b.Add("icon_" + std::to_string(i) + "_d", Icon(i, C{96, 96, 104, 255}));
        b.Add("icon_" + std::to_string(i) + "_b", Icon(i, palette[i]));
        b.Add("icon_" + std::to_string(i) + "_p", Icon(i, palette[i]));
    }
    // The status icons, by status type (types that share a picture name the first of them).
    for (int i = 0; i <= 46; ++i) b.Add("status_" + std::to_string(i), StatusBadge(i, palette[(i * 3) % 10]));
    // The character creation window's gender marks, per profession.
    const char* genders[6] = {"warrior_male", "warrior_fem", "magus_male", "magus_fem", "archer_male", "archer_fem"};
    for (int i = 0; i < 6; ++i) b.Add(genders[i], Icon(i % 2 == 0 ? 1 : 4, palette[i % 2 == 0 ? 1 : 8]));
    for (int i = 1; i <= 48; ++i) b.Add("emo_" + std::to_string(i), Face(i));

    const C quality[6] = {{150, 150, 150, 255}, {235, 235, 235, 255}, {90, 210, 90, 255},
                          {70, 140, 250, 255},  {180, 90, 240, 255},  {250, 150, 40, 255}};
    for (int i = 0; i < 6; ++i) {
        UIImage frame = Frame(56, 56, 6, 4, quality[i], C{0, 0, 0, 0}, C{0, 0, 0, 0});
        b.Add("quality_" + std::to_string(i), std::move(frame), 8, 8, 8, 8);
        b.Add("quality_" + std::to_string(i) + "_d", Frame(56, 56, 6, 4, C{110, 110, 116, 255}, C{0, 0, 0, 0}, C{0, 0, 0, 0}), 8, 8, 8, 8);
    }
    // The item cells' quality frames: four steps of each quality's colour.
    for (int q = 1; q <= 5; ++q)
        for (int f = 0; f < 4; ++f)
            b.Add("qframe" + std::to_string(q) + "_" + std::to_string(f), Frame(56, 56, 6, 3 + f % 2, quality[q], C{0, 0, 0, 0}, C{0, 0, 0, 0}), 8, 8, 8, 8);
    for (int i = 0; i < 8; ++i) b.Add("quality_fx_" + std::to_string(i), Glow(i, C{255, 210, 90, 255}));
    // The NPC menu's two turning rings: A a pale blue one of frames 1 to 9, B a gold one of frames 1 to
    // 8 that turns the other way.
    for (int i = 1; i <= 9; ++i) b.Add("npc_fx_a_" + std::to_string(i), Glow(i - 1, C{150, 210, 255, 255}));
    for (int i = 1; i <= 8; ++i) b.Add("npc_fx_b_" + std::to_string(i), Glow((9 - i) % 8, C{255, 196, 90, 255}));
    // Quality frames that circle in four steps, one colour per grade 1 to 5.
    for (int grade = 1; grade <= 5; ++grade)
        for (int f = 0; f < 4; ++f) b.Add("qframe" + std::to_string(grade) + "_" + std::to_string(f), Glow(f * 2, quality[grade]));
    // The item tips' quality glows by grade, four frames each.
    for (int grade = 1; grade <= 5; ++grade)
        for (int f = 0; f < 4; ++f) b.Add("qframe" + std::to_string(grade) + "_fx_" + std::to_string(f), Glow(f * 2, quality[grade]));
    // The item information panes' quality marks by the grade's colour letter, four frames each.
    const char* letters[5] = {"w", "g", "b", "p", "o"};
    for (int grade = 1; grade <= 5; ++grade)
        for (int f = 0; f < 4; ++f) b.Add(std::string(letters[grade - 1]) + "_mk_" + std::to_string(f), Glow(f * 2, quality[grade]));
    // The character windows' quality glows: a to e for grades 1 to 5, four frames each.
    for (int grade = 1; grade <= 5; ++grade)
        for (int f = 0; f < 4; ++f)
            b.Add(std::string(1, static_cast<char>('a' + grade - 1)) + "_fx_" + std::to_string(f), Glow(f * 2, quality[grade]));
    // The direction stick: a see-through round pad and the round knob that moves on it.
    b.Add("stick_base", Frame(96, 96, 48, 3, C{220, 220, 230, 200}, C{60, 64, 84, 120}, C{30, 32, 44, 120}));
    b.Add("stick_knob", Frame(48, 48, 24, 3, gold, C{170, 138, 76, 240}, C{110, 84, 44, 240}));
    // The settings page's marks for the controls on the left and on the right.
    b.Add("sdl", SideArrow(false, gold));
    b.Add("sdr", SideArrow(true, gold));
    // Claim buttons (claimable, not claimable) and the claimed stamp.
    b.Add("claim_on", Frame(32, 32, 8, 2, C{150, 240, 140, 255}, C{60, 150, 70, 255}, C{40, 110, 50, 255}), 10, 10, 10, 10);
    b.Add("claim_off", Frame(32, 32, 8, 2, C{150, 150, 150, 255}, C{90, 90, 96, 255}, C{64, 64, 70, 255}), 10, 10, 10, 10);
    // The stamp says what it marks: an empty red frame read as a button that does nothing.
    {
        const std::string word = "Claimed";
        const int wordWidth = font ? RenderText(*font, word, C{255, 255, 255, 255}, 2).width : 0;
        b.Add("claim_done", Worded(Frame(std::max(120, wordWidth + 28), 56, 8, 3, C{230, 70, 60, 255}, C{0, 0, 0, 0}, C{0, 0, 0, 0}),
                                   font, word, C{240, 90, 80, 255}));
    }

    // The stamp a claim leaves on its row: the claimed frame, its word a label over it.
    b.Add("claim_stamp", Frame(32, 32, 8, 3, C{230, 70, 60, 255}, C{0, 0, 0, 0}, C{0, 0, 0, 0}), 10, 10, 10, 10);

    // The status panel's travel tag, dim without the permission and lit with it (its caption is a
    // label over it), and the green badge that says the timed action is ready.
    b.Add("travel_off", Frame(32, 20, 6, 1, C{110, 110, 120, 255}, C{58, 58, 66, 235}, C{42, 42, 48, 235}), 7, 7, 6, 6);
    b.Add("travel_on", Frame(32, 20, 6, 2, gold, C{120, 96, 50, 240}, C{84, 64, 32, 240}), 7, 7, 6, 6);
    b.Add("ready_badge", Frame(32, 16, 7, 1, C{170, 240, 160, 255}, C{60, 150, 70, 245}, C{38, 104, 46, 245}), 7, 7, 6, 6);
    // The target panel's portraits of another player, by body group (a, b) and profession.
    for (int i = 0; i < 6; ++i)
        b.Add(std::string("portrait_") + (i < 3 ? "a" : "b") + std::to_string(i % 3 + 1), Icon(i % 3 + 1, palette[i % 3 + (i < 3 ? 1 : 4)]));
    // A skill's mark: set (a gold star) and cleared (a dim ring).
    b.Add("markedon", Icon(4, gold));
    // A party's rows: the leader's figure with its crown, a member's without.
    b.Add("party_leader", Figure(C{240, 150, 70, 255}, true));
    b.Add("party_member", Figure(C{120, 170, 220, 255}, false));
    b.Add("mark_cleard", Icon(5, C{110, 110, 120, 255}));
    // The command list's three preset gems and the gem pool.
    b.Add("gem1", Icon(2, C{230, 80, 70, 255}));
    b.Add("gem2", Icon(2, C{80, 170, 240, 255}));
    b.Add("gem3", Icon(2, C{110, 210, 100, 255}));
    b.Add("gempool", GemPool());
    // The mark of the pool's entry, whose draw is a surprise: a question mark on a gold disc.
    b.Add("pool_mark", Worded(Frame(40, 40, 20, 3, C{120, 84, 30, 255}, C{250, 214, 110, 255}, C{214, 160, 60, 255}), font, "?",
                              C{90, 40, 10, 255}));
    // The event window's column marks: a gold diamond, star and disc before the column captions.
    b.Add("column_a", Shrunk(Icon(2, gold), 26));
    b.Add("column_b", Shrunk(Icon(4, gold), 26));
    b.Add("column_c", Shrunk(Icon(0, gold), 26));
    // The event window's mode pictures: the heading's marks before and after its captions (a lead mark,
    // gems, a flag), the arrows either side of the page's title, one tint per mode, and the page's seal.
    const C modeTints[4] = {gold, palette[1], palette[2], palette[4]};
    b.Add("ev_lead_0", Shrunk(Icon(4, gold), 26));
    b.Add("ev_lead_1", Shrunk(Icon(4, palette[1]), 26));
    const char* gems[5] = {"ev_gem_a", "ev_gem_b", "ev_gem_c", "ev_gem_d", "ev_gem_e"};
    for (int i = 0; i < 5; ++i) b.Add(gems[i], Shrunk(Icon(2, palette[(i * 3 + 1) % 10]), 22));
    b.Add("ev_flag_0", Shrunk(Icon(3, gold), 26));
    b.Add("ev_flag_1", Shrunk(Icon(3, palette[1]), 26));
    for (int m = 0; m < 4; ++m) {
        b.Add("ev_title_l" + std::to_string(m), Shrunk(SideArrow(false, modeTints[m]), 24));
        b.Add("ev_title_r" + std::to_string(m), Shrunk(SideArrow(true, modeTints[m]), 24));
    }
    b.Add("ev_seal", Shrunk(Icon(0, palette[5]), 26));
    // A plain chip: the trading window's ornaments and its first currency.
    b.Add("chip", Frame(32, 32, 4, 1, C{70, 74, 96, 255}, C{44, 48, 64, 230}, C{36, 38, 52, 230}), 6, 6, 6, 6);
    // The automatic play indicator's four looks: the task's fight, the target's fight, the task's walk
    // and the travel map's fight.
    b.Add("auto_task_fight", Icon(4, C{230, 80, 70, 255}));
    b.Add("auto_target_fight", Icon(3, C{240, 140, 60, 255}));
    b.Add("auto_task_walk", Icon(2, C{110, 210, 100, 255}));
    b.Add("castle", Icon(1, C{160, 130, 90, 255}));
    // A skill's new badge: a small red disc.
    b.Add("badge", Icon(0, C{230, 70, 60, 255}));
    // The showcase page's two ornaments, in gold and in jade: one at each side of its heading.
    b.Add("deco_gold_a1", Frame(120, 24, 12, 3, gold, C{120, 96, 50, 220}, C{80, 62, 30, 220}));
    b.Add("deco_gold_b", Frame(120, 24, 12, 3, gold, C{120, 96, 50, 220}, C{80, 62, 30, 220}));
    b.Add("deco_jade_a", Frame(120, 24, 12, 3, C{120, 220, 170, 255}, C{50, 120, 90, 220}, C{30, 80, 60, 220}));
    b.Add("deco_jade_b", Frame(120, 24, 12, 3, C{120, 220, 170, 255}, C{50, 120, 90, 220}, C{30, 80, 60, 220}));
    // No rank yet: an empty grey badge.
    b.Add("rank_none", Frame(48, 48, 24, 3, C{130, 130, 140, 255}, C{60, 60, 70, 200}, C{40, 40, 48, 200}));
    // The inspect window's rank ribbons, one tint for each band of ranks; the rank's number reads on top.
    for (int r = 1; r <= 12; ++r) {
        const C edge = r <= 4 ? C{200, 140, 90, 255} : r <= 6 ? C{200, 205, 215, 255} : r <= 10 ? gold : C{120, 220, 170, 255};
        b.Add("rank_" + std::to_string(r), Frame(161, 28, 10, 2, edge, C{70, 56, 44, 235}, C{44, 34, 26, 235}));
    }
    // The draw board: a ring slot at rest and lit, three tier ribbons (tinted by the board), two coins.
    b.Add("draw_slot", Frame(40, 40, 8, 2, C{90, 90, 120, 255}, C{40, 42, 60, 200}, C{30, 32, 46, 200}), 10, 10, 10, 10);
    b.Add("draw_slot_lit", Frame(40, 40, 8, 4, C{255, 236, 140, 255}, C{250, 200, 80, 230}, C{200, 130, 40, 230}), 10, 10, 10, 10);
    for (int t = 1; t <= 3; ++t)
        b.Add("draw_tier" + std::to_string(t), Frame(48, 32, 12, 3, C{255, 255, 255, 255}, C{200, 200, 210, 255}, C{130, 130, 150, 255}), 14, 14, 10, 10);
    b.Add("draw_coin", Icon(0, C{240, 200, 70, 255}));
    b.Add("draw_gem", Icon(2, C{90, 220, 210, 255}));

    if (font) {
        const C white{255, 255, 255, 255};
        for (int d = 0; d < 10; ++d) b.Add("digit_" + std::to_string(d), RenderText(*font, std::to_string(d), white));
        // Countdown pictures are named by the bare digit.
        for (int d = 0; d < 10; ++d) b.Add(std::to_string(d), RenderText(*font, std::to_string(d), C{255, 214, 90, 255}, 2));
        // So are the ranks of the inspect window, up to 12.
        for (int d = 10; d <= 12; ++d) b.Add(std::to_string(d), RenderText(*font, std::to_string(d), C{255, 214, 90, 255}, 2));
        b.Add("digit_plus", RenderText(*font, "+", white));
        b.Add("digit_minus", RenderText(*font, "-", white));
    }
    // The exchange window: its two pages' titles and its two turning ornaments.
    b.Add("title_prices", Title(font, "Prices"));
    b.Add("title_claim", Title(font, "Claim"));
    b.Add("rosette_gold", Rosette(gold, C{255, 236, 160, 255}));
    b.Add("rosette_jade", Rosette(C{120, 220, 170, 255}, C{230, 255, 240, 255}));
    // The start screen's eleven banners: a framed strip in one of the icon colours with the game's name.
    for (int i = 1; i <= 11; ++i) b.Add("banner_" + std::to_string(i), Banner(font, palette[(i - 1) % 10]));
}

std::shared_ptr<UIAtlas> BuildPlaceholderAtlas(UIFont* font, UIImage* packed) {
    UIAtlasBuilder builder;
    AddPlaceholderSprites(builder, font);
    auto atlas = builder.Build();
    if (atlas) atlas->SetName("placeholder interface atlas");
    if (packed) *packed = builder.packed();
    return atlas;
}

}  // namespace ui::demo
