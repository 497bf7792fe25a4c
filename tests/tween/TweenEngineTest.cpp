/*
 * Runs tweens through a stepped engine and compares object state frame by frame. A launch call
 * lists an argument table as running; later steps begin the tween, wait for its delay, apply the
 * curve, send callbacks, and finally end or restart the pass. Nearly all expected numbers depend
 * on one timing rule: the frame that begins a pass shows its start, and the next one shows the
 * time that had passed by then. CountAll follows the listed tables while Count looks at one
 * object, so the two can differ.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "tween/TweenDamp.h"

namespace {

using Args = std::initializer_list<TweenValue>;

// Gives these tests a suite name of their own; the engine, Make, Frames and the error counter come
// from TweenFixture.
class TweenEngineTest : public TweenFixture {};

TEST_F(TweenEngineTest, MoveToReachesItsPositionsAtChosenTimes) {
    auto box = Make("box");
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(10, 0, -4), "duration", 1, "easing", "linear"}));
    // The table is listed by the launch call itself, before any frame has run.
    EXPECT_EQ(TweenEngine::CountAll(), 1);
    // The first frame applies the start; each later frame applies the time reached before it.
    const float expectedX[] = {0.0f, 2.5f, 5.0f, 7.5f, 10.0f};
    for (float x : expectedX) {
        engine.Step(0.25);
        // z covers -4 while x covers 10, hence -0.4 * x. A duration of 1 s in steps of 0.25 s
        // needs five frames, not four, because the first shows the start.
        ExpectVectorNear(Position(box), {x, 0, -0.4f * x});
    }
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    engine.Step(0.25);
    EXPECT_EQ(TweenEngine::Count(box), 0);
    ExpectVectorNear(Position(box), {10, 0, -4});
}

TEST_F(TweenEngineTest, EasedMoveLandsExactlyOnItsEnd) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, Vector3(1024, 0, 0), 1.0f);  // ExpoOut stops 1/1024 short of the change
    // The fourth frame applies 0.75 s, where the curve stands at 0.9944757 of the way, about
    // 1018.3.
    Frames(4, 0.25);
    EXPECT_NEAR(Position(box).x, TweenCurves::ExpoOut(0, 1024, 0.75f), 1e-2f);
    engine.Step(0.25);
    // Exact equality matters: the curve alone would stop at 1023, so the last frame has to write
    // the end value itself.
    EXPECT_EQ(Position(box).x, 1024.0f);
}

TEST_F(TweenEngineTest, ScaleAndRotateFollowTheirCurves) {
    auto box = Make("box");
    TweenEngine::ScaleTo(box, TweenEngine::BuildArgs(
                                  {"scale", Vector3(3, 1, 5), "duration", 2.0, "easing", TweenEase::QuadIn}));
    TweenEngine::RotateTo(box, TweenEngine::BuildArgs({"rotation", Vector3(0, 90, 0), "duration", 2.0,
                                                       "easing", TweenEase::Linear}));
    Frames(3, 0.5);  // the third frame applies 1 s of 2 s
    // QuadIn at half time is 0.25, so x is 1 + 2 * 0.25 = 1.5 and z is 1 + 4 * 0.25 = 2. The
    // linear rotation running beside it is at 45 degrees.
    const float q = TweenCurves::QuadIn(0, 1, 0.5f);
    ExpectVectorNear(box->transform()->localScale(), {1 + 2 * q, 1, 1 + 4 * q});
    EXPECT_NEAR(box->transform()->eulerAngles().y, 45.0f, 1e-3f);
    // The fifth frame reaches 2 s and ends both tweens; the sixth shows that the end values stay.
    Frames(3, 0.5);
    ExpectVectorNear(box->transform()->localScale(), {3, 1, 5});
    EXPECT_NEAR(box->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenEngineTest, RotationTakesTheShortWayAcrossZero) {
    auto box = Make("box");
    box->transform()->SetEulerAngles({0, 350, 0});
    TweenEngine::RotateTo(
        box, TweenEngine::BuildArgs({"rotation", Vector3(0, 10, 0), "duration", 1, "easing", "Linear"}));
    Frames(3, 0.25);  // half way: 350 + 10 = 360
    // The engine may report this angle as 0 or as 360, so the signed difference from 0 is compared
    // instead of the raw value.
    EXPECT_NEAR(TweenDamp::DeltaAngle(0.0f, box->transform()->eulerAngles().y), 0.0f, 1e-3f);
}

TEST_F(TweenEngineTest, PunchSwingsAwayAndComesBack) {
    auto box = Make("box", {5, 0, 0});
    // The table asks for a linear curve, yet a jolt is expected to swing: the punch curve takes
    // the place of whatever easing was given.
    TweenEngine::JoltPosition(box, TweenEngine::BuildArgs({"delta", Vector3(-2, 0, 0), "duration", 1,
                                                           "easing", "Linear", "moveSpace", "World"}));
    engine.Step(0.05);
    engine.Step(0.05);  // applies p = 0.05
    // The delta is -2, so the first swing goes to negative x by the amount that the curve gives
    // for an amplitude of 2.
    EXPECT_NEAR(Position(box).x, 5.0f - TweenCurves::PunchCurve(2.0f, 0.05f), 1e-4f);
    EXPECT_LT(Position(box).x, 5.0f);
    // The pass lasts 1 s, or 20 steps of 0.05 s. The frames beyond that leave room for rounding in
    // the added time and show that the box stays on its base.
    Frames(25, 0.05);
    ExpectVectorNear(Position(box), {5, 0, 0});
    EXPECT_EQ(TweenEngine::CountAll(), 0);
}

TEST_F(TweenEngineTest, ShakeStaysWithinItsShrinkingRangeAndEndsOnBase) {
    // A fixed seed repeats the same offsets on each run; without it the checks on their spread
    // could fail by chance.
    engine::Random::InitState(7);
    auto box = Make("box", {1, 2, 3});
    TweenEngine::WobblePosition(box, Vector3(1, 0, 0), 1.0f);
    engine.Step(0.1);
    std::vector<float> offsets;
    for (int frame = 1; frame < 10; ++frame) {
        engine.Step(0.1);
        const float p = 0.1f * static_cast<float>(frame);
        const Vector3 at = Position(box);
        // The allowed range shrinks linearly with progress: 0.9 in the first loop frame, 0.1 in
        // the ninth. The small extra covers float rounding.
        EXPECT_LE(std::abs(at.x - 1.0f), 1.0f - p + 1e-4f) << frame;
        // An axis with an amount of 0 must not move at all, so y and z are compared exactly.
        EXPECT_EQ(at.y, 2.0f);
        EXPECT_EQ(at.z, 3.0f);
        offsets.push_back(at.x - 1.0f);
    }
    // It really shakes: a fresh random offset each frame, to both sides of the base.
    const auto moved = std::count_if(offsets.begin(), offsets.end(), [](float o) { return std::abs(o) > 1e-3f; });
    EXPECT_GE(moved, 7) << ::testing::PrintToString(offsets);
    EXPECT_TRUE(std::any_of(offsets.begin(), offsets.end(), [](float o) { return o > 1e-3f; }));
    EXPECT_TRUE(std::any_of(offsets.begin(), offsets.end(), [](float o) { return o < -1e-3f; }));
    EXPECT_GE(std::set<float>(offsets.begin(), offsets.end()).size(), 8u);
    // Early frames may use most of the range; the range shrinks with the pass.
    EXPECT_GT(std::abs(*std::max_element(offsets.begin(), offsets.begin() + 4,
                                         [](float a, float b) { return std::abs(a) < std::abs(b); })),
              0.1f);
    // The first of these frames reaches a progress of 1 and puts the box back on its base; the
    // second allows for rounding in ten added steps of 0.1.
    Frames(2, 0.1);
    ExpectVectorNear(Position(box), {1, 2, 3});
}

TEST_F(TweenEngineTest, RouteThroughFourPointsPassesEachPoint) {
    auto box = Make("box");
    // The box already stands on the first point, so no extra point is put in front. Three legs in
    // 3 s take one second each, and every step of 1 s lands on a point.
    const std::vector<Vector3> route = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"route", route, "duration", 3, "easing", "linear"}));
    engine.Step(1.0);
    ExpectVectorNear(Position(box), route[0]);
    for (int i = 1; i < 4; ++i) {
        engine.Step(1.0);
        ExpectVectorNear(Position(box), route[static_cast<size_t>(i)]);
    }
}

TEST_F(TweenEngineTest, RouteFromAwayStartsWhereTheObjectStands) {
    auto box = Make("box", {0, 5, 0});
    // The box stands away from the first point, so its own position becomes the start of the
    // route. That makes two legs in 2 s: (0, 5, 0) to (0, 0, 0), then on to (10, 0, 0).
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"route", std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}},
                                                     "duration", 2, "easing", "linear"}));
    engine.Step(1.0);
    ExpectVectorNear(Position(box), {0, 5, 0});
    engine.Step(1.0);
    ExpectVectorNear(Position(box), {0, 0, 0});
    engine.Step(1.0);
    ExpectVectorNear(Position(box), {10, 0, 0});
}

TEST_F(TweenEngineTest, OnePointRouteIsDroppedWithAnError) {
    auto box = Make("box", {1, 1, 1});
    // A single point has no direction to follow. The object must stay put, and the table must
    // leave the running list.
    TweenEngine::MoveTo(box,
                        TweenEngine::BuildArgs({"route", std::vector<Vector3>{{9, 9, 9}}, "duration", 1}));
    Frames(3, 0.5);
    ExpectVectorNear(Position(box), {1, 1, 1});
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    EXPECT_GT(Errors(), 0u);
}

TEST_F(TweenEngineTest, BackAndForthAlternatesAndEndsExactlyOnTheStart) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 1, "easing", "linear",
                                     "repeatMode", TweenLoop::BackAndForth, "onBegin", "Began"}));
    Frames(5, 0.25);  // forward pass ends on 4
    ExpectVectorNear(Position(box), {4, 0, 0});
    Frames(2, 0.25);  // reversed pass: restart, then 0.75 of the way
    ExpectVectorNear(Position(box), {3, 0, 0});
    Frames(3, 0.25);
    ExpectVectorNear(Position(box), {0, 0, 0});  // the reversed pass ends exactly on the start
    // Forward, reversed, and the third pass, which has already begun in the frame that shows the
    // end of the second. onBegin is thus sent once a pass, not once a tween.
    EXPECT_EQ(recorder->CountOf("Began"), 3);
    Frames(5, 0.25);
    ExpectVectorNear(Position(box), {4, 0, 0});
    EXPECT_EQ(recorder->CountOf("Began"), 4);
    // A tween that goes back and forth never finishes by itself, so its table stays listed.
    EXPECT_EQ(TweenEngine::CountAll(), 1);
}

TEST_F(TweenEngineTest, RepeatSnapsBackAndWaitsItsDelayEachPass) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(2, 0, 0), "duration", 1, "easing", "linear",
                                     "repeatMode", "repeat", "startDelay", 1.0, "onBegin", "Began"}));
    Frames(2, 0.5);  // waiting the first delay
    ExpectVectorNear(Position(box), {0, 0, 0});
    EXPECT_EQ(recorder->CountOf("Began"), 0);
    Frames(2, 0.5);
    // The delay of 1 s is used up after two steps of 0.5 s, so the pass begins in this pair of
    // frames.
    EXPECT_EQ(recorder->CountOf("Began"), 1);
    Frames(2, 0.5);  // pass done: snapped back to the start
    ExpectVectorNear(Position(box), {0, 0, 0});
    Frames(1, 0.5);
    ExpectVectorNear(Position(box), {0, 0, 0});  // still waiting the second delay
    // The delay belongs to each pass and not just to the first, so the second pass has not begun
    // although the first is over.
    EXPECT_EQ(recorder->CountOf("Began"), 1);
    Frames(1, 0.5);
    EXPECT_EQ(recorder->CountOf("Began"), 2);
    Frames(2, 0.5);
    // The second pass is half way along: 1 of 2.
    ExpectVectorNear(Position(box), {1, 0, 0});
}

TEST_F(TweenEngineTest, OnFinishArrivesOnceWithItsPayloadAfterTheFinalApply) {
    auto box = Make("box");
    auto listener = Make("listener");
    auto recorder = listener->AddComponent<CallbackRecorder>();
    auto own = box->AddComponent<CallbackRecorder>();
    // Shared with the callback, which copies the pointer and so keeps the list alive for as long
    // as the recorder holds the function.
    auto positions = std::make_shared<std::vector<Vector3>>();
    // Notes where the box stands at the moment the callback arrives. Reading the position after
    // the frames would not prove that the final apply came first.
    recorder->onCall = [box, positions](const CallbackRecorder::Call&) {
        positions->push_back(box->transform()->position());
    };
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(6, 0, 0), "duration", 0.5,
                                                     "onFinish", "Finished", "onFinishSubject", listener,
                                                     "onFinishPayload", 42, "onStep", "Stepped"}));
    // The pass ends in the third frame. The three spare frames would reveal a second onFinish.
    Frames(6, 0.25);
    ASSERT_EQ(recorder->CountOf("Finished"), 1);
    ASSERT_EQ(positions->size(), 1u);
    EXPECT_EQ(positions->front().x, 6.0f);
    // Integers in the table are floats after cleaning.
    ASSERT_NE(recorder->calls[0].arg.TryGet<float>(), nullptr);
    EXPECT_EQ(*recorder->calls[0].arg.TryGet<float>(), 42.0f);
    // onStep goes to the tween's own object, before the finish.
    EXPECT_EQ(own->CountOf("Stepped"), 2);
    EXPECT_EQ(own->CountOf("Finished"), 0);
}

TEST_F(TweenEngineTest, ChildCopiesSendNoCallbacks) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 0.5, "onFinish", "Finished",
                                     "onBegin", "Began", "childCopy", true}));
    Frames(4, 0.25);
    EXPECT_TRUE(recorder->calls.empty());
    ExpectVectorNear(Position(box), {1, 0, 0});
}

TEST_F(TweenEngineTest, CallbackThatIsNotANameEndsTheTweenButKeepsItsTable) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "onBegin", 5}));
    Frames(3, 0.25);
    // The two counts part here: the object no longer carries a tween, while the table is still in
    // the running list.
    EXPECT_EQ(TweenEngine::Count(box), 0);
    EXPECT_EQ(TweenEngine::CountAll(), 1);
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(TweenEngineTest, DurationOrSpeedOfZeroShowsTheStartThenEndsOnTheEnd) {
    struct Case {
        const char* what;
        float goal;
        std::vector<TweenValue> more;
        double frameTime;  // of both frames
        float ends;        // where the second frame leaves the box
    };
    // Even a pass without length takes two frames: the first shows the start at x = -1, the second
    // the end. A negative duration and a speed of 0 act like a duration of 0.
    const Case cases[] = {
        {"duration 0", 3.0f, {"duration", 0}, 0.25, 3.0f},
        {"negative duration", 3.0f, {"duration", -2}, 0.25, 3.0f},
        {"speed 0", 3.0f, {"unitsPerSecond", 0}, 0.25, 3.0f},
        {"no way to go at speed 0", -1.0f, {"unitsPerSecond", 0}, 0.25, -1.0f},
        // No time passes: there is nothing to end on but the start.
        {"duration 0, frames without time", 3.0f, {"duration", 0}, 0.0, -1.0f},
    };
    for (const auto& c : cases) {
        auto box = Make(c.what, {-1, 0, 0});
        // The pairs are put together at run time, so they go through the TweenArgs overload that
        // takes a vector instead of a braced list.
        std::vector<TweenValue> pairs = {"position", Vector3(c.goal, 0, 0)};
        pairs.insert(pairs.end(), c.more.begin(), c.more.end());
        TweenEngine::MoveTo(box, TweenArgs::BuildArgs(pairs));
        engine.Step(c.frameTime);
        EXPECT_EQ(Position(box).x, -1.0f) << c.what << ": the first frame shows the start";
        EXPECT_EQ(TweenEngine::Count(box), 1) << c.what << ": and the pass runs on";
        engine.Step(c.frameTime);
        EXPECT_EQ(Position(box).x, c.ends) << c.what;
        EXPECT_EQ(TweenEngine::Count(box), 0) << c.what << ": the pass ended";
    }
}

TEST_F(TweenEngineTest, SpeedSetsTheDuration) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs(
                                 {"position", Vector3(10, 0, 0), "unitsPerSecond", 2, "easing", "linear"}));
    Frames(3, 1.0);  // 2 s of 5
    // A distance of 10 at 2 units per second takes 5 s. The third frame applies 2 s of it, and 10
    // * 2 / 5 = 4.
    EXPECT_NEAR(Position(box).x, 4.0f, 1e-4f);
}

TEST_F(TweenEngineTest, SameTableTwiceGivesWayAndANewEndReplaces) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(10, 0, 0), "easing", "linear"}));
    engine.Step(0.25);
    // A separate table with equal contents. The newcomer has to give way when it begins; a restart
    // would put the box at less than 7.5 below.
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(10, 0, 0), "easing", "linear"}));
    engine.Step(0.25);
    EXPECT_EQ(TweenEngine::CountAll(), 1);
    Frames(2, 0.25);
    ExpectVectorNear(Position(box), {7.5f, 0, 0});  // the first runs on undisturbed

    // The same kind of move with a different end is no duplicate: it takes over from where the box
    // stands, and the older tween goes.
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(-10, 0, 0), "easing", "linear"}));
    engine.Step(0.25);
    EXPECT_EQ(TweenEngine::CountAll(), 1);
    Frames(5, 0.25);
    ExpectVectorNear(Position(box), {-10, 0, 0});
}

TEST_F(TweenEngineTest, TwoTweensLaunchedTogetherReadTheirOwnTables) {
    auto box = Make("box");
    // Both tables are listed before either tween begins, so each tween has to find its own.
    // Reading the other's would leave the move without a position and the scaling without a scale.
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 0.5}));
    TweenEngine::ScaleTo(box, TweenEngine::BuildArgs({"scale", Vector3(2, 2, 2), "duration", 0.5}));
    Frames(4, 0.25);
    ExpectVectorNear(Position(box), {4, 0, 0});
    ExpectVectorNear(box->transform()->localScale(), {2, 2, 2});
}

TEST_F(TweenEngineTest, EasingNamedInAnyCaseAndUnknownNamesFallBack) {
    auto a = Make("a");
    auto b = Make("b");
    TweenEngine::MoveTo(a, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "easing", "bounceout"}));
    TweenEngine::MoveTo(b, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "EASING", "no such curve"}));
    Frames(3, 0.25);
    // The third frame applies 0.5 s of the default 1 s: 0.765625 for the named curve and 0.96875
    // for ExpoOut, which stands in for the unknown name.
    EXPECT_NEAR(Position(a).x, TweenCurves::BounceOut(0, 1, 0.5f), 1e-5f);
    EXPECT_NEAR(Position(b).x, TweenCurves::ExpoOut(0, 1, 0.5f), 1e-5f);
}

TEST_F(TweenEngineTest, WrongTypedDurationDropsTheTween) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", "long"}));
    Frames(3, 0.25);
    ExpectVectorNear(Position(box), {0, 0, 0});
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    // One mistake in a table gives one logged error and no tween at all, rather than a tween with
    // a default duration.
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(TweenEngineTest, UnscaledTweensRunWhileTimeStands) {
    auto box = Make("box");
    // Scaled time stops for everything, so just the tween that asks for unscaled time can advance.
    engine::Time::SetTimeScale(0.0f);
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 1, "easing",
                                                     "linear", "unscaledTime", true, "startDelay", 0.4}));
    auto frozen = Make("frozen");
    TweenEngine::MoveTo(frozen, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 1}));
    Frames(3, 0.25);  // the delay passes in real time; the pass begins in the third frame
    Frames(3, 0.25);
    EXPECT_NEAR(Position(box).x, 2.0f, 1e-3f);
    EXPECT_EQ(Position(frozen).x, 0.0f);
    // The time scale is engine-wide and has to be put back. The checks above are non-fatal
    // EXPECTs, so this line runs even if one of them fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenEngineTest, FreeValueReportsEveryStepAndTheExactEnd) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    TweenEngine::ValueTo(
        box, TweenEngine::BuildArgs({"origin", 2, "goal", 10, "onStep", "Stepped", "unitsPerSecond", 4}));
    // From 2 to 10 at 4 units per second takes 2 s, so the four frames report 2, 4, 6 and 8.
    Frames(4, 0.5);  // speed makes it 2 s long, linear by default
    ASSERT_EQ(recorder->CountOf("Stepped"), 4);
    EXPECT_EQ(*recorder->calls[0].arg.TryGet<float>(), 2.0f);
    EXPECT_EQ(*recorder->calls[3].arg.TryGet<float>(), 8.0f);
    // The end arrives through onStep too, because a free value has no object property in which the
    // receiver could read it.
    engine.Step(0.5);
    ASSERT_EQ(recorder->CountOf("Stepped"), 5);
    EXPECT_EQ(*recorder->calls[4].arg.TryGet<float>(), 10.0f);
}

TEST_F(TweenEngineTest, ValueToRefusesIncompleteTables) {
    auto box = Make("box");
    // Without onStep nobody would ever see the value, so the table is refused.
    TweenEngine::ValueTo(box, TweenEngine::BuildArgs({"origin", 2, "goal", 10}));
    // Text cannot be blended from start to end, so these ends are refused although a callback is
    // named.
    TweenEngine::ValueTo(box, TweenEngine::BuildArgs({"origin", "a", "goal", "b", "onStep", "Stepped"}));
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    EXPECT_EQ(Errors(), 2u);
}

TEST_F(TweenEngineTest, RigidBodyCarriesTheMove) {
    auto box = Make("box");
    auto body = box->AddComponent<FakeBody>();
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 1, "easing", "linear"}));
    Frames(3, 0.25);
    // Driven by the fixed steps: the transform stays and the body is asked to move, further each step.
    ExpectVectorNear(Position(box), {0, 0, 0});
    // Fatal because the lines below read the list's last element. More than ten entries from three
    // frames show that the fixed steps drive the body.
    ASSERT_GT(body->positions.size(), 10u);
    for (size_t i = 1; i < body->positions.size(); ++i)
        EXPECT_GE(body->positions[i].x, body->positions[i - 1].x);
    // The last position asked for lies between the linear move's values at 0.5 s and 0.75 s, which
    // are 2 and 3.
    EXPECT_GT(body->positions.back().x, 2.0f);
    EXPECT_LE(body->positions.back().x, 3.0f);
}

TEST_F(TweenEngineTest, PauseInTheDelayKeepsTheRest) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "startDelay", 1.0, "onBegin", "Began"}));
    Frames(2, 0.25);  // the delay began in the first frame: 0.25 s of it have passed
    TweenEngine::Pause(box);
    // These 2 s are longer than the whole delay, so a delay clock that kept running would have
    // begun the pass by now.
    Frames(8, 0.25);
    EXPECT_EQ(recorder->CountOf("Began"), 0);
    TweenEngine::Resume(box);
    Frames(2, 0.25);  // 0.5 s of the 0.75 s left
    EXPECT_EQ(recorder->CountOf("Began"), 0);
    Frames(2, 0.25);
    EXPECT_EQ(recorder->CountOf("Began"), 1);
}

TEST_F(TweenEngineTest, PausedTweenStandsStillAndContinues) {
    auto box = Make("box");
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 1, "easing", "linear"}));
    Frames(3, 0.25);
    TweenEngine::Pause(box);
    // 5 s pass, five times the duration. None of it may count: the box stays at 2, and a single
    // step after Resume moves it on by just 1.
    Frames(10, 0.5);
    ExpectVectorNear(Position(box), {2, 0, 0});
    TweenEngine::Resume(box);
    engine.Step(0.25);
    ExpectVectorNear(Position(box), {3, 0, 0});
}

}  // namespace

namespace {

TEST_F(TweenEngineTest, MovingObjectTurnsTowardsItsFaceTarget) {
    auto box = Make("box");
    // The box walks along z while the target stays at (10, 0, 0). From the start the target lies
    // at a yaw of 90 degrees, and the angle grows as the box passes by, so the yaw may never fall.
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(0, 0, 10), "duration", 2,
                                                     "faceTarget", Vector3(10, 0, 0)}));
    float previous = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step(0.1);
        const float yaw = box->transform()->eulerAngles().y;
        EXPECT_GE(yaw + 1e-3f, previous) << frame;
        previous = yaw;
    }
    EXPECT_GT(previous, 10.0f);
    EXPECT_LT(previous, 180.0f);  // from near (0, 0, 9) the target lies behind to the right
}

TEST_F(TweenEngineTest, RouteWithFaceAlongRouteLooksAhead) {
    auto box = Make("box");
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"route", std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}},
                                     "duration", 2, "easing", "linear", "faceAlongRoute", true}));
    Frames(3, 0.1);
    // While the route runs, the tween writes the point ahead into its own table under the face
    // target key. It is read before the remaining frames end the tween.
    const auto* ahead = TweenEngine::Running().front()->Get<Vector3>("facetarget");
    ASSERT_NE(ahead, nullptr);
    EXPECT_GT(ahead->x, Position(box).x);
    Frames(30, 0.1);
    ExpectVectorNear(Position(box), {10, 0, 10});
}

TEST_F(TweenEngineTest, ReceiverGivenAsAComponentReachesItsObject) {
    auto box = Make("box");
    auto listener = Make("listener");
    auto recorder = listener->AddComponent<CallbackRecorder>();
    TweenEngine::ScaleTo(
        box,
        TweenEngine::BuildArgs({"scale", Vector3(2, 2, 2), "duration", 0.25, "onFinish", "Finished",
                                "onFinishSubject", TweenComponentRef(recorder), "onFinishPayload", "done"}));
    Frames(3, 0.25);
    ASSERT_EQ(recorder->CountOf("Finished"), 1);
    EXPECT_EQ(*recorder->calls[0].arg.TryGet<std::string>(), "done");
}

TEST_F(TweenEngineTest, ReceiverThatIsGoneGetsNothing) {
    auto box = Make("box");
    auto listener = Make("listener");
    listener->AddComponent<CallbackRecorder>();
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 0.25,
                                                     "onFinish", "Finished", "onFinishSubject", listener}));
    // The table still refers to the listener when the move ends. The callback must then be dropped
    // quietly, without an error and without disturbing the move itself.
    engine::Object::Destroy(listener);
    Frames(4, 0.25);
    ExpectVectorNear(Position(box), {1, 0, 0});
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
