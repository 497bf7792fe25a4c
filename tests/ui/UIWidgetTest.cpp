/*
 * Checks widget size, pivot, colour, atlas parsing and root scaling against worked numbers. Where
 * drawing matters, a test sets up its object, calls Step() to render a frame and reads the
 * rectangle back from the recording device; the other checks read the transform, widget or atlas
 * directly. A widget's size is its object's local scale, so size checks look there. The fixture's
 * camera maps one unit to one pixel, which makes recorded widths plain pixel counts.
 */
#include "platform/ui/UIWidget.h"

#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using Pivot = UIWidget::Pivot;

class UIWidgetTest : public UiTest {};

TEST_F(UIWidgetTest, PivotChangeKeepsTheScreenPosition) {
    auto object = engine::GameObject::Create("sprite");
    object->AddComponent<UIPanel>();
    auto sprite = object->AddComponent<UISprite>();
    sprite->SetAtlas(Atlas());
    sprite->SetSpriteName("plain");
    object->transform()->SetLocalPosition({50, 20, 0});
    object->transform()->SetLocalScale({60, 30, 1});
    Step();
    const render::Rect before = Frame().draws.at(0).rect;
    for (int p = 0; p <= 8; ++p) {
        sprite->SetPivot(static_cast<Pivot>(p));
        Step();
        const render::Rect after = Frame().draws.at(0).rect;
        EXPECT_NEAR(after.x, before.x, 1e-3) << "pivot " << p;
        EXPECT_NEAR(after.y, before.y, 1e-3) << "pivot " << p;
        EXPECT_NEAR(after.width, 60, 1e-3);
    }
    // The start position was the sprite's centre, so its top-left corner lies half a size away: x
    // = 50 - 60 / 2 = 20 and y = 20 + 30 / 2 = 35. The nine pivots set before must add no drift.
    sprite->SetPivot(Pivot::TopLeft);
    EXPECT_EQ(object->transform()->localPosition(), (engine::Vector3{20, 35, 0}));
}

TEST_F(UIWidgetTest, PixelPerfectSpriteTakesItsPixelSize) {
    auto object = engine::GameObject::Create("sprite");
    auto sprite = object->AddComponent<UISprite>();
    sprite->SetAtlas(Atlas());
    sprite->SetSpriteName("other");
    sprite->MakePixelPerfect();
    EXPECT_EQ(object->transform()->localScale(), (engine::Vector3{16, 16, 1}));
}

TEST_F(UIWidgetTest, TextureWidgetDrawsItsTextureAndShader) {
    auto object = engine::GameObject::Create("tex");
    auto texture = object->AddComponent<UITexture>();
    texture->SetMainTexture(engine::Texture2D::Create(24, 12));
    texture->MakePixelPerfect();
    EXPECT_EQ(object->transform()->localScale(), (engine::Vector3{24, 12, 1}));
    Step();
    // No panel was added to this object, yet the widget must still reach the frame as exactly one
    // draw.
    ASSERT_EQ(Frame().draws.size(), 1u);
    EXPECT_NEAR(Frame().draws[0].rect.width, 24, 1e-3);
}

TEST_F(UIWidgetTest, AlphaAndColour) {
    auto object = engine::GameObject::Create("w");
    auto sprite = object->AddComponent<UISprite>();
    sprite->SetColor({1, 0.5f, 0.25f, 1});
    sprite->SetAlpha(0.25f);
    EXPECT_EQ(sprite->color(), (engine::Color{1, 0.5f, 0.25f, 0.25f}));
    EXPECT_EQ(sprite->alpha(), 0.25f);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST(UIAtlasDescription, ReadsSpritesAndRejectsBadText) {
    UIAtlas atlas;
    auto texture = engine::Texture2D::Create(64, 64);
    std::string error;
    ASSERT_TRUE(atlas.LoadDescription(
        R"({"sprites":[{"name":"frame","x":1,"y":2,"w":30,"h":20,"left":4,"right":5,"top":6,"bottom":7}]})", texture,
        &error))
        << error;
    const UIAtlas::Sprite* s = atlas.GetSprite("frame");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 30);
    EXPECT_EQ(s->borderBottom, 7);
    // The description measures y from the top and texture coordinates run from the bottom, so the
    // rectangle starts at the sprite's lower edge: 2 + 20 = 22 pixels down, or 1 - 22 / 64 =
    // 0.65625.
    EXPECT_NEAR(atlas.UvRect(*s).y, 1.0f - 22.0f / 64, 1e-6);
    EXPECT_FALSE(atlas.LoadDescription("{", texture, &error));
    // Well-formed JSON is not enough: a sprite without a name fails the load too.
    EXPECT_FALSE(atlas.LoadDescription(R"({"sprites":[{"x":1}]})", texture, &error));
    EXPECT_NE(atlas.GetSprite("frame"), nullptr) << "a failed load keeps what was there";
}

}  // namespace
}  // namespace uitest

#include "platform/ui/UIRoot.h"

namespace uitest {
namespace {

TEST_F(UIWidgetTest, RootScalesItsReferenceHeightToTheScreen) {
    auto object = engine::GameObject::Create("UI Root");
    auto root = object->AddComponent<UIRoot>();
    root->SetManualHeight(640);
    Step();
    // The reference height spans two world units, so one interface unit is 2 / 640 = 0.003125. The
    // adjustment is reference over screen height, 640 / 480 = 1.333.
    EXPECT_NEAR(object->transform()->localScale().y, 2.0f / 640, 1e-7);
    EXPECT_NEAR(root->pixelSizeAdjustment(), 640.0f / 480, 1e-6);
    root->SetAutomatic(true);
    Step();
    EXPECT_EQ(root->activeHeight(), 480);
    EXPECT_NEAR(object->transform()->localScale().x, 2.0f / 480, 1e-7);
}

}  // namespace
}  // namespace uitest
