/*
 * Steps a sprite flipbook with chosen frame times and compares the sprite names it shows with its
 * counters. The first run begins at a random frame, later runs at 1; each ends at 23 and is
 * followed by a pause of about three seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/UISprite.h"
#include "tests/support/engine/EngineFixture.h"
#include "windows/guide/SpriteFlipbook.h"

namespace {

class SpriteFlipbookTest : public engine::testing::EngineTest {
protected:
    SpriteFlipbookTest() {
        auto object = engine::GameObject::Create("flip");
        sprite = object->AddComponent<UISprite>();
        flip = object->AddComponent<SpriteFlipbook>();
        flip->FlipSprite = sprite;
    }
    // The frame number a sprite name shows, -1 for another name.
    int Shown() const {
        // The prefix must stand at the very start, and digits must follow it, since std::stoi
        // throws without them.
        const std::string& name = sprite->spriteName();
        std::string prefix(SpriteFlipbook::FramePrefix);
        return name.rfind(prefix, 0) == 0 ? std::stoi(name.substr(prefix.size())) : -1;
    }
    // The frames shown while stepping, one entry per change.
    std::vector<int> Run(int frames, double dt) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            Step(dt);
            int now = Shown();
            if (now >= 0 && (shown.empty() || shown.back() != now)) shown.push_back(now);
        }
        return shown;
    }
    engine::Ref<UISprite> sprite;
    engine::Ref<SpriteFlipbook> flip;
};

TEST_F(SpriteFlipbookTest, FirstRunStartsAtARandomFrameAndLaterRunsShowOneToTwentyThree) {
    // The first step picks the starting frame but does not show it yet; the loop's first step
    // does.
    Step(0.01);
    int first = flip->FrameNumber;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 22);
    EXPECT_TRUE(flip->FlipPlaying);

    std::vector<int> run;
    for (int i = 0; i < 40 && flip->FlipPlaying; ++i) {
        Step(0.05);
        run.push_back(Shown());
    }
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run.front(), first);
    EXPECT_EQ(run.back(), 23);
    // A start at 22 shows two frames, 22 and 23; a start at 1 shows 23, well within the loop's
    // limit of 40.
    EXPECT_EQ(run.size(), static_cast<size_t>(24 - first)) << "one frame per step";
    EXPECT_FALSE(flip->FlipPlaying);

    Frames(29, 0.1);  // 2.9 s of pause: nothing changes
    EXPECT_EQ(Shown(), 23);
    EXPECT_FALSE(flip->FlipPlaying);
    // Brings the pause from 2.9 s to 3.05 s, which starts the next run.
    Step(0.15);
    EXPECT_TRUE(flip->FlipPlaying);
    EXPECT_EQ(flip->FrameNumber, 1);
    std::vector<int> second = Run(23, 0.05);
    std::vector<int> expected;
    for (int i = 1; i <= 23; ++i) expected.push_back(i);
    EXPECT_EQ(second, expected);
}

TEST_F(SpriteFlipbookTest, ALongFrameAdvancesOneSpriteFrameAndShortOnesWait) {
    Step(0.01);
    flip->FrameNumber = 5;
    // Two seconds would cover many frames, but one is shown and the timer returns to zero, so the
    // excess time is dropped.
    Step(2.0);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(flip->FrameNumber, 6);
    EXPECT_FLOAT_EQ(flip->FrameTimer, 0.0f);
    Step(0.03);
    Step(0.01);
    EXPECT_EQ(Shown(), 5) << "0.04 s is not more than the frame time";
    Step(0.001);
    EXPECT_EQ(Shown(), 6);
}

}  // namespace
