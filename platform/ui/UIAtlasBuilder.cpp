#include "platform/ui/UIAtlasBuilder.h"

#include <algorithm>
#include <numeric>

#include "platform/render/Texture2D.h"
#include "platform/render/backend/Texture.h"

void UIAtlasBuilder::Add(std::string name, UIImage image, int l, int r, int t, int b) {
    entries_.push_back({std::move(name), std::move(image), {l, r, t, b}});
}

std::shared_ptr<UIAtlas> UIAtlasBuilder::Build() {
    // Tallest first packs shelves tighter.
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries_[a].image.height > entries_[b].image.height; });
    // The smallest that holds them: each square, then twice as wide as high on the way to the next, cut
    // below the last shelf, so that no more than needed goes to the device.
    std::vector<std::pair<int, int>> sizes;
    for (int side = 128; side <= 4096; side *= 2) {
        sizes.emplace_back(side, side);
        if (side < 4096) sizes.emplace_back(side * 2, side);
    }
    for (const auto& [width, fullHeight] : sizes) {
        std::vector<std::pair<int, int>> places(entries_.size());
        int x = 1, y = 1, shelf = 0;
        bool fits = true;
        for (size_t i : order) {
            const UIImage& img = entries_[i].image;
            if (x + img.width + 1 > width) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            if (img.width + 2 > width || y + img.height + 1 > fullHeight) {
                fits = false;
                break;
            }
            places[i] = {x, y};  // top-left, counted from the top
            x += img.width + 1;
            shelf = std::max(shelf, img.height);
        }
        if (!fits) continue;
        const int height = std::min(fullHeight, y + shelf + 1);
        packed_ = UIImage(width, height);
        auto atlas = std::make_shared<UIAtlas>();
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            const auto [px, py] = places[i];
            for (int row = 0; row < e.image.height; ++row)
                for (int col = 0; col < e.image.width; ++col) {
                    // Image row 0 is its bottom; the atlas place is given from the top.
                    const int ay = height - 1 - (py + (e.image.height - 1 - row));
                    packed_.at(px + col, ay) = e.image.pixels[static_cast<size_t>(row) * e.image.width + col];
                }
            UIAtlas::Sprite s;
            s.name = e.name;
            s.x = px;
            s.y = py;
            s.width = e.image.width;
            s.height = e.image.height;
            s.borderLeft = e.borders[0];
            s.borderRight = e.borders[1];
            s.borderTop = e.borders[2];
            s.borderBottom = e.borders[3];
            atlas->AddSprite(std::move(s));
        }
        auto texture = engine::Texture2D::Create(width, height);
        texture->native()->SetPixels(packed_.pixels);
        texture->Apply();
        atlas->SetTexture(texture);
        return atlas;
    }
    return nullptr;
}
