/*
 * Drives a simulated pointer over flat boxes and checks which object hears about it. Each box
 * carries a component that logs the messages it receives, so a test moves, presses or scrolls at a
 * point and then compares counts in the logs. Counts add up over a whole test, so later
 * expectations include the earlier clicks. The tests cover which box wins where several overlap,
 * the life of a touch from press to release, hover and selection, and the button components that
 * react to the same messages.
 */
#include "platform/ui/UICamera.h"

#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIButtonColor.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIPanel.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Writes down every touch message it gets.
class TouchLog : public engine::MonoBehaviour {
public:
    std::vector<std::string> events;
    // Sum of the deltas of every drag message, so it can be compared with the whole distance the
    // pointer moved.
    engine::Vector2 dragged;
    std::string dropped;

    void OnPress(bool down) { events.push_back(down ? "press" : "release"); }
    void OnClick() { events.push_back("click"); }
    void OnDrag(engine::Vector2 delta) {
        events.push_back("drag");
        dragged = dragged + delta;
    }
    void OnDrop(engine::GameObject* from) {
        events.push_back("drop");
        // The name is copied at once, so a test can read it without holding on to the dragged
        // object.
        dropped = from ? from->name() : "";
    }
    void OnHover(bool over) { events.push_back(over ? "hover" : "unhover"); }
    void OnSelect(bool on) { events.push_back(on ? "select" : "deselect"); }
    void OnScroll(float) { events.push_back("scroll"); }
    // No pointer event has this name; it is logged only when something sends "Clicked" by name,
    // which tells a button message apart from a direct click.
    void Clicked(engine::GameObject*) { events.push_back("message"); }
    size_t Count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }

    // Ties the name a message is sent under to the method that handles it. A new handler needs its
    // entry here as well, and the string must match what the sender uses, as with the functionName
    // of a button message.
    static void DescribeMessages(engine::MessageTable& t) {
        t.Add("OnPress", &TouchLog::OnPress);
        t.Add("OnClick", &TouchLog::OnClick);
        t.Add("OnDrag", &TouchLog::OnDrag);
        t.Add("OnDrop", &TouchLog::OnDrop);
        t.Add("OnHover", &TouchLog::OnHover);
        t.Add("OnSelect", &TouchLog::OnSelect);
        t.Add("OnScroll", &TouchLog::OnScroll);
        t.Add("Clicked", &TouchLog::Clicked);
    }
};

class UICameraTest : public UiTest {
protected:
    // Boxes have no thickness in these tests, so which one is nearer depends on the z of their
    // positions alone. The returned pointer does not own the log: it belongs to the object made
    // here and must not be used once that object is destroyed.
    TouchLog* MakeBox(const char* name, engine::Vector3 position, engine::Vector3 size) {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetLocalPosition(position);
        auto box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return object->AddComponent<TouchLog>().get();
    }
};

TEST_F(UICameraTest, PressAndClickGoToTheNearestCollider) {
    TouchLog* back = MakeBox("back", {0, 0, 0}, {200, 200, 0});
    TouchLog* front = MakeBox("front", {0, 0, -1}, {100, 100, 0});
    // (10, 10) lies in both boxes, and the front one is nearer because its z is -1. The click is a
    // full press and release, so one call logs all three messages.
    Click(10, 10);
    EXPECT_EQ(front->Count("press"), 1u);
    EXPECT_EQ(front->Count("click"), 1u);
    EXPECT_EQ(front->Count("release"), 1u);
    EXPECT_EQ(back->Count("press"), 0u);
    // Outside the front box the back one takes it.
    Click(80, 80);
    EXPECT_EQ(back->Count("click"), 1u);
    EXPECT_EQ(front->Count("click"), 1u);
}

// Where two windows overlap, a press goes to the button drawn on top, whatever the widget depths
// inside each window: the deeper window, or of equal window depths the one made later; inside one
// window the higher widget depth.
TEST_F(UICameraTest, PressGoesToTheButtonOfTheWindowDrawnOnTop) {
    struct Case {
        const char* what;
        int lowerPanelDepth, upperPanelDepth;
        bool upperMadeFirst;
        bool oneWindow;
    };
    const Case cases[] = {
        {"the upper window deeper", 1, 2, false, false},
        {"the upper window deeper though made first", 1, 2, true, false},
        {"equal window depths, the upper made later", 10, 10, false, false},
        {"equal window depths at 0, the upper made later", 0, 0, false, false},
        {"one window: the higher widget depth", 10, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto makeWindow = [](int depth) {
            auto object = engine::GameObject::Create("window");
            UIPanel* panel = object->AddComponent<UIPanel>().get();
            panel->SetDepth(depth);
            return panel;
        };
        auto makeButton = [&](UIPanel* window, const char* name, engine::Vector3 position, int depth) {
            TouchLog* button = MakeBox(name, position, {100, 40, 0});
            button->transform()->SetParent(window->transform(), false);
            auto sprite = button->gameObject()->AddComponent<UISprite>();
            sprite->SetAtlas(Atlas());
            sprite->SetSpriteName("plain");
            sprite->SetDepth(depth);
            return button;
        };
        // The order of creation is part of the case, since it decides between windows of equal
        // depth. The upper window is therefore made before the lower one only where the case asks
        // for it, and with one window both names stand for the same panel.
        UIPanel* upper = c.upperMadeFirst ? makeWindow(c.upperPanelDepth) : nullptr;
        UIPanel* lower = makeWindow(c.lowerPanelDepth);
        if (!upper) upper = c.oneWindow ? lower : makeWindow(c.upperPanelDepth);
        // With two windows the lower button gets widget depth 50 against 1, so a test that
        // compared widget depths across windows would pick the wrong one. In a single window the
        // depths are 1 and 2, and there they do decide. Both boxes are at z 0, so distance settles
        // nothing.
        TouchLog* under = makeButton(lower, "under", {0, 0, 0}, c.oneWindow ? 1 : 50);
        TouchLog* over = makeButton(upper, "over", {40, 0, 0}, c.oneWindow ? 2 : 1);
        // The lower box spans x from -50 to 50 and the upper from -10 to 90, so x = 20 is in both,
        // while -40, used further down, is in the lower one only.
        Click(20, 0);
        EXPECT_EQ(over->Count("click"), 1u);
        EXPECT_EQ(under->Count("press"), 0u);
        // What the screen shows there: the button that took the press is drawn last.
        ASSERT_FALSE(Frame().draws.empty());
        // The upper button stands at x = 40 and the lower at 0, so the centre of the last draw
        // tells which of them it is.
        const auto& top = Frame().draws.back().rect;
        EXPECT_NEAR(top.x + top.width / 2, 40, 1) << "the button drawn on top";
        // Outside the upper window's button the lower one takes it.
        Click(-40, 0);
        EXPECT_EQ(under->Count("click"), 1u);
        EXPECT_EQ(over->Count("click"), 1u);
        // Removed at once, so that the next case does not find these windows still under the
        // pointer. With one window both pointers name the same object, which must be destroyed
        // only once.
        engine::GameObject::DestroyImmediate(lower->gameObject());
        if (upper != lower) engine::GameObject::DestroyImmediate(upper->gameObject());
    }
}

// A window drawn over another panel takes every press on it, though the box of a button of the panel
// beneath lies nearer along the ray: a person presses what is drawn on top (a window over the heads-up
// display's bar). Its body (a box with no handler) takes the press and nothing beneath answers.
TEST_F(UICameraTest, APressOnAWindowDrawnOnTopNeverReachesAButtonBeneathItThoughNearer) {
    struct Case {
        const char* what;
        float barZ, bodyZ;  // along the ray: nearer is more negative
    };
    const Case cases[] = {
        {"the bar's button nearer", -50, 0},
        {"both as near", 0, 0},
        {"the window nearer", 0, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto makePanel = [](const char* name, int depth) {
            auto object = engine::GameObject::Create(name);
            UIPanel* panel = object->AddComponent<UIPanel>().get();
            panel->SetDepth(depth);
            return panel;
        };
        UIPanel* hud = makePanel("hud", 1);
        UIPanel* window = makePanel("window", 5);
        TouchLog* bar = MakeBox("bar button", {0, -100, c.barZ}, {100, 40, 0});
        bar->transform()->SetParent(hud->transform(), false);
        TouchLog* body = MakeBox("body", {0, 0, c.bodyZ}, {300, 300, 0});
        body->transform()->SetParent(window->transform(), false);
        // One unit nearer than the body whatever the case, because inside one window the nearer
        // box is to win.
        TouchLog* close = MakeBox("close", {100, 100, c.bodyZ - 1}, {40, 40, 0});
        close->transform()->SetParent(window->transform(), false);
        // The bar's button spans y from -120 to -80 and the body from -150 to 150, so this point
        // lies in both.
        Click(0, -100);
        EXPECT_EQ(bar->Count("press"), 0u) << "the bar's button under the window";
        EXPECT_EQ(body->Count("click"), 1u);
        Click(100, 100);
        EXPECT_EQ(close->Count("click"), 1u) << "the window's own control, nearer than its body";
        window->gameObject()->SetActive(false);
        Click(0, -100);
        EXPECT_EQ(bar->Count("click"), 1u) << "the window put away: the bar's button answers";
        engine::GameObject::DestroyImmediate(hud->gameObject());
        engine::GameObject::DestroyImmediate(window->gameObject());
    }
}

// What the interface draws is in front of the map whether or not it takes touches: a frame, a picture
// or a text without a box of its own; a hidden or see-through one, or an empty text, is not.
TEST_F(UICameraTest, APointIsOverTheInterfaceWhereItDrawsAnythingAndOnlyThere) {
    // In the interface's own tree, as the interface root holds its camera and its panels.
    auto panelObject = engine::GameObject::Create("panel");
    panelObject->transform()->SetParent(camera->transform(), false);
    panelObject->AddComponent<UIPanel>();
    auto frame = engine::GameObject::Create("frame");
    frame->transform()->SetParent(panelObject->transform(), false);
    frame->transform()->SetLocalPosition({-200, 100, 0});
    auto sprite = frame->AddComponent<UISprite>();
    sprite->SetAtlas(Atlas());
    sprite->SetSpriteName("plain");
    sprite->transform()->SetLocalScale({120, 60, 1});
    Step();
    EXPECT_TRUE(UICamera::IsOverInterface(ScreenOf(-200, 100))) << "on the frame";
    // The frame is 120 by 60 around (-200, 100), so it covers x from -260 to -140 and y from 70 to
    // 130. This point is just inside, and (-100, 100) is 40 past the right edge.
    EXPECT_TRUE(UICamera::IsOverInterface(ScreenOf(-150, 120))) << "inside its edge";
    EXPECT_FALSE(UICamera::IsOverInterface(ScreenOf(-100, 100))) << "beside it";
    EXPECT_FALSE(UICamera::IsOverInterface(ScreenOf(100, -100))) << "where nothing is drawn";
    sprite->SetAlpha(0);
    // No frame is stepped between a change and its check from here on, so the answer has to follow
    // the current state and not what was last drawn.
    EXPECT_FALSE(UICamera::IsOverInterface(ScreenOf(-200, 100))) << "see-through";
    sprite->SetAlpha(1);
    frame->SetActive(false);
    EXPECT_FALSE(UICamera::IsOverInterface(ScreenOf(-200, 100))) << "hidden";
    frame->SetActive(true);
    // Keeping the world position leaves the frame under the same point, and a panel of its own
    // lets it go on drawing. Only its place in the tree has changed, so that alone must turn the
    // answer to false.
    frame->transform()->SetParent(nullptr, true);
    frame->AddComponent<UIPanel>();
    EXPECT_FALSE(UICamera::IsOverInterface(ScreenOf(-200, 100))) << "outside the interface's tree (a label of the map)";
}

TEST_F(UICameraTest, DisabledColliderGetsNothing) {
    TouchLog* back = MakeBox("back", {0, 0, 0}, {200, 200, 0});
    TouchLog* front = MakeBox("front", {0, 0, -1}, {100, 100, 0});
    front->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Click(0, 0);
    EXPECT_TRUE(front->events.empty());
    EXPECT_EQ(back->Count("click"), 1u);
    // With both boxes out of play the second click has no receiver, so the count stays at 1.
    back->gameObject()->SetActive(false);
    Click(0, 0);
    EXPECT_EQ(back->Count("click"), 1u);
}

// The touch test keeps its list of boxes while the hierarchy stands still; each change must reach it.
TEST_F(UICameraTest, TheNextTouchSeesBoxesAddedRemovedOrShownSinceTheLast) {
    TouchLog* back = MakeBox("back", {0, 0, 0}, {200, 200, 0});
    Click(10, 10);
    EXPECT_EQ(back->Count("click"), 1u);
    TouchLog* front = MakeBox("front", {0, 0, -1}, {100, 100, 0});
    Click(10, 10);
    EXPECT_EQ(front->Count("click"), 1u) << "a new box";
    front->gameObject()->SetActive(false);
    Click(10, 10);
    EXPECT_EQ(back->Count("click"), 2u) << "its object hidden";
    front->gameObject()->SetActive(true);
    Click(10, 10);
    EXPECT_EQ(front->Count("click"), 2u) << "shown again";
    // Destroy leaves the removal pending, unlike DestroyImmediate, so a frame is stepped before
    // the click that must no longer find the box.
    engine::Object::Destroy(front->GetComponent<engine::BoxCollider>().get());
    Step();
    Click(10, 10);
    EXPECT_EQ(back->Count("click"), 3u) << "its box destroyed";
    front->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({100, 100, 0});
    Click(10, 10);
    EXPECT_EQ(front->Count("click"), 3u) << "a box added to it";
}

TEST_F(UICameraTest, DragSendsDeltasAndCancelsTheClick) {
    TouchLog* box = MakeBox("box", {0, 0, 0}, {400, 400, 0});
    TouchLog* target = MakeBox("target", {150, 0, -1}, {50, 50, 0});
    MoveTo(0, 0);
    Press();
    // The two moves add up to 30 + 120 = 150, the sum expected in x. At the end the pointer is
    // over the target, which is nearer, yet the drag and the release still go to the box that was
    // pressed; the target gets only the drop.
    MoveTo(30, 0);
    MoveTo(150, 0);
    Release();
    EXPECT_GE(box->Count("drag"), 2u);
    EXPECT_NEAR(box->dragged.x, 150, 1e-3);
    EXPECT_NEAR(box->dragged.y, 0, 1e-3);
    EXPECT_EQ(box->Count("click"), 0u);
    EXPECT_EQ(box->Count("release"), 1u);
    EXPECT_EQ(target->Count("drop"), 1u);
    EXPECT_EQ(target->dropped, "box");
}

TEST_F(UICameraTest, HoverSelectAndScroll) {
    TouchLog* a = MakeBox("a", {-100, 0, 0}, {50, 50, 0});
    TouchLog* b = MakeBox("b", {100, 0, 0}, {50, 50, 0});
    MoveTo(-100, 0);
    EXPECT_EQ(a->Count("hover"), 1u);
    Press();
    Release();
    EXPECT_EQ(a->Count("select"), 1u);
    MoveTo(100, 0);
    EXPECT_EQ(a->Count("unhover"), 1u);
    EXPECT_EQ(b->Count("hover"), 1u);
    // Selection moves on the press, before any release. Merely hovering over b has not taken it
    // from a.
    Press();
    EXPECT_EQ(a->Count("deselect"), 1u);
    EXPECT_EQ(b->Count("select"), 1u);
    Release();
    engine.input().ScrollWheel(1);
    // The wheel needs no press: the scroll goes to the box under the pointer.
    Step();
    EXPECT_EQ(b->Count("scroll"), 1u);
}

// A pointer at rest is not tested against every box each frame; what comes under it must still get
// the hover: at once when the hierarchy changed (a window opened or closed), within a few frames when
// a box only moved there (a window easing in).
TEST_F(UICameraTest, WhatComesUnderARestingPointerGetsTheHover) {
    MoveTo(0, 0);
    TouchLog* opened = MakeBox("opened", {0, 0, 0}, {100, 100, 0});
    // The pointer has not moved since the box was made, so this hover comes from the change in the
    // hierarchy alone.
    Step();
    EXPECT_EQ(opened->Count("hover"), 1u) << "a box made under the pointer, the next frame";
    opened->gameObject()->SetActive(false);
    Step();
    opened->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(opened->Count("hover"), 2u) << "shown again under it, the next frame";

    TouchLog* sliding = MakeBox("sliding", {300, 0, -1}, {100, 100, 0});
    Step();
    EXPECT_EQ(sliding->Count("hover"), 0u);
    // Only a position changes here and the hierarchy stays as it was, so the hover may take some
    // frames. Before this the box spanned x from 250 to 350, clear of the pointer at 0.
    sliding->transform()->SetLocalPosition({0, 0, -1});
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(sliding->Count("hover"), 1u) << "a nearer box moved under it, within ten frames";
    // One in total: the unhover sent as the sliding box took over. Hiding the object earlier
    // logged none.
    EXPECT_EQ(opened->Count("unhover"), 1u);
    Press();
    Release();
    EXPECT_EQ(sliding->Count("click"), 1u);
}

TEST_F(UICameraTest, ColliderClippedOutOfItsPanelIsNotHit) {
    auto list = engine::GameObject::Create("list");
    auto panel = list->AddComponent<UIPanel>();
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetClipRange({0, 0, 100, 100});
    TouchLog* back = MakeBox("back", {0, 0, 0}, {600, 400, 0});
    TouchLog* row = MakeBox("row", {0, 150, -1}, {100, 40, 0});
    row->transform()->SetParent(list->transform(), false);
    // The row spans y from 130 to 170 while the clip range reaches no higher than 100, so the
    // click passes through to the box behind, although the row is nearer.
    Click(0, 150);
    EXPECT_TRUE(row->events.empty());
    EXPECT_EQ(back->Count("click"), 1u);
    // Moving the range to the row's own height is enough for the next click to reach it; the row
    // itself is left unchanged.
    panel->SetClipRange({0, 150, 100, 100});
    Click(0, 150);
    EXPECT_EQ(row->Count("click"), 1u);
}

TEST_F(UICameraTest, TouchStillCountsInItsReleaseFrame) {
    MakeBox("box", {0, 0, 0}, {100, 100, 0});
    MoveTo(20, 10);
    Press();
    EXPECT_TRUE(UICamera::GetTouch(0).down);
    Release();
    // A touch keeps its pressed object for the frame of the release, so code that runs in that
    // frame can still ask what was let go. The next step clears both the flag and the object.
    const auto& touch = UICamera::GetTouch(0);
    EXPECT_TRUE(touch.releasedThisFrame);
    EXPECT_TRUE(touch.pressed) << "the released object is still known in the release frame";
    EXPECT_EQ(UICamera::LastTouchPosition(), ScreenOf(20, 10));
    EXPECT_EQ(UICamera::CurrentCamera(), camera);
    Step();
    EXPECT_FALSE(UICamera::GetTouch(0).releasedThisFrame);
    EXPECT_FALSE(UICamera::GetTouch(0).pressed);
}

TEST_F(UICameraTest, MainCameraAndCameraForLayer) {
    EXPECT_EQ(UICamera::MainCamera(), camera);
    // A mask with bit 5 alone covers layer 5 and no other, so the lookup for layer 0 finds no
    // camera.
    camera->SetCullingMask(1 << 5);
    EXPECT_EQ(UICamera::FindCameraForLayer(5), camera);
    EXPECT_EQ(UICamera::FindCameraForLayer(0), nullptr);
    uiCamera->SetEnabled(false);
    EXPECT_EQ(UICamera::MainCamera(), nullptr);
}

TEST_F(UICameraTest, ButtonMessageCallsItsTargetOnClick) {
    // Far from the button and one unit wide, so the click cannot land on it and the logged message
    // can only have come through the button message.
    TouchLog* receiver = MakeBox("receiver", {300, 200, 0}, {1, 1, 0});
    TouchLog* button = MakeBox("button", {0, 0, 0}, {100, 40, 0});
    auto message = button->gameObject()->AddComponent<UIButtonMessage>();
    message->target = receiver->gameObject();
    message->functionName = "Clicked";
    Click(0, 0);
    EXPECT_EQ(receiver->Count("message"), 1u);
    // The new trigger replaces the old one. A click holds one press and one release, so the total
    // goes from 1 to 2; answering to both triggers would make it 3.
    message->trigger = UIButtonMessage::Trigger::OnPress;
    Click(0, 0);
    EXPECT_EQ(receiver->Count("message"), 2u);
}

// A button message that hands its own trigger to its own object (as the heads-up bar's buttons do):
// the object's components hear the click once, and the message does not call itself without end.
TEST_F(UICameraTest, ButtonMessageToItsOwnObjectDeliversOneClick) {
    TouchLog* button = MakeBox("button", {0, 0, 0}, {100, 40, 0});
    auto message = button->gameObject()->AddComponent<UIButtonMessage>();
    message->functionName = "OnClick";
    Click(0, 0);
    // The log sits on the button itself and hears the click from the pointer. A second copy
    // through the message component would make this 2.
    EXPECT_EQ(button->Count("click"), 1u);
    message->includeChildren = true;
    Click(0, 0);
    EXPECT_EQ(button->Count("click"), 2u);
}

TEST_F(UICameraTest, ButtonColourAndImageFollowHoverAndPress) {
    TouchLog* button = MakeBox("button", {0, 0, 0}, {100, 40, 0});
    auto sprite = button->gameObject()->AddComponent<UISprite>();
    sprite->SetAtlas(Atlas());
    sprite->SetSpriteName("plain");
    // Set before the button colour component is added, since this grey is what the sprite must
    // return to once the pointer leaves.
    sprite->SetColor({0.5f, 0.5f, 0.5f, 1});
    auto colour = button->gameObject()->AddComponent<UIButtonColor>();
    colour->hover = {1, 1, 0, 1};
    colour->pressed = {1, 0, 0, 1};
    // With no fade the colour is reached at once, so the exact comparisons below hold without
    // waiting for frames.
    colour->duration = 0;
    auto image = button->gameObject()->AddComponent<UIImageButton>();
    image->normalSprite = "plain";
    image->hoverSprite = "other";
    image->pressedSprite = "frame";
    MoveTo(0, 0);
    EXPECT_EQ(sprite->color(), (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(sprite->spriteName(), "other");
    Press();
    EXPECT_EQ(sprite->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(sprite->spriteName(), "frame");
    Release();
    // The pointer is still over the button after the release, so the colour goes back to the hover
    // one and not to the normal one.
    EXPECT_EQ(sprite->color(), (engine::Color{1, 1, 0, 1}));
    MoveTo(300, 200);
    EXPECT_EQ(sprite->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(sprite->spriteName(), "plain");
}

TEST_F(UICameraTest, ReceiverThatDestroysItselfMidTouchIsHarmless) {
    TouchLog* box = MakeBox("box", {0, 0, 0}, {100, 100, 0});
    MoveTo(0, 0);
    Press();
    // The object goes away while the button is held down, so the release and the move that follow
    // find their receiver gone. The log went with it, so only the touch state is checked from
    // here.
    engine::Object::Destroy(box->gameObject());
    Step();
    Release();
    MoveTo(10, 10);
    EXPECT_FALSE(UICamera::GetTouch(0).pressed);
}

}  // namespace
}  // namespace uitest
