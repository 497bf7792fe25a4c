#pragma once
// The stage of a window gallery: the offscreen capture, the placeholder font and atlas as the layouts'
// resolvers, an interface root of 480 logical rows and its camera under a given object. Without GLES 3
// it is not Ready and sets nothing up, so a test can skip. Its end clears the resolvers and, through the
// capture, shuts the engine down while the device still lives.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "tests/support/render/OffscreenCapture.h"

class UIAtlas;
class UIFont;
class UIRoot;
namespace engine {
class Camera;
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace ui::testing {

class GalleryStage {
public:
    // The root gets a UIRoot unless it has one; folder is where Shoot writes.
    GalleryStage(engine::Engine& engine, engine::GameObject& root, std::string folder);
    ~GalleryStage();
    GalleryStage(const GalleryStage&) = delete;
    GalleryStage& operator=(const GalleryStage&) = delete;

    bool Ready() const { return capture_.Ready(); }
    const std::string& Reason() const { return capture_.Reason(); }
    render::testing::OffscreenCapture& Capture() { return capture_; }
    const std::shared_ptr<UIFont>& Font() const { return font_; }
    const std::shared_ptr<UIAtlas>& Atlas() const { return atlas_; }
    // The interface camera (a window may change its size).
    engine::Camera* Camera() const { return camera_.get(); }

    // Writes the screen as <folder>/<name>.png; false with the reason otherwise, and false (the picture
    // written) when a sprite shown under the root names a picture the atlas lacks (it draws nothing) or
    // when a goods cell's glow shows around its back (GlowBeyondCells).
    bool Shoot(const std::string& name, std::string* error = nullptr);
    // The goods cells under the root whose quality glow shows outside their backs: a cell is a back
    // ("Bg") beside a glow ring ("Frame", a "qframe" sprite), and just outside the middle of each side of
    // its back the screen must show what it shows with every glow hidden. One line a side that fails.
    std::vector<std::string> GlowBeyondCells(const std::vector<render::Color32>& screen);
    // The pixel of a screen read by Capture().Read() under the object's place moved by (x, y) in the
    // units its layout places it in (its parent's), clamped to the screen.
    render::Color32 PixelNear(const std::vector<render::Color32>& screen, const engine::Transform& object, float x, float y);
    // The screen drawn with the objects hidden, then drawn again with them back.
    std::vector<render::Color32> ScreenWithout(const std::vector<engine::GameObject*>& hidden);
    // The points of the sprite's drawn rectangle (grown by margin units each side, its parent's units) where
    // the screen shows other than it does with the object hidden: what the object covers of the sprite.
    int CoveredBy(const std::vector<render::Color32>& screen, const engine::Transform& sprite, engine::GameObject& object, float margin = 0);

private:
    // The object's place moved by (x, y) in its parent's units, in screen pixels (rows from the bottom).
    engine::Vector3 ScreenPoint(const engine::Transform& object, float x, float y) const;

    render::testing::OffscreenCapture capture_;
    std::string folder_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIAtlas> atlas_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace ui::testing
