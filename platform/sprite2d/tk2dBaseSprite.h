#pragma once
// A sprite showing one definition of a collection, drawn by the camera like any renderer: the
// definition's pixel size over the collection's pixels per unit, times `scale`, placed by its anchor,
// tinted by its colour. The renderer's
// material starts as the collection's; replacing its main texture changes what is shown.
#include <memory>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Renderer.h"

class tk2dSpriteCollection;
struct tk2dSpriteDefinition;

class tk2dBaseSprite : public engine::Renderer {
public:
    tk2dSpriteCollection* Collection() const { return collection_.get(); }
    // Switches the collection, keeping the sprite id when the new one has it (else the first sprite).
    void SetCollection(tk2dSpriteCollection* collection);
    void SetSprite(tk2dSpriteCollection* collection, int id);

    int spriteId() const { return spriteId_; }
    // False (and nothing changes) when the collection has no such sprite.
    bool SetSpriteById(int id);
    bool SetSpriteByName(std::string_view name);
    const tk2dSpriteDefinition* CurrentSprite() const;

    engine::Color color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }
    engine::Vector3 scale() const { return scale_; }
    void SetScale(engine::Vector3 scale) { scale_ = scale; }
    // The drawn size in the object's space.
    engine::Vector2 size() const;

    void Collect(engine::RenderList& list) override;

private:
    void AdoptMaterial();

    engine::Ref<tk2dSpriteCollection> collection_;
    int spriteId_ = 0;
    engine::Color color_ = engine::Color::white();
    engine::Vector3 scale_ = engine::Vector3::one();
};
