#pragma once
// A bitmap font built at start-up from TrueType files through FreeType. Glyphs are rasterised at one
// pixel size into the font's atlas when first needed; faces after the first fill the glyphs the first
// lacks (a Latin face, then a CJK face). Sizes it reports are in units of the font size ("relative"):
// a label scaled to 20 draws them 20 pixels per unit.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Texture2D;
}

class UIFont : public engine::Asset {
public:
    struct Glyph {
        float advance = 0;  // pixels
        int offsetX = 0;    // left bearing
        int offsetY = 0;    // top of the bitmap above the baseline
        int width = 0;
        int height = 0;
        int atlasX = 0;     // lower-left corner in the atlas (bottom row first)
        int atlasY = 0;
    };

    // One glyph placed by a layout, in font pixels: x from the line's start, line index, colour.
    struct Placed {
        const Glyph* glyph;
        float x;
        int line;
        engine::Color color;
    };
    struct Layout {
        std::vector<Placed> glyphs;
        std::vector<float> lineWidths;  // pixels
        float width = 0;                // widest line, pixels
    };

    ~UIFont() override;

    // Null (and a message in error) when no file could be opened.
    static std::shared_ptr<UIFont> FromTrueType(const std::vector<std::string>& paths, int pixelSize,
                                                std::string* error = nullptr);
    // The system's Latin font with its CJK font behind it.
    static std::shared_ptr<UIFont> CreateDefault(int pixelSize = 32);
    static const std::vector<std::string>& DefaultFontFiles();

    int size() const { return size_; }
    // Pixels from one line's top to the next, before the line spacing.
    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }
    // Extra pixels between lines and between characters.
    int lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int pixels) { lineSpacing_ = pixels; }
    int horizontalSpacing() const { return horizontalSpacing_; }
    void SetHorizontalSpacing(int pixels) { horizontalSpacing_ = pixels; }

    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    // Uploads glyphs rasterised since the last call; the panel calls it before drawing.
    void Flush();
    // Changes whenever the atlas was cleared (glyphs placed before then are stale).
    int generation() const { return generation_; }

    // The glyph of a code point (a blank one of zero width when no face has it).
    const Glyph& GetGlyph(char32_t codepoint);

    // Lays the text out; encoding: [rrggbb] and [-] change colour and are not printed.
    // maxWidth in pixels, 0 = no wrap. Wrapping breaks at spaces, inside words longer than a line,
    // and between CJK characters.
    Layout Print(std::string_view text, engine::Color base, bool encoding, float maxWidth = 0);
    // The same into `into`, whose storage is kept: a text laid out again in place allocates nothing (a
    // heap that gives memory back and takes it again costs page faults on every round of many labels).
    void Print(Layout& into, std::string_view text, engine::Color base, bool encoding, float maxWidth = 0);
    // The size the text takes, in units of the font size.
    engine::Vector2 CalculatePrintedSize(std::string_view text, bool encoding = true, float maxWidth = 0);
    // The text with line feeds where it wraps at maxWidth pixels.
    std::string WrapText(std::string_view text, float maxWidth, bool encoding = true);

    // A colour markup at the start of text: [rrggbb] (7 or 8 bytes consumed) or [-]; 0 when none.
    static size_t ParseSymbol(std::string_view text, size_t at, bool& pop, engine::Color& color);
    static std::string StripSymbols(std::string_view text);

private:
    void ClearAtlas();
    int AtlasHeight() const;
    void GrowAtlas(int rows);
    struct Impl;
    UIFont();
    const Glyph& Rasterise(char32_t codepoint);

    std::unique_ptr<Impl> impl_;
    int size_ = 0;
    int lineHeight_ = 0;
    int ascent_ = 0;
    int lineSpacing_ = 0;
    int horizontalSpacing_ = 0;
    int generation_ = 0;
    // Code point below 0x10000 -> glyph index + 1 (0: not yet), in pages of 256 code points made as a
    // page is first used: a font's texts use a few pages, and every font of a process keeps its table.
    std::vector<std::unique_ptr<std::array<int32_t, 256>>> bmp_;
    std::unordered_map<char32_t, int32_t> astral_;
    std::vector<std::unique_ptr<Glyph>> glyphs_;
    std::vector<std::unique_ptr<Glyph>> retired_;  // from before the atlas last started again
    std::shared_ptr<engine::Texture2D> texture_;
};
