#include "platform/ui/UIFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Texture.h"

namespace {

constexpr int kAtlasSize = 1024;
// The atlas starts this many rows high and doubles as glyphs fill it (a font's Latin texts fit in the
// first rows; CJK texts grow it): a whole 1024-square atlas and its smaller level would sit in memory
// mostly empty. Its width stays, so that glyphs go where they would in the whole atlas.
constexpr int kFirstAtlasHeight = 256;
// Wide enough that the atlas's smaller levels (drawn for small labels) keep glyphs apart, also under
// the margin a small label draws around each glyph (UILabel).
constexpr int kPadding = 8;

// The next code point of UTF-8 text; malformed bytes come out as U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    const int extra = b0 >= 0xF8 ? -1 : b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

struct UIFont::Impl {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
    bool dirty = false;
    // What changed in the atlas since the last upload: the glyphs' blocks, or all of it.
    bool wholeDirty = true;
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    void MarkBlock(int x, int y, int w, int h) {
        if (!dirty) dirtyX0 = x, dirtyY0 = y, dirtyX1 = x + w, dirtyY1 = y + h;
        dirtyX0 = std::min(dirtyX0, x), dirtyY0 = std::min(dirtyY0, y);
        dirtyX1 = std::max(dirtyX1, x + w), dirtyY1 = std::max(dirtyY1, y + h);
        dirty = true;
    }

    ~Impl() {
        for (FT_Face f : faces) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
};

UIFont::UIFont() : impl_(std::make_unique<Impl>()), bmp_(0x10000 / 256) {}
UIFont::~UIFont() = default;

const std::vector<std::string>& UIFont::DefaultFontFiles() {
    static const std::vector<std::string> files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};
    return files;
}

std::shared_ptr<UIFont> UIFont::CreateDefault(int pixelSize) {
    std::string error;
    auto font = FromTrueType(DefaultFontFiles(), pixelSize, &error);
    if (!font) engine::Debug::LogError("interface font: " + error);
    return font;
}

std::shared_ptr<UIFont> UIFont::FromTrueType(const std::vector<std::string>& paths, int pixelSize,
                                             std::string* error) {
    if (pixelSize < 4 || pixelSize > 256) {
        if (error) *error = "font size out of range";
        return nullptr;
    }
    std::shared_ptr<UIFont> font(new UIFont());
    Impl& impl = *font->impl_;
    if (FT_Init_FreeType(&impl.library) != 0) {
        if (error) *error = "FreeType did not start";
        return nullptr;
    }
    std::string missing;
    for (const std::string& path : paths) {
        FT_Face face = nullptr;
        if (FT_New_Face(impl.library, path.c_str(), 0, &face) != 0) {
            missing += (missing.empty() ? "" : ", ") + path;
            continue;
        }
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        impl.faces.push_back(face);
    }
    if (impl.faces.empty()) {
        if (error) *error = "cannot open " + (missing.empty() ? std::string("any font file") : missing);
        return nullptr;
    }
    FT_Face primary = impl.faces.front();
    font->size_ = pixelSize;
    font->ascent_ = static_cast<int>(std::lround(primary->size->metrics.ascender / 64.0));
    const int descent = static_cast<int>(std::lround(-primary->size->metrics.descender / 64.0));
    font->lineHeight_ = std::max(pixelSize, font->ascent_ + descent);
    font->SetName(paths.empty() ? "font" : paths.front());
    font->texture_ = engine::Texture2D::Create(kAtlasSize, kFirstAtlasHeight, render::TextureFormat::Alpha8);
    font->texture_->SetName("font atlas");
    // Labels draw the glyphs at a fraction of their raster size: without smaller levels, a stroke thinner
    // than the step between samples (the stem of an "i" or an "l") vanishes.
    font->texture_->SetFilterMode(render::FilterMode::Trilinear);
    font->ClearAtlas();
    impl.dirty = true;
    font->Flush();
    return font;
}

// The atlas texture keeps the only CPU copy of the glyphs, one byte a pixel; it reads as white with the
// glyphs' coverage as alpha, so that filtering at a glyph's edge blends towards white rather than black.
void UIFont::ClearAtlas() {
    if (texture_) texture_->native()->ClearPixels();
    impl_->wholeDirty = true;
}

int UIFont::AtlasHeight() const { return texture_ ? texture_->height() : kAtlasSize; }

// Twice as high (or more) until `rows` fit, the glyphs kept where they are: rows count from the
// bottom, so the new rows come above them. Labels see the new height in their fill and fill again.
// The grown atlas goes up whole, its smaller level made by the driver as on the first upload.
void UIFont::GrowAtlas(int rows) {
    if (!texture_) return;
    int height = AtlasHeight();
    while (height < rows && height < kAtlasSize) height *= 2;
    height = std::min(height, kAtlasSize);
    render::Texture& atlas = *texture_->native();
    const std::vector<std::uint8_t> kept = atlas.AlphaPixels();
    const int keptHeight = atlas.Height();
    if (!atlas.Resize(kAtlasSize, height)) return;
    atlas.SetAlphaPixels(0, 0, kAtlasSize, keptHeight, kept);
    impl_->wholeDirty = true;
    impl_->dirty = true;
}

void UIFont::Flush() {
    if (!impl_->dirty || !texture_) return;
    // New glyphs go up as one block (a window's first letters), not as the whole atlas again.
    if (impl_->wholeDirty) texture_->Apply();
    else texture_->native()->ApplyAlphaBlock(impl_->dirtyX0, impl_->dirtyY0, impl_->dirtyX1 - impl_->dirtyX0, impl_->dirtyY1 - impl_->dirtyY0);
    impl_->dirty = false;
    impl_->wholeDirty = false;
}

const UIFont::Glyph& UIFont::GetGlyph(char32_t codepoint) {
    int32_t slot = 0;
    if (codepoint < 0x10000) {
        if (const auto& page = bmp_[codepoint >> 8]) slot = (*page)[codepoint & 0xFF];
    } else if (auto it = astral_.find(codepoint); it != astral_.end()) {
        slot = it->second;
    }
    if (slot > 0) return *glyphs_[static_cast<size_t>(slot - 1)];
    return Rasterise(codepoint);
}

const UIFont::Glyph& UIFont::Rasterise(char32_t codepoint) {
    auto glyph = std::make_unique<Glyph>();
    Impl& impl = *impl_;
    FT_Face face = nullptr;
    FT_UInt index = 0;
    for (FT_Face f : impl.faces) {
        index = FT_Get_Char_Index(f, codepoint);
        if (index != 0) {
            face = f;
            break;
        }
    }
    if (face && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot g = face->glyph;
        glyph->advance = static_cast<float>(g->advance.x) / 64.0f;
        glyph->offsetX = g->bitmap_left;
        glyph->offsetY = g->bitmap_top;
        const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
        if (w > 0 && h > 0 && w < kAtlasSize / 2 && h < kAtlasSize / 2) {
            if (impl.shelfX + w + kPadding > kAtlasSize) {
                impl.shelfX = kPadding;
                impl.shelfY += impl.shelfHeight + kPadding;
                impl.shelfHeight = 0;
            }
            if (impl.shelfY + h + kPadding > AtlasHeight() && AtlasHeight() < kAtlasSize) GrowAtlas(impl.shelfY + h + kPadding);
            if (impl.shelfY + h + kPadding > AtlasHeight()) {
                // The atlas is full: start it again; glyphs come back as they are asked for.
                impl.shelfX = impl.shelfY = kPadding;
                impl.shelfHeight = 0;
                ClearAtlas();
                for (auto& page : bmp_) page.reset();
                astral_.clear();
                // Layouts still point at the old glyphs; they stay alive (and are laid out again).
                for (auto& old : glyphs_) retired_.push_back(std::move(old));
                glyphs_.clear();
                ++generation_;
            }
            glyph->width = w;
            glyph->height = h;
            glyph->atlasX = impl.shelfX;
            glyph->atlasY = impl.shelfY;
            std::vector<std::uint8_t> block(static_cast<size_t>(w) * h);
            for (int row = 0; row < h; ++row) {
                const unsigned char* src = g->bitmap.buffer + row * g->bitmap.pitch;
                // Bitmaps come top row first; the atlas keeps the bottom row first.
                std::copy(src, src + w, block.begin() + static_cast<std::ptrdiff_t>(h - 1 - row) * w);
            }
            if (texture_) texture_->native()->SetAlphaPixels(impl.shelfX, impl.shelfY, w, h, block);
            impl.MarkBlock(impl.shelfX, impl.shelfY, w, h);
            impl.shelfX += w + kPadding;
            impl.shelfHeight = std::max(impl.shelfHeight, h);
        }
    } else if (codepoint != 0xFFFD && codepoint != '?') {
        // No face draws it: show the replacement mark's advance so the gap is visible.
        const Glyph& fallback = GetGlyph('?');
        *glyph = fallback;
    }
    glyphs_.push_back(std::move(glyph));
    const auto slot = static_cast<int32_t>(glyphs_.size());
    if (codepoint < 0x10000) {
        auto& page = bmp_[codepoint >> 8];
        if (!page) page = std::make_unique<std::array<int32_t, 256>>();  // zeroed
        (*page)[codepoint & 0xFF] = slot;
    } else
        astral_[codepoint] = slot;
    return *glyphs_.back();
}

size_t UIFont::ParseSymbol(std::string_view text, size_t at, bool& pop, engine::Color& color) {
    if (at >= text.size() || text[at] != '[') return 0;
    if (at + 2 < text.size() && text[at + 1] == '-' && text[at + 2] == ']') {
        pop = true;
        return 3;
    }
    if (at + 7 < text.size() && text[at + 7] == ']') {
        int v[6];
        for (int k = 0; k < 6; ++k) {
            v[k] = HexDigit(text[at + 1 + k]);
            if (v[k] < 0) return 0;
        }
        pop = false;
        color = engine::Color::FromBytes(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                                         static_cast<uint8_t>(v[4] * 16 + v[5]));
        return 8;
    }
    return 0;
}

std::string UIFont::StripSymbols(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool pop = false;
        engine::Color c;
        if (size_t n = ParseSymbol(text, i, pop, c)) {
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

UIFont::Layout UIFont::Print(std::string_view text, engine::Color base, bool encoding, float maxWidth) {
    Layout layout;
    Print(layout, text, base, encoding, maxWidth);
    return layout;
}

void UIFont::Print(Layout& layout, std::string_view text, engine::Color base, bool encoding, float maxWidth) {
    layout.glyphs.clear();
    layout.lineWidths.clear();
    layout.width = 0;
    layout.glyphs.reserve(text.size());
    std::vector<engine::Color> colors{base};
    float x = 0;
    int line = 0;
    size_t lineStart = 0;         // index of the line's first glyph
    size_t breakAt = SIZE_MAX;    // index of the glyph after the line's last space
    float breakX = 0;             // x where that glyph starts
    float breakWidth = 0;         // the line's width without the space
    auto endLine = [&](float width) {
        layout.lineWidths.push_back(width);
        layout.width = std::max(layout.width, width);
    };
    const float spacing = static_cast<float>(horizontalSpacing_);
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            endLine(x);
            ++line;
            x = 0;
            ++i;
            lineStart = layout.glyphs.size();
            breakAt = SIZE_MAX;
            continue;
        }
        if (encoding && c == '[') {
            bool pop = false;
            engine::Color color;
            if (size_t n = ParseSymbol(text, i, pop, color)) {
                if (pop) {
                    if (colors.size() > 1) colors.pop_back();
                } else {
                    color.a = base.a;
                    colors.push_back(color);
                }
                i += n;
                continue;
            }
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        const char32_t cp = NextCodePoint(text, i);
        const Glyph& g = GetGlyph(cp);
        const float advance = g.advance + spacing;
        if (maxWidth > 0 && x + advance > maxWidth && layout.glyphs.size() > lineStart && cp != ' ') {
            if (breakAt != SIZE_MAX && breakAt > lineStart && breakAt <= layout.glyphs.size() && !IsCjk(cp)) {
                // Carry the last word over to a new line.
                endLine(breakWidth);
                ++line;
                const float shift = breakX;
                for (size_t k = breakAt; k < layout.glyphs.size(); ++k) {
                    layout.glyphs[k].x -= shift;
                    layout.glyphs[k].line = line;
                }
                x -= shift;
                lineStart = breakAt;
            } else {
                endLine(x);
                ++line;
                x = 0;
                lineStart = layout.glyphs.size();
            }
            breakAt = SIZE_MAX;
        }
        if (cp == ' ') {
            breakWidth = x;
            x += advance;
            breakAt = layout.glyphs.size();
            breakX = x;
            continue;
        }
        if (IsCjk(cp) && layout.glyphs.size() > lineStart) {
            breakAt = layout.glyphs.size();
            breakX = breakWidth = x;
        }
        layout.glyphs.push_back({&g, x, line, colors.back()});
        x += advance;
    }
    endLine(x);
}

engine::Vector2 UIFont::CalculatePrintedSize(std::string_view text, bool encoding, float maxWidth) {
    if (size_ <= 0) return {};
    Layout layout = Print(text, engine::Color::white(), encoding, maxWidth);
    const auto lines = static_cast<float>(layout.lineWidths.size());
    const float height = lines * lineHeight_ + (lines - 1) * lineSpacing_;
    return {layout.width / size_, height / size_};
}

std::string UIFont::WrapText(std::string_view text, float maxWidth, bool encoding) {
    if (maxWidth <= 0) return std::string(text);
    // Rebuild the text from the layout's line breaks, keeping markup where it stood.
    Layout layout = Print(text, engine::Color::white(), encoding, maxWidth);
    std::string out;
    out.reserve(text.size() + layout.lineWidths.size());
    size_t glyph = 0;
    int line = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            out.push_back(c);
            ++line;
            ++i;
            continue;
        }
        if (encoding && c == '[') {
            bool pop = false;
            engine::Color color;
            if (size_t n = ParseSymbol(text, i, pop, color)) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        }
        const size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        if (cp == ' ' || cp == '\r') {
            // A space where the next glyph starts a new line becomes the line feed.
            if (cp == ' ' && glyph < layout.glyphs.size() && layout.glyphs[glyph].line > line) {
                bool onlySpaces = true;
                for (size_t k = i; k < text.size() && text[k] != '\n'; ++k)
                    if (text[k] != ' ') {
                        onlySpaces = false;
                        break;
                    }
                if (!onlySpaces) {
                    // Only the first space of a run turns into the break.
                    if (out.empty() || out.back() != '\n') out.push_back('\n');
                    line = layout.glyphs[glyph].line;
                    continue;
                }
            }
            out.append(text.substr(start, i - start));
            continue;
        }
        if (glyph < layout.glyphs.size() && layout.glyphs[glyph].line > line) {
            if (out.empty() || out.back() != '\n') out.push_back('\n');
            line = layout.glyphs[glyph].line;
        }
        ++glyph;
        out.append(text.substr(start, i - start));
    }
    return out;
}
