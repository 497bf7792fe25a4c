#pragma once
// Draws the engine's screen texts (GUIText) with the interface kit's fonts.
#include <memory>

class UIFont;

namespace ui_screen_text {
// Installs the painter; texts use the given font, or the default font made at first use.
void Install(std::shared_ptr<UIFont> font = nullptr);
}  // namespace ui_screen_text
