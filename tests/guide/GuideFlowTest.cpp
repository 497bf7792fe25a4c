// The new-player guide against the local peer: 0x3300 opens it, its stages open the tabbed window
// (its bundle and panels from the peer's content server) and press the option grid's upgrade; the
// peer's detail reply after the upgrade (0x34C2) brings the result stage, and the last step ends the
// guide with 0x3301.
#include <gtest/gtest.h>

#include "platform/ui/UILabel.h"
#include "tests/guide/GuideFixture.h"
#include "tests/ui_manager/ContentPeerFixture.h"
#include "windows/options/OptionGridPanel.h"
#include "windows/panels/TabbedPanelHost.h"

namespace guidetest {
namespace {

using devserver::scenario_text::Ints;

devserver::DevServer::Options PeerOptions() {
    // The option's record and terms when the grid asks (0x34C3), and the terms again after an upgrade.
    const std::string terms = "{\"opcode\": \"0x34C2\", \"fields\": [" + Ints({12, 700}) + ", {\"text\": \"\"}, " + Ints({35, 2, 60, 0}) + "]}";
    const std::string scenario =
        "{\"replies\": {"
        "\"0x34C3\": [{\"opcode\": \"0x34C1\", \"fields\": [" + Ints({200, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}) + "]}, " + terms + "],"
        "\"0x3A10\": [" + terms + "]"
        "}}";
    return devserver::DevServer::Options::Quiet(scenario);
}

class GuideFlowTest : public uitest::ContentPeerTest<GuideTest> {
protected:
    GuideFlowTest() : ContentPeerTest(PeerOptions()) {}
};

TEST_F(GuideFlowTest, TheGuideLeadsThroughTheTabbedWindowToItsEnd) {
    auto player = live->GetPlayer();
    player->PlayerClassCode = 100;
    player->Level = 40;
    player->CurrencyA = 5000;
    AddGoods(70001, 5, 2, std::string(OptionGridPanel::MaterialName));
    AddItem(3, 70001, 9);

    Post(0x3300);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(55); }));
    EXPECT_EQ(content.CountRequests("windows/StoryWindow.window.pack"), 1u);
    auto guide = manager->WindowObject(55)->GetComponent<AudioStagePanel>();
    ASSERT_TRUE(guide);
    Step();
    EXPECT_TRUE(manager->Posted_(0x1039));
    ASSERT_TRUE(guide->IntroButton);
    guide->IntroButton->SendMessage("OnClick");  // skips the introduction
    Step();
    EXPECT_TRUE(Shown(guide->Pointer));
    EXPECT_FALSE(guide->IntroDecor);

    guide->OnNextClick();  // step 0: the second target after 0.5 s
    EXPECT_TRUE(manager->Posted_(1));
    Frames(16);
    EXPECT_FALSE(guide->Waiting);
    guide->OnNextClick();  // step 1: the tabbed window opens beside the guide
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(6); }));
    EXPECT_TRUE(manager->WindowExists(55)) << "the guide stays";
    auto host = manager->WindowObject(6)->GetComponent<TabbedPanelHost>();
    ASSERT_TRUE(RunUntil([&] { return !guide->Waiting && static_cast<bool>(host->OptionGridObject); }));
    auto tab = host->gameObject()->transform()->Find("Content/" + std::string(AudioStagePanel::WindowTargetName));
    EXPECT_NEAR(World(guide->HighlightA).x, tab->position().x, 0.01f);
    auto grid = host->OptionGridObject->GetComponent<OptionGridPanel>();
    ASSERT_TRUE(RunUntil([&] { return grid->Levels[0] == 6 && grid->RequiredCount == 2; }));
    EXPECT_EQ(guide->StepIndex, 2) << "the terms at the grid's start are not the upgrade's";

    guide->OnNextClick();  // step 2: the grid's first guide target
    EXPECT_TRUE(Shown(guide->HighlightB));
    EXPECT_NEAR(World(guide->HighlightB).x, World(grid->GuideTargetA).x, 0.01f);
    EXPECT_EQ(guide->BubbleLabels[0]->text(), "Tap Upgrade to train this option.");
    guide->OnNextClick();  // step 3: the guide presses the upgrade
    EXPECT_FALSE(Shown(guide->Pointer));
    EXPECT_TRUE(Shown(guide->StepObjectB));
    ASSERT_TRUE(RunUntil([&] { return !game.RequestNumbers(0x3A10, 2).empty(); }));
    // The terms that answer the upgrade reach the guide through the host.
    ASSERT_TRUE(RunUntil([&] { return Shown(guide->Pointer); }));
    EXPECT_EQ(guide->BubbleLabels[0]->text(), "Well done!");
    EXPECT_NEAR(World(guide->HighlightB).x, World(grid->GuideTargetB).x + 90, 0.01f);
    EXPECT_TRUE(guide->LateBehaviour->enabled());
    EXPECT_TRUE(guide->Voice->Clips[5]);

    guide->OnNextClick();  // step 4: the end
    EXPECT_TRUE(manager->Posted_(0x3301));
    Step();
    EXPECT_FALSE(manager->WindowExists(55));
    EXPECT_TRUE(manager->WindowExists(6));
}

// The settings window's "Log out" while the guide is up: the guide goes, so that the return banner
// that runs the teardown can load.
TEST_F(GuideFlowTest, LoggingOutTakesTheGuideAlongAndLoadsTheReturnBanner) {
    Post(0x3300);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(55); }));
    Post(0x1601);
    EXPECT_FALSE(manager->WindowExists(55)) << "the guide stays up";
    EXPECT_TRUE(RunUntil([&] { return manager->WindowExists(37); })) << "the return banner never loads";
}

}  // namespace
}  // namespace guidetest
