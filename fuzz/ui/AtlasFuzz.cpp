// An atlas description (JSON sprite list) read for a texture, then every sprite it gave looked up.
#include <string_view>

#include "fuzz/Quiet.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    static const auto texture = engine::Texture2D::Create(64, 32);
    UIAtlas atlas;
    std::string error;
    if (!atlas.LoadDescription(std::string_view(reinterpret_cast<const char*>(data), size), texture, &error)) return 0;
    for (const std::string& name : atlas.GetListOfSprites()) {
        if (const UIAtlas::Sprite* sprite = atlas.GetSprite(name)) (void)atlas.UvRect(*sprite);
    }
    return 0;
}
