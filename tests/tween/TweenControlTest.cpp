/*
 * Launches tweens on test objects, advances the engine frame by frame, and checks what stopping,
 * pausing, hiding or destroying does to them. Two counts matter: CountAll follows the running
 * list, which a stop shortens at once, while Count and CountByKind with an object see its
 * components, which last until the frame ends. A test that checks components after a stop
 * therefore has to run a frame first. Later tests call back into the tween engine, or destroy
 * objects, from inside a tween's own message.
 */
#include "TweenFixture.h"

namespace {

class TweenControlTest : public TweenFixture {};

TEST_F(TweenControlTest, StopRemovesEveryTweenOfTheObjectAtOnce) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, Vector3(1, 0, 0), 1.0f);
    TweenEngine::MoveRelative(box, Vector3(0, 1, 0), 1.0f);
    TweenEngine::ScaleTo(box, Vector3(2, 2, 2), 1.0f);
    engine.Step(0.1);
    EXPECT_EQ(TweenEngine::Count(box), 3);
    TweenEngine::StopByKind(box, "SCALE");
    EXPECT_EQ(TweenEngine::CountAll(), 2);
    // "move" takes in both the goal and the relative move, whereas "movegoal" below leaves the
    // relative one out.
    EXPECT_EQ(TweenEngine::CountByKind(box, "move"), 2);
    EXPECT_EQ(TweenEngine::CountAllByKind("movegoal"), 1);
    TweenEngine::Stop(box);
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    // The earlier step may already have moved the box, so the check is against where it was
    // stopped, not against the origin.
    const Vector3 at = Position(box);
    Frames(5, 0.25);
    ExpectVectorNear(Position(box), at);
}

TEST_F(TweenControlTest, StopByLabelMatchesExactly) {
    auto box = Make("box");
    // Labels differing only in case are distinct, unlike kinds: "slide" must stop the move and
    // leave the scale labelled "Slide".
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "label", "slide"}));
    TweenEngine::ScaleTo(box, TweenEngine::BuildArgs({"scale", Vector3(2, 2, 2), "label", "Slide"}));
    TweenEngine::RotateTo(box, TweenEngine::BuildArgs({"rotation", Vector3(0, 90, 0)}));
    TweenEngine::StopByLabel(box, "slide");
    EXPECT_EQ(TweenEngine::CountAll(), 2);
    // The discarded move is still on the object until the frame ends.
    EXPECT_EQ(TweenEngine::CountByKind(box, "move"), 1);
    // A frame of zero length is enough to remove the discarded component, without moving the
    // remaining tweens on in time.
    engine.Step(0.0);
    EXPECT_EQ(TweenEngine::CountByKind(box, "move"), 0);
    TweenEngine::StopAllByLabel("Slide");
    EXPECT_EQ(TweenEngine::CountAll(), 1);
}

TEST_F(TweenControlTest, ATweenWithoutALabelMatchesOnlyWhenNoLabelIsGiven) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "label", "slide"}));
    TweenEngine::ScaleTo(box, TweenEngine::BuildArgs({"scale", Vector3(2, 2, 2)}));
    TweenEngine::StopByLabel(box, "");  // an empty label is a label: the unlabelled scale stays
    EXPECT_EQ(TweenEngine::CountAll(), 2);
    // Passing no label picks out the tweens launched without one, so the scale goes and the move
    // labelled "slide" stays.
    TweenEngine::StopByLabel(box, std::nullopt);
    ASSERT_EQ(TweenEngine::CountAll(), 1);
    EXPECT_EQ(TweenEngine::CountAllByKind("move"), 1) << "the labelled move keeps running";
    auto other = Make("other");
    TweenEngine::RotateTo(other, TweenEngine::BuildArgs({"rotation", Vector3(0, 90, 0)}));
    TweenEngine::StopAllByLabel(std::nullopt);
    EXPECT_EQ(TweenEngine::CountAll(), 1);
    EXPECT_EQ(TweenEngine::CountAllByKind("rotate"), 0);
    TweenEngine::StopByLabelRecursive(box, std::nullopt, true);
    EXPECT_EQ(TweenEngine::CountAll(), 1);
}

TEST_F(TweenControlTest, CountSeesTheComponentsUntilTheFrameEnds) {
    auto box = Make("box");
    TweenEngine::MoveTo(box, Vector3(1, 0, 0), 1.0f);
    TweenEngine::RotateTo(box, Vector3(0, 90, 0), 1.0f);
    TweenEngine::ScaleTo(box, Vector3(2, 2, 2), 1.0f);
    engine.Step(0.1);
    ASSERT_EQ(TweenEngine::Count(box), 3);
    TweenEngine::Stop(box);
    EXPECT_EQ(TweenEngine::CountAll(), 0) << "the tables leave the running list at once";
    EXPECT_EQ(TweenEngine::Count(box), 3) << "the components vanish at the end of the frame";
    EXPECT_EQ(TweenEngine::CountByKind(box, "move"), 1);
    engine.Step(0.1);
    EXPECT_EQ(TweenEngine::Count(box), 0);
    EXPECT_EQ(TweenEngine::CountByKind(box, "move"), 0);
}

TEST_F(TweenControlTest, StopRecursiveReachesEveryDescendant) {
    auto root = Make("root");
    auto child = Make("child");
    auto grandchild = Make("grandchild");
    auto other = Make("other");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    for (const auto& o : {root, child, grandchild, other}) TweenEngine::MoveTo(o, Vector3(5, 5, 5), 1.0f);
    // With false only the child's own tween stops, taking four down to three. With true, the call
    // on the root below also reaches the grandchild, passing through a child that has nothing left
    // to stop, and only "other" remains.
    TweenEngine::StopRecursive(child, false);
    EXPECT_EQ(TweenEngine::CountAll(), 3);
    TweenEngine::StopRecursive(root, true);
    EXPECT_EQ(TweenEngine::CountAll(), 1);
    EXPECT_EQ(TweenEngine::Count(other), 1);
    Frames(6, 0.25);
    ExpectVectorNear(Position(other), {5, 5, 5});
    // Nothing ran between launch and stop, so the grandchild never left the origin.
    ExpectVectorNear(Position(grandchild), {0, 0, 0});
}

TEST_F(TweenControlTest, StopAllEmptiesTheListAlsoOfDestroyedObjects) {
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    for (const auto& o : {a, b, c}) TweenEngine::MoveTo(o, Vector3(1, 0, 0), 1.0f);
    engine::Object::Destroy(c);
    engine.Step(0.1);
    EXPECT_EQ(TweenEngine::CountAll(), 3);  // the destroyed object's table stays until a stop-all
    TweenEngine::StopAll();
    EXPECT_EQ(TweenEngine::CountAll(), 0);
    Frames(3, 0.25);
    EXPECT_EQ(TweenEngine::Count(a), 0);
}

TEST_F(TweenControlTest, PauseAndResumeByKind) {
    auto box = Make("box");
    // Linear easing makes the position a plain share of the distance, so the halfway point can be
    // checked as 2 out of 4.
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "easing", "linear"}));
    TweenEngine::ScaleTo(box, TweenEngine::BuildArgs({"scale", Vector3(5, 5, 5), "easing", "linear"}));
    Frames(3, 0.25);
    TweenEngine::PauseAllByKind("move");
    // These frames let the scale reach its goal while the move stays at 2, which shows that the
    // pause touched one kind only.
    Frames(4, 0.25);
    EXPECT_NEAR(Position(box).x, 2.0f, 1e-4f);
    ExpectVectorNear(box->transform()->localScale(), {5, 5, 5});
    TweenEngine::ResumeAll();
    Frames(3, 0.25);
    EXPECT_NEAR(Position(box).x, 4.0f, 1e-4f);
}

// ---- Callbacks that destroy or stop things must not crash or skip other tweens ----

TEST_F(TweenControlTest, TargetDestroyedMidTween) {
    auto box = Make("box");
    auto survivor = Make("survivor");
    TweenEngine::MoveTo(box, Vector3(1, 0, 0), 1.0f);
    TweenEngine::MoveTo(survivor, TweenEngine::BuildArgs({"position", Vector3(2, 0, 0), "duration", 1}));
    Frames(2, 0.25);
    engine::Object::Destroy(box);
    Frames(5, 0.25);
    EXPECT_FALSE(box);
    ExpectVectorNear(Position(survivor), {2, 0, 0});
    TweenEngine::Stop(box);  // a stop on a destroyed object does nothing
    // The survivor has finished and left the list; the one still counted is the table of the
    // destroyed box.
    EXPECT_EQ(TweenEngine::CountAll(), 1);
}

TEST_F(TweenControlTest, FinishThatDestroysItsOwnTarget) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    engine::GameObject* raw = box.get();
    // Destroying the target must also end the loop: the tween repeats, and the eight frames last
    // two seconds, long enough for several more half-second passes.
    recorder->onCall = [raw](const CallbackRecorder::Call&) { engine::Object::Destroy(raw); };
    auto other = Make("other");
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 0.5,
                                                     "onFinish", "Finished", "repeatMode", "repeat"}));
    TweenEngine::MoveTo(other, TweenEngine::BuildArgs({"position", Vector3(3, 0, 0), "duration", 1}));
    Frames(8, 0.25);
    EXPECT_FALSE(box);
    ExpectVectorNear(Position(other), {3, 0, 0});
}

TEST_F(TweenControlTest, FinishThatDestroysAtOnce) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    engine::GameObject* raw = box.get();
    // DestroyImmediate does not wait for the frame to end, so the object disappears while the
    // tween is still in the middle of sending its message. The recorder reacts to any call, so the
    // first step or finish message triggers it.
    recorder->onCall = [raw](const CallbackRecorder::Call&) { engine::Object::DestroyImmediate(raw); };
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 0.5, "onStep",
                                                     "Stepped", "onFinish", "Finished"}));
    Frames(4, 0.25);
    EXPECT_FALSE(box);
}

TEST_F(TweenControlTest, StoppedFromInsideAnotherTweensMessage) {
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    auto recorder = a->AddComponent<CallbackRecorder>();
    auto bRef = b;
    recorder->onCall = [bRef](const CallbackRecorder::Call&) { TweenEngine::Stop(bRef); };
    // The launch order matters: b comes before a and c after it, so a's message removes an earlier
    // entry from the running list. c must still get its turn and reach 2.
    TweenEngine::MoveTo(b, TweenEngine::BuildArgs({"position", Vector3(9, 0, 0), "duration", 1}));
    TweenEngine::MoveTo(
        a, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 1, "onStep", "Stepped"}));
    TweenEngine::MoveTo(c, TweenEngine::BuildArgs({"position", Vector3(2, 0, 0), "duration", 1}));
    Frames(6, 0.25);
    // Every later step message from a stops b again, which has to be harmless; b just has to end
    // short of its goal.
    EXPECT_LT(Position(b).x, 9.0f);
    ExpectVectorNear(Position(a), {1, 0, 0});
    ExpectVectorNear(Position(c), {2, 0, 0});
    EXPECT_EQ(TweenEngine::CountAll(), 0);
}

TEST_F(TweenControlTest, StopAllFromInsideACallback) {
    auto a = Make("a");
    auto b = Make("b");
    auto recorder = a->AddComponent<CallbackRecorder>();
    // The stop also covers the tween whose begin message is being sent, so the list is emptied
    // while it is in use.
    recorder->onCall = [](const CallbackRecorder::Call&) { TweenEngine::StopAll(); };
    TweenEngine::MoveTo(
        a, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 1, "onBegin", "Began"}));
    TweenEngine::MoveTo(b, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 1}));
    Frames(3, 0.25);
    EXPECT_EQ(TweenEngine::CountAll(), 0);
}

TEST_F(TweenControlTest, CallbackLaunchingANewTweenOnItsOwnObject) {
    auto box = Make("box");
    auto recorder = box->AddComponent<CallbackRecorder>();
    auto ref = box;
    int launched = 0;
    recorder->onCall = [ref, &launched](const CallbackRecorder::Call& call) {
        // The counter goes up only on "Finished", because the name is tested first, and it lets a
        // single follow-up move start. The box thus goes to 1 and then back to -1.
        if (call.name == "Finished" && launched++ == 0) TweenEngine::MoveTo(ref, Vector3(-1, 0, 0), 0.5f);
    };
    TweenEngine::MoveTo(
        box, TweenEngine::BuildArgs({"position", Vector3(1, 0, 0), "duration", 0.5, "onFinish", "Finished"}));
    Frames(8, 0.25);
    ExpectVectorNear(Position(box), {-1, 0, 0});
    EXPECT_EQ(TweenEngine::CountAll(), 0);
}

}  // namespace

namespace {

TEST_F(TweenControlTest, TweensLaunchedOnAnInactiveObjectKeepTheirOwnTables) {
    auto box = Make("box");
    box->SetActive(false);
    // Both tweens are launched while the box is inactive and start only after it is activated.
    // Each must then pick up its own table; a mix-up would show as a wrong position or scale.
    TweenEngine::MoveTo(box, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 0.5}));
    TweenEngine::ScaleTo(box, TweenEngine::BuildArgs({"scale", Vector3(2, 2, 2), "duration", 0.5}));
    auto stopped = Make("stopped");
    stopped->SetActive(false);
    TweenEngine::MoveTo(stopped, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 0.5}));
    // Stopping must work on a tween that has not started yet: its table leaves the list, three
    // becoming two, and activating the object later must not revive it.
    TweenEngine::Stop(stopped);
    EXPECT_EQ(TweenEngine::CountAll(), 2);
    Frames(2, 0.25);
    ExpectVectorNear(Position(box), {0, 0, 0});
    box->SetActive(true);
    stopped->SetActive(true);
    Frames(4, 0.25);
    ExpectVectorNear(Position(box), {4, 0, 0});
    ExpectVectorNear(box->transform()->localScale(), {2, 2, 2});
    ExpectVectorNear(Position(stopped), {0, 0, 0});
    EXPECT_EQ(TweenEngine::CountAll(), 0);
}

}  // namespace

namespace {

TEST_F(TweenControlTest, DeactivationDuringAWaitDoesNotStrandTheTween) {
    struct Case {
        const char* what;
        std::vector<TweenValue> extra;
        int framesBeforeHiding;
    };
    // The frame counts place the hiding inside a wait. Two frames are 0.5 seconds of a one-second
    // start delay; six are 1.5 seconds, past a 0.5 delay and a 0.5 run, when the repeat is due to
    // wait again.
    const Case cases[] = {
        {"start delay", {"startDelay", 1.0}, 2},
        {"restart delay", {"startDelay", 0.5, "repeatMode", "repeat"}, 6},
    };
    for (const auto& c : cases) {
        auto box = Make(c.what);
        auto recorder = box->AddComponent<CallbackRecorder>();
        std::vector<TweenValue> pairs = {"position", Vector3(1, 0, 0), "duration", 0.5, "onBegin", "Began"};
        pairs.insert(pairs.end(), c.extra.begin(), c.extra.end());
        TweenEngine::MoveTo(box, TweenArgs::BuildArgs(pairs));
        Frames(c.framesBeforeHiding, 0.25);
        // Taken before hiding, so a higher count at the end proves that the tween began again
        // afterwards and was not left waiting for good.
        const int began = recorder->CountOf("Began");
        box->SetActive(false);
        Frames(8, 0.25);
        box->SetActive(true);
        Frames(8, 0.25);
        EXPECT_GT(recorder->CountOf("Began"), began) << c.what;
        // Both cases share one engine, so the repeating tween is stopped here and does not run on
        // past its case.
        TweenEngine::Stop(box);
    }
}

}  // namespace
