#pragma once
// A textured quad in the object's plane: size and pivot in local units, a rectangle of the texture and
// a colour. The texture is the one set here, else the material's main texture. Turning the object by
// 180 degrees about y shows it mirrored.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Renderer.h"

namespace engine {

class Texture;

class QuadRenderer : public Renderer {
public:
    QuadRenderer() = default;

    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};   // 0..1 across the quad; (0.5, 0.5) is its centre
    Rect uvRect{0, 0, 1, 1};
    Color color = Color::white();
    std::shared_ptr<Texture> texture;

    void Collect(RenderList& list) override;
};

}  // namespace engine
