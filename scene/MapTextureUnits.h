#pragma once
// Components that put one image on a map object: a numbered sprite of a kit sprite collection, or a
// texture through a material made from the unit's shader.
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class tk2dBaseSprite;
class tk2dSpriteCollection;
namespace engine {
class Shader;
class Texture;
}  // namespace engine

class MapUni2D : public engine::MonoBehaviour {
public:
    engine::Ref<tk2dBaseSprite> Sprite;

    // Shows the sprite named by the id's decimal text when the collection has that id; the previous
    // frame stays otherwise. The scale is set either way.
    void SetSprite(tk2dSpriteCollection* collection, int id);
};

// A new material on every call.
class ShaderTextureUnit : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Shader> UnitShader;
    void SetTexture(std::shared_ptr<engine::Texture> texture);
};

// One material, reused: later calls only swap its shader and texture.
class SharedMaterialTextureUnit : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Shader> UnitShader;
    void SetTexture(std::shared_ptr<engine::Texture> texture);
};
