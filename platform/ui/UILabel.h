#pragma once
// Text in a bitmap font. Its local scale is the font size in pixels; line width (pixels, 0 = none)
// wraps at word boundaries; [rrggbb]...[-] colours runs unless markup is switched off.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/UIFont.h"
#include "platform/ui/UIWidget.h"

class UILabel : public UIWidget {
public:
    enum class Effect { None, Shadow, Outline };

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void SetFont(std::shared_ptr<UIFont> font);
    int lineWidth() const { return lineWidth_; }
    void SetLineWidth(int pixels);
    bool supportEncoding() const { return encoding_; }
    void SetSupportEncoding(bool on);
    bool multiLine() const { return multiLine_; }
    void SetMultiLine(bool on);
    bool password() const { return password_; }
    void SetPassword(bool on);

    Effect effectStyle() const { return effect_; }
    void SetEffectStyle(Effect effect) { effect_ = effect; }
    engine::Color effectColor() const { return effectColor_; }
    void SetEffectColor(engine::Color color) { effectColor_ = color; }
    engine::Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(engine::Vector2 distance) { effectDistance_ = distance; }

    // The text as it is drawn, before wrapping: stars for a password, one line unless multi-line.
    std::string shownText() const;
    // The text as laid out: wrapped at the line width, markup kept.
    const std::string& processedText();
    // Lines after wrapping.
    int lineCount();
    // The laid-out size in units of the font size (multiply by the scale for pixels).
    engine::Vector2 relativeSize() const override;
    // In pixels: the relative size times the local scale.
    engine::Vector2 printedSize();
    // In pixels, with or without markup read as markup (unwrapped when not wrapping).
    engine::Vector2 PrintedSize(bool encoding);

    void MakePixelPerfect() override;
    std::shared_ptr<engine::Texture> mainTexture() const override;
    void PrepareForDraw() override;
    void OnFill(UIGeometry& out) override;
    std::uint64_t fillStamp() const override;

private:
    bool Refresh() const;  // lays the text out again when something changed; true when it did
    float WrapWidthInFontPixels() const;

    std::string text_;
    std::shared_ptr<UIFont> font_;
    int lineWidth_ = 0;
    bool encoding_ = true;
    bool multiLine_ = true;
    bool password_ = false;
    Effect effect_ = Effect::None;
    engine::Color effectColor_ = engine::Color::black();
    engine::Vector2 effectDistance_{1, 1};

    mutable bool dirty_ = true;
    mutable float laidOutScale_ = 0;
    mutable int laidOutGeneration_ = -1;
    mutable UIFont::Layout layout_;
    mutable std::string processed_;
    mutable bool processedValid_ = false;

    // What OnFill reads besides the transform, as of the last fillStamp().
    struct FillInputs {
        std::uint64_t layouts = 0;
        const UIFont* font = nullptr;
        int fontSize = 0, lineHeight = 0, lineSpacing = 0, ascent = 0, atlasWidth = 0, atlasHeight = 0;
        engine::Color color;
        int pivot = 0;
        Effect effect = Effect::None;
        engine::Color effectColor;
        float effectX = 0, effectY = 0;
        bool operator==(const FillInputs&) const = default;
    };
    mutable std::uint64_t layouts_ = 0;  // counts the layouts Refresh made
    mutable FillInputs fillInputs_;
    mutable std::uint64_t fillStamp_ = 1;
};

// Sets a label's text when the label is there: a layout may leave a part out.
inline void SetText(const engine::Ref<UILabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}
