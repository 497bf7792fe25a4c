#include "platform/ui/UIPanel.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/UILabel.h"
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

// A panel draws what it drew last frame again only while nothing that made it changed: after each
// change, a label that drew before draws exactly what its twin that never drew does.
TEST_F(UIPanelTest, LabelsDrawTheirChangesTheFrameAfter) {
    struct Setup {
        engine::Ref<engine::GameObject> root;
        UIPanel* panel = nullptr;
        engine::Transform* holder = nullptr;
        UILabel* label = nullptr;
        UILabel* neighbour = nullptr;  // unchanged, drawn in the same call
    };
    auto make = [&] {
        Setup s;
        s.root = engine::GameObject::Create("panel");
        s.panel = s.root->AddComponent<UIPanel>().get();
        auto holder = engine::GameObject::Create("holder");
        holder->transform()->SetParent(s.root->transform(), false);
        holder->transform()->SetLocalPosition({10, 20, 0});
        s.holder = holder->transform();
        for (int i = 0; i < 2; ++i) {
            auto object = engine::GameObject::Create("label");
            object->transform()->SetParent(s.holder, false);
            object->transform()->SetLocalPosition({0, -30.0f * static_cast<float>(i), 0});
            object->transform()->SetLocalScale({20, 20, 1});
            auto label = object->AddComponent<UILabel>();
            label->SetFont(Font());
            label->SetText(i == 0 ? "Gold [ffcc00]1234[-] pieces" : "Silver 56789");
            label->SetEffectStyle(UILabel::Effect::Shadow);
            (i == 0 ? s.label : s.neighbour) = label.get();
        }
        return s;
    };
    using Draw = std::tuple<float, float, float, float, float, float, float, float, std::uint32_t, int>;
    auto draws = [&] {
        std::vector<Draw> out;
        for (const auto& d : Frame().draws)
            out.emplace_back(d.rect.x, d.rect.y, d.rect.width, d.rect.height, d.color.r, d.color.g, d.color.b,
                             d.color.a, d.texture, d.drawCall);
        return out;
    };
    struct Change {
        const char* name;
        std::function<void(Setup&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](Setup&) {}},
        {"text", [](Setup& s) { s.label->SetText("Gold 99 pieces"); }},
        {"colour", [](Setup& s) { s.label->SetColor({0.2f, 0.4f, 0.6f, 1}); }},
        {"alpha", [](Setup& s) { s.label->SetAlpha(0.5f); }},
        {"pivot", [](Setup& s) { s.label->SetPivot(UIWidget::Pivot::TopLeft); }},
        {"moved", [](Setup& s) { s.label->transform()->SetLocalPosition({30, -40, 0}); }},
        {"parent moved", [](Setup& s) { s.holder->SetLocalPosition({-50, 10, 0}); }},
        {"scaled", [](Setup& s) { s.label->transform()->SetLocalScale({28, 28, 1}); }},
        {"line width", [](Setup& s) { s.label->SetLineWidth(60); }},
        {"outline", [](Setup& s) { s.label->SetEffectStyle(UILabel::Effect::Outline); }},
        {"effect colour", [](Setup& s) { s.label->SetEffectColor({1, 0, 0, 1}); }},
        {"effect distance", [](Setup& s) { s.label->SetEffectDistance({3, 2}); }},
        {"panel alpha", [](Setup& s) { s.panel->SetAlpha(0.3f); }},
        {"panel clip", [](Setup& s) {
             s.panel->SetClipping(UIPanel::Clipping::SoftClip);
             s.panel->SetClipRange({0, 0, 100, 40});
         }},
        {"panel moved", [](Setup& s) { s.root->transform()->SetLocalPosition({0, 300, 0}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Setup drawn = make();
        Setup twin = make();
        twin.root->SetActive(false);
        Step();
        Step();
        change.apply(drawn);
        change.apply(twin);
        Step();
        const std::vector<Draw> after = draws();
        drawn.root->SetActive(false);
        twin.root->SetActive(true);
        Step();
        EXPECT_FALSE(after.empty() && std::string(change.name) != "panel moved");
        EXPECT_EQ(after, draws());
        engine::Object::Destroy(drawn.root.get());
        engine::Object::Destroy(twin.root.get());
        Step();
    }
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
