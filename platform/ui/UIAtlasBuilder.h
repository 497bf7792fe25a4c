#pragma once
// Packs named pictures into one atlas texture (shelf packing, one pixel of padding).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/backend/RenderTypes.h"
#include "platform/ui/UIAtlas.h"

struct UIImage {
    int width = 0;
    int height = 0;
    std::vector<render::Color32> pixels;  // bottom row first

    UIImage() = default;
    UIImage(int w, int h, render::Color32 fill = {0, 0, 0, 0})
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    render::Color32& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

class UIAtlasBuilder {
public:
    void Add(std::string name, UIImage image, int borderLeft = 0, int borderRight = 0, int borderTop = 0,
             int borderBottom = 0);
    // Packs everything added so far. Null when nothing fits in the largest texture (4096 square).
    std::shared_ptr<UIAtlas> Build();
    // The packed pixels and layout of the last build (for writing it out).
    const UIImage& packed() const { return packed_; }

private:
    struct Entry {
        std::string name;
        UIImage image;
        int borders[4];
    };
    std::vector<Entry> entries_;
    UIImage packed_;
};
