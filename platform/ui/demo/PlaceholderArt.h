#pragma once
// Placeholder interface art drawn from plain shapes and the interface font: window and button frames,
// fields, scroll parts, list rows, icons, quality frames with their glow frames, digits. Sprite names:
//   window, button, button_hover, button_pressed, input, row, row_selected, scroll_bg, scroll_thumb,
//   slider_bg, slider_fill, white, icon_0..icon_9, quality_0..quality_5, quality_fx_0..quality_fx_7,
//   digit_0..digit_9, digit_plus, digit_minus, 0..9 (countdown digits), banner_1..banner_11.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIAtlasBuilder.h"

class UIAtlas;
class UIFont;

namespace ui::demo {

// Fills the builder with every placeholder sprite; the font draws the digits (none without it).
void AddPlaceholderSprites(UIAtlasBuilder& builder, UIFont* font);
// The interface atlas, packed.
std::shared_ptr<UIAtlas> BuildPlaceholderAtlas(UIFont* font, UIImage* packed = nullptr);
// Text drawn into a picture with the font at its own size, in a colour, with a dark outline.
UIImage RenderText(UIFont& font, const std::string& text, render::Color32 color, int outline = 1);

}  // namespace ui::demo
