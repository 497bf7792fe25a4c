#pragma once
// Base of the single-material camera effects: a device and shader check at start, a material made on
// first use and destroyed when the component is disabled.
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/render/ImageEffect.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

class CameraEffectBase : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    std::shared_ptr<engine::Shader> EffectShader;

    // The material, made from EffectShader when there is none (none without a shader).
    engine::Material* GetMaterial();

protected:
    void OnDisable() override;
    void Start() override;

private:
    std::shared_ptr<engine::Material> EffectMaterial;
};

struct CameraEffectHelpers {
    // Turns the picture about center by angle degrees, fading out towards radius (texture units).
    static void RotateDistort(engine::Material* material, engine::RenderTexture* source,
                              engine::RenderTexture* destination, float angle, engine::Vector2 center,
                              engine::Vector2 radius);
    static void PlainCopy(engine::RenderTexture* source, engine::RenderTexture* destination);
    static void MaterialCopy(engine::Material* material, engine::RenderTexture* source,
                             engine::RenderTexture* destination);
};

// Shared by the effects of this family that manage their own materials.
namespace image_effects {
// The engine's hide flags: 4 not saved with the scene; 13 also hidden and not editable, which this
// family's own materials and textures carry.
constexpr int kNotSavedWithScene = 4;
constexpr int kHiddenNotSavedNotEditable = 13;
// A material from the shader; none for an absent shader.
std::shared_ptr<engine::Material> MakeMaterial(const std::shared_ptr<engine::Shader>& shader,
                                               int hideFlags = kHiddenNotSavedNotEditable);
// The material, made first when there is none.
engine::Material* EnsureMaterial(std::shared_ptr<engine::Material>& slot, const std::shared_ptr<engine::Shader>& shader,
                                 int hideFlags = kHiddenNotSavedNotEditable);
bool ShaderUsable(const std::shared_ptr<engine::Shader>& shader);
// A pooled texture of at least 1 x 1 (tiny sources would otherwise ask for an empty one).
engine::RenderTexture* Temporary(int width, int height);
}  // namespace image_effects
