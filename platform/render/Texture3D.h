#pragma once
// A volume texture with texels kept in memory (four 8-bit channels), set and then sent to the device by
// Apply. Programs read it as a sampler3D; a device without volume textures (SystemInfo::
// supports3DTextures false) samples it as zero.
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/Texture.h"

namespace engine {

class Texture3D : public Texture {
public:
    // Sides below 1 are taken as 1 and above 256 as 256.
    Texture3D(int width, int height, int depth);
    static std::shared_ptr<Texture3D> Create(int width, int height, int depth) {
        return std::make_shared<Texture3D>(width, height, depth);
    }

    int depth() const;
    // width * height * depth colours, x fastest, then y, then z; a shorter array is refused (false).
    bool SetPixels(const std::vector<Color>& colors);
    std::vector<Color> GetPixels() const;
    void Apply();
};

}  // namespace engine
