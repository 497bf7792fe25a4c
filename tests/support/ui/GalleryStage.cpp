/*
 * Sets up a small interface scene on an offscreen capture, then saves its screen and checks it.
 * The checks on pixels work by comparison: ScreenWithout draws the scene again with some objects
 * hidden, and where the two pictures differ, those objects are what is seen. ScreenPoint and
 * PixelNear carry layout places to pixels for this, through the camera that the constructor makes
 * only when the capture is Ready. Shoot ties it together: it saves first, then looks for missing
 * sprites and stray glow.
 */
#include "tests/support/ui/GalleryStage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/layout/UILayout.h"

namespace ui::testing {

GalleryStage::GalleryStage(engine::Engine& engine, engine::GameObject& root, std::string folder)
    : capture_(engine), folder_(std::move(folder)), root_(&root) {
    if (!capture_.Ready()) return;
    font_ = UIFont::CreateDefault(32);
    atlas_ = ui::demo::BuildPlaceholderAtlas(font_.get());
    // Both resolvers ignore the name they are asked for and return the one placeholder. Their
    // lambdas hold shared pointers, so the atlas and font live on in the registry until the
    // destructor clears them.
    UILayoutRegistry::SetAtlasResolver([atlas = atlas_](std::string_view) { return atlas; });
    UILayoutRegistry::SetFontResolver([font = font_](std::string_view) { return font; });
    auto scaler = root.GetComponent<UIRoot>();
    if (!scaler) scaler = root.AddComponent<UIRoot>();
    scaler->SetManualHeight(480);
    scaler->Rescale();
    auto cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform()->SetParent(root.transform(), false);
    cameraObject->transform()->SetLocalPosition({0, 0, -1000});
    camera_ = cameraObject->AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(1);
    camera_->SetBackgroundColor({0.07f, 0.08f, 0.12f, 1});
    cameraObject->AddComponent<UICamera>();
}

GalleryStage::~GalleryStage() {
    if (!capture_.Ready()) return;
    // The resolvers go first, while the device lives. capture_ is the first member and so the last
    // destroyed: its engine shutdown comes after font_ and atlas_ have been let go.
    UILayoutRegistry::SetAtlasResolver(nullptr);
    UILayoutRegistry::SetFontResolver(nullptr);
}

engine::Vector3 GalleryStage::ScreenPoint(const engine::Transform& object, float x, float y) const {
    // The offset is added before the parent's transform, so the object's own scale, which holds a
    // sprite's size here, does not stretch it: an object at (100, 50) moved by (10, 0) is the
    // parent's point (110, 50).
    const engine::Vector3 place = object.localPosition() + engine::Vector3{x, y, 0};
    return camera_->WorldToScreenPoint(object.parent() ? object.parent()->TransformPoint(place) : place);
}

render::Color32 GalleryStage::PixelNear(const std::vector<render::Color32>& screen, const engine::Transform& object,
                                        float x, float y) {
    const int width = capture_.Screen()->Width(), height = capture_.Screen()->Height();
    const engine::Vector3 p = ScreenPoint(object, x, y);
    const int px = std::clamp(static_cast<int>(p.x), 0, width - 1), py = std::clamp(static_cast<int>(p.y), 0, height - 1);
    // Rows follow each other from the bottom: on a screen 800 wide, column 10 of row 2 is index
    // 1610. An empty or short screen gives a default colour instead of a read past its end.
    const size_t index = static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px);
    return index < screen.size() ? screen[index] : render::Color32{};
}

std::vector<std::string> GalleryStage::GlowBeyondCells(const std::vector<render::Color32>& screen) {
    struct Cell {
        engine::GameObject* glow;
        engine::Transform* back;
        float left = 0, right = 0, bottom = 0, top = 0;  // the back on the screen
    };
    std::vector<Cell> cells;
    if (!root_ || screen.empty()) return {};
    for (auto& sprite : root_->GetComponentsInChildren<UISprite>()) {
        engine::Transform* glow = sprite->transform();
        // The rfind from position 0 is a prefix test, so any sprite name that begins with "qframe"
        // counts. Hidden or disabled glows are left out, as they draw nothing.
        if (!sprite->enabled() || !sprite->gameObject()->activeInHierarchy() || glow->gameObject()->name() != "Frame" ||
            sprite->spriteName().rfind("qframe", 0) != 0 || !glow->parent())
            continue;
        auto back = glow->parent()->Find("Bg");
        if (!back || !back->gameObject()->activeInHierarchy()) continue;
        const float hx = back->localScale().x / 2, hy = back->localScale().y / 2;
        const engine::Vector3 a = ScreenPoint(*back, -hx, -hy), b = ScreenPoint(*back, hx, hy);
        // The corners are sorted because a negative scale would swap them, and onABack needs left
        // <= right and bottom <= top.
        cells.push_back({glow->gameObject(), back.get(), std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)});
    }
    // A place on another cell's back shows that cell's own glow.
    auto onABack = [&](const engine::Vector3& p) {
        return std::any_of(cells.begin(), cells.end(), [&](const Cell& c) { return p.x >= c.left && p.x <= c.right && p.y >= c.bottom && p.y <= c.top; });
    };
    if (cells.empty()) return {};
    // The same screen drawn without the glows: outside the backs, whatever differs is glow.
    std::vector<engine::GameObject*> glows;
    for (const Cell& cell : cells) glows.push_back(cell.glow);
    // All glows are hidden at once, so one bare picture serves every cell.
    const std::vector<render::Color32> bare = ScreenWithout(glows);
    std::vector<std::string> found;
    for (const Cell& cell : cells) {
        const float hx = cell.back->localScale().x / 2, hy = cell.back->localScale().y / 2;
        // Walks outwards from the middle of each side, from 2 to 8 units beyond the edge. For a
        // back 80 wide, the right side is looked at from x = 42 to x = 48.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            for (float out = 2; out <= 8; out += 1) {
                const float x = static_cast<float>(dx) * (hx + out), y = static_cast<float>(dy) * (hy + out);
                // From here outwards the side is given up, since another cell's picture begins.
                if (onABack(ScreenPoint(*cell.back, x, y))) break;
                const render::Color32 seen = PixelNear(screen, *cell.back, x, y), without = PixelNear(bare, *cell.back, x, y);
                const int off = std::max({std::abs(seen.r - without.r), std::abs(seen.g - without.g), std::abs(seen.b - without.b)});
                // The largest difference of the three colour channels decides: 11 passes, 12 is
                // reported. The first hit ends the side, so a side gives one line at most.
                if (off < 12) continue;
                found.push_back(cell.back->parent()->gameObject()->name() + " side (" + std::to_string(dx) + ", " + std::to_string(dy) +
                                "): glow " + std::to_string(static_cast<int>(out)) + " beyond the back");
                break;
            }
    }
    return found;
}

std::vector<render::Color32> GalleryStage::ScreenWithout(const std::vector<engine::GameObject*>& hidden) {
    std::vector<bool> was;
    for (auto* object : hidden) {
        // Keeps each object's own switch, not whether it shows, so one that was already off stays
        // off afterwards. List an object once: a second entry would record it as off and leave it
        // so.
        was.push_back(object->activeSelf());
        object->SetActive(false);
    }
    engine::RenderSystem::RenderFrame();
    std::vector<render::Color32> bare = capture_.Read();
    for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->SetActive(was[i]);
    // The target holds the full scene again after this, so a later Read or Save does not get the
    // bare picture; that one was copied out before.
    engine::RenderSystem::RenderFrame();
    return bare;
}

int GalleryStage::CoveredBy(const std::vector<render::Color32>& screen, const engine::Transform& sprite, engine::GameObject& object, float margin) {
    const std::vector<render::Color32> bare = ScreenWithout({&object});
    const float hx = sprite.localScale().x / 2 + margin, hy = sprite.localScale().y / 2 + margin;
    int covered = 0;
    // Counts points one unit apart with both edges included, not screen pixels: a 10 by 4 sprite
    // without margin has 11 x 5 = 55 points, and a margin of 1 makes it 13 x 7 = 91.
    for (float y = -hy; y <= hy; y += 1)
        for (float x = -hx; x <= hx; x += 1) {
            const render::Color32 seen = PixelNear(screen, sprite, x, y), without = PixelNear(bare, sprite, x, y);
            covered += std::max({std::abs(seen.r - without.r), std::abs(seen.g - without.g), std::abs(seen.b - without.b)}) >= 12 ? 1 : 0;
        }
    return covered;
}

bool GalleryStage::Shoot(const std::string& name, std::string* error) {
    // Saving comes first so that the picture is there to look at when a check below fails. It also
    // returns early when the capture is not Ready, before anything needs the camera.
    if (!capture_.Save((std::filesystem::path(folder_) / (name + ".png")).string(), error)) return false;
    std::string missing;
    if (root_)
        for (auto& sprite : root_->GetComponentsInChildren<UISprite>())
            if (sprite->enabled() && sprite->gameObject()->activeInHierarchy() && sprite->atlas() && !sprite->spriteName().empty() &&
                !sprite->GetAtlasSprite())
                missing += " \"" + sprite->spriteName() + "\" (" + sprite->gameObject()->name() + ")";
    std::string glow;
    for (const std::string& line : GlowBeyondCells(capture_.Read())) glow += "\n  " + line;
    if (missing.empty() && glow.empty()) return true;
    // Both kinds of failure go into one text, for example: shop: sprites not in the atlas: "coin"
    // (Icon).
    if (error) *error = name + (missing.empty() ? "" : ": sprites not in the atlas:" + missing) + (glow.empty() ? "" : ": cells' glow:" + glow);
    return false;
}

}  // namespace ui::testing
