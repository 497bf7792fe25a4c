/*
 * Draws a single quad over the widget's box, textured by the widget's own texture or, failing
 * that, by its material's. fillStamp() compares the values OnFill reads with the last ones, so
 * anything new that OnFill comes to depend on has to go into FillInputs too, or the panel keeps
 * drawing the old quad.
 */
#include "platform/ui/UITexture.h"

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

std::shared_ptr<engine::Texture> UITexture::mainTexture() const {
    if (texture_) return texture_;
    return material_ ? material_->mainTexture() : nullptr;
}

std::shared_ptr<engine::Shader> UITexture::shader() const { return material_ ? material_->shader() : nullptr; }

// A null shader drops the material, so shader() then gives null and only the widget's own texture
// is left to draw.
void UITexture::SetShader(std::shared_ptr<engine::Shader> shader) {
    if (!shader) {
        material_.reset();
        return;
    }
    if (material_)
        material_->SetShader(std::move(shader));
    else
        material_ = engine::Material::Create(std::move(shader));
}

void UITexture::MakePixelPerfect() {
    if (auto t = mainTexture()) {
        // The scale is the size in pixels of the part shown: a texture 256 wide with a uv width of
        // 0.5 gives 128.
        transform()->SetLocalScale({static_cast<float>(t->width() * uvRect_.width),
                                    static_cast<float>(t->height() * uvRect_.height), 1});
    }
    UIWidget::MakePixelPerfect();
}

std::uint64_t UITexture::fillStamp() const {
    FillInputs now;
    now.drawn = texture_ || material_;  // as OnFill decides: without its own texture, the material's
    now.uv = uvRect_;
    now.color = color_;
    now.pivot = static_cast<int>(pivot_);
    const engine::Vector2 size = relativeSize();
    now.sizeX = size.x;
    now.sizeY = size.y;
    return Restamp(now, fillInputs_, fillStamp_);
}

void UITexture::OnFill(UIGeometry& out) {
    if (!mainTexture() && !material_) return;
    engine::Vector2 mn, mx;
    LocalCorners(mn, mx);
    out.push_back(MakeUIQuad(mn.x, mn.y, mx.x, mx.y, uvRect_, color_));
}
