#pragma once
// A texture drawn flat over the screen after the cameras. The object's position gives the place in
// 0..1 of the screen (z orders them: larger z is drawn later), its scale the size in 0..1 of the
// screen, and pixelInset adds pixels to both. A colour of mid grey (0.5) draws the texture unchanged.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"

namespace engine {

class Texture;

class GUITexture : public Behaviour {
public:
    GUITexture();
    ~GUITexture() override;

    std::shared_ptr<Texture> texture;
    Color color{0.5f, 0.5f, 0.5f, 0.5f};
    Rect pixelInset;

    // The rectangle drawn, in screen pixels (lower-left origin).
    Rect ScreenRect() const;
    // Draws every enabled screen quad over the screen.
    static void DrawAll();
};

}  // namespace engine
