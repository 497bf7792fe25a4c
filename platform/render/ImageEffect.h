#pragma once
// The per-frame image hook: a component on a camera's object that also derives from ImageEffect takes
// the camera's frame (source) and writes the next image (destination; null means the camera's own
// target). Enabled effects run in component order, each on the previous one's result.
namespace engine {

class RenderTexture;

class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace engine
