#pragma once
// Grades the frame through a colour cube: each output colour is looked up in a volume texture indexed by
// the input red, green and blue. The cube is the identity (16 levels) or converted from a strip texture
// whose slices lie side by side.
#include <memory>
#include <string>

#include "effects/screen/ScreenEffectBase.h"

namespace engine {
class Texture2D;
class Texture3D;
}  // namespace engine

class LookupColorEffect : public ScreenEffectBase {
public:
    std::shared_ptr<engine::Shader> LookupShader;
    std::shared_ptr<engine::Texture3D> Lookup3D;
    std::string SourceName;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void SetIdentityLookup();
    static bool IsValidLayout(const engine::Texture2D* strip);
    void ConvertLookup(const engine::Texture2D* strip, const std::string& name);
    void AssignBuiltInShaders();
    const std::shared_ptr<engine::Material>& LookupMaterial() const { return material_; }

protected:
    void OnDisable() override { material_.reset(); }
    void OnDestroy() override { Lookup3D.reset(); }

private:
    std::shared_ptr<engine::Material> material_;
};
