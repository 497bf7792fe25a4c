// The heads-up pieces: the direction stick's angle table and its events, the frame's border and
// handedness, the event buttons, the floating number's chains, the blink indicator and the small
// behaviours.
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "scene/ActorObject.h"
#include "scene/SceneEvents.h"
#include "scene/ScenePrefabs.h"
#include "windows/hud/HudLayouts.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "tasks/ScreenFitController.h"
#include "tasks/TaskManager.h"
#include "tests/hud/HudFixture.h"
#include "windows/hud/BlinkIndicator.h"
#include "windows/hud/DirectionStick.h"
#include "windows/hud/EventButton.h"
#include "windows/hud/FloatingNumber.h"
#include "windows/hud/HudFrameController.h"
#include "windows/hud/SpriteFrameCycler.h"
#include "windows/hud/TweenedMover.h"
#include "windows/widgets/MessageButton.h"
#include "windows/shortcut/ShortcutBar.h"
#include "tween/TweenEngine.h"

namespace hudtest {
namespace {

// Drives the heads-up pieces frame by frame and reads back their positions, alphas, coroutines and
// events. The stick's tests build the whole frame from its layout and use two sinks, one for the
// scene and one for the interface; the other fixtures assemble bare objects and set their fields
// before the first frame, when the pieces start. A default frame is a thirtieth of a second, so
// 150 frames are five seconds, and the waits follow from that. The last test attaches the pieces
// to the manager as the game scene does.
TEST(DirectionStickTable, KnobOffsetsGiveTheirDirectionCodes) {
    struct Case {
        float x, y;
        int32_t value, direction;
    };
    // The value counts half degrees anticlockwise from the left: left 0, down 180, right 360, up
    // 540. Directions count clockwise from up in steps of 45 degrees: up 0, right 2, down 4, left
    // 6. So (30, -30) lies 135 degrees past the left, which gives 270 and direction 3.
    const Case cases[] = {
        {0, 40, 540, 0},    // straight up
        {30, -30, 270, 3},  // right and down
        {-10, 1, 710, 6},   // slightly above the left side (-5.7 degrees truncated to -5)
        {10, 1, 372, 2},    // slightly above the right side
        {-25, -25, 90, 5},  // left and down
        {0, 0, 0, 6},       // the centre: no dead zone
        {40, 0, 360, 2},
        {0, -40, 180, 4},
        {30, 30, 450, 1},
        {-30, 30, 630, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionStick::AngleValue(c.x, c.y), c.value) << c.x << "," << c.y;
        EXPECT_EQ(DirectionStick::DirectionFor(DirectionStick::AngleValue(c.x, c.y)), c.direction) << c.x << "," << c.y;
    }
    // A direction covers 90 units around its middle. The left sector crosses the end of the scale:
    // it holds 0 to 45 as well as 676 and above, which is why both ends give 6.
    EXPECT_EQ(DirectionStick::DirectionFor(45), 6);
    EXPECT_EQ(DirectionStick::DirectionFor(46), 5);
    EXPECT_EQ(DirectionStick::DirectionFor(675), 7);
    EXPECT_EQ(DirectionStick::DirectionFor(676), 6);
}

class StickTest : public HudTest {
protected:
    // The stick is reached through the frame's HandedObject, the same object that SetHandedness
    // moves. The targets are replaced by the sinks and the hero exists before the step, so the
    // pieces run their first frame with everything in place.
    StickTest() {
        frameObject = Build("HudFrame");
        frame = frameObject->GetComponent<HudFrameController>();
        stick = frame->HandedObject->GetComponent<DirectionStick>();
        scene = engine::GameObject::Create("World")->AddComponent<EventSink>();
        ui = engine::GameObject::Create("Ui")->AddComponent<EventSink>();
        stick->SceneTarget = engine::Ref<engine::GameObject>(scene->gameObject());
        stick->InterfaceTarget = engine::Ref<engine::GameObject>(ui->gameObject());
        hero = MakeHero();
        Step();
    }
    // The flag is static, so a test that mirrors the layout would otherwise pass it on to the next
    // one.
    ~StickTest() override { ShortcutBar::MirroredLayout = 0; }

    // Does what a finger would: the mouse goes down in the engine's input, then the handlers are
    // called. The input state is needed because the stick checks it while held and takes a missing
    // press as a release. The knob is placed last, so the given offset decides the direction,
    // whatever the empty drag did.
    void Hold(float x, float y) {
        engine.input().PressMouse(0);
        stick->OnPress(true);
        stick->OnDrag({});
        stick->Knob->SetLocalPosition({x, y, 0});
    }

    engine::Ref<engine::GameObject> frameObject;
    engine::Ref<HudFrameController> frame;
    engine::Ref<DirectionStick> stick;
    // Two sinks keep the scene's direction events apart from the press that the interface is told
    // about.
    engine::Ref<EventSink> scene, ui;
    engine::Ref<PlayerActor> hero;
};

TEST_F(StickTest, APressClearsTheAutomaticMovementAndHeldFramesReportTheDirection) {
    // Everything the press should clear is switched on first, so that the checks below cannot pass
    // on default values.
    WorldState::AutoWalking = true;
    WorldState::AutoPlayMode = 1;
    WorldState::AutoTaskPending = true;
    WorldState::PickupWait = 1;
    TaskManager::FollowRequested = true;
    TaskManager::PickupActive = true;
    Hold(30, -30);
    EXPECT_FALSE(WorldState::AutoWalking);
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    EXPECT_FALSE(WorldState::AutoTaskPending);
    EXPECT_EQ(WorldState::PickupWait, 0);
    EXPECT_FALSE(TaskManager::FollowRequested);
    EXPECT_FALSE(TaskManager::PickupActive);
    EXPECT_TRUE(PlayerActor::DirectionHeld);
    ASSERT_EQ(ui->events.size(), 1u);
    EXPECT_EQ(ui->events[0], std::make_pair(1, 1));
    EXPECT_EQ(stick->Base->transform()->localScale().x, DirectionStick::PressedScale);

    Frames(3);
    // Three held frames give three events, one per frame, although the direction does not change.
    // The offset (30, -30) is direction 3.
    ASSERT_EQ(scene->events.size(), 3u);
    for (auto& e : scene->events) EXPECT_EQ(e, std::make_pair(0x0105, 3));

    scene->events.clear();
    engine.input().ReleaseMouse(0);
    stick->OnPress(false);
    // A release sends two events in this order: direction -1, then the stop 0x0102.
    ASSERT_EQ(scene->events.size(), 2u);
    EXPECT_EQ(scene->events[0], std::make_pair(0x0105, -1));
    EXPECT_EQ(scene->events[1], std::make_pair(0x0102, -1));
    EXPECT_FALSE(PlayerActor::DirectionHeld);
    EXPECT_EQ(stick->Base->transform()->localScale().x, DirectionStick::ReleasedScale);
    EXPECT_EQ(stick->transform()->localPosition().x, 194.0f) << "back home";
}

TEST_F(StickTest, TheReleaseIsAStopForTheSceneNotAStep) {
    // The scene starts with a held direction of 3, so the -1 read afterwards shows that the
    // release was taken in.
    WorldState::HeldDirection = 3;
    EXPECT_TRUE(scene_events::HandleLocal(MessageEnvelope(0x0105, EnvelopeData(), -1)));
    EXPECT_EQ(WorldState::HeldDirection, -1);
    EXPECT_EQ(packets.Count(0x34C5), 0) << "no step request for direction -1";
}

TEST_F(StickTest, TheControlLockLetsOnlyTheStopThrough) {
    // Without the lock the two held frames, the release's -1 and the stop would make four events.
    // With it the three direction events are held back and the stop alone arrives.
    hero->ControlLocked = true;
    Hold(0, 40);
    Frames(2);
    stick->OnPress(false);
    ASSERT_EQ(scene->events.size(), 1u);
    EXPECT_EQ(scene->events[0], std::make_pair(0x0102, -1));
}

TEST_F(StickTest, ALostReleaseIsTakenAsARelease) {
    Hold(0, 40);
    Step();
    engine.input().ReleaseMouse(0);  // the kit never delivers the release
    // OnPress(false) is not called here; the stick has to see in its own frames that the mouse is
    // up. The stop is the last event, so no direction follows it.
    Frames(4);
    EXPECT_FALSE(stick->Held);
    ASSERT_FALSE(scene->events.empty());
    EXPECT_EQ(scene->events.back(), std::make_pair(0x0102, -1));
}

TEST_F(StickTest, TheBorderPulsesWhileHealthIsLow) {
    struct Case {
        int32_t health, maximum;
        float speed;  // 0: no border
    };
    // The border appears from 30 percent down and pulses faster at 20 and 10. At 0 health there is
    // none, and a maximum of 0 gives none either.
    const Case cases[] = {{31, 100, 0}, {30, 100, 1}, {20, 100, 1.5f}, {10, 100, 2}, {0, 100, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        Player()->BarACurrent = c.health;
        Player()->BarAMax = c.maximum;
        // Alpha and fade direction are reset for each case, so one step of 0.1 s adds 0.1 times
        // the speed: health 20 goes from 0.5 to 0.65.
        frame->BorderPanel->SetAlpha(0.5f);
        frame->FadingOut = false;
        Step(0.1);
        if (c.speed == 0) {
            EXPECT_EQ(frame->BorderPanel->alpha(), 0.0f) << c.health << "/" << c.maximum;
            continue;
        }
        EXPECT_FLOAT_EQ(frame->PulseSpeed, c.speed) << c.health;
        EXPECT_NEAR(frame->BorderPanel->alpha(), 0.5f + 0.1f * c.speed, 1e-4) << c.health;
    }
    // The pieces follow the screen's edges; the pulse turns at full alpha.
    Player()->BarACurrent = 10;
    Player()->BarAMax = 100;
    // At speed 2 these ten steps make a full second, enough to climb from 0 to full alpha in half
    // of it and turn back.
    Frames(10, 0.1);
    EXPECT_TRUE(frame->FadingOut || frame->BorderPanel->alpha() < 1);
    const float left = frame->LeftAnchor->localPosition().x;
    // The side piece takes the anchor's position. The top piece is stretched instead, so its x
    // scale equals the distance between the two anchors.
    EXPECT_EQ(frame->LeftBorder->transform()->localPosition().x, left);
    EXPECT_FLOAT_EQ(frame->TopBorder->transform()->localScale().x,
                    std::fabs(frame->RightAnchor->localPosition().x - frame->LeftAnchor->localPosition().x));
}

TEST_F(StickTest, HandednessMovesTheStickAndMirrorsTheBar) {
    auto barObject = engine::GameObject::Create("Bar");
    // The bar is placed as the mirror image of the stick: -194 against the stick's 194. A change
    // of hands swaps the two signs.
    barObject->transform()->SetLocalPosition({-194, 110, 0});
    auto bar = barObject->AddComponent<ShortcutBar>();
    // The built layout comes without a shortcut bar, so the frame is given one by hand.
    frame->Bar = bar;
    Step();
    frame->SetHandedness(true);  // already standard: nothing
    EXPECT_EQ(stick->transform()->localPosition().x, 194.0f);
    EXPECT_EQ(ShortcutBar::MirroredLayout, 0);

    frame->SetHandedness(false);
    EXPECT_EQ(stick->transform()->localPosition().x, -194.0f);
    EXPECT_EQ(barObject->transform()->localPosition().x, 194.0f);
    EXPECT_EQ(ShortcutBar::MirroredLayout, 1);
    EXPECT_EQ(frame->FirstSideAnchor->side, UIAnchor::Side::BottomRight);
    EXPECT_EQ(frame->SecondSideAnchor->side, UIAnchor::Side::BottomLeft);
    // The stick forgets its home when it is moved and learns it again in its next frame. That is
    // why a step runs before it is held below; otherwise the release could not lead to the new
    // place.
    EXPECT_FALSE(stick->Initialised);
    frame->SetHandedness(false);  // already mirrored: nothing
    EXPECT_EQ(barObject->transform()->localPosition().x, 194.0f);

    // The next release brings the stick back to its new place.
    Step();
    Hold(0, 40);
    // The stick is pushed away by hand, so finding it at -194 shows that the release moved it and
    // that the new home is used, not the old 194.
    stick->transform()->SetLocalPosition({10, 10, 0});
    stick->OnPress(false);
    EXPECT_EQ(stick->transform()->localPosition().x, -194.0f);

    frame->SetHandedness(true);
    EXPECT_EQ(stick->transform()->localPosition().x, 194.0f);
    EXPECT_EQ(barObject->transform()->localPosition().x, -194.0f);
    EXPECT_EQ(ShortcutBar::MirroredLayout, 0);
}

TEST_F(StickTest, TheSettingsPageSwitchReachesTheFrame) {
    auto page = engine::GameObject::Create("ScreenPage")->AddComponent<ScreenFitController>();
    // The page knows the frame only as a game object, so the switch has to find its way to the
    // frame's controller from there.
    page->ControlLayout = frameObject;
    // The flag is static and true stands for the standard side, so the first toggle below is the
    // one that mirrors.
    ScreenFitController::SideFlag = true;
    page->ToggleSide();
    EXPECT_EQ(ShortcutBar::MirroredLayout, 1);
    EXPECT_EQ(stick->transform()->localPosition().x, -194.0f);
    page->ToggleSide();
    EXPECT_EQ(ShortcutBar::MirroredLayout, 0);
    EXPECT_EQ(stick->transform()->localPosition().x, 194.0f);
    EXPECT_EQ(frameObject->name(), "HudFrame") << "the layout's own name; the attach names it for the page";
}

TEST_F(StickTest, SlidesMoveToTheEdgesAndTheDropEndsAtTheBaseline) {
    auto target = engine::GameObject::Create("Target");
    target->transform()->SetLocalPosition({50, 70, -3});
    frame->SlideToLeft({});  // an absent target is ignored
    frame->SlideToLeftThenDrop(target);
    // Fifteen frames, half a second, have to cover both the slide and the drop after it. From (50,
    // 70, -3) the target reaches the left anchor's x and y 0, while z keeps its -3.
    Frames(15);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, frame->LeftAnchor->localPosition().x);
    EXPECT_EQ(target->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(target->transform()->localPosition().z, -3.0f);
    frame->SlideToCentre(target);
    Frames(15);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, 0.0f);
}

TEST_F(HudTest, EventButtonsPostTheirKinds) {
    // The index is the button's kind. Kinds 1 and 6 have no event of their own and hold -1, the
    // same answer that numbers outside the table get.
    const int32_t table[22] = {0x3514, -1,     0x1013, 0x1011, 0x1017, 0x1019, -1,     0x3516, 0x3511, 0x3503, 0x3509,
                               0x1042, 0x3801, 0x1048, 0x3520, 0x3A01, 0x3505, 0x3522, 0x3C01, 0x3518, 0x3524, 0x3D01};
    // The loop goes one past the table on both sides, so -1 and 22 check that a wrong kind is
    // answered and does not read outside the table.
    for (int32_t kind = -1; kind <= 22; ++kind) {
        const int32_t expected = kind >= 0 && kind < 22 ? table[kind] : -1;
        EXPECT_EQ(EventButton::EventKindFor(kind), expected) << kind;
    }
    auto button = engine::GameObject::Create("Button")->AddComponent<EventButton>();
    EXPECT_EQ(button->Kind, 6);
    manager->CurrentWindowId = 73;
    button->OnClick();
    EXPECT_EQ(manager->CurrentWindowId, 0) << "the default kind closes the current window";
    ASSERT_FALSE(manager->posted.empty());
    // The default kind still posts, with -1 as the event's kind, besides closing the window.
    EXPECT_EQ(manager->posted.back().kind, -1);
    // Kind 1 maps to -1 just as kind 6 does, but it must leave the current window open; the
    // closing belongs to kind 6, not to the missing event.
    button->Kind = 1;
    manager->CurrentWindowId = 73;
    button->OnClick();
    EXPECT_EQ(manager->CurrentWindowId, 73);
    button->Kind = 12;
    button->OnClick();
    EXPECT_EQ(manager->posted.back().kind, 0x3801);
}

class FloatingTest : public HudTest {
protected:
    // Builds a number without a layout. Its fields are set before a frame runs, because the chain
    // is chosen and started in the first one. The label sits on a child and no panel is added, so
    // a fade has to work on the label itself.
    engine::Ref<FloatingNumber> Make(int mode, bool pop = false, bool slide = false, int style = 0) {
        auto object = engine::GameObject::Create("Number");
        auto text = engine::GameObject::Create("Text");
        text->transform()->SetParent(object->transform(), false);
        auto number = object->AddComponent<FloatingNumber>();
        number->Label = text->AddComponent<UILabel>();
        number->Mode = mode;
        number->Pop = pop;
        number->SlideIn = slide;
        number->Style = style;
        // Both extra objects are made when either flag is set, and both start hidden, so a test
        // can see the chain switch them on.
        if (pop || slide) {
            number->PopObject = engine::GameObject::Create("Pop");
            number->SlideObject = engine::GameObject::Create("Slide");
            number->PopObject->SetActive(false);
            number->SlideObject->SetActive(false);
        }
        // The small start scale makes the growth to the final size measurable.
        object->transform()->SetLocalScale({0.1f, 0.1f, 1});
        return number;
    }
};

TEST_F(FloatingTest, EveryChainEndsWithTheObjectDestroyed) {
    struct Case {
        int mode;
        bool pop, slide;
        int style;
    };
    const Case cases[] = {{2, false, false, 0}, {0, false, false, 0}, {1, false, false, 0}, {1, false, false, 3},
                          {1, true, false, 1},  {1, false, true, 2},  {1, true, true, 0}};
    for (const Case& c : cases) {
        auto number = Make(c.mode, c.pop, c.slide, c.style);
        // The reference turns empty when its object is destroyed, which is how the end of the
        // chain is seen. It is taken from the number before the frames run.
        engine::Ref<engine::GameObject> object(number->gameObject());
        Frames(150);  // five seconds
        EXPECT_FALSE(object) << "mode " << c.mode << " pop " << c.pop << " slide " << c.slide;
    }
}

TEST_F(FloatingTest, ModesTwoAndZeroGrowToTheirSizesAndPopAndSlideShowTheirObjects) {
    auto two = Make(2);
    auto zero = Make(0);
    Frames(18);  // a little over the 0.5 s growth (it starts at the first frame)
    // Both modes grow from 0.1, but to different sizes: 9.2 for mode 2 and 10.4 for mode 0.
    EXPECT_NEAR(two->transform()->localScale().x, 9.2f, 1e-3);
    EXPECT_NEAR(zero->transform()->localScale().x, 10.4f, 1e-3);
    const float y = two->transform()->localPosition().y;
    // The place is picked at random, so the checks are ranges: y from 68 to 114, and x in a band
    // either left or right of the middle, never between -45 and 80.
    EXPECT_GE(y, 68.0f);
    EXPECT_LE(y, 114.0f);
    const float x = two->transform()->localPosition().x;
    EXPECT_TRUE((x >= -95 && x <= -45) || (x >= 80 && x <= 130)) << x;

    auto both = Make(1, true, true);
    // One step is enough: both objects appear at the very start of the chain, not after the
    // growth.
    Step();
    EXPECT_TRUE(both->PopObject->activeSelf());
    EXPECT_TRUE(both->SlideObject->activeSelf());
}

TEST_F(FloatingTest, TheFadeLowersTheLabelWithoutAPanel) {
    auto number = Make(1, false, false, 2);
    Frames(30);  // past the pause: the drift fades
    EXPECT_TRUE(number->Fading);
    // With no panel on the object, the fade has to lower the label's own alpha.
    EXPECT_LT(number->Label->alpha(), 1.0f);
}

class BlinkTest : public HudTest {
protected:
    // The indicator starts as the game leaves it before use: sprite fully transparent and object
    // inactive. StartBlink therefore has to switch the object on as well as fade the sprite in.
    BlinkTest() {
        auto object = engine::GameObject::Create("Indicator");
        sprite = object->AddComponent<tk2dSprite>();
        sprite->SetColor({1, 1, 1, 0});
        blink = object->AddComponent<BlinkIndicator>();
        blink->Sprite = engine::Ref<tk2dBaseSprite>(sprite.get());
        object->SetActive(false);
    }
    engine::Ref<tk2dSprite> sprite;
    engine::Ref<BlinkIndicator> blink;
};

TEST_F(BlinkTest, StartFadesInResumeHoldsTenSecondsThenFadesOut) {
    blink->Resume();  // before any start: nothing
    EXPECT_FALSE(blink->gameObject()->activeSelf());
    EXPECT_FALSE(blink->Holding);

    blink->StartBlink();
    EXPECT_TRUE(blink->gameObject()->activeSelf());
    // Twelve frames, 0.4 s, are enough for the fade-in to reach full alpha and for its coroutine
    // to end.
    Frames(12);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    blink->StartBlink();  // shown already: the fade does not start again
    // The first fade has ended and the second call started none, so no coroutine is left running.
    EXPECT_EQ(blink->runningCoroutineCount(), 0u);

    blink->Resume();
    EXPECT_TRUE(blink->Holding);
    blink->Resume();  // one hold only
    // Two calls to Resume leave one coroutine. A second hold would run on its own and could hide
    // the indicator at the wrong moment.
    EXPECT_EQ(blink->runningCoroutineCount(), 1u);
    Frames(150);      // five seconds
    blink->StartBlink();   // cancels the hold; the indicator stays
    EXPECT_FALSE(blink->Holding);
    // Together with the 150 frames before the cancel this is over eleven seconds. A hold that was
    // still running would have hidden the indicator by now.
    Frames(200);
    EXPECT_TRUE(blink->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);

    // The cancelled hold leaves nothing behind: a new one waits its full ten seconds again, and
    // the fade-out that follows ends by switching the object off.
    blink->Resume();
    Frames(301);  // ten seconds and a frame
    EXPECT_FALSE(blink->Holding);
    Frames(12);
    EXPECT_LE(sprite->color().a, 0.0f);
    EXPECT_FALSE(blink->gameObject()->activeSelf());
}

TEST_F(BlinkTest, TheLifeCycleStartDoesNotShowIt) {
    // Activating the object makes the engine run its ordinary start. That must not be mistaken for
    // StartBlink, so the indicator stays unshown.
    blink->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_FALSE(blink->Shown);
}

TEST_F(HudTest, SmallBehaviours) {
    // The frame cycler shows prefix 1 to 7 in a loop.
    auto cyclerObject = engine::GameObject::Create("Cycler");
    auto cycler = cyclerObject->AddComponent<SpriteFrameCycler>();
    cycler->Sprite = cyclerObject->AddComponent<UISprite>();
    std::vector<std::string> shown;
    // Steps of 0.05 s are meant to be shorter than a picture's time, so none is skipped. The loop
    // stops after nine names, or after 120 steps if the cycler stands still.
    for (int i = 0; i < 120 && shown.size() < 9; ++i) {
        Step(0.05);
        const std::string name = cycler->Sprite->spriteName();
        // A name is noted when it differs from the last one; the empty name before the first
        // picture is left out.
        if (!name.empty() && (shown.empty() || shown.back() != name)) shown.push_back(name);
    }
    const std::string p(SpriteFrameCycler::Prefix);
    // Nine names reach past the seventh, so the return from 7 to 1 is checked too.
    const std::vector<std::string> expected = {p + "1", p + "2", p + "3", p + "4", p + "5", p + "6", p + "7", p + "1", p + "2"};
    EXPECT_EQ(shown, expected);

    // A mover without a target does nothing; with repeat it runs from its origin again and again.
    auto idle = engine::GameObject::Create("Idle")->AddComponent<TweenedMover>();
    Step();
    EXPECT_EQ(TweenEngine::Count(engine::Ref<engine::GameObject>(idle->gameObject())), 0) << "nothing to move";
    auto target = engine::GameObject::Create("Moved");
    auto mover = engine::GameObject::Create("Mover")->AddComponent<TweenedMover>();
    mover->Target = target;
    mover->Position = {100, 0, 0};
    // The fields are set before the first frame, in which the mover starts its tween.
    mover->Repeat = true;
    Frames(12);
    // After 0.4 s of the 0.8 s run the target is on its way.
    const float midway = target->transform()->localPosition().x;
    EXPECT_GT(midway, 0.0f);
    Frames(20);  // past 0.8 s: it jumped back and runs again
    // 32 frames are about 1.07 s. Without the repeat the target would be resting at 100; a value
    // between 0 and 100 means that a second run is under way.
    EXPECT_LT(target->transform()->localPosition().x, 100.0f);
    EXPECT_GT(target->transform()->localPosition().x, 0.0f);
}

TEST_F(HudTest, MessageButtonArgumentKindsAndTriggers) {
    class Receiver : public engine::MonoBehaviour {
    public:
        // An entry starts with a letter for the method that was called, n, s or o, followed by the
        // argument it got.
        std::vector<std::string> got;
        void Number(float v) { got.push_back("n" + std::to_string(static_cast<int>(v))); }
        void Name(std::string v) { got.push_back("s" + v); }
        void Object(engine::Ref<engine::GameObject> v) { got.push_back(v ? "o" + v->name() : "o"); }
        static void DescribeMessages(engine::MessageTable& table) {
            MonoBehaviour::DescribeMessages(table);
            table.Add("Number", &Receiver::Number);
            table.Add("Name", &Receiver::Name);
            table.Add("Object", &Receiver::Object);
        }
    };
    auto receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    // The button's name matters here: it is the argument itself for OwnName, and it identifies the
    // object that OwnObject sends.
    auto button = engine::GameObject::Create("ActionPeace")->AddComponent<MessageButton>();
    button->Target = engine::Ref<engine::GameObject>(receiver->gameObject());
    struct Case {
        int32_t kind;
        const char* method;
        int32_t trigger;
        const char* expected;  // after a press, a release and a click
    };
    // A case names one trigger, but press, release and click are all sent below, so the two that
    // do not match have to stay silent. Kind 5 is none of the known argument kinds and sends
    // nothing, even on its own trigger.
    const Case cases[] = {{MessageButton::NumberArgument, "Number", MessageButton::OnPress, "n7"},
                          {MessageButton::OwnName, "Name", MessageButton::OnRelease, "sActionPeace"},
                          {MessageButton::OwnObject, "Object", MessageButton::OnClick, "oActionPeace"},
                          {5, "Name", MessageButton::OnClick, ""}};
    for (const Case& c : cases) {
        receiver->got.clear();
        button->Kind = c.kind;
        button->MethodName = c.method;
        button->When = c.trigger;
        button->Number = 7;
        button->OnPressMessage(true);
        button->OnPressMessage(false);
        button->OnClickMessage();
        std::string all;
        // The entries are joined, so a message sent twice would show as "n7n7" and fail.
        for (auto& g : receiver->got) all += g;
        EXPECT_EQ(all, c.expected) << c.method;
    }
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

// The game scene's attach: the frame and the status panel from the package's bundles, wired to the
// manager and the shortcut bar, shown only while a map is entered; new heroes get their indicator and
// the map's effect texts become floating numbers.
TEST_F(HudTest, AttachBuildsThePiecesAndWiresThem) {
    GameGlobals::PackageDataPath = package.string();  // read as files, as the client reads its package
    // The shortcut bar is attached before the heads-up pieces, because the second attach wires the
    // frame and the panel to it.
    AttachShortcutBar(*manager);
    // The manager holds the bar through a more general type. The cast gives null if something else
    // is there, and the next line stops the test before it is used.
    auto* bar = dynamic_cast<ShortcutBar*>(manager->ShortcutBarRef.get());
    ASSERT_NE(bar, nullptr);
    AttachHud(*manager);
    auto frameObject = manager->transform()->Find("HudPieces/ControlLayoutPanel");
    ASSERT_TRUE(frameObject);
    auto frame = frameObject->gameObject()->GetComponent<HudFrameController>();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Bar.get(), bar);
    ASSERT_TRUE(frame->SecondSideAnchor);
    EXPECT_EQ(frame->SecondSideAnchor->gameObject(), bar->transform()->parentPointer()->gameObject()) << "the bar's own anchor";
    ASSERT_TRUE(manager->TargetActionPanelObject);
    // The wiring goes both ways: the frame knows the bar, and the bar knows the status panel that
    // the manager holds.
    EXPECT_EQ(bar->ActionPanel.get(), manager->TargetActionPanelObject.get());

    WorldState::SceneReady = false;
    // Visibility is brought up to date in a frame, so a step is needed after each change of
    // SceneReady.
    Step();
    EXPECT_FALSE(frameObject->gameObject()->activeSelf()) << "hidden on the start screens";
    WorldState::SceneReady = true;
    Step();
    EXPECT_TRUE(frameObject->gameObject()->activeSelf());
    EXPECT_TRUE(manager->TargetActionPanelObject->activeSelf());

    scene_prefabs::Register();
    auto heroPrefab = scene_prefabs::Load(scene_prefabs::HeroPath);
    ASSERT_TRUE(heroPrefab);
    auto heroObject = engine::Object::Instantiate(*heroPrefab);
    auto hero = heroObject->GetComponent<PlayerActor>();
    ASSERT_TRUE(hero && hero->Indicator);
    // Nothing in this test gives the hero an indicator; it has to be there as soon as the prefab
    // is instantiated after the attach.
    EXPECT_TRUE(dynamic_cast<BlinkIndicator*>(hero->Indicator.get()));
    EXPECT_FALSE(hero->Indicator->gameObject()->activeSelf()) << "hidden at first";
    hero->Indicator->StartBlink();
    EXPECT_TRUE(hero->Indicator->gameObject()->activeSelf());

    ASSERT_TRUE(ActorObject::EffectTextFactory);
    // The factory is called without an owner, with a place and a text. It must return a finished
    // number in mode 2 whose label already carries the text.
    auto text = ActorObject::EffectTextFactory(nullptr, {10, 20, -40}, "+7");
    ASSERT_TRUE(text);
    auto number = text->GetComponent<FloatingNumber>();
    ASSERT_TRUE(number);
    EXPECT_EQ(number->Mode, 2);
    EXPECT_EQ(text->GetComponentInChildren<UILabel>()->text(), "+7");
    Frames(150);
    EXPECT_FALSE(text) << "its chain ends with it destroyed";

    // The two hooks are static and would outlive this test's manager, so they are cleared. The
    // package path is static too and leaves the plain form that was needed for the attach.
    PlayerActor::Decorate = nullptr;
    ActorObject::EffectTextFactory = nullptr;
    GameGlobals::PackageDataPath = "file://" + package.string();
}

}  // namespace
}  // namespace hudtest
