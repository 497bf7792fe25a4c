#pragma once
// Draws a frame: every enabled camera in depth order into its target (the screen target when it has
// none), then the screen quads (GUITexture) over the screen. The screen target is the logical screen
// that the client scales to its window; without one, cameras draw to the device's own screen.
#include <memory>

#include "platform/render/backend/Device.h"

namespace render {
class Texture;
}

namespace engine {

class RenderTexture;

class RenderSystem {
public:
    static void SetScreenTarget(std::shared_ptr<render::Texture> target);
    static render::Texture* ScreenTarget();
    // Size of the screen target, else the device's screen, else the logical 800 x 480.
    static int ScreenWidth();
    static int ScreenHeight();

    // Renders all cameras and screen quads and closes the frame on the device. With frames left out
    // while behind (a real-time loop), a frame that comes while the device still draws the last one is
    // not drawn, so that the loop never waits for the rasteriser; false then.
    static bool RenderFrame();
    static void LeaveOutFramesWhileBehind(bool leaveOut);
    // A frame was left out since the last one drawn: the screen target is behind the scene. A picture
    // about to be read draws it first.
    static bool PictureBehind();
    static void CatchUp();
    static const render::FrameStats& LastFrameStats();
    // The last frame handed the device what the one before did and was not drawn again: the screen
    // target still holds its picture, and a window showing it need not be shown again.
    static bool LastFrameKept();

    // Makes dest (null: the screen, or the camera's target inside its image effects) the device's target
    // and returns the viewport drawn into.
    static render::IntRect BindTarget(RenderTexture* dest);
    // Where a null destination goes while a camera's image effects run.
    static void PushNullTarget(render::Texture* target, const render::IntRect& viewport);
    static void PopNullTarget();
};

}  // namespace engine
