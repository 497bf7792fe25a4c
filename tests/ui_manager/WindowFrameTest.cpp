// The shared window frame's geometry.
#include "platform/engine/Physics.h"
#include "platform/render/Texture2D.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

// Gives the frame builder a made-up atlas and one sprite per part, so that expected positions
// follow from round sizes: corners of 40 by 40 and edges 20 thick.
class WindowFrameTest : public ManagerTest {
protected:
    WindowFrameTest() {
        atlas = std::make_shared<UIAtlas>();
        auto add = [this](const std::string& name, int w, int h) { atlas->AddSprite({name, 0, 0, w, h}); };
        for (const char* prefix : {"f_", "i_"}) {
            std::string p = prefix;
            add(p + "fill", 8, 8);
            for (const char* corner : {"top_left", "top_right", "bottom_left", "bottom_right"}) add(p + corner, 40, 40);
            add(p + "top", 10, 20);
            add(p + "bottom", 10, 20);
            add(p + "left", 20, 10);
            add(p + "right", 20, 10);
        }
        add("f_ornament", 60, 30);
        add("f_close", 30, 30);
        // The frame sizes this collider when it is laid out, and the first test reads it back.
        builder->gameObject()->AddComponent<engine::BoxCollider>();
        for (const char* key : {"fill", "top_left", "top_right", "bottom_left", "bottom_right", "top", "bottom", "left", "right",
                                "ornament", "close"})
            builder->OuterParts.push_back(Part(std::string("f_") + key));
        for (const char* key : {"fill", "top_left", "top_right", "bottom_left", "bottom_right", "top", "bottom", "left", "right"})
            builder->InnerParts.push_back(Part(std::string("i_") + key));
    }
    // The object and its sprite share a name, and the part hangs under the builder, so the
    // positions read back are relative to the builder.
    engine::Ref<UISprite> Part(const std::string& sprite) {
        auto g = engine::GameObject::Create(sprite);
        g->transform()->SetParent(builder->transform(), false);
        auto s = g->AddComponent<UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName(sprite);
        return s;
    }
    // Tables are keyed without the f_ or i_ prefix. A missing key makes at() throw, so the tests
    // call ShowAt before they look a part up.
    UISprite& Outer(const char* key) { return *builder->OuterTable.at(key); }
    UISprite& Inner(const char* key) { return *builder->InnerTable.at(key); }
    // d is how far the inner frame starts below the top. The last four layout values are the inner
    // panel's own x, y, width and height, kept constant so that a test can tell them from anything
    // derived from w and h.
    void ShowAt(float x, float y, int w, int h, int d, bool hideInner = false) {
        frame->SetLayout({x, y, w, h, d, -10, 20, 30, 40});
        frame->Show(hideInner, false, false);
    }
    static engine::Vector3 At(UISprite& s) { return s.transform()->localPosition(); }
    // A sprite's size in pixels is held in its local scale.
    static engine::Vector3 Size(UISprite& s) { return s.transform()->localScale(); }
    std::shared_ptr<UIAtlas> atlas;
};

TEST_F(WindowFrameTest, AThousandByFiveHundredFrameAtTheCentre) {
    ShowAt(0, 0, 1000, 500, 60);
    EXPECT_TRUE(builder->gameObject()->activeSelf());
    UISprite& centre = Outer("fill");
    EXPECT_EQ(At(centre), (engine::Vector3{-478, 250, 0}));  // 22 in from each side
    // 1000 less 22 on both sides is 956; the height is not inset.
    EXPECT_EQ(Size(centre), (engine::Vector3{956, 500, 1}));
    EXPECT_EQ(centre.depth(), -1);
    EXPECT_EQ(At(Outer("top_left")), (engine::Vector3{-500, 250, 0}));
    EXPECT_EQ(At(Outer("bottom_right")), (engine::Vector3{500, -250, 0}));
    EXPECT_EQ(Size(Outer("top_right")), (engine::Vector3{40, 40, 1}));
    // Edges reach 5 pixels under each corner.
    EXPECT_EQ(At(Outer("top")), (engine::Vector3{0, 250, 0}));
    // 1000 less two corners of 40 leaves 920, and 5 more under each corner makes 930.
    EXPECT_EQ(Size(Outer("top")), (engine::Vector3{930, 20, 1}));
    EXPECT_EQ(At(Outer("left")), (engine::Vector3{-500, 0, 0}));
    // The same sum for the height: 500 - 80 + 10 = 430.
    EXPECT_EQ(Size(Outer("left")), (engine::Vector3{20, 430, 1}));
    EXPECT_EQ(Outer("close").pivot(), UIWidget::Pivot::TopRight);
    // The close button hangs by its top right corner, 21 in from the right edge at 500 and 6 below
    // the top at 250.
    EXPECT_EQ(At(Outer("close")), (engine::Vector3{479, 244, 0}));
    EXPECT_EQ(At(Outer("ornament")), (engine::Vector3{0, 274, 0}));
    // The inner frame 60 below the top, 25 in, 8 above the bottom.
    EXPECT_EQ(At(Inner("top_left")), (engine::Vector3{-475, 190, 0}));
    EXPECT_EQ(At(Inner("bottom_right")), (engine::Vector3{475, -242, 0}));
    // The inner panel goes where its own four values say.
    EXPECT_EQ(At(Inner("fill")), (engine::Vector3{-10, 20, 0}));
    EXPECT_EQ(Size(Inner("fill")), (engine::Vector3{30, 40, 1}));
    auto box = builder->gameObject()->GetComponent<engine::BoxCollider>();
    // The collider is a strip along the top and not the whole frame: 78 high around y 227, it runs
    // from 188 to 266.
    EXPECT_EQ(box->size(), (engine::Vector3{1000, 78, 1}));
    EXPECT_EQ(box->center(), (engine::Vector3{0, 274 - 47, 0}));
}

TEST_F(WindowFrameTest, GeometryCases) {
    // An odd width: the half is 300 and the left edge is truncated toward zero.
    ShowAt(0.5f, 0, 601, 500, 60);
    // 0.5 - 300 is -299.5, which truncation makes -299; rounding down would give -300.
    EXPECT_EQ(At(Outer("top_left")).x, -299);
    // Corners of 40 fit a frame of 80 exactly; 79 logs once and leaves everything where it was.
    ShowAt(0, 0, 80, 80, 10);
    EXPECT_EQ(At(Outer("top_left")), (engine::Vector3{-40, 40, 0}));
    log.Clear();
    ShowAt(100, 100, 79, 80, 10);
    // Two corners of 40 need 80, so a width of 79 is refused. The layout asked for was centred on
    // 100, so an unchanged -40 shows that no part was moved.
    EXPECT_EQ(At(Outer("top_left")), (engine::Vector3{-40, 40, 0}));
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_TRUE(log.Contains("wider than 79", engine::Debug::Level::Error));
    // Nothing laid out, yet the inner panel and the frame are shown.
    EXPECT_EQ(At(Inner("fill")), (engine::Vector3{-10, 20, 0}));
    EXPECT_TRUE(builder->gameObject()->activeSelf());
    // A zero height lays nothing out and logs nothing.
    log.Clear();
    // The height is 0 here, and unlike the frame that was too narrow this counts as nothing to do
    // and not as an error.
    ShowAt(0, 0, 500, 0, 10);
    EXPECT_EQ(log.errorCount(), 0u);
    // Hiding the inner frame hides its parts; the inner panel is still moved.
    ShowAt(0, 0, 1000, 500, 60, true);
    EXPECT_FALSE(Inner("top_left").gameObject()->activeSelf());
    EXPECT_FALSE(Inner("fill").gameObject()->activeSelf());
    EXPECT_EQ(At(Inner("fill")), (engine::Vector3{-10, 20, 0}));
    // Hide, then Show again at a new layout.
    frame->Hide();
    EXPECT_FALSE(builder->gameObject()->activeSelf());
    // Hiding also puts the builder back at its resting place, so the next Show does not start from
    // an old offset.
    EXPECT_EQ(builder->transform()->localPosition(), (engine::Vector3{0, 0, -50}));
    ShowAt(0, 0, 600, 400, 60);
    EXPECT_TRUE(builder->gameObject()->activeSelf());
    EXPECT_EQ(At(Outer("top_left")), (engine::Vector3{-300, 200, 0}));
}

// Show, SetTitleSprite and Hide act on the bar and its two sprites, which are optional parts
// assigned here by the test.
TEST_F(WindowFrameTest, TitleBarAndSprites) {
    auto bar = engine::GameObject::Create("TitleBar");
    frame->TitleBar = bar;
    // Part names the sprites "header" and "titles", so the different names checked below must have
    // been set by the frame.
    builder->HeaderSprite = Part("header");
    builder->TitleSprite = Part("titles");
    frame->SetTitleBarY(20);
    // Only y follows the argument; the bar keeps its depth of -1, also when Hide returns y to 0.
    EXPECT_EQ(bar->transform()->localPosition(), (engine::Vector3{0, 20, -1}));
    ShowAt(0, 0, 1000, 500, 60);
    EXPECT_EQ(builder->HeaderSprite->spriteName(), WindowFrame::DefaultHeaderSprite);
    EXPECT_EQ(builder->HeaderSprite->type(), UISprite::Type::Simple);
    frame->SetTitleSprite("wintitle");
    EXPECT_EQ(builder->TitleSprite->spriteName(), "wintitle");
    // The title is tiled while the header above is a simple sprite, so the two must not share one
    // type setting.
    EXPECT_EQ(builder->TitleSprite->type(), UISprite::Type::Tiled);
    frame->Hide();
    EXPECT_EQ(bar->transform()->localPosition(), (engine::Vector3{0, 0, -1}));
}

}  // namespace
}  // namespace uitest
