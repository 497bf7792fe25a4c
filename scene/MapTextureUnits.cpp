/*
 * Puts an image on a map object in one of three ways. MapUni2D picks a numbered sprite from a
 * collection, while the two texture units work through the Renderer on their own object and do
 * nothing without one. They differ in whose material they change: one replaces it, the other edits
 * the one in place.
 */
#include "scene/MapTextureUnits.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"

void MapUni2D::SetSprite(tk2dSpriteCollection* collection, int id) {
    tk2dBaseSprite* sprite = Sprite.get();
    if (!sprite) return;
    // Switched before the name is set, since the id was checked against this collection.
    if (collection && sprite->Collection() != collection) sprite->SetCollection(collection);
    if (collection && collection->IsValidSpriteId(id)) sprite->SetSpriteByName(std::to_string(id));
    sprite->transform()->SetLocalScale({100, 100, 1});
}

namespace {

std::shared_ptr<engine::Material> MakeMaterial(const std::shared_ptr<engine::Shader>& shader) {
    // A unit without a shader falls back to the engine's default sprite shader.
    return std::make_shared<engine::Material>(shader ? shader : engine::Shader::Find("Sprites/Default"));
}

}  // namespace

void ShaderTextureUnit::SetTexture(std::shared_ptr<engine::Texture> texture) {
    engine::Ref<engine::Renderer> renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    auto material = MakeMaterial(UnitShader);
    material->SetMainTexture(std::move(texture));
    // The previous material is left untouched, so other renderers using it keep their image.
    renderer->SetSharedMaterial(material);
}

void SharedMaterialTextureUnit::SetTexture(std::shared_ptr<engine::Texture> texture) {
    engine::Ref<engine::Renderer> renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    // Editing the shared material changes the image on every renderer that uses it.
    if (std::shared_ptr<engine::Material> material = renderer->sharedMaterial()) {
        if (UnitShader) material->SetShader(UnitShader);
        material->SetMainTexture(std::move(texture));
        return;
    }
    auto material = MakeMaterial(UnitShader);
    material->SetMainTexture(std::move(texture));
    renderer->SetSharedMaterial(material);
}
