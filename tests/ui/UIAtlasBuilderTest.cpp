#include "platform/ui/UIAtlasBuilder.h"

#include <gtest/gtest.h>

#include "platform/render/Texture2D.h"
#include "platform/render/backend/Texture.h"

namespace {

// Three pictures that overflow a 128 square but fit twice as wide, in two shelves: the atlas takes that
// width, ends below the second shelf, and each sprite's rectangle finds its own picture's pixels.
TEST(UIAtlasBuilder, TakesTheSmallestSizeThatHoldsThePictures) {
    const render::Color32 colours[] = {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 128}};
    UIAtlasBuilder builder;
    for (int i = 0; i < 3; ++i) builder.Add("p" + std::to_string(i), UIImage(100, 60, colours[i]));
    auto atlas = builder.Build();
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->texture());
    EXPECT_EQ(atlas->texture()->width(), 256);
    EXPECT_EQ(atlas->texture()->height(), 1 + 60 + 1 + 60 + 1);
    const render::Texture& pixels = *atlas->texture()->native();
    for (int i = 0; i < 3; ++i) {
        const UIAtlas::Sprite* sprite = atlas->GetSprite("p" + std::to_string(i));
        ASSERT_NE(sprite, nullptr);
        const engine::Rect uv = atlas->UvRect(*sprite);
        const int left = static_cast<int>(uv.x * 256 + 0.5f), bottom = static_cast<int>(uv.y * 123 + 0.5f);
        for (auto [dx, dy] : {std::pair{0, 0}, std::pair{99, 59}}) EXPECT_EQ(pixels.GetPixel(left + dx, bottom + dy), colours[i]) << i;
        EXPECT_EQ(pixels.GetPixel(left - 1, bottom), render::Color32{}) << "a transparent texel around each picture";
        EXPECT_EQ(pixels.GetPixel(left + 100, bottom + 60), render::Color32{});
    }
    EXPECT_EQ(builder.packed().width, 256);
    EXPECT_EQ(builder.packed().height, 123);
}

}  // namespace
