/*
 * Checks what panels draw by building small scenes, stepping the engine and reading the frame that
 * the test device recorded. The first tests cover clipping, order and sprite layouts. A second
 * group covers what a panel keeps between frames: an object that has already drawn is changed, and
 * its next frame is compared with that of a twin built and changed alike, or with known numbers.
 * Counting subclasses and the panel's own counter show whether work was done again or spared. The
 * last tests cover which widgets belong to a panel and when they leave it.
 */
#include "platform/ui/UIPanel.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/QuadRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/support/engine/InUpdate.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class UIPanelTest : public UiTest {
protected:
    // Position and size count in the parent's space, because the parent is set without keeping the
    // world place and the local values are written after it. Sprites made one after another below
    // one parent become siblings in that order, which decides between equal depths.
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
    // The panel has no parent, so panels made this way differ in order of making until a test sets
    // their depth.
    UIPanel* MakePanel() {
        auto object = engine::GameObject::Create("panel");
        return object->AddComponent<UIPanel>().get();
    }
    std::shared_ptr<UIAtlas> atlas = Atlas();

    // What a frame drew, draw by draw: where, in what colour, with which picture, in which call.
    using Draw = std::tuple<float, float, float, float, float, float, float, float, std::uint32_t, int>;
    // The values are copied out, so a list stays as it is when later frames are recorded. Two
    // lists are compared with exact float equality, which asks that both frames were reached by
    // the same sums.
    static std::vector<Draw> DrawsOf(const render::RecordedFrame& frame) {
        std::vector<Draw> out;
        for (const auto& d : frame.draws)
            out.emplace_back(d.rect.x, d.rect.y, d.rect.width, d.rect.height, d.color.r, d.color.g, d.color.b,
                             d.color.a, d.texture, d.drawCall);
        return out;
    }
    // What the next frame draws.
    std::vector<Draw> draws() { return DrawsOf(Frame()); }
};

TEST_F(UIPanelTest, ClippingRemovesWidgetsOutsideAndCutsThoseAcrossTheEdge) {
    UIPanel* panel = MakePanel();
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    // The range is a centre and a size: it runs from -100 to 100 across. The sprite at 300 covers
    // 280 to 320 and is left out; the one at 100 covers 80 to 120 and is cut at 100, leaving x 80
    // and width 20.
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
    // A range of 10 by 10 is set but clipping is not switched on, so the sprite at 300 must still
    // draw.
    panel->SetClipRange({0, 0, 10, 10});
    MakeSprite(panel->transform(), "far", {300, 0, 0}, 40, 0);
    Step();
    EXPECT_EQ(Frame().draws.size(), 1u);
}

TEST_F(UIPanelTest, DrawsByDepthAndAppliesItsAlpha) {
    UIPanel* panel = MakePanel();
    panel->SetAlpha(0.5f);
    // The sprite of the higher depth is made first, so drawing in order of making would fail here.
    // Its alpha of 1 times the panel's 0.5 gives the 0.5 expected below.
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
    // Smaller z is nearer to the camera. At -50 this sprite of depth 0 must cover the one of depth
    // 9, and the other panel, one deeper, must cover both though its sprite lies at z 0 and depth
    // 0.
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

// Two windows up together at the same panel depth draw one after the other, the one made later on
// top, each with its own widgets in depth order: none prints through the other.
TEST_F(UIPanelTest, PanelsOfEqualDepthDrawWholeOneAfterTheOtherTheLaterMadeOnTop) {
    struct Case {
        const char* what;
        int firstBackdrop, firstCaption, secondBackdrop, secondCaption;
        float secondZ;  // the later window's backdrop, in its panel's space
    };
    // Each row would come out wrong if the widgets of both panels were sorted together. With
    // depths 0 and 9 in the first window and 1 and 2 in the second, a joint sort would give 1, 3,
    // 4, 2; with 7 and 8 against 0 and 1 it would give 3, 4, 1, 2. In the last row a sort by z
    // would pull the second backdrop below the first window.
    const Case cases[] = {
        {"the same widget depths in both", 0, 5, 0, 5, 0},
        {"the later window's widgets between the earlier one's", 0, 9, 1, 2, 0},
        {"the earlier window's widgets all deeper", 7, 8, 0, 1, 0},
        {"the later window's backdrop set back", 0, 5, 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* first = MakePanel();
        first->SetDepth(10);
        MakeSprite(first->transform(), "backdrop", {0, 0, 0}, 60, c.firstBackdrop)->SetColor({0.2f, 0, 0, 1});
        MakeSprite(first->transform(), "caption", {0, 0, 0}, 20, c.firstCaption)->SetColor({0.4f, 0, 0, 1});
        UIPanel* second = MakePanel();
        second->SetDepth(10);
        MakeSprite(second->transform(), "backdrop", {5, 0, c.secondZ}, 60, c.secondBackdrop)->SetColor({0.6f, 0, 0, 1});
        MakeSprite(second->transform(), "caption", {5, 0, 0}, 20, c.secondCaption)->SetColor({0.8f, 0, 0, 1});
        // The second frame follows without a change, and the order has to hold there as well.
        for (int frame = 0; frame < 2; ++frame) {
            Step();
            std::vector<int> order;
            // The red value names the sprite: 0.2, 0.4, 0.6 and 0.8 become 1, 2, 3 and 4. Adding
            // 0.5 before the cut rounds to the nearest, so a small error in the stored colour does
            // no harm.
            for (const auto& draw : Frame().draws) order.push_back(static_cast<int>(draw.color.r * 5 + 0.5f));
            EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4})) << "frame " << frame;
        }
        // Removed at once and not at the end of a frame, so the next case starts without these
        // windows.
        engine::GameObject::DestroyImmediate(first->gameObject());
        engine::GameObject::DestroyImmediate(second->gameObject());
    }
}

// A camera that is not the interface's (the map's) places the widgets of a world-space panel among
// its 2D sprites by z: a name plate just in front of the ground stays over the ground made after it,
// one behind it stays under, whatever order they were made in.
TEST_F(UIPanelTest, AWorldSpacePanelsWidgetsDrawAmongTheMapsSpritesByZ) {
    // This takes the interface component off and leaves the camera itself, which goes on drawing
    // but no longer treats a panel as a whole.
    engine::Object::DestroyImmediate(uiCamera);
    struct Case {
        const char* what;
        float plateZ;
        int plateDepth;
        bool groundFirst;
        bool plateOnTop;
    };
    // The first two rows differ only in which object is made first, so order of making cannot
    // explain both results. In the third the plate and the ground share z 0 and the plate's depth
    // decides; in the last the plate lies farther away, at 0.5, and must be covered.
    const Case cases[] = {
        {"a plate in front of the ground made later", -0.01f, 0, false, true},
        {"a plate in front of the ground made earlier", -0.01f, 0, true, true},
        {"a plate of depth 3 level with the ground", 0, 3, false, true},
        {"a plate behind the ground", 0.5f, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto makeGround = [] {
            auto ground = engine::GameObject::Create("ground");
            auto quad = ground->AddComponent<engine::QuadRenderer>();
            quad->size = {200, 200};
            quad->color = {0.2f, 0, 0, 1};
            return ground;
        };
        // An empty reference means that the ground is not made yet; it is then made after the
        // plate, further down.
        engine::Ref<engine::GameObject> ground = c.groundFirst ? makeGround() : engine::Ref<engine::GameObject>();
        UIPanel* plates = MakePanel();
        MakeSprite(plates->transform(), "plate", {0, 0, c.plateZ}, 40, c.plateDepth)->SetColor({0.8f, 0, 0, 1});
        if (!ground) ground = makeGround();
        Step();
        const auto& draws = Frame().draws;
        ASSERT_EQ(draws.size(), 2u);
        // The later of the two draws is the one on top, told by its red: 0.8 for the plate, 0.2
        // for the ground.
        EXPECT_NEAR(draws[1].color.r, c.plateOnTop ? 0.8f : 0.2f, 1e-2);
        engine::GameObject::DestroyImmediate(plates->gameObject());
        engine::GameObject::DestroyImmediate(ground.get());
    }
}

// Whether a camera draws its panels whole follows its components as they are now, asked in any order of
// cameras: an interface camera taken off or put on again changes the answer at once.
TEST_F(UIPanelTest, ACameraDrawsPanelsWholeWhileItHasAnInterfaceCamera) {
    auto mapObject = engine::GameObject::Create("map camera");
    engine::Camera* map = mapObject->AddComponent<engine::Camera>().get();
    EXPECT_FALSE(UIPanel::DrawsWhole(nullptr));
    // The second round starts with a component that was put on again, so an answer remembered from
    // the first would show. Asking about the two cameras in turn also catches an answer kept for
    // one and given for the other.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(UIPanel::DrawsWhole(camera));
        EXPECT_FALSE(UIPanel::DrawsWhole(map));
        EXPECT_TRUE(UIPanel::DrawsWhole(camera));
        engine::Object::DestroyImmediate(uiCamera);
        EXPECT_FALSE(UIPanel::DrawsWhole(camera));
        EXPECT_FALSE(UIPanel::DrawsWhole(map));
        // The fixture's pointer is renewed because the next round destroys what it points to.
        uiCamera = camera->gameObject()->AddComponent<UICamera>().get();
        EXPECT_TRUE(UIPanel::DrawsWhole(camera));
        auto onMap = map->gameObject()->AddComponent<UICamera>();
        EXPECT_TRUE(UIPanel::DrawsWhole(map));
        engine::Object::DestroyImmediate(onMap.get());
        EXPECT_FALSE(UIPanel::DrawsWhole(map));
    }
    // A camera made where a destroyed one was is asked anew.
    engine::GameObject::DestroyImmediate(mapObject.get());
    auto again = engine::GameObject::Create("map camera");
    engine::Camera* next = again->AddComponent<engine::Camera>().get();
    again->AddComponent<UICamera>();
    EXPECT_TRUE(UIPanel::DrawsWhole(next));
}

TEST_F(UIPanelTest, SlicedSpriteKeepsItsBordersAtPixelSize) {
    UIPanel* panel = MakePanel();
    UISprite* s = MakeSprite(panel->transform(), "frame", {0, 0, 0}, 1, 0, "frame");
    // The borders of "frame" are 8 pixels and must not stretch with the sprite. At 200 by 100 the
    // nine quads are corners of 8 by 8 around a middle of 200 - 16 = 184 by 100 - 16 = 84. Quad 0
    // is a corner and quad 4 the middle.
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
    // The picture is 32 pixels wide and high: 80 across takes two whole tiles and one of 16, and
    // 64 down takes two.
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
    // Builds the same tree at each call, so that two calls give twins. The holder between panel
    // and labels lets a case move a parent without touching the label or the panel. The first
    // label has markup and both have a shadow, so a label's quads outnumber its printed
    // characters.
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
    struct Change {
        const char* name;
        std::function<void(Setup&)> apply;
    };
    // Each entry runs twice, once on the label that has drawn and once on its twin, so it may
    // depend on nothing but the Setup it is given. "nothing" checks that the method itself finds
    // no difference where there is none. The new text has fewer characters than the old one, so
    // the neighbour's place among the joined vertices can change too.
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
        // A panel placed as the first, with its alpha and clip: the label is its now.
        {"into a panel inside", [](Setup& s) {
             auto inner = engine::GameObject::Create("inner");
             inner->transform()->SetParent(s.root->transform(), false);
             inner->AddComponent<UIPanel>();
             // Keeping the world place matters here: the inner panel sits at the root's origin,
             // without the holder's offset of (10, 20), and the label would jump by that much
             // otherwise.
             s.label->transform()->SetParent(inner->transform(), true);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Setup drawn = make();
        Setup twin = make();
        // The twin is put away before the first Step, so it has no earlier drawing that could be
        // reused when its turn comes.
        twin.root->SetActive(false);
        Step();
        // The first Step draws the labels and this one draws them unchanged, so the change below
        // meets a panel that is already reusing its work.
        Step();
        change.apply(drawn);
        change.apply(twin);
        Step();
        const std::vector<Draw> after = draws();
        drawn.root->SetActive(false);
        twin.root->SetActive(true);
        Step();
        // Two empty lists would be equal and prove nothing, so a case must draw something. "panel
        // moved" is let off, as shifting the panel up by 300 may carry the labels out of view.
        EXPECT_FALSE(after.empty() && std::string(change.name) != "panel moved");
        EXPECT_EQ(after, draws());
        engine::Object::Destroy(drawn.root.get());
        engine::Object::Destroy(twin.root.get());
        // Destroy is carried out at the end of a frame; without this Step the old labels would
        // still be there when the next case begins.
        Step();
    }
}

// The device keeps the panel's joined vertices of a frame it has not read yet instead of a copy; a label
// changed in later frames (as many characters, so its place in the block is written over) leaves what
// those frames show as they were drawn.
TEST_F(UIPanelTest, AFrameReadLaterShowsWhatWasDrawnThenThoughTheLabelsChangedSince) {
    auto root = engine::GameObject::Create("panel");
    root->AddComponent<UIPanel>();
    UILabel* counter = nullptr;
    for (int i = 0; i < 2; ++i) {
        auto object = engine::GameObject::Create("label");
        object->transform()->SetParent(root->transform(), false);
        object->transform()->SetLocalPosition({0, -30.0f * static_cast<float>(i), 0});
        object->transform()->SetLocalScale({20, 20, 1});
        auto label = object->AddComponent<UILabel>();
        label->SetFont(Font());
        label->SetText(i == 0 ? "Gold 1234" : "Silver 5678");
        if (i == 0) counter = label.get();
    }
    // Drawn one after another, none read: 1234, 7777, 1234 again, then 1111 and a colour.
    Step();
    counter->SetText("Gold 7777");
    Step();
    counter->SetText("Gold 1234");
    Step();
    counter->SetText("Gold 1111");
    counter->SetColor({0.5f, 1, 1, 1});
    Step();
    const auto& frames = device.Frames();
    ASSERT_GE(frames.size(), 4u);
    // Counted from the end, because the device may hold frames from before these four. They show
    // 1234, 7777, 1234 and 1111.
    const auto first = DrawsOf(frames[frames.size() - 4]), second = DrawsOf(frames[frames.size() - 3]);
    const auto third = DrawsOf(frames[frames.size() - 2]), fourth = DrawsOf(frames[frames.size() - 1]);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, third);
    // With no texture coordinates in the lists, the digits are told apart by the rectangles of
    // their glyphs.
    EXPECT_NE(first, second);
    EXPECT_NE(first, fourth);
    EXPECT_NE(second, fourth);
    // The first draw belongs to the counter, made before its equal in depth, and so shows the red
    // of 1 at first and of 0.5 once the colour was set.
    EXPECT_EQ(std::get<4>(first.front()), 1.0f);
    EXPECT_NEAR(std::get<4>(fourth.front()), 0.5f, 0.01f);
    // Read at once, the same frame shows the same.
    Step();
    EXPECT_EQ(DrawsOf(Frame()), fourth);
}

// A sprite that counts the times the panel fills it.
class CountedSprite : public UISprite {
public:
    // Counts and then fills as the base class does, so what is drawn does not depend on the
    // counting.
    void OnFill(UIGeometry& out) override {
        ++fills;
        UISprite::OnFill(out);
    }
    int fills = 0;
};

// A sprite that counts the times its panel looks whether it changed.
class LookedAtSprite : public UISprite {
public:
    void PrepareForDraw() override {
        ++looks;
        UISprite::PrepareForDraw();
    }
    int looks = 0;
};

// A panel with one widget changing every frame (a counter, a clock's hand) looks at each of the others
// once a frame, wherever the changing one stands among them; a panel with none changing, once too.
TEST_F(UIPanelTest, APanelWithOneChangingWidgetLooksAtTheOthersOnceAFrame) {
    // The changing sprite stands first, in the middle and last in turn, since a search that starts
    // over after finding a change would look again at a different number of sprites in each case.
    for (const int changingAt : {0, 2, 4}) {
        SCOPED_TRACE(changingAt);
        auto root = engine::GameObject::Create("panel");
        root->AddComponent<UIPanel>();
        std::vector<LookedAtSprite*> sprites;
        for (int i = 0; i < 5; ++i) {
            auto object = engine::GameObject::Create("sprite");
            object->transform()->SetParent(root->transform(), false);
            object->transform()->SetLocalPosition({20.0f * static_cast<float>(i), 0, 0});
            object->transform()->SetLocalScale({16, 16, 1});
            auto sprite = object->AddComponent<LookedAtSprite>();
            sprite->SetAtlas(atlas);
            sprite->SetSpriteName("plain");
            sprites.push_back(sprite.get());
        }
        LookedAtSprite* changing = sprites[static_cast<std::size_t>(changingAt)];
        Step();
        Step();
        // The first change is found where it stands; from then on it is looked at first.
        changing->SetColor({1, 0.5f, 1, 1});
        Step();
        for (int frame = 0; frame < 3; ++frame) {
            for (LookedAtSprite* s : sprites) s->looks = 0;
            // Green runs through 0, 0.1 and 0.2. The value set before the loop was 0.5, so the
            // first round is a real change as well.
            changing->SetColor({1, 0.1f * static_cast<float>(frame), 1, 1});
            Step();
            // The sprites have equal depth and one quad apiece, so a sprite's place in the list of
            // draws is the order in which it was made.
            EXPECT_NEAR(std::get<5>(draws()[static_cast<std::size_t>(changingAt)]), 0.1f * static_cast<float>(frame), 1e-2);
            // The changing sprite may be looked at more often; the rule of one look is for the
            // other four.
            for (LookedAtSprite* s : sprites)
                EXPECT_TRUE(s == changing || s->looks == 1) << "frame " << frame << ": looked at " << s->looks << " times";
        }
        for (LookedAtSprite* s : sprites) s->looks = 0;
        Step();
        for (LookedAtSprite* s : sprites) EXPECT_EQ(s->looks, 1) << "nothing changed";
        engine::Object::Destroy(root.get());
        Step();
    }
}

// As for labels: after each change the sprite is filled again and draws exactly what its twin that never
// drew does; a frame without changes fills nothing again.
TEST_F(UIPanelTest, SpritesDrawTheirChangesTheFrameAfter) {
    struct Setup {
        engine::Ref<engine::GameObject> root;
        UIPanel* panel = nullptr;
        engine::Transform* holder = nullptr;
        std::shared_ptr<UIAtlas> atlas;
        CountedSprite* sliced = nullptr;  // "frame", borders of 8
        CountedSprite* filled = nullptr;  // "plain", half shown
        CountedSprite* neighbour = nullptr;  // unchanged, drawn in the same call
        // The neighbour is left out, so that filling it again cannot pass for filling the sprite
        // that was changed.
        int Fills() const { return sliced->fills + filled->fills; }
    };
    // The twins share an atlas (one texture); what a change brings in is made once for both.
    std::shared_ptr<UIAtlas> shared;
    std::shared_ptr<engine::Texture2D> wide;
    std::shared_ptr<UIAtlas> other;
    // Takes whatever atlas is shared at the time of the call, so fresh has to run first. Both
    // twins then use the same texture, without which their lists of draws would differ in the
    // texture field alone.
    auto make = [&] {
        Setup s;
        s.root = engine::GameObject::Create("panel");
        s.panel = s.root->AddComponent<UIPanel>().get();
        s.atlas = shared;
        auto holder = engine::GameObject::Create("holder");
        holder->transform()->SetParent(s.root->transform(), false);
        holder->transform()->SetLocalPosition({10, 20, 0});
        s.holder = holder->transform();
        const char* names[] = {"frame", "plain", "other"};
        // Goes in step with the names: the sprite made from name i is stored through slot i.
        CountedSprite** slots[] = {&s.sliced, &s.filled, &s.neighbour};
        for (int i = 0; i < 3; ++i) {
            auto object = engine::GameObject::Create(names[i]);
            object->transform()->SetParent(s.holder, false);
            object->transform()->SetLocalPosition({-100.0f + 80.0f * static_cast<float>(i), 0, 0});
            object->transform()->SetLocalScale({60, 40, 1});
            auto sprite = object->AddComponent<CountedSprite>();
            sprite->SetAtlas(s.atlas);
            sprite->SetSpriteName(names[i]);
            *slots[i] = sprite.get();
        }
        s.sliced->SetType(UISprite::Type::Sliced);
        s.filled->SetType(UISprite::Type::Filled);
        s.filled->SetFillAmount(0.5f);
        return s;
    };
    struct Change {
        const char* name;
        std::function<void(Setup&)> apply;
    };
    // The entries that use the second atlas or the wide texture capture them by reference. The
    // table is built while both are still empty, and fresh gives them new values before each case;
    // a copy taken here would stay null. Entries that change the atlas reach both twins through
    // the one they share and run twice, so the second run must leave it as the first did.
    const Change changes[] = {
        {"sprite name", [](Setup& s) { s.sliced->SetSpriteName("other"); }},
        {"sprite name missing", [](Setup& s) { s.filled->SetSpriteName("none"); }},
        {"missing name added", [](Setup& s) {
             // The name is set while the atlas has no such entry, which comes afterwards: a sprite
             // that had settled on "missing" would stay blank.
             s.filled->SetSpriteName("none");
             s.atlas->AddSprite({"none", 16, 32, 16, 16});
         }},
        {"atlas", [&](Setup& s) { s.sliced->SetAtlas(other); }},
        {"atlas gone", [](Setup& s) { s.sliced->SetAtlas(nullptr); }},
        {"entry's rectangle", [](Setup& s) { s.atlas->AddSprite({"plain", 8, 8, 24, 24}); }},
        {"entry's borders", [](Setup& s) { s.atlas->AddSprite({"frame", 32, 0, 32, 32, 2, 14, 3, 10}); }},
        {"atlas texture", [&](Setup& s) { s.atlas->SetTexture(wide); }},
        {"texture resized", [](Setup& s) { s.atlas->texture()->Resize(64, 128); }},
        {"description loaded", [&](Setup& s) {
             // On failure ASSERT_TRUE returns from this function alone, which it can do as the
             // function returns nothing; the test itself goes on.
             ASSERT_TRUE(s.atlas->LoadDescription(
                 R"({"sprites": [{"name": "frame", "x": 0, "y": 0, "w": 32, "h": 32, "left": 12, "right": 2},
                                 {"name": "plain", "x": 32, "y": 32, "w": 16, "h": 16}]})",
                 wide));
         }},
        {"type", [](Setup& s) { s.sliced->SetType(UISprite::Type::Tiled); }},
        {"fill centre", [](Setup& s) { s.sliced->SetFillCenter(false); }},
        {"fill amount", [](Setup& s) { s.filled->SetFillAmount(0.25f); }},
        {"colour", [](Setup& s) { s.sliced->SetColor({0.2f, 0.4f, 0.6f, 1}); }},
        {"alpha", [](Setup& s) { s.filled->SetAlpha(0.5f); }},
        {"pivot", [](Setup& s) { s.sliced->SetPivot(UIWidget::Pivot::TopLeft); }},
        {"moved", [](Setup& s) { s.filled->transform()->SetLocalPosition({30, -40, 0}); }},
        {"parent moved", [](Setup& s) { s.holder->SetLocalPosition({-50, 10, 0}); }},
        {"scaled", [](Setup& s) { s.sliced->transform()->SetLocalScale({20, 12, 1}); }},
        // The same size on screen, but the borders keep their pixel size against the local scale.
        {"scale moved to the parent", [](Setup& s) {
             // The holder doubles while sizes and positions are halved: 60 × 40 at x -100 becomes
             // 30 × 20 at -50, which lands in the same place. The sliced sprite must be filled
             // again all the same, as a border of 8 is now measured against a width of 30 and
             // takes twice the share it had.
             s.holder->SetLocalScale({2, 2, 1});
             for (CountedSprite* sprite : {s.sliced, s.filled, s.neighbour}) {
                 sprite->transform()->SetLocalScale({30, 20, 1});
                 const auto p = sprite->transform()->localPosition();
                 sprite->transform()->SetLocalPosition({p.x / 2, p.y / 2, 0});
             }
         }},
        {"panel alpha", [](Setup& s) { s.panel->SetAlpha(0.3f); }},
        {"panel clip", [](Setup& s) {
             s.panel->SetClipping(UIPanel::Clipping::SoftClip);
             s.panel->SetClipRange({0, 0, 150, 30});
         }},
        {"panel moved", [](Setup& s) { s.root->transform()->SetLocalPosition({0, 300, 0}); }},
    };
    // Runs before each case, because the changes alter the atlas and its texture and would
    // otherwise reach into the next one. The second atlas has four unequal borders for "frame", so
    // sides that were mixed up would show.
    auto fresh = [&] {
        shared = Atlas();
        wide = engine::Texture2D::Create(128, 64);
        wide->Apply();
        other = std::make_shared<UIAtlas>(wide);
        other->AddSprite({"frame", 0, 0, 32, 32, 4, 12, 6, 2});
    };
    {
        SCOPED_TRACE("nothing");
        fresh();
        Setup drawn = make();
        Step();
        const std::vector<Draw> before = draws();
        // Here the neighbour is counted too, since with no change none of the three may be filled
        // again.
        const int fills = drawn.Fills() + drawn.neighbour->fills;
        Step();
        EXPECT_EQ(drawn.Fills() + drawn.neighbour->fills, fills) << "nothing changed, nothing filled again";
        EXPECT_EQ(draws(), before);
        engine::Object::Destroy(drawn.root.get());
        Step();
    }
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        fresh();
        Setup drawn = make();
        Setup twin = make();
        twin.root->SetActive(false);
        Step();
        Step();
        // Read once the sprites have settled, so that a higher number afterwards comes from the
        // change. Moves, the panel's alpha and its clip count as such a change too, not just the
        // sprites' own settings.
        const int fills = drawn.Fills();
        change.apply(drawn);
        change.apply(twin);
        Step();
        EXPECT_GT(drawn.Fills(), fills) << "the changed sprite is filled again";
        const std::vector<Draw> after = draws();
        drawn.root->SetActive(false);
        twin.root->SetActive(true);
        Step();
        // An empty result is accepted for "panel moved" alone, for the reason given in the test
        // for labels.
        EXPECT_FALSE(after.empty() && std::string(change.name) != "panel moved");
        EXPECT_EQ(after, draws());
        engine::Object::Destroy(drawn.root.get());
        engine::Object::Destroy(twin.root.get());
        Step();
    }
}

// A panel that nothing changed in hands the camera what it handed the frame before; each change it
// follows from besides its widgets' fills (a widget's depth or its being put away, the panel's depth, a
// transform above the panel or between it and a widget, the camera's view) shows the frame after, as a
// twin that never drew shows it.
TEST_F(UIPanelTest, AnUnchangedPanelHandsItsDrawAgainAndEachChangeShowsTheFrameAfter) {
    struct Setup {
        engine::Ref<engine::GameObject> outer;
        UIPanel* panel = nullptr;
        engine::Transform* holder = nullptr;
        UISprite* back = nullptr;
        UISprite* front = nullptr;
        UISprite* wide = nullptr;  // sliced, across the view once the camera moves
        UISprite* clear = nullptr;  // wholly see-through: laid out, yet no quad drawn
    };
    // Two panels share one outer object, so a case can move what lies above the panel, and hiding
    // the outer object hides both. The cover has depth 1 and lies over the first panel at its
    // default depth, until the "panel depth" case raises that one to 3.
    auto make = [&] {
        Setup s;
        s.outer = engine::GameObject::Create("outer");
        auto panelObject = engine::GameObject::Create("panel");
        panelObject->transform()->SetParent(s.outer->transform(), false);
        s.panel = panelObject->AddComponent<UIPanel>().get();
        auto holder = engine::GameObject::Create("holder");
        holder->transform()->SetParent(panelObject->transform(), false);
        s.holder = holder->transform();
        s.back = MakeSprite(s.holder, "back", {0, 0, 0}, 40, 0);
        s.back->SetColor({1, 0, 0, 1});
        s.front = MakeSprite(s.holder, "front", {10, 10, 0}, 40, 1);
        s.front->SetColor({0, 0, 1, 1});
        // It covers x from -260 to -140, so a camera moved 150 to the right brings the left edge
        // of the view across it.
        s.wide = MakeSprite(s.holder, "wide", {-200, -100, 0}, 120, 2, "frame");
        s.wide->SetType(UISprite::Type::Sliced);
        // The atlas has no entry of this name. A widget without quads still belongs to the panel
        // and must not keep it from handing its draw over again.
        MakeSprite(s.holder, "empty", {0, 0, 0}, 20, 4, "none");  // draws nothing
        s.clear = MakeSprite(s.holder, "clear", {20, -20, 0}, 30, 3);
        s.clear->SetColor({0, 1, 0, 0});
        // Another panel over this one, until this one's depth passes it.
        auto cover = engine::GameObject::Create("cover");
        cover->transform()->SetParent(s.outer->transform(), false);
        cover->AddComponent<UIPanel>()->SetDepth(1);
        MakeSprite(cover->transform(), "over", {5, 5, 0}, 30, 0)->SetColor({1, 1, 0, 1});
        return s;
    };
    engine::Transform* view = camera->transform();
    // The camera is outside the twins and is shared by the cases, so its place is noted here and
    // put back after each of them.
    const engine::Vector3 seen = view->position();
    struct Change {
        const char* name;
        std::function<void(Setup&)> apply;
    };
    const Change changes[] = {
        {"widget depth", [](Setup& s) { s.back->SetDepth(5); }},
        {"widget put away", [](Setup& s) { s.front->SetEnabled(false); }},
        {"panel depth", [](Setup& s) { s.panel->SetDepth(3); }},
        {"above the panel moved", [](Setup& s) { s.outer->transform()->SetLocalPosition({30, -20, 0}); }},
        {"above the panel scaled", [](Setup& s) { s.outer->transform()->SetLocalScale({0.5f, 0.5f, 1}); }},
        {"between the panel and its widgets moved", [](Setup& s) { s.holder->SetLocalPosition({-15, 5, 0}); }},
        {"camera moved", [&](Setup&) { view->SetPosition({seen.x + 150, seen.y + 60, seen.z}); }},
        {"widget colour", [](Setup& s) { s.front->SetColor({0, 1, 0, 1}); }},
        {"see-through widget shown", [](Setup& s) { s.clear->SetAlpha(1); }},
    };
    {
        SCOPED_TRACE("nothing");
        Setup drawn = make();
        Step();
        const std::vector<Draw> before = draws();
        // The count is taken after the first frame, in which the panel had to draw anew. Each of
        // the two unchanged frames that follow must then add one.
        const std::uint64_t again = drawn.panel->handedAgain();
        Step();
        Step();
        EXPECT_EQ(drawn.panel->handedAgain(), again + 2);
        EXPECT_EQ(draws(), before);
        engine::Object::Destroy(drawn.outer.get());
        Step();
    }
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Setup drawn = make();
        Setup twin = make();
        twin.outer->SetActive(false);
        Step();
        Step();
        const std::vector<Draw> before = draws();
        const std::uint64_t again = drawn.panel->handedAgain();
        change.apply(drawn);
        change.apply(twin);
        Step();
        // The count stands still in the frame after a change, which shows that the panel did not
        // hand over its old draw.
        EXPECT_EQ(drawn.panel->handedAgain(), again) << "drawn anew";
        const std::vector<Draw> after = draws();
        // Every entry must be visible in the list. Without this check, a change that reached
        // neither twin's picture would pass the comparison below.
        EXPECT_NE(after, before);
        drawn.outer->SetActive(false);
        twin.outer->SetActive(true);
        Step();
        EXPECT_EQ(after, draws());
        engine::Object::Destroy(drawn.outer.get());
        engine::Object::Destroy(twin.outer.get());
        // Without this the next case would start from the moved view.
        view->SetPosition(seen);
        Step();
    }
}

class CountedTexture : public UITexture {
public:
    // Adds to the count before filling as usual, so the picture stays that of a plain UITexture.
    void OnFill(UIGeometry& out) override {
        ++fills;
        UITexture::OnFill(out);
    }
    int fills = 0;
};

TEST_F(UIPanelTest, TexturesDrawTheirChangesTheFrameAfter) {
    auto picture = engine::Texture2D::Create(32, 16);
    picture->Apply();
    // No panel is made here: the widget gets one on its root, which is its own object, and
    // destroying that object later takes the panel along.
    auto make = [&](engine::Vector3 at) {
        auto object = engine::GameObject::Create("picture");
        object->transform()->SetLocalPosition(at);
        object->transform()->SetLocalScale({64, 32, 1});
        auto texture = object->AddComponent<CountedTexture>();
        texture->SetMainTexture(picture);
        return texture.get();
    };
    // Where, in what green and alpha, with which picture.
    using Seen = std::tuple<float, float, float, float, float, float, std::uint32_t>;
    auto seen = [&] {
        std::vector<Seen> out;
        for (const Draw& d : draws())
            out.emplace_back(std::get<0>(d), std::get<1>(d), std::get<2>(d), std::get<3>(d), std::get<5>(d), std::get<7>(d),
                             std::get<8>(d));
        return out;
    };
    struct Change {
        const char* name;
        std::function<void(UITexture&)> apply;
        std::vector<Seen> expected;  // from (10, 20), 64 × 32, centred
    };
    // The number of the texture is not known beforehand, so a probe draws the picture once and it
    // is read from the frame. The probe is marked for destruction and goes with the first Step of
    // the cases below, before their frames are compared.
    const std::uint32_t id = [&] {
        CountedTexture* probe = make({});
        Step();
        const std::uint32_t texture = Frame().draws.at(0).texture;
        engine::Object::Destroy(probe->gameObject());
        return texture;
    }();
    // The rectangles follow from the centre: 10 - 64 / 2 = -22 and 20 - 32 / 2 = 4, and at half
    // the size 10 - 16 = -6 and 20 - 8 = 12. A new pivot leaves the picture where it was. Colours
    // are whole 255ths, because the comparison is exact and a value such as 0.5 lies between two
    // of them. The "uv" case looks the same in this list, so the count of fills has to show it.
    const Change changes[] = {
        {"nothing", [](UITexture&) {}, {{-22, 4, 64, 32, 1, 1, id}}},
        {"colour", [](UITexture& t) { t.SetColor({1, 128 / 255.0f, 1, 1}); }, {{-22, 4, 64, 32, 128 / 255.0f, 1, id}}},
        {"alpha", [](UITexture& t) { t.SetAlpha(64 / 255.0f); }, {{-22, 4, 64, 32, 1, 64 / 255.0f, id}}},
        {"uv", [](UITexture& t) { t.SetUvRect({0, 0, 0.5f, 1}); }, {{-22, 4, 64, 32, 1, 1, id}}},
        {"pivot", [](UITexture& t) { t.SetPivot(UIWidget::Pivot::TopLeft); }, {{-22, 4, 64, 32, 1, 1, id}}},
        {"texture gone", [](UITexture& t) { t.SetMainTexture(nullptr); }, {}},
        {"scaled", [](UITexture& t) { t.transform()->SetLocalScale({32, 16, 1}); }, {{-6, 12, 32, 16, 1, 1, id}}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CountedTexture* texture = make({10, 20, 0});
        Step();
        Step();
        const int fills = texture->fills;
        change.apply(*texture);
        Step();
        EXPECT_EQ(seen(), change.expected);
        // For the other cases the texture must be filled again, even when the picture was taken
        // away and nothing is drawn.
        if (std::string(change.name) == "nothing")
            EXPECT_EQ(texture->fills, fills) << "nothing changed, nothing filled again";
        else
            EXPECT_GT(texture->fills, fills);
        engine::Object::Destroy(texture->gameObject());
        Step();
    }
}

TEST_F(UIPanelTest, APanelDrawsItsOwnEnabledActiveWidgetsByDepthAndNotThoseOfAPanelInside) {
    UIPanel* outer = MakePanel();
    UISprite* a = MakeSprite(outer->transform(), "a", {}, 10, 2);
    UISprite* b = MakeSprite(a->transform(), "b", {}, 10, 1);
    UISprite* c = MakeSprite(outer->transform(), "c", {}, 10, 1);  // same depth as b, found after it
    UISprite* hidden = MakeSprite(outer->transform(), "hidden", {}, 10, 0);
    // It is active itself, but an inactive parent takes it out of the list as well.
    MakeSprite(hidden->transform(), "under_hidden", {}, 10, 0);
    UISprite* off = MakeSprite(outer->transform(), "off", {}, 10, 0);
    hidden->gameObject()->SetActive(false);
    off->SetEnabled(false);
    // A panel two levels down owns its subtree, its own object's widget included.
    auto holder = engine::GameObject::Create("holder");
    holder->transform()->SetParent(a->transform(), false);
    auto inner = holder->AddComponent<UIPanel>();
    UISprite* onInner = holder->AddComponent<UISprite>().get();
    UISprite* deep = MakeSprite(holder->transform(), "deep", {}, 10, 0);
    UISprite* own = outer->gameObject()->AddComponent<UISprite>().get();
    own->SetDepth(3);

    // By depth b and c have 1, a has 2 and own has 3. Between b and c the walk through the tree
    // decides: b lies below a, the first child, and is met before c. The widget on the panel's own
    // object counts, though it was added last.
    EXPECT_EQ(outer->Widgets(), (std::vector<UIWidget*>{b, c, a, own}));
    EXPECT_EQ(inner->Widgets(), (std::vector<UIWidget*>{onInner, deep}));
    holder->SetActive(false);
    EXPECT_TRUE(inner->Widgets().empty());
}

// The panel keeps its widget list between frames; every kind of hierarchy change must reach it.
TEST_F(UIPanelTest, APanelsWidgetsFollowEachChangeOfTheHierarchy) {
    using List = std::vector<UIWidget*>;
    UIPanel* panel = MakePanel();
    UISprite* a = MakeSprite(panel->transform(), "a", {}, 10, 0);
    UISprite* b = MakeSprite(panel->transform(), "b", {}, 10, 0);
    EXPECT_EQ(panel->Widgets(), (List{a, b}));
    // Asked twice with nothing in between, so the second answer can come from the kept list and
    // has to equal the first.
    EXPECT_EQ(panel->Widgets(), (List{a, b})) << "unchanged";

    b->transform()->SetSiblingIndex(0);
    // With equal depths the place in the hierarchy sets the order. From here on the list is asked
    // for right after each change, without a Step, so a change has to take effect at once and
    // cannot wait for the next frame.
    EXPECT_EQ(panel->Widgets(), (List{b, a})) << "sibling order";
    a->SetEnabled(false);
    EXPECT_EQ(panel->Widgets(), (List{b})) << "disabled";
    a->SetEnabled(true);
    EXPECT_EQ(panel->Widgets(), (List{b, a})) << "enabled again";
    b->gameObject()->SetActive(false);
    EXPECT_EQ(panel->Widgets(), (List{a})) << "inactive";
    b->gameObject()->SetActive(true);
    EXPECT_EQ(panel->Widgets(), (List{b, a})) << "active again";
    // The new sprite is a child of b and so comes after b and before b's next sibling.
    UISprite* c = MakeSprite(b->transform(), "c", {}, 10, 0);
    EXPECT_EQ(panel->Widgets(), (List{b, c, a})) << "new child";
    auto elsewhere = engine::GameObject::Create("elsewhere");
    // The new parent has no panel above it, so the sprite leaves this list and joins no other.
    c->transform()->SetParent(elsewhere->transform(), false);
    EXPECT_EQ(panel->Widgets(), (List{b, a})) << "moved out";
    c->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(panel->Widgets(), (List{b, a, c})) << "moved back in";
    b->SetDepth(5);
    // At depth 5 b goes last; a and c are still equal and keep their order.
    EXPECT_EQ(panel->Widgets(), (List{a, c, b})) << "depth";
    UISprite* second = a->gameObject()->AddComponent<UISprite>().get();
    EXPECT_EQ(panel->Widgets(), (List{a, second, c, b})) << "component added";
    // The new panel claims the widgets on its own object, a and second, as well as c below it,
    // which leaves b alone.
    a->gameObject()->AddComponent<UIPanel>();
    EXPECT_EQ(panel->Widgets(), (List{b})) << "a panel inside takes its subtree";
    engine::Object::Destroy(b);
    // Destroy takes the widget away at the end of a frame, so one has to pass.
    Step();
    EXPECT_TRUE(panel->Widgets().empty()) << "widget destroyed";
}

// A window closed in an Update is gone from that frame's picture, though Destroy itself is carried out
// at the end of the frame: no flash of it for one frame.
TEST_F(UIPanelTest, AWindowTakenAwayInAnUpdateIsNotDrawnInThatFrame) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& window, engine::GameObject& frame, UISprite& sprite)> takeAway;
        int left;  // of the window's two sprites (the title is not under the frame)
    } cases[] = {
        {"Destroy the window", [](auto& w, auto&, auto&) { engine::Object::Destroy(&w); }, 0},
        {"Destroy the frame under its panel", [](auto&, auto& f, auto&) { engine::Object::Destroy(&f); }, 1},
        {"Destroy the sprite's object", [](auto&, auto&, auto& s) { engine::Object::Destroy(s.gameObject()); }, 1},
        {"Destroy the sprite", [](auto&, auto&, auto& s) { engine::Object::Destroy(&s); }, 1},
        {"DestroyImmediate the window", [](auto& w, auto&, auto&) { engine::Object::DestroyImmediate(&w); }, 0},
        {"DestroyImmediate the sprite", [](auto&, auto&, auto& s) { engine::Object::DestroyImmediate(&s); }, 1},
        {"deactivate the window", [](auto& w, auto&, auto&) { w.SetActive(false); }, 0},
        {"deactivate the frame", [](auto&, auto& f, auto&) { f.SetActive(false); }, 1},
    };
    // Draws left of the screen's middle: the window's; the panel that stays is on the right.
    auto windowDraws = [this] {
        int n = 0;
        // Tells the two panels apart by the middle of each draw: the window's sprites stand at x
        // -100, left of the screen's middle at 400, and the other panel's at +100.
        for (const auto& d : Frame().draws) n += d.screenRect.x + d.screenRect.width / 2 < 400;
        return n;
    };
    auto stays = MakePanel();
    MakeSprite(stays->transform(), "stays", {100, 0, 0}, 20, 0);
    auto actor = engine::GameObject::Create("actor")->AddComponent<engine::testing::InUpdate>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by reference type and not by plain pointer, since some cases destroy the window and
        // it is tested for that at the end of the round.
        engine::Ref<UIPanel> window = MakePanel();
        auto frame = engine::GameObject::Create("frame");
        frame->transform()->SetParent(window->transform(), false);
        engine::Ref<UISprite> sprite = MakeSprite(frame->transform(), "face", {-100, 0, 0}, 20, 0);
        MakeSprite(window->transform(), "title", {-100, 50, 0}, 20, 1);
        Step();
        ASSERT_EQ(windowDraws(), 2);
        // The change runs inside the update of the next Step, so it falls in the same frame whose
        // picture is checked. The captured locals are still alive then, as that Step comes in the
        // same round.
        actor->Then([&] { c.takeAway(*window->gameObject(), *frame, *sprite); });
        Step();
        EXPECT_EQ(windowDraws(), c.left);
        EXPECT_EQ(Frame().draws.size(), static_cast<size_t>(c.left) + 1) << "the panel that stays";
        // One more frame, by which a delayed Destroy has been carried out: what was hidden early
        // must not come back.
        Step();
        EXPECT_EQ(windowDraws(), c.left) << "and stays gone";
        // Cases that took away a part, or just switched something off, leave a window behind,
        // which must not be counted in the next round.
        if (window) engine::Object::DestroyImmediate(window->gameObject());
    }
}

TEST_F(UIPanelTest, WidgetWithoutPanelGetsOneOnItsRoot) {
    auto root = engine::GameObject::Create("root");
    UISprite* s = MakeSprite(root->transform(), "s", {0, 0, 0}, 10, 0);
    // The panel is there after a frame has run, and the widget then names it as its own.
    Step();
    EXPECT_TRUE(root->GetComponent<UIPanel>());
    EXPECT_EQ(s->panel(), root->GetComponent<UIPanel>().get());
    EXPECT_EQ(Frame().draws.size(), 1u);
}

}  // namespace
}  // namespace uitest
