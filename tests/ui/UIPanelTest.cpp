#include "platform/ui/UIPanel.h"

#include "platform/ui/UISprite.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class UIPanelTest : public UiTest {
protected:
    UISprite* MakeSprite(engine::Transform* parent, const char* name, engine::Vector3 position, float size,
                         int depth, const char* sprite = "plain") {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetParent(parent, false);
        object->transform()->SetLocalPosition(position);
        object->transform()->SetLocalScale({size, size, 1});
        auto s = object->AddComponent<UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName(sprite);
        s->SetDepth(depth);
        return s.get();
    }
    UIPanel* MakePanel() {
        auto object = engine::GameObject::Create("panel");
        return object->AddComponent<UIPanel>().get();
    }
    std::shared_ptr<UIAtlas> atlas = Atlas();
};

TEST_F(UIPanelTest, ClippingRemovesWidgetsOutsideAndCutsThoseAcrossTheEdge) {
    UIPanel* panel = MakePanel();
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetClipRange({0, 0, 200, 100});
    UISprite* inside = MakeSprite(panel->transform(), "inside", {0, 0, 0}, 40, 0);
    UISprite* outside = MakeSprite(panel->transform(), "outside", {300, 0, 0}, 40, 0);
    UISprite* across = MakeSprite(panel->transform(), "across", {100, 0, 0}, 40, 0);
    EXPECT_TRUE(panel->IsVisible(*inside));
    EXPECT_FALSE(panel->IsVisible(*outside));
    Step();
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_NEAR(frame.draws[1].rect.x, 80, 1e-3);
    EXPECT_NEAR(frame.draws[1].rect.width, 20, 1e-3) << "cut at the clip's right edge";
    (void)across;

    // Moving the clip range brings the outside sprite in.
    panel->SetClipRange({300, 0, 200, 100});
    Step();
    EXPECT_TRUE(panel->IsVisible(*outside));
    EXPECT_FALSE(panel->IsVisible(*inside));
}

TEST_F(UIPanelTest, WithoutClippingEverythingDraws) {
    UIPanel* panel = MakePanel();
    panel->SetClipRange({0, 0, 10, 10});
    MakeSprite(panel->transform(), "far", {300, 0, 0}, 40, 0);
    Step();
    EXPECT_EQ(Frame().draws.size(), 1u);
}

TEST_F(UIPanelTest, DrawsByDepthAndAppliesItsAlpha) {
    UIPanel* panel = MakePanel();
    panel->SetAlpha(0.5f);
    MakeSprite(panel->transform(), "top", {0, 0, 0}, 40, 5)->SetColor({1, 0, 0, 1});
    MakeSprite(panel->transform(), "bottom", {10, 0, 0}, 40, 1)->SetColor({0, 1, 0, 1});
    Step();
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_NEAR(frame.draws[0].color.g, 1, 1e-2) << "depth 1 first";
    EXPECT_NEAR(frame.draws[1].color.r, 1, 1e-2);
    EXPECT_NEAR(frame.draws[1].color.a, 0.5f, 1e-2);
}

TEST_F(UIPanelTest, NearerZDrawsOverHigherDepthAndPanelDepthOverBoth) {
    UIPanel* panel = MakePanel();
    MakeSprite(panel->transform(), "lifted", {0, 0, -50}, 40, 0)->SetColor({1, 0, 0, 1});
    MakeSprite(panel->transform(), "deep", {0, 0, 0}, 40, 9)->SetColor({0, 1, 0, 1});
    UIPanel* over = MakePanel();
    over->SetDepth(1);
    MakeSprite(over->transform(), "top panel", {0, 0, 0}, 40, 0)->SetColor({0, 0, 1, 1});
    Step();
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 3u);
    EXPECT_NEAR(frame.draws[0].color.g, 1, 1e-2);
    EXPECT_NEAR(frame.draws[1].color.r, 1, 1e-2) << "lifted towards the camera";
    EXPECT_NEAR(frame.draws[2].color.b, 1, 1e-2) << "the deeper panel last";
}

TEST_F(UIPanelTest, SlicedSpriteKeepsItsBordersAtPixelSize) {
    UIPanel* panel = MakePanel();
    UISprite* s = MakeSprite(panel->transform(), "frame", {0, 0, 0}, 1, 0, "frame");
    s->transform()->SetLocalScale({200, 100, 1});
    s->SetType(UISprite::Type::Sliced);
    Step();
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 9u);
    EXPECT_NEAR(frame.draws[0].rect.width, 8, 1e-3);
    EXPECT_NEAR(frame.draws[0].rect.height, 8, 1e-3);
    EXPECT_NEAR(frame.draws[4].rect.width, 184, 1e-3);
    EXPECT_NEAR(frame.draws[4].rect.height, 84, 1e-3);
}

TEST_F(UIPanelTest, TiledSpriteRepeatsItsPixelSize) {
    UIPanel* panel = MakePanel();
    UISprite* s = MakeSprite(panel->transform(), "tiles", {0, 0, 0}, 1, 0, "plain");
    s->transform()->SetLocalScale({80, 64, 1});
    s->SetType(UISprite::Type::Tiled);
    Step();
    EXPECT_EQ(Frame().draws.size(), 6u) << "three across (the last cut to 16) and two down";
}

TEST_F(UIPanelTest, WidgetWithoutPanelGetsOneOnItsRoot) {
    auto root = engine::GameObject::Create("root");
    UISprite* s = MakeSprite(root->transform(), "s", {0, 0, 0}, 10, 0);
    Step();
    EXPECT_TRUE(root->GetComponent<UIPanel>());
    EXPECT_EQ(s->panel(), root->GetComponent<UIPanel>().get());
    EXPECT_EQ(Frame().draws.size(), 1u);
}

}  // namespace
}  // namespace uitest
