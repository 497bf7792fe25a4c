// The hero walks a route of taps in the demo world: each step reaches the local peer as a 0x34C5 with
// the step's cell, in the order the hero took them.
#include "tests/scene_nav/HeroWalkWorld.h"

#include "platform/ui/UILabel.h"

namespace scenetest {
namespace {

TEST_F(HeroWalkWorld, ThePeerRecordsEachStepOfARouteOfTaps) {
    const auto steps = WalkTaps(route);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(server.WaitForRequests(0x34C5, steps.size()));
    std::vector<std::pair<int64_t, int64_t>> recorded;
    for (const auto& request : server.Requests()) {
        if (request.opcode != 0x34C5) continue;
        recorded.emplace_back(request.Field("cellX")->number, request.Field("cellY")->number);
    }
    ASSERT_EQ(recorded.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(recorded[i].first, steps[i].first) << "step " << i;
        EXPECT_EQ(recorded[i].second, steps[i].second) << "step " << i;
    }
    ASSERT_TRUE(hero->NameLabel);
    EXPECT_NE(hero->NameLabel->text().find("Hero"), std::string::npos);
}

}  // namespace
}  // namespace scenetest
