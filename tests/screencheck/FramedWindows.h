#pragma once
// Readings of a window on the screen that the suites measuring windows against their frames share.
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/screencheck/ScreenCheck.h"

namespace screencheck {

// The largest framed (sliced or tiled) picture drawn under root: a window's backdrop.
inline std::optional<Box> LargestFramedPicture(const engine::Camera& camera, engine::GameObject& root) {
    std::optional<Box> best;
    for (auto& sprite : root.GetComponentsInChildren<UISprite>()) {
        if (sprite->type() != UISprite::Type::Sliced && sprite->type() != UISprite::Type::Tiled) continue;
        auto box = DrawnBox(camera, *sprite);
        if (box && (!best || box->width() * box->height() > best->width() * best->height())) best = box;
    }
    return best;
}

// Whether a drawn label under root holds the text.
inline bool ShowsText(const engine::Camera& camera, engine::GameObject& root, const std::string& text) {
    for (auto& label : root.GetComponentsInChildren<UILabel>())
        if (label->text().find(text) != std::string::npos && DrawnBox(camera, *label)) return true;
    return false;
}

}  // namespace screencheck
