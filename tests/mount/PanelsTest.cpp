// The server-driven panels: the countdown choice (its answers and the answer sent by itself), the
// progress choice panel of window 78 (its text, clock labels, bars and the claim countdown it shares
// with the corner map) and the number roll of queue kind 0x0301.
#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIPanel.h"
#include "tests/mount/MountFixture.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/mount/CommandButtonPanel.h"
#include "windows/mount/CountdownChoicePanel.h"
#include "windows/mount/NumberRollLabel.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace mounttest {
namespace {

using PanelsTest = MountTest;

// The panel answers by itself when its countdown runs out, and a press beforehand adds its own
// answer without cancelling that one. Lengths of 0 and below must behave like a countdown that has
// already ended, with no negative number on the label.
TEST_F(PanelsTest, TheCountdownChoiceAnswersAndThenAnswersByItself) {
    struct Case {
        int32_t length;
        bool pressFirst;
    };
    for (const Case c : {Case{3, true}, Case{0, false}, Case{-4, false}}) {
        ClearSent();
        auto prefab = packaged_prefabs::Load("CountdownChoicePanel");
        ASSERT_TRUE(prefab);
        auto object = engine::Object::Instantiate(prefab);
        auto panel = object->GetComponent<CountdownChoicePanel>();
        // The length is set before the first frame, in which the panel starts counting.
        panel->CountdownLength = c.length;
        Step();
        // The first second is taken off at once: a length of 3 shows 2, while 0 and -4 both show
        // 0.
        EXPECT_EQ(panel->Label->text(), std::to_string(c.length > 0 ? c.length - 1 : 0)) << c.length;
        if (c.pressFirst) panel->OnChoiceClick();
        bool negative = false;
        // The loop runs three seconds longer than the countdown, 180 frames for a length of 3 and
        // 90 for the others, to catch a label that counts on below zero.
        for (int i = 0; i < 30 * (std::max(c.length, 0) + 3); ++i) {
            Step();
            negative = negative || panel->Label->text().starts_with("-");
        }
        EXPECT_FALSE(negative);
        EXPECT_EQ(panel->Label->text(), "0");
        // Both buttons are pressed after the end, and neither may send anything more.
        panel->OnChoiceClick();
        panel->OnDefaultClick();
        // The press sends 101 and 100, the automatic answer 100 and 0. With a length of 3 both are
        // expected in that order; in the other cases only the automatic one.
        std::vector<std::vector<int32_t>> expected;
        if (c.pressFirst) expected.push_back({101, 100});
        expected.push_back({100, 0});
        EXPECT_EQ(Sent(0x3270, 2), expected) << "length " << c.length;
        // The panel is removed so that it cannot send or count during the next case.
        engine::Object::Destroy(object);
        Step();
    }
}

// CountdownA is a static shared with the corner map and outlives a window, so it is set to 0
// before and after the test; a left-over value would replace the countdown in the text. The
// player's Value166 of 10 is the base that gets subtracted from that countdown.
class ProgressPanelTest : public MountTest {
protected:
    ProgressPanelTest() {
        LittleMap::CountdownA = 0;
        session->GetPlayer()->Value166 = 10;
    }
    ~ProgressPanelTest() override { LittleMap::CountdownA = 0; }
    CommandButtonPanel* Open(const std::string& text) { return OpenWindow<CommandButtonPanel>(78, Value::Table(CommandTable(text))); }
};

// The text has three parts split by ';': clock and countdown, start and maximum, then the two
// options split by '#'. An option holds a name, a value, a target, a maximum and a count.
TEST_F(ProgressPanelTest, TheTextFillsTheClocksAndTheBars) {
    CommandButtonPanel* p = Open("3725#100;30#60;Fire,5,20,100,0#Ice,3,30,100,2?12#13");
    ASSERT_TRUE(p);
    // 3725 s are one hour, two minutes and five seconds; the seconds are not shown.
    EXPECT_EQ(p->HoursLabel->text(), "01");
    EXPECT_EQ(p->MinutesLabel->text(), "02");
    // 100 less the base of 10 gives 90, shown below as 01 and 30.
    EXPECT_EQ(p->CountdownSeconds, 90) << "the text's countdown less the player's base";
    EXPECT_EQ(LittleMap::CountdownA, 90);
    EXPECT_EQ(p->CountdownMinutesLabel->text(), "01");
    EXPECT_EQ(p->CountdownSecondsLabel->text(), "30");
    EXPECT_EQ(p->FirstName->text(), "Fire");
    EXPECT_EQ(p->FirstValue->text(), std::string(CommandButtonPanel::ValuePrefix) + "5" + std::string(CommandButtonPanel::ValueSuffix));
    EXPECT_EQ(p->SecondCount->text(), "2");
    // The start is 30 of a maximum of 60.
    EXPECT_FLOAT_EQ(p->FirstStart->value(), 0.5f);
    // The first option's target lies below the start: its bar drops at once. The second wraps once.
    Step();
    // The target of the first option is 20 of 100, below the start of 0.5, so there is no rise to
    // animate.
    EXPECT_FLOAT_EQ(p->FirstBarA->value(), 0.2f);
    Frames(60);
    // The second option has a count of 2: its bar A is filled to the end and its marker lit, and
    // the remaining 30 of 100 stands on bar B.
    EXPECT_FLOAT_EQ(p->SecondBarA->value(), 1.0f);
    EXPECT_TRUE(p->SecondMarker->activeSelf());
    EXPECT_FALSE(p->FirstMarker->activeSelf());
    EXPECT_FLOAT_EQ(p->SecondBarB->value(), 0.3f);
    Frames(30);
    // 91 frames have run since the window opened, just over three seconds, taking 90 down to 87.
    EXPECT_EQ(p->CountdownSeconds, 87) << "one a real second: about three seconds have passed";
    p->ChooseFirst();
    p->ChooseSecond();
    // Both choices send the same command text, hence a count of two.
    EXPECT_EQ(packets.Count(0x3404, std::string(CommandButtonPanel::CommandText)), 2);
}

// A countdown that is already running wins over the text, which would have given 500 - 10 = 490.
// Under a minute the leading label shows a fixed text instead of a number.
TEST_F(ProgressPanelTest, ALaterOpenShowsTheCornerMapsCountdown) {
    LittleMap::CountdownA = 42;
    CommandButtonPanel* p = Open("10#500;1#2;A,1,1,2,0#B,1,1,2,0");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->CountdownSeconds, 42);
    EXPECT_EQ(p->CountdownMinutesLabel->text(), CommandButtonPanel::UnderAMinute);
    EXPECT_EQ(p->CountdownSecondsLabel->text(), "42");
    EXPECT_EQ(p->HoursLabel->text(), CommandButtonPanel::UnderAMinute);
    EXPECT_EQ(p->MinutesLabel->text(), "00");
}

// 10 less the base of 10 leaves nothing to count. The panel still shows 00 for a second before the
// single notice and the event 0x3B01.
TEST_F(ProgressPanelTest, ACountdownAlreadyOverClosesAfterOneSecond) {
    CommandButtonPanel* p = Open("10#10;1#0;A,1,1,0,0#B,1,0,0,1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->CountdownSecondsLabel->text(), "00");
    EXPECT_FLOAT_EQ(p->FirstStart->value(), 0.0f) << "a maximum of 0 is an empty bar";
    Frames(40);
    EXPECT_EQ(Notices(CommandButtonPanel::TimeUpNotice), 1);
    EXPECT_TRUE(manager->Posted_(0x3B01));
}

// Texts without the options must neither break the window nor start a countdown, so no coroutine
// may be running and no time-up notice may appear, even after more than a second.
TEST_F(ProgressPanelTest, AShortTextFillsWhatItHasAndStartsNothing) {
    for (const std::string& text : {std::string(), std::string("??"), std::string("5#7;1")}) {
        // The empty text is sent as a lone '?', which also leaves no piece to read.
        CommandButtonPanel* p = Open(text.empty() ? "?" : text);
        ASSERT_TRUE(p) << text;
        Frames(40);
        EXPECT_EQ(p->runningCoroutineCount(), 0u) << text;
        EXPECT_EQ(Notices(CommandButtonPanel::TimeUpNotice), 0) << text;
    }
}

// Opening the panel moves the corner map's state from 0 to 1. The states 2 and 3 are further along
// and must be kept, or opening the window again would arm the map anew.
TEST_F(ProgressPanelTest, OpeningArmsTheCornerMapUnlessItAlreadySent) {
    auto corner = minimap->AddComponent<LittleMap>();
    for (const auto& [before, after] : {std::pair{0, 1}, std::pair{2, 2}, std::pair{3, 3}}) {
        corner->CountdownState = before;
        // Set for each case, because the countdown of the case before has been working on the same
        // static.
        LittleMap::CountdownA = 50;
        // The leading '?' makes the first piece empty, so the text's real head is the second
        // piece.
        CommandButtonPanel* p = Open("?0#60;1#2;A,1,1,2,0#B,1,1,2,0");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->HoursLabel->text(), CommandButtonPanel::UnderAMinute) << "the head is the first non-empty piece";
        EXPECT_EQ(corner->CountdownState, after) << before;
    }
}

TEST_F(PanelsTest, TheNumberRollCountsFromTheOldValueToTheNew) {
    // Sends the change through the manager's queue, as the server's message would, and gives back
    // the label that is current after one frame. That is not proof of a new label, since a refused
    // roll leaves Current as it was.
    auto roll = [&](int32_t before, int32_t after) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Value77Before, Value::Int32(before));
        table->Set(PayloadKey::Value77After, Value::Int32(after));
        Queue(0x0301, Value::Table(table));
        Step();
        return NumberRollLabel::Current;
    };
    auto big = roll(100, 1100);
    ASSERT_TRUE(big);
    // A difference of 1000 is counted in steps of 7, not one by one; the small differences below
    // use steps of 1.
    EXPECT_EQ(big->StepSize, 7);
    EXPECT_EQ(big->transform()->parent(), upperRoot->transform());
    EXPECT_NEAR(big->transform()->localPosition().x, 256.3, 1e-3);
    EXPECT_NEAR(big->transform()->localScale().x, 1.3, 1e-6);
    struct Case {
        int32_t from, to;
        std::string difference;
        float y;
        std::vector<std::string> shown;
    };
    // Both cases pass through 11. The rise shows its difference with a prefix, the fall with its
    // minus sign, and y gives only the side the difference label starts from.
    for (const Case& c : {Case{10, 12, std::string(NumberRollLabel::RisePrefix) + "2", 100, {"11", "12"}},
                          Case{12, 10, "-2", -100, {"11", "10"}}}) {
        auto label = roll(c.from, c.to);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->DifferenceLabel->text(), c.difference);
        const engine::Vector3 at = label->DifferenceLabel->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, 7.0f);
        // The product is positive only when both have the same sign, so the exact height is left
        // open.
        EXPECT_GT(at.y * c.y, 0.0f) << "a rise comes from above, a fall from below";
        std::vector<std::string> shown;
        for (int i = 0; i < 80; ++i) {
            const std::string now = label->ValueLabel->text();
            // Notes each text once when it changes and leaves out the starting number, so the list
            // holds just the steps of the count.
            if (now != std::to_string(c.from) && (shown.empty() || shown.back() != now)) shown.push_back(now);
            Step();
        }
        EXPECT_EQ(shown, c.shown);
    }
    // Each newer roll closed the one before; the last one fades out after its count.
    EXPECT_FALSE(big);
    auto last = NumberRollLabel::Current;
    Frames(100);
    EXPECT_FALSE(last);
    // For a refused roll Current is either empty or still the old label, so the check looks for a
    // label that is both there and different from the last one.
    EXPECT_FALSE(roll(0, 50) && NumberRollLabel::Current != last) << "an old value of 0 shows nothing";
    // Equal values leave no difference to count, so they open no label either.
    EXPECT_FALSE(roll(7, 7) && NumberRollLabel::Current != last);
}

}  // namespace
}  // namespace mounttest

namespace mounttest {
namespace {

// One digit gets a leading zero, two stay as they are, and a negative value shows as 00 rather
// than with a minus sign.
TEST(CommandButtonPanelDigits, TheTwoDigitRule) {
    struct Case {
        int32_t value;
        const char* shown;
    };
    for (const Case c : {Case{0, "00"}, Case{9, "09"}, Case{10, "10"}, Case{62, "62"}, Case{-5, "00"}})
        EXPECT_EQ(CommandButtonPanel::TwoDigits(c.value), c.shown) << c.value;
}

}  // namespace
}  // namespace mounttest
