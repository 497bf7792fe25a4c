#pragma once
// A sprite of an atlas: simple (stretched), sliced (borders kept at their pixel size) or tiled.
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

private:
    std::shared_ptr<UIAtlas> atlas_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    bool fillCenter_ = true;
    float fillAmount_ = 1.0f;
};
