#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

void RenderList::Add(const render::SpriteQuad& quad) {
    int left = 0, right = 0, below = 0, above = 0, nearer = 0, farther = 0;
    for (const auto& c : quad.corners) {
        render::Vec3 p = viewProj_.TransformPoint(c);
        left += p.x < -1.0f;
        right += p.x > 1.0f;
        below += p.y < -1.0f;
        above += p.y > 1.0f;
        nearer += p.z < -1.0f;
        farther += p.z > 1.0f;
    }
    if (left == 4 || right == 4 || below == 4 || above == 4 || nearer == 4 || farther == 4) {
        ++culled_;
        return;
    }
    batcher_.Add(quad);
    ++added_;
}

Renderer::Renderer() { Registry().push_back(this); }

Renderer::~Renderer() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    if (!owned_[0]) {
        materials_[0] = materials_[0] ? std::make_shared<Material>(*materials_[0])
                                      : std::make_shared<Material>(Shader::Find(render::builtin::Sprite));
        owned_[0] = true;
    }
    return materials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i]) continue;
        materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                      : std::make_shared<Material>(Shader::Find(render::builtin::Sprite));
        owned_[i] = true;
    }
    return materials_;
}

}  // namespace engine
