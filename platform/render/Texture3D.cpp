/*
 * Wraps a backend volume texture for engine code, turning float colours into 8-bit texels on the
 * way in and back on the way out. Texels change in memory first, and Apply then sends them to the
 * device.
 */
#include "platform/render/Texture3D.h"

#include "platform/render/backend/Device.h"
#include "platform/render/backend/Texture.h"

namespace engine {

Texture3D::Texture3D(int width, int height, int depth)
    : Texture(std::make_shared<render::Texture>(render::Texture::MakeVolume(width, height, depth))) {}

int Texture3D::depth() const { return native_->Depth(); }

bool Texture3D::SetPixels(const std::vector<Color>& colors) {
    std::vector<render::Color32> texels;
    texels.reserve(colors.size());
    for (const Color& c : colors) texels.push_back(render::ToColor32({c.r, c.g, c.b, c.a}));
    // The backend judges the length, and its answer is handed on as the result.
    return native_->SetVolumePixels(texels);
}

std::vector<Color> Texture3D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(native_->Pixels().size());
    for (const render::Color32& t : native_->Pixels()) {
        const render::Color c = render::ToColor(t);
        colors.push_back({c.r, c.g, c.b, c.a});
    }
    return colors;
}

void Texture3D::Apply() { native_->Apply(); }

}  // namespace engine
