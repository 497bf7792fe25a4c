#pragma once
// Full-screen drawing of a texture into a target through a shader pass.
#include <memory>

#include "platform/render/backend/RenderTypes.h"

namespace render {

class Device;
class MaterialState;
class Texture;
struct ShaderDesc;

// Draws source (as _MainTex; null leaves the material's own _MainTex, else white) over the whole of
// target (null: the screen) with the given pass of shader, or every pass in order when pass is -1.
// A null shader copies. Leaves the device's target set to target. Returns the number of passes drawn.
int Blit(Device& device, Texture* source, Texture* target, const ShaderDesc* shader, int pass,
         std::shared_ptr<const MaterialState> material);

// The same into a pixel rectangle of the current target (how a frame reaches a letterboxed window).
int BlitToViewport(Device& device, Texture* source, const IntRect& viewport, const ShaderDesc* shader, int pass,
                   std::shared_ptr<const MaterialState> material);

}  // namespace render
