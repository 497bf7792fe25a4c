#pragma once
// A whole texture as a widget, with an optional material (its shader can be swapped).
#include <cstdint>
#include <memory>

#include "platform/engine/Rect.h"
#include "platform/ui/UIWidget.h"

namespace engine {
class Shader;
}

class UITexture : public UIWidget {
public:
    std::shared_ptr<engine::Texture> mainTexture() const override;
    void SetMainTexture(std::shared_ptr<engine::Texture> texture) { texture_ = std::move(texture); }
    std::shared_ptr<engine::Shader> shader() const;
    // Gives the widget its own material with that shader (keeping the texture).
    void SetShader(std::shared_ptr<engine::Shader> shader);
    engine::Rect uvRect() const { return uvRect_; }
    void SetUvRect(engine::Rect uv) { uvRect_ = uv; }

    void MakePixelPerfect() override;
    void OnFill(UIGeometry& out) override;
    std::uint64_t fillStamp() const override;

private:
    std::shared_ptr<engine::Texture> texture_;
    engine::Rect uvRect_{0, 0, 1, 1};

    // What OnFill reads besides the transform's matrix, as of the last fillStamp().
    struct FillInputs {
        bool drawn = false;  // a texture or a material to draw with
        engine::Rect uv;
        engine::Color color;
        int pivot = 0;
        float sizeX = 0, sizeY = 0;  // relativeSize()
        bool operator==(const FillInputs&) const = default;
    };
    mutable FillInputs fillInputs_;
    mutable std::uint64_t fillStamp_ = 1;
};
