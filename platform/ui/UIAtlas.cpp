#include "platform/ui/UIAtlas.h"

#include "platform/render/Texture2D.h"

void UIAtlas::AddSprite(Sprite sprite) {
    for (Sprite& s : sprites_)
        if (s.name == sprite.name) {
            s = std::move(sprite);
            return;
        }
    sprites_.push_back(std::move(sprite));
}

const UIAtlas::Sprite* UIAtlas::GetSprite(std::string_view name) const {
    for (const Sprite& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const Sprite& s : sprites_) names.push_back(s.name);
    return names;
}

engine::Rect UIAtlas::UvRect(const Sprite& s) const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {s.x / w, 1.0f - static_cast<float>(s.y + s.height) / h, s.width / w, s.height / h};
}
