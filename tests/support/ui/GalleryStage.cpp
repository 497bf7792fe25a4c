#include "tests/support/ui/GalleryStage.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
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
    UILayoutRegistry::SetAtlasResolver(nullptr);
    UILayoutRegistry::SetFontResolver(nullptr);
}

render::Color32 GalleryStage::PixelNear(const std::vector<render::Color32>& screen, const engine::Transform& object,
                                        float x, float y) {
    const int width = capture_.Screen()->Width(), height = capture_.Screen()->Height();
    const engine::Vector3 place = object.localPosition() + engine::Vector3{x, y, 0};
    const engine::Vector3 p = camera_->WorldToScreenPoint(object.parent() ? object.parent()->TransformPoint(place) : place);
    const int px = std::clamp(static_cast<int>(p.x), 0, width - 1), py = std::clamp(static_cast<int>(p.y), 0, height - 1);
    const size_t index = static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px);
    return index < screen.size() ? screen[index] : render::Color32{};
}

bool GalleryStage::Shoot(const std::string& name, std::string* error) {
    if (!capture_.Save((std::filesystem::path(folder_) / (name + ".png")).string(), error)) return false;
    std::string missing;
    if (root_)
        for (auto& sprite : root_->GetComponentsInChildren<UISprite>())
            if (sprite->enabled() && sprite->gameObject()->activeInHierarchy() && sprite->atlas() && !sprite->spriteName().empty() &&
                !sprite->GetAtlasSprite())
                missing += " \"" + sprite->spriteName() + "\" (" + sprite->gameObject()->name() + ")";
    if (missing.empty()) return true;
    if (error) *error = name + ": sprites not in the atlas:" + missing;
    return false;
}

}  // namespace ui::testing
