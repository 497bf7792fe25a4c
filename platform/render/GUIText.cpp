#include "platform/render/GUIText.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace engine {

std::shared_ptr<Material> GUIText::material() {
    if (!material_) material_ = std::make_shared<Material>(Shader::Find(render::builtin::Sprite));
    return material_;
}

}  // namespace engine
