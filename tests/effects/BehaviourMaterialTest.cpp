// Texture and material animation behaviours on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/behaviours/BehaviourSupport.h"
#include "effects/behaviours/MaterialAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "tests/support/engine/EngineFixture.h"

using engine::Vector4;

namespace {

// Attaches animation behaviours to one object with a quad renderer, advances the engine clock in
// fixed steps, and compares the behaviours' public state with what arrives on the quad's material.
// Nothing moves between steps, so each expected number follows from the step lengths alone. A
// behaviour is configured after it is added and before the first step.
class BehaviourMaterialTest : public engine::testing::EngineTest {
protected:
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("shown");
    // Must stay declared after object: members initialise in declaration order, and this one is
    // created on it.
    engine::Ref<engine::QuadRenderer> quad = object->AddComponent<engine::QuadRenderer>();

    // Texture scale lies in x and y, offset in z and w.
    Vector4 SheetST() { return quad->material()->GetVector(std::string(behaviours::kTextureProperty) + "_ST"); }
    // Steps until the game time since the component's start reaches t.
    void StepTo(float start, float t, float dt = 0.01f) {
        while (engine::Time::time() - start < t - 1e-4f) Step(dt);
    }
};

// One row of 24 frames at ten a second by default: 1.25 s gives 12.5, cut to frame 12, whose
// offset is 12/24 = 0.5.
TEST_F(BehaviourMaterialTest, SpriteSheetShowsTheFrameOfTheTimeAndStopsOnTheLast) {
    auto sheet = object->AddComponent<SpriteSheetAnimator>();
    Step(0.25);
    const float start = sheet->StartTime;
    EXPECT_FLOAT_EQ(start, engine::Time::time());
    StepTo(start, 1.25f, 0.05f);
    EXPECT_EQ(sheet->FrameIndex, 12);
    Vector4 st = SheetST();
    EXPECT_NEAR(st.x, 1.0f / 24, 1e-6);  // scale
    EXPECT_NEAR(st.y, 1.0f, 1e-6);
    EXPECT_NEAR(st.z, 0.5f, 1e-6);  // offset
    EXPECT_NEAR(st.w, 0.0f, 1e-6);
    StepTo(start, 2.3f, 0.05f);
    EXPECT_FALSE(sheet->Playing) << "index 23 reached";
    StepTo(start, 5.0f, 0.05f);
    // The index goes on counting with time after the stop, so only the material shows which frame
    // is held.
    EXPECT_GT(sheet->FrameIndex, 23) << "no longer wrapped once stopped";
    EXPECT_NEAR(SheetST().z, 23.0f / 24, 1e-5) << "the last frame stays on the material";
}

TEST_F(BehaviourMaterialTest, SpriteSheetFrameOffsetsOnASquareSheetAndTheEndDeactivates) {
    struct Case {
        int frame;
        float u, v;
    };
    // Frames run left to right from the top row, while v counts from the bottom. Frame 5 is column
    // 1, row 1: u = 1/4, v = 1 - 2/4 = 0.5.
    const Case cases[] = {{0, 0.0f, 0.75f}, {5, 0.25f, 0.5f}, {10, 0.5f, 0.25f}, {15, 0.75f, 0.0f}};
    auto sheet = object->AddComponent<SpriteSheetAnimator>();
    sheet->Columns = 4;
    sheet->Rows = 4;
    sheet->FramesPerSecond = 1;
    sheet->DeactivateAtEnd = true;
    Step(0.5);
    const float start = sheet->StartTime;
    for (const Case& c : cases) {
        // Half a frame past the change keeps rounding from picking a neighbour, and quarter-second
        // steps at one frame a second skip no frame.
        StepTo(start, static_cast<float>(c.frame) + 0.5f, 0.25f);
        ASSERT_EQ(sheet->FrameIndex, c.frame);
        Vector4 st = SheetST();
        EXPECT_NEAR(st.z, c.u, 1e-6) << c.frame;
        EXPECT_NEAR(st.w, c.v, 1e-6) << c.frame;
        EXPECT_NEAR(st.x, 0.25f, 1e-6);
    }
    EXPECT_FALSE(object->activeSelf()) << "frame 15 is the last: the renderer's object goes inactive";
}

TEST_F(BehaviourMaterialTest, SpriteSheetThatJumpsTheLastFrameWrapsAndPlaysOn) {
    auto sheet = object->AddComponent<SpriteSheetAnimator>();
    sheet->Columns = 4;
    Step(0.25);
    const float start = sheet->StartTime;
    // Steps of 0.25 s show frames 2 and then 5, so index 3, the last, is jumped.
    StepTo(start, 0.5f, 0.25f);
    EXPECT_EQ(sheet->FrameIndex, 1) << "frame 5 of a 4-frame sheet wraps to 1";
    EXPECT_TRUE(sheet->Playing);
    // 0.75 s gives frame 7, and 7 modulo 4 is 3.
    StepTo(start, 0.75f, 0.25f);
    EXPECT_EQ(sheet->FrameIndex, 3);
    EXPECT_FALSE(sheet->Playing) << "stops once a frame lands on the last index";
}

TEST_F(BehaviourMaterialTest, EnvelopeTimelineRisesHoldsFallsAndGoesOnBelowZero) {
    auto envelope = object->AddComponent<MaterialFloatEnvelope>();
    auto fade = object->AddComponent<MaterialFadeEnvelope>();
    struct Point {
        float time, value;
    };
    // Up for one second, held until 2 s, then down by one per second with no floor: at 4 s the
    // value is 1 - 2 = -1.
    const Point timeline[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {2.5f, 0.5f}, {3.0f, 0.0f}, {4.0f, -1.0f}};
    float elapsed = 0;
    for (const Point& p : timeline) {
        while (elapsed < p.time - 1e-4f) {
            Step(0.1);
            elapsed += 0.1f;
        }
        EXPECT_NEAR(envelope->Value, p.value, 1e-3) << "at " << p.time;
        EXPECT_NEAR(quad->material()->GetFloat(behaviours::kEnvelopeProperty), envelope->Value, 1e-6);
        EXPECT_NEAR(quad->material()->GetFloat(behaviours::kFadeProperty), fade->Value, 1e-6);
    }
}

// With a peak of 2, 3 s gives 2 - 1 = 1; a fall scaled by the peak would already be at zero.
TEST_F(BehaviourMaterialTest, EnvelopeFadeOutFallsByOnePerSecondWhateverThePeak) {
    auto envelope = object->AddComponent<MaterialFloatEnvelope>();
    envelope->Peak = 2;
    Frames(30, 0.1);  // 3 s: one second past the hold
    EXPECT_NEAR(envelope->Value, 1.0f, 1e-3);
    Frames(10, 0.1);
    EXPECT_NEAR(envelope->Value, 0.0f, 1e-3) << "zero two seconds after the hold";
}

// The first step moves the offset by -0.05 and gives 1, not 0.95; the second reaches 1.5 and gives
// 0, not 0.5. The overshoot is dropped.
TEST_F(BehaviourMaterialTest, ScrollWrapSetsExactlyOneBelowZeroAndZeroAboveOne) {
    auto scroll = object->AddComponent<TextureScrollWrap>();
    scroll->Speed = -0.5f;
    Step(0.1);
    EXPECT_FLOAT_EQ(quad->material()->mainTextureOffset().x, 1.0f);
    scroll->Speed = 5.0f;
    Step(0.1);
    EXPECT_FLOAT_EQ(quad->material()->mainTextureOffset().x, 0.0f);
}

TEST_F(BehaviourMaterialTest, AlphaEnvelopeRaisesATinyFadeIn) {
    auto envelope = object->AddComponent<RendererAlphaEnvelope>();
    envelope->Target = quad;
    envelope->FadeIn = 0;
    Step(0.005);
    EXPECT_FLOAT_EQ(envelope->FadeIn, 0.01f);
    // Two steps of 0.005 s add up to the raised fade-in of 0.01 s, so alpha is full.
    Step(0.005);
    EXPECT_NEAR(quad->material()->GetColor(behaviours::kTintProperty).a, 1.0f, 1e-4);
}

TEST_F(BehaviourMaterialTest, FlickerDrawsEachChannelBetweenTheColours) {
    auto flicker = object->AddComponent<ColorFlicker>();
    flicker->Uniform = false;
    for (int i = 0; i < 20; ++i) {
        Step();
        for (float c : {flicker->Current.r, flicker->Current.g, flicker->Current.b}) {
            EXPECT_GE(c, 0.4f);
            EXPECT_LE(c, 0.6f);
        }
        EXPECT_FLOAT_EQ(flicker->Current.a, 1.0f);
    }
    // One draw shared by the channels would make red and green equal, as both have the same range.
    EXPECT_NE(flicker->Current.r, flicker->Current.g) << "independent draws";
}

TEST_F(BehaviourMaterialTest, PingPongTurnsDownTheFrameAfterItPassesMax) {
    auto pingPong = object->AddComponent<MaterialFloatPingPong>();
    float previous = 0;
    bool turned = false;
    // The bound of 40 steps ends the loop if the value never turns; the check after it then fails.
    for (int i = 0; i < 40 && !turned; ++i) {
        Step(0.1);
        if (!pingPong->Rising) {
            EXPECT_GT(previous, 2.0f) << "it turns only after exceeding Max";
            turned = true;
        }
        // Kept from the step before, since the value may already have dropped when Rising reads
        // false.
        previous = pingPong->Value;
    }
    EXPECT_TRUE(turned);
}

TEST_F(BehaviourMaterialTest, WithoutARendererTheStepIsLoggedAndSkipped) {
    auto bare = engine::GameObject::Create("bare");
    bare->AddComponent<MaterialFloatDecay>();
    Step();
    EXPECT_TRUE(log.Contains("needs a renderer", engine::Debug::Level::Error));
}

}  // namespace
