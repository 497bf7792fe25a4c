#pragma once
// A text shown flat over the screen after the cameras, like GUITexture: the object's position gives
// the text's upper-left corner in 0..1 of the screen, pixelOffset adds pixels. The renderer has no
// fonts of its own: the interface kit, which owns them, installs the painter that lays texts out
// (without one, texts are kept but not drawn).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace render {
class SpriteBatcher;
}

namespace engine {

class Material;

class GUIText : public Behaviour {
public:
    GUIText();
    ~GUIText() override;

    std::string text;
    Color color = Color::white();
    Vector2 pixelOffset;
    // Pixels per line; 0 takes the painter's default.
    int fontSize = 0;
    // Created on first use, like a renderer's own material.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Adds one text's glyph quads in screen pixels (lower-left origin) of a screen of the given size.
    using Painter = std::function<void(const GUIText& text, float screenWidth, float screenHeight,
                                       render::SpriteBatcher& batcher)>;
    static void SetPainter(Painter painter);
    static bool HasPainter();
    // Draws every enabled text over the screen.
    static void DrawAll();

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
