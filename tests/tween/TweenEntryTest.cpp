/*
 * Covers the public launch calls and the values they prepare before and during a run. The "from"
 * forms change the object within the call and then tween back to its old state, while relative and
 * plus forms work out an end from the current one. Colour, sound, drawing and the fade overlay
 * reach the engine through fake components and replaceable hooks in TweenTargets. Those hooks
 * outlive a single call, so tests that hand over locals by reference need care with their
 * lifetime.
 */
#include <cmath>

#include "TweenFixture.h"
#include "platform/engine/Time.h"
#include "tween/TweenSmallComponents.h"

namespace {

// Separate suite name over the same fixture, which supplies the engine, the object maker and the
// error counter.
class TweenEntryTest : public TweenFixture {};

TEST_F(TweenEntryTest, TransformUnderPositionAlsoReplacesRotationAndScale) {
    auto box = Make("box");
    auto marker = Make("marker", {3, 4, 5});
    marker->transform()->SetLocalScale({2, 2, 2});
    // A transform given as the position is resolved within the call. It also supplies rotation and
    // scale, so the 45 degrees asked for here give way to the marker's 0, and a scale of 2 appears
    // that was never named.
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", TweenTransformRef(marker->transform()),
                                                     "rotation", Vector3(0, 45, 0), "duration", 0.5}));
    const auto& table = *TweenEngine::Running().front();
    ASSERT_NE(table.Get<Vector3>("position"), nullptr);
    ExpectVectorNear(*table.Get<Vector3>("position"), {3, 4, 5});
    ExpectVectorNear(*table.Get<Vector3>("rotation"), {0, 0, 0});
    ExpectVectorNear(*table.Get<Vector3>("scale"), {2, 2, 2});
    // The values read above came from the launch alone; these frames then run the 0.5 s move to
    // its end.
    Frames(4, 0.25);
    ExpectVectorNear(Position(box), {3, 4, 5});
}

TEST_F(TweenEntryTest, FromOperationsPlaceTheTargetAtOnceAndReturn) {
    auto box = Make("box", {1, 1, 1});
    TweenEngine::MoveFrom(box, TweenEngine::BuildArgs({"position", Vector3(9, 9, 9), "duration", 0.5}));
    // No frame has run yet, so the jump is made by the call itself. The former position (1, 1, 1)
    // has become the goal.
    ExpectVectorNear(Position(box), {9, 9, 9});
    box->transform()->SetLocalScale({1, 1, 1});
    // With just one axis named, the others keep their present value: (1, 3, 1), not (0, 3, 0).
    TweenEngine::ScaleFrom(box, TweenEngine::BuildArgs({"y", 3, "duration", 0.5}));
    ExpectVectorNear(box->transform()->localScale(), {1, 3, 1});
    Frames(4, 0.25);
    ExpectVectorNear(Position(box), {1, 1, 1});
    ExpectVectorNear(box->transform()->localScale(), {1, 1, 1});
}

TEST_F(TweenEntryTest, MoveFromAlongARouteEndsWhereTheObjectWas) {
    auto box = Make("box", {5, 0, 0});
    TweenEngine::MoveFrom(box, TweenEngine::BuildArgs({"route", std::vector<Vector3>{{0, 0, 0}, {0, 5, 0}},
                                                       "duration", 1, "easing", "linear"}));
    // The object jumps to the first point of the route within the call.
    ExpectVectorNear(Position(box), {0, 0, 0});
    const auto* route = TweenEngine::Running().front()->Get<std::vector<Vector3>>("route");
    ASSERT_NE(route, nullptr);
    // The two given points plus the object's former position, which is added as the last point so
    // that the route leads back to it.
    EXPECT_EQ(route->size(), 3u);
    Frames(6, 0.25);
    ExpectVectorNear(Position(box), {5, 0, 0});
}

TEST_F(TweenEntryTest, RelativeAndPlusEnds) {
    struct Case {
        const char* what;
        void (*launch)(const TweenEngine::Target&, TweenEngine::Table);
        Vector3 startEuler;
        Vector3 delta;
        Vector3 expectedEuler;
    };
    // Relative rotation counts in full turns and plus in degrees: 0.25 turns are 90, so 30 becomes
    // 120, while a plain 1 turns 30 into 31.
    const Case cases[] = {
        {"rotate relative", &TweenEngine::RotateRelative, {0, 30, 0}, {0, 0.25f, 0}, {0, 120, 0}},
        {"rotate plus", &TweenEngine::RotatePlus, {0, 30, 0}, {0, 1, 0}, {0, 31, 0}},
    };
    for (const auto& c : cases) {
        auto box = Make(c.what);
        box->transform()->SetEulerAngles(c.startEuler);
        c.launch(box, TweenEngine::BuildArgs({"delta", c.delta, "duration", 0.5, "moveSpace", Space::World,
                                              "easing", "linear"}));
        Frames(4, 0.25);
        ExpectAnglesNear(box->transform()->eulerAngles(), c.expectedEuler);
    }
    auto scaled = Make("scaled");
    TweenEngine::ScaleRelative(scaled, TweenEngine::BuildArgs({"delta", Vector3(2, 3, 1), "duration", 0.5}));
    auto plussed = Make("plussed");
    TweenEngine::ScalePlus(plussed, TweenEngine::BuildArgs({"delta", Vector3(2, 3, 1), "duration", 0.5}));
    Frames(4, 0.25);
    // For scale, relative multiplies and plus adds. From a scale of 1 the same delta (2, 3, 1)
    // gives (2, 3, 1) in one case and (3, 4, 2) in the other.
    ExpectVectorNear(scaled->transform()->localScale(), {2, 3, 1});
    ExpectVectorNear(plussed->transform()->localScale(), {3, 4, 2});
}

TEST_F(TweenEntryTest, RelativeMoveFollowsTheObjectsOwnAxes) {
    auto box = Make("box");
    box->transform()->SetEulerAngles({0, 0, 90});
    // No moveSpace is given, so the delta follows the object's own axes. A turn of 90 degrees
    // about z points its y axis along -x, and 2 units of y become -2 in x.
    TweenEngine::MoveRelative(
        box, TweenEngine::BuildArgs({"delta", Vector3(0, 2, 0), "duration", 0.5, "easing", "linear"}));
    Frames(4, 0.25);
    ExpectVectorNear(Position(box), {-2, 0, 0});
}

TEST_F(TweenEntryTest, MovePlusChangesNothing) {
    auto box = Make("box", {1, 2, 3});
    TweenEngine::MovePlus(box, Vector3(5, 5, 5), 0.5f);
    Frames(4, 0.25);
    ExpectVectorNear(Position(box), {1, 2, 3});
    EXPECT_EQ(TweenEngine::CountAll(), 0);
}

TEST_F(TweenEntryTest, JoltAlwaysUsesPunch) {
    auto box = Make("box");
    TweenEngine::JoltScale(box, TweenEngine::BuildArgs({"x", 1, "easing", "linear"}));
    // The launch overwrites the easing in the table, so Punch is there before the first frame.
    EXPECT_EQ(*TweenEngine::Running().front()->Get<TweenEase>("easing"), TweenEase::Punch);
    Frames(6, 0.25);
    // A punch is a swing about the start and not a move to a goal, so the scale comes back to 1.
    ExpectVectorNear(box->transform()->localScale(), {1, 1, 1});
}

TEST_F(TweenEntryTest, FaceToTurnsOnlyTheLockedAxis) {
    auto box = Make("box");
    // The target lies to the right and above. Locked to y, the turn takes the 90 degrees of yaw
    // and leaves out the pitch that the height would call for.
    TweenEngine::FaceTo(box, TweenEngine::BuildArgs({"faceTarget", Vector3(10, 10, 0), "lockAxis", "y",
                                                     "duration", 0.5, "easing", "linear"}));
    Frames(4, 0.25);
    ExpectAnglesNear(box->transform()->eulerAngles(), {0, 90, 0});
}

TEST_F(TweenEntryTest, FaceWithoutATargetIsDropped) {
    auto box = Make("box");
    // There is nothing to turn towards, so the tween has to be dropped with an error instead of
    // turning to some default point.
    TweenEngine::FaceTo(box, TweenEngine::BuildArgs({"duration", 0.5}));
    Frames(2, 0.25);
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    EXPECT_GT(Errors(), 0u);
}

TEST_F(TweenEntryTest, ColourToReachesEveryMaterialAndTheChildren) {
    auto parent = Make("parent");
    auto child = Make("child");
    child->transform()->SetParent(parent->transform());
    auto renderer = parent->AddComponent<FakeColourTarget>();
    // Three materials on one renderer, each with its own start colour; all must arrive at the same
    // end.
    renderer->colours = {Color(1, 1, 1, 1), Color(0, 0, 0, 1), Color(1, 0, 0, 1)};
    auto light = parent->AddComponent<FakeColourTarget>();
    light->kind = TweenColourKind::Light;
    auto childSprite = child->AddComponent<FakeColourTarget>();
    childSprite->kind = TweenColourKind::GuiTexture;
    auto recorder = child->AddComponent<CallbackRecorder>();
    TweenEngine::ColourTo(
        parent, TweenEngine::BuildArgs({"colour", Color(0, 1, 0, 1), "delta", 0.25, "duration", 0.5,
                                        "onFinish", "Finished", "colourProperty", "EmissionColour"}));
    // One table for the parent and one copy for its child, both listed by the launch.
    EXPECT_EQ(TweenEngine::CountAll(), 2);
    Frames(4, 0.25);
    for (const Color& c : renderer->colours) EXPECT_EQ(c, Color(0, 1, 0, 0.25f));
    EXPECT_EQ(renderer->lastProperty, TweenNamedColour::EmissionColour);
    EXPECT_EQ(light->writes, 0);  // a renderer takes precedence over a light
    EXPECT_EQ(childSprite->colours[0], Color(0, 1, 0, 0.25f));
    EXPECT_EQ(recorder->CountOf("Finished"), 0);  // the child's copy sends no callbacks
}

TEST_F(TweenEntryTest, FadeFromStartsTransparentAndFadesBack) {
    auto box = Make("box");
    auto sprite = box->AddComponent<FakeColourTarget>();
    sprite->kind = TweenColourKind::GuiTexture;
    TweenEngine::FadeFrom(box, 0.0f, 1.0f);
    // The opacity is written by the call itself, so the object is not shown opaque for a frame
    // before the fade begins.
    EXPECT_EQ(sprite->colours[0].a, 0.0f);
    Frames(3, 0.25);
    // The third frame applies 0.5 s of 1 s. A move's default curve would already stand near 0.97
    // here.
    EXPECT_NEAR(sprite->colours[0].a, 0.5f, 1e-5f);  // linear by default
    Frames(3, 0.25);
    EXPECT_EQ(sprite->colours[0].a, 1.0f);
}

TEST_F(TweenEntryTest, SoundLevelAndSoundPlay) {
    auto box = Make("box");
    auto source = box->AddComponent<FakeAudioSource>();
    TweenEngine::SoundLevelTo(box, 0.0f, 2.0f, 1.0f);
    Frames(3, 0.25);
    // The source starts at volume 1 and pitch 1. Half way to 0 and 2 that makes 0.5 and 1.5, again
    // on a linear default.
    EXPECT_NEAR(source->volume, 0.5f, 1e-5f);
    EXPECT_NEAR(source->pitch, 1.5f, 1e-5f);
    Frames(3, 0.25);
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_EQ(source->pitch, 2.0f);

    auto speaker = Make("speaker");
    FakeAudioSource* added = nullptr;
    // The speaker has no audio source of its own, so playing a sound must ask this factory for
    // one. The pointer is noted to inspect the new component below.
    TweenTargets::SetAudioSourceFactory([&added](engine::GameObject& o) {
        added = o.AddComponent<FakeAudioSource>().get();
        return added;
    });
    auto clip = std::make_shared<FakeClip>(3.0f);
    TweenEngine::PlaySound(speaker,
                           TweenEngine::BuildArgs({"soundClip", TweenAudioClipRef(clip), "soundPitch", 1.5}));
    engine.Step(0.5);
    ASSERT_NE(added, nullptr);
    // Otherwise the added source could start its clip by itself, besides the playback that the
    // tween starts.
    EXPECT_FALSE(added->playOnAwake);
    ASSERT_EQ(added->played.size(), 1u);
    // Lasts clip length / pitch = 2 s.
    Frames(3, 0.5);
    // 1.5 s have been applied by the fourth frame, so the sound still counts as running; the fifth
    // reaches 2 s.
    EXPECT_EQ(TweenEngine::Count(speaker), 1);
    Frames(2, 0.5);
    EXPECT_EQ(TweenEngine::Count(speaker), 0);
}

TEST_F(TweenEntryTest, SoundLevelWithoutSourceIsDropped) {
    auto box = Make("box");
    // The "to" and "from" forms each have to notice the missing source and log one error, which
    // makes two.
    TweenEngine::SoundLevelTo(box, 0.5f, 1.0f, 1.0f);
    TweenEngine::SoundLevelFrom(box, 0.5f, 1.0f, 1.0f);
    engine.Step(0.25);
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    EXPECT_EQ(Errors(), 2u);
}

TEST_F(TweenEntryTest, StartupComponentsRepeatBackAndForth) {
    auto drifter = Make("drifter");
    drifter->AddComponent<StartupDrift>();
    auto turner = Make("turner");
    turner->AddComponent<StartupTurn>();
    Frames(1, 0.05);
    ASSERT_EQ(TweenEngine::CountAll(), 2);
    bool reachedFar = false, cameBack = false;
    // 80 frames of 0.05 s are 4 s, enough for at least one trip there and back.
    for (int frame = 0; frame < 80; ++frame) {
        engine.Step(0.05);
        const float x = Position(drifter).x;
        EXPECT_LE(x, 2.0f + 1e-3f);
        EXPECT_GE(x, -1e-3f);
        if (std::abs(x - 2.0f) < 1e-3f) reachedFar = true;
        // The return counts only after the far end was seen; the drifter also starts near 0, and
        // that must not pass as coming back.
        if (reachedFar && std::abs(x) < 1e-3f) cameBack = true;
    }
    EXPECT_TRUE(reachedFar);
    EXPECT_TRUE(cameBack);
    EXPECT_EQ(TweenEngine::CountAll(), 2);
}

TEST_F(TweenEntryTest, ApproachStepsMoveAFractionOfTheWay) {
    auto box = Make("box");
    // The approach calls work at once and without a tween, using the time of the last frame. This
    // step sets that time to 1/60 s.
    engine.Step(1.0 / 60.0);
    TweenEngine::ApproachPosition(box, TweenEngine::BuildArgs({"position", Vector3(100, 0, 0)}));
    // No smoothing time is given, and the result matches TweenDamp::Step with 0.05: 14.5 % of the
    // way, about 14.51.
    EXPECT_NEAR(Position(box).x, 100.0f - 100.0f * 0.8549f, 0.05f);
    TweenEngine::ApproachRotation(box, TweenEngine::BuildArgs({"rotation", Vector3(0, 90, 0)}));
    EXPECT_GT(box->transform()->eulerAngles().y, 1.0f);
    EXPECT_LT(box->transform()->eulerAngles().y, 45.0f);
    // A plain rate times the frame time: 10 * 2 / 60, about 0.333.
    EXPECT_NEAR(TweenEngine::DampFloat(0.0f, 10.0f, 2.0f), 10.0f * 2.0f / 60.0f, 1e-4f);
}

TEST_F(TweenEntryTest, RouteOperations) {
    const std::vector<Vector3> route = {{0, 0, 0}, {10, 0, 0}};
    ExpectVectorNear(TweenEngine::PointOnRoute(route, 0.5f), {5, 0, 0});
    EXPECT_NEAR(TweenEngine::RouteLength(route), 10.0f, 1e-3f);
    auto a = Make("a", {0, 0, 0});
    auto b = Make("b", {0, 4, 0});
    std::vector<TweenTransformRef> points = {a->transform(), b->transform()};
    auto box = Make("box");
    // Progress 1 is the last point. The route is made of transforms here, whose positions are read
    // in place of fixed vectors.
    TweenEngine::PlaceOnRoute(box, points, 1.0f);
    ExpectVectorNear(Position(box), {0, 4, 0});
    // An empty route must leave the object where it is, not move it to the origin.
    TweenEngine::PlaceOnRoute(box, std::vector<Vector3>{}, 0.5f);  // nothing to place on
    ExpectVectorNear(Position(box), {0, 4, 0});

    int lines = 0;
    TweenTargets::SetLineSink([&lines](Vector3, Vector3, Color) { ++lines; });
    TweenEngine::DrawRoute(route);
    // Even a straight route of two points is drawn in small pieces, 40 of them here.
    EXPECT_EQ(lines, 40);
    lines = 0;
    TweenEngine::DrawLine(std::vector<Vector3>{{1, 1, 1}});
    EXPECT_EQ(lines, 0);
    // The editor-handle form draws nothing through the sink and logs an error for its one segment,
    // the single error counted below.
    TweenEngine::DrawLineEditorHandle(route);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(Errors(), 1u);
    // The sink holds a reference to the local counter, so it has to be removed before the test
    // returns.
    TweenTargets::SetLineSink({});
}

// Every drawing helper sets the gizmo colour first, whatever its method and however many segments it
// draws, and draws its lines in that colour.
TEST_F(TweenEntryTest, LineAndRouteDrawingSetTheGizmoColour) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);
    std::vector<Color> drawn;
    TweenTargets::SetLineSink([&drawn](Vector3, Vector3, Color colour) { drawn.push_back(colour); });
    // The colour is set before the segments are walked, so it changes even when there is nothing
    // to draw.
    TweenEngine::DrawLine(std::vector<Vector3>{{1, 1, 1}}, red);  // one point: no segment
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(TweenTargets::GizmoColour(), red);
    TweenEngine::DrawLineEditorHandle(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}, green);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(TweenTargets::GizmoColour(), green);
    TweenEngine::DrawRouteEditorHandle(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}, grey);
    EXPECT_EQ(TweenTargets::GizmoColour(), grey);
    TweenEngine::DrawRoute(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}, blue);
    ASSERT_EQ(drawn.size(), 40u);
    for (const Color& c : drawn) EXPECT_EQ(c, blue);
    TweenEngine::DrawLine(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});  // the default colour
    // Three points make two segments, added to the 40 pieces of the route: 42.
    EXPECT_EQ(drawn.size(), 42u);
    EXPECT_EQ(drawn.back(), Color(1, 1, 1, 1));
    EXPECT_EQ(TweenTargets::GizmoColour(), Color(1, 1, 1, 1));
    // With no points at all the call returns before it touches the colour, unlike the one-point
    // call above; white stays.
    TweenEngine::DrawLine(std::vector<Vector3>{}, red);  // an empty array changes nothing
    EXPECT_EQ(TweenTargets::GizmoColour(), Color(1, 1, 1, 1));
    EXPECT_EQ(Errors(), 41u);  // the editor-handle segment and the 40 route pieces log one line each
    TweenTargets::SetLineSink({});
}

}  // namespace

namespace {

TEST_F(TweenEntryTest, FadeOverlayAndCameraFades) {
    // With no overlay there is nothing to fade: one error is logged and no tween is listed.
    TweenEngine::CameraFadeTo(1.0f, 1.0f);  // no overlay yet
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(TweenEngine::CountAll(), 0);

    // The builder gives the new overlay something with an opacity. Without it, the overlay would
    // have no colour target for the fade to work on.
    TweenTargets::SetFadeOverlayBuilder([](engine::GameObject& o, const engine::MessageArg&) {
        o.AddComponent<FakeColourTarget>()->kind = TweenColourKind::GuiTexture;
    });
    auto overlay = TweenEngine::CreateFadeOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->name(), "TweenFadeOverlay");
    ExpectVectorNear(Position(overlay), {0.5f, 0.5f, 999999.0f}, 1.0f);
    // While an overlay exists, a second request returns an empty handle instead of a replacement.
    EXPECT_FALSE(TweenEngine::CreateFadeOverlay(engine::MessageArg(), 3));  // one overlay at a time
    // Depth is the z position alone; x and y stay in the middle at 0.5.
    TweenEngine::SetFadeOverlayDepth(5);
    ExpectVectorNear(Position(overlay), {0.5f, 0.5f, 5.0f});

    auto quad = overlay->GetComponent<FakeColourTarget>();
    // A new overlay starts fully transparent, so creating it does not darken the picture before a
    // fade runs.
    EXPECT_EQ(quad->colours[0].a, 0.0f);
    TweenEngine::CameraFadeTo(0.75f, 0.5f);
    Frames(4, 0.25);
    EXPECT_EQ(quad->colours[0].a, 0.75f);

    TweenEngine::RemoveFadeOverlay();
    // A frame has to pass before the removed overlay is really gone and a new one can be created.
    engine.Step(0.1);
    EXPECT_FALSE(TweenEngine::CameraFadeOverlay());
    EXPECT_TRUE(TweenEngine::CreateFadeOverlay());
    TweenEngine::RemoveFadeOverlay();
    // The builder is kept outside the test, so it is cleared for whatever runs next.
    TweenTargets::SetFadeOverlayBuilder({});
}

}  // namespace

namespace {

// The end values the setups prepare, read from the running tween after its begin step.
TEST_F(TweenEntryTest, SetupsPrepareTheirEnds) {
    using Launch = void (*)(const TweenEngine::Target&, TweenEngine::Table);
    struct Case {
        const char* what;
        Launch launch;
        Vector3 startPosition;
        Vector3 startEuler;
        std::vector<TweenValue> pairs;
        Vector3 expectedEnd;
        float expectedDuration;
    };
    // An axis left out keeps its present value, so "y" = 5 from (1, 2, 3) gives (1, 5, 3). A speed
    // turns into time, 10 / 2 = 5 s. Rotation ends are moved to within half a turn of the start,
    // 350 to 10 becoming 370, and relative turns go beyond that: 30 + 360 = 390. For jolt and
    // wobble the entry holds the amount of the swing, not a position.
    const Case cases[] = {
        {"move goal by one axis", &TweenEngine::MoveTo, {1, 2, 3}, {}, {"y", 5}, {1, 5, 3}, 1.0f},
        {"move goal at a speed", &TweenEngine::MoveTo, {}, {}, {"position", Vector3(10, 0, 0), "unitsPerSecond", 2},
         {10, 0, 0}, 5.0f},
        {"rotate goal across zero", &TweenEngine::RotateTo, {}, {0, 350, 0}, {"rotation", Vector3(0, 10, 0)},
         {0, 370, 0}, 1.0f},
        {"rotate goal the other way", &TweenEngine::RotateTo, {}, {0, 10, 0}, {"rotation", Vector3(0, 350, 0)},
         {0, -10, 0}, 1.0f},
        {"rotate goal half a turn", &TweenEngine::RotateTo, {}, {}, {"rotation", Vector3(0, 180, 0)}, {0, 180, 0}, 1.0f},
        {"rotate relative in turns", &TweenEngine::RotateRelative, {}, {0, 30, 0}, {"delta", Vector3(0, 1, 0)},
         {0, 390, 0}, 1.0f},
        {"rotate plus in degrees", &TweenEngine::RotatePlus, {}, {0, 30, 0}, {"delta", Vector3(0, 1, 0)}, {0, 31, 0},
         1.0f},
        {"jolt by one axis", &TweenEngine::JoltPosition, {}, {}, {"x", 1}, {1, 0, 0}, 1.0f},
        {"wobble by one axis", &TweenEngine::WobbleScale, {}, {}, {"z", 0.5}, {0, 0, 0.5f}, 1.0f},
    };
    for (const auto& c : cases) {
        auto box = Make(c.what, c.startPosition);
        box->transform()->SetEulerAngles(c.startEuler);
        c.launch(box, TweenArgs::BuildArgs(c.pairs));
        // A frame without time runs the begin step, which fills Vectors and Duration, but moves
        // the tween no further.
        engine.Step(0.0);
        auto tween = box->GetComponent<TweenEngine>();
        ASSERT_TRUE(tween) << c.what;
        // Fatal because the next line reads the second entry, which holds the prepared end.
        ASSERT_GE(tween->Vectors.size(), 2u) << c.what;
        ExpectVectorNear(tween->Vectors[1], c.expectedEnd, 1e-3f);
        EXPECT_FLOAT_EQ(tween->Duration, c.expectedDuration) << c.what;
        // Ends this case's tween so that it does not run on during the steps of the cases that
        // follow.
        TweenEngine::Stop(box);
    }
}

TEST_F(TweenEntryTest, FreeVectorAtASpeed) {
    auto box = Make("box");
    TweenEngine::ValueTo(box, TweenEngine::BuildArgs({"origin", Vector2(0, 0), "goal", Vector2(3, 4), "onStep", "Stepped",
                                                      "unitsPerSecond", 5}));
    engine.Step(0.0);
    // The length of (3, 4) is 5, and at 5 units per second that takes 1 s.
    EXPECT_FLOAT_EQ(box->GetComponent<TweenEngine>()->Duration, 1.0f);
}

TEST_F(TweenEntryTest, ColourFromStartValues) {
    struct Case {
        const char* what;
        std::vector<TweenValue> pairs;
        Color start;
        Color end;
        bool keepsOpacity;
    };
    // The end follows from which keys survive the launch. "delta" is taken out after setting the
    // start. "opacity" stays if "delta" was there too and becomes the end, 0.5; alone it is used
    // up as the start, and the alpha returns to 1.
    const Case cases[] = {
        {"delta wins over opacity", {"delta", 0.25, "opacity", 0.5}, {1, 1, 1, 0.25f}, {1, 1, 1, 0.5f}, true},
        {"opacity alone", {"opacity", 0.5}, {1, 1, 1, 0.5f}, {1, 1, 1, 1}, false},
        // The channel key stays in the table, so the red channel does not come back.
        {"red channel", {"red", 0}, {0, 1, 1, 1}, {0, 1, 1, 1}, false},
    };
    for (const auto& c : cases) {
        auto box = Make(c.what);
        auto sprite = box->AddComponent<FakeColourTarget>();
        sprite->kind = TweenColourKind::GuiTexture;
        std::vector<TweenValue> pairs = c.pairs;
        // Keeps the work to one table, since no copies are made for children, so Running().front()
        // below is surely this one.
        pairs.insert(pairs.end(), {"duration", 0.5, "withChildren", false});
        TweenEngine::ColourFrom(box, TweenArgs::BuildArgs(pairs));
        EXPECT_EQ(sprite->colours[0], c.start) << c.what;
        EXPECT_EQ(TweenEngine::Running().front()->Has("opacity"), c.keepsOpacity) << c.what;
        EXPECT_FALSE(TweenEngine::Running().front()->Has("delta")) << c.what;
        Frames(4, 0.25);
        EXPECT_EQ(sprite->colours[0], c.end) << c.what;
    }
}

TEST_F(TweenEntryTest, FaceFromTurnsAtOnceOnTheLockedAxisAndComesBack) {
    auto box = Make("box");
    TweenEngine::FaceFrom(box, TweenEngine::BuildArgs({"faceTarget", Vector3(10, 10, 0), "lockAxis", "y", "duration",
                                                       0.5, "easing", "linear"}));
    // The turn is made by the call itself, and the lock applies to it as well: yaw jumps to 90
    // while pitch stays 0. The tween then leads back to the old rotation.
    ExpectAnglesNear(box->transform()->eulerAngles(), {0, 90, 0});
    Frames(4, 0.25);
    ExpectAnglesNear(box->transform()->eulerAngles(), {0, 0, 0});
}

TEST_F(TweenEntryTest, SoundLevelWithoutLevelsKeepsBoth) {
    auto box = Make("box");
    auto source = box->AddComponent<FakeAudioSource>();
    source->volume = 0.3f;
    source->pitch = 0.9f;
    // Neither volume nor pitch is named, so both ends are taken from the source. Fixed defaults
    // would pull 0.3 and 0.9 towards another level.
    TweenEngine::SoundLevelTo(box, TweenEngine::BuildArgs({"duration", 0.5}));
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_FLOAT_EQ(source->pitch, 0.9f);
}

}  // namespace
