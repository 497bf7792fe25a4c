// The timed action window (window 47) and the pay pop-up (window 75): the countdown in real time, the
// action and pay requests at the local peer.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "tests/party/PartyFixture.h"
#include "ui/HudSeams.h"
#include "windows/party/TimedActionWindow.h"

namespace {

// Drives the panel of window 47 and the pop-up of window 75 against a local peer and checks the
// requests that reach it. The fixture's Open posts the opening event and hands back the panel; the
// tests then press its buttons by calling its methods directly. The spy takes the task manager's
// place and counts the calls that ask to follow the tracked task. A test waits with Arrived before
// it reads a request, and passes Fence before it claims that none came.
class TaskSpy : public TaskManagerBase {
public:
    static void DescribeMessages(engine::MessageTable& table) { TaskManagerBase::DescribeMessages(table); }
    void FollowTrackedTask() override { ++follows; }
    int follows = 0;
};

class TimedActionTest : public partytest::PeerTest {
protected:
    // Gives back an empty reference when the window does not come up in time, so every caller
    // asserts the panel before using it. The data goes with the opening event; the closing test
    // passes true there to have ResumeTask set.
    engine::Ref<MountActionPanel> Open(EnvelopeData data = {}) {
        Post(0x1700, std::move(data));
        if (!OpenWithin(47, 40)) return {};
        Step();
        return manager->WindowObject(47)->GetComponent<MountActionPanel>();
    }
};

TEST(CountdownText, DropsOnlyTheLeadingZeroParts) {
    const std::string o(MountActionPanel::OpeningText);
    const std::string d(MountActionPanel::DayUnit), h(MountActionPanel::HourUnit), m(MountActionPanel::MinuteUnit),
        s(MountActionPanel::SecondUnit);
    // 90061 is 86400 + 3600 + 60 + 1, one of each part. In 86405 the hours and minutes are zero
    // but stay, because a day stands before them; zero seconds still leave one part to show.
    EXPECT_EQ(MountActionPanel::CountdownText(90061), o + "1" + d + "1" + h + "1" + m + "1" + s);
    EXPECT_EQ(MountActionPanel::CountdownText(59), o + "59" + s);
    EXPECT_EQ(MountActionPanel::CountdownText(86405), o + "1" + d + "0" + h + "0" + m + "5" + s);
    EXPECT_EQ(MountActionPanel::CountdownText(3600), o + "1" + h + "0" + m + "0" + s);
    EXPECT_EQ(MountActionPanel::CountdownText(0), o + "0" + s);
}

TEST_F(TimedActionTest, OpeningAsksForTheTimeAndTheCountdownRunsInRealTime) {
    Player()->Value100 = 321;
    auto panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Arrived(0x3f86));
    EXPECT_EQ(SentOf(0x3f86).front().Number(0), 321);
    EXPECT_FALSE(panel->ReadyObject->activeSelf());
    EXPECT_FALSE(panel->ConfirmDialog->activeSelf());

    panel->SetRemainingTime(0);
    EXPECT_TRUE(panel->ReadyObject->activeSelf());
    EXPECT_EQ(panel->CountdownLabel->text(), "");

    // Through the manager, as the server's answer arrives; a slowed game still counts real seconds.
    panel->SetRemainingTime(5);
    EXPECT_FALSE(panel->ReadyObject->activeSelf());
    engine::Time::SetTimeScale(0.0f);
    double t = 0;
    // Five seconds count down to a shown zero, and that zero stands for a second of its own: after
    // about 5.9 seconds the panel is still not ready, and the eight further steps, to about 6.7,
    // end it.
    while (t < 5.9) {
        Step(0.1);
        t += 0.1;
    }
    EXPECT_FALSE(panel->ReadyObject->activeSelf());
    EXPECT_EQ(panel->CountdownLabel->text(), MountActionPanel::CountdownText(0));
    for (int i = 0; i < 8; ++i) Step(0.1);
    // The time scale is global, so it has to go back to 1 or later tests would run with stopped
    // time.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(panel->ReadyObject->activeSelf());
    EXPECT_EQ(panel->CountdownLabel->text(), "");
    EXPECT_FALSE(panel->Counting);
}

TEST_F(TimedActionTest, TheActionButtonsLookAtTheLastTotal) {
    Player()->Value100 = 9;
    auto panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Arrived(0x3f86));
    panel->SetRemainingTime(100);
    panel->SendFirstAction();
    // One press sends two action requests and then asks for the time again, so once the second
    // 0x3f86 is in, both 0x3f8f requests are in as well.
    ASSERT_TRUE(Arrived(0x3f86, 2));
    auto triples = SentOf(0x3f8f);
    ASSERT_EQ(triples.size(), 2u);
    EXPECT_EQ((std::vector<int64_t>{triples[0].Number(0), triples[0].Number(1), triples[0].Number(2)}), (std::vector<int64_t>{1, 0, 0}));
    EXPECT_EQ((std::vector<int64_t>{triples[1].Number(0), triples[1].Number(1), triples[1].Number(2)}), (std::vector<int64_t>{0, 1, 0}));
    EXPECT_EQ(Sent({0x3f8f, 0x3f86}), (std::vector<uint16_t>{0x3f86, 0x3f8f, 0x3f8f, 0x3f86}));
    // Without time left, the second button offers the pay dialog instead.
    panel->SetRemainingTime(0);
    panel->SendSecondAction();
    EXPECT_TRUE(panel->ConfirmDialog->activeSelf());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(SentOf(0x3f8f).size(), 2u);
}

TEST_F(TimedActionTest, PayingNeedsTheWholePrice) {
    auto panel = Open();
    ASSERT_TRUE(panel);
    // One short of the price of 1200: the confirm dialog gives way to the insufficient one and no
    // request leaves.
    Player()->CurrencyB = 1199;
    panel->ShowConfirm();
    panel->ConfirmPay();
    EXPECT_FALSE(panel->ConfirmDialog->activeSelf());
    EXPECT_TRUE(panel->InsufficientDialog->activeSelf());
    ASSERT_TRUE(Fence());
    EXPECT_TRUE(SentOf(0x3f8d).empty());
    Player()->CurrencyB = 1200;  // exactly the price is enough
    panel->ShowConfirm();
    panel->ConfirmPay();
    ASSERT_TRUE(Arrived(0x3f8d));
    EXPECT_EQ(SentOf(0x3f8d).front().Number(0), 0);
    // The insufficient dialog's button hides it and asks the manager to close the window.
    panel->CloseInsufficient();
    EXPECT_FALSE(manager->WindowExists(47));
}

TEST_F(TimedActionTest, ThePayPopupStaysOpenOnALowBalance) {
    auto popup = Present(75);
    ASSERT_TRUE(popup);
    auto pay = popup->GetComponent<PayConfirmPopup>();
    ASSERT_TRUE(pay);
    Player()->CurrencyB = 10;
    // Unlike the window's dialog, the pop-up stays open with a notice when 10 is too little; it
    // closes once the balance covers the price and the same 0x3f8d request goes out.
    pay->Pay();
    EXPECT_TRUE(Noticed(PayConfirmPopup::LowBalanceNotice));
    EXPECT_TRUE(manager->WindowExists(75));
    Player()->CurrencyB = 1200;
    pay->Pay();
    ASSERT_TRUE(Arrived(0x3f8d));
    EXPECT_FALSE(manager->WindowExists(75));
}

TEST_F(TimedActionTest, ClosingResumesTheTaskItWasOpenedFor) {
    auto tasks = root->AddComponent<TaskSpy>();
    manager->Tasks = engine::Ref<TaskManagerBase>(tasks.get());
    auto panel = Open();  // opened without the task: closing follows nothing
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->ResumeTask);
    panel->Close();
    EXPECT_FALSE(manager->WindowExists(47));
    EXPECT_EQ(tasks->follows, 0);
    panel = Open(Value::Bool(true));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->ResumeTask);
    panel->Close();
    EXPECT_FALSE(manager->WindowExists(47));
    EXPECT_EQ(tasks->follows, 1);
    manager->Tasks = nullptr;
}

}  // namespace
