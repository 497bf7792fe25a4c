// The section texts of feature 48: level digits, the experience bar, the big number, the countdown,
// the confirm panel, and the buttons' commands.
#include "platform/engine/Time.h"
#include "platform/ui/UISprite.h"
#include "tests/character/CharacterFixture.h"
#include "windows/widgets/CharacterTexts.h"

namespace charactertest {
namespace {

namespace ct = character_texts;

// Checks how the window reads the server's section texts and which commands its buttons send. The
// static digit and countdown helpers are tested without a window; the other tests use a fixture
// that builds one and shows the countdown section. A text is handed straight to one of the Apply
// methods, which fill labels and fields at once, while the bar, the countdown and the sub panel go
// on changing as frames run. Button tests count the sent commands.
std::string D(int k) { return std::string(ct::DigitPrefix) + std::to_string(k); }

// The level reads as its decimal number (the atlas has no ten sign that reads right between digits:
// 42 once read "402").
TEST(LevelDigits, WriteTheLevelAsItsDecimalNumber) {
    struct Case {
        int n;
        std::vector<std::string> shown;  // s0, s1, s2 in that order, only those shown
    };
    const Case cases[] = {{7, {D(7)}}, {10, {D(1), D(0)}}, {15, {D(1), D(5)}}, {30, {D(3), D(0)}}, {42, {D(4), D(2)}}, {100, {D(1), D(0), D(0)}}};
    for (const Case& c : cases) {
        const auto d = CharacterWindow::LevelDigitSprites(c.n);
        std::vector<std::string> shown;
        // Only the shown digits are compared, so the slots they stand in do not matter here. The
        // first stats text test covers these: for 42 the 4 is in slot 1, which leaves slot 0 for
        // hundreds.
        for (size_t i = 0; i < 3; ++i)
            if (d.shown[i]) shown.push_back(d.names[i]);
        EXPECT_EQ(shown, c.shown) << c.n;
    }
}

TEST(Countdown, PadsHoursMinutesAndSeconds) {
    // 3725 is 1 * 3600 + 2 * 60 + 5, and each part is padded to two digits.
    EXPECT_EQ(CharacterWindow::CountdownTexts(3725), (std::array<std::string, 3>{"01", "02", "05"}));
    EXPECT_EQ(CharacterWindow::CountdownTexts(36000 + 600 + 59), (std::array<std::string, 3>{"10", "10", "59"}));
}

class TextsTest : public CharacterTest {
protected:
    TextsTest() {
        player->PlayerClassCode = 101;
        Build();
        Step();
        window->CountdownPanel->SetActive(true);  // the section the third tab shows
    }
    // The fill's width is its horizontal scale, where 278 is the full bar.
    float BarWidth() { return window->ExpBarFill->transform()->localScale().x; }
    void Frames(float seconds) {
        // Time advances in steps of 0.05 s and a started step is run in full, so 0.79 gives 16
        // steps, or 0.8 s.
        for (float t = 0; t < seconds; t += 0.05f) Step(0.05f);
    }
};

TEST_F(TextsTest, TheFirstStatsTextPlacesTheBarAndLaterOnesTweenOnlyOnChange) {
    // Before the '#' stand the level, the experience and its maximum, the big number, an entry not
    // checked here, the seconds left, the flag and two values. The numbers after the '=' are the
    // next level's stats.
    window->ApplyStatsText("42_50_200_0_7_3725_1_2_3#x=1_2_3_4_5_6_7");
    // No frame has run since the text was applied, so the bar must have been placed directly at 50
    // / 200 of its width.
    EXPECT_FLOAT_EQ(BarWidth(), 278 * 0.25f);
    EXPECT_EQ(Text(window->ExpLabel), "50" + std::string(ct::ExpSeparator) + "200");
    EXPECT_EQ(window->RemainingSeconds, 3725);
    EXPECT_TRUE(window->TextFlag);
    EXPECT_EQ(window->TextValueA, 2);
    EXPECT_EQ(window->TextValueB, 3);
    EXPECT_EQ(window->LevelDigits[1]->spriteName(), D(4));
    EXPECT_FALSE(window->NextLevelDigits[0]->gameObject()->activeSelf());
    // The next level is 43, so its last digit is 3.
    EXPECT_EQ(window->NextLevelDigits[2]->spriteName(), D(3));
    // Profession 101 shows the next values' pair in entry 5.
    EXPECT_EQ(Text(window->NextStatLabels[5]), "2" + std::string(ct::StatSeparator) + "3");
    EXPECT_EQ(Text(window->NextStatLabels[0]), "1");

    // The seconds differ from the first text, but experience and maximum do not, and only those
    // two move the bar.
    window->ApplyStatsText("42_50_200_0_7_10_1_2_3#x=1");  // unchanged: no tween
    Frames(1);
    EXPECT_FLOAT_EQ(BarWidth(), 278 * 0.25f);
    window->ApplyStatsText("42_100_200_0_7_10_1_2_3#x=1");
    Frames(1);
    EXPECT_NEAR(BarWidth(), 278 * 0.5f, 0.5f);
    // A new maximum: the bar fills to the end, then grows again from empty to the new ratio.
    window->ApplyStatsText("43_10_400_0_7_10_1_2_3#x=1");
    Frames(0.79f);
    EXPECT_NEAR(BarWidth(), 278.0f, 10.0f) << "filling to the end";
    // 10 of 400 is 0.025 of the width, about 7, so the bar must have restarted from empty instead
    // of shrinking from the full end.
    Frames(0.25f);
    EXPECT_NEAR(BarWidth(), 278 * 0.025f, 1.0f);
    EXPECT_EQ(window->ExpMaxShown, 400);
}

TEST_F(TextsTest, AMaximumOfZeroGivesAnEmptyBarNotNaN) {
    // Dividing 5 by a maximum of 0 must not reach the scale. The bar keeps a sliver of one
    // hundredth instead.
    window->ApplyStatsText("1_5_0#x=1");
    EXPECT_FLOAT_EQ(BarWidth(), 278 * 0.01f);
}

TEST_F(TextsTest, BigNumbersShowInThousandsAndMillions) {
    const std::string p(ct::BigPrefix), s(ct::BigSuffix);
    window->BigNumberLabel->SetText("before");
    // 9999 is still below the limit and leaves the label as it was, while 10000 is the first
    // number to be written.
    window->ApplyStatsText("1_0_1_9999#x=1");
    EXPECT_EQ(Text(window->BigNumberLabel), "before");
    window->ApplyStatsText("1_0_1_10000#x=1");
    EXPECT_EQ(Text(window->BigNumberLabel), p + "10k" + s);
    // The decimals are cut, not rounded: 123.456789 million reads 123.45M, where rounding would
    // give 123.46M.
    window->ApplyStatsText("1_0_1_123456789#x=1");
    EXPECT_EQ(Text(window->BigNumberLabel), p + "123.45M" + s);
}

TEST_F(TextsTest, ATextWithoutAHashStopsBeforeEverything) {
    // The old label text shows that the method gives up before writing any field, even though the
    // first three numbers are readable. No notice is posted either.
    window->ExpLabel->SetText("kept");
    window->ApplyStatsText("42_50_200");
    EXPECT_EQ(Text(window->ExpLabel), "kept");
    EXPECT_FALSE(manager->Posted_(GameGlobals::NoticeKind));
}

TEST_F(TextsTest, TheValueTextFillsTheConfirmPanelAndItsButtonSendsTheArgument) {
    window->ApplyValueText("Spend 50?x");
    EXPECT_EQ(Text(window->ConfirmLabel), "Spend 50");
    EXPECT_FALSE(window->ConfirmPanel->activeSelf()) << "no '_' after the '?': the panel stays hidden";
    // The label takes what stands before the '?', and the argument is what lies between '_' and
    // '#', here "up3". Having an argument is what opens the panel.
    window->ApplyValueText("Spend 60?a_up3#z");
    EXPECT_TRUE(window->ConfirmPanel->activeSelf());
    window->OnConfirm();
    EXPECT_FALSE(window->ConfirmPanel->activeSelf());
    EXPECT_EQ(Commands({ct::SectionWord, "up3"}), 1);
}

TEST_F(TextsTest, TheLabelTextSetsTheCountdownThatRunsWhileTheSectionIsShown) {
    window->ApplyLabelText("3725_1_8_9?");
    EXPECT_EQ(window->RemainingSeconds, 3725);
    EXPECT_EQ(window->TextValueA, 8);
    // The fields are read independently: the first one fails and keeps the 3725 seconds, while the
    // 0 after it still clears the flag.
    window->ApplyLabelText("x_0");
    EXPECT_EQ(window->RemainingSeconds, 3725) << "a number that does not parse leaves the field";
    EXPECT_FALSE(window->TextFlag);
    // This runs 22 steps, or 1.1 s, so exactly one second is taken off, and 3724 reads 01, 02, 04.
    Frames(1.06f);
    EXPECT_EQ(window->RemainingSeconds, 3724);
    EXPECT_EQ(Text(window->TimeLabels[2]), "04");
    // At zero the first label shows the finished mark instead of hours.
    window->RemainingSeconds = 0;
    Step();
    EXPECT_EQ(Text(window->TimeLabels[0]), std::string(ct::CountdownDone));
}

TEST_F(TextsTest, TheSubPanelZoomsInAndHidesWhenItsTweenEnds) {
    window->ShowSubPanel("Upgraded!?x");
    // The label's parent is the object that is shown and hidden, so the test looks at that one.
    auto panel = window->SubPanelLabel->transform()->parent()->gameObject();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Text(window->SubPanelLabel), "Upgraded!");
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TextsTest, EveryButtonSendsItsTextCommand) {
    struct Case {
        void (CharacterWindow::*button)();
        std::string_view word, argument;
    };
    const Case cases[] = {{&CharacterWindow::OnCommandButtonA, ct::SectionWord, ct::ArgumentA},
                          {&CharacterWindow::OnCommandButtonB, ct::SectionWord, ct::ArgumentB},
                          {&CharacterWindow::OnCommandButtonC, ct::SectionWord, ct::ArgumentC},
                          {&CharacterWindow::OnCommandButtonE, ct::OpenWord, ct::ArgumentE},
                          {&CharacterWindow::OnCommandButtonF, ct::OpenWord, ct::ArgumentF},
                          {&CharacterWindow::OnPanelCommandButton, ct::OpenWord, ct::ArgumentPanel}};
    for (const Case& c : cases) {
        // Commands are counted from a baseline, so earlier ones with the same words do not disturb
        // the result.
        const int before = Commands({c.word, c.argument});
        (window.get()->*c.button)();
        EXPECT_EQ(Commands({c.word, c.argument}), before + 1) << c.argument;
    }
}

TEST_F(TextsTest, ButtonDLooksForItsItemInTheBagOnly) {
    // A negative position is a worn item, which the search must not accept, so the button asks for
    // the item and opens the panel.
    AddItem(-12, ct::ItemForButtonD);
    window->OnCommandButtonD();
    EXPECT_EQ(Commands({ct::OpenWord, ct::ArgumentNeedItem}), 1);
    EXPECT_TRUE(window->CommandPanel->activeSelf());
    window->OnPanelCommandButton();
    EXPECT_FALSE(window->CommandPanel->activeSelf());
    // Two bag positions are tried, with the first item removed before the second is added, so that
    // each pass succeeds through its own position alone.
    for (int32_t position : {0, 48}) {
        AddItem(position, ct::ItemForButtonD);
        const int before = Commands({ct::OpenWord, ct::ArgumentHaveItem});
        window->OnCommandButtonD();
        EXPECT_EQ(Commands({ct::OpenWord, ct::ArgumentHaveItem}), before + 1);
        EXPECT_FALSE(window->CommandPanel->activeSelf());
        // The lock is taken only after the button's handler has returned and is released at the
        // end of the pass, before the next item is added.
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(position);
    }
}

TEST_F(TextsTest, TheInfoPanelOpensAndCloses) {
    window->OnInfoButton();
    EXPECT_TRUE(window->InfoPanel->activeSelf());
    window->OnCloseInfoButton();
    EXPECT_FALSE(window->InfoPanel->activeSelf());
}

}  // namespace
}  // namespace charactertest
