// Writes the placeholder interface atlas: <folder>/ui_atlas.png and <folder>/ui_atlas.json.
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/backend/Image.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/demo/PlaceholderArt.h"

// Exits with 2 for a wrong argument count and 1 when packing or writing fails. The picture goes
// out before the JSON, so a failure at the JSON leaves a new picture already in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    engine::Engine engine;
    auto font = UIFont::CreateDefault(28);
    // A missing font is not an error: the builder then gets a null font and the atlas is still
    // written.
    if (!font) std::fprintf(stderr, "artgen: no system font; digits are left out\n");
    UIImage packed;
    // One call yields both halves of the output: the returned atlas holds the sprite rectangles,
    // and packed receives the pixels they refer to. Null means the sprites did not fit.
    auto atlas = ui::demo::BuildPlaceholderAtlas(font.get(), &packed);
    if (!atlas) {
        std::fprintf(stderr, "artgen: the sprites do not fit in one atlas\n");
        return 1;
    }
    if (!render::WritePng(folder + "/ui_atlas.png", packed.width, packed.height, packed.pixels)) {
        std::fprintf(stderr, "artgen: cannot write %s/ui_atlas.png\n", folder.c_str());
        return 1;
    }
    nlohmann::json sprites = nlohmann::json::array();
    for (const UIAtlas::Sprite& s : atlas->spriteList())
        sprites.push_back({{"name", s.name}, {"x", s.x}, {"y", s.y}, {"w", s.width}, {"h", s.height},
                           {"left", s.borderLeft}, {"right", s.borderRight}, {"top", s.borderTop},
                           {"bottom", s.borderBottom}});
    const nlohmann::json doc{{"texture", "ui_atlas.png"}, {"width", packed.width}, {"height", packed.height},
                             {"sprites", sprites}};
    std::ofstream out(folder + "/ui_atlas.json");
    out << doc.dump(1) << '\n';
    // A failed open also leaves the stream in a failed state, so this test covers it too.
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s/ui_atlas.json\n", folder.c_str());
        return 1;
    }
    std::printf("artgen: %zu sprites in a %d x %d atlas\n", atlas->spriteList().size(), packed.width, packed.height);
    engine.Shutdown();
    return 0;
}
