// What stands over the demo world's map and goes with a press beside it (the status list and its
// detail box): the press beside it puts it away and reaches nothing behind it, the
// hero does not walk and no button of the display opens its window; a press on it does its own part
// and keeps it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/engine/Transform.h"
#include "scene/DisplayPixesObject.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "ui/MainUiManager.h"
#include "ui/StatusIconBar.h"
#include "windows/littlemap/LittleMap.h"

namespace screencheck {
namespace {

engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform()->children())
        if (engine::GameObject* found = Named(*child->gameObject(), name)) return found;
    return nullptr;
}

class TapAwayScene : public MapScreenTest {
protected:
    std::pair<int, int> HeroCell() const {
        return WorldState::Hero ? std::pair{WorldState::Hero->GetLogicCellX(), WorldState::Hero->GetLogicCellY()} : std::pair{-1, -1};
    }
    // The hero's cell once he has stopped.
    std::pair<int, int> StillHero() {
        std::pair<int, int> last{-2, -2};
        for (int i = 0; i < 20 && HeroCell() != last; ++i) {
            last = HeroCell();
            LiveFrames(15);
        }
        return HeroCell();
    }
    // A map cell a few steps off the hero (away from Aldo, east of him), with nothing of the interface over it.
    std::optional<engine::Vector2> MapPointBeside(std::pair<int, int> hero) {
        for (auto [dx, dy] : {std::pair{0, 3}, std::pair{-3, 0}, std::pair{0, -2}, std::pair{-2, 2}})
            if (auto at = CellInSight(hero.first + dx, hero.second + dy)) return at;
        return std::nullopt;
    }
};

// Each thing over the map, brought up as a person brings it up; a press on it that keeps it, where it
// has one; then a press beside it on the map, and one
// on the corner map's activity button: either puts it away and does nothing else.
TEST_F(TapAwayScene, APressBesideWhatStandsOverTheMapPutsItAwayAndReachesNothingBehind) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    auto bars = engine::GameObject::FindObjectsOfType<StatusIconBar>();
    auto corners = engine::GameObject::FindObjectsOfType<LittleMap>();
    ASSERT_TRUE(!bars.empty() && !corners.empty());
    StatusIconBar& bar = *bars[0];
    engine::GameObject* activities = Named(*corners[0]->gameObject(), "Activities");
    ASSERT_TRUE(bar.BarButton && activities && bar.ListPanel && bar.DetailPanel);
    ASSERT_TRUE(RunUntil([&] { return bar.ActiveIcons.size() == 2 && bar.BarButton->activeInHierarchy(); }))
        << "the hero's two statuses and the bar's button";
    const auto icon = [&]() -> engine::GameObject* { return bar.ActiveIcons[0] ? bar.ActiveIcons[0]->gameObject() : nullptr; };
    const auto openList = [&]() -> engine::GameObject* {
        Tap(*bar.BarButton);
        return RunUntil([&] { return bar.ListPanel->activeSelf(); }) ? bar.ListPanel.get() : nullptr;
    };
    struct Case {
        const char* what;
        std::function<engine::GameObject*()> open;  // what shows it, once shown
        std::function<engine::GameObject*()> inside;  // a press there keeps it; none: every press acts
        std::vector<engine::GameObject*> alsoGone;
    };
    const Case cases[] = {
        {"the status list", openList, icon, {bar.DetailPanel.get()}},
        {"the status detail",
         [&]() -> engine::GameObject* {
             if (!openList()) return nullptr;
             LiveFrames(5);
             Tap(*icon());
             return RunUntil([&] { return bar.DetailPanel->activeInHierarchy(); }) ? bar.DetailPanel.get() : nullptr;
         },
         nullptr,
         {bar.ListPanel.get()}}
    };
    const auto hero0 = StillHero();
    const auto onTheMap = MapPointBeside(hero0);
    ASSERT_TRUE(onTheMap) << "a free cell beside the hero";
    struct Beside {
        const char* where;
        std::function<void()> press;
    };
    const Beside besides[] = {{"on the map", [&] { PressAt(*onTheMap); }}, {"on the activity button", [&] { Tap(*activities); }}};
    for (const Case& c : cases)
        for (const Beside& b : besides) {
            SCOPED_TRACE(std::string(c.what) + ", pressed " + b.where);
            engine::GameObject* shown = c.open();
            ASSERT_TRUE(shown) << "it comes up";
            LiveFrames(5);
            if (c.inside) {
                engine::GameObject* on = c.inside();
                ASSERT_TRUE(on);
                Tap(*on);
                LiveFrames(10);
                EXPECT_TRUE(shown->activeInHierarchy()) << "a press on it keeps it";
            }
            Screenshot(std::string("tap_away_") + (c.inside ? "kept" : "shown"));
            const auto hero = StillHero();
            const int window = scene.manager->CurrentWindowId;
            b.press();
            LiveFrames(40);
            EXPECT_FALSE(shown->activeInHierarchy()) << "the press beside it puts it away";
            for (engine::GameObject* other : c.alsoGone) EXPECT_FALSE(other->activeInHierarchy()) << other->name() << " goes with it";
            EXPECT_EQ(StillHero(), hero) << "the press beside it walked the hero";
            EXPECT_EQ(scene.manager->CurrentWindowId, window) << "the press beside it opened a window";
            if (scene.manager->CurrentWindowId != window) CloseWindow(scene.manager->CurrentWindowId);
        }
    // With nothing up, the same presses walk the hero and open the activities.
    const auto hero = StillHero();
    PressAt(*onTheMap);
    LiveFrames(40);
    EXPECT_NE(StillHero(), hero) << "the press on the map walks the hero";
    Tap(*activities);
    EXPECT_TRUE(RunUntil([&] { return scene.manager->CurrentWindowId != 0; })) << "the activity button opens its window";
}

}  // namespace
}  // namespace screencheck
