// Large counts read alike on every screen a person meets them on, in units this interface's reader
// knows: the balances beside the hero's name and the goods counts of the event rewards read "40k" and
// "123.45M" as the task reward and the draw board do (they read "4×10k", "1×100M 2345×10k" and "1.5×10k").
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <string>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "tests/support/protocol/builders/SocialBuilders.h"

namespace {

// The demo world with the event's standings paying large stacks of pearls: 15,000 to the Gatherer,
// 250,000,000 to the Hunter.
void LargeRewards(devserver::Scenario& world) {
    std::ifstream in(DEMO_WORLD_SCENARIO);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"@Pearl_1008_2@Gatherer", "@Pearl_1008_15000@Gatherer"},
                                   {"@Pearl_1008_5@Hunter", "@Pearl_1008_250000000@Hunter"}}) {
        const size_t at = text.find(from);
        if (at == std::string::npos) return ADD_FAILURE() << "the demo world's standings reward " << from;
        text.replace(at, from.size(), to);
    }
    world.textReplies["event_rank rank"] = devserver::Scenario::FromJsonText(text).textReplies.at("event_rank rank");
}

class CountsTest : public e2e::RoadSteps {
protected:
    // The demo world's later gold would put the balances back while they are read.
    CountsTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 9000; });
              LargeRewards(world);
          }}) {}
};

TEST_F(CountsTest, TheBalancesReadInThousandsAndMillions) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // The first and the third currency large, no change of any (the balances follow every five seconds).
    ASSERT_TRUE(game().Push(testsupport::social::Notification(
        0x3F10, {int32_t{123456789}, int32_t{30}, int32_t{45678}, int32_t{50}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0},
                 int32_t{0}, int32_t{0}, int32_t{0}})));
    ASSERT_TRUE(RunUntil([&] { return person.Shows("123.45M") && person.Shows("40k"); })) << person.ScreenDump();
    Wait(10);
    Screenshot("counts_balances");
    EXPECT_FALSE(person.Shows("45678")) << "the ten thousands only, as the goods counts show";
    // Each stands clear of the marks beside it ("123.45M" ran under "Unmarked").
    for (const char* balance : {"123.45M", "40k"}) {
        const auto shown = person.FindText(balance);
        ASSERT_TRUE(shown && shown->text == balance) << person.ScreenDump();
        for (const auto& mark : person.VisibleTexts()) {
            if (mark.path.find("/MarkedC/") == std::string::npos && mark.path.find("/MarkedD/") == std::string::npos) continue;
            // The mark's badge, a little wider than its word.
            e2e::ScreenBox badge = e2e::BoxOf(mark);
            badge.left -= 6;
            EXPECT_FALSE(e2e::Meet(e2e::BoxOf(*shown), badge)) << balance << " " << e2e::Text(e2e::BoxOf(*shown)) << " runs under \"" << mark.text << "\"";
        }
    }
}

TEST_F(CountsTest, TheEventRewardCountsReadAsEveryGoodsCount) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(UntilShown("Gatherer")) << "the window opens on its standings\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return person.Shows("10k") && person.Shows("250M"); })) << person.ScreenDump();
    UntilAnswered(20);
    Screenshot("counts_event_rewards");
}

}  // namespace
