// The new-player guide (window 55) from 0x3300: its introduction against the voice's length, the mute
// icons, the stages' waits; the greeting panel (56) and the pointer guide (57) opened by their local
// events; and the gallery pictures of the three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "protocol/records/InterPlayer.h"
#include "tests/guide/GuideFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/guide/IntroLinesPanel.h"
#include "windows/guide/PointerGuidePanel.h"

namespace guidetest {
namespace {

float Now() { return engine::Time::time(); }

}  // namespace

// The farthest the object's local position moves from where it is, over a second of frames.
engine::Vector3 GuideTest::Bob(engine::GameObject& object) {
    // Movement is measured from the position at the moment of the call, not from a fixed rest
    // position.
    const engine::Vector3 from = object.transform()->localPosition();
    engine::Vector3 far{0, 0, 0};
    for (int i = 0; i < 30; ++i) {
        Step();
        const engine::Vector3 d = object.transform()->localPosition() - from;
        // The axes are tracked apart and keep their sign, so x and y may come from different
        // frames. A swing to (60, -60) is returned as such, and z stays 0.
        if (std::fabs(d.x) > std::fabs(far.x)) far.x = d.x;
        if (std::fabs(d.y) > std::fabs(far.y)) far.y = d.y;
    }
    return far;
}

namespace {

TEST_F(GuideTest, TheFirstTargetComesHalfASecondAfterTheVoiceEnds) {
    // Four lines start every 2 s; the voice's end is looked at every 2 s after the last one.
    struct Case {
        double voiceSeconds;
        float endSeenAfter;  // seconds from the guide's start to the look that finds the voice ended
    };
    // The lines start at 0, 2, 4 and 6 s, so the first look is at about 8 s. A voice of 5 s has
    // ended by then; one of 9 s has not, and is found ended at the next look, at about 10 s.
    for (const Case c : {Case{5.0, 8.1f}, Case{9.0, 10.2f}}) {
        auto guide = OpenGuide();
        ASSERT_TRUE(guide);
        const float start = Now();
        ASSERT_TRUE(guide->Voice) << "found by name";
        EXPECT_TRUE(guide->Voice->Clips[0]) << "the introduction clip is loaded";
        // The clip is replaced after the guide has loaded its own, and played again so that the
        // source runs with the case's length.
        guide->Voice->Clips[0] = Clip("welcome", c.voiceSeconds);
        guide->Voice->Play(sound_players::StageNames[0]);
        EXPECT_FALSE(Shown(guide->Pointer));
        // -1 stands for "not seen yet". The loop gives up after 400 frames, about 13 s at 30
        // frames a second, and a value still at -1 then fails the comparisons below.
        float endSeen = -1, pointerShown = -1;
        for (int i = 0; i < 400 && pointerShown < 0; ++i) {
            Step();
            // Only the first frame with the introduction over is kept; the half second to the
            // pointer is counted from it.
            if (endSeen < 0 && !guide->IntroRunning) endSeen = Now() - start;
            if (Shown(guide->Pointer)) pointerShown = Now() - start;
        }
        EXPECT_NEAR(endSeen, c.endSeenAfter, 0.15f) << c.voiceSeconds;
        EXPECT_NEAR(pointerShown - endSeen, 0.5f, 0.05f) << c.voiceSeconds;
        for (auto& line : guide->IntroLines) EXPECT_FLOAT_EQ(line->alpha(), 1.0f);
        // The first target: the ring on the forge button, the hand 120 below it, the second voice line.
        EXPECT_TRUE(Shown(guide->HighlightA));
        EXPECT_NEAR(World(guide->HighlightA).x, World(forge).x, 0.01f);
        EXPECT_NEAR(guide->Pointer->transform()->localPosition().y, guide->HighlightA->transform()->localPosition().y - 120, 0.01f);
        // The guide has moved on to the second line's clip and let go of the introduction's.
        EXPECT_TRUE(guide->Voice->Clips[1]);
        EXPECT_FALSE(guide->Voice->Clips[0]);
        EXPECT_EQ(guide->BubbleLabels[0]->text(), "This is the forge.");
        // The guide must be gone before the next case, which opens window 55 afresh.
        Post(0x3301);
        Step();
        EXPECT_FALSE(manager->WindowExists(55));
    }
}

TEST_F(GuideTest, MuteIconsFollowTheVoiceAndAreFixedWhenTheListenerIsSilent) {
    auto guide = OpenGuide();
    ASSERT_TRUE(guide);
    EXPECT_FALSE(Shown(guide->MuteIcons[0]));
    // The first toggle goes by message name, as a button would send it, and the second by a direct
    // call. Muting sets the source's volume to 0, and the second toggle brings it back to 1.
    guide->gameObject()->SendMessage("ToggleVoice");
    EXPECT_TRUE(Shown(guide->MuteIcons[0]) && Shown(guide->MuteIcons[1]));
    EXPECT_FLOAT_EQ(voiceSource->volume(), 0.0f);
    guide->ToggleVoice();
    EXPECT_FALSE(Shown(guide->MuteIcons[1]));
    EXPECT_FLOAT_EQ(voiceSource->volume(), 1.0f);
    Post(0x3301);
    Step();

    // The listener is silenced before the guide opens, since the icons checked next must be right
    // from the start.
    engine::AudioListener::SetVolume(0.0f);
    guide = OpenGuide();
    ASSERT_TRUE(guide);
    EXPECT_TRUE(Shown(guide->MuteIcons[0]) && Shown(guide->MuteIcons[1]));
    guide->ToggleVoice();
    EXPECT_TRUE(Shown(guide->MuteIcons[0])) << "nothing to toggle without a listener";
    // The toggle left the source alone: its volume is still the 1 from before.
    EXPECT_FLOAT_EQ(voiceSource->volume(), 1.0f);
}

TEST_F(GuideTest, AStepWhileWaitingChangesNothingAndTheWindowStageWaitsForTheWindow) {
    auto guide = OpenGuide();
    ASSERT_TRUE(guide);
    guide->SkipIntro();
    Step();
    EXPECT_FALSE(guide->IntroButton) << "skipped: the button goes";
    EXPECT_TRUE(Shown(guide->Pointer));
    // With the bar not collapsed, the step goes on to its wait but posts no event 1.
    HudOverlayPanel::BarState = 1;
    guide->OnNextClick();
    EXPECT_FALSE(manager->Posted_(1)) << "the bar is not collapsed";
    EXPECT_TRUE(guide->Waiting);
    guide->OnNextClick();
    EXPECT_EQ(guide->StepIndex, 1) << "blocked while waiting";
    // 16 frames are about 0.53 s, just past the half-second wait.
    Frames(16);
    EXPECT_FALSE(guide->Waiting);
    // The second target: the hand 100 above the wheel, turned, the ring on it.
    EXPECT_NEAR(World(guide->HighlightA).x, World(guide->SecondTarget).x, 0.01f);
    EXPECT_NEAR(guide->Pointer->transform()->localPosition().y, guide->HighlightA->transform()->localPosition().y + 100, 0.01f);
    EXPECT_NEAR(std::fabs(guide->Pointer->transform()->localEulerAngles().z - 180), 0, 0.1f);

    // No tabbed window yet: the stage waits and runs on the frame the window exists.
    guide->ShowWindowTarget();
    // The call only notes that the stage is due; the check for the window is repeated by the
    // frames that follow.
    EXPECT_TRUE(guide->WaitForWindow);
    // A bare object under the window's name, with the target below Content, is enough for this
    // stage. It has no host component and so no option grid, which the steps further down rely on.
    auto window = engine::GameObject::Create("TabbedPanelHost(Clone)");
    auto content = Place("Content", window->transform(), {0, 0, 0});
    auto tab = Place(std::string(AudioStagePanel::WindowTargetName), content->transform(), {-250, 150, 0});
    Step();
    EXPECT_FALSE(guide->WaitForWindow);
    EXPECT_NEAR(World(guide->HighlightA).x, World(tab).x, 0.01f);
    EXPECT_EQ(guide->BubbleLabels[0]->text(), "This is the forge window.");
    EXPECT_TRUE(guide->Voice->Clips[3]);

    // Without the tabbed window's grid, steps 2 and 3 skip their work but count.
    guide->StepIndex = 2;
    guide->OnNextClick();
    guide->OnNextClick();
    EXPECT_EQ(guide->StepIndex, 4);
    EXPECT_TRUE(Shown(guide->StepObjectA)) << "step 3 did not run without the grid";
    // Both flags are raised first, so that the last step can be seen to clear them.
    WorldState::AutoTaskPending = WorldState::TaskAutoRun = true;
    guide->OnNextClick();
    EXPECT_FALSE(WorldState::AutoTaskPending || WorldState::TaskAutoRun);
    // Ending the guide goes through a posted event, so the window disappears on the next frame and
    // not inside the click.
    Step();
    EXPECT_FALSE(manager->WindowExists(55)) << "0x3301 ends the guide";
}

TEST_F(GuideTest, ContinueSkipsTheIntroductionThenSlidesThePanelAndPointsAtFive) {
    auto guide = OpenGuide();
    ASSERT_TRUE(guide);
    // While the introduction runs, the same button only skips it; the panel does not slide until a
    // later press.
    guide->OnContinue();
    EXPECT_FALSE(guide->IntroRunning);
    EXPECT_TRUE(Shown(guide->Pointer));
    // Jumps straight to the stage in which continuing slides the panel away and points at the item
    // slot. The slot has to exist before the press, for the pointer to have a target.
    guide->StepIndex = 5;
    auto item = engine::GameObject::Create("ItemSlot");
    item->transform()->SetPosition({-50, 80, 0});
    guide->OnContinue();
    Frames(20);
    EXPECT_FLOAT_EQ(guide->SlidePanel->transform()->localPosition().x, -1500.0f);
    EXPECT_NEAR(World(guide->Pointer).y, 80.0f, 0.01f);
    // The offset of 120 is in the pointer's parent's units, so the slot's world point is converted
    // to that space before it is subtracted.
    EXPECT_NEAR(guide->Pointer->transform()->localPosition().x,
                guide->Pointer->transform()->parent()->InverseTransformPoint({-50, 80, 0}).x - 120, 0.01f);
    guide->CloseWindowAndFinish();
    EXPECT_TRUE(manager->Posted_(0x0701));
    Step();
    EXPECT_FALSE(manager->WindowExists(55));
}

TEST_F(GuideTest, TheGreetingFadesInWithTheHerosNameAndItsButtonsEndIt) {
    // The name is set before the panel opens, because the first line is expected to show it after
    // a single frame.
    session->GetPlayer()->Name = std::string("Aster");
    Post(0x3302);
    ASSERT_TRUE(OpenWithin(56, 20));
    auto panel = manager->WindowObject(56)->GetComponent<IntroLinesPanel>();
    ASSERT_TRUE(panel);
    Step();
    EXPECT_EQ(panel->IntroLines[0]->text(), "Aster");
    EXPECT_FALSE(Shown(panel->MovingMarker));
    // The argument includes inactive children, so the button is found even while hidden. Its
    // collider is present but disabled, which is what keeps it from being pressed.
    auto button = panel->ButtonParent->GetComponentsInChildren<engine::Collider>(true);
    ASSERT_FALSE(button.empty()) << "the intro button is there";
    EXPECT_FALSE(button[0]->enabled()) << "but it cannot be pressed";
    // A line every half second, 0.06 each fourth frame; the companions follow lines 1 and 2.
    Frames(30);
    EXPECT_GT(panel->IntroLines[1]->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel->CompanionA->alpha(), panel->IntroLines[1]->alpha());
    Frames(45);  // the last line started at about 1.5 s, so the marker swings from about 2.0 s
    EXPECT_TRUE(Shown(panel->MovingMarker));
    EXPECT_FALSE(panel->IntroRunning);
    // At 0.06 every fourth frame a line needs 17 additions, or 68 frames, to become opaque; 300
    // frames leave ample room. The sum would be 1.02, so an alpha of exactly 1 also shows that it
    // is capped.
    Frames(300);
    for (auto& line : panel->IntroLines) EXPECT_FLOAT_EQ(line->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->CompanionB->alpha(), 1.0f);

    WorldState::TaskAutoRun = true;
    panel->OnViewClick();
    EXPECT_FALSE(WorldState::TaskAutoRun);
    EXPECT_TRUE(manager->Posted_(0x3303));
    // The server is told once, while the window itself is closed by the local event 0x3303.
    EXPECT_EQ(packets.Count(0x3390), 1);
    Step();
    EXPECT_FALSE(manager->WindowExists(56));
}

TEST_F(GuideTest, ThePointerGuideWalksItsThreeTargets) {
    Post(0x3304);
    ASSERT_TRUE(OpenWithin(57, 20));
    auto panel = manager->WindowObject(57)->GetComponent<PointerGuidePanel>();
    ASSERT_TRUE(panel);
    Step();
    ASSERT_TRUE(panel->Ring);
    EXPECT_FALSE(Shown(panel->Ring));
    ASSERT_TRUE(panel->IntroButton);
    panel->IntroButton->SendMessage("OnClick");  // its button message reaches the panel
    int frames = 0;
    // Counts the frames until the ring appears. At 30 frames a second the flight of 1.5 s is 45
    // frames, and the limit of 60 ends the loop if it never comes.
    for (; frames < 60 && !Shown(panel->Ring); ++frames) Step();
    ASSERT_TRUE(Shown(panel->Ring));
    EXPECT_NEAR(frames, 45, 2) << "a 1.5 s flight";
    EXPECT_NEAR(World(panel->Ring).x, World(forge).x, 0.01f);
    EXPECT_NEAR(World(panel->Ring).y, World(forge).y - 18, 0.01f) << "18 lower at the first target only";
    // The pointer's swing tells the stages apart: 60 right and 60 down here, and purely sideways
    // at the second target.
    const engine::Vector3 bob = Bob(*panel->Pointer);
    EXPECT_NEAR(bob.x, 60, 1.0f);
    EXPECT_NEAR(bob.y, -60, 1.0f) << "diagonal at the first target";

    panel->Ring->SendMessage("OnClick");
    EXPECT_FALSE(Shown(panel->Ring));
    EXPECT_TRUE(manager->Posted_(1)) << "the collapsed bar's pending step is cancelled";
    // 48 frames are 1.6 s, just over the 1.5 s of pause and flight together.
    Frames(16 + 32);  // 0.5 s, then a 1 s flight
    ASSERT_TRUE(Shown(panel->Ring));
    EXPECT_NEAR(World(panel->Ring).x, World(wheelGroup).x, 0.01f);
    EXPECT_NEAR(World(panel->Ring).y, World(wheelGroup).y, 0.01f);
    const engine::Vector3 sideways = Bob(*panel->Pointer);
    EXPECT_NEAR(sideways.x, 60, 1.0f);
    EXPECT_NEAR(sideways.y, 0, 0.01f) << "horizontal at the second target";

    HudOverlayPanel::BarState = 1;
    // Event 1 was already posted by the first press, so only an unchanged count shows that this
    // press, with the bar open, adds none.
    const int before = PostedCount(1);
    panel->OnRingClick();
    EXPECT_EQ(PostedCount(1), before);
    Frames(16 + 50);
    ASSERT_TRUE(Shown(panel->Ring));
    EXPECT_NEAR(World(panel->Ring).x, World(look).x, 0.01f);
    panel->OnRingClick();
    EXPECT_EQ(panel->StageIndex, 3);
    // 80 frames are longer than either earlier pause and flight, so a ring still hidden then is
    // not merely late.
    Frames(80);
    EXPECT_FALSE(Shown(panel->Ring)) << "a third press only counts";

    WorldState::TaskAutoRun = true;
    panel->Finish();
    EXPECT_FALSE(WorldState::TaskAutoRun);
    EXPECT_TRUE(manager->Posted_(0x3305));
    EXPECT_TRUE(manager->Posted_(0x0E00));
    Step();
    EXPECT_FALSE(manager->WindowExists(57));
}

TEST_F(GuideTest, Gallery) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    // Without a usable stage the test is skipped, not failed, and no picture is taken.
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    session->GetPlayer()->Name = std::string("Aster");
    for (const char* name : {"BarPanel", "Wheel"}) engine::GameObject::Find(name)->transform()->SetParent(root->transform(), false);
    // The manager's two anchors at the screen's left and right edges place the bubble.
    manager->SlideAnchor = Place("AnchorA", root->transform(), {-380, 0, 0});
    manager->ItemPopupAnchorX = Place("AnchorB", root->transform(), {380, 0, 0});
    auto guide = OpenGuide();
    ASSERT_TRUE(guide);
    // The introduction as a person reads it: every line faded in (they come two seconds apart).
    auto linesShown = [](const std::vector<engine::Ref<UIWidget>>& lines) {
        // The check for an empty list is needed because all_of is true for one, which would let
        // the wait end before there are lines.
        return !lines.empty() && std::all_of(lines.begin(), lines.end(), [](const engine::Ref<UIWidget>& line) { return line && line->alpha() >= 1; });
    };
    EXPECT_TRUE(RunUntil([&] { return linesShown(guide->IntroLines); }, 300)) << "the introduction's lines fade in";
    EXPECT_TRUE(stage.Shoot("GuideIntroduction", &error)) << error;
    guide->SkipIntro();
    // 40 frames, about 1.3 s, outlast the half second before the first target appears.
    Frames(40);
    EXPECT_TRUE(stage.Shoot("GuideFirstTarget", &error)) << error;
    // Each guide is ended before the next one opens, so that a picture shows one guide only.
    Post(0x3301);
    Step();

    Post(0x3302);
    ASSERT_TRUE(OpenWithin(56, 20));
    // The last line starts at about 1.5 s and takes about 2.3 s to fade in, so after 120 frames,
    // or 4 s, the greeting is complete.
    Frames(120);
    EXPECT_TRUE(stage.Shoot("GuideGreeting", &error)) << error;
    Post(0x3303);
    Step();

    Post(0x3304);
    ASSERT_TRUE(OpenWithin(57, 20));
    Frames(90);
    for (auto& line : manager->WindowObject(57)->GetComponent<PointerGuidePanel>()->IntroLines)
        EXPECT_FLOAT_EQ(line->alpha(), 1.0f) << line->gameObject()->name();
    EXPECT_TRUE(stage.Shoot("GuidePointerIntro", &error)) << error;
    manager->WindowObject(57)->GetComponent<PointerGuidePanel>()->SkipIntro();
    // 60 frames are 2 s, enough for the 1.5 s flight to the first target to finish before the
    // picture.
    Frames(60);
    EXPECT_TRUE(stage.Shoot("GuidePointerTarget", &error)) << error;
}

}  // namespace
}  // namespace guidetest
