#pragma once
// A sprite of an atlas: simple (stretched), sliced (borders kept at their pixel size) or tiled.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIWidget.h"

class UISprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const std::shared_ptr<UIAtlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<UIAtlas> atlas) { atlas_ = std::move(atlas); }
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    // Filled sprites: the part shown, 0..1, from the left.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    // The atlas entry shown (null when the atlas lacks the name).
    const UIAtlas::Sprite* GetAtlasSprite() const;

    // Simple and filled sprites take the sprite's pixel size.
    void MakePixelPerfect() override;
    std::shared_ptr<engine::Texture> mainTexture() const override;
    std::shared_ptr<engine::Material> material() const override;
    void OnFill(UIGeometry& out) override;
    std::uint64_t fillStamp() const override;

private:
    std::shared_ptr<UIAtlas> atlas_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    bool fillCenter_ = true;
    float fillAmount_ = 1.0f;

    // The last name lookup: good while the atlas, its generation and the name are the same.
    mutable const UIAtlas* foundIn_ = nullptr;
    mutable std::uint64_t foundGeneration_ = 0;
    mutable std::string foundName_;
    mutable const UIAtlas::Sprite* found_ = nullptr;

    // What OnFill reads besides the transform's matrix, as of the last fillStamp(). The entry's rectangle
    // and borders and the atlas's texture change only with its generation; the texture's size is read.
    struct FillInputs {
        const UIAtlas* atlas = nullptr;
        std::uint64_t generation = 0;
        const UIAtlas::Sprite* sprite = nullptr;
        int textureWidth = 0, textureHeight = 0;
        Type type = Type::Simple;
        bool fillCenter = true;
        float fillAmount = 1;
        engine::Color color;
        int pivot = 0;
        float sizeX = 0, sizeY = 0;    // relativeSize()
        float scaleX = 0, scaleY = 0;  // the local scale (borders and tiles keep their pixel size)
        bool operator==(const FillInputs&) const = default;
    };
    mutable FillInputs fillInputs_;
    mutable std::uint64_t fillStamp_ = 1;
};
